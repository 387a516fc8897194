#include "app/evaluation_marks.h"

namespace kts::app {

namespace {

// The chart's x unit per mm of extension: the bolt's curve is drawn in µm.
double xPerMm(eval::Kind k) {
    return k == eval::Kind::Bolt ? 1000.0 : 1.0;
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
        if (ev.extensionAtFm) m.Agt = QPointF(*ev.extensionAtFm * sx, *ev.Rm);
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

} // namespace kts::app
