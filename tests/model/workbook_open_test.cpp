// Recognising a workbook's version, the Open command's file logic and the reader of the current
// version: tag normalisation, shape codes, working records and flags, damaged files.
#include "model/workbook.h"
#include "workbook_fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;
using namespace kts::test;

namespace {

// Builds the array from the view's pointer and length rather than from a C string, so embedded
// zero bytes and everything after them stay in the data.
QByteArray bayt(std::string_view s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Each test gets its own temporary folder for the files it writes and a fresh workbook to open
// them into.
class AcTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Definitions d;
    // Writes the bytes into the temporary folder and returns the full path; a write that fails is
    // reported by EXPECT_TRUE, but the test keeps running with the path.
    QString yaz(const QString& ad, const QByteArray& icerik) {
        const QString yol = dir.filePath(ad);
        EXPECT_TRUE(dosyaYaz(yol, icerik));
        return yol;
    }
    // A workbook in memory that an open which fails must leave as it is.
    void oncekiKitap() {
        d.KTSKayit[2][4].KayitDolu = 7;
        d.KTSKayit[2][4].TestTab = 2;
        d.KTSKayit[2][4].TestIndex = 4;
        d.Cekme_Calisan.TestTipi = 'Q';
        d.KtsDosyaAdi = QStringLiteral("/lab/onceki.kts");
        d.DosyaDegisti = true;
        d.YapiBilgisiAlindi = true;
    }
    // Checks a subset of what oncekiKitap set: the slot's fill flag, the working type, the name
    // and both flags. TestTab and TestIndex are not checked again.
    void oncekiKitapDegismedi() {
        EXPECT_EQ(d.KTSKayit[2][4].KayitDolu, 7);
        EXPECT_EQ(d.Cekme_Calisan.TestTipi, 'Q');
        EXPECT_EQ(d.KtsDosyaAdi, QStringLiteral("/lab/onceki.kts"));
        EXPECT_TRUE(d.DosyaDegisti);
        EXPECT_TRUE(d.YapiBilgisiAlindi);
    }
};

} // namespace

// Matching is case-insensitive ("kts812 v7.1.05_" gives 71), and the tag must start at byte 0: a
// leading zero byte gives 0. A tag not in the table, such as V7.3.00_, also gives 0, as do a
// header shorter than a tag, an empty file and foreign text.
TEST(VersionTespit, TagsOfTheTableInOrderIgnoringCase) {
    struct Durum {
        std::string_view bas;
        int kod;
    };
    using namespace std::string_view_literals;
    const Durum durumlar[] = {
        {"KTS812 V7.2.11_\x07"sv, 72},
        {"KTS812 V7.2\0\0\0\0\0"sv, 72}, // 11-character tag followed by zero bytes
        {"KTS812 V7.2.11_\0"sv, 72},     // first record carries only a note line
        {"kts812 v7.1.05_\x01"sv, 71},
        {"KTS812 V7.0\0garbage"sv, 70},
        {"KTS812 V6.h_____\x04"sv, 64},
        {"KTS812 V6.G\0"sv, 69},
        {"KTS812 V5.1xxxxx"sv, 51},
        {"KTS812 V5.0\0"sv, 5},
        {"KTS812 V4.1\0"sv, 41},
        {"KTS812 V4.0\0"sv, 4},
        {"KTS812 V3.1\0"sv, 31},
        {"KTS812 V3.0\0"sv, 3},
        {"KTS812 V7.3.00_\x01"sv, 0},
        {"KTS812 V7\0"sv, 0}, // shorter than a tag
        {"\0KTS812 V7.2.11_"sv, 0},
        {""sv, 0},
        {"Baska bir dosya!"sv, 0},
    };
    // okunan is always the first 16 bytes as read. For the empty and 10-byte headers, substr
    // clamps, so it holds only what is there.
    for (const Durum& c : durumlar) {
        const VersionBilgisi v = VersionTespit(bayt(c.bas));
        EXPECT_EQ(v.kod, c.kod) << std::string(c.bas);
        EXPECT_EQ(v.okunan, bayt(c.bas.substr(0, 16)));
    }
    // etiket ends at the first zero byte: "KTS812 V9\0" gives "KTS812 V9". A 15-character tag
    // followed by a zero byte is kept whole, but when the 16th byte is not zero only the first 11
    // characters remain.
    EXPECT_EQ(VersionTespit(bayt("KTS812 V7.2\0\0\0\0\0"sv)).etiket, QStringLiteral("KTS812 V7.2"));
    EXPECT_EQ(VersionTespit(bayt("KTS812 V9\0\0"sv)).etiket, QStringLiteral("KTS812 V9"));
    EXPECT_EQ(VersionTespit(bayt("KTS812 V9.0.00_\0"sv)).etiket, QStringLiteral("KTS812 V9.0.00_"));
    EXPECT_EQ(VersionTespit(bayt("KTS812 V9.0.00_X"sv)).etiket, QStringLiteral("KTS812 V9.0"));
}

// The file is 15 + 1 + 100 = 116 bytes long, and that length is what KayitSayisi is expected to
// hold after the check; the message stays empty for a known tag.
TEST_F(AcTest, VersionKontrolSetsTheStateAndReportsAnUnknownTag) {
    const QString yol = yaz("x.kts", QByteArray("KTS812 V7.2.11_") + char(5) + QByteArray(100, 'z'));
    QString mesaj;
    EXPECT_EQ(VersionKontrol(d, yol, nullptr, &mesaj), 72);
    EXPECT_EQ(d.KayitSayisi, 116);
    EXPECT_EQ(d.OkunanVersion.bytes(), std::string_view("KTS812 V7.2.11_\x05"));
    EXPECT_TRUE(mesaj.isEmpty());

    // An unknown tag returns Taninmayan, and the message is built from fixed text around the path,
    // separated by carriage returns.
    const QString yabanci = yaz("y.kts", QByteArray("Merhaba\0dunya", 13));
    EXPECT_EQ(VersionKontrol(d, yabanci, nullptr, &mesaj), VersionKodu::Taninmayan);
    // The file's name and the cause; never the bytes the file starts with.
    EXPECT_EQ(mesaj, QStringLiteral("Açmaya çalıştığınız dosya\r") + yabanci +
                         QStringLiteral("\rTanınmayan Dosya Formatı"));
    // DilSecenek 2 switches the same message to its English wording.
    d.DilSecenek = 2;
    EXPECT_EQ(VersionKontrol(d, yabanci, nullptr, &mesaj), VersionKodu::Taninmayan);
    EXPECT_EQ(mesaj, QStringLiteral("The file you tried to open\r") + yabanci +
                         QStringLiteral("\rUnrecognised file format"));
}

// Every case must fail before the workbook is touched and before the old-version question is
// asked.
TEST_F(AcTest, FailedOpensLeaveTheWorkbookAsItWas) {
    struct Durum {
        const char* ad;
        QByteArray icerik; // empty name: no file
        AcmaDurumu durum;
        int kod;
        QString mesajSonu;
    };
    // The cases are a missing file, an empty file, 90000 bytes of 'q', a V4.1 file (kod 41) and a
    // bare 12-byte V3.0 header (kod 3). The two old versions are reported as Desteklenmeyen with
    // the "empty" message, whatever their size.
    const Durum durumlar[] = {
        {nullptr,
         {},
         AcmaDurumu::Bulunamadi,
         0,
         QStringLiteral("\rDosyası bulunamadı\rDosya adının doğru olduğundan emin olun")},
        {"bos.kts", {}, AcmaDurumu::Taninmayan, 0, QStringLiteral("bos.kts\rTanınmayan Dosya Formatı")},
        {"garip.kts", QByteArray(90000, 'q'), AcmaDurumu::Taninmayan, 0,
         QStringLiteral("garip.kts\rTanınmayan Dosya Formatı")},
        {"v41.kts", QByteArray("KTS812 V4.1\0", 12) + QByteArray(80000, '\1'), AcmaDurumu::Desteklenmeyen, 41,
         QStringLiteral("v41.kts\rDosyası boş")},
        {"v30.kts", QByteArray("KTS812 V3.0\0", 12), AcmaDurumu::Desteklenmeyen, 3,
         QStringLiteral("\rDosyası boş")},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad ? c.ad : "(none)");
        oncekiKitap();
        // With no name, the path points into the folder but is never written, which produces the
        // not-found case.
        const QString yol =
            c.ad ? yaz(QString::fromLatin1(c.ad), c.icerik) : dir.filePath(QStringLiteral("yok.kts"));
        bool soruldu = false;
        // The callback records that it ran and returns true, the answer that would let an open go
        // on, so any question asked here would show.
        const AcmaSonucu s = DosyaAc(d, yol, [&](const QString&) { return soruldu = true; });
        EXPECT_EQ(s.durum, c.durum);
        EXPECT_EQ(s.kod, c.kod);
        EXPECT_TRUE(s.mesaj.endsWith(c.mesajSonu)) << s.mesaj.toStdString();
        // The 'q' file checks that file content never leaks into the message.
        EXPECT_FALSE(s.mesaj.contains(QStringLiteral("qqq"))); // no bytes of the file
        EXPECT_FALSE(soruldu);
        oncekiKitapDegismedi();
    }
}

// A folder path is refused as unreadable, the message starts with that path, and the workbook is
// left unchanged.
TEST_F(AcTest, AFolderIsNotOpened) {
    oncekiKitap();
    const AcmaSonucu s = DosyaAc(d, dir.path());
    EXPECT_EQ(s.durum, AcmaDurumu::Okunamadi);
    EXPECT_TRUE(s.mesaj.startsWith(dir.path()));
    oncekiKitapDegismedi();
}

// The file holds 1100 records of zero bytes with three real records at positions 0, 1023 and 1024.
// Only the first 1024 are read: record 1023 fills slot 1/2, while record 1024 never reaches slot
// 1/3.
TEST_F(AcTest, AHugeFileIsReadUpTo1024Records) {
    const QString yol = dir.filePath(QStringLiteral("dev.kts"));
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1100) * v72::Boy)); // zero records carry nothing
        // Writes a whole page-1 record for the given slot at record position i.
        const auto kayit = [&](qint64 i, int slot) {
            ASSERT_TRUE(f.seek(i * v72::Boy));
            f.write(v72Kayit(1, slot, '@').bytes());
        };
        kayit(0, 1);
        kayit(1023, 2);
        kayit(1024, 3);
    }
    const AcmaSonucu s = DosyaAc(d, yol);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(d.KayitSayisi, 1024);
    EXPECT_EQ(d.KTSKayit[1][2].KayitDolu, 1);
    EXPECT_EQ(d.KTSKayit[1][3].KayitDolu, 0);
}

// One whole record followed by 1000 bytes of a second: the whole one loads, the partial one is
// dropped, and eksikBayt reports 1000. A file of exactly one record reports 0.
TEST_F(AcTest, AFileCutShortOpensWhatIsWholeAndSaysHowMuchIsMissing) {
    QByteArray b = v72Kayit(1, 1, '@').bytes();
    b += v72Kayit(1, 2, '@').bytes().left(1000); // the second record is cut
    const AcmaSonucu s = DosyaAc(d, yaz(QStringLiteral("kesik.kts"), b));
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.eksikBayt, 1000);
    EXPECT_EQ(d.KTSKayit[1][1].KayitDolu, 1);
    EXPECT_EQ(d.KTSKayit[1][2].KayitDolu, 0);
    EXPECT_EQ(DosyaAc(d, yaz(QStringLiteral("tam.kts"), v72Kayit(1, 1, '@').bytes())).eksikBayt, 0);
}

TEST_F(AcTest, AnEarlierVersionIsOpenedOnlyAfterTheConversionQuestion) {
    // One raw record of the older layout. The bytes written here are expected to come out as slot
    // 1/3 with KayitDolu 1 and type '@' after conversion.
    KayitBayt r(81624); // version 7.0
    r.ham(0, "KTS812 V7.0.01_").u8(15, 1).u8(16, 1).u8(17, 3).u8(1276, '@');
    const QString yol = yaz("eski.kts", r);

    oncekiKitap();
    QStringList sorulan;
    bool cevap = false; // HAYIR
    const EskiVersionSorusu soru = [&](const QString& dosya) {
        sorulan << dosya;
        return cevap;
    };
    // Answering no gives Vazgecildi, the callback receives the path exactly once, and the workbook
    // stays as oncekiKitap left it.
    const AcmaSonucu hayir = DosyaAc(d, yol, soru);
    EXPECT_EQ(hayir.durum, AcmaDurumu::Vazgecildi);
    EXPECT_EQ(sorulan, QStringList{yol});
    oncekiKitapDegismedi();

    cevap = true; // EVET
    // Answering yes asks again and opens as kod 70. The workbook is cleared before loading, which
    // is why slot 2/4 from oncekiKitap is empty.
    const AcmaSonucu evet = DosyaAc(d, yol, soru);
    EXPECT_EQ(sorulan.size(), 2);
    ASSERT_TRUE(evet.ok());
    EXPECT_EQ(evet.kod, 70);
    EXPECT_EQ(d.KtsDosyaAdi, yol);
    EXPECT_EQ(d.KTSKayit[2][4].KayitDolu, 0); // the workbook was emptied first
    EXPECT_EQ(d.KTSKayit[1][3].KayitDolu, 1);
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, '@');
}

TEST_F(AcTest, OpeningCopiesTheCompanyDataOfTheConfigurationIntoBothWorkingRecords) {
    KayitBayt r = v72Kayit(1, 1, '@');
    // Offset 186 holds the record's company name, which the slot check below reads back as
    // FirmaAdi1.
    r.str(186, "Dosyadaki Firma").str(v72::MalzemeAdi, "S420");
    d.CfgKayit.FirmaAdi1 = QStringLiteral("Güncel Laboratuvar");
    d.CfgKayit.Yetkili3_Adi = QStringLiteral("İmza Sahibi");
    ASSERT_TRUE(DosyaAc(d, yaz("f.kts", r)).ok());
    // Both working records take the company and signatory names from the configuration, not from
    // the file, while slot 1/1 keeps the file's own text. The material name in the record fills
    // Malzeme_Calisan and sets MalzemeBilgisiAlindi.
    for (const KayitData* w : {&d.Cekme_Calisan, &d.Hasir_Calisan}) {
        EXPECT_EQ(w->FirmaAdi1.str(), QStringLiteral("Güncel Laboratuvar"));
        EXPECT_EQ(w->Y3_Adi.str(), QStringLiteral("İmza Sahibi"));
    }
    EXPECT_EQ(d.KTSKayit[1][1].FirmaAdi1.str(),
              QStringLiteral("Dosyadaki Firma")); // the slot keeps the file's
    EXPECT_TRUE(d.MalzemeBilgisiAlindi);
    EXPECT_EQ(d.Malzeme_Calisan.MalzemeAdi.str(), QStringLiteral("S420"));
}

// A workbook of bend tests opens as a bend workbook whatever type was chosen before; a workbook that
// also holds another type keeps what its records set up.
TEST_F(AcTest, ABendWorkbookOpensAsOne) {
    // Two bend records go into slots 1/2 (KayitDolu 7) and 1/5 (KayitDolu 3), in that order in the
    // file.
    QByteArray bukme =
        v72Kayit(1, 2, 'B', 7).str(v72::NumunePaketNo, "B-1").str(v72::MalzemeAdi, "B420C").bytes();
    bukme += v72Kayit(1, 5, 'B', 3).str(v72::NumunePaketNo, "B-2").str(v72::MalzemeAdi, "B420C").bytes();
    const QString yol = yaz("bukme.kts", bukme);
    // The type chosen before the open covers none, tension and mesh; the mesh pair is simulated by
    // setting Hasir_Calisan to 'P'. Every case ends with Cekme 'B' and Hasir cleared to 0.
    for (char once : {'\0', '@', 'A'}) {
        SCOPED_TRACE(int(once));
        d.Cekme_Calisan.TestTipi = Byte(once);
        d.Hasir_Calisan.TestTipi = once == 'A' ? 'P' : 0;
        ASSERT_TRUE(DosyaAc(d, yol).ok());
        EXPECT_EQ(d.Cekme_Calisan.TestTipi, 'B');
        EXPECT_EQ(d.Hasir_Calisan.TestTipi, 0);
        EXPECT_EQ(d.Cekme_Calisan.NumunePaketNo.bytes(), "B-2"); // the last test
        EXPECT_EQ(d.Malzeme_Calisan.MalzemeAdi.str(), QStringLiteral("B420C"));
        EXPECT_EQ(d.KTSKayit[1][2].NumunePaketNo.bytes(), "B-1");
    }

    // A tension record after the bend ones decides the type: Cekme becomes '@' and takes that
    // record's packet number.
    const QByteArray karisik = bukme + v72Kayit(1, 7, '@', 7).str(v72::NumunePaketNo, "C-1").bytes();
    d.Cekme_Calisan.TestTipi = 'B';
    ASSERT_TRUE(DosyaAc(d, yaz("karisik.kts", karisik)).ok());
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, '@');
    EXPECT_EQ(d.Cekme_Calisan.NumunePaketNo.bytes(), "C-1");
}

// ---- the current-version reader ----------------------------------------------------------------

TEST(DosyaV72, ElevenCharacterTagMapsTheShapeCodesOfEveryRecord) {
    // Shape codes are remapped only under the 11-character tag: 0→1, 1→2, 2→32768 and 3→32770,
    // while 4, 7 and 64 are left as they are. Under the full 15-character tag every code stays as
    // written.
    const int eski[] = {0, 1, 2, 3, 4, 7, 64};
    const int yeni[] = {1, 2, 32768, 32770, 4, 7, 64};
    for (std::string_view etiket :
         {std::string_view("KTS812 V7.2\0\0\0\0", 15), std::string_view("KTS812 V7.2.11_")}) {
        // The tag view is 15 bytes either way; only the short form has a zero byte at index 11.
        const bool esle = etiket.size() == 15 && etiket[11] == '\0';
        QByteArray dosya;
        for (int i = 0; i < 7; ++i)
            dosya += v72Kayit(1, i + 1, '@', 1, etiket).i32(v72::NumuneSekli, eski[i]).bytes();
        Definitions d;
        // The reader expects OkunanVersion to be preset from the file's first 16 bytes, as
        // VersionKontrol leaves it.
        d.OkunanVersion.setBytes(dosya.left(16));
        EXPECT_EQ(DosyaV72_Ac(d, dosya), 7);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(d.KTSKayit[1][i + 1].NumuneSekli, esle ? yeni[i] : eski[i]) << i;
        // After the 11-character tag, OkunanVersion is rewritten to "55"; otherwise it keeps the
        // 16 bytes it was given.
        EXPECT_EQ(d.OkunanVersion.bytes(),
                  esle ? std::string_view("55") : std::string_view("KTS812 V7.2.11_\x01"));
    }
}

// The first record carries only a note line and no test. It turns the stored tag into "AA" and is
// not counted in the return value (1). KayitSayisi still counts both records, and shape code 2 in
// the second record is not remapped.
TEST(DosyaV72, ANoteOnlyFirstRecordNormalisesTheTagToAA) {
    QByteArray dosya = KayitBayt(v72::Boy).ham(0, "KTS812 V7.2.11_").str(v72::NotSatiri, "not").bytes();
    dosya += v72Kayit(1, 2, '@').i32(v72::NumuneSekli, 2).bytes();
    Definitions d;
    d.OkunanVersion.setBytes(dosya.left(16));
    EXPECT_EQ(DosyaV72_Ac(d, dosya), 1);
    EXPECT_EQ(d.OkunanVersion.bytes(), "AA");
    EXPECT_EQ(d.KTSKayit[1][2].NumuneSekli, 2);
    EXPECT_EQ(d.KayitSayisi, 2);
}

// Each row gives a record's type, its fill flag and whether it names a material, then what the
// working records and flags must be afterwards.
TEST(DosyaV72, WorkingRecordsAndFlagsByTestType) {
    struct Durum {
        char tip;
        std::uint8_t dolu;
        bool malzeme;
        char cekmeTipi; // TestTipi of Cekme_Calisan afterwards
        char hasirTipi;
        bool cekmeKirilma, kaynakKirilma;
        const char* cekmeNo; // NumunePaketNo of Cekme_Calisan ("" = not copied)
    };
    // Material presence alone sets the two "taken" flags, even for 'B'. A weld record 'P' forces
    // the pair 'A'/'P', but copies into Cekme_Calisan only when it names a material. 'Q' and 'R'
    // copy even without one. 'B' leaves both working records as they were.
    const Durum durumlar[] = {
        {'C', 7, true, 'C', 0, false, false, "R"},
        {'@', 7, true, '@', 0, true, false, "R"},
        {'S', 3, true, 'S', 0, false, false, "R"},
        {'Q', 7, false, 'Q', 0, true, false, "R"},
        {'R', 7, false, 'R', 0, true, false, "R"},
        {'A', 7, true, 'A', 'P', true, false, "R"},
        {'P', 7, true, 'A', 'P', false, true, "R"},
        {'P', 7, false, 'A', 'P', false, true, ""}, // no material: Cekme_Calisan keeps its record
        {'B', 7, true, 'x', 'y', false, false, ""},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(std::string(1, c.tip) + (c.malzeme ? " with material" : ""));
        KayitBayt r = v72Kayit(1, 2, c.tip, c.dolu);
        r.str(v72::NumunePaketNo, "R");
        if (c.malzeme) r.str(v72::MalzemeAdi, "B420C");
        Definitions d;
        // The markers 'x' and 'y' show whether a working record's type was touched.
        d.Cekme_Calisan.TestTipi = 'x';
        d.Hasir_Calisan.TestTipi = 'y';
        DosyaV72_Ac(d, r);
        EXPECT_EQ(d.KTSKayit[1][2].TestTipi, Byte(c.tip));
        EXPECT_EQ(d.Cekme_Calisan.TestTipi, Byte(c.cekmeTipi));
        EXPECT_EQ(d.Hasir_Calisan.TestTipi, Byte(c.hasirTipi));
        EXPECT_EQ(d.Cekme_Calisan.NumunePaketNo.bytes(), c.cekmeNo);
        EXPECT_EQ(d.Dosya_CekmeKirilma, c.cekmeKirilma);
        EXPECT_EQ(d.Dosya_KaynakKirilma, c.kaynakKirilma);
        EXPECT_EQ(d.MalzemeBilgisiAlindi, c.malzeme);
        EXPECT_EQ(d.NumuneBilgisiAlindi, c.malzeme);
    }
}

// Slot 1/1 is overwritten by a later bend record, but Cekme_Calisan keeps the copy taken from the
// first one. The weld record at 2/1 has no material, so it fills Hasir_Calisan and only sets
// Cekme's type.
TEST(DosyaV72, AWorkingRecordKeepsItsCopyWhenALaterRecordReusesTheSlot) {
    QByteArray dosya = v72Kayit(1, 1, '@', 7).str(v72::NumunePaketNo, "eski").bytes();
    dosya += v72Kayit(1, 1, 'B', 1).str(v72::NumunePaketNo, "yeni").bytes(); // sets up no working record
    dosya += v72Kayit(2, 1, 'P', 1).str(v72::NumunePaketNo, "kaynak").bytes();
    dosya += v72Kayit(2, 1, 'B', 1).bytes();
    Definitions d;
    DosyaV72_Ac(d, dosya);
    EXPECT_EQ(d.KTSKayit[1][1].NumunePaketNo.bytes(), "yeni");
    EXPECT_EQ(d.Cekme_Calisan.NumunePaketNo.bytes(), "eski");
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, 'A'); // the weld record without material only sets the type
    EXPECT_EQ(d.Hasir_Calisan.NumunePaketNo.bytes(), "kaynak");
    EXPECT_EQ(d.Hasir_Calisan.TestTipi, 'P');
}

TEST(DosyaV72, AMeshWorkbookSetsTheTypePair) {
    QByteArray dosya = v72Kayit(1, 1, 'A', 7).str(v72::MalzemeAdi, "Q257").bytes();
    // 0xFD in the record's single-byte text must come back as 'ı' once read.
    dosya += v72Kayit(2, 1, 'P', 3).str(v72::MalzemeAdi, "Q257").str(v72::Sahibi, "Yap\xFD Sahibi").bytes();
    Definitions d;
    DosyaV72_Ac(d, dosya);
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, 'A');
    EXPECT_EQ(d.Hasir_Calisan.TestTipi, 'P');
    // The weld record names a material, so it is also copied into Cekme_Calisan, which is why
    // TestTab ends up as 2.
    EXPECT_EQ(d.Cekme_Calisan.TestTab, 2); // the last record of its kind
    EXPECT_TRUE(d.Dosya_CekmeKirilma);
    EXPECT_FALSE(d.Dosya_KaynakKirilma);
    EXPECT_TRUE(d.YapiBilgisiAlindi);
    EXPECT_EQ(d.KTSKayit[2][1].Sahibi.str(), QStringLiteral("Yapı Sahibi"));
}

// Records addressed to page 0, page 4, page 255 or slot 32 are skipped. Only 3/31 is loaded, so
// the return value is 1. KayitSayisi counts the five whole records but not the 1234 trailing
// bytes.
TEST(DosyaV72, DamagedRecordsNeverWriteOutsideTheWorkbook) {
    QByteArray dosya;
    dosya += v72Kayit(4, 1, '@').bytes();  // no page 4
    dosya += v72Kayit(1, 32, '@').bytes(); // no slot 32
    dosya += v72Kayit(0, 5, '@').bytes();  // note-only record
    dosya += v72Kayit(255, 255, '@').bytes();
    dosya += v72Kayit(3, 31, '@').u16(v72::SonIndex, 65535).bytes(); // slot 31 exists
    dosya += QByteArray(1234, '\xAB');                               // a partial record at the end
    Definitions d;
    EXPECT_EQ(DosyaV72_Ac(d, dosya), 1);
    EXPECT_EQ(d.KayitSayisi, 5);
    // A stored SonIndex of 65535 is capped at 5000, both in the slot and in the working record
    // copied from it.
    EXPECT_EQ(d.KTSKayit[3][31].SonIndex, 5000);
    EXPECT_EQ(d.Cekme_Calisan.SonIndex, 5000);
    EXPECT_EQ(d.KTSKayit[1][5].KayitDolu, 0);
}

TEST(DosyaV72, MoreThan255RecordsAreAllRead) {
    QByteArray dosya;
    dosya.reserve(257 * v72::Boy);
    // The 256 records cycle through slots 1..30 with Kuvvet equal to their position. The 257th
    // record checks that the count does not wrap at 255.
    for (int i = 0; i < 256; ++i)
        dosya += v72Kayit(1, 1 + i % 30, '@').u32(v72::Kuvvet, std::uint32_t(i)).bytes();
    dosya += v72Kayit(3, 7, 'S').bytes();
    Definitions d;
    EXPECT_EQ(DosyaV72_Ac(d, dosya), 257);
    EXPECT_EQ(d.KTSKayit[1][16].Kuvvet[1], 255); // 255 % 30 + 1 = 16, the last write wins
    EXPECT_EQ(d.KTSKayit[3][7].TestTipi, 'S');
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, 'S');
}

// Anything shorter than one record, even one byte short, yields no records and a KayitSayisi of 0.
TEST(DosyaV72, AnEmptyOrShortFileReadsNothing) {
    for (int n : {0, 100, v72::Boy - 1}) {
        Definitions d;
        EXPECT_EQ(DosyaV72_Ac(d, QByteArray(n, '\1')), 0);
        EXPECT_EQ(d.KayitSayisi, 0);
    }
}
