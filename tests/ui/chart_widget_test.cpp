// The drawn chart offscreen: what a hidden series leaves out, what a click on a curve reports, and
// that the reduced curves draw the same pixels as the full ones.
#include "app/ui/graph_sec.h"
#include "platform/ui/chart_qt.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using kts::platform::Chart;
using kts::platform::ui::AxisTickText;
using kts::platform::ui::ChartWidget;
using kts::platform::ui::ColumnTrace;
using kts::platform::ui::WindowsColor;

namespace {

QImage render(ChartWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img);
    return img;
}

int countColour(const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c) ++n;
    return n;
}

class ChartWidgetTest : public ::testing::Test {
protected:
    ChartWidget w;
    void SetUp() override {
        w.resize(420, 430);
        w.setAxisRange(Chart::Axis::Left, 0, 500);
        w.setAxisRange(Chart::Axis::Bottom, 0, 20);
        w.setAxisTitle(Chart::Axis::Left, QStringLiteral("Dayanım(N/mm2)"));
        w.setAxisTitle(Chart::Axis::Bottom, QStringLiteral("Uzama(mm)"));
    }
};

TEST_F(ChartWidgetTest, HiddenSeriesIsNotDrawnAndShowsAgain) {
    // Series 5 has a colour no other part of the chart uses.
    const QColor c5 = WindowsColor(w.seriesColor(5));
    for (int i = 0; i <= 100; ++i)
        w.addPoint(5, i * 0.15, 400 * std::sin(i * 0.03));
    const int shown = countColour(render(w), c5);
    EXPECT_GT(shown, 200);

    w.setSeriesVisible(5, false);
    EXPECT_EQ(countColour(render(w), c5), 0);
    EXPECT_EQ(w.pointCount(5), 101); // the points stay

    w.setSeriesVisible(5, true);
    EXPECT_EQ(countColour(render(w), c5), shown);

    w.clearSeries(5);
    EXPECT_EQ(countColour(render(w), c5), 0);
}

TEST_F(ChartWidgetTest, ColoursWidthsAndDotsAreDrawnAsSet) {
    for (int i = 0; i <= 100; ++i)
        w.addPoint(2, i * 0.2, 250); // a horizontal line
    const QImage solid = render(w);
    const int solidPx = countColour(solid, QColor(0, 0, 255));
    w.setSeriesDotted(2, true);
    const int dottedPx = countColour(render(w), QColor(0, 0, 255));
    EXPECT_GT(dottedPx, 0);
    EXPECT_LT(dottedPx, solidPx * 3 / 4);
    w.setSeriesDotted(2, false);
    w.setSeriesWidth(2, 2);
    EXPECT_GT(countColour(render(w), QColor(0, 0, 255)), solidPx * 3 / 2);
    w.setSeriesColor(2, 0x00FF00);
    EXPECT_EQ(countColour(render(w), QColor(0, 0, 255)), 0);
    EXPECT_GT(countColour(render(w), QColor(0, 255, 0)), solidPx);
}

TEST_F(ChartWidgetTest, ClickOnACurveReportsTheSeriesAndThePointIndex) {
    std::vector<std::pair<int, int>> clicks;
    w.setClickHandler([&](int s, int i) { clicks.emplace_back(s, i); });
    for (int i = 0; i < 200; ++i)
        w.addPoint(5, i * 0.1, i * 2.0); // rising line
    for (int i = 0; i < 200; ++i)
        w.addPoint(9, i * 0.1, 450 - i * 0.5); // a second curve
    w.show();
    render(w);

    struct Case {
        int series, index;
    };
    for (Case c : {Case{5, 37}, Case{5, 0}, Case{5, 150}, Case{9, 120}}) {
        clicks.clear();
        const QPoint at = w.toWidget(c.series, w.point(c.series, c.index)).toPoint();
        QTest::mouseClick(&w, Qt::LeftButton, {}, at);
        ASSERT_EQ(clicks.size(), 1u) << c.series << " " << c.index;
        EXPECT_EQ(clicks[0].first, c.series);
        // One pixel holds about two points here; the reported one lies under the cursor.
        EXPECT_NEAR(clicks[0].second, c.index, 1);
        const QPointF hit = w.toWidget(c.series, w.point(c.series, clicks[0].second));
        EXPECT_LE(std::hypot(hit.x() - at.x(), hit.y() - at.y()), 2.0);
    }

    // Away from every curve, and on a hidden curve: nothing.
    clicks.clear();
    QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWidget(5, QPointF(15, 50)).toPoint());
    w.setSeriesVisible(5, false);
    QTest::mouseClick(&w, Qt::LeftButton, {}, w.toWidget(5, w.point(5, 37)).toPoint());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ChartWidgetTest, ReducedCurvesDrawTheSamePixelsAsTheFullCurves) {
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 3);
    const int n = 5000;
    for (int s : {1, 4, 30}) {
        for (int i = 0; i < n; ++i) {
            const double x = 18.0 * i / n;
            w.addPoint(s, x, 100 + 20 * s * std::log1p(x) + noise(rng));
        }
    }
    // A curve that goes back and forth, as a noisy extension channel does at the start.
    for (int i = 0; i < 2000; ++i)
        w.addPoint(12, 0.5 + 0.05 * std::sin(i * 1.7), i * 0.2);
    const QImage reduced = render(w);

    // Reference: the chart without the curves, then every point joined by the same pens.
    for (int s : {1, 4, 12, 30})
        w.setSeriesVisible(s, false);
    QImage full = render(w);
    {
        QPainter p(&full);
        p.setClipRect(w.plotArea().adjusted(1, 1, -1, -1));
        for (int s : {1, 4, 12, 30}) {
            QPen pen(WindowsColor(w.seriesColor(s)), w.seriesWidth(s));
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::BevelJoin);
            p.setPen(pen);
            std::vector<QPointF> pts;
            for (const QPointF& v : w.points(s))
                pts.push_back(w.toWidget(s, v));
            p.drawPolyline(pts.data(), int(pts.size()));
        }
    }
    // Outside the plot nothing may differ; inside, a few pixels where joins fall differently.
    const QRect plot = w.plotArea();
    int differ = 0, differOutside = 0, curvePx = 0;
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const bool inside = plot.contains(x, y);
            if (full.pixel(x, y) != reduced.pixel(x, y)) ++(inside ? differ : differOutside);
            if (inside && full.pixelColor(x, y) != Qt::white) ++curvePx;
        }
    }
    EXPECT_EQ(differOutside, 0);
    EXPECT_GT(curvePx, 5000);
    EXPECT_LT(differ, curvePx / 50) << differ << " of " << curvePx;
}

TEST_F(ChartWidgetTest, LivePointsRepaintedInStripsGiveTheSamePictureAsAFullRepaint) {
    for (int s = 1; s <= 6; ++s)
        for (int i = 0; i < 2000; ++i)
            w.addPoint(s, i * 0.008, 60 * s + 80 * std::sin(i * 0.004 * s));
    w.setRepaintInterval(0);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto settle = [&] {
        const int before = w.paintCount();
        QElapsedTimer t;
        t.start();
        while (w.paintCount() == before && t.elapsed() < 500)
            QApplication::processEvents();
    };
    settle();
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0, 2);
    for (int i = 0; i < 800; ++i) {
        // A growing curve that also steps back now and then, as a noisy extension does.
        w.addPoint(9, i * 0.02 - (i % 7 == 0 ? 0.05 : 0), 200 + i * 0.3 + noise(rng));
        settle();
    }
    QApplication::processEvents();
    const QImage onScreen = w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), fresh.size());
    int differ = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (onScreen.pixel(x, y) != fresh.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
    EXPECT_GT(countColour(onScreen, WindowsColor(w.seriesColor(9))), 500);
}

TEST_F(ChartWidgetTest, ValuesThatAreNotNumbersNeitherBreakTheScaleNorTheDrawing) {
    const double inf = std::numeric_limits<double>::infinity(),
                 nan = std::numeric_limits<double>::quiet_NaN();
    w.setAxisRange(Chart::Axis::Left, 0, inf);
    w.setAxisRange(Chart::Axis::Bottom, nan, 10);
    EXPECT_EQ(w.axisMax(Chart::Axis::Left), 500);
    EXPECT_EQ(w.axisMin(Chart::Axis::Bottom), 0);
    w.setAxisRange(Chart::Axis::Left, 0, 1e300); // huge but finite
    for (double v : {nan, inf, -inf, 1e308, 3.0})
        w.addPoint(3, v, v);
    w.addPoint(3, 5, 100);
    const QImage img = render(w);
    EXPECT_EQ(img.size(), w.size());
    EXPECT_EQ(w.pointCount(3), 6);
}

struct TraceCase {
    const char* name;
    std::vector<QPointF> in; // already in pixels (identity mapping)
    std::vector<QPointF> out;
};

// Axis labels carry no group separator in either language: 80 000 N is "80000", not "80,000"
// (80 to a Turkish reader) nor "80.000".
TEST(AxisTickTextTest, NoGroupSeparatorInEitherLanguage) {
    const QLocale tr(QLocale::Turkish, QLocale::Turkey), en(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(AxisTickText(80000, 0, en), QStringLiteral("80000"));
    EXPECT_EQ(AxisTickText(80000, 0, tr), QStringLiteral("80000"));
    EXPECT_EQ(AxisTickText(12500.5, 1, tr), QStringLiteral("12500,5"));
    EXPECT_EQ(AxisTickText(-1e-13, 1, en), QStringLiteral("0.0"));
}

TEST(ColumnTraceTest, KeepsFirstLowestHighestAndLastOfEachColumnInOrder) {
    const std::vector<TraceCase> cases = {
        {"one point", {{1.5, 2}}, {{1.5, 2}}},
        {"one column",
         {{3.1, 5}, {3.2, 9}, {3.3, 1}, {3.4, 4}, {3.9, 6}},
         {{3.1, 5}, {3.2, 9}, {3.3, 1}, {3.9, 6}}},
        {"low before high",
         {{3.1, 5}, {3.2, 1}, {3.3, 9}, {3.4, 6}},
         {{3.1, 5}, {3.2, 1}, {3.3, 9}, {3.4, 6}}},
        {"first is the lowest", {{3.1, 1}, {3.2, 5}, {3.3, 9}, {3.4, 6}}, {{3.1, 1}, {3.3, 9}, {3.4, 6}}},
        {"columns", {{0.1, 1}, {0.9, 2}, {1.2, 3}, {2.5, 4}}, {{0.1, 1}, {0.9, 2}, {1.2, 3}, {2.5, 4}}},
        {"back and forth", {{0.5, 1}, {1.5, 2}, {0.6, 3}}, {{0.5, 1}, {1.5, 2}, {0.6, 3}}},
    };
    for (const TraceCase& c : cases) {
        ColumnTrace t;
        t.reset(1, 0, 1, 0);
        // Fed in two parts, as live points arrive.
        const int half = int(c.in.size()) / 2;
        t.feed(c.in.data(), half);
        t.feed(c.in.data(), int(c.in.size()));
        std::vector<QPointF> got;
        t.polyline(got);
        EXPECT_EQ(got, c.out) << c.name;
        EXPECT_EQ(t.processed(), int(c.in.size())) << c.name;
    }
}

TEST(ColumnTraceTest, FiveThousandPointsShrinkToTheColumnsTheyCover) {
    std::vector<QPointF> pts;
    for (int i = 0; i < 5000; ++i)
        pts.emplace_back(i * 0.08, std::sin(i * 0.01) * 100); // 400 columns
    ColumnTrace t;
    t.reset(1, 0, 1, 0);
    t.feed(pts.data(), int(pts.size()));
    std::vector<QPointF> got;
    t.polyline(got);
    EXPECT_LE(got.size(), 400u * 4);
    EXPECT_EQ(got.front(), pts.front());
    EXPECT_EQ(got.back(), pts.back());
}

// ------------------------------------------------------------------------------ series choice window

class GraphSecTest : public ::testing::Test {
protected:
    kts::app::TGraphSec GraphSec;
    ChartWidget chart;
};

TEST_F(GraphSecTest, CancelLeavesEverySeriesAsItWas) {
    chart.setSeriesVisible(3, false);
    chart.addPoint(Chart::YieldCompanionSeries, 1, 1);
    QTimer::singleShot(0, &GraphSec, [&] {
        EXPECT_TRUE(GraphSec.isVisible());
        EXPECT_TRUE(GraphSec.D[1]->isChecked());
        EXPECT_FALSE(GraphSec.D[3]->isChecked());
        GraphSec.D[1]->setChecked(false);
        QTest::mouseClick(GraphSec.NTumunuSec, Qt::LeftButton); // all on
        QTest::mouseClick(GraphSec.ydVazgec, Qt::LeftButton);
    });
    kts::app::BGraphSecenekClick(GraphSec, chart);
    EXPECT_EQ(GraphSec.Sonuc, 0);
    for (int s = 1; s <= 30; ++s)
        EXPECT_EQ(chart.seriesVisible(s), s != 3) << s;
    EXPECT_EQ(chart.pointCount(Chart::YieldCompanionSeries), 0); // emptied before the window opens
}

TEST_F(GraphSecTest, ConfirmedChoiceShowsExactlyTheCheckedSeries) {
    QTimer::singleShot(0, &GraphSec, [&] {
        GraphSec.NTumunuSec->setChecked(true);
        QTest::mouseClick(GraphSec.NTumunuSec, Qt::LeftButton); // all off
        for (int i = 1; i <= 30; ++i)
            EXPECT_FALSE(GraphSec.D[i]->isChecked());
        GraphSec.D[2]->setChecked(true);
        GraphSec.D[17]->setChecked(true);
        QTest::mouseClick(GraphSec.ydTamam, Qt::LeftButton);
    });
    kts::app::BGraphSecenekClick(GraphSec, chart);
    EXPECT_EQ(GraphSec.Sonuc, 1);
    EXPECT_EQ(GraphSec.SecilenSeriler, (1u << 1) | (1u << 16));
    for (int s = 1; s <= 30; ++s)
        EXPECT_EQ(chart.seriesVisible(s), s == 2 || s == 17) << s;

    // The close box cancels too.
    QTimer::singleShot(0, &GraphSec, [&] {
        GraphSec.D[5]->setChecked(true);
        GraphSec.close();
    });
    kts::app::BGraphSecenekClick(GraphSec, chart);
    EXPECT_EQ(GraphSec.Sonuc, 0);
    EXPECT_FALSE(chart.seriesVisible(5));
}

TEST_F(GraphSecTest, CheckBoxesSitInThreeColumnsOfTen) {
    EXPECT_EQ(GraphSec.windowTitle(), QStringLiteral("Grafik seç"));
    EXPECT_EQ(GraphSec.D[1]->pos(), QPoint(30, 80));
    EXPECT_EQ(GraphSec.D[10]->pos(), QPoint(30, 260));
    EXPECT_EQ(GraphSec.D[11]->pos(), QPoint(120, 80));
    EXPECT_EQ(GraphSec.D[30]->pos(), QPoint(210, 260));
    EXPECT_EQ(GraphSec.D[30]->text(), QStringLiteral("Deney 30"));
    EXPECT_EQ(GraphSec.NTumunuSec->text(), QStringLiteral("Tümün seç"));
    EXPECT_EQ(GraphSec.ydTamam->geometry(), QRect(320, 150, 110, 40));
    EXPECT_EQ(GraphSec.ydVazgec->text(), QStringLiteral("VAZGEÇ"));
}

} // namespace
