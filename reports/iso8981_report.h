#pragma once
// The ISO 898-1 bolt report (test type "Q"): the tensile page with its own sample block and an
// eight-column table; no notes and no disclaimer.
#include "model/definitions.h"
#include "model/numbers.h"

#include <QString>
#include <array>

namespace kts::reports {

// Column positions of Kolon1 .. Kolon8 in 280ths of XGen.
inline constexpr std::array<int, 8> ISO8981Konumlari{15, 69, 99, 125, 151, 186, 221, 251};

// Two title lines of Kolon1 .. Kolon8 and the cells of one test. The limit columns show the material
// the test was run with (the slot's own copy), not the one chosen now.
std::array<std::array<QString, 2>, 8> ISO8981Basliklari(int dil);
std::array<QString, 8> ISO8981Satiri(const KayitData& R, const Ayiraclar& a);

// The slot whose date heads an ISO report: the first printed slot of page 1 (0 when none).
int IlkYazilanSlot(Cardinal secilen);

// The strength scale of the single ISO 898-1 chart before its rounding to 50: the largest stress of
// the charted tests (each test's largest force over its own cross-section), rounded. Tests without
// a cross-section have no stress and are left out.
int ISO8981GerilmeOlcegi(const Sayfa& sayfa, const Array1<YazGrafik, 8>& gruplar);

// Joins two label texts with one space (the labels carry stray blanks of their own).
QString Birlestir(const QString& a, const QString& b);

} // namespace kts::reports
