// The welded-mesh report on the recording canvas: the tension and weld tables with the values as the
// results tables show them, the three charts, and the notices for what the page cannot hold.
#include "reports/mesh_report.h"
#include "typed_report_fixture.h"

namespace kts::reports {
namespace {

using test::RaporOrtami;

class HasirRaporuTest : public ::testing::Test, public RaporOrtami {
protected:
    void SetUp() override {
        d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
        d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
        d->Hasir_Calisan.TechizatTipi = 2;
        d->Cekme_Calisan.RaporNumarasi = QStringLiteral("2026/118");
        d->Cekme_Calisan.RaporTarihi = QStringLiteral("12.12.2026");
    }
    KayitData& Tel(int k, double cap, Integer tepe) {
        KayitData& r = Slot(1, k, cap, tepe, 9000);
        r.Mlz.MalzemeAdi = QStringLiteral("B500A");
        r.NumunePaketNo = QStringLiteral("H-%1").arg(k);
        r.KullanimYeri = QStringLiteral("Temel");
        r.KutleB = 0.395;
        r.NumuneCapiB = 7.95;
        r.IlkBoy = 200;
        r.SonBoy = 215.5;
        r.Akma = 520.5;
        r.Cekme = 61234;
        r.KopmaUzamasi = 7.75;
        r.KesitB = 50.27;
        r.Mlz.Akma = QStringLiteral("500");
        r.Mlz.Cekme = QStringLiteral("550");
        r.Mlz.KopmaUzama = QStringLiteral("8");
        return r;
    }
    KayitData& Kaynak(int k, Integer tepe) {
        KayitData& r = Slot(2, k, 8, tepe, 0, 120);
        r.Mlz.MalzemeAdi = QStringLiteral("B500A");
        r.NumunePaketNo = QStringLiteral("K-%1").arg(k);
        r.AnmaCapiE = 6;
        r.KaynakDayanimi = 4947.8;
        return r;
    }
};

TEST_F(HasirRaporuTest, TablesPrintTheStoredValues) {
    Tel(1, 8, 30780);
    Tel(2, 8, 30500).IlkBoy = 250;
    Tel(3, 10, 48000);
    Kaynak(1, 12345);
    Kaynak(2, 11800);
    // The working record's company texts stand before the configuration's; an empty one does not.
    d->Cekme_Calisan.FirmaAdi1 = QStringLiteral("Kayıttaki Laboratuvar");
    const RaporSonucu s = Ciz(0b111, 0b11);
    ASSERT_TRUE(s.cizildi) << s.hata.toStdString();
    EXPECT_TRUE(s.uyarilar.isEmpty()) << s.uyarilar.join("\n").toStdString();

    const int numaraX = X0() + XGen() / 200;
    // Diameters and elongation with two decimals, as on the other layouts.
    const QStringList cekme{"1",      "B500A",  "H-1",    "Temel", "8.00", "0.395", "7.95", "200.00",
                            "215.50", "520.50", "612.34", "7.75",  "500",  "550",   "8"};
    // Page 1's rows come first; the weld table's rows are below them.
    const auto satir1 = SlotSatiri(1, numaraX);
    EXPECT_EQ(Metinler(satir1), cekme);
    for (std::size_t i = 0; i < HasirCekmeKonumlari.size() && int(i) + 1 < satir1.size(); ++i)
        EXPECT_EQ(satir1[int(i) + 1].rect.x(), X0() + (HasirCekmeKonumlari[i] * XGen()) / 280);
    EXPECT_EQ(Metinler(SlotSatiri(2, numaraX))[7], QStringLiteral("250.00"));

    const auto kaynak = c.textsEqual(QStringLiteral("K-1"));
    ASSERT_EQ(kaynak.size(), 1);
    const QStringList kb{"1", "B500A", "K-1", "8.00", "6.00", "12.35", "4.95"};
    EXPECT_EQ(Metinler(Satir(kaynak.front())), kb);
    EXPECT_GT(kaynak.front().rect.y(), satir1.front().rect.y());

    EXPECT_EQ(Sayi("Kayıttaki Laboratuvar"), 1);
    EXPECT_EQ(Sayi("KTS Yapı Laboratuvarı"), 0);
    EXPECT_EQ(Sayi("Malzeme Deney Birimi"), 1);
    // Report number and date, the mesh standard with the ribbed rig.
    EXPECT_NE(c.findText(QStringLiteral(":  2026/118")), nullptr);
    EXPECT_NE(c.findText(QStringLiteral(":  12.12.2026")), nullptr);
    EXPECT_NE(c.findText(QStringLiteral("Nervürlü Yüzeyli çubuk (N)")), nullptr);
    // Three charts: two diameters of wires, the weld forces over time.
    EXPECT_EQ(Sayi("8.0mm"), 1);
    EXPECT_EQ(Sayi("10.0mm"), 1);
    EXPECT_EQ(Sayi("H. kaynak dayanımı"), 1);
    EXPECT_EQ(Sayi("sn"), 1);
    EXPECT_EQ(Egriler(), 5);
    CerceveIcinde();
}

// A welded mesh is printed welded once a specimen was entered (the specimen window stores 1): only 2
// is a clamped joint, as the results table reads it.
TEST(HasirStandartMetniTest, TheJointFollowsTheTablesRule) {
    for (auto [sekil, ek] : {std::pair{0, "(KY)"}, std::pair{1, "(KY)"}, std::pair{2, "(KL)"}}) {
        Definitions d;
        d.Cekme_Calisan.NumuneSekli = sekil;
        EXPECT_TRUE(HasirStandartMetni(d).contains(QString::fromLatin1(ek))) << sekil;
    }
}

TEST_F(HasirRaporuTest, WhatThePageCannotHoldIsNamed) {
    Tel(1, 8, 30780);
    Tel(2, 10, 48000);
    Tel(3, 12, 61000);   // a third diameter: row, no curve
    Slot(3, 4, 8, 1000); // a test on page 3, which the mesh report does not hold
    Kaynak(1, 12345);
    const RaporSonucu s = Ciz(0b111, 0b1);
    ASSERT_TRUE(s.cizildi);
    const QString u = s.uyarilar.join("\n");
    EXPECT_TRUE(u.contains("Sayfa 3")) << u.toStdString();
    EXPECT_TRUE(u.contains("Test 3 grafikte yok")) << u.toStdString();
    EXPECT_EQ(Egriler(), 3);
    EXPECT_FALSE(SlotSatiri(3, X0() + XGen() / 200).isEmpty());
    CerceveIcinde();
}

TEST_F(HasirRaporuTest, ZeroCrossSectionAndEmptyWeldTestAreNotDividedBy) {
    Tel(1, 8, 30780);
    Tel(2, 8, 30500).KesitB = 0;
    Kaynak(1, 0); // a weld test without samples: a time scale of 0
    const RaporSonucu s = Ciz(0b11, 0b1);
    ASSERT_TRUE(s.cizildi);
    EXPECT_TRUE(s.uyarilar.join("\n").contains("Test 2")) << s.uyarilar.join("\n").toStdString();
    EXPECT_EQ(Egriler(), 1);
    CerceveIcinde();
}

TEST_F(HasirRaporuTest, OnlyWeldTestsLeaveTheTensionChartsEmpty) {
    Tel(1, 8, 30780);
    Kaynak(1, 12345);
    Kaynak(2, 0); // no samples: a chart scale of its own is not needed
    const RaporSonucu s = Ciz(0, 0b11);
    ASSERT_TRUE(s.cizildi);
    EXPECT_EQ(c.findText(QStringLiteral("Hasır çeliği çekme testi")), nullptr);
    EXPECT_NE(c.findText(QStringLiteral("Hasır kaynak dayanımı")), nullptr);
    EXPECT_EQ(Egriler(), 1);
    // The empty tension charts still have their axes and captions, but no scale of nothing.
    EXPECT_EQ(Sayi("50.0"), 0);
    EXPECT_EQ(Sayi("(N/mm2)"), 2);
    CerceveIcinde();
}

TEST_F(HasirRaporuTest, NineCurvesPerChartAndTheRestNamed) {
    for (int k = 1; k <= 12; ++k)
        Tel(k, 8, 30000 + k);
    Kaynak(1, 12000);
    const RaporSonucu s = Ciz((1u << 12) - 1, 0b1);
    ASSERT_TRUE(s.cizildi);
    EXPECT_EQ(Egriler(), 10);
    EXPECT_TRUE(s.uyarilar.join("\n").contains("çekme testleri: 10, 11, 12"))
        << s.uyarilar.join("\n").toStdString();
    CerceveIcinde();
}

TEST_F(HasirRaporuTest, FullTablesLeaveTheChartsOutAndKeepTheSignatures) {
    for (int k = 1; k <= 30; ++k) {
        Tel(k, k <= 15 ? 8 : 10, 30000 + k);
        Kaynak(k, 12000 + k);
    }
    for (int i = 0; i < 6; ++i)
        notlar << QStringLiteral("Not satırı %1").arg(i + 1);
    const RaporSonucu s = Ciz((1u << 30) - 1, (1u << 30) - 1);
    ASSERT_TRUE(s.cizildi);
    // Sixty table rows leave no room for the charts: the page says so instead of overprinting.
    const QString u = s.uyarilar.join("\n");
    EXPECT_TRUE(u.contains("Grafik sayfaya sığmadığı için basılmadı")) << u.toStdString();
    EXPECT_EQ(Egriler(), 0);
    const auto imza = Tek(QStringLiteral("Deney sorumlusu"));
    for (const auto& op : c.texts())
        if (op.text.startsWith("Not satırı")) {
            EXPECT_LT(op.rect.bottom(), imza.rect.top());
        }
    EXPECT_NE(Tek(QStringLiteral("K-30")).rect.y(), 0);
    CerceveIcinde();
}

} // namespace
} // namespace kts::reports
