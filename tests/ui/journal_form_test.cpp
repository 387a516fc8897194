// The journal of unsaved tests in the main window: the start-up question about a journal left by a
// run that never saved (in both languages, yes and no), the restored workbook on its page, and the
// journal going with a save or a close without saving.
#include "app/journal_keeper.h"
#include "app/ui/main_form.h"
#include "app/ui/results_grid.h"
#include "link/frame_codec.h"
#include "model/config.h"
#include "model/journal.h"
#include "model/workbook.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "run/kosu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace kts;
using namespace kts::app::ui;
using Cevap = kts::platform::Dialogs::Cevap;

namespace {

class JournalFormTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TKTS812AppForm> form;
    // The state of the run that died: two tests, one of them running.
    std::unique_ptr<Definitions> onceki = std::make_unique<Definitions>();

    QString gunluk() const { return klasor.filePath(QString::fromLatin1(JournalFileName)); }

    void SetUp() override { ASSERT_TRUE(klasor.isValid()); }

    void dil(int dilSecenek) {
        if (dilSecenek == 1) return;
        Definitions c;
        c.CfgFileName = klasor.filePath(QStringLiteral("kts812.cfg"));
        c.CfgKayit.DilSecStr = QString::number(dilSecenek);
        ASSERT_TRUE(CfgFileWrite(c));
    }

    // A run of the program that set up a test, ran another and died before a save.
    void oncekiCalisma() {
        Definitions& o = *onceki;
        YeniDosya(o, true, klasor.path());
        o.Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        for (int t : {2, 3}) {
            KayitData& R = o.KTSKayit[1][t];
            R.KayitDolu = t == 2 ? KayitKuruldu : KayitKuruldu | KayitBasladi;
            R.TestTab = 1;
            R.TestIndex = Byte(t);
            R.TestTipi = TestTipleri::TS708_Demir;
            R.NumunePaketNo = QStringLiteral("P-%1").arg(t);
        }
        KayitData& R = o.KTSKayit[1][3];
        for (int i = 1; i <= 400; ++i) {
            R.Kuvvet[i] = 100 * i;
            R.Kanal2[i] = 7 * i;
        }
        R.SonIndex = 400;
        o.KtsDosyaAdi = klasor.filePath(QStringLiteral("is emri 12.kts"));
        o.DosyaDegisti = true;
        Journal j(o, gunluk());
        j.setRunning({1, 3});
        ASSERT_TRUE(j.update() && j.sync());
    }

    void ac() {
        auto p = std::make_unique<platform::MemoryPort>();
        form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::move(p), klasor.path());
        dialogs.shown.clear(); // the notice about a missing configuration file
        form->FormActivate();
    }

    bool kapatmayiDene() {
        QCloseEvent e;
        QCoreApplication::sendEvent(form.get(), &e);
        return e.isAccepted();
    }
};

TEST_F(JournalFormTest, StartUpQuestionBringsTheTestsBackOrDropsThem) {
    struct Durum {
        int dil;
        int cevap; // 0 EVET, 1 HAYIR
        const char* soru;
    };
    const Durum durumlar[] = {
        {1, 0,
         "Soru: Program son çalışmasında kaydetmeden kapandı.|is emri 12.kts: kaydedilmemiş 2 deney|Deneyler "
         "geri "
         "getirilsin mi ?"},
        {2, 1,
         "Soru: The program's last run ended without a save.|Unsaved tests in is emri 12.kts: 2|Bring the "
         "tests "
         "back ?"},
        {2, 0,
         "Soru: The program's last run ended without a save.|Unsaved tests in is emri 12.kts: 2|Bring the "
         "tests "
         "back ?"},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.soru);
        form.reset();
        QFile::remove(klasor.filePath(QStringLiteral("kts812.cfg")));
        d = std::make_unique<Definitions>();
        onceki = std::make_unique<Definitions>();
        dialogs = platform::ScriptedDialogs{};
        dil(c.dil);
        oncekiCalisma();
        dialogs.soruCevaplari.push_back(c.cevap);
        ac();

        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join('\n').toStdString();
        EXPECT_EQ(dialogs.shown[0], QString::fromUtf8(c.soru));
        EXPECT_EQ(dialogs.sonBaslik, c.dil == 1 ? "Uyarı" : "Warning");
        if (c.cevap == 0) {
            // The tests in their slots, the running one stopped; the workbook named and changed.
            for (int t : {2, 3}) {
                const KayitData& R = d->KTSKayit[1][t];
                const KayitData& O = onceki->KTSKayit[1][t];
                // The results table works out its values into the record as it shows it, as after
                // Open: the record as stored is compared up to them, and the samples whole.
                EXPECT_EQ(std::memcmp(&R, &O, offsetof(KayitData, MaxYukUzama)), 0) << t;
                EXPECT_EQ(std::memcmp(&R.SonIndex, &O.SonIndex,
                                      offsetof(KayitData, NotSatiri) - offsetof(KayitData, SonIndex)),
                          0)
                    << t;
            }
            EXPECT_EQ(d->KTSKayit[1][3].KayitDolu, KayitKuruldu | KayitBasladi);
            EXPECT_TRUE(d->DosyaDegisti);
            EXPECT_EQ(d->KtsDosyaAdi, onceki->KtsDosyaAdi);
            EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("is emri 12.kts")));
            // The page of the restored type is shown, with its tests in the results table.
            EXPECT_FALSE(form->SecimDuzeni());
            EXPECT_FALSE(form->izgara()(3, 1).isEmpty());
            EXPECT_FALSE(form->izgara()(4, 1).isEmpty());
            // The restored tests are in the journal of this run at once.
            const JournalContents j = [&] {
                QFile f(gunluk());
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                return readJournal(f.readAll());
            }();
            EXPECT_EQ(j.tests(), (QList<SlotAdresi>{{1, 2}, {1, 3}}));
            // The restored test runs no more: the journal of this run, once written, names no running
            // test (the one left behind named slot 3).
            const bool yokKosan = QTest::qWaitFor(
                [&] {
                    QFile f(gunluk());
                    if (!f.open(QIODevice::ReadOnly)) return false;
                    const JournalContents n = readJournal(f.readAll());
                    for (auto e = n.entries.rbegin(); e != n.entries.rend(); ++e)
                        if (e->kind == JournalEntry::Running) return e->payload == QByteArray(2, '\0');
                    return false;
                },
                5000);
            EXPECT_TRUE(yokKosan);
        } else {
            EXPECT_FALSE(QFile::exists(gunluk()));
            EXPECT_EQ(d->KTSKayit[1][3].KayitDolu, 0);
            EXPECT_FALSE(d->DosyaDegisti);
            EXPECT_TRUE(form->SecimDuzeni());
        }
        // Asked once: later ticks ask nothing.
        QTest::qWait(app::JournalKeeper::IntervalMs + 100);
        EXPECT_EQ(dialogs.shown.size(), 1);
    }
}

// The journal left behind stays on disk while the question is open (the operator may take a while,
// and the program or the machine may die before the answer): the journal's ticks begin only after it.
TEST_F(JournalFormTest, TheJournalLeftBehindStaysWhileTheQuestionIsOpen) {
    struct AcikKalanSoru : platform::ScriptedDialogs {
        std::function<void()> acikken;
        int Soru(const QString& s1, const QString& s2, const QString& s3, int onayli,
                 const QString& baslik) override {
            if (acikken) acikken();
            return ScriptedDialogs::Soru(s1, s2, s3, onayli, baslik);
        }
    };
    for (int cevap : {0, 1}) {
        SCOPED_TRACE(cevap);
        form.reset();
        d = std::make_unique<Definitions>();
        onceki = std::make_unique<Definitions>();
        QFile::remove(gunluk());
        oncekiCalisma();
        const QByteArray birakilan = [&] {
            QFile f(gunluk());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ASSERT_FALSE(birakilan.isEmpty());
        AcikKalanSoru soru;
        bool acikkenAyni = false;
        soru.acikken = [&] {
            QTest::qWait(3 * app::JournalKeeper::IntervalMs);
            QFile f(gunluk());
            acikkenAyni = f.open(QIODevice::ReadOnly) && f.readAll() == birakilan;
        };
        soru.soruCevaplari.push_back(cevap);
        form = std::make_unique<TKTS812AppForm>(*d, soru, std::make_unique<platform::MemoryPort>(),
                                                klasor.path());
        form->FormActivate();
        EXPECT_TRUE(acikkenAyni) << "the journal left behind changed while the question was open";
        EXPECT_EQ(d->KTSKayit[1][3].SonIndex, cevap == 0 ? 400 : 0);
        // After the answer the ticks run: a restored workbook is journalled anew, a refused one is gone.
        QTest::qWait(app::JournalKeeper::IntervalMs + 200);
        EXPECT_EQ(QFile::exists(gunluk()), cevap == 0);
        form.reset();
    }
}

TEST_F(JournalFormTest, NoJournalNoQuestion) {
    ac();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(gunluk()));
}

TEST_F(JournalFormTest, AChangeIsJournalledAndASaveRemovesIt) {
    ac();
    d->KTSKayit[2][4].KayitDolu = KayitKuruldu;
    d->DosyaDegisti = true;
    QTest::qWait(app::JournalKeeper::IntervalMs + 200);
    ASSERT_TRUE(QFile::exists(gunluk()));

    dialogs.kaydedilecekler.push_back(klasor.filePath(QStringLiteral("kayit.kts")));
    ASSERT_TRUE(form->FileSaveItemClick());
    EXPECT_FALSE(QFile::exists(gunluk()));
    // A save that clears the flag is not followed by a new journal.
    QTest::qWait(app::JournalKeeper::IntervalMs + 100);
    EXPECT_FALSE(QFile::exists(gunluk()));
}

TEST_F(JournalFormTest, CloseWithoutSavingRemovesItCancelKeepsIt) {
    ac();
    d->KTSKayit[1][1].KayitDolu = KayitKuruldu;
    d->DosyaDegisti = true;
    QTest::qWait(app::JournalKeeper::IntervalMs + 200);
    ASSERT_TRUE(QFile::exists(gunluk()));

    dialogs.ucluCevaplar.push_back(Cevap::Vazgec);
    EXPECT_FALSE(kapatmayiDene());
    EXPECT_TRUE(QFile::exists(gunluk()));

    dialogs.ucluCevaplar.push_back(Cevap::Hayir);
    EXPECT_TRUE(kapatmayiDene());
    EXPECT_FALSE(QFile::exists(gunluk()));
}

TEST_F(JournalFormTest, AJournalThatCannotBeWrittenIsToldOnce) {
    ac();
    // A folder in the journal's place: the journal cannot be written there.
    ASSERT_TRUE(QDir(klasor.path()).mkdir(QString::fromLatin1(JournalFileName)));
    d->KTSKayit[1][1].KayitDolu = KayitKuruldu;
    d->DosyaDegisti = true;
    QTest::qWait(3 * app::JournalKeeper::IntervalMs + 200);
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: Deney günlüğü yazılamıyor"));
    EXPECT_TRUE(dialogs.shown[0].contains(QString::fromLatin1(JournalFileName)));
}

// A folder the program cannot write in (a read-only share, a full disk; here a folder stands where
// the lock file must be made, which holds for root too) is named as the cause, not another program.
TEST_F(JournalFormTest, AFolderThatCannotBeWrittenIsNamedAsTheCause) {
    ASSERT_TRUE(QDir(klasor.path()).mkpath(QString::fromLatin1(JournalFileName) + QStringLiteral(".lock/x")));
    ac();
    d->KTSKayit[1][1].KayitDolu = KayitKuruldu;
    d->DosyaDegisti = true;
    QTest::qWait(3 * app::JournalKeeper::IntervalMs + 200);
    ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: Çalışma klasörüne yazılamıyor"))
        << dialogs.shown[0].toStdString();
    EXPECT_FALSE(dialogs.shown[0].contains("KTS812"));
}

} // namespace

namespace {

// A second program working in the same folder leaves the first one's journal alone and says, once it
// has unsaved tests, that they are not protected.
TEST_F(JournalFormTest, ASecondProgramInTheFolderLeavesTheJournalAloneAndSaysSo) {
    ac();
    d->KTSKayit[1][1].KayitDolu = KayitKuruldu;
    d->DosyaDegisti = true;
    QTest::qWait(app::JournalKeeper::IntervalMs + 200);
    ASSERT_TRUE(QFile::exists(gunluk()));

    auto d2 = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs2;
    TKTS812AppForm f2(*d2, dialogs2, std::make_unique<platform::MemoryPort>(), klasor.path());
    dialogs2.shown.clear();
    f2.FormActivate();
    QTest::qWait(app::JournalKeeper::IntervalMs + 100);
    EXPECT_TRUE(dialogs2.shown.isEmpty()) << "nothing to protect yet";

    d2->KTSKayit[2][2].KayitDolu = KayitKuruldu;
    d2->DosyaDegisti = true;
    QTest::qWait(3 * app::JournalKeeper::IntervalMs + 100);
    ASSERT_EQ(dialogs2.shown.size(), 1) << dialogs2.shown.join('\n').toStdString();
    EXPECT_TRUE(dialogs2.shown[0].startsWith("Hata: Bu klasörde çalışan başka bir KTS812"));

    // The first program's journal holds its own test only.
    QFile f(gunluk());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(readJournal(f.readAll()).tests(), (QList<SlotAdresi>{{1, 1}}));
}

} // namespace

namespace {

// The run of the program stores its samples into the slot; the journal, reading the state on its own
// timer, holds them up to its last update, and the test comes back stopped.
TEST_F(JournalFormTest, ARunThroughTheWindowIsJournalledAsItRuns) {
    auto p = std::make_unique<platform::MemoryPort>();
    platform::MemoryPort* port = p.get();
    port->present.insert(QStringLiteral("COM1"));
    form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::move(p), klasor.path());
    form->FormActivate();
    dialogs.shown.clear();
    form->NTS708_DemirCekme->setChecked(true);
    form->BTestSecClick();
    KayitData& R = d->KTSKayit[1][2];
    R.KayitDolu = KayitKuruldu;
    R.TestTipi = TestTipleri::TS708_Demir;
    R.AnmaCapiB = 12;
    R.KesitB = 113.1;
    R.DayanimCarpani = 1;
    R.DayanimBoleni = 113.1;
    R.IlkBoy = 200;
    R.Kirilma = 40;
    form->SecilenBelirt(3);
    form->NBaslaClick();
    ASSERT_TRUE(form->kosu().calisiyor());

    auto ornekler = [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            const auto b = link::packSample(std::uint16_t(i), 2000 * i, 100 * i, 0, 0);
            port->deliver(QByteArray::fromStdString(link::buildFrame(2, b.data(), b.size())));
        }
    };
    auto diskteki = [&] {
        auto r = std::make_unique<Definitions>();
        QFile f(gunluk());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        Journal j(*r, QStringLiteral("/nonexistent/okuma.journal"));
        j.restore(readJournal(f.readAll()));
        return r;
    };
    for (int son : {30, 75}) {
        ornekler(R.SonIndex + 1, son);
        QTest::qWait(app::JournalKeeper::IntervalMs + 300);
        const auto r = diskteki();
        const KayitData& G = r->KTSKayit[1][2];
        ASSERT_EQ(G.SonIndex, son);
        EXPECT_EQ(std::memcmp(&G.Kuvvet, &R.Kuvvet, sizeof R.Kuvvet), 0);
        EXPECT_EQ(std::memcmp(&G.Kanal2, &R.Kanal2, sizeof R.Kanal2), 0);
        EXPECT_EQ(G.KayitDolu, KayitKuruldu | KayitBasladi); // stopped: started, not finished
        EXPECT_EQ(G.KKuvveti, 2000 * son);
    }
    form->NDurClick();
    d->DosyaDegisti = false;
}

// Notes typed during a run that died come back with its tests. A workbook named on the command line
// (a double-click in the file manager) opens only when the operator does not bring the tests back:
// it must not replace them unasked.
TEST_F(JournalFormTest, TypedNotesComeBackAndAWorkbookOfTheCommandLineReplacesNoRestoredTest) {
    const QStringList notlar{QStringLiteral("Numuneler 12.03 günü alındı."), QString(),
                             QStringLiteral("Kolon S3: çubuk eğri")};
    const QString baska = klasor.filePath(QStringLiteral("baska.kts"));
    {
        auto b = std::make_unique<Definitions>();
        KayitData& R = b->KTSKayit[1][5];
        R.KayitDolu = KayitKuruldu;
        R.TestTab = 1;
        R.TestIndex = 5;
        DosyaHatasi h;
        ASSERT_TRUE(Dosyakaydet(*b, baska, {QStringLiteral("dosyanın notu")}, &h)) << h.metin().toStdString();
    }
    for (const int cevap : {0, 1}) {
        ac();
        d->KTSKayit[1][1].KayitDolu = KayitKuruldu;
        form->NMemo->setPlainText(notlar.join(u'\n'));
        EXPECT_TRUE(d->DosyaDegisti);
        QTest::qWait(app::JournalKeeper::IntervalMs + 300);
        ASSERT_TRUE(QFile::exists(gunluk()));
        form.reset(); // as a crash: no close, the journal stays

        d = std::make_unique<Definitions>();
        dialogs.soruCevaplari = {cevap};
        form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::make_unique<platform::MemoryPort>(),
                                                klasor.path());
        form->setBaslangicDosyasi(baska);
        dialogs.shown.clear();
        form->FormActivate();
        ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join('\n').toStdString();
        EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("Soru: Program son çalışmasında")));
        if (cevap == 0) {
            EXPECT_EQ(form->NotSatirlari(), notlar);
            EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, KayitKuruldu);
            EXPECT_EQ(d->KTSKayit[1][5].KayitDolu, 0);
            EXPECT_EQ(d->KtsDosyaAdi, klasor.filePath(QStringLiteral("Yeni.kts")));
            EXPECT_TRUE(d->DosyaDegisti);
        } else {
            EXPECT_EQ(form->NotSatirlari(), QStringList{QStringLiteral("dosyanın notu")});
            EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 0);
            EXPECT_EQ(d->KTSKayit[1][5].KayitDolu, KayitKuruldu);
            EXPECT_EQ(d->KtsDosyaAdi, baska);
            EXPECT_FALSE(QFile::exists(gunluk()));
        }
        d->DosyaDegisti = false;
        form.reset();
        QFile::remove(gunluk());
        d = std::make_unique<Definitions>();
    }
}

} // namespace
