#pragma once
// The press's capacity and the forces that must stay below it. The capacity is the one the press
// reported at the last start of this session; before any start, the one the configuration keeps
// from an earlier session (Kapasite1, kN). A force above it is refused before a test, and a test
// whose force passes it is stopped (run/kosu.h).
#include "model/definitions.h"

#include <QString>
#include <optional>

namespace kts::run {

// The capacity in N; nothing when no start report has told it and the configuration has none.
std::optional<double> PresKapasitesi(const Definitions& d);
// The capacity of a start report (N): kept for this session and in the configuration (kN, whole,
// rounded down so that the remembered capacity is never more than the press's).
void KapasiteyiHatirla(Definitions& d, Integer kapasite);

// The tensile/yield ratio taken for a grade that states neither a tensile strength nor a ratio:
// the least ratio of the ductile reinforcing steels (B420B, B500B: 1.08), so that the estimate stays
// a force the specimen will certainly reach.
inline constexpr double TahminiCekmeAkma = 1.08;

// The force (N) a set-up test of page `sayfa` must reach to be a test at all: the nut's proof
// load; a tensile specimen's section times the least tensile strength of its grade, or, for a grade
// without one, times its minimum yield and its least Rm/Re (TahminiCekmeAkma when it states none).
// Nothing for the tests that have none of these (weld, bend, anchor bolt, a grade without a
// readable limit).
std::optional<double> BeklenenKuvvet(const Definitions& d, int sayfa, const KayitData& R);

// The message of a force (N) above the capacity `kapasite` (N), from row `satir` of KosuEtiketleri
// ("... (%1 kN) ... (%2 kN) ..."); empty when the force is within it.
QString KapasiteMesaji(const Definitions& d, int satir, double kuvvet, double kapasite);

// The nut window's check of a proof load (N): the message when it exceeds the known capacity,
// otherwise empty.
QString DeneyKuvvetiKontrolu(const Definitions& d, double kuvvet);

} // namespace kts::run
