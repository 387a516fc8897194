#pragma once
// The on-screen chart: a widget that draws the series of a ChartModel with axes, grid, titles
// and an optional legend.
//
// It stays fluid with 30 curves of 5000 points: each series is reduced, per pixel column of the
// plot, to the first, lowest, highest and last point of the run of points that fall in that column,
// which draws the same pixels as the full curve. The reduced curves are kept and extended point by
// point, the finished picture of the curves that are not growing is kept in an image, and repaints
// are coalesced to at most about 30 a second.
#include "platform/chart_model.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <array>
#include <vector>

namespace kts::platform::ui {

// An axis label: the locale's decimal separator, never a group separator (an axis of forces in
// newtons would read "80,000" in an English locale, which a Turkish reader takes for 80).
QString AxisTickText(double v, int decimals, const QLocale& locale);

// Colour from a Windows colour number (blue * 65536 + green * 256 + red).
QColor WindowsColor(int windowsColor);

// One series reduced to pixel columns: for each run of consecutive points in one column the first,
// lowest, highest and last point, in their order along the curve. Fed incrementally.
class ColumnTrace {
public:
    // px = ax * x + bx, py = ay * y + by
    void reset(double ax, double bx, double ay, double by);
    bool sameMapping(double ax, double bx, double ay, double by) const;
    // Feeds points [processed(), count) of `pts`.
    void feed(const QPointF* pts, int count);
    int processed() const { return processed_; }
    // The reduced curve in pixel coordinates.
    void polyline(std::vector<QPointF>& out) const;

private:
    struct Run {
        long long column = 0;
        int firstIdx = 0, minIdx = 0, maxIdx = 0, lastIdx = 0;
        QPointF first, min, max, last;
    };
    void emitRun(const Run& r, std::vector<QPointF>& out) const;

    double ax_ = 0, bx_ = 0, ay_ = 0, by_ = 0;
    int processed_ = 0;
    std::vector<QPointF> done_;
    bool open_ = false;
    Run run_;
};

class ChartWidget : public QWidget, public ChartModel {
public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // Longest wait between a change and its repaint (ms); 33 gives at most ~30 repaints a second.
    void setRepaintInterval(int ms);
    // Repaints that were actually drawn (for tests and benchmarks).
    int paintCount() const { return paintCount_; }
    // The plot area inside the axes, in widget coordinates.
    QRect plotArea();
    // The widget position of a data point of a series (on its own vertical axis).
    QPointF toWidget(int series, QPointF value);
    // The series and point under a widget position, within a few pixels; false when none.
    bool hitTest(QPointF pos, int* series, int* index);

    // The right axis is drawn while series 33 is shown and carries points, a title, or a range set
    // since the last clearAll() (the force-over-time pages set it as a strength scale).
    void setAxisRange(Axis axis, double min, double max) override;
    void clearAll() override;

protected:
    void changed(Change what, int series) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    struct AxisLayout {
        double step = 1;
        int decimals = 0;
        std::vector<double> ticks;
    };
    struct Mapping {
        double ax, bx, ay, by;
    };

    void scheduleRepaint();
    void liveStrip(int series);
    void ensureLayout();
    Mapping mapping(int series) const;
    void renderBackground();
    void drawFrame(QPainter& p);
    void drawSeries(QPainter& p, int series);
    void drawLegend(QPainter& p);
    AxisLayout axisTicks(Axis a, int lengthPx, int minSpacingPx) const;
    QString tickText(double v, int decimals) const;
    bool rightAxisShown() const;

    QTimer repaintTimer_;
    QElapsedTimer sinceLastPaint_;
    int repaintInterval_ = 33;
    int paintCount_ = 0;
    bool updatePending_ = false; // update() called, paint not yet done
    bool fullRepaint_ = false;   // the next repaint covers the whole chart
    QRectF liveDirty_;           // else: only these strips, where growing curves got points

    bool layoutValid_ = false;
    QRect plot_;
    AxisLayout ticks_[3];
    QFont titleFont_, axisTitleFont_, labelFont_;

    bool backgroundValid_ = false;
    QImage background_;
    std::array<bool, SeriesCount + 1> live_{}; // drawn over the kept image, not into it
    bool rightAxisSet_ = false;

    std::array<ColumnTrace, SeriesCount + 1> traces_;
    std::vector<QPointF> scratch_;
};

} // namespace kts::platform::ui
