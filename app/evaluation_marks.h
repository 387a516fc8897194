#pragma once
// Where the evaluation of one test lies on the test page's chart: its marks (ReH, ReL, Rp0.2, Fm,
// Agt) and the two lines Rp0.2 is read with (the elastic line and the 0.2 % offset line), in the
// chart's own coordinates, so that the operator sees on the curve what the results table says.
// The coordinates are those of the drawn curve: x the extension in mm (in µm for the ISO 898-1
// bolt), y the stress in N/mm² (the force in N for the anchor bolt). The weld, nut and bend pages
// get no marks. Pure: no chart, no window.
#include "eval/evaluation.h"
#include "model/definitions.h"
#include "model/records.h"
#include "platform/chart.h"

#include <QPointF>
#include <optional>
#include <vector>

namespace kts::app {

struct ChartSegment {
    QPointF from, to;
};

struct ChartMarks {
    std::optional<QPointF> ReH, ReL, Rp02, Fm, Agt;
    std::optional<ChartSegment> elasticLine; // from the elastic window's start up to the yield
    std::optional<ChartSegment> offsetLine;  // from zero stress up to Rp0.2

    bool empty() const { return !ReH && !ReL && !Rp02 && !Fm && !Agt && !elasticLine && !offsetLine; }
};

// The marks of `ev`, the evaluation of the record `R` (as run::Degerlendir gives it).
ChartMarks chartMarks(const eval::Evaluation& ev, const KayitData& R);

// The overlay series the marks are drawn in.
inline constexpr int MarkSeries = platform::Chart::FirstOverlaySeries; // the marks, as rings
inline constexpr int ElasticLineSeries = platform::Chart::FirstOverlaySeries + 1;
inline constexpr int OffsetLineSeries = platform::Chart::FirstOverlaySeries + 2;

// Replaces what the overlay shows with `m` (nothing when it is empty).
void drawChartMarks(platform::Chart& chart, const ChartMarks& m);
void clearChartMarks(platform::Chart& chart);

// ---- the lot of the selected test: its curves alone and its grade's minimum yield and strength ----

inline constexpr int MinYieldSeries = platform::Chart::FirstOverlaySeries + 3;
inline constexpr int MinStrengthSeries = platform::Chart::FirstOverlaySeries + 4;

struct LotOverlay {
    std::vector<int> slotlar; // the lot's tests (their curves are series of the same number)
    // The grade's limits in the chart's units (the anchor bolt's curve is in N, its limits in kN).
    std::optional<double> minYield, minStrength;
};

// The lot of page `page`, slot `slot` (run::SayfaUygunlugunuBul); no slots when the test is not
// finished or has no verdict.
LotOverlay lotOverlay(const Definitions& d, int page, int slot);
// Shows only the lot's curves and draws the limits as horizontal lines across the lot's curves.
void drawLotOverlay(platform::Chart& chart, const LotOverlay& o);
// Takes the lines away and gives the curves back the visibility the operator chose (Visible_dizi).
void clearLotOverlay(const Definitions& d, platform::Chart& chart);

} // namespace kts::app
