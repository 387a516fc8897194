// The ISO 898 reports: the nut chart's force and time scales, the row of each test and the date of
// the first printed test.
#include "reports/iso898_1_report.h"
#include "reports/iso898_2_report.h"

#include "typed_report_fixture.h"

#include <gtest/gtest.h>

namespace kts::reports {
namespace {

TEST(SomunOlcekleri, ForceScaleCoversThePeakInWholeKilonewtons) {
    struct Durum {
        int tepe, olcek;
    };
    const Durum durumlar[] = {
        {8000, 10000},  // 10400 down to whole kN
        {20000, 22000}, // 11/10 above 10 kN
        {769, 1000},    // 999 would round down to 0
        {500, 1000},    {1, 1000}, {1000, 1000}, {9999, 12000}, {10950, 12000}, {0, 0}, {-5, 0},
    };
    for (const auto& d : durumlar) {
        const int o = SomunKuvvetOlcegi(d.tepe);
        EXPECT_EQ(o, d.olcek) << d.tepe;
        if (d.tepe > 0) {
            EXPECT_GE(o, d.tepe) << d.tepe;
            EXPECT_EQ(o % 1000, 0) << d.tepe;
        }
    }
}

TEST(SomunOlcekleri, TimeScaleIsTheNextMultipleOfTenAbove) {
    EXPECT_EQ(SomunZamanOlcegi(95), 100);
    EXPECT_EQ(SomunZamanOlcegi(100), 110);
    EXPECT_EQ(SomunZamanOlcegi(0), 10);
}

TEST(ISOSatirlari, RowsShowTheStoredValuesAndTheTestsOwnMaterial) {
    auto R = std::make_unique<KayitData>();
    R->NumunePaketNo = QStringLiteral("M16-3");
    R->YuklemeHizi = 3;
    R->AnmaCapiB = 16;
    R->NumuneCapiB = 15.95;
    R->Akma = 652.4;
    R->Cekme = 83412;
    R->Mlz.Akma = QStringLiteral("640");
    R->Mlz.Cekme = QStringLiteral("800");
    R->Mlz.MalzemeAdi = QStringLiteral("8.8");
    R->KullanimYeri = QStringLiteral("M16x80");
    R->KesitB = 157;
    const Ayiraclar virgul{u',', u'.'};
    const auto s = ISO8981Satiri(*R, virgul);
    // The specimen table's description and class, and the stress area where a turned bar would have
    // its diameter (a bolt is tested whole: the record has no specimen diameter of its own).
    // No final length: no A; no limit of A from the table's row or the grade.
    const std::array<QString, 12> beklenen{"M16-3",  "M16x80", "8.8", "3,0", "16,00", "157,00",
                                           "652,40", "834,12", "",    "640", "800",   ""};
    EXPECT_EQ(s, beklenen);

    R->DayanimBoleni = 45250;
    R->DayanimCarpani = 15;
    R->KKuvveti = 46012;
    const auto n = ISO8982Satiri(*R, Ayiraclar{});
    // The description typed in the nut window (kept in KullanimYeri); the proof load of 45.25 kN to
    // a tenth, half away from zero.
    const std::array<QString, 6> nb{"M16-3", "M16x80", "3.0", "45.3", "15.0", "46.01"};
    EXPECT_EQ(n, nb);
}

TEST(ISOSatirlari, JoinedTitlesHaveOneSpace) {
    EXPECT_EQ(ISO8981Basliklari(1)[3][0], QStringLiteral("Yükleme hızı"));
    EXPECT_EQ(ISO8982Basliklari(2)[2][0], QStringLiteral("Pace rate"));
    EXPECT_EQ(ISO8981Basliklari(1)[4][0], QStringLiteral("Anma Çap"));
}

TEST(ISOTarihi, FirstPrintedSlot) {
    EXPECT_EQ(IlkYazilanSlot(0), 0);
    EXPECT_EQ(IlkYazilanSlot(0b10100), 3);
    EXPECT_EQ(IlkYazilanSlot(1u << 29), 30);
    EXPECT_EQ(IlkYazilanSlot(1u << 30), 0); // beyond slot 30
}

using test::RaporOrtami;

class ISORaporuTest : public ::testing::Test, public RaporOrtami {
protected:
    KayitData& Civata(int k, const char* tarih, Integer tepe) {
        KayitData& r = Slot(1, k, 16, tepe, 3000);
        r.DeneyTarihi = QString::fromLatin1(tarih);
        r.NumunePaketNo = QStringLiteral("C-%1").arg(k);
        r.KesitB = 157;
        r.Akma = 652.4;
        r.Cekme = 83412;
        r.Mlz.Akma = QStringLiteral("640");
        r.Mlz.Cekme = QStringLiteral("800");
        return r;
    }
};

TEST_F(ISORaporuTest, BoltReportTakesThePrintedTestsDatesAndTheTestsOwnMaterial) {
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_1;
    d->Malzeme_Calisan.Akma = QStringLiteral("940"); // chosen after the tests were run
    d->Malzeme_Calisan.Cekme = QStringLiteral("1040");
    Civata(1, "01.02.2026", 131000);
    Civata(2, "03.02.2026", 131500);
    Civata(3, "04.02.2026", 130000);
    for (bool coklu : {false, true}) {
        SCOPED_TRACE(coklu);
        d->CfgKayit.CokluGrafik = QString::fromLatin1(coklu ? "1" : "0");
        const RaporSonucu s = Ciz(0b110);
        ASSERT_TRUE(s.cizildi) << s.hata.toStdString();
        // The printed tests span two days: both, not slot 1's date.
        EXPECT_EQ(Sayi(":  03.02.2026 – 04.02.2026"), 1);
        EXPECT_EQ(c.findText(QStringLiteral("01.02.2026")), nullptr);
        // The stress area where a turned bar would have its specimen diameter; no description or
        // class was taken from a specimen table here.
        const QStringList satir{"2", "C-2", "0.0", "16.00", "157.00", "652.40", "834.12", "640", "800"};
        EXPECT_EQ(Metinler(SlotSatiri(2, X0() + XGen() / 200, 8)), satir);
        EXPECT_EQ(c.findText(QStringLiteral("940")), nullptr);
        EXPECT_EQ(Egriler(), 2);
        // No notes and no disclaimer on this page.
        EXPECT_EQ(c.findText(QStringLiteral("Bu program")), nullptr);
        CerceveIcinde();
    }
}

TEST_F(ISORaporuTest, BoltWithoutCrossSectionGetsNoCurveAndANotice) {
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_1;
    Civata(1, "01.02.2026", 131000);
    Civata(2, "01.02.2026", 131000).KesitB = 0;
    for (const char* coklu : {"0", "1"}) {
        d->CfgKayit.CokluGrafik = QString::fromLatin1(coklu);
        const RaporSonucu s = Ciz(0b11);
        ASSERT_TRUE(s.cizildi);
        EXPECT_EQ(Egriler(), 1);
        EXPECT_TRUE(s.uyarilar.join("\n").contains("Test 2")) << s.uyarilar.join("\n").toStdString();
        CerceveIcinde();
    }
}

TEST_F(ISORaporuTest, NutReportScalesForceAndTime) {
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_2;
    KayitData& r = Slot(1, 1, 1, 8000, 0, 85); // 95 samples: 9.5 s
    r.DayanimBoleni = 45250;
    r.DayanimCarpani = 15;
    r.NumunePaketNo = QStringLiteral("S-1");
    r.YuklemeHizi = 3;
    const RaporSonucu s = Ciz(0b1);
    ASSERT_TRUE(s.cizildi) << s.hata.toStdString();
    const QStringList satir{"1", "S-1", "3.0", "45.3", "15.0", "8.00"};
    EXPECT_EQ(Metinler(SlotSatiri(1, X0() + XGen() / 200, 8)), satir);
    // 8000 N: a force scale of 10 kN; 95 samples: a time scale of 10 s. Each label once per axis.
    for (const char* v : {"2.5", "5.0", "7.5", "10.0"})
        EXPECT_EQ(Sayi(QString::fromLatin1(v)), 2) << v;
    EXPECT_EQ(Sayi("Kuvvet(kN)"), 1);
    EXPECT_EQ(Sayi("Zaman(sn)"), 1);
    EXPECT_EQ(Egriler(), 1);
    CerceveIcinde();

    // Below 770 N the scale would round to 0: it becomes 1 kN and the curve is drawn.
    r.KKuvveti = 700;
    for (int i = 1; i <= 95; ++i)
        r.Kuvvet[i] = r.Kuvvet[i] * 700 / 8000;
    ASSERT_TRUE(Ciz(0b1).cizildi);
    for (const char* v : {"0.3", "0.5", "0.8", "1.0"})
        EXPECT_GE(Sayi(QString::fromLatin1(v)), 1) << v;
    EXPECT_EQ(Egriler(), 1);
    CerceveIcinde();
}

} // namespace
} // namespace kts::reports
