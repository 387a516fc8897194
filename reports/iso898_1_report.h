#pragma once
// The ISO 898-1 bolt report (test type "Q"): the tensile page with its own sample block and an
// eight-column table; no notes and no disclaimer.
#include "model/definitions.h"
#include "model/numbers.h"
#include "reports/column_table.h"

#include <QString>
#include <array>

namespace kts::reports {

// Column positions in 280ths of XGen: specimen number, the specimen table's description (M12x80)
// and property class, loading rate, nominal diameter, stress area, Re, Rm, the elongation after
// fracture A, and the class's limits of Re, Rm and A.
inline constexpr int ISO8981KolonSayisi = 12;
inline constexpr std::array<int, ISO8981KolonSayisi> ISO8981Konumlari{12,  40,  78,  104, 124, 144,
                                                                      164, 186, 208, 226, 244, 262};
// With the verdicts: every column gives up some width, and the verdict column starts last.
inline constexpr std::array<int, ISO8981KolonSayisi + 1> ISO8981KararliKonumlari{
    12, 36, 68, 92, 110, 128, 146, 166, 186, 204, 220, 236, 254};
// With the uncertainties (and the verdict column, when printed, last): Re, Rm and A take
// "453.60 ±5.41"; the names, the rate, the sizes and the limits give up the room.
inline constexpr std::array<int, ISO8981KolonSayisi + 1> ISO8981UluKonumlari{
    12, 32, 56, 72, 86, 102, 120, 148, 176, 198, 214, 230, 246};
// The first limit column (0-based among the columns above).
inline constexpr int ISO8981IlkSinirKolonu = 9;

// Two title lines of the columns and the cells of one test. The limit columns show the limits the
// test was set up with (the slot's own copy), not the ones chosen now.
std::array<std::array<QString, 2>, ISO8981KolonSayisi> ISO8981Basliklari(int dil);
std::array<QString, ISO8981KolonSayisi> ISO8981Satiri(const KayitData& R, const Ayiraclar& a);

// The slot whose date heads an ISO report: the first printed slot of page 1 (0 when none).
int IlkYazilanSlot(Cardinal secilen);

// The specimen descriptions of the selected tests of page 1 (KullanimYeri, where the ISO 898
// windows keep them), each once, in slot order, joined by ", ".
QString NumuneTanimlari(const Definitions& d, Secim secim);

// What the two ISO 898 pages share: the sample block (labels from `etiketler`, 1 for ISO 898-1, 2 for
// ISO 898-2), its test date taken from the first printed slot.
void ISONumuneBlogu(ReportPage& p, Secim secim, int etiketler);
// The table: `punto` 8, group titles half a line below the top rule, separators 1/280 of the frame
// left of each column (the one before `ustKolon`, 0-based, reaching up to the top rule; -1: none).
TabloTanimi ISOTablosu(const ReportPage& p, const int* konumlar, int kolonSayisi, int ustKolon);

// Joins two label texts with one space (the labels carry stray blanks of their own).
QString Birlestir(const QString& a, const QString& b);

} // namespace kts::reports
