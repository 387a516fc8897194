#pragma once
// A chart that keeps its whole state without drawing: the state behind the on-screen chart, and the
// chart the tests read. Every change ends in `changed()`, which a drawing chart overrides to schedule
// its repaint.
#include "platform/chart.h"

#include <array>

namespace kts::platform {

class ChartModel : public Chart {
public:
    ChartModel();

    void setSeriesColor(int series, int windowsColor) override;
    int seriesColor(int series) const override;
    void setSeriesWidth(int series, int width) override;
    int seriesWidth(int series) const override;
    void setSeriesDotted(int series, bool dotted) override;
    bool seriesDotted(int series) const override;
    void setSeriesMarks(int series, bool marksOnly) override;
    bool seriesMarks(int series) const override;
    void setSeriesVisible(int series, bool visible) override;
    bool seriesVisible(int series) const override;
    void setSeriesAxis(int series, Axis vertical) override;
    Axis seriesAxis(int series) const override;
    void setSeriesTitle(int series, const QString& title) override;
    QString seriesTitle(int series) const override;

    void addPoint(int series, double x, double y) override;
    void clearSeries(int series) override;
    void clearAll() override;
    int pointCount(int series) const override;
    QPointF point(int series, int index) const override;
    QList<QPointF> points(int series) const override;

    void setAxisRange(Axis axis, double min, double max) override;
    double axisMin(Axis axis) const override;
    double axisMax(Axis axis) const override;
    void setAxisTitle(Axis axis, const QString& title) override;
    QString axisTitle(Axis axis) const override;
    void setAxisGrid(Axis axis, bool on) override;
    bool axisGrid(Axis axis) const override;

    void setTitle(const QString& title) override;
    QString title() const override;
    void setLegendVisible(bool visible) override;
    bool legendVisible() const override;

    void setClickHandler(ClickHandler handler) override;

    // A click on point `index` of `series`: reaches the handler only for a visible series outside
    // the overlay and an existing point, as a click on the drawn curve would. Returns whether the
    // handler was called.
    bool click(int series, int index);

    static bool validSeries(int series) { return series >= 1 && series <= SeriesCount; }

protected:
    enum class Change {
        Style,      // colour, width, dotting, visibility, axis, title of one series
        PointAdded, // one point appended to one series
        Points,     // a series cleared
        Axes,       // a range, title or grid
        Chart,      // title or legend
    };
    // Called after every change; `series` is 0 for changes that are not about one series.
    virtual void changed(Change, int /*series*/) {}

    struct SeriesState {
        int color = 0;
        int width = 1;
        bool dotted = false;
        bool marks = false;
        bool visible = true;
        Axis axis = Axis::Left;
        QString title;
        QList<QPointF> points;
    };
    struct AxisState {
        double min = 0;
        double max = 100;
        QString title;
        bool grid = true;
    };
    const SeriesState& seriesState(int series) const { return series_[std::size_t(series - 1)]; }
    const AxisState& axisState(Axis axis) const { return axes_[std::size_t(axis)]; }

private:
    SeriesState* at(int series) { return validSeries(series) ? &series_[std::size_t(series - 1)] : nullptr; }
    const SeriesState* at(int series) const {
        return validSeries(series) ? &series_[std::size_t(series - 1)] : nullptr;
    }

    std::array<SeriesState, SeriesCount> series_;
    std::array<AxisState, 3> axes_;
    QString title_;
    bool legend_ = false;
    ClickHandler click_;
};

} // namespace kts::platform
