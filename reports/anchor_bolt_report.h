#pragma once
// The anchor-bolt report (test type "C"): the tensile page with outer and inner diameters, forces in
// kN and a chart layout that follows the number of diameter groups.
#include "model/definitions.h"
#include "model/numbers.h"
#include "reports/chart_layout.h"
#include "reports/report_page.h"
#include "run/uygunluk.h"

#include <QList>
#include <QString>
#include <array>

namespace kts::reports {

// The columns of the anchor-bolt table: test number, specimen number, mass, outer and inner diameter,
// first and last length, elongation at the maximum load, A, yield and peak force (kN), yield and
// tensile strength (N/mm2: the values the verdict compares), and the grade's mass and limits.
inline constexpr int IBKolonSayisi = 16;
// The left edge of each column in dots from X0; the last entry is where the verdict column starts.
// `belirsizlikler`: the widths that leave the judged values room for their ± U.
std::array<int, IBKolonSayisi + 1> IBKolonlari(int XGen, bool belirsizlikler = false);
// The three title lines of each column in language `dil`.
std::array<std::array<QString, 3>, IBKolonSayisi> IBBasliklari(int dil);
// The cells of slot k's row; the strengths are those `karar` (the test's verdict) compared.
std::array<QString, IBKolonSayisi> IBSatiri(int k, const KayitData& R, const Ayiraclar& a,
                                            const eval::TestVerdict& karar);

// The chart boxes of the anchor-bolt page for `n` diameter groups in use, the first row's top at Y.
// One group: one square chart; two: two side by side; three: three in a row; four: two rows of two;
// none or five to eight: the grid of eight small charts in two rows.
QList<GrafikYeri> IBGrafikYerleri(int n, int X0, int XGen, int Y);

// The force scale of an anchor-bolt chart in kN: the largest force of the group's tests (samples
// 1 .. SonIndex, or all 5000 when `tumNumuneler`), divided by 1000 and rounded.
int IBKuvvetOlcegi(const Sayfa& sayfa, const CapGrubu& grup, bool tumNumuneler);

// Draws the anchor-bolt table from Y for the selected tests of page 1; with `kararlar`, each test's
// verdict in a last column and the legend and the lots' lines under the table.
void IBTablosu(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar = nullptr,
               const run::SayfaUygunlugu* uler = nullptr);
// Draws the anchor-bolt charts from Y for the diameter groups in use, shrunk to end above `altSinir`.
void IBGrafikleri(ReportPage& p, int altSinir);

} // namespace kts::reports
