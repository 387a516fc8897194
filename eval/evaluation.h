#pragma once
// Every result of a tensile test, worked out from its stored curve and specimen data the way
// EN ISO 6892-1 (Annex A: what software must do) and, for reinforcing steel, EN ISO 15630-1 and
// TS 708 / EN 10080 describe. Each number says how it was found, or why it could not be. The run,
// the results tables, the chart, the reports and kts-tool read this and only format it.
// Qt Core at most: no window, no port.
#include <cstdint>
#include <optional>
#include <span>

namespace kts::eval {

// ---- thresholds (each tested at its edges) ------------------------------------------------------

// The elastic slope is fitted over the samples of the first rise whose force lies between these
// shares of the maximum force. Below the lower bound sit slack and grip settling; the upper bound
// keeps the window under the yield of every steel these standards cover (Re/Rm is at least 0.6,
// so 40 % of Fm is at most two thirds of the yield).
inline constexpr double ElasticWindowLow = 0.10;
inline constexpr double ElasticWindowHigh = 0.40;
// Fewer samples than this in the window give no slope.
inline constexpr int ElasticWindowMinSamples = 5;
// ReH: the force must fall by at least this share of the peak (ISO 6892-1 Annex A: 0.5 %)...
inline constexpr double YieldDropShare = 0.005;
// ...and not exceed the peak again over this much strain after it (ISO 6892-1 Annex A: 0.05 %).
inline constexpr double YieldConfirmStrain = 0.0005;
// A rise of more than this share of ReH between the two samples before the peak means the peak
// may lie between samples and be under-read by as much: the curve is too sparse for ReH.
inline constexpr double SparseStepShare = 0.01;
// ReL leaves out the initial transient: the samples within this much strain after ReH (the
// undershoot right after the drop). ISO 6892-1 gives no number for it; this is our rule.
inline constexpr double ReLTransientStrain = 0.002;
// The proof strength Rp0.2: 0.2 % plastic extension.
inline constexpr double ProofPlasticStrain = 0.002;
// Samples within this share of Fm around the peak make a flat top; Agt is taken at its middle.
inline constexpr double FlatTopShare = 0.0005;
// Without a recorded fracture, a curve whose maximum force lies in its last this many samples
// may have been cut off before the peak.
inline constexpr int CutOffTailSamples = 3;
// The fracture is the last sample whose force is at least this share of Fm (the samples after it
// fall towards zero).
inline constexpr double FractureForceShare = 0.4;

// ---- what goes in --------------------------------------------------------------------------------

// Which yield the product standard reports, and in which unit.
enum class Kind : std::uint8_t {
    Rebar,      // TS 708, ASTM A615M, the mesh's wire tension: Re = ReH, or Rp0.2 without a yield phenomenon
    AnchorBolt, // the same yield, as a force in kN
    Bolt,       // ISO 898-1: ReL, or Rp0.2 without a yield phenomenon
    ForceOnly,  // weld shear, nut proof load, bend: the maximum force alone
};

struct Input {
    std::span<const std::int32_t> force;     // N, samples 1..n in order
    std::span<const std::int32_t> extension; // µm on the gauge length, as many as force
    double S0 = 0;                           // original cross-section, mm² (1 for a force in N)
    double L0 = 0;                           // gauge length, mm
    double Lu = 0;                           // final length, mm; 0 when not measured
    bool broke = false;                      // the test ended with a fracture
    Kind kind = Kind::Rebar;
};

// ---- what comes out ------------------------------------------------------------------------------

enum class Method : std::uint8_t {
    None,
    LeastSquares,  // mE: least squares with an intercept over the elastic window
    FirstDrop,     // ReH: peak before the first confirmed drop
    LowestPlateau, // ReL: lowest force of the yield range after the transient
    OffsetLine,    // Rp0.2: the elastic line offset by 0.2 %
    UpperYield,    // Re taken from ReH
    LowerYield,    // Re taken from ReL
    ProofStrength, // Re taken from Rp0.2
    Peak,          // Fm, Rm: the highest force
    AtPeak,        // Agt at the sample of the maximum force
    FlatTopMiddle, // Agt at the middle of a flat top
    LessElastic,   // Ag = Agt - Rm/mE; the fracture proposal = At - Rf/mE
    FinalLength,   // A from the measured final length
};

enum class Reason : std::uint8_t {
    None,
    NoSamples,           // no positive force recorded
    NoCrossSection,      // S0 not positive
    NoGaugeLength,       // L0 not positive
    NoElasticWindow,     // too few samples in the elastic window, or no slope
    NoYieldPhenomenon,   // ReH and ReL: the curve shows none
    TooFewSamples,       // too few samples across the yield: the peak may be under-read
    YieldRangeTooShort,  // ReL: nothing left after the transient
    NotReached,          // Rp0.2: the curve ends before 0.2 % plastic extension
    CurveCutOff,         // the curve ends at its maximum without a fracture
    NoFracture,          // the test did not end with a fracture
    NoFinalLength,       // A: no final length measured
    FinalLengthTooShort, // A: final length below the gauge length
    NotApplicable,       // the kind of test has no such value
};

struct Value {
    std::optional<double> v;
    Method method = Method::None;
    Reason reason = Reason::None;
    int index = 0; // sample (1-based) the value was read at, 0 when none or interpolated away

    explicit operator bool() const { return v.has_value(); }
    double operator*() const { return *v; }
};

struct Evaluation {
    Kind kind = Kind::Rebar;
    int samples = 0;                    // n
    Value mE;                           // N/mm² per unit strain (N per unit strain when S0 is 1)
    double intercept = 0;               // b of R = mE·e + b, N/mm²: slack and settling show here
    double strainOrigin = 0;            // e0 = -b/mE: where the elastic line meets zero stress
    int elasticFrom = 0, elasticTo = 0; // the window's samples
    bool yieldPhenomenon = false;
    Value ReH, ReL, Rp02;  // N/mm² (N when S0 is 1)
    Value Re;              // the yield the product standard reports, N/mm² (kN for the anchor bolt)
    Value Fm;              // N
    Value Rm;              // N/mm² (N when S0 is 1)
    Value Agt, Ag;         // %
    Value A;               // %, from the final length
    Value extensionAtFm;   // mm, total extension at Fm on the gauge length (as recorded)
    Value proposedLu;      // mm: L0 plus the plastic extension at fracture, a proposal only
    int reLSearchFrom = 0; // first sample searched for ReL (the transient before it is left out)
};

Evaluation evaluate(const Input& in);

// Plain English and Turkish texts for methods and reasons (the evaluation view and kts-tool).
const char* methodName(Method m); // stable identifiers for JSON: "least-squares", ...
const char* reasonName(Reason r); // stable identifiers for JSON: "no-elastic-window", ...

} // namespace kts::eval
