#pragma once
// Synthetic tensile curves whose answers are known by construction, sampled as the press samples:
// at a fixed rate, with the stress rising at a set rate through the elastic part and the strain
// at a set rate after it.
#include "model/records.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace kts::eval::test {

struct Samples {
    std::vector<std::int32_t> force, extension; // N, µm
};

// Stress (N/mm²) of a strain; the curve is sampled until `epsEnd`.
struct CurveShape {
    double E = 200000;
    double S0 = 100, L0 = 200;             // mm², mm
    double stressRate = 10;                // N/mm² per second while elastic
    double strainRate = 0.0025;            // per second once plastic
    double hz = 10;                        // samples per second
    double epsElastic = 0;                 // strain up to which the curve is elastic (stress E·eps)
    double epsEnd = 0.16;                  // last strain sampled
    double toeMm = 0;                      // slack taken up at the start: extension before the force rises
    double noise = 0;                      // ± share of the force, deterministic
    std::function<double(double)> plastic; // stress past epsElastic
    bool residualAfterEnd = false;         // one sample at 1 % of the last force after the end (a fracture)
};

inline Samples sample(const CurveShape& s) {
    Samples out;
    const double dt = 1 / s.hz;
    const double tElastic = s.E * s.epsElastic / s.stressRate;
    const double toe = s.toeMm * 1000; // µm
    unsigned seed = 12345;
    auto jitter = [&] {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 16) & 0x7fff) / 16383.5 - 1.0; // -1..1
    };
    auto push = [&](double stress, double eps) {
        double f = stress * s.S0;
        if (s.noise > 0) f *= 1 + s.noise * jitter();
        out.force.push_back(std::int32_t(std::lround(f)));
        out.extension.push_back(std::int32_t(std::lround(toe + eps * s.L0 * 1000)));
    };
    // The toe: the grips settle, extension grows while the force creeps up to 2 % of the yield.
    if (toe > 0) {
        const int steps = 40;
        for (int k = 1; k <= steps; ++k) {
            const double x = double(k) / steps;
            out.force.push_back(std::int32_t(std::lround(0.02 * s.E * s.epsElastic * s.S0 * x * x)));
            out.extension.push_back(std::int32_t(std::lround(toe * x)));
        }
        // Afterwards the elastic line starts where that force would sit on it.
    }
    double last = 0;
    for (int k = 1;; ++k) {
        const double t = k * dt;
        double eps = t <= tElastic ? s.stressRate * t / s.E : s.epsElastic + s.strainRate * (t - tElastic);
        if (eps > s.epsEnd) break;
        const double stress = eps <= s.epsElastic ? s.E * eps : s.plastic(eps);
        // After a toe the elastic line takes over once it passes the toe's last force.
        if (toe > 0 && last == 0 && stress * s.S0 < out.force.back()) continue;
        push(stress, eps);
        last = stress;
    }
    if (s.residualAfterEnd) push(0.01 * last, s.epsEnd);
    return out;
}

// Hot-rolled rebar: elastic to ReH, a drop to ReL within 0.08 % strain (with an undershoot to
// `undershoot` × ReL halfway), a plateau rippling by ±`ripple` to `epsPlateau`, hardening to Rm
// at `epsUniform`, necking by 20 % to fracture at `epsFracture`.
struct RebarShape {
    double ReH = 470, ReL = 455, Rm = 540;
    double ripple = 0.004, undershoot = 1.0;
    double epsPlateau = 0.018, epsUniform = 0.11, epsFracture = 0.16;
};
inline CurveShape rebar(const RebarShape& r, double E = 200000) {
    CurveShape s;
    s.E = E;
    s.epsElastic = r.ReH / E;
    s.epsEnd = r.epsFracture;
    s.plastic = [r, E](double eps) {
        const double ey = r.ReH / E;
        if (eps < ey + 0.0008) {
            const double x = (eps - ey) / 0.0008;
            const double dip = x > 0.5 ? (1 - r.undershoot) * r.ReL * std::sin((x - 0.5) * 3.14159265) : 0;
            return r.ReH + (r.ReL - r.ReH) * std::min(1.0, 2 * x) - dip;
        }
        if (eps < r.epsPlateau) return r.ReL * (1 + r.ripple * std::sin(eps * 4000));
        if (eps < r.epsUniform) {
            const double x = (eps - r.epsPlateau) / (r.epsUniform - r.epsPlateau);
            return r.ReL + (r.Rm - r.ReL) * (1 - (1 - x) * (1 - x));
        }
        const double x = (eps - r.epsUniform) / (r.epsFracture - r.epsUniform);
        return r.Rm * (1 - 0.2 * x * x);
    };
    return s;
}

// No yield phenomenon: a Ramberg-Osgood curve e = R/E + 0.002·(R/Rp)^k up to Rm, whose 0.2 %
// proof strength is Rp exactly, then necking by 15 % to fracture. Sampled at a set stress step.
struct RoundedShape {
    double Rp = 480, Rm = 600, k = 12;
    double epsFracture = 0; // 0: 1.6 × the strain at Rm
};
inline Samples roundedCurve(const RoundedShape& r, double S0, double L0, double E = 200000,
                            double stressStep = 1.0, double* epsAtRm = nullptr) {
    Samples out;
    auto strain = [&](double R) { return R / E + 0.002 * std::pow(R / r.Rp, r.k); };
    for (double R = stressStep; R <= r.Rm; R += stressStep) {
        out.force.push_back(std::int32_t(std::lround(R * S0)));
        out.extension.push_back(std::int32_t(std::lround(strain(R) * L0 * 1000)));
    }
    const double eu = strain(r.Rm);
    if (epsAtRm) *epsAtRm = eu;
    const double ef = r.epsFracture > 0 ? r.epsFracture : 1.6 * eu;
    for (double e = eu + 0.00025; e <= ef; e += 0.00025) {
        const double x = (e - eu) / (ef - eu);
        out.force.push_back(std::int32_t(std::lround(r.Rm * (1 - 0.15 * x * x) * S0)));
        out.extension.push_back(std::int32_t(std::lround(e * L0 * 1000)));
    }
    return out;
}

// A finished test of these samples in a record: the samples, their count and the flags of a test
// that ended with a fracture.
inline void intoRecord(KayitData& R, const Samples& s) {
    for (std::size_t i = 0; i < s.force.size() && i < std::size_t(NumuneSayisi); ++i) {
        R.Kuvvet[long(i + 1)] = s.force[i];
        R.Kanal2[long(i + 1)] = s.extension[i];
    }
    R.SonIndex = Word(std::min<std::size_t>(s.force.size(), NumuneSayisi));
    R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
}

} // namespace kts::eval::test
