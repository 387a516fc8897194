#pragma once
// The bend test's certificate (test type "B"): the header and sample block of the tensile page, one
// row per test with its bar, the mandrel, the displacement set and reached, the bend angle and the
// operator's visual verdict, the force-displacement chart, and the signatories.
#include "model/bukme_muayenesi.h"
#include "model/numbers.h"
#include "reports/report_page.h"

#include <QString>
#include <array>

namespace kts::reports {

inline constexpr int BukmeKolonSayisi = 12;
// Column lefts in 280ths of the frame: test number, specimen number, grade, nominal and specimen
// diameter (or the two sides), mandrel diameter, loading rate, peak force, displacement set and
// reached, bend angle, visual inspection.
inline constexpr std::array<int, BukmeKolonSayisi> BukmeKonumlari{2,   14,  48,  82,  104, 126,
                                                                  148, 170, 194, 216, 238, 256};

// The three title lines of each column in language `dil`; `dortgen`: rectangular bars (two sides
// instead of the two diameters).
std::array<std::array<QString, 3>, BukmeKolonSayisi> BukmeBasliklari(int dil, bool dortgen);
// The cells of slot k's row.
std::array<QString, BukmeKolonSayisi> BukmeSatiri(int k, const KayitData& R, const Ayiraclar& a, int dil);
// The largest displacement the test reached, mm (the extension channel, samples 1 .. SonIndex).
double UlasilanDeplasman(const KayitData& R);
// The verdict's words: "ÇATLAK YOK" / "ÇATLAK VAR", empty when not judged.
QString BukmeKarari(BukmeSonucu s, int dil);

} // namespace kts::reports
