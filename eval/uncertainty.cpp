#include "eval/uncertainty.h"

#include <algorithm>
#include <cmath>

namespace kts::eval {
namespace {

const double Sqrt3 = std::sqrt(3.0);
const double Sqrt12 = std::sqrt(12.0);

Uncertainty none(UReason r) {
    Uncertainty u;
    u.reason = r;
    return u;
}

Uncertainty expanded(double standard) {
    Uncertainty u;
    u.U = CoverageFactor * standard;
    return u;
}

// The cross-section's relative standard uncertainty, % (0 for a nominal area).
double sectionRelativeU(const Equipment& eq, const Specimen& s) {
    const double ul = eq.lengthResolutionMm / Sqrt3; // a typed length within ± its resolution
    switch (s.section) {
    case Section::Nominal:
        return 0;
    case Section::Round:
        return s.d0 > 0 ? 100.0 * 2.0 * ul / s.d0 : 0; // S0 = πd²/4: twice d's share
    case Section::Rectangular: {
        const double ra = s.a0 > 0 ? ul / s.a0 : 0, rb = s.b0 > 0 ? ul / s.b0 : 0;
        return 100.0 * std::hypot(ra, rb);
    }
    }
    return 0;
}

// The relative standard uncertainty of a stress, %, or why there is none.
std::optional<double> stressRelativeU(const Equipment& eq, const Specimen& s, double forceN, UReason& why) {
    const ForceRange* r = rangeFor(eq, forceN);
    if (!r) {
        why = UReason::NoForceRange;
        return std::nullopt;
    }
    const auto uf = forceRelativeU(*r, forceN);
    if (!uf) {
        why = UReason::NoForceRange;
        return std::nullopt;
    }
    return std::hypot(*uf, sectionRelativeU(eq, s));
}

} // namespace

std::optional<double> forceRelativeU(const ForceRange& r, double forceN) {
    const auto limits = forceClassLimits(r.cls);
    if (!limits || !(forceN > 0)) return std::nullopt;
    const double accuracy = limits->accuracy / Sqrt3;
    const double verification = r.calUPercent / CoverageFactor;
    const double resolution = 100.0 * r.resolutionN / (Sqrt12 * forceN);
    return std::sqrt(accuracy * accuracy + verification * verification + resolution * resolution);
}

Uncertainty forceU(const Equipment* eq, double forceN) {
    if (!eq) return none(UReason::NoEquipment);
    if (!(forceN > 0)) return none(UReason::NoValue);
    const ForceRange* r = rangeFor(*eq, forceN);
    const auto rel = r ? forceRelativeU(*r, forceN) : std::nullopt;
    if (!rel) return none(UReason::NoForceRange);
    return expanded(*rel / 100.0 * forceN);
}

Uncertainty stressU(const Equipment* eq, const Specimen& s, double forceN, double stress) {
    if (!eq) return none(UReason::NoEquipment);
    if (!(forceN > 0) || !(stress > 0)) return none(UReason::NoValue);
    UReason why = UReason::None;
    const auto rel = stressRelativeU(*eq, s, forceN, why);
    if (!rel) return none(why);
    return expanded(*rel / 100.0 * stress);
}

double extensionErrorMm(double cls, double extensionMm) {
    return std::max(cls / 100.0 * std::abs(extensionMm), 3.0 * cls / 1000.0);
}

Uncertainty proofU(const Equipment* eq, const Specimen& s, double forceN, double stress, double localSlope,
                   double extensionMm, double L0) {
    if (!eq) return none(UReason::NoEquipment);
    if (!(forceN > 0) || !(stress > 0) || !(L0 > 0)) return none(UReason::NoValue);
    if (!eq->extension.cls) return none(UReason::NoExtensionClass);
    UReason why = UReason::None;
    const auto rel = stressRelativeU(*eq, s, forceN, why);
    if (!rel) return none(why);
    const double c = *eq->extension.cls;
    // The strain at the proof point is off by the reading error and by the gauge length's error
    // (c % of L0, which scales the strain by as much); both limits taken as rectangular.
    const double strain = extensionMm / L0;
    const double uStrain = std::hypot(extensionErrorMm(c, extensionMm) / L0, c / 100.0 * strain) / Sqrt3;
    const double fromForce = *rel / 100.0 * stress;
    const double fromExtension = std::abs(localSlope) * uStrain;
    return expanded(std::hypot(fromForce, fromExtension));
}

Uncertainty elongationAfterFractureU(const Equipment* eq, double L0, double Lu) {
    if (!eq) return none(UReason::NoEquipment);
    if (!(L0 > 0) || !(Lu > 0)) return none(UReason::NoValue);
    const double u = eq->lengthResolutionMm / Sqrt3;
    return expanded(100.0 / L0 * std::sqrt(u * u + (Lu / L0) * (Lu / L0) * u * u));
}

Uncertainty elongationAtFmU(const Equipment* eq, double agtPercent, double L0) {
    if (!eq) return none(UReason::NoEquipment);
    if (!(L0 > 0) || !(agtPercent > 0)) return none(UReason::NoValue);
    if (!eq->extension.cls) return none(UReason::NoExtensionClass);
    const double c = *eq->extension.cls;
    const double extension = agtPercent / 100.0 * L0;
    const double reading = extensionErrorMm(c, extension) / extension; // relative
    const double gauge = c / 100.0;                                    // relative
    return expanded(agtPercent * std::hypot(reading, gauge) / Sqrt3);
}

Uncertainty massU(const Equipment* eq) {
    if (!eq) return none(UReason::NoEquipment);
    return expanded(eq->massResolutionKg / Sqrt3);
}

} // namespace kts::eval
