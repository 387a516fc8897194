/*
 * Holds every chart setting and point in plain arrays and reports each accepted change through
 * changed(), so a drawing subclass can repaint while tests read the state directly. Series numbers
 * go through at(), which yields null outside 1..38, so setters on such numbers do nothing and
 * getters return 0, false, Left or an empty value. Clicks enter only through click(), which
 * filters them as a drawn chart would before calling the single stored handler.
 */
#include "platform/chart_model.h"

#include <cmath>
#include <utility>

namespace kts::platform {

// Gives each series its default colour, width and dotting, puts only series 33 on the right axis
// and titles each "Deney N". The left and right axes start at 0..200 and the bottom axis at
// 0..100, with a grid on every axis except the right one.
ChartModel::ChartModel() {
    for (int s = 1; s <= SeriesCount; ++s) {
        // Series numbers count from 1, so series s is stored at index s - 1.
        SeriesState& st = series_[std::size_t(s - 1)];
        st.color = DefaultSeriesColor(s);
        st.width = DefaultSeriesWidth(s);
        st.dotted = DefaultSeriesDotted(s);
        st.axis = s == RightSeries ? Axis::Right : Axis::Left;
        st.title = QStringLiteral("Deney %1").arg(s);
    }
    // The fields are given in AxisState order: min, max, title, grid.
    axes_[std::size_t(Axis::Left)] = {0, 200, {}, true};
    axes_[std::size_t(Axis::Bottom)] = {0, 100, {}, true};
    axes_[std::size_t(Axis::Right)] = {0, 200, {}, false};
}

void ChartModel::setSeriesColor(int series, int windowsColor) {
    if (auto* s = at(series)) {
        s->color = windowsColor;
        // A Style change is reported even when the colour is unchanged.
        changed(Change::Style, series);
    }
}
int ChartModel::seriesColor(int series) const {
    // An invalid series number gives 0 rather than a default colour.
    return at(series) ? at(series)->color : 0;
}

void ChartModel::setSeriesWidth(int series, int width) {
    if (auto* s = at(series)) {
        // A width below 1 is stored as 1, so setSeriesWidth(s, 0) leaves width 1.
        s->width = width < 1 ? 1 : width;
        changed(Change::Style, series);
    }
}
int ChartModel::seriesWidth(int series) const {
    return at(series) ? at(series)->width : 0;
}

void ChartModel::setSeriesDotted(int series, bool dotted) {
    if (auto* s = at(series)) {
        s->dotted = dotted;
        changed(Change::Style, series);
    }
}
bool ChartModel::seriesDotted(int series) const {
    return at(series) && at(series)->dotted;
}

void ChartModel::setSeriesMarks(int series, bool marksOnly) {
    if (auto* s = at(series)) {
        s->marks = marksOnly;
        changed(Change::Style, series);
    }
}
bool ChartModel::seriesMarks(int series) const {
    return at(series) && at(series)->marks;
}

void ChartModel::setSeriesVisible(int series, bool visible) {
    auto* s = at(series);
    // Unlike the other style setters, this one reports nothing when the visibility is already the
    // requested value.
    if (!s || s->visible == visible) return;
    s->visible = visible;
    changed(Change::Style, series);
}
bool ChartModel::seriesVisible(int series) const {
    return at(series) && at(series)->visible;
}

void ChartModel::setSeriesAxis(int series, Axis vertical) {
    // A series can only sit on a vertical axis; asking for Bottom keeps the current axis and
    // reports nothing.
    if (vertical == Axis::Bottom) return;
    if (auto* s = at(series)) {
        s->axis = vertical;
        changed(Change::Style, series);
    }
}
Chart::Axis ChartModel::seriesAxis(int series) const {
    return at(series) ? at(series)->axis : Axis::Left;
}

void ChartModel::setSeriesTitle(int series, const QString& title) {
    if (auto* s = at(series)) {
        s->title = title;
        changed(Change::Style, series);
    }
}
QString ChartModel::seriesTitle(int series) const {
    return at(series) ? at(series)->title : QString();
}

void ChartModel::addPoint(int series, double x, double y) {
    if (auto* s = at(series)) {
        s->points.append(QPointF(x, y));
        // PointAdded carries the series number and tells a subclass that exactly one point was
        // appended, unlike Points.
        changed(Change::PointAdded, series);
    }
}

void ChartModel::clearSeries(int series) {
    auto* s = at(series);
    // Clearing a series that is already empty reports nothing.
    if (!s || s->points.isEmpty()) return;
    s->points.clear();
    changed(Change::Points, series);
}

void ChartModel::clearAll() {
    // This goes through clearSeries, so it reports one Points change for each non-empty series and
    // none for empty ones.
    for (int s = 1; s <= SeriesCount; ++s)
        clearSeries(s);
}

int ChartModel::pointCount(int series) const {
    return at(series) ? int(at(series)->points.size()) : 0;
}

QPointF ChartModel::point(int series, int index) const {
    const auto* s = at(series);
    // An invalid series or an index outside 0..size-1 gives a default QPointF, which is (0, 0).
    if (!s || index < 0 || index >= s->points.size()) return {};
    return s->points[index];
}

QList<QPointF> ChartModel::points(int series) const {
    return at(series) ? at(series)->points : QList<QPointF>();
}

void ChartModel::setAxisRange(Axis axis, double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return; // no scale can show it
    AxisState& a = axes_[std::size_t(axis)];
    // Setting the same range again reports no change.
    if (a.min == min && a.max == max) return;
    a.min = min;
    a.max = max;
    changed(Change::Axes, 0);
}
double ChartModel::axisMin(Axis axis) const {
    return axes_[std::size_t(axis)].min;
}
double ChartModel::axisMax(Axis axis) const {
    return axes_[std::size_t(axis)].max;
}

void ChartModel::setAxisTitle(Axis axis, const QString& title) {
    // The Axis value indexes axes_ directly; the title and grid setters report Axes even when the
    // value is unchanged.
    axes_[std::size_t(axis)].title = title;
    changed(Change::Axes, 0);
}
QString ChartModel::axisTitle(Axis axis) const {
    return axes_[std::size_t(axis)].title;
}

void ChartModel::setAxisGrid(Axis axis, bool on) {
    axes_[std::size_t(axis)].grid = on;
    changed(Change::Axes, 0);
}
bool ChartModel::axisGrid(Axis axis) const {
    return axes_[std::size_t(axis)].grid;
}

void ChartModel::setTitle(const QString& title) {
    title_ = title;
    changed(Change::Chart, 0);
}
QString ChartModel::title() const {
    return title_;
}

void ChartModel::setLegendVisible(bool visible) {
    legend_ = visible;
    changed(Change::Chart, 0);
}
bool ChartModel::legendVisible() const {
    return legend_;
}

void ChartModel::setClickHandler(ClickHandler handler) {
    // Replaces any earlier handler; an empty one makes click() return false.
    click_ = std::move(handler);
}

bool ChartModel::click(int series, int index) {
    const auto* s = at(series);
    // For example, click(2, 5) on series 2 with five points returns false, since indexes run 0..4;
    // a hidden series, an overlay series or a missing handler also give false.
    if (!s || overlaySeries(series) || !s->visible || index < 0 || index >= s->points.size() || !click_)
        return false;
    click_(series, index);
    return true;
}

} // namespace kts::platform
