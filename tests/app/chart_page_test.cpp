// The chart routines of the test page on the state-only chart: axis growth of the three point
// routines, the reset of a page, the set-up, and the series choice.
#include "app/chart_page.h"
#include "platform/chart_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace kts;
using namespace kts::app;
using Axis = platform::Chart::Axis;

namespace {

class ChartPageTest : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ChartModel chart;

    void SetUp() override {
        GrafikKur(*d, chart, QStringLiteral("Dayanım(N/mm2)"));
        GrafikSifirla(*d, chart);
    }
    void expectRanges(double left, double bottom) {
        EXPECT_EQ(chart.axisMin(Axis::Left), 0);
        EXPECT_EQ(chart.axisMax(Axis::Left), left);
        EXPECT_EQ(chart.axisMin(Axis::Bottom), 0);
        EXPECT_EQ(chart.axisMax(Axis::Bottom), bottom);
        EXPECT_EQ(d->Graph.MaxY, Integer(left));
        EXPECT_EQ(d->Graph.MaxX, Integer(bottom));
    }
};

TEST_F(ChartPageTest, PageResetGivesTheSmallAxesAndEmptySeries) {
    CetvelGraph_ciz(*d, chart, 3, 20, 600);
    chart.setTitle(QStringLiteral("x"));
    chart.setSeriesVisible(platform::Chart::YieldCompanionSeries, true);
    GrafikSifirla(*d, chart);
    expectRanges(25, 5);
    for (int s = 1; s <= 33; ++s)
        EXPECT_EQ(chart.pointCount(s), 0) << s;
    EXPECT_FALSE(chart.seriesVisible(platform::Chart::YieldCompanionSeries));
    EXPECT_FALSE(chart.seriesVisible(platform::Chart::YieldLineSeries));
    EXPECT_TRUE(chart.title().isEmpty());
    EXPECT_TRUE(d->Graph.KesitFarkli);
}

struct GrowthCase {
    const char* name;
    char routine; // 'C' CetvelGraph_ciz, 'I' ISO8982_Graph_ciz, 'Z' ZamanGraph_ciz
    double x1, y1;
    double left1, bottom1;
    double x2, y2; // a second point
    double left2, bottom2;
};

class AxisGrowth : public ChartPageTest, public ::testing::WithParamInterface<GrowthCase> {
protected:
    void draw(Byte slot, double x, double y) {
        switch (GetParam().routine) {
        case 'C':
            CetvelGraph_ciz(*d, chart, slot, x, y);
            break;
        case 'I':
            ISO8982_Graph_ciz(*d, chart, slot, x, y);
            break;
        default:
            ZamanGraph_ciz(*d, chart, slot, Integer(x), Integer(y));
            break;
        }
    }
};

TEST_P(AxisGrowth, AxesGrowToTheirShareOfTheLargestValueAndNeverShrink) {
    const GrowthCase& c = GetParam();
    draw(7, c.x1, c.y1);
    expectRanges(c.left1, c.bottom1);
    draw(7, c.x2, c.y2);
    expectRanges(c.left2, c.bottom2);
    ASSERT_EQ(chart.pointCount(7), 2);
    EXPECT_EQ(chart.point(7, 0), QPointF(c.x1, c.y1));
    EXPECT_EQ(chart.point(7, 1), QPointF(c.x2, c.y2));
    for (int s = 1; s <= 33; ++s) {
        if (s == 7) continue;
        EXPECT_EQ(chart.pointCount(s), 0) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ChartPage, AxisGrowth,
    ::testing::Values(
        // 455 * 1.1 = 500.5 -> 501, 12.3 * 1.1 = 13.53 -> 14; a smaller point changes nothing
        GrowthCase{"Extension", 'C', 12.3, 455.0, 501, 14, 5.0, 100.0, 501, 14},
        // only the axis whose value grew moves: 40.9 * 1.1 = 44.99 -> 45
        GrowthCase{"ExtensionOneAxis", 'C', 12.3, 455.0, 501, 14, 40.9, 300.0, 501, 45},
        // the fraction counts: 22.99 -> 25.289 -> 26, 24.99 -> 27.489 -> 28; then 23.9 -> 27, 25.9 -> 29
        GrowthCase{"ExtensionFraction", 'C', 22.99, 24.99, 28, 26, 23.9, 25.9, 29, 27},
        // a bar's curve to 9.59 mm: 10.549 -> 11, past the curve (the whole part alone gave 9)
        GrowthCase{"ExtensionPastTheCurve", 'C', 5.0, 400.0, 440, 6, 9.59, 420.0, 462, 11},
        // an anchor bolt to 5.4 mm under 30 kN: 5.94 -> 6 (the whole part alone stayed at 5)
        GrowthCase{"AnchorBoltPastTheCurve", 'C', 5.4, 30000.0, 33000, 6, 5.45, 29000.0, 33000, 6},
        // 80 * 1.15 = 92, 30 * 1.15 = 34.5 -> 35
        GrowthCase{"NutProofLoad", 'I', 30.0, 80.0, 92, 35, 10.0, 20.0, 92, 35},
        // t = 110; m = max(110, 45000)
        GrowthCase{"ForceOverTime", 'Z', 100, 45000, 45000, 110, 50, 1000, 45000, 110},
        // a long run with a small force: the left axis follows the time too
        GrowthCase{"ForceOverTimeLongRun", 'Z', 3000, 20, 3300, 3300, 3100, 20, 3410, 3410},
        // values below the reset ranges leave them
        GrowthCase{"BelowReset", 'C', 1.0, 10.0, 25, 5, -3.0, -50.0, 25, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartPageTest, ForceOverTimeSetsTheStrengthScaleFromTheRecordOfThePage) {
    d->Cekme_Calisan.DayanimCarpani = 1.0;
    d->Cekme_Calisan.DayanimBoleni = 50.0;
    d->Hasir_Calisan.DayanimCarpani = 2.0;
    d->Hasir_Calisan.DayanimBoleni = 10.0;

    ZamanGraph_ciz(*d, chart, 1, 10, 1000);
    EXPECT_DOUBLE_EQ(chart.axisMax(Axis::Right), 1000.0 / 50.0);

    // The weld page of a mesh workbook takes the weld record.
    d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    d->Test.Tab = 2;
    ZamanGraph_ciz(*d, chart, 1, 10, 2000);
    EXPECT_DOUBLE_EQ(chart.axisMax(Axis::Right), 2000.0 * 2.0 / 10.0);

    // Its tension page does not.
    d->Test.Tab = 1;
    ZamanGraph_ciz(*d, chart, 1, 10, 3000);
    EXPECT_DOUBLE_EQ(chart.axisMax(Axis::Right), 3000.0 / 50.0);
    EXPECT_EQ(chart.axisMin(Axis::Right), 0);
}

TEST_F(ChartPageTest, ForceOverTimeWithoutAStrengthDivisorKeepsTheStrengthScale) {
    d->Cekme_Calisan.DayanimCarpani = 1.0;
    d->Cekme_Calisan.DayanimBoleni = 0.0;
    const double before = chart.axisMax(Axis::Right);
    ZamanGraph_ciz(*d, chart, 1, 10, 1000);
    EXPECT_EQ(chart.axisMax(Axis::Left), 1000);
    EXPECT_EQ(chart.axisMax(Axis::Right), before);
    EXPECT_TRUE(std::isfinite(chart.axisMax(Axis::Right)));
}

TEST_F(ChartPageTest, ValuesBeyondTheIntegerRangeSaturateInsteadOfOverflowing) {
    CetvelGraph_ciz(*d, chart, 1, 1e15, 1e300);
    EXPECT_EQ(d->Graph.MaxY, std::numeric_limits<Integer>::max());
    EXPECT_EQ(d->Graph.MaxX, std::numeric_limits<Integer>::max());
    ZamanGraph_ciz(*d, chart, 2, std::numeric_limits<Integer>::max(), 5);
    EXPECT_EQ(d->Graph.MaxX, std::numeric_limits<Integer>::max());
    // Not a number: drawn, the axes stay.
    GrafikSifirla(*d, chart);
    CetvelGraph_ciz(*d, chart, 1, std::nan(""), std::nan(""));
    EXPECT_EQ(chart.pointCount(1), 1);
    expectRanges(25, 5);
}

TEST_F(ChartPageTest, SlotOutsideTheSeriesIsIgnored) {
    CetvelGraph_ciz(*d, chart, 0, 100, 100);
    ISO8982_Graph_ciz(*d, chart, 34, 100, 100);
    ZamanGraph_ciz(*d, chart, 200, 100, 100);
    for (int s = 1; s <= 33; ++s)
        EXPECT_EQ(chart.pointCount(s), 0);
    expectRanges(25, 5);
}

TEST_F(ChartPageTest, SetUpCopiesTheColoursAndHidesTheYieldSeries) {
    for (int s = 1; s <= 31; ++s)
        EXPECT_EQ(d->Graph.Renk[s], chart.seriesColor(s)) << s;
    EXPECT_EQ(d->Graph.Renk[1], 0x0000FF); // red
    EXPECT_EQ(d->Graph.Renk[2], 0xFF0000); // blue
    EXPECT_EQ(d->Graph.Renk[12], 11842740);
    EXPECT_EQ(d->Graph.Renk[20], 4194368);
    EXPECT_EQ(chart.seriesWidth(3), 2);
    EXPECT_EQ(chart.seriesWidth(11), 1);
    EXPECT_EQ(chart.seriesWidth(platform::Chart::YieldLineSeries), 2);
    EXPECT_TRUE(chart.seriesDotted(platform::Chart::YieldLineSeries));
    EXPECT_FALSE(chart.seriesDotted(30));
    EXPECT_EQ(chart.seriesAxis(33), Axis::Right);
    EXPECT_EQ(chart.seriesAxis(32), Axis::Left);
    for (int s = 1; s <= 30; ++s)
        EXPECT_TRUE(chart.seriesVisible(s)) << s;
    EXPECT_FALSE(chart.seriesVisible(platform::Chart::YieldCompanionSeries));
    EXPECT_FALSE(chart.seriesVisible(32));
    EXPECT_FALSE(chart.legendVisible());
    EXPECT_EQ(chart.axisTitle(Axis::Left), QStringLiteral("Dayanım(N/mm2)"));
    for (int i = 0; i <= 32; ++i)
        EXPECT_TRUE(d->Visible_dizi[i]);
}

TEST_F(ChartPageTest, SeriesChoiceReportsAndAppliesTheShownSeries) {
    chart.addPoint(platform::Chart::YieldCompanionSeries, 1, 1);
    chart.setSeriesVisible(4, false);
    chart.setSeriesVisible(30, false);
    const Cardinal bits = SeriSecimiBaslat(chart);
    EXPECT_EQ(chart.pointCount(platform::Chart::YieldCompanionSeries), 0);
    EXPECT_EQ(bits, 0x3FFFFFFFu & ~(1u << 3) & ~(1u << 29));

    SeriSecimiUygula(chart, (1u << 0) | (1u << 29));
    for (int s = 1; s <= 30; ++s)
        EXPECT_EQ(chart.seriesVisible(s), s == 1 || s == 30) << s;
    EXPECT_FALSE(chart.seriesVisible(platform::Chart::YieldCompanionSeries)); // untouched

    // A later header click restores the operator's own choice.
    d->Visible_dizi[4] = false;
    GorunurSerileriUygula(*d, chart);
    for (int s = 1; s <= 30; ++s)
        EXPECT_EQ(chart.seriesVisible(s), s != 5) << s;
}

TEST_F(ChartPageTest, ClickReachesTheHandlerOnlyOnAShownPoint) {
    int gotSeries = 0, gotIndex = -1, calls = 0;
    chart.setClickHandler([&](int s, int i) {
        gotSeries = s;
        gotIndex = i;
        ++calls;
    });
    for (int i = 0; i < 10; ++i)
        CetvelGraph_ciz(*d, chart, 6, i, 10 * i);
    EXPECT_TRUE(chart.click(6, 7));
    EXPECT_EQ(gotSeries, 6);
    EXPECT_EQ(gotIndex, 7);
    EXPECT_FALSE(chart.click(6, 10)); // no such point
    EXPECT_FALSE(chart.click(5, 0));  // empty series
    chart.setSeriesVisible(6, false);
    EXPECT_FALSE(chart.click(6, 3));
    EXPECT_EQ(calls, 1);
}

} // namespace
