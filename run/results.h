#pragma once
// The result formulas of a test record, in one place: the run's evaluation, the results tables and
// the reports call these instead of working them out again. No window, no port: record in, numbers out.
#include "model/definitions.h"

#include <optional>

namespace kts::run {

// Forces at or below this (N) are not fed to the automatic yield search.
inline constexpr double AkmaAramaEsigi = 7500;
// Smoothed slope (N per µm) at or below which a step counts as flat.
inline constexpr double DuzEgim = 1.5;
// Consecutive flat steps after which the yield is taken.
inline constexpr int DuzAdimSayisi = 10;
inline constexpr Byte AkmaBulundu = 170;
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

// force × carpan / bolen; nullopt when the divisor is 0 or the result is not finite.
std::optional<double> Dayanim(double kuvvet, double carpan, double bolen);

// Cuts the part after the fracture: up to 20 trailing samples whose force is below `yuzde` % of
// the peak (threshold (fmax div 100) × yuzde) are zeroed and SonIndex goes down. Returns how many.
int KuyrukKirp(KayitData& R, Integer fmax, int yuzde);
// The percentage of the tail cut of a record: 50 on the mesh pages, 70 otherwise.
int KirpmaYuzdesi(bool hasirSayfasi);

// Peak force, strength and extension at the peak of a finished record (DayanimHesapla): writes
// KKuvveti and, unless `kaynakSayfasi`, Dayanim and MaxYukUzama (µm, the unit the tables, exports
// and reports read). The peak is searched among the stored samples only.
struct DayanimSonucu {
    Tepe tepe;
    std::optional<double> dayanim; // N/mm² (N for the anchor bolt)
    double tepeUzama = 0;          // mm, extension at the peak
};
DayanimSonucu DayanimHesapla(KayitData& R, bool kaynakSayfasi);

// Bakma_Init: every field of the yield search state 0 except Kesit.
void Bakma_Init(TAkma& a);
// One step of the yield search for a force F > 0 N and an extension E µm (sample `no`). A step in
// which the smoothed extension does not change has no finite slope: a rising force there counts
// as steep (resets the count), otherwise the step neither counts nor resets.
void AkmaNoktasiBul(TAkma& a, double GKuvvet, double GUzama, int no);
// The automatic yield of a record: the search fed with samples 1..imax (the curve up to the peak;
// past it a falling curve would count as flat). `kesit` turns the force into the yield value
// (KesitB, or 1 for the anchor bolt). Returns the yield value (force / kesit, N/mm² or N), or
// nullopt when none was found or `kesit` is not positive.
std::optional<double> OtomatikAkma(const KayitData& R, int imax, double kesit, TAkma& a);

} // namespace kts::run
