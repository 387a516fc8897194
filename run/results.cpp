#include "run/results.h"

#include <algorithm>
#include <cmath>

namespace kts::run {

int OkunabilirSonIndex(const KayitData& R) {
    return std::clamp<int>(R.SonIndex, 0, NumuneSayisi);
}

Tepe TepeBul(const KayitData& R, int n) {
    Tepe t;
    n = std::clamp(n, 0, NumuneSayisi);
    for (int i = 1; i <= n; ++i) {
        if (R.Kuvvet[i] > t.fmax) {
            t.fmax = R.Kuvvet[i];
            t.imax = i;
        }
    }
    return t;
}

std::optional<double> Dayanim(double kuvvet, double carpan, double bolen) {
    if (bolen == 0) return std::nullopt;
    const double v = kuvvet * carpan / bolen;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

int KuyrukKirp(KayitData& R, Integer fmax, int yuzde) {
    const Integer esik = (fmax / 100) * yuzde;
    int kesilen = 0;
    for (int k = 0; k < KirpmaSiniri; ++k) {
        if (R.SonIndex < 1 || R.SonIndex > NumuneSayisi) break;
        if (R.Kuvvet[R.SonIndex] >= esik) break;
        R.Kuvvet[R.SonIndex] = 0;
        --R.SonIndex;
        ++kesilen;
    }
    return kesilen;
}

int KirpmaYuzdesi(bool hasirSayfasi) {
    return hasirSayfasi ? 50 : 70;
}

DayanimSonucu DayanimHesapla(KayitData& R, bool kaynakSayfasi) {
    DayanimSonucu s;
    s.tepe = TepeBul(R);
    R.KKuvveti = s.tepe.fmax;
    if (s.tepe.fmax == 0 || kaynakSayfasi) return s;
    s.dayanim = Dayanim(s.tepe.fmax, R.DayanimCarpani, R.DayanimBoleni);
    if (s.dayanim) R.Dayanim = *s.dayanim;
    R.MaxYukUzama = R.Kanal2[s.tepe.imax];
    s.tepeUzama = R.Kanal2[s.tepe.imax] / 1000.0;
    return s;
}

void Bakma_Init(TAkma& a) {
    const double kesit = a.Kesit;
    a = TAkma{};
    a.Kesit = kesit;
}

void AkmaNoktasiBul(TAkma& a, double F, double E, int /*no*/) {
    if (F > a.BuyukKuvvet) a.BuyukKuvvet = F;
    a.OrtKuvvet = (3 * a.OrtKuvvet + F) / 4;
    a.OrtUzama = (3 * a.OrtUzama + E) / 4;
    if (a.OrtKuvvetIlk != 0 && a.OrtUzamaIlk != 0 && a.OrtUzama == a.OrtUzamaIlk) {
        // No extension change: a rising force is a steep step; otherwise the step has no slope.
        if (a.OrtKuvvet > a.OrtKuvvetIlk) a.T0_Count = 0;
    } else if (a.OrtKuvvetIlk != 0 && a.OrtUzamaIlk != 0) {
        a.OrtTurev = (a.OrtKuvvet - a.OrtKuvvetIlk) / (a.OrtUzama - a.OrtUzamaIlk);
        if (a.OrtTurev > DuzEgim) {
            a.T0_Count = 0;
        } else {
            ++a.T0_Count;
            if (a.T0_Count > DuzAdimSayisi && a.T0_Ok != AkmaBulundu && a.Kesit > 0) {
                a.T0_Akma = a.OrtKuvvet / a.Kesit;
                a.T0_Ok = AkmaBulundu;
            }
        }
    }
    a.OrtKuvvetIlk = a.OrtKuvvet;
    a.OrtUzamaIlk = a.OrtUzama;
    a.OncekiKuvvet = F;
    a.OncekiUzama = E;
}

std::optional<double> OtomatikAkma(const KayitData& R, int imax, double kesit, TAkma& a) {
    a.Kesit = kesit;
    Bakma_Init(a);
    if (!(kesit > 0)) return std::nullopt;
    const int n = std::min(imax, OkunabilirSonIndex(R));
    for (int i = 1; i <= n; ++i) {
        const double F = R.Kuvvet[i];
        if (F > AkmaAramaEsigi) AkmaNoktasiBul(a, F, R.Kanal2[i], i);
    }
    if (a.T0_Ok != AkmaBulundu) return std::nullopt;
    return a.T0_Akma;
}

} // namespace kts::run
