#pragma once
// Which rule turns a measured value and its uncertainty into "conforms" (ISO/IEC 17025 7.8.6;
// ILAC-G8:09/2019). The laboratory chooses one; every certificate that prints verdicts names it.
// Qt Core at most.
#include <cstdint>
#include <optional>

namespace kts::eval {

enum class DecisionRule : std::uint8_t {
    Simple,      // conforms at or beyond the limit: the product standards' own rule
    Guarded,     // conforms only beyond the limit by U (guard band w = U), otherwise does not conform
    FourOutcome, // conforms / conditionally conforms / conditionally does not / does not conform
};

enum class Outcome : std::uint8_t {
    Conforms,
    ConditionallyConforms,       // within U on the good side of the limit (four-outcome only)
    ConditionallyDoesNotConform, // within U on the bad side of the limit (four-outcome only)
    DoesNotConform,
};

struct Decision {
    Outcome outcome = Outcome::DoesNotConform;
    // The rule that decided: a guarded or four-outcome rule needs U; without it the value is
    // judged by simple acceptance, and says so here.
    DecisionRule applied = DecisionRule::Simple;
};

// `lowerLimit`: the limit is a minimum (value ≥ limit conforms); otherwise a maximum
// (value ≤ limit). The value is compared as printed; U is the expanded uncertainty (k = 2) in the
// value's unit. Equality with a band's edge falls on the side of the limit: a value exactly at
// limit + U conforms under the guarded rule, one exactly at limit − U conditionally does not.
Decision decide(double value, double limit, bool lowerLimit, std::optional<double> U, DecisionRule rule);

// Stable identifiers for the configuration and JSON: "simple", "guarded", "four".
const char* ruleName(DecisionRule r);
std::optional<DecisionRule> ruleFromName(const char* name);
const char* outcomeName(Outcome o); // "conforms", "conditionally-conforms", ...

} // namespace kts::eval
