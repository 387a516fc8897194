#include "platform/ui/chart_qt.h"

#include "platform/ui/fonts.h"

#include <QEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kts::platform::ui {

QColor WindowsColor(int c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// ---------------------------------------------------------------------------------------- ColumnTrace

namespace {
// Far-off points are pulled in to a range the rasteriser handles; the plot clip hides them anyway.
constexpr double kFar = 1.0e6;
double clampPx(double v) {
    return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0;
}
} // namespace

void ColumnTrace::reset(double ax, double bx, double ay, double by) {
    ax_ = ax;
    bx_ = bx;
    ay_ = ay;
    by_ = by;
    processed_ = 0;
    done_.clear();
    open_ = false;
}

bool ColumnTrace::sameMapping(double ax, double bx, double ay, double by) const {
    return ax == ax_ && bx == bx_ && ay == ay_ && by == by_;
}

void ColumnTrace::feed(const QPointF* pts, int count) {
    for (int i = processed_; i < count; ++i) {
        const QPointF p(clampPx(ax_ * pts[i].x() + bx_), clampPx(ay_ * pts[i].y() + by_));
        const auto col = static_cast<long long>(std::floor(p.x()));
        if (open_ && col == run_.column) {
            if (p.y() < run_.min.y()) {
                run_.min = p;
                run_.minIdx = i;
            }
            if (p.y() > run_.max.y()) {
                run_.max = p;
                run_.maxIdx = i;
            }
            run_.last = p;
            run_.lastIdx = i;
            continue;
        }
        if (open_) emitRun(run_, done_);
        open_ = true;
        run_.column = col;
        run_.first = run_.min = run_.max = run_.last = p;
        run_.firstIdx = run_.minIdx = run_.maxIdx = run_.lastIdx = i;
    }
    processed_ = std::max(processed_, count);
}

void ColumnTrace::emitRun(const Run& r, std::vector<QPointF>& out) const {
    // The four points in their order along the curve, each once.
    std::pair<int, QPointF> pts[4] = {
        {r.firstIdx, r.first}, {r.minIdx, r.min}, {r.maxIdx, r.max}, {r.lastIdx, r.last}};
    std::sort(std::begin(pts), std::end(pts), [](const auto& a, const auto& b) { return a.first < b.first; });
    int prev = -1;
    for (const auto& [idx, p] : pts) {
        if (idx == prev) continue;
        out.push_back(p);
        prev = idx;
    }
}

void ColumnTrace::polyline(std::vector<QPointF>& out) const {
    out.assign(done_.begin(), done_.end());
    if (open_) emitRun(run_, out);
}

// ---------------------------------------------------------------------------------------- ChartWidget

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    repaintTimer_.setSingleShot(true);
    repaintTimer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&repaintTimer_, &QTimer::timeout, this, [this] {
        updatePending_ = true;
        // Only growing curves changed: repaint just the strips their new points cover.
        if (fullRepaint_ || !layoutValid_ || !backgroundValid_ || liveDirty_.isEmpty())
            update();
        else
            update(liveDirty_.toAlignedRect());
        fullRepaint_ = false;
        liveDirty_ = QRectF();
    });
    titleFont_ = PixelFont(QStringLiteral("Tahoma"), 16);
    axisTitleFont_ = PixelFont(QStringLiteral("Tahoma"), 13);
    labelFont_ = PixelFont(QStringLiteral("Tahoma"), 11);
    sinceLastPaint_.start();
}

void ChartWidget::changed(Change what, int series) {
    switch (what) {
    case Change::PointAdded:
        if (series == RightSeries && !rightAxisSet_) layoutValid_ = false;
        if (!seriesVisible(series)) return; // nothing on screen changes
        if (seriesMarks(series)) {
            // A few marks: drawn whole with the picture rather than strip by strip.
            backgroundValid_ = false;
            fullRepaint_ = true;
            break;
        }
        if (backgroundValid_ && layoutValid_ && live_[std::size_t(series)]) {
            liveStrip(series);
        } else if (backgroundValid_) {
            // A growing curve is drawn over the kept picture instead of into it; the picture is
            // drawn once more without it, then only the growing curve is redrawn.
            live_[std::size_t(series)] = true;
            backgroundValid_ = false;
            fullRepaint_ = true;
        } else {
            fullRepaint_ = true;
        }
        break;
    case Change::Points:
        fullRepaint_ = true;
        traces_[std::size_t(series)].reset(0, 0, 0, 0);
        live_[std::size_t(series)] = false;
        backgroundValid_ = false;
        if (series == RightSeries) layoutValid_ = false;
        break;
    case Change::Style:
        fullRepaint_ = true;
        backgroundValid_ = false;
        if (series == RightSeries) layoutValid_ = false;
        break;
    case Change::Axes:
    case Change::Chart:
        fullRepaint_ = true;
        layoutValid_ = false;
        backgroundValid_ = false;
        break;
    }
    scheduleRepaint();
}

void ChartWidget::liveStrip(int series) {
    // The new segment and the pixel column of the newest point: all that the reduced curve of a
    // growing series can change. Plot-high strips, widened by the pen.
    const QList<QPointF>& pts = seriesState(series).points;
    const Mapping mp = mapping(series);
    const double x1 = mp.ax * pts.back().x() + mp.bx;
    const double x0 = pts.size() > 1 ? mp.ax * pts[pts.size() - 2].x() + mp.bx : x1;
    const double pad = seriesState(series).width + 3;
    double lo = std::floor(std::min(x0, x1)) - pad, hi = std::floor(std::max(x0, x1)) + 1 + pad;
    lo = std::max(lo, double(plot_.left()));
    hi = std::min(hi, double(plot_.left() + plot_.width()));
    if (!(hi > lo)) return; // outside the plot
    liveDirty_ |= QRectF(lo, plot_.top(), hi - lo, plot_.height());
}

void ChartWidget::setAxisRange(Axis axis, double min, double max) {
    if (axis == Axis::Right && !rightAxisSet_) {
        rightAxisSet_ = true;
        layoutValid_ = false;
        backgroundValid_ = false;
    }
    ChartModel::setAxisRange(axis, min, max);
}

void ChartWidget::clearAll() {
    if (rightAxisSet_) {
        rightAxisSet_ = false;
        layoutValid_ = false;
        backgroundValid_ = false;
    }
    ChartModel::clearAll();
    scheduleRepaint();
}

void ChartWidget::setRepaintInterval(int ms) {
    repaintInterval_ = std::max(ms, 0);
    // A repaint already waiting keeps to the new interval.
    if (repaintTimer_.isActive()) {
        repaintTimer_.stop();
        scheduleRepaint();
    }
}

void ChartWidget::scheduleRepaint() {
    // A repaint already asked for will show this change too.
    if (repaintTimer_.isActive() || updatePending_) return;
    const qint64 since = sinceLastPaint_.elapsed();
    repaintTimer_.start(since >= repaintInterval_ ? 0 : int(repaintInterval_ - since));
}

bool ChartWidget::rightAxisShown() const {
    if (!seriesVisible(RightSeries)) return false;
    return rightAxisSet_ || pointCount(RightSeries) > 0 || !axisTitle(Axis::Right).isEmpty();
}

QString AxisTickText(double v, int decimals, const QLocale& locale) {
    if (std::abs(v) < 1e-12) v = 0;
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', decimals);
}

QString ChartWidget::tickText(double v, int decimals) const { return AxisTickText(v, decimals, QLocale()); }

ChartWidget::AxisLayout ChartWidget::axisTicks(Axis a, int lengthPx, int minSpacingPx) const {
    AxisLayout l;
    double lo = axisMin(a), hi = axisMax(a);
    if (!(hi > lo)) hi = lo + 1;
    const int maxTicks = std::max(1, lengthPx / std::max(1, minSpacingPx));
    const double raw = (hi - lo) / maxTicks;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * mag;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * mag >= raw) {
            step = m * mag;
            break;
        }
    }
    l.step = step;
    l.decimals = step >= 1 ? 0 : std::min(6, int(std::ceil(-std::log10(step) - 1e-9)));
    const double eps = step * 1e-6;
    for (double t = std::ceil((lo - eps) / step) * step; t <= hi + eps && l.ticks.size() < 200; t += step)
        l.ticks.push_back(t);
    return l;
}

void ChartWidget::ensureLayout() {
    if (layoutValid_) return;
    const int m = 6, tick = 4;
    const QFontMetrics fmTitle(titleFont_), fmAxis(axisTitleFont_), fmLabel(labelFont_);
    const bool showRight = rightAxisShown();

    int top = m + fmLabel.height() / 2;
    if (!title().isEmpty()) top += fmTitle.height() + 4;
    int bottom = height() - m - fmLabel.height() - tick - 2;
    if (!axisTitle(Axis::Bottom).isEmpty()) bottom -= fmAxis.height() + 2;
    const int plotH = std::max(10, bottom - top);

    ticks_[int(Axis::Left)] = axisTicks(Axis::Left, plotH, fmLabel.height() * 2);
    ticks_[int(Axis::Right)] = axisTicks(Axis::Right, plotH, fmLabel.height() * 2);
    auto labelWidth = [&](Axis a) {
        int w = 0;
        for (double t : ticks_[int(a)].ticks)
            w = std::max(w, fmLabel.horizontalAdvance(tickText(t, ticks_[int(a)].decimals)));
        return w;
    };
    int left = m + labelWidth(Axis::Left) + tick + 3;
    if (!axisTitle(Axis::Left).isEmpty()) left += fmAxis.height() + 4;
    int right = width() - m;
    if (showRight) {
        right -= labelWidth(Axis::Right) + tick + 3;
        if (!axisTitle(Axis::Right).isEmpty()) right -= fmAxis.height() + 4;
    } else {
        right -= fmLabel.horizontalAdvance(QStringLiteral("0000")) / 2;
    }
    const int plotW = std::max(10, right - left);
    // Bottom labels need room for their own width.
    AxisLayout& b = ticks_[int(Axis::Bottom)];
    const double bl = axisMin(Axis::Bottom), bh = axisMax(Axis::Bottom);
    int spacing = fmLabel.horizontalAdvance(tickText(std::max(std::abs(bl), std::abs(bh)), 3)) + 12;
    b = axisTicks(Axis::Bottom, plotW, spacing);
    spacing = std::max(fmLabel.horizontalAdvance(tickText(bl, b.decimals)),
                       fmLabel.horizontalAdvance(tickText(bh, b.decimals))) +
              12;
    b = axisTicks(Axis::Bottom, plotW, spacing);

    plot_ = QRect(left, top, plotW, plotH);
    layoutValid_ = true;
}

QRect ChartWidget::plotArea() {
    ensureLayout();
    return plot_;
}

ChartWidget::Mapping ChartWidget::mapping(int series) const {
    const Axis va = seriesAxis(series) == Axis::Right ? Axis::Right : Axis::Left;
    double xl = axisMin(Axis::Bottom), xh = axisMax(Axis::Bottom);
    double yl = axisMin(va), yh = axisMax(va);
    if (!(xh > xl)) xh = xl + 1;
    if (!(yh > yl)) yh = yl + 1;
    const double sx = plot_.width() / (xh - xl);
    const double sy = plot_.height() / (yh - yl);
    const double plotBottom = plot_.top() + plot_.height();
    return {sx, plot_.left() - xl * sx, -sy, plotBottom + yl * sy};
}

QPointF ChartWidget::toWidget(int series, QPointF v) {
    ensureLayout();
    const Mapping mp = mapping(series);
    return {mp.ax * v.x() + mp.bx, mp.ay * v.y() + mp.by};
}

void ChartWidget::drawFrame(QPainter& p) {
    const QFontMetrics fmTitle(titleFont_), fmAxis(axisTitleFont_), fmLabel(labelFont_);
    const int tick = 4;
    p.fillRect(rect(), palette().window());
    p.fillRect(plot_, Qt::white);

    if (!title().isEmpty()) {
        p.setFont(titleFont_);
        p.setPen(palette().windowText().color());
        p.drawText(QRect(0, 6, width(), fmTitle.height()), Qt::AlignHCenter | Qt::AlignVCenter, title());
    }

    const double plotBottom = plot_.top() + plot_.height();
    const QPen gridPen(QColor(170, 170, 170), 1, Qt::DotLine);
    const QPen axisPen(Qt::black, 1);
    p.setFont(labelFont_);

    // Vertical axes: left always, right when it carries something.
    auto vertical = [&](Axis a, bool onRight) {
        const AxisLayout& l = ticks_[int(a)];
        double lo = axisMin(a), hi = axisMax(a);
        if (!(hi > lo)) hi = lo + 1;
        const double sy = plot_.height() / (hi - lo);
        for (double t : l.ticks) {
            const int y = int(std::lround(plotBottom - (t - lo) * sy));
            if (axisGrid(a) && y > plot_.top() && y < plotBottom - 1) {
                p.setPen(gridPen);
                p.drawLine(plot_.left() + 1, y, plot_.left() + plot_.width() - 1, y);
            }
            p.setPen(axisPen);
            const QString s = tickText(t, l.decimals);
            if (onRight) {
                const int x0 = plot_.left() + plot_.width();
                p.drawLine(x0, y, x0 + tick, y);
                p.drawText(QRect(x0 + tick + 2, y - fmLabel.height() / 2, 200, fmLabel.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, s);
            } else {
                p.drawLine(plot_.left() - tick, y, plot_.left(), y);
                p.drawText(QRect(plot_.left() - tick - 202, y - fmLabel.height() / 2, 200, fmLabel.height()),
                           Qt::AlignRight | Qt::AlignVCenter, s);
            }
        }
        if (!axisTitle(a).isEmpty()) {
            p.save();
            p.setFont(axisTitleFont_);
            p.setPen(palette().windowText().color());
            const int cy = plot_.top() + plot_.height() / 2;
            if (onRight) {
                p.translate(width() - 6 - fmAxis.height(), cy);
                p.rotate(90);
            } else {
                p.translate(6, cy);
                p.rotate(-90);
            }
            p.drawText(QRect(-plot_.height() / 2 - 40, 0, plot_.height() + 80, fmAxis.height()),
                       Qt::AlignCenter, axisTitle(a));
            p.restore();
            p.setFont(labelFont_);
        }
    };
    vertical(Axis::Left, false);
    if (rightAxisShown()) vertical(Axis::Right, true);

    {
        const AxisLayout& l = ticks_[int(Axis::Bottom)];
        double lo = axisMin(Axis::Bottom), hi = axisMax(Axis::Bottom);
        if (!(hi > lo)) hi = lo + 1;
        const double sx = plot_.width() / (hi - lo);
        for (double t : l.ticks) {
            const int x = int(std::lround(plot_.left() + (t - lo) * sx));
            if (axisGrid(Axis::Bottom) && x > plot_.left() && x < plot_.left() + plot_.width() - 1) {
                p.setPen(gridPen);
                p.drawLine(x, plot_.top() + 1, x, int(plotBottom) - 1);
            }
            p.setPen(axisPen);
            p.drawLine(x, int(plotBottom), x, int(plotBottom) + tick);
            p.drawText(QRect(x - 100, int(plotBottom) + tick + 1, 200, fmLabel.height()),
                       Qt::AlignHCenter | Qt::AlignTop, tickText(t, l.decimals));
        }
        if (!axisTitle(Axis::Bottom).isEmpty()) {
            p.setFont(axisTitleFont_);
            p.setPen(palette().windowText().color());
            p.drawText(QRect(plot_.left(), int(plotBottom) + tick + fmLabel.height() + 2, plot_.width(),
                             fmAxis.height()),
                       Qt::AlignHCenter | Qt::AlignTop, axisTitle(Axis::Bottom));
        }
    }
    p.setPen(axisPen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot_.adjusted(0, 0, -1, -1));
}

void ChartWidget::drawSeries(QPainter& p, int s) {
    if (!seriesVisible(s) || pointCount(s) == 0) return;
    const SeriesState& st = seriesState(s);
    const Mapping mp = mapping(s);
    if (st.marks) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(WindowsColor(st.color), st.width));
        p.setBrush(Qt::NoBrush);
        const double r = 3 + st.width;
        for (const QPointF& v : st.points)
            p.drawEllipse(QPointF(clampPx(mp.ax * v.x() + mp.bx), clampPx(mp.ay * v.y() + mp.by)), r, r);
        p.restore();
        return;
    }
    ColumnTrace& tr = traces_[std::size_t(s)];
    if (!tr.sameMapping(mp.ax, mp.bx, mp.ay, mp.by)) tr.reset(mp.ax, mp.bx, mp.ay, mp.by);
    tr.feed(st.points.constData(), int(st.points.size()));
    tr.polyline(scratch_);
    QPen pen(WindowsColor(st.color), st.width, st.dotted ? Qt::DotLine : Qt::SolidLine);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    p.setPen(pen);
    if (scratch_.size() == 1) {
        p.drawPoint(scratch_.front());
    } else {
        p.drawPolyline(scratch_.data(), int(scratch_.size()));
    }
}

void ChartWidget::drawLegend(QPainter& p) {
    QList<int> shown;
    for (int s = 1; s <= SeriesCount; ++s)
        if (seriesVisible(s) && pointCount(s) > 0) shown << s;
    if (shown.isEmpty()) return;
    const QFontMetrics fm(labelFont_);
    int w = 0;
    for (int s : shown)
        w = std::max(w, fm.horizontalAdvance(seriesTitle(s)));
    const int rowH = fm.height();
    const int maxRows = std::max(1, (plot_.height() - 8) / rowH);
    const int rows = std::min(int(shown.size()), maxRows);
    const QRect box(plot_.left() + plot_.width() - w - 34, plot_.top() + 4, w + 30, rows * rowH + 6);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(labelFont_);
    for (int i = 0; i < rows; ++i) {
        const int s = shown[i];
        const int y = box.top() + 3 + i * rowH;
        p.setPen(
            QPen(WindowsColor(seriesState(s).color), 2, seriesState(s).dotted ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(box.left() + 4, y + rowH / 2, box.left() + 20, y + rowH / 2);
        p.setPen(Qt::black);
        p.drawText(QRect(box.left() + 24, y, w + 4, rowH), Qt::AlignLeft | Qt::AlignVCenter, seriesTitle(s));
    }
}

void ChartWidget::renderBackground() {
    const qreal dpr = devicePixelRatioF();
    const QSize px(qMax(1, int(std::ceil(width() * dpr))), qMax(1, int(std::ceil(height() * dpr))));
    if (background_.size() != px)
        background_ = QImage(px, QImage::Format_RGB32); // opaque: the fastest to copy
    background_.setDevicePixelRatio(dpr);
    QPainter p(&background_);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawFrame(p);
    p.setClipRect(plot_.adjusted(1, 1, -1, -1));
    for (int s = 1; s <= SeriesCount; ++s)
        if (!live_[std::size_t(s)]) drawSeries(p, s);
    backgroundValid_ = true;
}

void ChartWidget::paintEvent(QPaintEvent* e) {
    ensureLayout();
    if (!backgroundValid_ || background_.size() != (size() * devicePixelRatioF())) renderBackground();
    QPainter p(this);
    const QRect r = e->rect();
    const qreal dpr = background_.devicePixelRatio();
    p.drawImage(r, background_, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    p.save();
    p.setClipRect(plot_.adjusted(1, 1, -1, -1).intersected(r));
    for (int s = 1; s <= SeriesCount; ++s)
        if (live_[std::size_t(s)]) drawSeries(p, s);
    p.restore();
    if (legendVisible()) drawLegend(p);
    ++paintCount_;
    updatePending_ = false;
    sinceLastPaint_.restart();
    // Points that came while this repaint was pending may lie outside the strips just painted.
    if (fullRepaint_ || !liveDirty_.isEmpty()) scheduleRepaint();
}

void ChartWidget::resizeEvent(QResizeEvent*) {
    layoutValid_ = false;
    backgroundValid_ = false;
}

void ChartWidget::changeEvent(QEvent* e) {
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange) {
        layoutValid_ = false;
        backgroundValid_ = false;
        update();
    }
    QWidget::changeEvent(e);
}

bool ChartWidget::hitTest(QPointF pos, int* series, int* index) {
    ensureLayout();
    // Points on the axes are clickable too.
    if (!QRectF(plot_).adjusted(-8, -8, 8, 8).contains(pos)) return false;
    double best = 1e300;
    int bestS = 0, bestI = -1;
    // Topmost first: later series are drawn over earlier ones.
    for (int s = SeriesCount; s >= 1; --s) {
        if (!seriesVisible(s) || overlaySeries(s)) continue;
        const QList<QPointF>& pts = seriesState(s).points;
        if (pts.isEmpty()) continue;
        const Mapping mp = mapping(s);
        const double tol = 3.0 + seriesState(s).width;
        QPointF prev;
        for (int i = 0; i < pts.size(); ++i) {
            const QPointF q(mp.ax * pts[i].x() + mp.bx, mp.ay * pts[i].y() + mp.by);
            double d;
            int idx = i;
            if (i == 0) {
                d = std::hypot(q.x() - pos.x(), q.y() - pos.y());
            } else {
                // Distance to the segment prev..q; the nearer end names the point.
                const QPointF v = q - prev, w = pos - prev;
                const double len2 = v.x() * v.x() + v.y() * v.y();
                double t = len2 > 0 ? (w.x() * v.x() + w.y() * v.y()) / len2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const QPointF c = prev + t * v;
                d = std::hypot(c.x() - pos.x(), c.y() - pos.y());
                idx = t < 0.5 ? i - 1 : i;
            }
            if (d <= tol && d < best - 1e-9) {
                best = d;
                bestS = s;
                bestI = idx;
            }
            prev = q;
        }
        if (bestS != 0) break;
    }
    if (bestS == 0) return false;
    *series = bestS;
    *index = bestI;
    return true;
}

void ChartWidget::mousePressEvent(QMouseEvent* e) {
    int s = 0, i = -1;
    if (e->button() == Qt::LeftButton && hitTest(e->position(), &s, &i)) click(s, i);
    QWidget::mousePressEvent(e);
}

} // namespace kts::platform::ui
