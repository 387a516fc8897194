#pragma once
// Rows of chart boxes on a report page that must end above a given line: the anchor-bolt, mesh and
// nut pages place their own boxes and fit them here.
#include "reports/report_page.h"

#include <QList>
#include <functional>

namespace kts::reports {

// One chart box of a page: the diameter group it shows (1..8; 0: every group) and its outer box.
struct GrafikYeri {
    int grup = 0;
    int x0 = 0; // left edge (Graph1X0)
    int y = 0;  // top edge (Graph1Y1)
    int width = 0;
    int height = 0;
};

// The boxes shrunk by `oran` (0 < oran <= 1) about the vertical line `Xorta`, their tops from `y`.
QList<GrafikYeri> Kucult(const QList<GrafikYeri>& yerler, double oran, int Xorta, int y);

// The grid of eight small charts (two rows of four) with its first row's top at `y`; `ilkSol` is the
// first chart's distance from X0.
QList<GrafikYeri> SekizliIzgara(const ReportPage& p, int y, int ilkSol);

// Draws the boxes, which start at Y, with `ciz`: shrunk (down to 40 %) so that they and the scale
// values under their x axes end above `altSinir`, or left out when even that does not fit; either
// is said in a notice. Leaves Y at the bottom of the lowest box drawn.
void GrafikleriYerlestir(ReportPage& p, QList<GrafikYeri> yerler, int altSinir,
                         const std::function<void(const GrafikYeri&)>& ciz);

} // namespace kts::reports
