// The journal of unsaved tests: what a running test and the changed slots leave on disk, what a
// restore rebuilds from it (also from a torn or damaged file), and its removal on save and close.
#include "model/journal.h"
#include "model/workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <tuple>

#include <cstring>
#include <memory>
#include <vector>

using namespace kts;

namespace {

Integer kuvvet(int i) {
    return 1000 + 37 * i;
}
Integer uzama(int i) {
    return 11 * i;
}

// A set-up rebar test in slot (p, t).
KayitData& kur(Definitions& d, int p, int t, Byte dolu = KayitKuruldu) {
    KayitData& R = d.KTSKayit[p][t];
    R.KayitDolu = dolu;
    R.TestTab = Byte(p);
    R.TestIndex = Byte(t);
    R.TestTipi = TestTipleri::TS708_Demir;
    R.AnmaCapiB = 12;
    R.NumunePaketNo = QStringLiteral("Numune %1-%2").arg(p).arg(t);
    return R;
}

// Samples from..to of a running test, as the run stores them.
void ornekle(KayitData& R, int from, int to) {
    for (int i = from; i <= to; ++i) {
        R.Kuvvet[i] = kuvvet(i);
        R.Kanal2[i] = uzama(i);
        R.Kanal3[i] = -i;
        R.Kanal4[i] = i * 3;
        R.SonIndex = Word(i);
        R.KKuvveti = std::max(R.KKuvveti, R.Kuvvet[i]);
    }
}

// An update of the journal, written to the disk.
bool yaz(Journal& j, DosyaHatasi* h = nullptr) {
    return j.update(h) && j.sync(h);
}

bool ayni(const KayitData& a, const KayitData& b) {
    return std::memcmp(&a, &b, sizeof(KayitData)) == 0;
}

QByteArray oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class JournalTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    QString yol() const { return klasor.filePath(QString::fromLatin1(JournalFileName)); }

    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        YeniDosya(*d, true, klasor.path());
    }

    // Restores a journal's bytes into a state object of its own (the same one every time: the
    // restore leaves nothing of what was there before).
    std::unique_ptr<Definitions> hedef = std::make_unique<Definitions>();
    Journal hedefGunlugu{*hedef, QStringLiteral("/nonexistent/hedef.journal")};
    const Definitions* geriYukle(const QByteArray& baytlar) {
        hedef->KTSKayit[1][3].Kuvvet[1] = 12345; // what a restore must not leave behind
        hedefGunlugu.restore(readJournal(baytlar));
        return hedef.get();
    }

    // Starts a run in slot (1, 3), as the run does, and tells the journal, as the window does.
    KayitData& baslat(Journal& j) {
        KayitData& R = kur(*d, 1, 3, KayitKuruldu | KayitBasladi);
        j.setRunning({1, 3});
        d->DosyaDegisti = true;
        return R;
    }
};

TEST_F(JournalTest, RunningTestAppendsOnlyItsNewSamplesAndRestoresByteForByte) {
    Journal j(*d, yol());
    KayitData& R = baslat(j);
    ASSERT_TRUE(yaz(j));
    EXPECT_TRUE(QFile::exists(yol()));

    // Every update appends what arrived since the previous one and not the whole record.
    int son = 0;
    for (int adim : {1, 10, 25, 4000, 3, 961}) {
        ornekle(R, son + 1, son + adim);
        son += adim;
        ASSERT_TRUE(yaz(j));
        EXPECT_LE(j.lastWritten(), 16 * adim + 200) << "after sample " << son;
        EXPECT_GT(j.lastWritten(), 16 * adim) << "after sample " << son;

        const Definitions* r = geriYukle(oku(yol()));
        EXPECT_TRUE(ayni(r->KTSKayit[1][3], R)) << "after sample " << son;
    }
    EXPECT_EQ(son, NumuneSayisi);
    // Nothing changed: nothing written.
    ASSERT_TRUE(yaz(j));
    EXPECT_EQ(j.lastWritten(), 0);
    // The running test is compared whole: a sample sent again under its number goes without a
    // change of the header (an idle slot waits for one, below).
    R.Kuvvet[son] = 77;
    ASSERT_TRUE(yaz(j));
    EXPECT_GT(j.lastWritten(), 0);
    EXPECT_EQ(geriYukle(oku(yol()))->KTSKayit[1][3].Kuvvet[son], 77);

    // A stopped test started again writes over its first samples.
    R.SonIndex = 0;
    ornekle(R, 1, 20);
    R.Kuvvet[7] = -5;
    ASSERT_TRUE(yaz(j));
    EXPECT_TRUE(ayni(geriYukle(oku(yol()))->KTSKayit[1][3], R));
}

TEST_F(JournalTest, EveryChangedSlotWorkingRecordAndFlagComesBack) {
    Journal j(*d, yol());
    d->DosyaDegisti = true;
    ASSERT_TRUE(yaz(j));

    // Tests on all pages in every state, the working records, the material and the file flags.
    ornekle(kur(*d, 1, 1, KayitKuruldu | KayitBasladi | KayitBitti), 1, 300);
    kur(*d, 2, 30);
    ornekle(kur(*d, 3, 17, KayitKuruldu | KayitBasladi), 1, 5);
    ASSERT_TRUE(yaz(j));
    d->KTSKayit[1][1].Akma = 512.5; // the yield picked by hand after the end
    d->KTSKayit[2][30].NotSatiri = QStringLiteral("not");
    d->Cekme_Calisan.TestTipi = TestTipleri::ASTM_A615M;
    d->Cekme_Calisan.Sahibi = QStringLiteral("Yapı sahibi");
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    d->Malzeme_Calisan.MalzemeAdi = QStringLiteral("B420C");
    d->MalzemeBilgisiAlindi = true;
    d->YapiBilgisiAlindi = true;
    d->KtsDosyaAdi = klasor.filePath(QStringLiteral("Şantiye 3.kts"));
    ASSERT_TRUE(yaz(j));

    const JournalContents c = readJournal(oku(yol()));
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(c.droppedBytes, 0);
    EXPECT_EQ(c.tests(), (QList<SlotAdresi>{{1, 1}, {2, 30}, {3, 17}}));
    EXPECT_EQ(c.name, d->KtsDosyaAdi);

    const Definitions* r = geriYukle(oku(yol()));
    for (auto [p, t] : {std::pair{1, 1}, {2, 30}, {3, 17}})
        EXPECT_TRUE(ayni(r->KTSKayit[p][t], d->KTSKayit[p][t])) << p << "/" << t;
    EXPECT_EQ(r->KTSKayit[2][5].KayitDolu, 0);
    EXPECT_TRUE(ayni(r->Cekme_Calisan, d->Cekme_Calisan));
    EXPECT_TRUE(ayni(r->Hasir_Calisan, d->Hasir_Calisan));
    EXPECT_EQ(std::memcmp(&r->Malzeme_Calisan, &d->Malzeme_Calisan, sizeof(MalzemeRecord)), 0);
    EXPECT_TRUE(r->MalzemeBilgisiAlindi);
    EXPECT_TRUE(r->YapiBilgisiAlindi);
    EXPECT_FALSE(r->NumuneBilgisiAlindi);
    EXPECT_EQ(r->KtsDosyaAdi, d->KtsDosyaAdi);
    EXPECT_TRUE(r->DosyaDegisti);

    // A deleted test goes too.
    d->KayitSil(3, 17);
    ASSERT_TRUE(yaz(j));
    EXPECT_EQ(geriYukle(oku(yol()))->KTSKayit[3][17].KayitDolu, 0);
}

// Slots other than the running one are compared by their header: their samples only change with it.
TEST_F(JournalTest, AnIdleSlotIsComparedByItsHeaderAndWholeWhenItChanges) {
    Journal j(*d, yol());
    KayitData& R = kur(*d, 2, 7, KayitKuruldu | KayitBasladi);
    ornekle(R, 1, 40);
    d->DosyaDegisti = true;
    ASSERT_TRUE(yaz(j));
    R.Kuvvet[40] = 77; // a sample sent again, same number
    ASSERT_TRUE(yaz(j));
    EXPECT_EQ(j.lastWritten(), 0);
    ornekle(R, 41, 41); // the next sample moves the header: both go
    ASSERT_TRUE(yaz(j));
    const Definitions* r = geriYukle(oku(yol()));
    EXPECT_TRUE(ayni(r->KTSKayit[2][7], R));
    EXPECT_EQ(r->KTSKayit[2][7].Kuvvet[40], 77);
}

// The interrupted test comes back stopped; a test that had finished (its end-of-test window was
// open when the program died) keeps its flag. Once the window has said the run is over, the slot is
// no longer the interrupted one.
TEST_F(JournalTest, RunningTestComesBackStopped) {
    struct Durum {
        Byte dolu, beklenen;
        bool bitti = false; // the run ended before the last update
    };
    for (const Durum& c :
         {Durum{KayitKuruldu | KayitBasladi, KayitKuruldu | KayitBasladi},
          Durum{KayitKuruldu, KayitKuruldu | KayitBasladi},
          Durum{KayitKuruldu | KayitBasladi | KayitBitti, KayitKuruldu | KayitBasladi | KayitBitti},
          Durum{KayitKuruldu, KayitKuruldu, true}}) {
        d = std::make_unique<Definitions>();
        YeniDosya(*d, true, klasor.path());
        Journal j(*d, yol());
        KayitData& R = baslat(j);
        R.KayitDolu = c.dolu;
        ornekle(R, 1, 50);
        kur(*d, 1, 4); // a set-up test beside it is left as it is
        ASSERT_TRUE(yaz(j));
        if (c.bitti) {
            j.setRunning({});
            ASSERT_TRUE(yaz(j));
        }

        const Definitions* r = geriYukle(oku(yol()));
        EXPECT_EQ(r->KTSKayit[1][3].KayitDolu, c.beklenen) << int(c.dolu);
        EXPECT_EQ(r->KTSKayit[1][3].SonIndex, 50);
        EXPECT_EQ(r->KTSKayit[1][4].KayitDolu, KayitKuruldu);
        EXPECT_EQ(readJournal(oku(yol())).running, (c.bitti ? SlotAdresi{} : SlotAdresi{1, 3}));
        EXPECT_TRUE(r->DosyaDegisti);
    }
}

// A journal cut anywhere (a crash in the middle of a write) or damaged anywhere gives back what is
// whole before the cut: a prefix of the samples, never a sample count beyond the samples held.
TEST_F(JournalTest, TornOrDamagedJournalRestoresWhatIsWhole) {
    Journal j(*d, yol());
    KayitData& R = baslat(j);
    kur(*d, 2, 2);
    ASSERT_TRUE(yaz(j));
    std::vector<std::pair<qint64, int>> sinirlar; // file size and SonIndex after each update
    sinirlar.push_back({QFileInfo(yol()).size(), 0});
    int son = 0;
    for (int adim : {7, 30, 1, 200, 12}) {
        ornekle(R, son + 1, son + adim);
        son += adim;
        ASSERT_TRUE(yaz(j));
        sinirlar.push_back({QFileInfo(yol()).size(), son});
    }
    const QByteArray tam = oku(yol());
    ASSERT_EQ(tam.size(), sinirlar.back().first);

    auto denetle = [&](const QByteArray& b, qint64 bozukBayt, const char* ne) {
        const JournalContents c = readJournal(b);
        EXPECT_LE(c.wholeBytes, bozukBayt) << ne;
        const Definitions* r = geriYukle(b);
        const KayitData& G = r->KTSKayit[1][3];
        // Whole updates before the damage all come back.
        int enAz = -1, enCok = 0;
        for (auto [boy, n] : sinirlar) {
            if (boy <= bozukBayt) enAz = n;
            if (boy > bozukBayt) {
                enCok = n;
                break;
            }
        }
        if (enAz < 0) return; // the first update is damaged: nothing to check but no crash
        if (enCok == 0) enCok = son;
        EXPECT_GE(G.SonIndex, enAz) << ne << " at " << bozukBayt;
        EXPECT_LE(G.SonIndex, enCok) << ne << " at " << bozukBayt;
        for (int i = 1; i <= G.SonIndex; ++i) {
            ASSERT_EQ(G.Kuvvet[i], kuvvet(i)) << ne << " at " << bozukBayt << " sample " << i;
            ASSERT_EQ(G.Kanal2[i], uzama(i)) << ne << " at " << bozukBayt << " sample " << i;
        }
        EXPECT_EQ(r->KTSKayit[2][2].KayitDolu, KayitKuruldu) << ne << " at " << bozukBayt;
    };
    // Cut at every length over the last update, every few bytes before it.
    const qint64 sonlar = sinirlar[sinirlar.size() - 2].first;
    for (qint64 n = 0; n <= tam.size(); n += (n < sinirlar[0].first ? 4099 : n < sonlar ? 37 : 1))
        denetle(tam.left(n), n, "cut");
    // One byte flipped anywhere after the first update.
    for (qint64 n = sinirlar[0].first; n < tam.size(); n += 47) {
        QByteArray b = tam;
        b[n] = char(b[n] ^ 0x5A);
        denetle(b, n, "flipped");
    }
    // Not a journal at all.
    EXPECT_FALSE(readJournal(QByteArray("KTSJRNL")).valid);
    EXPECT_FALSE(readJournal(QByteArray(100, 'x')).valid);
    EXPECT_TRUE(readJournal(QByteArray("KTSJRNL1")).empty());
}

TEST_F(JournalTest, SaveAndDeliberateCloseRemoveTheJournalAndTheNextBeginsWhole) {
    Journal j(*d, yol());
    ornekle(kur(*d, 1, 1, KayitKuruldu | KayitBasladi | KayitBitti), 1, 100);
    kur(*d, 1, 2);
    d->DosyaDegisti = true;
    ASSERT_TRUE(yaz(j));
    ASSERT_TRUE(QFile::exists(yol()));

    // The save clears DosyaDegisti: the next update removes the journal.
    const QString kts = klasor.filePath(QStringLiteral("is.kts"));
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*d, kts, {}, &h)) << h.metin().toStdString();
    ASSERT_TRUE(yaz(j));
    EXPECT_FALSE(QFile::exists(yol()));

    // The first change after the save begins a journal that holds every test, not only the changed
    // one: the workbook comes back even when its file is gone.
    kur(*d, 1, 5);
    d->DosyaDegisti = true;
    ASSERT_TRUE(yaz(j));
    ASSERT_TRUE(QFile::remove(kts));
    const Definitions* r = geriYukle(oku(yol()));
    for (int t : {1, 2, 5})
        EXPECT_TRUE(ayni(r->KTSKayit[1][t], d->KTSKayit[1][t])) << t;
    EXPECT_EQ(r->KtsDosyaAdi, kts);

    // A deliberate close without saving.
    ASSERT_TRUE(j.remove());
    EXPECT_FALSE(QFile::exists(yol()));
    // Removing what is not there is no failure.
    EXPECT_TRUE(j.remove());
}

// The start-up question counts only the tests the workbook's file does not hold as the journal
// does: saved, then one test runs on and another is set up; the file gone or not a workbook counts
// them all; a change that touches no test counts none.
TEST_F(JournalTest, UnsavedTestsAreThoseTheWorkbookFileDoesNotHoldAsTheJournalDoes) {
    const QString kts = klasor.filePath(QStringLiteral("is.kts"));
    ornekle(kur(*d, 1, 1, KayitKuruldu | KayitBasladi | KayitBitti), 1, 100);
    ornekle(kur(*d, 1, 2, KayitKuruldu | KayitBasladi), 1, 50);
    kur(*d, 2, 4);
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*d, kts, {}, &h)) << h.metin().toStdString();
    const QByteArray kayitli = oku(kts);

    Journal j(*d, yol());
    ornekle(d->KTSKayit[1][2], 51, 60); // runs on after the save
    kur(*d, 1, 7);                      // set up after the save
    d->DosyaDegisti = true;
    ASSERT_TRUE(yaz(j));
    const JournalContents c = readJournal(oku(yol()));
    ASSERT_EQ(c.tests(), (QList<SlotAdresi>{{1, 1}, {1, 2}, {1, 7}, {2, 4}}));

    struct Durum {
        const char* ad;
        QByteArray dosya; // the file's bytes; empty: no file
        QList<SlotAdresi> kaydedilmemis;
    };
    const Durum durumlar[] = {
        {"saved before the crash", kayitli, {{1, 2}, {1, 7}}},
        {"file gone", QByteArray(), c.tests()},
        {"file not a workbook", QByteArray(4000, 'x'), c.tests()},
    };
    for (const Durum& k : durumlar) {
        SCOPED_TRACE(k.ad);
        QFile::remove(kts);
        if (!k.dosya.isEmpty()) {
            QFile f(kts);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(k.dosya);
        }
        EXPECT_EQ(unsavedTests(c), k.kaydedilmemis);
    }

    // Saved again, then a change that is not a test (the notes): no test is unsaved.
    ASSERT_TRUE(Dosyakaydet(*d, kts, {}, &h)) << h.metin().toStdString();
    ASSERT_TRUE(yaz(j));
    j.setNotes({QStringLiteral("bir not")});
    d->DosyaDegisti = true;
    ASSERT_TRUE(yaz(j));
    const JournalContents n = readJournal(oku(yol()));
    ASSERT_TRUE(n.hasNotes);
    EXPECT_EQ(n.tests().size(), 4);
    EXPECT_TRUE(unsavedTests(n).isEmpty());
}

TEST_F(JournalTest, RestoredTestsGoIntoTheNextJournalBeforeTheOldOneIsReplaced) {
    {
        Journal j(*d, yol());
        ornekle(baslat(j), 1, 80);
        ASSERT_TRUE(yaz(j));
    }
    // The next start: restore, then the first update writes a new journal with the tests in it.
    auto r = std::make_unique<Definitions>();
    YeniDosya(*r, true, klasor.path());
    Journal j2(*r, yol());
    j2.restore(readJournal(oku(yol())));
    ASSERT_TRUE(yaz(j2));
    const Definitions* r2 = geriYukle(oku(yol()));
    EXPECT_TRUE(ayni(r2->KTSKayit[1][3], r->KTSKayit[1][3]));
    EXPECT_EQ(r2->KTSKayit[1][3].SonIndex, 80);
}

TEST_F(JournalTest, AJournalThatCannotBeWrittenSaysWhereAndWhy) {
    Journal j(*d, klasor.filePath(QStringLiteral("yok/alt/") + QString::fromLatin1(JournalFileName)));
    d->DosyaDegisti = true;
    DosyaHatasi h;
    EXPECT_FALSE(yaz(j, &h));
    EXPECT_TRUE(h.dosya.endsWith(QString::fromLatin1(JournalFileName)));
    EXPECT_FALSE(h.neden.isEmpty());
    EXPECT_FALSE(j.active());

    // When the folder is there again, the next update begins the journal again, whole.
    ASSERT_TRUE(QDir(klasor.path()).mkpath(QStringLiteral("yok/alt")));
    kur(*d, 1, 1);
    ASSERT_TRUE(yaz(j));
    EXPECT_TRUE(j.active());
    QFile f(j.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(readJournal(f.readAll()).tests(), (QList<SlotAdresi>{{1, 1}}));
}

TEST_F(JournalTest, TheNotesMemoIsJournalledWhenItChangesAndComesBackLineForLine) {
    Journal j(*d, yol());
    d->DosyaDegisti = true;
    kur(*d, 1, 1);
    // A journal that was never given the memo's lines holds no notes.
    ASSERT_TRUE(yaz(j));
    EXPECT_FALSE(readJournal(oku(yol())).hasNotes);
    ASSERT_TRUE(j.remove());

    const QList<QStringList> hallar = {
        {QStringLiteral("Numuneler şantiyeden 12.03 günü alındı."), QString(),
         QStringLiteral("Çğıöşü ÇĞİÖŞÜ")},
        {},
        {QString()},
        {QString(), QString()},
        {QStringLiteral("tek satır")},
        {QStringLiteral("a\rb"), QStringLiteral("  boşluklu  ")},
    };
    for (const QStringList& notlar : hallar) {
        j.setNotes(notlar);
        ASSERT_TRUE(yaz(j));
        const JournalContents c = readJournal(oku(yol()));
        EXPECT_EQ(c.droppedBytes, 0);
        EXPECT_TRUE(c.hasNotes);
        EXPECT_EQ(c.notes, notlar) << notlar.join(u'|').toStdString();
        // The same lines again: nothing written.
        j.setNotes(notlar);
        ASSERT_TRUE(yaz(j));
        EXPECT_EQ(j.lastWritten(), 0);
    }

    // A torn last entry leaves the lines the journal held before it.
    j.setNotes({QStringLiteral("önce")});
    ASSERT_TRUE(yaz(j));
    j.setNotes({QStringLiteral("sonra"), QStringLiteral("yazıldı")});
    ASSERT_TRUE(yaz(j));
    const QByteArray tam = oku(yol());
    EXPECT_EQ(readJournal(tam).notes, (QStringList{QStringLiteral("sonra"), QStringLiteral("yazıldı")}));
    const JournalContents yirtik = readJournal(tam.left(tam.size() - 3));
    EXPECT_EQ(yirtik.notes, QStringList{QStringLiteral("önce")});
    EXPECT_GT(yirtik.droppedBytes, 0);

    // An entry whose last line does not end was not written by the journal: the reader stops there.
    QByteArray kotu = tam;
    const char tur = char(JournalEntry::Notes);
    const QByteArray yarim = QByteArrayLiteral("yar\xc4\xb1m");
    char u[4];
    qToLittleEndian(quint32(yarim.size()), u);
    kotu.append(u, 4).append(tur).append(yarim);
    qToLittleEndian(crc32(yarim.constData(), std::size_t(yarim.size()), crc32(&tur, 1)), u);
    kotu.append(u, 4);
    const JournalContents k = readJournal(kotu);
    EXPECT_EQ(k.droppedBytes, 9 + yarim.size());
    EXPECT_EQ(k.notes, readJournal(tam).notes);

    // A new journal (after a save) begins with the memo as it stands, and the test beside it.
    ASSERT_TRUE(j.remove());
    ASSERT_TRUE(yaz(j));
    const JournalContents yeni = readJournal(oku(yol()));
    EXPECT_EQ(yeni.notes, (QStringList{QStringLiteral("sonra"), QStringLiteral("yazıldı")}));
    EXPECT_EQ(yeni.tests(), (QList<SlotAdresi>{{1, 1}}));
}

// The changes the next save hands to the archive's history (a corrected final length, an overdue
// press's reason) survive a crash: journalled when they change, given back by the restore; a torn
// entry leaves those before it.
TEST_F(JournalTest, ChangesOfStoredResultsComeBackWithTheTests) {
    Journal j(*d, yol());
    ornekle(kur(*d, 1, 1, KayitKuruldu | KayitBasladi | KayitBitti), 1, 100);
    d->DosyaDegisti = true;
    ASSERT_TRUE(yaz(j));
    EXPECT_TRUE(readJournal(oku(yol())).changes.empty());

    const ResultChange boy{1, 1, QStringLiteral("final-length"), QStringLiteral("230"), QStringLiteral("240"),
                           ResultCause::FinalLength, 1700000000000};
    const ResultChange neden{1, 1, QStringLiteral("press-verification-overdue"), QString(),
                             QString::fromUtf8("Yeni doğrulama 20 Mart'ta"), ResultCause::PressOverdue,
                             1700000001234};
    d->ResultChanges = {boy};
    ASSERT_TRUE(yaz(j));
    d->ResultChanges.push_back(neden);
    ASSERT_TRUE(yaz(j));
    ASSERT_TRUE(yaz(j));
    EXPECT_EQ(j.lastWritten(), 0) << "unchanged: nothing written";

    const QByteArray tam = oku(yol());
    const Definitions* r = geriYukle(tam);
    ASSERT_EQ(r->ResultChanges.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const ResultChange& a = r->ResultChanges[i];
        const ResultChange& b = d->ResultChanges[i];
        EXPECT_EQ(std::tuple(a.page, a.slot, a.field, a.oldValue, a.newValue, a.cause, a.atMs),
                  std::tuple(b.page, b.slot, b.field, b.oldValue, b.newValue, b.cause, b.atMs));
    }
    EXPECT_TRUE(ayni(r->KTSKayit[1][1], d->KTSKayit[1][1]));

    const JournalContents yirtik = readJournal(tam.left(tam.size() - 5));
    EXPECT_GT(yirtik.droppedBytes, 0);
    ASSERT_EQ(yirtik.changes.size(), 1u);
    EXPECT_EQ(yirtik.changes[0].field, QStringLiteral("final-length"));
}

TEST(Crc32, KnownValuesInOnePieceAndInPieces) {
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32("", 0), 0u);
    const QByteArray metin = QByteArrayLiteral("The quick brown fox jumps over the lazy dog");
    EXPECT_EQ(crc32(metin.constData(), std::size_t(metin.size())), 0x414FA339u);
    for (int k : {1, 7, 8, 9, 20})
        EXPECT_EQ(crc32(metin.constData() + k, std::size_t(metin.size() - k),
                        crc32(metin.constData(), std::size_t(k))),
                  0x414FA339u)
            << k;
}

} // namespace
