#pragma once
// Does a test conform to its grade? Each measured value against the limit its own record carries
// (the grade's texts copied into the test when it was set up), and a lot's statistics against the
// same limits. Three answers: conforms, does not conform, cannot decide, the last always with its
// reason; the four-outcome decision rule adds the two conditional ones. Each judged value carries
// its expanded uncertainty U and the decision rule that judged it. Qt Core at most.
#include "eval/decision.h"
#include "eval/evaluation.h"
#include "eval/result_uncertainty.h"
#include "model/records.h"

#include <QString>
#include <optional>
#include <vector>

namespace kts::eval {

// The conditional verdicts come from the four-outcome rule only: within U above the limit
// (conditionally conforms) or within U below it (conditionally does not conform).
enum class Verdict : std::uint8_t {
    Conforms,
    DoesNotConform,
    CannotDecide,
    ConditionallyConforms,
    ConditionallyDoesNotConform,
};
inline constexpr Verdict AllVerdicts[] = {Verdict::Conforms, Verdict::ConditionallyConforms,
                                          Verdict::ConditionallyDoesNotConform, Verdict::DoesNotConform,
                                          Verdict::CannotDecide};

// The properties a grade limits.
enum class Property : std::uint8_t {
    Re,        // yield, N/mm² (kN for the anchor bolt)
    Rm,        // tensile strength, N/mm² (kN for the anchor bolt)
    RmRe,      // Rm/Re
    ReActNom,  // Re,act / Re,nom: the measured yield over the grade's minimum
    A,         // elongation after fracture, %
    Agt,       // total elongation at maximum force, %
    Mass,      // mass per metre, kg/m
    ProofLoad, // nut: the lowest force while held, kN, against the proof load less 2 %
    WeldShear, // mesh weld: the shear force, kN, against the joint's required strength
};

enum class Bound : std::uint8_t { Min, Max };

// Why a value could not be judged.
enum class Undecided : std::uint8_t {
    None,
    LimitEmpty,      // the grade gives no limit for it
    LimitUnreadable, // the limit's text is not a number
    ValueMissing,    // the value was not measured or not evaluable (see `reason`)
};

// A limit as read from its text: both decimal separators are taken ("1,15" and "1.15").
struct Limit {
    std::optional<double> value;
    QString text;
    bool empty() const { return text.trimmed().isEmpty(); }
};
Limit readLimit(const QString& text);

struct Judgement {
    Property property = Property::Re;
    Bound bound = Bound::Min;
    Verdict verdict = Verdict::CannotDecide;
    std::optional<double> measured; // as shown and printed: rounded to the decimals of its column
    Limit limit;
    Undecided undecided = Undecided::None;
    Reason reason = Reason::None; // the evaluator's, when the value is missing
    // The expanded uncertainty (k = 2) of the measured value, rounded to its decimals as printed, or
    // why there is none.
    std::optional<double> U;
    UReason uReason = UReason::NoEquipment;
    // The rule that decided: the laboratory's, or simple acceptance where U is missing (a guarded or
    // four-outcome rule needs it) and for a lot's characteristic values (the product standard's own
    // statistical rule, which the product standard itself lays down).
    DecisionRule rule = DecisionRule::Simple;
};

// How a laboratory judges: its decision rule, the press's equipment record that gives U (none: no
// U, simple acceptance) and, for a yield from the proof strength, where on the curve it was read.
struct Judging {
    DecisionRule rule = DecisionRule::Simple;
    const Equipment* equipment = nullptr;
    std::optional<ProofPoint> proof;
};

struct TestVerdict {
    std::vector<Judgement> items; // the properties the test's kind limits
    DecisionRule rule = DecisionRule::Simple; // the laboratory's rule the test was judged by
    // The worst of the items whose grade sets a limit: a property the grade leaves empty is shown
    // as undecided but asks nothing of the test; an unreadable limit or a missing value does.
    Verdict overall = Verdict::CannotDecide;
    const Judgement* find(Property p) const; // the first item of the property
    // The worst verdict of the items of a property (a bar's mass is held from below and above).
    std::optional<Verdict> verdictOf(Property p) const;
};

// The limits a record carries for a property (empty text: none), and whether they bound from
// below or above. An ISO 898-1 test keeps the elongation limits of its specimen-table row in the
// record's own fields (Malzeme_KopmaUzama, Malzeme_MaxYukteUzama), not in its grade.
Bound boundOf(Property p);
QString limitText(const KayitData& R, Property p);

// The decimals a value is shown and printed with, and so judged at: the mass per metre with three
// ("0.000" in the table and on the certificate), the ISO 898-1 elongation with one ("0.0"), every
// other value with two.
int decimalsOf(Property p, Kind k);

// TS 708 / EN 10080: a bar's mass per metre lies within this share of its nominal mass, above as
// well as below: 6 % up to 8 mm, 4.5 % above.
inline constexpr double MassToleranceUpTo8mm = 0.06;
inline constexpr double MassToleranceAbove8mm = 0.045;
double massTolerance(double d);
// Steel's 7.85 kg/dm³ times the nominal section π·d²/4: the nominal mass per metre (kg/m) the
// product standards tabulate and the material window shows beside the minimum.
inline constexpr double SteelKgPerMm2Metre = 7.85e-3;
double nominalMass(double d);
// The largest mass per metre of a TS 708 bar of nominal diameter d, rounded to the three decimals
// it is shown with; nothing without a diameter.
std::optional<double> maximumMass(double d);

// The values of a finished test as the certificate prints them: the stored yield (automatic or
// manual), strength, ratios and elongation after fracture from the record, Agt from the curve.
// A TS 708 bar's mass is judged against the grade's minimum and the standard's maximum. The ratio
// Re,act/Re,nom is judged only when the grade states its nominal yield.
// Weld shear, nut and bend tests get no verdict here (an empty list, overall CannotDecide).
// Each value's U: Re and Rm from the force range that measured them (and the cross-section where
// the specimen's own dimensions gave it), a yield from Rp0.2 adding the extension's part; Rm/Re from
// both forces (taken as independent: an overestimate, the class's error is much alike at both);
// Re,act/Re,nom from Re; A from the typed lengths; Agt from the extension system; the mass from
// its typed resolution.
TestVerdict judgeTest(const KayitData& R, const Evaluation& ev, Kind kind, const Judging& how = {});

// A nut held its proof load when the force reached it and, to the end of the hold, never fell more
// than this share below it (our rule: the proof-load standard asks that the nut neither strips
// nor breaks; a controller's hold wobbles a little around the load).
inline constexpr double NutHoldShare = 0.98;
TestVerdict judgeNut(const KayitData& R, const Judging& how = {});
// A mesh joint's shear force against the required strength its record carries (KaynakDayanimi).
TestVerdict judgeWeld(const KayitData& R, const Judging& how = {});

// Combining verdicts, the worse wins: does not conform, conditionally does not conform, cannot
// decide, conditionally conforms, conforms.
Verdict worst(Verdict a, Verdict b);

// ---- lots ------------------------------------------------------------------------------------------

// From this many specimens on, a lot is also judged by its characteristic values.
inline constexpr int CharacteristicMinSpecimens = 15;
// Confidence of the characteristic values.
inline constexpr double CharacteristicConfidence = 0.90;
// The fraction a characteristic value covers: 95 % for the yield, 90 % for the ratios and Agt.
// 0 for a property judged on its individual values only.
double characteristicFraction(Property p);

// The one-sided normal tolerance factor k for n specimens, fraction p and confidence c:
// k = t'(n-1, z_p·√n; c)/√n with t' the quantile of the non-central t distribution.
double toleranceFactor(int n, double p, double confidence = CharacteristicConfidence);

struct PropertyStats {
    Property property = Property::Re;
    int n = 0;
    double mean = 0, sd = 0, min = 0, max = 0;
    std::optional<double> characteristic; // mean - k·s (mean + k·s for an upper limit), n >= 15
    double k = 0;
    Judgement judgement; // the characteristic value against the limit (n >= 15)
};

struct LotVerdict {
    std::vector<PropertyStats> stats;
    Verdict overall = Verdict::CannotDecide;
    bool statistical = false; // n >= 15: judged on the characteristic values too
    int specimens = 0;
};

// A lot: the tests of one diameter and grade (their limits are the same; the first test's are
// used). Below 15 specimens its verdict is that of its tests; from 15 on every characteristic value
// must meet its limit as well. The characteristic values are judged by the product standard's own
// statistical rule, whatever the laboratory's decision rule (their judgement's `rule` is Simple):
// the product standard lays that rule down itself (ILAC-G8 leaves such a rule as it stands).
LotVerdict judgeLot(const std::vector<const TestVerdict*>& tests);

// Stable identifiers for JSON and the texts on screen and paper.
const char* propertyName(Property p);
const char* verdictName(Verdict v);
const char* undecidedName(Undecided u);
QString verdictText(Verdict v, bool english);   // "UYGUN" / "CONFORMS", ...
// "Karar kuralı: ..." / "Decision rule: ...", as certificates that print verdicts name it.
QString ruleText(DecisionRule r, bool english);
// The conditional verdicts and the rule from a Verdict of the four-outcome rule.
Verdict verdictOf(Outcome o);
QString propertyText(Property p, bool english); // "Re", "kütle" / "mass", ...

} // namespace kts::eval
