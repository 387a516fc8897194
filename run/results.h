#pragma once
// Helpers on a test record's stored curve: the readable samples, the first peak, the strength
// quotient and the cut of the fracture tail. The results themselves come from the evaluator through
// run/sonuclar.h. No window, no port.
#include "model/definitions.h"
#include "model/stored_results.h"

#include <optional>

namespace kts::run {

// At most this many trailing samples are cut after the fracture.
inline constexpr int KirpmaSiniri = 20;

// The number of stored samples that can be read: SonIndex held to 0..5000 (a damaged file may say
// more).
int OkunabilirSonIndex(const KayitData& R);

// The peak of the samples 1..n: the first sample strictly larger than every earlier one, starting
// from 0. imax 0 when no sample is above 0.
struct Tepe {
    Integer fmax = 0;
    int imax = 0;
};
Tepe TepeBul(const KayitData& R, int n);
inline Tepe TepeBul(const KayitData& R) {
    return TepeBul(R, OkunabilirSonIndex(R));
}

// A test that was started on the press and did not finish: stopped by the operator or the
// device, cut off by a lost line or a crash (the journal brings such a test back started), or
// ended at the press's capacity. The record's flags say it (started, not finished) in every
// version of the file, so no field is needed; its values are those of the readings it has.
// The nut test is left out: workbooks of earlier programs never mark a nut test finished (it ends
// through its hold or the stop button), and its verdict reads from the curve whether the nut held.
inline bool DeneyDurduruldu(const KayitData& R) {
    return StoppedTest(R);
}

// force × carpan / bolen; nullopt when the divisor is 0 or the result is not finite.
std::optional<double> Dayanim(double kuvvet, double carpan, double bolen);
// The strength of `kuvvet` (N) on the specimen of R: its DayanimCarpani and DayanimBoleni make it
// N/mm² for a cross-section and the force itself for the anchor bolt. The stored Dayanim, the value
// display during a run and at its end, and the table all read strength through this one quotient.
inline std::optional<double> NumuneDayanimi(const KayitData& R, double kuvvet) {
    return Dayanim(kuvvet, R.DayanimCarpani, R.DayanimBoleni);
}

// Cuts the part after the fracture: up to 20 trailing samples whose force is below `yuzde` % of
// the peak (threshold (fmax div 100) × yuzde) are zeroed and SonIndex goes down. Returns how many.
int KuyrukKirp(KayitData& R, Integer fmax, int yuzde);
// The percentage of the tail cut of a record: 50 on the mesh pages, 70 otherwise.
int KirpmaYuzdesi(bool hasirSayfasi);

} // namespace kts::run
