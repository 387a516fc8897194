// The anchor-bolt report on the recording canvas: the cells of its table (forces in kN, the
// elongation at the maximum load in mm), its charts for one to four diameter groups, the frame.
#include "reports/anchor_bolt_report.h"
#include "typed_report_fixture.h"

namespace kts::reports {
namespace {

using test::RaporOrtami;

class IbobRaporuTest : public ::testing::Test, public RaporOrtami {
protected:
    void SetUp() override {
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_IBOB;
        d->Cekme_Calisan.TSE_Standardi = QStringLiteral("TS 708");
    }
    KayitData& Bulon(int k, double cap, Integer tepe) {
        KayitData& r = Slot(1, k, cap, tepe, 14000);
        r.TestTipi = TestTipleri::TS708_IBOB; // its record says it keeps newtons in Cekme
        r.KutleB = 1.578;
        r.NumuneCapiB = 12.5;
        r.IlkBoy = 200;
        r.SonBoy = 224.8;
        r.MaxYukUzama = 12500;
        r.KopmaUzamasi = 12.4;
        r.Akma = 52.34;
        r.Cekme = tepe; // the anchor bolt keeps its peak force in newtons
        r.Mlz.Kutle = QStringLiteral("1.55");
        r.Mlz.Akma = QStringLiteral("50");
        r.Mlz.Cekme = QStringLiteral("60");
        return r;
    }
};

TEST_F(IbobRaporuTest, TableShowsForcesInKilonewtonsAndLengthsInMillimetres) {
    Bulon(1, 16, 61250);
    Bulon(2, 16, 60400);
    Bulon(3, 20, 95020).Akma = 80.5;
    const RaporSonucu s = Ciz(0b111);
    ASSERT_TRUE(s.cizildi) << s.hata.toStdString();

    const auto kolon = IBKolonlari(XGen());
    const auto satir = SlotSatiri(1, X0() + kolon[0]);
    // Without a specimen number and a cross-section those cells (and the strengths) stay empty.
    const QStringList beklenen{"1",     "1.578", "16.00", "12.50", "200.00", "224.80", "12.50",
                               "12.40", "52.34", "61.25", "1.55",  "50",     "60"};
    EXPECT_EQ(Metinler(satir), beklenen);
    const int sutunlar[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15};
    for (int i = 0; i < satir.size() && i < 13; ++i)
        EXPECT_EQ(satir[i].rect.x(), X0() + kolon[std::size_t(sutunlar[i])]) << "column " << sutunlar[i] + 1;
    EXPECT_EQ(Metinler(SlotSatiri(3, X0() + kolon[0]))[9], QStringLiteral("95.02"));
    EXPECT_EQ(Metinler(SlotSatiri(3, X0() + kolon[0]))[8], QStringLiteral("80.50"));

    // The unit line of each column title: mm for the elongation at the maximum load, % for the
    // elongation after fracture, kN for the forces.
    const auto birim = [&](int kolonNo) {
        for (const auto& op : c.texts())
            if (op.rect.x() == X0() + kolon[kolonNo - 1] && op.fontBold && op.fontSize == 6 &&
                (op.text == "mm" || op.text == "%" || op.text == "kN" || op.text == " % "))
                return op.text;
        return QString();
    };
    EXPECT_EQ(birim(8), QStringLiteral("mm"));
    EXPECT_EQ(birim(9), QStringLiteral("%"));
    EXPECT_EQ(birim(11), QStringLiteral("kN"));
    // Two diameters: two charts, each with its own title and scale (61 kN -> 100, 95 kN -> 100).
    EXPECT_EQ(Sayi("16.0mm"), 1);
    EXPECT_EQ(Sayi("20.0mm"), 1);
    EXPECT_EQ(Sayi("(kN)"), 2);
    EXPECT_EQ(Sayi("100.0"), 2);
    EXPECT_EQ(Egriler(), 3);
    CerceveIcinde();
}

TEST_F(IbobRaporuTest, EveryCountOfDiameterGroupsGetsItsCharts) {
    const double caplar[] = {12, 16, 20, 24, 27, 30};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        for (int k = 1; k <= n; ++k)
            Bulon(k, caplar[k - 1], 40000 + 5000 * k);
        const RaporSonucu s = Ciz((1u << n) - 1);
        ASSERT_TRUE(s.cizildi);
        EXPECT_EQ(Egriler(), n);
        for (int k = 1; k <= n; ++k)
            EXPECT_EQ(Sayi(QString::number(caplar[k - 1], 'f', 1) + "mm"), 1);
        // One chart per group, the grid of eight for five and more.
        EXPECT_EQ(Sayi("(kN)"), n <= 4 ? n : 8);
        EXPECT_TRUE(s.uyarilar.isEmpty()) << s.uyarilar.join("\n").toStdString();
        CerceveIcinde();
    }
}

TEST_F(IbobRaporuTest, ThirtyRowsStillLeaveTheChartAboveTheSignatures) {
    for (int k = 1; k <= 30; ++k)
        Bulon(k, 16, 60000 + k);
    const RaporSonucu s = Ciz((1u << 30) - 1);
    ASSERT_TRUE(s.cizildi);
    // Nine curves of the one diameter are drawn; the notice names the others.
    EXPECT_EQ(Egriler(), 9);
    ASSERT_FALSE(s.uyarilar.isEmpty());
    EXPECT_TRUE(s.uyarilar.join(" ").contains("30"));
    const auto imza = Tek(QStringLiteral("Deney sorumlusu"));
    for (const auto& op : c.ops())
        if (op.kind == platform::CanvasOp::Kind::Polyline) {
            EXPECT_LT(op.bounds().bottom(), imza.rect.top());
        }
    CerceveIcinde();
}

} // namespace
} // namespace kts::reports
