#pragma once
// The ISO 898-1 bolt report (test type "Q"): the tensile page with its own sample block and an
// eight-column table; no notes and no disclaimer.
#include "model/definitions.h"
#include "model/numbers.h"
#include "reports/column_table.h"

#include <QString>
#include <array>

namespace kts::reports {

// Column positions of Kolon1 .. Kolon8 in 280ths of XGen.
inline constexpr std::array<int, 8> ISO8981Konumlari{15, 69, 99, 125, 151, 186, 221, 251};
// With the verdicts: the package number and the measured columns give up some width, and the
// verdict column starts at the last position.
inline constexpr std::array<int, 9> ISO8981KararliKonumlari{15, 55, 83, 109, 135, 168, 201, 228, 255};

// Two title lines of Kolon1 .. Kolon8 and the cells of one test. The limit columns show the material
// the test was run with (the slot's own copy), not the one chosen now.
std::array<std::array<QString, 2>, 8> ISO8981Basliklari(int dil);
std::array<QString, 8> ISO8981Satiri(const KayitData& R, const Ayiraclar& a);

// The slot whose date heads an ISO report: the first printed slot of page 1 (0 when none).
int IlkYazilanSlot(Cardinal secilen);

// What the two ISO 898 pages share: the sample block (labels from `etiketler`, 1 for ISO 898-1, 2 for
// ISO 898-2), its test date taken from the first printed slot.
void ISONumuneBlogu(ReportPage& p, Secim secim, int etiketler);
// The table: `punto` 8, group titles half a line below the top rule, separators 1/280 of the frame
// left of each column (the one before `ustKolon`, 0-based, reaching up to the top rule; -1: none).
TabloTanimi ISOTablosu(const ReportPage& p, const int* konumlar, int kolonSayisi, int ustKolon);

// Joins two label texts with one space (the labels carry stray blanks of their own).
QString Birlestir(const QString& a, const QString& b);

} // namespace kts::reports
