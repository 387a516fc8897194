#include "eval/decision.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kts::eval {

Decision decide(double value, double limit, bool lowerLimit, std::optional<double> U, DecisionRule rule) {
    // Distance beyond the limit on the good side: positive conforms under simple acceptance.
    // Values and limits come as printed (two or three decimals): a difference of rounding noise
    // is no difference, so a value printed exactly at a band's edge lands on its edge.
    const double eps = 1e-9 * std::max({1.0, std::abs(value), std::abs(limit)});
    const double margin = (lowerLimit ? value - limit : limit - value) + eps;
    Decision d;
    if (rule == DecisionRule::Simple || !U || *U < 0) {
        d.applied = DecisionRule::Simple;
        d.outcome = margin >= 0 ? Outcome::Conforms : Outcome::DoesNotConform;
        return d;
    }
    d.applied = rule;
    const double w = *U;
    if (rule == DecisionRule::Guarded) {
        d.outcome = margin >= w ? Outcome::Conforms : Outcome::DoesNotConform;
        return d;
    }
    if (margin >= w)
        d.outcome = Outcome::Conforms;
    else if (margin >= 0)
        d.outcome = Outcome::ConditionallyConforms;
    else if (margin >= -w)
        d.outcome = Outcome::ConditionallyDoesNotConform;
    else
        d.outcome = Outcome::DoesNotConform;
    return d;
}

const char* ruleName(DecisionRule r) {
    switch (r) {
    case DecisionRule::Simple:
        return "simple";
    case DecisionRule::Guarded:
        return "guarded";
    case DecisionRule::FourOutcome:
        return "four";
    }
    return "simple";
}

std::optional<DecisionRule> ruleFromName(const char* name) {
    for (DecisionRule r : {DecisionRule::Simple, DecisionRule::Guarded, DecisionRule::FourOutcome})
        if (name && std::strcmp(name, ruleName(r)) == 0) return r;
    return std::nullopt;
}

const char* outcomeName(Outcome o) {
    switch (o) {
    case Outcome::Conforms:
        return "conforms";
    case Outcome::ConditionallyConforms:
        return "conditionally-conforms";
    case Outcome::ConditionallyDoesNotConform:
        return "conditionally-does-not-conform";
    case Outcome::DoesNotConform:
        return "does-not-conform";
    }
    return "does-not-conform";
}

} // namespace kts::eval
