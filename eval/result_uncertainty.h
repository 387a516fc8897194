#pragma once
// The expanded uncertainty (k = 2) of each value the evaluator found, from the press's equipment
// record and the specimen: the forces and stresses from the force range that measured them, the
// proof strength with the extension system's error times the curve's slope at its point, the
// elongations from the extension system's class and the typed lengths. A value without a figure
// says why (no record of the press, the stroke without a class, ...). Qt Core at most.
#include "eval/evaluation.h"
#include "eval/uncertainty.h"
#include "model/records.h"

#include <optional>

namespace kts::eval {

// Where the proof strength was read: the curve's local slope there (N/mm² per unit strain, from
// the samples within ProofSlopeStrain either side) and the extension from the origin, mm.
struct ProofPoint {
    double slope = 0;
    double extensionMm = 0;
};
inline constexpr double ProofSlopeStrain = 0.001;
std::optional<ProofPoint> proofPoint(const Evaluation& ev, const Input& in);

struct ResultUncertainty {
    Uncertainty ReH, ReL, Rp02, Re, Fm, Rm, Agt, Ag, A;
    std::optional<ProofPoint> proof;
};

// `s` says how the cross-section entered S0 (specimenOf). The anchor bolt's values are forces
// (S0 = 1; its Re in kN).
ResultUncertainty evaluateUncertainty(const Evaluation& ev, const Input& in, const Equipment* eq,
                                      const Specimen& s);

// How a test's cross-section was found: a flat specimen's measured thickness and width
// (NumuneCapiB, AnmaCapiB); every other specimen's strength is on its nominal area.
Specimen specimenOf(const KayitData& R);

// Stable identifiers for JSON: "no-equipment", "no-force-range", "no-extension-class", "no-value".
const char* uReasonName(UReason r);
// The reason in words, Turkish or English, for the evaluation view.
const char* uReasonText(UReason r, bool english);

} // namespace kts::eval
