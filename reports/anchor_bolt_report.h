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

// Kolon1 .. Kolon14 of the anchor-bolt table, in dots from X0 (index 0 is Kolon1). With `karar`
// the columns give a little of their width to the verdict column, which then starts at Kolon14.
std::array<int, 14> IBKolonlari(int XGen, bool karar = false);
// The three title lines of Kolon1 .. Kolon13 in language `dil`.
std::array<std::array<QString, 3>, 13> IBBasliklari(int dil);
// The cells of slot k's row, Kolon1 .. Kolon13.
std::array<QString, 13> IBSatiri(int k, const KayitData& R, const Ayiraclar& a);

// The chart boxes of the anchor-bolt page for `n` diameter groups in use, the first row's top at Y.
// One group: one square chart; two: two side by side; three: three in a row; four: two rows of two;
// none or five to eight: the grid of eight small charts in two rows.
QList<GrafikYeri> IBGrafikYerleri(int n, int X0, int XGen, int Y);

// The force scale of an anchor-bolt chart in kN: the largest force of the group's tests (samples
// 1 .. SonIndex, or all 5000 when `tumNumuneler`), divided by 1000 and rounded.
int IBKuvvetOlcegi(const Sayfa& sayfa, const CapGrubu& grup, bool tumNumuneler);

// Draws the anchor-bolt table from Y for the selected tests of page 1; with `kararlar`, each test's
// verdict in a last column and the legend and the lots' lines under the table.
void IBTablosu(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar = nullptr);
// Draws the anchor-bolt charts from Y for the diameter groups in use, shrunk to end above `altSinir`.
void IBGrafikleri(ReportPage& p, int altSinir);

} // namespace kts::reports
