#pragma once
// The ISO 898-2 nut report (test type "R"): the ISO 898-1 page with a five-column table and a
// force-time chart.
#include "model/definitions.h"
#include "model/numbers.h"
#include "reports/report_page.h"

#include <QString>
#include <array>

namespace kts::reports {

// Column positions in 280ths of XGen: specimen number, the description typed in the nut window,
// loading rate, proof load, hold time, peak force.
inline constexpr std::array<int, 6> ISO8982Konumlari{15, 55, 115, 150, 185, 230};
// With the verdicts: the columns move left and the verdict column starts last.
inline constexpr std::array<int, 7> ISO8982KararliKonumlari{15, 50, 100, 132, 164, 205, 250};

std::array<std::array<QString, 2>, 6> ISO8982Basliklari(int dil);
std::array<QString, 6> ISO8982Satiri(const KayitData& R, const Ayiraclar& a);

// The force scale of a nut chart in N from the largest force: 13/10 of it below 10 kN, 11/10 above,
// down to whole kN; a scale that would fall below the largest force (below 770 N it is 0) becomes
// the next whole kN above it. 0 only for a chart without force.
int SomunKuvvetOlcegi(int enBuyukKuvvet);
// The time scale in samples: the next multiple of 10 strictly above the largest sample count.
int SomunZamanOlcegi(int enBuyukSonIndex);

// The force-time charts of the nut page from Y (one chart, or the grid of eight when `coklu`),
// shrunk to end above `altSinir`.
void SomunGrafikleri(ReportPage& p, bool coklu, int altSinir);

} // namespace kts::reports
