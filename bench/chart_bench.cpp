// The chart of a test page with 30 curves of 5000 points: a full page redraw and a live point, for
// the program's chart and, in the same run, for a plain Qt Charts chart doing the same work.
//
//   bench_chart_bench [--png=FILE] [benchmark flags]   (--png also writes the drawn page to FILE)
#include "bench/qt_main.h"
#include "platform/ui/chart_qt.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>

using kts::platform::Chart;
using kts::platform::ui::ChartWidget;

namespace {

constexpr int kSeries = 30;
constexpr int kPoints = 5000;
const QSize kChartSize(420, 430); // the main window's chart

// A tension curve: elastic rise, yield plateau, hardening, necking; x in mm, y in N/mm2.
QList<QPointF> tensionCurve(int s) {
    std::mt19937 rng(unsigned(1234 + s));
    std::normal_distribution<double> noise(0.0, 1.5);
    const double yield = 420 + 6 * s, ultimate = yield * 1.25, xEnd = 14 + 0.4 * s;
    QList<QPointF> pts;
    pts.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double x = xEnd * i / (kPoints - 1);
        double y;
        if (x < 0.8)
            y = yield * x / 0.8;
        else if (x < 2.0)
            y = yield;
        else if (x < 0.8 * xEnd)
            y = yield + (ultimate - yield) * std::sin((x - 2.0) / (0.8 * xEnd - 2.0) * M_PI / 2);
        else
            y = ultimate - (ultimate * 0.3) * std::pow((x - 0.8 * xEnd) / (0.2 * xEnd), 2);
        pts << QPointF(x, y + noise(rng));
    }
    return pts;
}

const std::vector<QList<QPointF>>& curves() {
    static const std::vector<QList<QPointF>> c = [] {
        std::vector<QList<QPointF>> v;
        for (int s = 1; s <= kSeries; ++s)
            v.push_back(tensionCurve(s));
        return v;
    }();
    return c;
}

void setUpChart(ChartWidget& w) {
    w.resize(kChartSize);
    w.setAxisTitle(Chart::Axis::Left, QStringLiteral("Dayanım(N/mm2)"));
    w.setAxisTitle(Chart::Axis::Bottom, QStringLiteral("Uzama(mm)"));
    w.setAxisRange(Chart::Axis::Left, 0, 850);
    w.setAxisRange(Chart::Axis::Bottom, 0, 30);
    w.setSeriesVisible(31, false);
    w.setSeriesVisible(32, false);
}

void fill(ChartWidget& w) {
    w.clearAll();
    for (int s = 1; s <= kSeries; ++s)
        for (const QPointF& p : curves()[std::size_t(s - 1)])
            w.addPoint(s, p.x(), p.y());
}

// --------------------------------------------------------------------------------- the program's chart

void BM_Chart_FullRedraw(benchmark::State& state) {
    ChartWidget w;
    setUpChart(w);
    QImage img(kChartSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        fill(w);
        w.render(&img);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.counters["points"] = kSeries * kPoints;
}
BENCHMARK(BM_Chart_FullRedraw)->Unit(benchmark::kMillisecond);

// Live points as the receive handler delivers them: add, let the event loop run; repaints are
// coalesced by the chart itself. Points come as fast as the loop goes, so this is the cost of a
// point with the repaints spread over the points of a 33 ms window.
void BM_Chart_LivePoint_Coalesced(benchmark::State& state) {
    ChartWidget w;
    setUpChart(w);
    fill(w);
    w.show();
    QApplication::processEvents();
    const QList<QPointF>& live = curves()[kSeries - 1];
    int i = 0;
    w.clearSeries(kSeries);
    const int paintsBefore = w.paintCount();
    for (auto _ : state) {
        if (i == kPoints) {
            w.clearSeries(kSeries);
            i = 0;
        }
        w.addPoint(kSeries, live[i].x(), live[i].y());
        ++i;
        QApplication::processEvents();
    }
    state.counters["repaints"] = w.paintCount() - paintsBefore;
}
BENCHMARK(BM_Chart_LivePoint_Coalesced)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// One live point followed by its own repaint (coalescing switched off), through the widget's own
// repaint path: the cost of each of the (at most ~30 a second) repaints while a test runs, with the
// other 29 curves on the page.
void BM_Chart_LivePoint_EachRepainted(benchmark::State& state) {
    ChartWidget w;
    setUpChart(w);
    fill(w);
    w.setRepaintInterval(0);
    w.show();
    QApplication::processEvents();
    const QList<QPointF>& live = curves()[kSeries - 1];
    int i = 0;
    w.clearSeries(kSeries);
    long points = 0;
    const int paintsBefore = w.paintCount();
    for (auto _ : state) {
        if (i == kPoints) {
            w.clearSeries(kSeries);
            i = 0;
        }
        w.addPoint(kSeries, live[i].x(), live[i].y());
        ++i;
        ++points;
        const int before = w.paintCount();
        for (int k = 0; k < 100 && w.paintCount() == before; ++k)
            QApplication::processEvents();
    }
    state.counters["paints/point"] = double(w.paintCount() - paintsBefore) / double(points);
}
BENCHMARK(BM_Chart_LivePoint_EachRepainted)->Unit(benchmark::kMicrosecond);

// --------------------------------------------------------------------------------- plain Qt Charts

struct PlainChart {
    QChart* chart = new QChart;
    QChartView view{chart};
    std::vector<QLineSeries*> series;
    PlainChart() {
        chart->legend()->hide();
        auto* ax = new QValueAxis;
        auto* ay = new QValueAxis;
        ax->setRange(0, 30);
        ay->setRange(0, 850);
        ax->setTitleText(QStringLiteral("Uzama(mm)"));
        ay->setTitleText(QStringLiteral("Dayanım(N/mm2)"));
        chart->addAxis(ax, Qt::AlignBottom);
        chart->addAxis(ay, Qt::AlignLeft);
        for (int s = 1; s <= kSeries; ++s) {
            auto* ls = new QLineSeries;
            chart->addSeries(ls);
            ls->attachAxis(ax);
            ls->attachAxis(ay);
            series.push_back(ls);
        }
        view.resize(kChartSize);
    }
};

void BM_QtCharts_FullRedraw(benchmark::State& state) {
    PlainChart c;
    QImage img(kChartSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (auto* ls : c.series)
            ls->clear();
        for (int s = 0; s < kSeries; ++s)
            c.series[std::size_t(s)]->replace(curves()[std::size_t(s)]);
        QPainter p(&img);
        c.view.render(&p);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_QtCharts_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_QtCharts_LivePoint_EachRepainted(benchmark::State& state) {
    PlainChart c;
    for (int s = 0; s < kSeries; ++s)
        c.series[std::size_t(s)]->replace(curves()[std::size_t(s)]);
    QImage img(kChartSize, QImage::Format_ARGB32_Premultiplied);
    const QList<QPointF>& live = curves()[kSeries - 1];
    QLineSeries* ls = c.series.back();
    ls->clear();
    int i = 0;
    for (auto _ : state) {
        if (i == kPoints) {
            ls->clear();
            i = 0;
        }
        ls->append(live[i]);
        ++i;
        QPainter p(&img);
        c.view.render(&p);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_QtCharts_LivePoint_EachRepainted)->Unit(benchmark::kMicrosecond);

void writePng(const QString& file) {
    ChartWidget w;
    setUpChart(w);
    fill(w);
    w.grab().save(file);
}

} // namespace

int main(int argc, char** argv) {
    return kts::bench::QtBenchMain<QApplication>(argc, argv, [&] {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], "--png=", 6) == 0) writePng(QString::fromLocal8Bit(argv[i] + 6));
    });
}
