// What an operator checks line by line on a certificate: the date of the tests on every layout, the
// whole contact line, numbers written alike on every layout, the anchor bolt's specimen number and
// the strengths its verdict compared, the ISO 898 header's specimen description and A with its
// limit, the stopped mark and its legend, and the bend test's own certificate.
#include "model/bukme_muayenesi.h"
#include "reports/anchor_bolt_report.h"
#include "reports/bend_report.h"
#include "reports/iso898_1_report.h"
#include "reports/mesh_report.h"
#include "reports/verdict_lines.h"
#include "typed_report_fixture.h"

namespace kts::reports {
namespace {

using test::RaporOrtami;

// The test types whose layouts print a test date, with what a finished test of each needs.
struct Duzen {
    const char* ad;
    Byte tip, hasir;
    int sayfa; // the page the second dated test stands on (the mesh's weld page: 2)
};
const Duzen Duzenler[] = {
    {"TS 708", TestTipleri::TS708_Demir, 0, 1},
    {"ASTM A615M", TestTipleri::ASTM_A615M, 0, 1},
    {"anchor bolt", TestTipleri::TS708_IBOB, 0, 1},
    {"welded mesh", TestTipleri::Hasir_Cekme, TestTipleri::Hasir_Kaynak, 2},
    {"ISO 898-1", TestTipleri::ISO898_1, 0, 1},
    {"ISO 898-2", TestTipleri::ISO898_2, 0, 1},
    {"bend", TestTipleri::Bukme, 0, 1},
};

class SertifikaAlanlari : public ::testing::Test, public RaporOrtami {
protected:
    void Kur(const Duzen& z) {
        d = std::make_unique<Definitions>();
        d->KtsDosyaAdi = QStringLiteral("/tmp/is.kts");
        d->Cekme_Calisan.TestTipi = z.tip;
        d->Hasir_Calisan.TestTipi = z.hasir;
        d->CfgKayit.FirmaTelefon = QStringLiteral("0312 555 12 34");
        d->CfgKayit.FirmaWebMail = QStringLiteral("deney.birimi@yapilab.example.com.tr");
    }
    KayitData& Test(int sayfa, int k, const char* tarih) {
        KayitData& r = Slot(sayfa, k, 12, 60000, 9000);
        r.KesitB = 113.1;
        r.DeneyTarihi = QString::fromLatin1(tarih);
        return r;
    }
    RaporSonucu Bas(const Duzen& z, Secim s1, Secim s2) { return z.sayfa == 2 ? Ciz(s1, s2) : Ciz(s1 | s2); }
};

// ISO/IEC 17025 asks the date of the test on the report: one date when the tests share it, the
// first and the last when they span days (in date order, not slot order), on every layout.
TEST_F(SertifikaAlanlari, EveryLayoutPrintsTheDateOfItsTests) {
    for (const Duzen& z : Duzenler) {
        for (const int dil : {1, 2}) {
            SCOPED_TRACE(testing::Message() << z.ad << " language " << dil);
            Kur(z);
            d->DilSecenek = Byte(dil);
            Test(1, 1, "13.12.2026");
            Test(z.sayfa, 2, "11.12.2026");
            Test(1, 3, "12.12.2026");
            ASSERT_TRUE(Bas(z, 0b101, 0b10).cizildi);
            // Slots 1, 2 and 3: 11th to 13th, the earliest first.
            EXPECT_NE(c.findText(QStringLiteral("11.12.2026 – 13.12.2026")), nullptr)
                << c.allText().toStdString();
            const QString baslik = dil == 2 ? QStringLiteral("Test date") : QStringLiteral("tarihi");
            EXPECT_NE(c.findText(baslik), nullptr);
            // One day only: the date alone.
            ASSERT_TRUE(Bas(z, 0b1, 0).cizildi);
            EXPECT_NE(c.findText(QStringLiteral("13.12.2026")), nullptr) << c.allText().toStdString();
            EXPECT_EQ(c.findText(QStringLiteral("–")), nullptr);
            CerceveIcinde();
        }
    }
}

TEST(DeneyTarihleri, OneDateARangeOrTheTextsAsTheyStand) {
    auto d = std::make_unique<Definitions>();
    const auto tarih = [&](int sayfa, int k, const char* t) {
        d->KTSKayit[sayfa][k].DeneyTarihi = QString::fromUtf8(t);
    };
    tarih(1, 1, "02.01.2027");
    tarih(1, 2, "31.12.2026");
    tarih(1, 3, "02.01.2027");
    tarih(2, 1, "30.12.2026");
    tarih(1, 4, "");
    tarih(1, 5, "dün");
    struct Durum {
        Secim s1, s2;
        const char* beklenen;
    };
    const Durum durumlar[] = {
        {0, 0, ""},
        {0b1000, 0, ""},                             // a test without a date
        {0b101, 0, "02.01.2027"},                    // two tests of one day
        {0b111, 0, "31.12.2026 – 02.01.2027"},       // across the new year: by date, not by text
        {0b111, 0b1, "30.12.2026 – 02.01.2027"},     // the weld page counts too
        {0b10011, 0, "02.01.2027, 31.12.2026, dün"}, // a text that is no date: all of them, as typed
    };
    for (const Durum& c : durumlar)
        EXPECT_EQ(DeneyTarihleri(*d, c.s1, c.s2), QString::fromUtf8(c.beklenen)) << c.s1 << " " << c.s2;
}

// The contact line was cut to 50 characters, and with it the e-mail address: it is whole on every
// layout now.
TEST_F(SertifikaAlanlari, TheContactLineKeepsTheWholeAddress) {
    for (const Duzen& z : Duzenler) {
        SCOPED_TRACE(z.ad);
        Kur(z);
        Test(1, 1, "13.12.2026");
        const RaporSonucu s = Ciz(0b1);
        ASSERT_TRUE(s.cizildi);
        EXPECT_EQ(Sayi(QStringLiteral("0312 555 12 34        deney.birimi@yapilab.example.com.tr")), 1)
            << c.allText().toStdString();
    }
}

// The same quantity in the same format whatever the layout: diameters and lengths with two
// decimals and no leading zero, elongations with two.
TEST_F(SertifikaAlanlari, NumbersReadTheSameOnEveryLayout) {
    const Ayiraclar a{};
    KayitData R{};
    R.AnmaCapiB = 8;
    R.NumuneCapiB = 7.95;
    R.IlkBoy = 60;
    R.SonBoy = 69;
    R.KopmaUzamasi = 15;
    R.KutleB = 0.395;
    R.Cekme = 61234;
    R.Akma = 520.5;
    R.KKuvveti = 12345;
    struct Hucre {
        const char* ad;
        QString deger, beklenen;
    };
    const auto mesh = HasirCekmeSatiri(R, a);
    const auto kaynak = HasirKaynakSatiri(R, a);
    const auto ibob = IBSatiri(1, R, a, eval::TestVerdict{});
    const Hucre hucreler[] = {
        {"mesh nominal diameter", mesh[3], "8.00"}, {"mesh first length", mesh[6], "60.00"},
        {"mesh elongation", mesh[10], "15.00"},     {"weld longitudinal diameter", kaynak[3], "8.00"},
        {"anchor first length", ibob[5], "60.00"},  {"anchor elongation", ibob[8], "15.00"},
    };
    for (const Hucre& h : hucreler)
        EXPECT_EQ(h.deger, h.beklenen) << h.ad;

    // The tensile page on the canvas.
    for (const Cardinal numuneTip : {Cardinal(1)}) {
        SCOPED_TRACE(numuneTip);
        d = std::make_unique<Definitions>();
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        d->Cekme_Calisan.Mlz.NumuneTip = numuneTip;
        KayitData& r = Slot(1, 1, 8, 30000, 9000);
        r.KesitB = 50.27;
        r.NumuneCapiB = 8;
        r.IlkBoy = 60;
        r.SonBoy = 69;
        r.KopmaUzamasi = 15;
        ASSERT_TRUE(Ciz(0b1).cizildi);
        EXPECT_EQ(Sayi(QStringLiteral("08.00")), 0);
        EXPECT_EQ(Sayi(QStringLiteral("15.000")), 0);
        EXPECT_EQ(Sayi(QStringLiteral("8.00")), 2) << c.allText().toStdString();
        EXPECT_GE(Sayi(QStringLiteral("15.00")), 1);
        EXPECT_EQ(Sayi(QStringLiteral("60.00")), 1);
    }
}

// The anchor bolt's verdict compares strengths (force over the bolt's cross-section) with the grade's
// limits in N/mm2: the page prints those strengths beside the forces, and the specimen number.
TEST_F(SertifikaAlanlari, TheAnchorBoltRowShowsItsSpecimenAndTheComparedStrengths) {
    for (const int dil : {1, 2}) {
        SCOPED_TRACE(dil);
        d = std::make_unique<Definitions>();
        d->DilSecenek = Byte(dil);
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_IBOB;
        KayitData& r = Slot(1, 1, 16, 61250, 14000);
        r.NumunePaketNo = QStringLiteral("IB-7");
        r.KesitB = 150;
        r.IlkBoy = 100; // a measured final length: every cell of the row is there
        r.SonBoy = 112;
        r.KopmaUzamasi = 12;
        r.Akma = 50.19;  // kN
        r.Cekme = 61250; // N
        r.Mlz.Akma = QStringLiteral("320");
        r.Mlz.Cekme = QStringLiteral("400");
        for (const bool kararlar : {false, true}) {
            ASSERT_TRUE(Ciz(0b1, 0, kararlar).cizildi);
            const auto kolon = IBKolonlari(XGen());
            const QStringList satir = Metinler(SlotSatiri(1, X0() + kolon[0]));
            ASSERT_GE(satir.size(), 13) << satir.join("|").toStdString();
            EXPECT_EQ(satir[1], QStringLiteral("IB-7"));
            EXPECT_EQ(satir.mid(9, 4), (QStringList{"50.19", "61.25", "334.60", "408.33"}))
                << satir.join("|").toStdString();
            // 50 190 N / 150 mm2 = 334.60 and 61 250 N / 150 mm2 = 408.33 (408.333...) N/mm2, beside
            // the limits 320 and 400: conforms.
            if (kararlar) {
                EXPECT_EQ(satir.last(), dil == 2 ? QStringLiteral("C") : QStringLiteral("U"));
            }
            CerceveIcinde();
        }
        const auto b = IBBasliklari(dil);
        const QString kuvvet = dil == 2 ? QStringLiteral("Force") : QStringLiteral("Kuvvet");
        const QString dayanim = dil == 2 ? QStringLiteral("Strength") : QStringLiteral("Dayanım");
        const struct {
            int kolon;
            QString satir2, birim;
        } basliklar[] = {{9, kuvvet, "kN"},      {10, kuvvet, "kN"},     {11, dayanim, "N/mm2"},
                         {12, dayanim, "N/mm2"}, {14, dayanim, "N/mm2"}, {15, dayanim, "N/mm2"}};
        for (const auto& h : basliklar) {
            EXPECT_EQ(b[std::size_t(h.kolon)][1], h.satir2) << h.kolon;
            EXPECT_EQ(b[std::size_t(h.kolon)][2], h.birim) << h.kolon;
        }
    }
}

// The bolt and nut pages name the specimens in the header (the description the specimen window
// keeps with each test), and the bolt page prints A and the class's limit of it.
TEST_F(SertifikaAlanlari, TheBoltAndNutHeadersDescribeTheSpecimensAndTheBoltRowHasA) {
    for (const Byte tip : {TestTipleri::ISO898_1, TestTipleri::ISO898_2}) {
        SCOPED_TRACE(char(tip));
        d = std::make_unique<Definitions>();
        d->Cekme_Calisan.TestTipi = tip;
        d->Cekme_Calisan.Sahibi = QStringLiteral("Demir Ticaret");
        for (int k = 1; k <= 3; ++k) {
            KayitData& r = Slot(1, k, 16, 131000, 3000);
            r.KesitB = 157;
            r.NumunePaketNo = QStringLiteral("C-%1").arg(k);
            r.KullanimYeri = k == 3 ? QStringLiteral("M16x60") : QStringLiteral("M16x80");
            r.DayanimBoleni = 120000;
            r.IlkBoy = 80;
            r.SonBoy = 90;
            r.KopmaUzamasi = 12.5; // (90 - 80) / 80 = 12.5 %
            r.Malzeme_KopmaUzama = QStringLiteral("12");
        }
        ASSERT_TRUE(Ciz(0b111).cizildi);
        EXPECT_EQ(Sayi(QStringLiteral(": M16x80, M16x60")), 1) << c.allText().toStdString();
        EXPECT_EQ(Sayi(QStringLiteral(": Demir Ticaret")), 1);
        if (tip == TestTipleri::ISO898_1) {
            const QStringList satir = Metinler(SlotSatiri(1, X0() + XGen() / 200, 8));
            // A to the one decimal its verdict is judged at.
            EXPECT_EQ(satir.mid(7), (QStringList{"0.00", "12.5", "12"})) << satir.join("|").toStdString();
            const auto b = ISO8981Basliklari(1);
            EXPECT_EQ(b[8][1], QStringLiteral("%"));
            EXPECT_EQ(b[11][1], QStringLiteral("(Min)%"));
        }
        CerceveIcinde();
    }
    // Without a final length there is no A; the grade's limit stands in for an empty class limit.
    KayitData R{};
    R.Mlz.KopmaUzama = QStringLiteral("9");
    R.IlkBoy = 80;
    const auto s = ISO8981Satiri(R, Ayiraclar{});
    EXPECT_EQ(s[8], QString());
    EXPECT_EQ(s[11], QStringLiteral("9"));
}

// A test stopped before its end is marked in capitals like the verdicts, and the legend says what
// the mark means.
TEST(DurdurulanTest, MarkedInCapitalsAndExplainedInTheLegend) {
    EXPECT_EQ(DurdurulduKisaltmasi(false), QStringLiteral("DURDURULDU"));
    EXPECT_EQ(DurdurulduKisaltmasi(true), QStringLiteral("STOPPED"));
    EXPECT_TRUE(KararAciklamasi(false).contains(QStringLiteral("DURDURULDU = DENEY BİTMEDEN DURDURULDU")));
    EXPECT_TRUE(KararAciklamasi(true).contains(QStringLiteral("STOPPED = TEST STOPPED BEFORE ITS END")));
    run::SayfaUygunlugu u;
    u.durdurulan[4] = true;
    EXPECT_EQ(KararIsareti(u, 4, false), QStringLiteral("DURDURULDU"));
    EXPECT_EQ(KararIsareti(u, 4, true), QStringLiteral("STOPPED"));
    EXPECT_EQ(KararIsareti(u, 5, false), QString());
}

// The bend test's certificate: the bar, the mandrel, the displacement set and reached, the angle and
// the operator's visual verdict, one row per test.
TEST_F(SertifikaAlanlari, TheBendCertificateShowsMandrelAngleAndVisualVerdict) {
    for (const int dil : {1, 2}) {
        SCOPED_TRACE(dil);
        d = std::make_unique<Definitions>();
        d->DilSecenek = Byte(dil);
        d->Cekme_Calisan.TestTipi = TestTipleri::Bukme;
        d->Cekme_Calisan.Sahibi = QStringLiteral("Yılmaz İnşaat");
        d->Cekme_Calisan.Y1_Unvan = QStringLiteral("Deney sorumlusu");
        struct Bukme {
            BukmeSonucu sonuc;
            std::optional<double> aci, mandrel;
        } const bukmeler[] = {
            {BukmeSonucu::Catlaksiz, 180, 48},
            {BukmeSonucu::Catlakli, 90, 60},
            {BukmeSonucu::Yok, 180, std::nullopt}, // not judged: no verdict printed
        };
        for (int k = 1; k <= 3; ++k) {
            // 400 samples rising to 96 000 um: 96.00 mm reached.
            KayitData& r = Slot(1, k, 12, 42000 + 1000 * k, 96000);
            r.NumunePaketNo = QStringLiteral("B-%1").arg(k);
            r.Mlz.MalzemeAdi = QStringLiteral("B420C");
            r.NumuneCapiB = 12;
            r.YuklemeHizi = 10;
            r.IlkBoy = 100;
            r.SonIndex = 400; // the bend's end keeps its last samples
            MandrelCapiYaz(r, bukmeler[k - 1].mandrel);
            BukmeMuayenesiYaz(r, {bukmeler[k - 1].sonuc, bukmeler[k - 1].aci});
        }
        const RaporSonucu s = Ciz(0b111);
        ASSERT_TRUE(s.cizildi) << s.hata.toStdString();
        const int x = X0() + (BukmeKonumlari[0] * XGen()) / 280;
        const QString yok = dil == 2 ? QStringLiteral("NO CRACKS") : QStringLiteral("ÇATLAK YOK");
        const QString var = dil == 2 ? QStringLiteral("CRACKS") : QStringLiteral("ÇATLAK VAR");
        EXPECT_EQ(Metinler(SlotSatiri(1, x, 7)),
                  (QStringList{"1", "B-1", "B420C", "12.00", "12.00", "48.00", "10.0", "43.00", "100.00",
                               "96.00", "180", yok}));
        EXPECT_EQ(Metinler(SlotSatiri(2, x, 7)).mid(5),
                  (QStringList{"60.00", "10.0", "44.00", "100.00", "96.00", "90", var}));
        EXPECT_EQ(Metinler(SlotSatiri(3, x, 7)).last(), QStringLiteral("180"));
        EXPECT_EQ(
            Sayi(dil == 2 ? QStringLiteral(": TS 708 Bend test") : QStringLiteral(": TS 708 Eğme deneyi")),
            1);
        EXPECT_EQ(Sayi(QStringLiteral(": Yılmaz İnşaat")), 1);
        EXPECT_EQ(Egriler(), 3);
        // The signatories.
        EXPECT_NE(
            c.findText(dil == 2 ? QStringLiteral("Test supervisor") : QStringLiteral("Deney sorumlusu")),
            nullptr);
        CerceveIcinde();
    }
}

TEST(BukmeMuayenesi, KeptInTheSpareTextsAndReadBack) {
    struct Durum {
        BukmeMuayenesi m;
        const char* metin;
    } const durumlar[] = {
        {{BukmeSonucu::Catlaksiz, 180}, "yok;180"}, {{BukmeSonucu::Catlakli, 92.5}, "var;92.5"},
        {{BukmeSonucu::Yok, 180}, ";180"},          {{BukmeSonucu::Catlaksiz, std::nullopt}, "yok;"},
        {{BukmeSonucu::Yok, std::nullopt}, ""},
    };
    for (const Durum& c : durumlar) {
        KayitData R{};
        BukmeMuayenesiYaz(R, c.m);
        EXPECT_EQ(R.Malzeme_yedek3.str(), QString::fromLatin1(c.metin));
        const BukmeMuayenesi geri = BukmeMuayenesiOku(R);
        EXPECT_EQ(geri.sonuc, c.m.sonuc) << c.metin;
        EXPECT_EQ(geri.aci, c.m.aci) << c.metin;
    }
    // Bytes an older program left in the spare text are no verdict.
    for (const char* eski : {"abc", "1.5", "evet;180", "yok;180;x"}) {
        KayitData R{};
        R.Malzeme_yedek3 = QString::fromLatin1(eski);
        EXPECT_EQ(BukmeMuayenesiOku(R).sonuc, BukmeSonucu::Yok) << eski;
    }
    KayitData R{};
    MandrelCapiYaz(R, 48);
    EXPECT_EQ(R.Malzeme_CeneUzunlugu.str(), QStringLiteral("48"));
    EXPECT_EQ(MandrelCapi(R), 48.0);
    MandrelCapiYaz(R, std::nullopt);
    EXPECT_EQ(MandrelCapi(R), std::nullopt);
}

} // namespace
} // namespace kts::reports
