#include "eval/result_uncertainty.h"

#include <cmath>

namespace kts::eval {

std::optional<ProofPoint> proofPoint(const Evaluation& ev, const Input& in) {
    if (!ev.Rp02 || !ev.mE || !(*ev.mE > 0) || !(in.S0 > 0) || !(in.L0 > 0)) return std::nullopt;
    const std::size_t n = std::min(in.force.size(), in.extension.size());
    // The recorded strain at the proof point: 0.2 % plastic plus the elastic part of Rp0.2 on the
    // elastic line R = mE·e + b.
    const double target = ProofPlasticStrain + (*ev.Rp02 - ev.intercept) / *ev.mE;
    auto strain = [&](std::size_t i) { return in.extension[i] / 1000.0 / in.L0; };
    std::size_t from = n, to = n;
    for (std::size_t i = std::size_t(std::max(ev.elasticTo, 1)) - 1; i < n; ++i) {
        const double e = strain(i);
        if (from == n && e >= target - ProofSlopeStrain) from = i;
        if (e <= target + ProofSlopeStrain) to = i;
        if (e > target + ProofSlopeStrain) break;
    }
    if (from == n || to == n) return std::nullopt;
    // At least two samples apart: a sparse curve takes its neighbours.
    if (to <= from) {
        if (from > 0) --from;
        if (to + 1 < n) ++to;
    }
    const double de = strain(to) - strain(from);
    if (!(de > 0)) return std::nullopt;
    ProofPoint p;
    p.slope = std::abs((in.force[to] - in.force[from]) / in.S0 / de);
    p.extensionMm = (ProofPlasticStrain + *ev.Rp02 / *ev.mE) * in.L0;
    return p;
}

ResultUncertainty evaluateUncertainty(const Evaluation& ev, const Input& in, const Equipment* eq,
                                      const Specimen& s) {
    ResultUncertainty r;
    const double S0 = in.S0 > 0 ? in.S0 : 0;
    r.proof = proofPoint(ev, in);
    auto missing = [&] {
        Uncertainty u;
        u.reason = eq ? UReason::NoValue : UReason::NoEquipment;
        return u;
    };
    // `perForce`: newtons per unit of the value (1000 for a yield in kN).
    auto stress = [&](const Value& v, double perForce = 1.0) {
        return eq && v ? stressU(eq, s, *v * S0 * perForce, *v) : missing();
    };
    auto proof = [&](const Value& v, double perForce = 1.0) {
        if (!eq || !v) return missing();
        // Without samples around the point the slope is not known: the force's part alone.
        const double slope = r.proof ? r.proof->slope / perForce : 0;
        const double extension = r.proof ? r.proof->extensionMm : 0;
        return proofU(eq, s, *v * S0 * perForce, *v, slope, extension, in.L0);
    };
    r.ReH = stress(ev.ReH);
    r.ReL = stress(ev.ReL);
    r.Rp02 = proof(ev.Rp02);
    // The anchor bolt reports its yield in kN on a force curve (S0 = 1).
    const double perForce = ev.kind == Kind::AnchorBolt ? 1000.0 : 1.0;
    r.Re = ev.Re.method == Method::ProofStrength ? proof(ev.Re, perForce) : stress(ev.Re, perForce);
    r.Fm = eq && ev.Fm ? forceU(eq, *ev.Fm) : missing();
    r.Rm = stress(ev.Rm);
    r.Agt = eq && ev.Agt ? elongationAtFmU(eq, *ev.Agt, in.L0) : missing();
    // Ag = Agt - Rm/mE: the extension system's error on the extension at Fm rules it.
    r.Ag = eq && ev.Ag && ev.Agt ? elongationAtFmU(eq, *ev.Agt, in.L0) : missing();
    r.A = eq && ev.A ? elongationAfterFractureU(eq, in.L0, in.Lu) : missing();
    return r;
}

Specimen specimenOf(const KayitData& R) {
    Specimen s;
    if (R.NumuneSekli == 2 || (R.Mlz.NumuneTip & 2) != 0) {
        s.section = Section::Rectangular;
        s.a0 = R.NumuneCapiB;
        s.b0 = R.AnmaCapiB;
    }
    return s;
}

const char* uReasonName(UReason r) {
    switch (r) {
    case UReason::None:
        return "";
    case UReason::NoEquipment:
        return "no-equipment";
    case UReason::NoForceRange:
        return "no-force-range";
    case UReason::NoExtensionClass:
        return "no-extension-class";
    case UReason::NoValue:
        return "no-value";
    }
    return "";
}

const char* uReasonText(UReason r, bool en) {
    switch (r) {
    case UReason::None:
        return "";
    case UReason::NoEquipment:
        return en ? "no equipment record of the press" : "presin teçhizat kaydı yok";
    case UReason::NoForceRange:
        return en ? "force outside the verified ranges" : "kuvvet doğrulanmış aralıkların dışında";
    case UReason::NoExtensionClass:
        return en ? "extension from the stroke, without a class" : "uzama strok ile, sınıfsız";
    case UReason::NoValue:
        return en ? "no value" : "değer yok";
    }
    return "";
}

} // namespace kts::eval
