#include "app/chart_page.h"

#include "model/test_types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kts::app {
namespace {

using Axis = platform::Chart::Axis;

// The axes are kept in Integer like the rest of the chart state; a value that does not fit (or is
// not a number) would overflow the integer arithmetic, so it saturates instead.
Integer saturate(std::int64_t v) {
    return Integer(std::clamp<std::int64_t>(v, std::numeric_limits<Integer>::min(),
                                            std::numeric_limits<Integer>::max()));
}

// The axis end for a value v: v * num / den rounded up to a whole number, in Integer range, so
// that the axis always reaches past the point (9.59 mm gives 11, not 9); false when v is not a
// finite number.
bool scaled(double v, int num, int den, Integer* out) {
    if (!std::isfinite(v)) return false;
    const double f = std::ceil(v * num / den);
    const double lim = double(std::numeric_limits<Integer>::max());
    *out = saturate(std::int64_t(std::clamp(f, -lim - 1, lim)));
    return true;
}

void growAxes(Definitions& d, platform::Chart& chart, double x, double y, int num, int den) {
    Integer a = 0, b = 0;
    if (scaled(y, num, den, &a) && d.Graph.MaxY < a) {
        d.Graph.MaxY = a;
        chart.setAxisRange(Axis::Left, 0, a);
    }
    if (scaled(x, num, den, &b) && d.Graph.MaxX < b) {
        d.Graph.MaxX = b;
        chart.setAxisRange(Axis::Bottom, 0, b);
    }
}

// The point routines draw the program's own series; the overlay is the evaluation's.
bool validSeries(Byte n) {
    return n >= 1 && n <= platform::Chart::ProgramSeriesCount;
}

} // namespace

void CetvelGraph_ciz(Definitions& d, platform::Chart& chart, Byte DeneyNo, double XDeger, double YDeger) {
    if (!validSeries(DeneyNo)) return;
    chart.addPoint(DeneyNo, XDeger, YDeger);
    growAxes(d, chart, XDeger, YDeger, 11, 10);
}

void ISO8982_Graph_ciz(Definitions& d, platform::Chart& chart, Byte DeneyNo, double XDeger, double YDeger) {
    if (!validSeries(DeneyNo)) return;
    chart.addPoint(DeneyNo, XDeger, YDeger);
    growAxes(d, chart, XDeger, YDeger, 115, 100);
}

void ZamanGraph_ciz(Definitions& d, platform::Chart& chart, Byte DeneyNo, Integer XDeger, Integer YDeger) {
    if (!validSeries(DeneyNo)) return;
    chart.addPoint(DeneyNo, XDeger, YDeger);
    const Integer t = saturate(std::int64_t(XDeger) * 11 / 10);
    const Integer m = std::max(t, YDeger);
    if (d.Graph.MaxY < m) {
        d.Graph.MaxY = m;
        chart.setAxisRange(Axis::Left, 0, m);
        const KayitData& r = CalisanKayit(d, d.Test.Tab);
        // A record without a strength ratio (divisor 0) leaves the strength scale as it is.
        const double sag = double(m) * r.DayanimCarpani / r.DayanimBoleni;
        if (r.DayanimBoleni != 0 && std::isfinite(sag)) chart.setAxisRange(Axis::Right, 0, sag);
    }
    if (d.Graph.MaxX < t) {
        d.Graph.MaxX = t;
        chart.setAxisRange(Axis::Bottom, 0, t);
    }
}

void GrafikKur(Definitions& d, platform::Chart& chart, const QString& solEksenBasligi) {
    chart.setLegendVisible(false);
    chart.setAxisTitle(Axis::Left, solEksenBasligi);
    chart.setAxisGrid(Axis::Left, true);
    chart.setAxisRange(Axis::Left, 0, 200);
    chart.setAxisGrid(Axis::Bottom, true);
    chart.setAxisGrid(Axis::Right, false);
    for (int s = 1; s <= platform::Chart::SeriesCount; ++s) {
        chart.setSeriesAxis(s, s == platform::Chart::RightSeries ? Axis::Right : Axis::Left);
        chart.setSeriesVisible(s, true);
        chart.clearSeries(s);
    }
    for (int i = 0; i <= 32; ++i)
        d.Visible_dizi[i] = true;
    for (int s = 1; s <= 31; ++s)
        d.Graph.Renk[s] = chart.seriesColor(s);
    chart.setSeriesVisible(platform::Chart::YieldCompanionSeries, false);
    chart.setSeriesVisible(platform::Chart::YieldLineSeries, false);
}

void GrafikSifirla(Definitions& d, platform::Chart& chart) {
    chart.clearAll();
    chart.setSeriesVisible(platform::Chart::YieldCompanionSeries, false);
    chart.setSeriesVisible(platform::Chart::YieldLineSeries, false);
    chart.setTitle(QString());
    d.Graph.KesitFarkli = true;
    d.Graph.MaxKuvvet = 0;
    d.Graph.MaxX = 5;
    d.Graph.MaxY = 25;
    chart.setAxisRange(Axis::Left, 0, 25);
    chart.setAxisRange(Axis::Bottom, 0, 5);
}

Cardinal SeriSecimiBaslat(platform::Chart& chart) {
    chart.clearSeries(platform::Chart::YieldCompanionSeries);
    Cardinal bits = 0;
    for (int s = 1; s <= 30; ++s)
        if (chart.seriesVisible(s)) bits |= Cardinal(1) << (s - 1);
    return bits;
}

void SeriSecimiUygula(platform::Chart& chart, Cardinal SecilenSeriler) {
    for (int s = 1; s <= 30; ++s)
        chart.setSeriesVisible(s, (SecilenSeriler >> (s - 1)) & 1u);
}

void GorunurSerileriUygula(const Definitions& d, platform::Chart& chart) {
    for (int s = 1; s <= 30; ++s)
        chart.setSeriesVisible(s, d.Visible_dizi[s - 1]);
}

} // namespace kts::app
