#pragma once
// The chart of a test page: 33 line series over a left, a bottom and a right axis, and five
// series laid over them.
// Series are numbered 1..33 as the program names them (1..30 the curves of the slots, 31 and 32 the
// dotted yield-line series, 33 on the right axis). Series 34..38 carry the evaluation of the
// selected test (its marks and construction lines, its lot's limits): drawn over the others and never clicked, so
// that a mark lying on a curve does not take the click that picks a point of the curve. Point
// indexes count from 0 in the order the points were added, which is also the index a click reports.
//
// Colours are Windows colour numbers (blue * 65536 + green * 256 + red), the form in which the
// program keeps them for the printed charts (Graph.Renk).
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

namespace kts::platform {

class Chart {
public:
    static constexpr int SeriesCount = 38;
    // The program's own series (the curves, the yield line and the right-axis series); the last
    // of them is on the right axis.
    static constexpr int ProgramSeriesCount = 33;
    static constexpr int RightSeries = 33;
    // The manual or automatic yield line (dotted, in the colour of its test's curve), and the
    // series shown and hidden together with it.
    static constexpr int YieldLineSeries = 32;
    static constexpr int YieldCompanionSeries = 31;
    // The overlay: series 34..38.
    static constexpr int FirstOverlaySeries = 34;
    static bool overlaySeries(int series) { return series >= FirstOverlaySeries && series <= SeriesCount; }

    enum class Axis { Left, Bottom, Right };

    // Called with the series number (1..33) and the index of the clicked point of that series.
    using ClickHandler = std::function<void(int series, int pointIndex)>;

    virtual ~Chart() = default;

    // --- series (number 1..38; other numbers are ignored, queries on them give neutral values)
    virtual void setSeriesColor(int series, int windowsColor) = 0;
    virtual int seriesColor(int series) const = 0;
    virtual void setSeriesWidth(int series, int width) = 0;
    virtual int seriesWidth(int series) const = 0;
    virtual void setSeriesDotted(int series, bool dotted) = 0;
    virtual bool seriesDotted(int series) const = 0;
    // Each point drawn as a mark of its own (a small ring), without lines between them.
    virtual void setSeriesMarks(int series, bool marksOnly) = 0;
    virtual bool seriesMarks(int series) const = 0;
    // An inactive series keeps its points but is not drawn and cannot be clicked.
    virtual void setSeriesVisible(int series, bool visible) = 0;
    virtual bool seriesVisible(int series) const = 0;
    // Series 33 belongs to the right axis and every other series to the left axis unless changed.
    virtual void setSeriesAxis(int series, Axis vertical) = 0;
    virtual Axis seriesAxis(int series) const = 0;
    // The legend text of a series ("Deney 1" etc. by default).
    virtual void setSeriesTitle(int series, const QString& title) = 0;
    virtual QString seriesTitle(int series) const = 0;

    virtual void addPoint(int series, double x, double y) = 0;
    virtual void clearSeries(int series) = 0;
    // Clears every series, the overlay included.
    virtual void clearAll() = 0;
    virtual int pointCount(int series) const = 0;
    // The point at `index` (0-based); (0, 0) when out of range.
    virtual QPointF point(int series, int index) const = 0;
    virtual QList<QPointF> points(int series) const = 0;

    // --- axes
    // A range that is not a pair of finite numbers is ignored.
    virtual void setAxisRange(Axis axis, double min, double max) = 0;
    virtual double axisMin(Axis axis) const = 0;
    virtual double axisMax(Axis axis) const = 0;
    virtual void setAxisTitle(Axis axis, const QString& title) = 0;
    virtual QString axisTitle(Axis axis) const = 0;
    virtual void setAxisGrid(Axis axis, bool on) = 0;
    virtual bool axisGrid(Axis axis) const = 0;

    // --- chart
    virtual void setTitle(const QString& title) = 0;
    virtual QString title() const = 0;
    virtual void setLegendVisible(bool visible) = 0;
    virtual bool legendVisible() const = 0;

    // The click on a point of a visible series (not of the overlay). One handler; an empty one
    // switches clicks off.
    virtual void setClickHandler(ClickHandler handler) = 0;
};

// The chart's defaults: colours and widths of the series as the main window sets them up.
int DefaultSeriesColor(int series);
int DefaultSeriesWidth(int series);
bool DefaultSeriesDotted(int series);

} // namespace kts::platform
