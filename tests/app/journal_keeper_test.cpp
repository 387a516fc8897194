// The journal keeper and the notes memo: the memo's lines go into the journal with the tests, and
// the operator who brings the tests back after a crash gets the memo back as it was.
#include "app/journal_keeper.h"
#include "platform/scripted_dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace kts;

namespace {

// One run of the program in the folder: its state, its memo and its keeper.
struct Calisma {
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    QStringList memo;
    int geriYuklendi = 0;
    std::unique_ptr<app::JournalKeeper> keeper;

    explicit Calisma(const QString& klasor) {
        YeniDosya(*d, true, klasor);
        keeper = std::make_unique<app::JournalKeeper>(*d, dialogs, klasor, [this] { ++geriYuklendi; });
        keeper->setNotes([this] { return memo; }, [this](const QStringList& n) { memo = n; });
    }
};

TEST(JournalKeeperNotes, TheMemoComesBackWithTheTestsAndOnlyWhenTheyDo) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QStringList notlar{QStringLiteral("Numuneler 12.03 günü alındı."), QString(),
                             QStringLiteral("Kolon S3: çubuk eğri")};
    for (const bool evet : {false, true}) {
        {
            // A run that set up a test, typed notes and died before a save.
            Calisma once(klasor.path());
            EXPECT_FALSE(once.keeper->start()); // no journal: nothing asked, nothing brought back
            KayitData& R = once.d->KTSKayit[1][2];
            R.KayitDolu = KayitKuruldu;
            R.TestTab = 1;
            R.TestIndex = 2;
            once.memo = notlar;
            once.d->DosyaDegisti = true;
            once.keeper->tick();
            ASSERT_TRUE(once.keeper->journal().sync());
        } // killed: nothing removes the journal, the lock goes with the process

        Calisma sonra(klasor.path());
        sonra.memo = {QStringLiteral("bu çalışmanın notu")};
        sonra.dialogs.soruCevaplari = {evet ? 0 : 1};
        EXPECT_EQ(sonra.keeper->start(), evet);
        ASSERT_EQ(sonra.dialogs.shown.size(), 1) << sonra.dialogs.shown.join('\n').toStdString();
        EXPECT_TRUE(sonra.dialogs.shown[0].startsWith(QStringLiteral("Soru: Program son çalışmasında")));
        if (!evet) {
            EXPECT_EQ(sonra.geriYuklendi, 0);
            EXPECT_EQ(sonra.memo, QStringList{QStringLiteral("bu çalışmanın notu")});
            EXPECT_FALSE(QFile::exists(sonra.keeper->journal().path()));
            continue;
        }
        EXPECT_EQ(sonra.geriYuklendi, 1);
        EXPECT_EQ(sonra.memo, notlar);
        EXPECT_EQ(sonra.d->KTSKayit[1][2].KayitDolu, KayitKuruldu);
        // The new journal holds them again at once: a second crash loses nothing either.
        ASSERT_TRUE(sonra.keeper->journal().sync());
        QFile f(sonra.keeper->journal().path());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const JournalContents c = readJournal(f.readAll());
        EXPECT_EQ(c.notes, notlar);
        EXPECT_EQ(c.tests(), (QList<SlotAdresi>{{1, 2}}));
        f.close();
        sonra.keeper->closing();
        EXPECT_FALSE(QFile::exists(sonra.keeper->journal().path()));
    }
}

} // namespace
