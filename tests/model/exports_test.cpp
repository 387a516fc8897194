// The text export and the ".dru" results export: their line layouts byte for byte.
#include "model/exports.h"
#include "workbook_fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;
using namespace kts::test;

namespace {

QList<QByteArray> satirlar(const QByteArray& b) {
    EXPECT_TRUE(b.isEmpty() || b.endsWith("\r\n"));
    QList<QByteArray> s = b.split('\n');
    s.removeLast(); // after the final line break
    for (QByteArray& l : s) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return s;
}

QByteArray cp(const char* utf8) {
    return toCp1254(QString::fromUtf8(utf8));
}

void deneyKur(Definitions& d, int p, int t, int n, Byte dolu = 7) {
    KayitData& r = d.KTSKayit[p][t];
    r.KayitDolu = dolu;
    r.TestTab = Byte(p);
    r.TestIndex = Byte(t);
    r.SonIndex = Word(n);
    for (int k = 1; k <= n; ++k) {
        r.Kuvvet[k] = 1000 * t + k;
        r.Kanal2[k] = 10 * k;
        r.Kanal3[k] = -k;
        r.Kanal4[k] = 25 * k;
    }
}

const QByteArray DruBaslik = cp("Test no\tTest tipi\tAnma çapı\tSınıfı\tİlk boy\tKütle\tBirim "
                                "Kütle\tAkma\tÇekme\tÇekme/Akma\tKopma uzaması");
const QByteArray DruBirim = "( )\t( )\t(mm)\t\t(mm)\t(kg)\t(kg/M)\t(N/mm2)\t(N/mm2)\t( )\t (%)";

} // namespace

TEST(DruDosyasi, AnEmptyWorkbookGivesTheTwoHeadingLines) {
    Definitions d;
    EXPECT_EQ(DruDosyaIcerigi(d), DruBaslik + "\r\n" + DruBirim + "\r\n");
}

TEST(DruDosyasi, ResultsRowsThenTheSamplesOfEachPage) {
    Definitions d;
    deneyKur(d, 1, 7, 2);
    KayitData& r = d.KTSKayit[1][7];
    r.TestTipi = 'C';
    r.AnmaCapiB = 16;
    r.Mlz.MalzemeAdi = QStringLiteral("B420C Ş");
    r.IlkBoy = 200;
    r.KutleB = 1.578;
    r.Akma = 456.789;
    r.Cekme = 61234;
    r.CekmeAkma = 134;
    r.SonBoy = 231.5;
    r.KopmaUzamasi = 15.75;      // (231.5 - 200) / 200, as the evaluation stores it
    deneyKur(d, 1, 9, 0, 1);     // a filled slot without samples: a row, no sample lines
    d.KTSKayit[1][9].IlkBoy = 0; // no elongation
    d.KTSKayit[1][9].SonBoy = 10;
    deneyKur(d, 1, 8, 3, 0); // not filled: nothing
    deneyKur(d, 3, 30, 1);

    const QList<QByteArray> l = satirlar(DruDosyaIcerigi(d));
    const QList<QByteArray> beklenen = {
        DruBaslik,
        DruBirim,
        // The stored results as the table shows them: the anchor bolt's Çekme is its peak force, kN.
        cp("1 / 7\tDemir çekme\t16.00\tB420C Ş\t200.00\t315.60\t1.58\t456.79\t61.23\t1.34\t15.75\t"),
        cp("1 / 9\tDemir çekme\t0.00\t\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t\t"),
        "Grafik",
        "Test no\tZaman\tKuvvet(N)\tCetvel(mm)\tKanal3\tKanal4\t",
        "1 / 7\t0.1\t7001\t10\t-1\t25",
        "1 / 7\t0.2\t7002\t20\t-2\t50",
        cp("3 / 30\tDemir çekme\t0.00\t\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t\t"),
        "Grafik",
        "Test no\tZaman\tKuvvet(N)\tCetvel(mm)\tKanal3\tKanal4\t",
        "3 / 30\t0.1\t30001\t10\t-1\t25",
    };
    EXPECT_EQ(l, beklenen);
}

TEST(DruDosyasi, TheLocaleDecimalSeparatorAndTheTimeColumnPastTenSeconds) {
    Definitions d;
    d.DecimalSeparator = u',';
    d.ThousandSeparator = u'.';
    deneyKur(d, 2, 1, 123);
    d.KTSKayit[2][1].AnmaCapiB = 12345.5;
    d.KTSKayit[2][1].IlkBoy = 100;
    d.KTSKayit[2][1].SonBoy = 99;
    const QList<QByteArray> l = satirlar(DruDosyaIcerigi(d));
    ASSERT_EQ(l.size(), 2 + 1 + 2 + 123);
    // A final length below the initial one is no elongation: the cell stays empty (not -1,00).
    EXPECT_EQ(l[2], cp("2 / 1\tDemir çekme\t12345,50\t\t100,00\t0,00\t0,00\t0,00\t0,00\t0,00\t\t"));
    EXPECT_EQ(l[5], "2 / 1\t0,1\t1001\t10\t-1\t25");
    EXPECT_EQ(l.last(), "2 / 1\t12,3\t1123\t1230\t-123\t3075");
}

TEST(DruDosyasi, NameBesideTheWorkbook) {
    const std::pair<const char*, const char*> durumlar[] = {
        {"/data/Deney1.kts", "/data/Deney1.dru"},
        {"/data/Deney1", "/data/Deney1.dru"},
        {"/a.b/c.d.kts", "/a.b/c.d.dru"},
        {"Yeni.kts", "Yeni.dru"},
    };
    for (const auto& [kts, dru] : durumlar)
        EXPECT_EQ(DruDosyaAdi(QString::fromLatin1(kts)), QString::fromLatin1(dru));
}

TEST(DruDosyasi, WrittenSafelyAndAFailureKeepsTheOldFile) {
    QTemporaryDir dir;
    Definitions d;
    deneyKur(d, 1, 1, 1);
    DosyaHatasi h;
    ASSERT_TRUE(DruDosyaKaydet(d, dir.filePath(QStringLiteral("is.kts")), &h));
    EXPECT_EQ(dosyaOku(dir.filePath(QStringLiteral("is.dru"))), DruDosyaIcerigi(d));
    EXPECT_FALSE(DruDosyaKaydet(d, dir.filePath(QStringLiteral("yok/is.kts")), &h));
    EXPECT_TRUE(h.dosya.endsWith(QStringLiteral("yok/is.dru")));
}

TEST(TextDosyasi, NoSlotChosenGivesFourEmptyLines) {
    Definitions d;
    deneyKur(d, 1, 1, 10);
    EXPECT_EQ(TextDosyaIcerigi(d, 1, 0), QByteArray("\r\n\r\n\r\n\r\n"));
    EXPECT_EQ(TextDosyaIcerigi(d, 1, SlotSecimi(1) << 30), QByteArray("\r\n\r\n\r\n\r\n")); // no slot 31
}

TEST(TextDosyasi, HeadingsAndDataLinesOfThreeSlots) {
    Definitions d;
    d.CfgKayit.TestSekme0 = QStringLiteral("Çekme");
    deneyKur(d, 1, 2, 1200);
    deneyKur(d, 1, 5, 800);
    deneyKur(d, 1, 9, 0, 0); // chosen though empty
    deneyKur(d, 1, 3, 900);  // filled but not chosen
    d.KTSKayit[1][2].NumuneSekli = 1;
    d.KTSKayit[1][2].AnmaCapiB = 12;
    d.KTSKayit[1][2].IlkBoy = 200;
    d.KTSKayit[1][2].Mlz.MalzemeAdi = QStringLiteral("S420");
    d.KTSKayit[1][5].NumuneSekli = 2;
    d.KTSKayit[1][5].AnmaCapiB = 20.04;
    d.KTSKayit[1][5].NumuneCapiB = 5.25;
    d.KTSKayit[1][5].IlkBoy = 80;
    d.KTSKayit[1][9].NumuneSekli = 32768;
    d.KTSKayit[1][9].AnmaCapiB = 7;

    const SlotSecimi secim = (1u << 1) | (1u << 4) | (1u << 8);
    const QList<QByteArray> l = satirlar(TextDosyaIcerigi(d, 1, secim));
    ASSERT_EQ(l.size(), 4 + 1200);
    EXPECT_EQ(l[0], cp("Test[Çekme,2]\t\t\t--\tTest[Çekme,5]\t\t\t--\tTest[Çekme,9]\t\t\t--\t"));
    EXPECT_EQ(l[1], cp("Çelik sınıfı\tS420\t\t--\tÇelik sınıfı\t\t\t--\tÇelik sınıfı\t\t\t--\t"));
    EXPECT_EQ(l[2], "Boyutlar\t12.0x200.0\t\t--\tBoyutlar\t20.0x5.3x80.0\t\t--\tBoyutlar\t\t\t--\t");
    const QByteArray kolon = "Zaman(sn)\tKuvvet(N)\tUzama(mm)\tSensor3\tSensor4\t--\t";
    EXPECT_EQ(l[3], kolon + kolon + kolon);
    EXPECT_EQ(l[4], "0.1\t2001\t10\t-0.1\t2.5\t--\t0.1\t5001\t10\t-0.1\t2.5\t--\t\t\t\t\t\t--\t");
    EXPECT_EQ(l[4 + 799],
              "80.0\t2800\t8000\t-80.0\t2000.0\t--\t80.0\t5800\t8000\t-80.0\t2000.0\t--\t\t\t\t\t\t--\t");
    EXPECT_EQ(l[4 + 800], "80.1\t2801\t8010\t-80.1\t2002.5\t--\t\t\t\t\t\t--\t\t\t\t\t\t--\t");
    EXPECT_EQ(l.last(), "120.0\t3200\t12000\t-120.0\t3000.0\t--\t\t\t\t\t\t--\t\t\t\t\t\t--\t");
}

TEST(TextDosyasi, EnglishCaptionsAndTheDecimalComma) {
    Definitions d;
    d.DilSecenek = 2;
    d.DecimalSeparator = u',';
    d.CfgKayit.TestSekme0 = QStringLiteral("T");
    deneyKur(d, 1, 1, 1);
    d.KTSKayit[1][1].NumuneSekli = 1;
    d.KTSKayit[1][1].AnmaCapiB = 8;
    d.KTSKayit[1][1].IlkBoy = 10.25;
    const QList<QByteArray> l = satirlar(TextDosyaIcerigi(d, 1, 1));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[1], "Steel grade\t\t\t--\t");
    EXPECT_EQ(l[2], "Dimensions\t8,0x10,3\t\t--\t");
    EXPECT_EQ(l[3], "Time(s)\tForce(N)\tDistance(mm)\tSensor3\tSensor4\t--\t");
    EXPECT_EQ(l[4], "0,1\t1001\t10\t-0,1\t2,5\t--\t");
}

TEST(TextDosyasi, WrittenToTheChosenFile) {
    QTemporaryDir dir;
    Definitions d;
    deneyKur(d, 1, 4, 5);
    const QString yol = dir.filePath(QStringLiteral("egri.txt"));
    ASSERT_TRUE(dosyaYaz(yol, QByteArray(100000, 'x'))); // an existing file is replaced whole
    ASSERT_TRUE(TextDosyaKaydet(d, yol, 1, 1u << 3, nullptr));
    EXPECT_EQ(dosyaOku(yol), TextDosyaIcerigi(d, 1, 1u << 3));
}
