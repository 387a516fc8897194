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

// The elastic slope is fitted by least squares over the straightest, steepest stretch of the
// first rise. The candidates are windows of the rise whose force runs over ElasticWindowSpan of
// the maximum force, their bottoms from ElasticWindowLow in steps of ElasticWindowStep, their tops
// no higher than ElasticSearchTop. Below 10 % of Fm sit slack and grip settling; a window that
// reaches into the yield or bends with the settling of the grips is not straight.
inline constexpr double ElasticWindowLow = 0.10;
inline constexpr double ElasticWindowSpan = 0.30;
inline constexpr double ElasticWindowStep = 0.05;
inline constexpr double ElasticSearchTop = 0.90;
// The search for the upper yield starts at the chosen window's top, or at this share of Fm if
// that comes first (40 % of Fm is under the yield of every steel these standards cover: Re/Rm is
// at least 0.6).
inline constexpr double ElasticWindowHigh = 0.40;
// The linearity criterion: a window is straight when the slopes of its lower and upper halves
// (least squares each, sharing the middle sample) differ by at most this share of its own slope.
// Of the straight windows the steepest wins; where none is straight, the steepest of all serves
// and the values that rest on it carry the warning "no straight elastic part".
inline constexpr double ElasticLinearity = 0.05;
// Of two straight windows whose slopes differ by no more than this share, the lower one serves.
inline constexpr double ElasticSteepTie = 0.005;
// Fewer samples than this in a window give no slope.
inline constexpr int ElasticWindowMinSamples = 5;
// A window less than this share as steep as another window of the rise (one of three samples or
// more) lies in the plastic part: on a curve too sparse in its elastic part no slope is given.
inline constexpr double ElasticSteepShare = 0.5;
// ReH: the force must fall by at least this share of the peak (ISO 6892-1 Annex A: 0.5 %)...
inline constexpr double YieldDropShare = 0.005;
// ...and not exceed the peak again over this much strain after it (ISO 6892-1 Annex A: 0.05 %),
inline constexpr double YieldConfirmStrain = 0.0005;
// ...nor over this many samples after it: on a curve sampled coarser than 0.05 % of strain, a
// single low sample (a glitch of the line) is not a yield. Our rule.
inline constexpr int YieldConfirmSamples = 3;
// A rise of more than this share of ReH between the two samples before the peak means the peak
// may lie between samples and be under-read by as much. ISO 6892-1 defines ReH on the recorded
// values: the recorded peak is reported, with the warning "sparse sampling" and the size of the
// rise.
inline constexpr double SparseStepShare = 0.01;
// ReL leaves out the initial transient: the samples within this much strain after ReH (the
// undershoot right after the drop). ISO 6892-1 gives no number for it; this is our rule.
inline constexpr double ReLTransientStrain = 0.002;
// The yield range ends where strain hardening begins: at the first sample (unloadings left out)
// whose force lies more than this share above the lowest force of the range so far. Plateau
// ripple and noise stay well under it.
inline constexpr double HardeningRiseShare = 0.02;
// An unloading (a hold while an extensometer is taken off, an unload/reload loop, a dip of the
// line) is never a yield: a fall of at least UnloadDepthShare below the level the force held
// before it, followed by a rise back to within UnloadReturnShare of that level whose slope is at
// least ReloadSlopeShare of mE (or that takes no strain at all). From where the force leaves the
// level to where it is back, the samples are left out of the yield; the value says so.
inline constexpr double UnloadDepthShare = 0.02;
inline constexpr double UnloadReturnShare = 0.005;
inline constexpr double ReloadSlopeShare = 0.5;
// The proof strength Rp0.2: 0.2 % plastic extension.
inline constexpr double ProofPlasticStrain = 0.002;
// Samples within this share of Fm around the peak make a flat top; Agt is taken at its middle.
inline constexpr double FlatTopShare = 0.0005;
// Without a recorded fracture, the curve may have been cut off before its maximum: unless the
// force after Fm falls by at least this share of Fm (the necking has begun), Agt and Ag are not
// given. Decided from the force, not from a count of samples, so that a dense noisy curve cut on
// its flat top is caught.
inline constexpr double CutOffFallShare = 0.02;
// Without a recorded fracture, a maximum reached within this much plastic strain is no Fm: the
// test stopped on its yield range (a DUR, an overload, a lost line), before strain hardening took
// the force past the upper yield. ReH lies at the end of the elastic line (plastic strain near 0),
// however long the plateau after it; the steels tested here reach Fm at 2.5 % or more.
inline constexpr double StoppedInYieldPlasticStrain = 0.01;
// The fracture is the last sample whose force is at least this share of Fm (the samples after it
// fall towards zero).
inline constexpr double FractureForceShare = 0.4;

// Input no steel tested here can give: Rm and Agt outside these bounds refuse the curve (kts-tool
// evaluate-curve exits 1, the run warns the operator), with the likely cause.
inline constexpr double ImpossibleRmBelow = 50;   // N/mm²: a force in kN reads 1000 times too low
inline constexpr double ImpossibleRmAbove = 3000; // N/mm²: above the strongest wire
inline constexpr double ImpossibleAgtAbove = 100; // %: no steel stretches uniformly to twice its length
// Merely unusual for the steels tested: a warning on the value.
inline constexpr double UnusualRmBelow = 200;       // N/mm²
inline constexpr double UnusualRmAbove = 2000;      // N/mm²
inline constexpr double UnusualAgtAbove = 50;       // %
inline constexpr double UnusualSlopeAbove = 400000; // N/mm², about twice the modulus of steel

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

// Found values may carry warnings: the value is given and judged, but the reader is told what it
// rests on. A bit set in Value::warnings.
enum class Warning : std::uint8_t {
    SparseSampling = 1,        // the rise into the peak exceeds SparseStepShare: may be under-read
    NoStraightElasticPart = 2, // no window of the rise was straight enough
    UnloadingLeftOut = 4,      // an unloading was left out of the yield range
    ImplausibleInput = 8,      // the input gives values unusual or impossible for steel
};
inline constexpr Warning AllWarnings[] = {Warning::SparseSampling, Warning::NoStraightElasticPart,
                                          Warning::UnloadingLeftOut, Warning::ImplausibleInput};

// Why the input looks wrong, the likely cause first.
enum class Implausible : std::uint8_t {
    None,
    ForceInKilonewtons, // Rm 1000 times too low but plausible in N/mm² once multiplied
    ColumnsSwapped,     // Rm far too low and Agt far too high: force and extension swapped
    StrengthTooLow,
    StrengthTooHigh,
    ElongationTooHigh,
    SlopeTooHigh, // mE well above steel's modulus: extension in the wrong unit or gauge length
};

struct Value {
    std::optional<double> v;
    Method method = Method::None;
    Reason reason = Reason::None;
    int index = 0; // sample (1-based) the value was read at, 0 when none or interpolated away
    std::uint8_t warnings = 0; // Warning bits
    double lastRise = 0;       // SparseSampling: the last rise into the peak, share of the value

    bool has(Warning w) const { return (warnings & std::uint8_t(w)) != 0; }
    void warn(Warning w) { warnings = std::uint8_t(warnings | std::uint8_t(w)); }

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
    // Agt, Ag, the extension at Fm and the proposed final length all count from one origin: the
    // extension at which the elastic line meets zero stress (originExtension, mm = strainOrigin·L0),
    // so that slack taken up at the start adds to none of them. Without an elastic line the origin
    // is the recorded zero (originExtension 0).
    Value extensionAtFm;   // mm, total extension at Fm on the gauge length, from the origin
    Value proposedLu;      // mm: L0 plus the plastic extension at fracture, a proposal only
    int reLSearchFrom = 0; // first sample searched for ReL (the transient before it is left out)
    // Added after the first release of this interface.
    double originExtension = 0;              // mm: the recorded extension of the origin
    double elasticLow = 0, elasticHigh = 0;  // the window used, as shares of Fm
    bool elasticStraight = false;            // the window met the linearity criterion
    int yieldRangeTo = 0;                    // sample where strain hardening begins (ReL's search ends)
    int unloadings = 0;                      // unloadings left out of the yield
    Implausible refused = Implausible::None; // impossible for steel: the curve is refused
    Implausible unusual = Implausible::None; // merely unusual: the values carry a warning
};

Evaluation evaluate(const Input& in);

// Plain English and Turkish texts for methods and reasons (the evaluation view and kts-tool).
const char* methodName(Method m); // stable identifiers for JSON: "least-squares", ...
const char* reasonName(Reason r); // stable identifiers for JSON: "no-elastic-window", ...
const char* warningName(Warning w);         // "sparse-sampling", "no-straight-elastic-part", ...
const char* implausibleName(Implausible i); // "force-in-kN?", "columns-swapped?", ...

} // namespace kts::eval
