#pragma once
// How sure each result is: the expanded uncertainty U (k = 2) of a measured force, stress, proof
// strength, elongation and mass, worked out as the GUM does from the press's equipment record and the
// specimen data. A limit L taken as a rectangular distribution gives u = L/√3; independent parts add
// in quadrature; U = 2u. Each figure says why it could not be given. Qt Core at most.
#include "eval/equipment.h"

#include <cstdint>
#include <optional>

namespace kts::eval {

inline constexpr double CoverageFactor = 2.0; // k = 2: about 95 % for a normal distribution

enum class UReason : std::uint8_t {
    None,
    NoEquipment,      // no record of the press: nothing to say
    NoForceRange,     // the force lies above every verified range
    NoExtensionClass, // the extension is the press's stroke, without an ISO 9513 class
    NoValue,          // the value itself was not measured
};

struct Uncertainty {
    std::optional<double> U; // expanded, in the value's own unit
    UReason reason = UReason::None;
    explicit operator bool() const { return U.has_value(); }
};

// How the cross-section enters a stress. A rebar's or a bolt's strength is computed on its nominal
// area, which adds nothing; a machined specimen's own measured dimensions add theirs.
enum class Section : std::uint8_t { Nominal, Round, Rectangular };

struct Specimen {
    Section section = Section::Nominal;
    double d0 = 0;         // measured diameter, mm (Round)
    double a0 = 0, b0 = 0; // measured thickness and width, mm (Rectangular)
};

// The force's relative standard uncertainty, %: the class's accuracy limit (rectangular), the
// verification's own uncertainty (given at k = 2) and the resolution (rectangular over one step).
std::optional<double> forceRelativeU(const ForceRange& r, double forceN);

// F (N), a stress R = F/S0 (N/mm²), and Rm/Re or Re,act/Re,nom. `forceN` picks the range.
Uncertainty forceU(const Equipment* eq, double forceN);
Uncertainty stressU(const Equipment* eq, const Specimen& s, double forceN, double stress);
// Rp0.2 adds the extension system's error at the proof point times the curve's local slope there
// (N/mm² per unit strain): `extensionMm` is the extension on the gauge length `L0` at the point.
Uncertainty proofU(const Equipment* eq, const Specimen& s, double forceN, double stress, double localSlope,
                   double extensionMm, double L0);
// A from the typed lengths: u(A) = (100/L0)·√(u(Lu)² + (Lu/L0)²·u(L0)²).
Uncertainty elongationAfterFractureU(const Equipment* eq, double L0, double Lu);
// Agt (and Ag) from the extension system's class: its reading error at the extension and its
// gauge-length error.
Uncertainty elongationAtFmU(const Equipment* eq, double agtPercent, double L0);
// A typed mass per metre, kg/m.
Uncertainty massU(const Equipment* eq);

// The extension system's reading error limit at an extension (ISO 9513: c % of the reading or
// 3c µm, whichever is larger), mm.
double extensionErrorMm(double cls, double extensionMm);

} // namespace kts::eval
