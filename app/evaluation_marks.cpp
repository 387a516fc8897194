#include "app/evaluation_marks.h"

#include "run/sonuclar.h"
#include "run/uygunluk.h"

#include <algorithm>

namespace kts::app {

namespace {

// The chart's x unit per mm of extension: every extension curve is drawn in mm.
double xPerMm(eval::Kind) {
    return 1.0;
}

} // namespace

ChartMarks chartMarks(const eval::Evaluation& ev, const KayitData& R) {
    ChartMarks m;
    if (ev.kind == eval::Kind::ForceOnly) return m;
    const double sx = xPerMm(ev.kind);
    // The evaluator's stresses are force over its S0, which is the curve's own divisor (KesitB, or
    // 1 for the anchor bolt's force): they go on the chart as they are.
    auto atSample = [&](const eval::Value& v) -> std::optional<QPointF> {
        if (!v || v.index < 1 || v.index > NumuneSayisi) return std::nullopt;
        return QPointF(R.Kanal2[v.index] / 1000.0 * sx, *v);
    };
    m.ReH = atSample(ev.ReH);
    m.ReL = atSample(ev.ReL);
    if (ev.Rm) {
        m.Fm = atSample(ev.Rm);
        // The extension at Fm counts from the elastic line's origin; the chart shows it as recorded.
        if (ev.extensionAtFm) m.Agt = QPointF((*ev.extensionAtFm + ev.originExtension) * sx, *ev.Rm);
    }

    const double L0 = R.IlkBoy;
    if (!ev.mE || !(L0 > 0) || ev.elasticFrom < 1 || ev.elasticTo > NumuneSayisi) return m;
    const double mE = *ev.mE, e0 = ev.strainOrigin;
    // The x of a strain, and of the stress `y` on the elastic line shifted by `shift` strain.
    auto xOfStrain = [&](double e) { return e * L0 * sx; };
    auto onLine = [&](double y, double shift) { return QPointF(xOfStrain(y / mE + e0 + shift), y); };

    // The elastic line runs up to the yield the curve shows; without one, to the window's top.
    double top = 0;
    if (ev.ReH)
        top = *ev.ReH;
    else if (ev.Rp02)
        top = *ev.Rp02;
    else if (ev.ReL)
        top = *ev.ReL;
    else
        top = mE * (R.Kanal2[ev.elasticTo] / (L0 * 1000.0) - e0);
    const double eFrom = R.Kanal2[ev.elasticFrom] / (L0 * 1000.0);
    m.elasticLine = ChartSegment{QPointF(xOfStrain(eFrom), mE * (eFrom - e0)), onLine(top, 0)};

    // The offset line ends at Rp0.2; where the curve never reaches it, at the elastic line's top,
    // which shows how far the curve falls short.
    const double offsetTop = ev.Rp02 ? *ev.Rp02 : top;
    m.offsetLine =
        ChartSegment{onLine(0, eval::ProofPlasticStrain), onLine(offsetTop, eval::ProofPlasticStrain)};
    if (ev.Rp02) m.Rp02 = m.offsetLine->to;
    return m;
}

void clearChartMarks(platform::Chart& chart) {
    for (int s : {MarkSeries, ElasticLineSeries, OffsetLineSeries})
        chart.clearSeries(s);
}

void drawChartMarks(platform::Chart& chart, const ChartMarks& m) {
    clearChartMarks(chart);
    // Black over the coloured curves; the construction lines thin, the offset line dotted.
    constexpr int Siyah = 0, Gri = 0x808080;
    chart.setSeriesMarks(MarkSeries, true);
    chart.setSeriesColor(MarkSeries, Siyah);
    chart.setSeriesWidth(MarkSeries, 2);
    chart.setSeriesColor(ElasticLineSeries, Gri);
    chart.setSeriesWidth(ElasticLineSeries, 1);
    chart.setSeriesDotted(ElasticLineSeries, false);
    chart.setSeriesColor(OffsetLineSeries, Siyah);
    chart.setSeriesWidth(OffsetLineSeries, 1);
    chart.setSeriesDotted(OffsetLineSeries, true);
    for (int s : {MarkSeries, ElasticLineSeries, OffsetLineSeries})
        chart.setSeriesVisible(s, true);
    // A flat top puts Agt beside Fm; on a single peak they coincide and one ring shows both.
    for (const std::optional<QPointF>& p : {m.ReH, m.ReL, m.Rp02, m.Fm, m.Agt})
        if (p) chart.addPoint(MarkSeries, p->x(), p->y());
    auto line = [&](int s, const std::optional<ChartSegment>& l) {
        if (!l) return;
        chart.addPoint(s, l->from.x(), l->from.y());
        chart.addPoint(s, l->to.x(), l->to.y());
    };
    line(ElasticLineSeries, m.elasticLine);
    line(OffsetLineSeries, m.offsetLine);
}

LotOverlay lotOverlay(const Definitions& d, int page, int slot) {
    LotOverlay o;
    if (page < 1 || page > SayfaSayisi || slot < 1 || slot > KullanilanSlot) return o;
    const run::SayfaUygunlugu u = run::SayfaUygunlugunuBul(d, page);
    for (const run::Parti& p : u.partiler) {
        if (std::find(p.slotlar.begin(), p.slotlar.end(), slot) == p.slotlar.end()) continue;
        o.slotlar = p.slotlar;
        // A lot's tests share their grade: the first test's limits are the lot's.
        const eval::TestVerdict& t = *u.testler[std::size_t(p.slotlar.front())];
        const double scale = run::DegerlendirmeTuru(d, page) == eval::Kind::AnchorBolt ? 1000 : 1;
        auto limit = [&](eval::Property prop) -> std::optional<double> {
            const eval::Judgement* j = t.find(prop);
            if (!j || !j->limit.value) return std::nullopt;
            return *j->limit.value * scale;
        };
        o.minYield = limit(eval::Property::Re);
        o.minStrength = limit(eval::Property::Rm);
    }
    return o;
}

void drawLotOverlay(platform::Chart& chart, const LotOverlay& o) {
    for (int s = 1; s <= KullanilanSlot; ++s)
        chart.setSeriesVisible(s, std::find(o.slotlar.begin(), o.slotlar.end(), s) != o.slotlar.end());
    double right = 0;
    for (int s : o.slotlar)
        for (const QPointF& p : chart.points(s))
            right = std::max(right, p.x());
    if (right <= 0) right = chart.axisMax(platform::Chart::Axis::Bottom);
    // Dashed dark lines: the yield's green, the strength's blue, thin so the curves stay readable.
    auto line = [&](int s, const std::optional<double>& y, int colour) {
        chart.clearSeries(s);
        chart.setSeriesColor(s, colour);
        chart.setSeriesWidth(s, 1);
        chart.setSeriesDotted(s, true);
        chart.setSeriesVisible(s, true);
        if (!y) return;
        chart.addPoint(s, 0, *y);
        chart.addPoint(s, right, *y);
    };
    line(MinYieldSeries, o.minYield, 0x008000);
    line(MinStrengthSeries, o.minStrength, 0x800000);
}

void clearLotOverlay(const Definitions& d, platform::Chart& chart) {
    chart.clearSeries(MinYieldSeries);
    chart.clearSeries(MinStrengthSeries);
    for (int s = 1; s <= KullanilanSlot; ++s)
        chart.setSeriesVisible(s, d.Visible_dizi[s - 1]);
}

} // namespace kts::app
