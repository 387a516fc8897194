// Saving a workbook: which records are written, where the note lines go, the version tag, and a
// failed save that keeps the previous file.
#include "model/exports.h"
#include "model/workbook.h"
#include "workbook_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace kts;
using namespace kts::test;

namespace {

// The 15-character tag that every saved record carries at PVersion.
constexpr std::string_view Etiket = "KTS812 V7.2.11_";

// The record `i` (0-based) of a saved file.
struct DosyaKaydi {
    const QByteArray& f;
    int i;
    // Reads a byte of record i by offsetting i whole records into the file.
    std::uint8_t u8(int ofs) const { return std::uint8_t(f[i * v72::Boy + ofs]); }
    std::string_view bytes(int ofs, int n) const {
        return std::string_view(f.constData() + i * v72::Boy + ofs, n);
    }
    // A string field is length-prefixed: its first byte holds the length and the text follows. For
    // example, "ikinci" is stored as byte 6 followed by the six characters.
    std::string_view str(int ofs) const { return bytes(ofs + 1, u8(ofs)); }
};

// Makes slot p/t a complete test that points to its own page and slot, with packet number "N-p-t",
// SonIndex 3 and Kuvvet[k] = 100k + t. For t = 5 that gives 105, 205 and 305.
void testKur(Definitions& d, int p, int t, Byte tip = '@', Byte dolu = 7) {
    KayitData& r = d.KTSKayit[p][t];
    r.KayitDolu = dolu;
    r.TestTab = Byte(p);
    r.TestIndex = Byte(t);
    r.TestTipi = tip;
    r.NumunePaketNo = QStringLiteral("N-%1-%2").arg(p).arg(t);
    r.SonIndex = 3;
    for (int k = 1; k <= 3; ++k)
        r.Kuvvet[k] = 100 * k + t;
}

class KaydetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Definitions d;
    QString yol(const QString& ad) const { return dir.filePath(ad); }
};

} // namespace

// Only filled slots are written, one record each in slot order, each with the tag and an empty
// note. A successful save clears DosyaDegisti, records the new name and sets KayitSayisi to the
// number of records written.
TEST_F(KaydetTest, ThreeTestsAndNoNotesWriteThreeTaggedRecords) {
    for (int t = 1; t <= 3; ++t)
        testKur(d, 1, t);
    d.DosyaDegisti = true;
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(d, yol("uc.kts"), {}, &h)) << h.metin().toStdString();

    const QByteArray f = dosyaOku(yol("uc.kts"));
    ASSERT_EQ(f.size(), 3 * v72::Boy);
    for (int i = 0; i < 3; ++i) {
        DosyaKaydi r{f, i};
        EXPECT_EQ(r.bytes(v72::PVersion, 15), Etiket);
        EXPECT_EQ(r.u8(v72::KayitDolu), 7);
        EXPECT_EQ(r.u8(v72::TestTab), 1);
        EXPECT_EQ(r.u8(v72::TestIndex), i + 1);
        EXPECT_EQ(r.str(v72::NotSatiri), "");
    }
    EXPECT_EQ(d.KayitSayisi, 3);
    EXPECT_FALSE(d.DosyaDegisti);
    EXPECT_EQ(d.KtsDosyaAdi, yol("uc.kts"));
}

TEST_F(KaydetTest, NotesGoIntoTheFirstSlotsAndNoteOnlySlotsCarryNothingElse) {
    testKur(d, 1, 1, '@', 7);
    testKur(d, 1, 5, '@', 1);
    const QStringList notlar{QStringLiteral("birinci satır"), QStringLiteral("ikinci"),
                             QStringLiteral("üçüncü")};
    ASSERT_TRUE(Dosyakaydet(d, yol("not.kts"), notlar, nullptr));

    const QByteArray f = dosyaOku(yol("not.kts"));
    ASSERT_EQ(f.size(), 4 * v72::Boy);
    struct Beklenen {
        int dolu, tab, index;
        std::string_view not_;
    };
    const Beklenen beklenen[] = {{7, 1, 1, "birinci sat\xFDr"},
                                 {0, 0, 0, "ikinci"},
                                 {0, 0, 0,
                                  "\xFC\xE7\xFC"
                                  "nc\xFC"},
                                 {1, 1, 5, ""}};
    for (int i = 0; i < 4; ++i) {
        DosyaKaydi r{f, i};
        SCOPED_TRACE(i);
        EXPECT_EQ(r.u8(v72::KayitDolu), beklenen[i].dolu); // flag 8 never reaches the file
        EXPECT_EQ(r.u8(v72::TestTab), beklenen[i].tab);
        EXPECT_EQ(r.u8(v72::TestIndex), beklenen[i].index);
        EXPECT_EQ(r.str(v72::NotSatiri), beklenen[i].not_);
        EXPECT_EQ(r.bytes(v72::PVersion, 15), Etiket);
    }
    // Memory holds what was written, without the transient flag.
    EXPECT_EQ(d.KTSKayit[1][1].KayitDolu, 7);
    // The note-only slot keeps its line in memory while still counting as empty.
    EXPECT_EQ(d.KTSKayit[1][2].KayitDolu, 0);
    EXPECT_EQ(d.KTSKayit[1][2].NotSatiri.str(), QStringLiteral("ikinci"));
    EXPECT_EQ(d.KayitSayisi, 4);

    // Reopening restores both tests and note line 1 in its slot; all three lines come back as the
    // file's note lines.
    Definitions e;
    const AcmaSonucu s = DosyaAc(e, yol("not.kts"));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.kod, 72);
    EXPECT_EQ(e.KTSKayit[1][1].KayitDolu, 7);
    EXPECT_EQ(e.KTSKayit[1][1].NotSatiri.str(), QStringLiteral("birinci satır"));
    EXPECT_EQ(e.KTSKayit[1][5].KayitDolu, 1);
    EXPECT_EQ(e.KTSKayit[1][5].NumunePaketNo.str(), QStringLiteral("N-1-5"));
    EXPECT_EQ(e.KTSKayit[1][2].KayitDolu, 0);
    EXPECT_TRUE(e.KTSKayit[1][2].NotSatiri.empty());
    EXPECT_EQ(s.notlar, notlar);
    EXPECT_EQ(s.slotlar, (QList<SlotAdresi>{{1, 1}, {1, 5}}));
}

TEST_F(KaydetTest, EveryNoteLineTheSlotsCanCarryIsSavedEachCutTo110Characters) {
    // More than the memo's ten lines (a workbook read with more) are all saved; the 90 slots of
    // the three pages carry at most 90.
    testKur(d, 3, 30);
    // Twelve lines of 120 characters each, 'a' through 'l', are written. Each is cut to 110
    // characters and takes page-1 slots 1 to 12, and the test at 3/30 follows as the 13th record.
    QStringList notlar;
    for (int i = 0; i < 12; ++i)
        notlar << QString(120, QChar(u'a' + i));
    ASSERT_TRUE(Dosyakaydet(d, yol("on.kts"), notlar, nullptr));
    const QByteArray f = dosyaOku(yol("on.kts"));
    ASSERT_EQ(f.size(), 13 * v72::Boy); // slots 1..12 of page 1 for the notes, then 3/30
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ((DosyaKaydi{f, i}.str(v72::NotSatiri)), std::string(110, char('a' + i)));
    EXPECT_EQ((DosyaKaydi{f, 12}.u8(v72::TestTab)), 3);
    EXPECT_EQ((DosyaKaydi{f, 12}.u8(v72::TestIndex)), 30);
    Definitions e;
    const AcmaSonucu s = DosyaAc(e, yol("on.kts"));
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.notlar.size(), 12);
    EXPECT_EQ(s.notlar.last(), QString(110, u'l'));

    // With 95 lines, only the 90 slots of pages 1 to 3 (30 each, slot 31 never used) can carry
    // notes, so the file has 90 records and 3/30 holds both the last line and the test. Reopening
    // returns the first EnFazlaNotSatiri lines.
    QStringList cok;
    for (int i = 1; i <= 95; ++i)
        cok << QString::number(i);
    ASSERT_TRUE(Dosyakaydet(d, yol("cok.kts"), cok, nullptr));
    EXPECT_EQ(dosyaOku(yol("cok.kts")).size(), 90 * v72::Boy); // 3/30 carries line 90
    EXPECT_EQ(DosyaAc(e, yol("cok.kts")).notlar, cok.mid(0, EnFazlaNotSatiri));
}

TEST_F(KaydetTest, AWorkbookWithoutTestsOpensAgainAsItsTypeWithItsNotes) {
    struct Durum {
        Byte tip, hasir;
        QStringList notlar;
    };
    // With no tests, the save still writes at least one record, or one per note line, so the type
    // pair and the notes survive. The open restores the saved types over the reader's own choice
    // and lists no slots.
    const Durum durumlar[] = {
        {'@', 0, {}},
        {'A', 'P', {QStringLiteral("hasır notu"), QStringLiteral("ikinci")}},
        {'Q', 0, {QStringLiteral("tek")}},
        {'A', 'P', {}},
    };
    int n = 0;
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(int(c.tip));
        Definitions e;
        e.Cekme_Calisan.TestTipi = c.tip;
        e.Hasir_Calisan.TestTipi = c.hasir;
        const QString kts = yol(QStringLiteral("bos%1.kts").arg(++n));
        ASSERT_TRUE(Dosyakaydet(e, kts, c.notlar, nullptr));
        const QByteArray f = dosyaOku(kts);
        ASSERT_EQ(f.size(), std::max<qsizetype>(1, c.notlar.size()) * v72::Boy);
        const DosyaKaydi ilk{f, 0};
        EXPECT_EQ(ilk.bytes(v72::PVersion, 15), Etiket);
        EXPECT_EQ(ilk.u8(v72::KayitDolu), 0);
        EXPECT_EQ(ilk.u8(v72::TestTab), 0); // holds no test

        // Opened by a program that had another type chosen.
        Definitions acan;
        acan.Cekme_Calisan.TestTipi = '@';
        const AcmaSonucu s = DosyaAc(acan, kts);
        ASSERT_TRUE(s.ok()) << s.mesaj.toStdString();
        EXPECT_EQ(acan.Cekme_Calisan.TestTipi, c.tip);
        EXPECT_EQ(acan.Hasir_Calisan.TestTipi, c.hasir);
        EXPECT_EQ(s.notlar, c.notlar);
        EXPECT_TRUE(s.slotlar.isEmpty());
    }
}

// Slot 31 is set up as a test but never saved, so only 2/30 reaches the file. The memcmp shows
// that the written record equals the slot's memory byte for byte, text and gap bytes included.
TEST_F(KaydetTest, SlotThirtyOneIsNeverWrittenAndRecordsRoundTripByteForByte) {
    testKur(d, 2, 31);
    testKur(d, 2, 30);
    d.KTSKayit[2][30].Sahibi = QStringLiteral("Şükrü Öğüt");
    d.KTSKayit[2][30].gap3562[0] = 0x5A; // gaps are written as they stand
    ASSERT_TRUE(Dosyakaydet(d, yol("rt.kts"), {}, nullptr));
    const QByteArray f = dosyaOku(yol("rt.kts"));
    ASSERT_EQ(f.size(), v72::Boy);
    EXPECT_EQ(std::memcmp(f.constData(), &d.KTSKayit[2][30], v72::Boy), 0);
}

TEST_F(KaydetTest, ResultsExportFollowsTheSaveOnlyWhenConfiguredAndNotForMeshTension) {
    struct Durum {
        const char* dru;
        Byte tip;
        bool yazilir;
    };
    // The .dru file beside the .kts is written only when dru_dosya is "1" and the type is not the
    // mesh type 'A'. The values "0" and the empty string both turn it off.
    const Durum durumlar[] = {{"1", '@', true}, {"1", 'A', false}, {"0", '@', false}, {"", 'Q', false}};
    int n = 0;
    for (const Durum& c : durumlar) {
        Definitions e;
        testKur(e, 1, 1);
        e.CfgKayit.dru_dosya = QString::fromLatin1(c.dru);
        e.Cekme_Calisan.TestTipi = c.tip;
        const QString kts = yol(QStringLiteral("Deney%1.kts").arg(++n));
        ASSERT_TRUE(Dosyakaydet(e, kts, {}, nullptr));
        EXPECT_EQ(QFileInfo::exists(yol(QStringLiteral("Deney%1.dru").arg(n))), c.yazilir)
            << c.dru << " " << c.tip;
    }
}

// The previous file, the name in memory, the changed flag and the slot must all survive a failed
// write, and no temporary file may be left in the folder.
TEST_F(KaydetTest, AFailedSaveKeepsThePreviousFileTheNameAndTheChangedFlag) {
    testKur(d, 1, 1);
    const QString hedef = yol("eski.kts");
    ASSERT_TRUE(dosyaYaz(hedef, QByteArray("onceki icerik")));
    d.KtsDosyaAdi = yol("baska.kts");
    d.DosyaDegisti = true;
    const KayitData once = d.KTSKayit[1][1];

    // A file-size limit makes the writes fail as a full disk would.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit eski{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &eski), 0);
    rlimit sinir = eski;
    sinir.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &sinir), 0);
    DosyaHatasi h;
    const bool ok = Dosyakaydet(d, hedef, {QStringLiteral("not")}, &h);
    // The old limit is restored right after the call so that the checks and later tests can write
    // again.
    setrlimit(RLIMIT_FSIZE, &eski);

    EXPECT_FALSE(ok);
    EXPECT_EQ(dosyaOku(hedef), QByteArray("onceki icerik"));
    EXPECT_TRUE(d.DosyaDegisti);
    EXPECT_EQ(d.KtsDosyaAdi, yol("baska.kts"));
    // The slot's bytes are unchanged, so neither the note line nor the tag was stored in memory.
    EXPECT_EQ(std::memcmp(&once, &d.KTSKayit[1][1], sizeof once), 0); // no note line, no tag
    EXPECT_TRUE(h.dosya.endsWith(QStringLiteral("eski.kts")));
    EXPECT_FALSE(h.neden.isEmpty());
    // Past the size limit the system refuses the write (EFBIG), which is not a full disk (ENOSPC).
    EXPECT_EQ(h.tur, DosyaHatasiTuru::Yazilamadi);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("eski.kts")});
}

// A missing folder fails as Bulunamadi, and the error names the file that was meant to be written.
TEST_F(KaydetTest, ASaveIntoAMissingFolderFailsAndNamesTheFile) {
    testKur(d, 1, 1);
    DosyaHatasi h;
    EXPECT_FALSE(Dosyakaydet(d, yol("yok/dosya.kts"), {}, &h));
    EXPECT_TRUE(h.dosya.endsWith(QStringLiteral("yok/dosya.kts")));
    EXPECT_FALSE(h.neden.isEmpty());
    EXPECT_EQ(h.tur, DosyaHatasiTuru::Bulunamadi);
}

TEST(YeniDosya, EmptiesEverySlotKeepsTheTypeAndNamesANewWorkbook) {
    QTemporaryDir dir;
    Definitions d;
    d.KTSKayit[3][31].KayitDolu = 4;
    d.KTSKayit[1][1].KayitDolu = 7;
    d.KTSKayit[1][1].TestTab = 1;
    d.Cekme_Calisan.TestTipi = 'A';
    d.Cekme_Calisan.SonIndex = 9;
    d.Hasir_Calisan.TestTipi = 'P';
    d.Dosya_CekmeKirilma = d.Dosya_KaynakKirilma = d.DosyaDegisti = true;
    d.KtsDosyaAdi = QStringLiteral("/x/eski.kts");

    // With false, the name is kept, and every slot (3/31 included) is emptied. The working types
    // stay but their SonIndex is reset, both break flags clear, and DosyaDegisti stays set.
    YeniDosya(d, false);
    EXPECT_EQ(d.KtsDosyaAdi, QStringLiteral("/x/eski.kts"));
    EXPECT_EQ(d.KTSKayit[3][31].KayitDolu, 0);
    EXPECT_EQ(d.KTSKayit[1][1].KayitDolu, 0);
    EXPECT_EQ(d.KTSKayit[1][1].TestTab, 0);
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, 'A');
    EXPECT_EQ(d.Cekme_Calisan.SonIndex, 0);
    EXPECT_EQ(d.Hasir_Calisan.TestTipi, 'P');
    EXPECT_FALSE(d.Dosya_CekmeKirilma);
    EXPECT_FALSE(d.Dosya_KaynakKirilma);
    EXPECT_TRUE(d.DosyaDegisti);

    // With true and a folder, the workbook is renamed to Yeni.kts in that folder.
    YeniDosya(d, true, dir.path());
    EXPECT_EQ(d.KtsDosyaAdi, QDir(dir.path()).filePath(QStringLiteral("Yeni.kts")));
}
