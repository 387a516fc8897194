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

} // namespace kts::run
