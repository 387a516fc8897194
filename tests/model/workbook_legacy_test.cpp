// The readers of the earlier workbook versions: one fixture record per version, written field by
// field at the offsets of that version's layout, read back into the current record.
#include "model/workbook.h"
#include "workbook_fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace kts;
using namespace kts::test;

namespace {

constexpr int NA = -1;

// Offsets of one version's record (the layouts differ in their blocks; within a block the fields
// follow each other as listed).
struct Duzen {
    const char* ad;
    const char* etiket; // 15 tag bytes
    int kod, boy;
    std::function<int(const QByteArray&, Definitions&)> oku;
    int tse, tseN, firma;          // TSE_Standardi, FirmaAdi1 (then 50-character strings)
    int kullanim, kullanimN;       // KullanimYeri
    int betonKatki, malzemeCinsi;  // 5.0 and 5.1 only
    int malzemeAdi, boyut, boyutN; // 6.g on: Malzeme_Adi, Malzeme_Boyut and its doubles
    int mlz;                       // 7.1: the material record
    int piston;                    // Piston; Kanal .. SilindirBoyutlari follow it
    int anmaB, numuneB, kutleB, ilkBoy, sonBoy;
    bool olcuTam;  // 5.0: the five dimensions are integers
    int anmaE;     // then NumuneCapiE, KutleE
    int kopma;     // KopmaUzamasi; Akma .. Boyut12 follow
    bool sonucTam; // results are integers (5.0 to 6.h)
    int katsayi, kesit, hacim, yogunluk, sicaklik, testsuresi, kkuvveti, dayanim, sonIndex;
    int kuvvet, kanal2, kanal3, kanal4, not_;
};

int v50(const QByteArray& b, Definitions& d) {
    return DosyaV50_Ac(d, b);
}
int v51(const QByteArray& b, Definitions& d) {
    return DosyaV51_Ac(d, b);
}
int v6g(const QByteArray& b, Definitions& d) {
    return DosyaV6g_Ac(d, b);
}
int v6h(const QByteArray& b, Definitions& d) {
    return DosyaV6h_Ac(d, b);
}
int v70(const QByteArray& b, Definitions& d) {
    return DosyaV70_Ac(d, b);
}
int v71(const QByteArray& b, Definitions& d) {
    return DosyaV71_Ac(d, b);
}

const Duzen Duzenler[] = {
    {"5.0", "KTS812 V5.0.00_",
     5,     81352,
     v50,   135,
     30,    166,
     NA,    0,
     987,   1008,
     NA,    NA,
     0,     NA,
     1032,  1120,
     1124,  1192,
     1128,  1132,
     true,  NA,
     1136,  true,
     1168,  1176,
     1184,  1200,
     1208,  1212,
     1216,  1224,
     1232,  1236,
     21236, 41236,
     61236, 81236},
    {"5.1", "KTS812 V5.1.00_",
     51,    81392,
     v51,   135,
     30,    166,
     NA,    0,
     987,   1008,
     NA,    NA,
     0,     NA,
     1032,  1120,
     1128,  1136,
     1144,  1152,
     false, 1160,
     1184,  true,
     1216,  1224,
     1232,  1240,
     1248,  1252,
     1256,  1264,
     1272,  1276,
     21276, 41276,
     61276, 81276},
    {"6.g", "KTS812 V6.g.00_",
     69,    81536,
     v6g,   135,
     30,    166,
     987,   20,
     NA,    NA,
     1008,  1152,
     3,     NA,
     1176,  1264,
     1272,  1280,
     1288,  1296,
     false, 1304,
     1328,  true,
     1360,  1368,
     1376,  1384,
     1392,  1396,
     1400,  1408,
     1416,  1420,
     21420, 41420,
     61420, 81420},
    {"6.h", "KTS812 V6.h.00_",
     64,    81544,
     v6h,   135,
     30,    166,
     987,   20,
     NA,    NA,
     1008,  1152,
     4,     NA,
     1184,  1272,
     1280,  1288,
     1296,  1304,
     false, 1312,
     1336,  true,
     1368,  1376,
     1384,  1392,
     1400,  1404,
     1408,  1416,
     1424,  1428,
     21428, 41428,
     61428, 81428},
    {"7.0", "KTS812 V7.0.00_",
     70,    81624,
     v70,   135,
     50,    186,
     1007,  50,
     NA,    NA,
     1058,  1200,
     4,     NA,
     1232,  1320,
     1328,  1336,
     1344,  1352,
     false, 1360,
     1384,  false,
     1448,  1456,
     1464,  1472,
     1480,  1488,
     1492,  1496,
     1504,  1508,
     21508, 41508,
     61508, 81508},
    {"7.1", "KTS812 V7.1.00_",
     71,    83040,
     v71,   135,
     50,    186,
     1007,  50,
     NA,    NA,
     1058,  1200,
     4,     1232,
     2648,  2736,
     2744,  2752,
     2760,  2768,
     false, 2776,
     2800,  false,
     2864,  2872,
     2880,  2888,
     2896,  2904,
     2908,  2912,
     2920,  2924,
     22924, 42924,
     62924, 82924},
};

const Duzen& duzen(int kod) {
    for (const Duzen& d : Duzenler)
        if (d.kod == kod) return d;
    throw std::logic_error("no layout");
}

bool v7(const Duzen& v) {
    return v.kod == 70 || v.kod == 71;
}

// Writes a number that is an integer in the old versions and a double in the newer ones.
void sayi(KayitBayt& r, int ofs, bool tam, double v) {
    if (tam)
        r.i32(ofs, std::int32_t(v));
    else
        r.f64(ofs, v);
}

// A record holding a distinct value in every field of its version.
KayitBayt eskiKayit(const Duzen& v, int tab, int index, char tip, std::uint8_t dolu = 7) {
    KayitBayt r(v.boy);
    r.ham(0, v.etiket).u8(15, dolu).u8(16, std::uint8_t(tab)).u8(17, std::uint8_t(index));
    r.str(18, "NP-1").i32(52, 600000).str(56, "Sekme").i32(68, 1234).str(72, "01.02.2003").str(83, "12:34");
    r.str(94, "R-2003/17").str(124, "02.02.2003");
    r.str(v.tse, v.tseN == 50 ? std::string(50, 'T') : std::string(30, 't'));
    r.str(v.firma, std::string(50, 'F')); // a full 50-character text
    for (int i = 1; i < 11; ++i)
        r.str(v.firma + 51 * i, "F" + std::to_string(i + 1));
    r.str(v.firma + 561, "Sayfa1").str(v.firma + 582, "Sayfa2").str(v.firma + 603, "Sayfa3");
    r.str(v.firma + 624, "\xDE"
                         "ahin")
        .str(v.firma + 675, "Adres");
    r.str(v.firma + 726, std::string(25, 'K')); // KatBolum
    r.str(v.firma + 752, "P1")
        .str(v.firma + 768, "A2")
        .str(v.firma + 784, "P3")
        .str(v.firma + 800, "Denetim");
    if (v.kullanim != NA) r.str(v.kullanim, "Kolon");
    if (v.betonKatki != NA) r.str(v.betonKatki, "C30").str(v.malzemeCinsi, "S420");
    if (v.malzemeAdi != NA) {
        r.str(v.malzemeAdi, "BCIII");
        for (int i = 0; i < 10; ++i)
            r.str(v.malzemeAdi + 31 + 11 * i, "x"); // Malzeme_Akma .. CeneUzunlugu
        for (int i = 0; i < v.boyutN; ++i)
            r.f64(v.boyut + 8 * i, 11.0 + i);
    }
    if (v.mlz != NA) r.str(v.mlz, "MLZ7.1");
    const int p = v.piston;
    r.u32(p, 1)
        .u32(p + 4, 2)
        .u32(p + 8, 30)
        .u32(p + 12, 4)
        .str(p + 16, "03.03.2003")
        .str(p + 27, "04.03.2003");
    r.i32(p + 40, 28).u8(p + 44, std::uint8_t(tip)).u8(p + 45, 5).u8(p + 46, 6);
    r.f64(p + 48, 10.5)
        .f64(p + 56, 20.25)
        .f64(p + 64, 1.5)
        .f64(p + 72, 2.5)
        .i32(p + 80, 1)
        .u8(p + 84, 3)
        .u8(p + 85, 4);
    sayi(r, v.anmaB, v.olcuTam, v.olcuTam ? 16 : 16.5);
    sayi(r, v.numuneB, v.olcuTam, v.olcuTam ? 15 : 15.75);
    sayi(r, v.kutleB, v.olcuTam, v.olcuTam ? 2 : 1.58);
    sayi(r, v.ilkBoy, v.olcuTam, v.olcuTam ? 200 : 200.5);
    sayi(r, v.sonBoy, v.olcuTam, v.olcuTam ? 230 : 230.25);
    if (v.anmaE != NA) r.f64(v.anmaE, 8.5).f64(v.anmaE + 8, 8.25).f64(v.anmaE + 16, 0.44);
    const double sonuc[] = {15, 420, 52000, 125, 105, 9000, 77, 88}; // KopmaUzamasi .. Boyut12
    for (int i = 0; i < 8; ++i)
        sayi(r, v.kopma + (v.sonucTam ? 4 : 8) * i, v.sonucTam, v.sonucTam ? sonuc[i] : sonuc[i] + 0.5);
    r.f64(v.katsayi, 1.25).f64(v.kesit, 201.06).f64(v.hacim, 40212.0).f64(v.yogunluk, 7.85);
    sayi(r, v.sicaklik, v.sonucTam, v.sonucTam ? 23 : 23.5);
    r.u32(v.testsuresi, 77).i32(v.kkuvveti, 104500).f64(v.dayanim, 520.3).u16(v.sonIndex, 3);
    r.numuneler(v.kuvvet, 4, [](int k) { return k * 1000; }); // sample 4 lies beyond SonIndex
    r.numuneler(v.kanal2, 4, [](int k) { return k * 10; });
    r.numuneler(v.kanal3, 4, [](int k) { return -k * 7; });
    r.numuneler(v.kanal4, 4, [](int k) { return k * 5; });
    r.str(v.not_, "not sat\xFDr\xFD");
    return r;
}

QByteArray dosya(std::initializer_list<QByteArray> kayitlar) {
    QByteArray b;
    for (const QByteArray& k : kayitlar)
        b += k;
    return b;
}

} // namespace

TEST(EskiVersiyonlar, EveryFieldOfEveryVersionArrivesInItsField) {
    for (const Duzen& v : Duzenler) {
        SCOPED_TRACE(v.ad);
        Definitions d;
        // Leftovers of a workbook open before: the reader must not let them through.
        std::memset(static_cast<void*>(&d.KTSKayit[2][9]), 0x5A, sizeof(KayitData));
        ASSERT_EQ(v.oku(eskiKayit(v, 2, 9, '@'), d), 1);
        const KayitData& s = d.KTSKayit[2][9];
        const bool tamOlcu = v.olcuTam, tamSonuc = v.sonucTam;

        EXPECT_EQ(s.KayitDolu, 7);
        EXPECT_EQ(s.TestTab, 2);
        EXPECT_EQ(s.TestIndex, 9);
        for (Byte b : s.PVersion)
            EXPECT_EQ(b, 0);
        EXPECT_EQ(s.NumunePaketNo.bytes(), "NP-1");
        EXPECT_EQ(s.PresKapasite, 600000);
        EXPECT_EQ(s.TestSekmeAdi.bytes(), "Sekme");
        EXPECT_EQ(s.CSeriNo, 1234);
        EXPECT_EQ(s.CTarih.bytes(), "01.02.2003");
        EXPECT_EQ(s.CZaman.bytes(), "12:34");
        EXPECT_EQ(s.RaporNumarasi.bytes(), "R-2003/17");
        EXPECT_EQ(s.RaporTarihi.bytes(), "02.02.2003");
        EXPECT_EQ(s.TSE_Standardi.bytes(), v.tseN == 50 ? std::string(50, 'T') : std::string(30, 't'));
        EXPECT_EQ(s.FirmaAdi1.bytes(), std::string(50, 'F'));
        EXPECT_EQ(s.FirmaAdi2.bytes(), "F2");
        EXPECT_EQ(s.FirmaAdres.bytes(), "F3");
        EXPECT_EQ(s.FirmaTelefon.bytes(), "F4");
        EXPECT_EQ(s.FirmaWebMail.bytes(), "F5");
        EXPECT_EQ(s.Y1_Unvan.bytes(), "F6");
        EXPECT_EQ(s.Y1_Adi.bytes(), "F7");
        EXPECT_EQ(s.Y2_Unvan.bytes(), "F8");
        EXPECT_EQ(s.Y2_Adi.bytes(), "F9");
        EXPECT_EQ(s.Y3_Unvan.bytes(), "F10");
        EXPECT_EQ(s.Y3_Adi.bytes(), "F11");
        EXPECT_EQ(s.TestSayfa1.bytes(), "Sayfa1");
        EXPECT_EQ(s.TestSayfa2.bytes(), "Sayfa2");
        EXPECT_EQ(s.TestSayfa3.bytes(), "Sayfa3");
        EXPECT_EQ(s.Sahibi.str(), QStringLiteral("Şahin"));
        EXPECT_EQ(s.Adresi.bytes(), "Adres");
        EXPECT_EQ(s.Muteahhit.bytes(), std::string(25, 'K'));
        EXPECT_EQ(s.Pafta.bytes(), "P1");
        EXPECT_EQ(s.Ada.bytes(), "A2");
        EXPECT_EQ(s.Parsel.bytes(), "P3");
        EXPECT_EQ(s.DenetimFirmasi.bytes(), "Denetim");
        EXPECT_EQ(s.KullanimYeri.bytes(), v.kod == 5 ? "C30" : v.kod == 51 ? "" : "Kolon");
        EXPECT_EQ(s.Mlz.MalzemeAdi.bytes(), v.kod == 5 ? "S420" : "");
        for (auto* t : {&s.Malzeme_KopmaUzama, &s.Malzeme_MaxYukteUzama, &s.Malzeme_KutleMin,
                        &s.Malzeme_yedek2, &s.Malzeme_yedek3, &s.Malzeme_CeneUzunlugu})
            EXPECT_TRUE(t->empty());
        for (auto* t : {&s.BRN_1, &s.BRN_2, &s.LABKOD_1, &s.LABKOD_2})
            EXPECT_TRUE(t->empty());
        EXPECT_TRUE(s.YIBF_NU.empty());
        const bool boyutVar = v.kod == 69 || v.kod == 64;
        EXPECT_EQ(s.Malzeme_Boyut.Boyut1, boyutVar ? 11.0 : 0.0);
        EXPECT_EQ(s.Malzeme_Boyut.Boyut2, 0.0); // also in 6.h, whose records store it
        EXPECT_EQ(s.Malzeme_Boyut.Kut, v.kod == 69 ? 12.0 : v.kod == 64 ? 13.0 : 0.0);
        EXPECT_EQ(s.Malzeme_Boyut.Boy, v.kod == 69 ? 13.0 : v.kod == 64 ? 14.0 : 0.0);
        EXPECT_EQ(s.Mlz.NumuneTip, 0u);
        EXPECT_EQ(s.Piston, 1u);
        EXPECT_EQ(s.Kanal, 2u);
        EXPECT_EQ(s.Kirilma, 30u);
        EXPECT_EQ(s.Tercih, 4u);
        EXPECT_EQ(s.DeneyTarihi.bytes(), "03.03.2003");
        EXPECT_EQ(s.AlinmaTarihi.bytes(), "04.03.2003");
        EXPECT_EQ(s.Yasi, 28);
        EXPECT_EQ(s.TestTipi, '@');
        EXPECT_EQ(s.TestStandardi, 5);
        EXPECT_EQ(s.KuvvetBirimi, 6);
        EXPECT_EQ(s.YuklemeHizi, 10.5);
        EXPECT_EQ(s.YuklemeKuvveti, 20.25);
        EXPECT_EQ(s.DayanimCarpani, 1.5);
        EXPECT_EQ(s.DayanimBoleni, 2.5);
        EXPECT_EQ(s.NumuneSekli, 1);
        EXPECT_EQ(s.TechizatTipi, 3);
        EXPECT_EQ(s.SilindirBoyutlari, 4);
        EXPECT_EQ(s.AnmaCapiB, tamOlcu ? 16.0 : 16.5);
        EXPECT_EQ(s.NumuneCapiB, tamOlcu ? 15.0 : 15.75);
        EXPECT_EQ(s.KutleB, tamOlcu ? 2.0 : 1.58);
        EXPECT_EQ(s.IlkBoy, tamOlcu ? 200.0 : 200.5);
        EXPECT_EQ(s.SonBoy, tamOlcu ? 230.0 : 230.25);
        EXPECT_EQ(s.AnmaCapiE, v7(v) ? 8.5 : 0.0);
        EXPECT_EQ(s.NumuneCapiE, v7(v) ? 8.25 : 0.0);
        EXPECT_EQ(s.KutleE, v7(v) ? 0.44 : 0.0);
        const double ek = tamSonuc ? 0.0 : 0.5;
        EXPECT_EQ(s.KopmaUzamasi, 15 + ek);
        EXPECT_EQ(s.Akma, 420 + ek);
        EXPECT_EQ(s.Cekme, 52000 + ek);
        EXPECT_EQ(s.CekmeAkma, 125 + ek);
        EXPECT_EQ(s.DAkmaKakma, 105 + ek);
        EXPECT_EQ(s.MaxYukUzama, 9000 + ek);
        EXPECT_EQ(s.KaynakDayanimi, 77 + ek);
        EXPECT_EQ(s.Boyut12, 88 + ek);
        EXPECT_EQ(s.Katsayi, 1.25);
        EXPECT_EQ(s.KesitB, v.kod == 51 ? 0.0 : 201.06);
        EXPECT_EQ(s.YuklemeKuvveti2, v.kod == 51 ? 0.0 : 40212.0);
        EXPECT_EQ(s.Yogunluk, 7.85);
        EXPECT_EQ(s.Sicaklik, tamSonuc ? 23.0 : 23.5);
        EXPECT_EQ(s.Testsuresi, 77u);
        EXPECT_EQ(s.KKuvveti, 104500);
        EXPECT_EQ(s.Dayanim, 520.3);
        EXPECT_EQ(s.SonIndex, 3);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(s.Kuvvet[k], k * 1000);
            EXPECT_EQ(s.Kanal2[k], k * 10);
            EXPECT_EQ(s.Kanal3[k], v7(v) ? -k * 7 : 0); // before 7.0 only force and Kanal2
            EXPECT_EQ(s.Kanal4[k], v7(v) ? k * 5 : 0);
        }
        EXPECT_EQ(s.Kuvvet[4], 0);
        EXPECT_EQ(s.Kanal2[4], 0);
        EXPECT_EQ(s.NotSatiri.str(), QStringLiteral("not satırı"));
        EXPECT_EQ(d.KayitSayisi, 1);
        EXPECT_TRUE(d.YapiBilgisiAlindi);
        EXPECT_TRUE(d.NumuneBilgisiAlindi);
        EXPECT_EQ(d.MalzemeBilgisiAlindi, v7(v)); // the older versions carry no material
        EXPECT_EQ(std::memcmp(&d.Cekme_Calisan, &s, sizeof s),
                  0); // the at-sign type loads the working record
    }
}

TEST(EskiVersiyonlar, Version50IntegersBecomeDoublesOfTheSameValue) {
    const Duzen& v = duzen(5);
    KayitBayt r = eskiKayit(v, 1, 1, 'S');
    r.i32(v.anmaB, 16).i32(v.kopma + 8, 52000); // AnmaCapiB, Cekme
    Definitions d;
    DosyaV50_Ac(d, r);
    EXPECT_EQ(d.KTSKayit[1][1].AnmaCapiB, 16.0);
    EXPECT_EQ(d.KTSKayit[1][1].Cekme, 52000.0);
    EXPECT_EQ(d.KTSKayit[1][1].Cekme / 100, 520.0);
}

TEST(EskiVersiyonlar, Version50TakesTheFirstTestAsTheWorkingRecord) {
    const Duzen& v = duzen(5);
    const QByteArray b =
        dosya({eskiKayit(v, 1, 1, 'C', 0).str(18, "skip").u8(16, 0), // page 0: skipped
               eskiKayit(v, 1, 2, 'C', 1).str(18, "ilk"), eskiKayit(v, 1, 3, '@', 7).str(18, "ikinci")});
    Definitions d;
    EXPECT_EQ(DosyaV50_Ac(d, b), 2);
    EXPECT_EQ(d.Cekme_Calisan.NumunePaketNo.bytes(), "ilk");
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, 'C');
    EXPECT_EQ(d.Cekme_Calisan.KayitDolu, 1 | 4); // the later finished record adds flag 4
    EXPECT_TRUE(d.Dosya_CekmeKirilma);
    EXPECT_EQ(d.Hasir_Calisan.KayitDolu, 0);
}

TEST(EskiVersiyonlar, Versions51To70LoadOnlyTheAtSignAndWeldTypes) {
    for (int kod : {51, 69, 64, 70}) {
        SCOPED_TRACE(kod);
        const Duzen& v = duzen(kod);
        struct Durum {
            char tip;
            std::uint8_t dolu;
            bool cekme, hasir;
        };
        for (const Durum& c :
             {Durum{'@', 1, true, false}, Durum{'P', 1, false, true}, Durum{'A', 1, false, false},
              Durum{'C', 7, false, false}, Durum{'Q', 3, false, false}}) {
            Definitions d;
            v.oku(eskiKayit(v, 3, 30, c.tip, c.dolu), d);
            EXPECT_EQ(d.KTSKayit[3][30].TestTipi, Byte(c.tip));
            EXPECT_EQ(d.Cekme_Calisan.TestTab, c.cekme ? 3 : 0) << c.tip;
            EXPECT_EQ(d.Hasir_Calisan.TestTab, c.hasir ? 3 : 0) << c.tip;
            EXPECT_EQ(d.Dosya_CekmeKirilma, (c.dolu & 4) != 0) << c.tip; // whatever the type
            EXPECT_FALSE(d.Dosya_KaynakKirilma);
        }
    }
}

TEST(EskiVersiyonlar, Version71FollowsTheCurrentRulesButKnowsNoNutTest) {
    const Duzen& v = duzen(71);
    struct Durum {
        char tip;
        std::uint8_t dolu;
        char cekmeTipi, hasirTipi;
        bool cekmeKirilma, kaynakKirilma;
    };
    const Durum durumlar[] = {
        {'R', 7, 'x', 'y', false, false}, {'B', 7, 'x', 'y', false, false}, {'C', 7, 'C', 0, false, false},
        {'Q', 7, 'Q', 0, true, false},    {'A', 7, 'A', 'P', true, false},  {'P', 7, 'A', 'P', false, true},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.tip);
        Definitions d;
        d.Cekme_Calisan.TestTipi = 'x';
        d.Hasir_Calisan.TestTipi = 'y';
        d.OkunanVersion.setBytes(std::string_view("KTS812 V7.1.00_\x07"));
        DosyaV71_Ac(d, eskiKayit(v, 1, 4, c.tip, c.dolu)); // 'P' without a material name is copied too
        EXPECT_EQ(d.KTSKayit[1][4].TestTipi, Byte(c.tip));
        EXPECT_EQ(d.Cekme_Calisan.TestTipi, Byte(c.cekmeTipi));
        EXPECT_EQ(d.Hasir_Calisan.TestTipi, Byte(c.hasirTipi));
        EXPECT_EQ(d.Dosya_CekmeKirilma, c.cekmeKirilma);
        EXPECT_EQ(d.Dosya_KaynakKirilma, c.kaynakKirilma);
    }
}

TEST(EskiVersiyonlar, Version71WithAnElevenCharacterTagMapsTheShapeCodes) {
    const Duzen& v = duzen(71);
    const QByteArray b =
        dosya({eskiKayit(v, 1, 1, '@').ham(0, std::string_view("KTS812 V7.1\0\0\0\0", 15)).i32(2728, 0),
               eskiKayit(v, 1, 2, '@').i32(2728, 3)});
    Definitions d;
    d.OkunanVersion.setBytes(b.left(16));
    DosyaV71_Ac(d, b);
    EXPECT_EQ(d.KTSKayit[1][1].NumuneSekli, 1);
    EXPECT_EQ(d.KTSKayit[1][2].NumuneSekli, 32770);
    EXPECT_EQ(d.OkunanVersion.bytes(), "55");
}

TEST(EskiVersiyonlar, DamagedRecordsAreSkippedOrLimited) {
    for (const Duzen& v : Duzenler) {
        SCOPED_TRACE(v.ad);
        QByteArray b = dosya({eskiKayit(v, 4, 1, '@'), eskiKayit(v, 1, 40, '@'),
                              eskiKayit(v, 2, 31, '@').u16(v.sonIndex, 60000).u8(18, 200),
                              QByteArray(v.boy - 1, '\xEE')});
        Definitions d;
        EXPECT_EQ(v.oku(b, d), 1);
        EXPECT_EQ(d.KayitSayisi, 3);
        const KayitData& s = d.KTSKayit[2][31];
        EXPECT_EQ(s.SonIndex, 5000);
        EXPECT_EQ(s.NumunePaketNo.length(), 30u); // a length byte past the field is cut to it
        EXPECT_EQ(s.Kuvvet[4], 4000);
    }
}

TEST(EskiVersiyonlar, OpenedThenSavedAsTheCurrentVersion) {
    QTemporaryDir dir;
    for (const Duzen& v : Duzenler) {
        SCOPED_TRACE(v.ad);
        const QString eski = dir.filePath(QStringLiteral("eski%1.kts").arg(v.kod));
        ASSERT_TRUE(dosyaYaz(eski, dosya({eskiKayit(v, 1, 2, '@'), eskiKayit(v, 2, 1, 'P', 3)})));
        Definitions d;
        bool soruldu = false;
        const AcmaSonucu s = DosyaAc(d, eski, [&](const QString& ad) { return soruldu = ad == eski; });
        ASSERT_TRUE(s.ok());
        EXPECT_TRUE(soruldu);
        EXPECT_EQ(s.kod, v.kod);
        EXPECT_EQ(s.notlar, (QStringList{QStringLiteral("not satırı"), QStringLiteral("not satırı")}));

        const QString yeni = dir.filePath(QStringLiteral("yeni%1.kts").arg(v.kod));
        ASSERT_TRUE(Dosyakaydet(d, yeni, {}, nullptr));
        const QByteArray f = dosyaOku(yeni);
        ASSERT_EQ(f.size(), 2 * v72::Boy);
        EXPECT_EQ(f.left(15), QByteArray("KTS812 V7.2.11_"));
        EXPECT_EQ(f.mid(v72::Boy, 15), QByteArray("KTS812 V7.2.11_"));
        Definitions e;
        ASSERT_TRUE(DosyaAc(e, yeni).ok());
        EXPECT_EQ(std::memcmp(&e.KTSKayit[1][2], &d.KTSKayit[1][2], sizeof(KayitData)), 0);
        EXPECT_EQ(std::memcmp(&e.KTSKayit[2][1], &d.KTSKayit[2][1], sizeof(KayitData)), 0);
    }
}
