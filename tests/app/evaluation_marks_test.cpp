// The evaluation's marks on the chart: where ReH, ReL, Rp0.2, Fm and Agt and the two construction
// lines lie in the chart's own coordinates for each kind of tension test, worked out by hand on a
// 30-sample curve, and the overlay series they are drawn in.
#include "app/evaluation_marks.h"
#include "platform/chart_model.h"
#include "run/sonuclar.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kts;
using namespace kts::app;

namespace {

// S0 = 100 mm², L0 = 100 mm, E = 200000 N/mm²: on the elastic line the stress is twice the
// extension in µm. Force = 100 × stress.
//   1..15   elastic, 30..450 N/mm²; the window (10..40 % of Fm = 60 kN) is samples 2..7
//   16, 17  476 and 480 N/mm², still elastic: ReH = 480 at 240 µm (a rise of 400 N into it)
//   18      440 at 300 µm: the drop; 19 450 at 400 µm lies in the transient (ReH + 0.2 %)
//   20..25  the plateau from 500 µm: its lowest, ReL = 445, at 700 µm (sample 21)
//   Rp0.2: plastic extension 175 µm at 19, 275 µm at 20, both at 450: Rp0.2 = 450
//   26, 27  the flat top, 600 N/mm² at 9000 and 10000 µm: Fm at 26, Agt in the middle (9500 µm)
//   28..30  necking to fracture
constexpr int Stress[30] = {30,  60,  90,  120, 150, 180, 210, 240, 270, 300, 330, 360, 390, 420, 450,
                            476, 480, 440, 450, 450, 445, 452, 470, 520, 580, 600, 600, 560, 500, 100};
constexpr int Micron[30] = {15,  30,  45,   60,   75,   90,   105,   120,   135,   150,
                            165, 180, 195,  210,  225,  238,  240,   300,   400,   500,
                            700, 900, 1500, 3000, 6000, 9000, 10000, 12000, 12500, 12600};

std::unique_ptr<KayitData> Kayit(double slackMicron) {
    auto R = std::make_unique<KayitData>();
    for (int i = 1; i <= 30; ++i) {
        R->Kuvvet[i] = Stress[i - 1] * 100;
        R->Kanal2[i] = Micron[i - 1] + Integer(slackMicron);
    }
    R->SonIndex = 30;
    R->KesitB = 100;
    R->IlkBoy = 100;
    R->KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    return R;
}

struct MarksCase {
    const char* name;
    eval::Kind kind;
    double slack; // µm before the force rises
    // Expected, by hand: (x, y) of ReH, ReL, Rp0.2, Fm, Agt; the elastic and the offset line.
    QPointF ReH, ReL, Rp02, Fm, Agt, elasticFrom, elasticTo, offsetFrom, offsetTo;
};

void PrintTo(const MarksCase& c, std::ostream* os) {
    *os << c.name;
}

class EvaluationMarksTest : public ::testing::TestWithParam<MarksCase> {};

void expectAt(const std::optional<QPointF>& p, QPointF want, const char* what) {
    ASSERT_TRUE(p.has_value()) << what;
    EXPECT_NEAR(p->x(), want.x(), 1e-6 * std::max(1.0, std::abs(want.x()))) << what << " x";
    EXPECT_NEAR(p->y(), want.y(), 1e-6 * std::max(1.0, std::abs(want.y()))) << what << " y";
}

TEST_P(EvaluationMarksTest, LieWhereTheHandWorkingPutsThem) {
    const MarksCase& c = GetParam();
    const auto R = Kayit(c.slack);
    const eval::Evaluation ev = eval::evaluate(run::DegerlendirmeGirdisi(*R, c.kind));
    const ChartMarks m = chartMarks(ev, *R);
    expectAt(m.ReH, c.ReH, "ReH");
    expectAt(m.ReL, c.ReL, "ReL");
    expectAt(m.Rp02, c.Rp02, "Rp0.2");
    expectAt(m.Fm, c.Fm, "Fm");
    expectAt(m.Agt, c.Agt, "Agt");
    ASSERT_TRUE(m.elasticLine && m.offsetLine);
    expectAt(m.elasticLine->from, c.elasticFrom, "elastic line from");
    expectAt(m.elasticLine->to, c.elasticTo, "elastic line to");
    expectAt(m.offsetLine->from, c.offsetFrom, "offset line from");
    expectAt(m.offsetLine->to, c.offsetTo, "offset line to");
}

// The rebar and the mesh wire: mm and N/mm². With 50 µm of slack the elastic line meets zero
// stress at 0.05 mm and every mark moves by that much (the curve is drawn as recorded). The
// ISO 898-1 bolt: the same in mm. The anchor bolt: mm and N (S0 = 1, the force itself).
INSTANTIATE_TEST_SUITE_P(Kinds, EvaluationMarksTest,
                         ::testing::Values(MarksCase{"Rebar",
                                                     eval::Kind::Rebar,
                                                     0,
                                                     {0.240, 480},
                                                     {0.700, 445},
                                                     {0.425, 450},
                                                     {9.0, 600},
                                                     {9.5, 600},
                                                     {0.030, 60},
                                                     {0.240, 480},
                                                     {0.200, 0},
                                                     {0.425, 450}},
                                           MarksCase{"RebarWithSlack",
                                                     eval::Kind::Rebar,
                                                     50,
                                                     {0.290, 480},
                                                     {0.750, 445},
                                                     {0.475, 450},
                                                     {9.05, 600},
                                                     {9.55, 600},
                                                     {0.080, 60},
                                                     {0.290, 480},
                                                     {0.250, 0},
                                                     {0.475, 450}},
                                           MarksCase{"Bolt",
                                                     eval::Kind::Bolt,
                                                     0,
                                                     {0.240, 480},
                                                     {0.700, 445},
                                                     {0.425, 450},
                                                     {9.0, 600},
                                                     {9.5, 600},
                                                     {0.030, 60},
                                                     {0.240, 480},
                                                     {0.200, 0},
                                                     {0.425, 450}},
                                           MarksCase{"AnchorBolt",
                                                     eval::Kind::AnchorBolt,
                                                     0,
                                                     {0.240, 48000},
                                                     {0.700, 44500},
                                                     {0.425, 45000},
                                                     {9.0, 60000},
                                                     {9.5, 60000},
                                                     {0.030, 6000},
                                                     {0.240, 48000},
                                                     {0.200, 0},
                                                     {0.425, 45000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EvaluationMarks, NoneForForceOnlyPages) {
    // Weld shear, nut proof load and bend are evaluated by their maximum force alone.
    const auto R = Kayit(0);
    const eval::Evaluation ev = eval::evaluate(run::DegerlendirmeGirdisi(*R, eval::Kind::ForceOnly));
    ASSERT_TRUE(ev.Fm);
    EXPECT_TRUE(chartMarks(ev, *R).empty());
}

TEST(EvaluationMarks, WithoutTheProofStrengthTheOffsetLineStopsAtTheElasticLinesTop) {
    // The curve up to sample 17 only: elastic to its end, no yield, never 0.2 % plastic
    // extension. Fm = 48 kN at 17, so the window (4.8..19.2 kN) is samples 2..6.
    auto R = Kayit(0);
    R->SonIndex = 17;
    const eval::Evaluation ev = eval::evaluate(run::DegerlendirmeGirdisi(*R, eval::Kind::Rebar));
    ASSERT_FALSE(ev.Rp02);
    ASSERT_FALSE(ev.ReH);
    const ChartMarks m = chartMarks(ev, *R);
    EXPECT_FALSE(m.Rp02 || m.ReH || m.ReL);
    // The elastic line runs to the window's last sample (6: 180 N/mm² at 90 µm), the offset line
    // from 0.2 mm up to the same stress.
    ASSERT_TRUE(m.elasticLine && m.offsetLine);
    expectAt(m.elasticLine->from, {0.030, 60}, "elastic line from");
    expectAt(m.elasticLine->to, {0.090, 180}, "elastic line to");
    expectAt(m.offsetLine->from, {0.200, 0}, "offset line from");
    expectAt(m.offsetLine->to, {0.290, 180}, "offset line to");
}

TEST(EvaluationMarks, DrawnInTheOverlayWhichNeverTakesAClick) {
    const auto R = Kayit(0);
    const ChartMarks m = chartMarks(eval::evaluate(run::DegerlendirmeGirdisi(*R, eval::Kind::Rebar)), *R);
    platform::ChartModel chart;
    int clicked = 0;
    chart.setClickHandler([&](int, int) { ++clicked; });
    chart.setSeriesVisible(platform::Chart::YieldLineSeries, true);
    chart.addPoint(platform::Chart::YieldLineSeries, 0, 480); // the manual yield line stays as it was
    drawChartMarks(chart, m);
    EXPECT_TRUE(chart.seriesMarks(MarkSeries));
    EXPECT_EQ(chart.pointCount(MarkSeries), 5);
    EXPECT_EQ(chart.points(ElasticLineSeries), (QList<QPointF>{m.elasticLine->from, m.elasticLine->to}));
    EXPECT_EQ(chart.points(OffsetLineSeries), (QList<QPointF>{m.offsetLine->from, m.offsetLine->to}));
    EXPECT_TRUE(chart.seriesDotted(OffsetLineSeries));
    EXPECT_EQ(chart.pointCount(platform::Chart::YieldLineSeries), 1);
    EXPECT_FALSE(chart.click(MarkSeries, 0));
    EXPECT_EQ(clicked, 0);

    // Drawn again they replace, not add; cleared they are gone.
    drawChartMarks(chart, m);
    EXPECT_EQ(chart.pointCount(MarkSeries), 5);
    drawChartMarks(chart, ChartMarks{});
    for (int s : {MarkSeries, ElasticLineSeries, OffsetLineSeries})
        EXPECT_EQ(chart.pointCount(s), 0) << s;
    EXPECT_EQ(chart.pointCount(platform::Chart::YieldLineSeries), 1);
}

} // namespace
