#include "eval/evaluation.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kts::eval {
namespace {

Value found(double v, Method m, int index = 0) {
    Value x;
    x.v = v;
    x.method = m;
    x.index = index;
    return x;
}

Value missing(Reason r) {
    Value x;
    x.reason = r;
    return x;
}

// The curve as stress over strain, 1-based. Samples the press never delivered (a sequence number
// skipped on a damaged line leaves its place at zero force and zero extension) are left out;
// `at` maps back to the stored sample's number.
struct Curve {
    std::vector<std::int32_t> F, X;
    std::vector<int> at;
    double S0 = 1, L0 = 1;
    int n = 0;
    double R(int i) const { return F[std::size_t(i - 1)] / S0; }
    double e(int i) const { return X[std::size_t(i - 1)] / (L0 * 1000.0); }
    double force(int i) const { return F[std::size_t(i - 1)]; }
    double x(int i) const { return X[std::size_t(i - 1)]; }
    int stored(int i) const { return i > 0 ? at[std::size_t(i - 1)] : 0; }
};

Curve curveOf(const Input& in, int n) {
    Curve c;
    c.S0 = in.S0 > 0 ? in.S0 : 1.0;
    c.L0 = in.L0 > 0 ? in.L0 : 1.0;
    c.F.reserve(std::size_t(n));
    c.X.reserve(std::size_t(n));
    c.at.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const std::int32_t f = in.force[std::size_t(i)], x = in.extension[std::size_t(i)];
        if (f == 0 && x == 0) continue;
        c.F.push_back(f);
        c.X.push_back(x);
        c.at.push_back(i + 1);
    }
    c.n = int(c.F.size());
    return c;
}

// The first sample strictly above every earlier one (ties keep the first), 0 when none is above 0.
int firstPeak(const Curve& c) {
    int imax = 0;
    double fmax = 0;
    for (int i = 1; i <= c.n; ++i) {
        if (c.force(i) > fmax) {
            fmax = c.force(i);
            imax = i;
        }
    }
    return imax;
}

struct Line {
    double slope = 0, intercept = 0;
    int from = 0, to = 0;
};

// Least squares of R on e, with an intercept, over the samples of the first rise between the
// window's shares of Fm.
std::optional<Line> elasticLine(const Curve& c, double fm) {
    const double lo = ElasticWindowLow * fm, hi = ElasticWindowHigh * fm;
    int from = 0, to = 0;
    for (int i = 1; i <= c.n; ++i) {
        const double f = c.force(i);
        if (f >= hi) break; // the first rise ends at the window's top
        if (f >= lo) {
            if (from == 0) from = i;
            to = i;
        }
    }
    if (from == 0 || to - from + 1 < ElasticWindowMinSamples) return std::nullopt;
    // Centred sums: the strains are small beside their mean, and this keeps the fit exact.
    const int m = to - from + 1;
    double me = 0, mr = 0;
    for (int i = from; i <= to; ++i) {
        me += c.e(i);
        mr += c.R(i);
    }
    me /= m;
    mr /= m;
    double see = 0, ser = 0;
    for (int i = from; i <= to; ++i) {
        const double de = c.e(i) - me;
        see += de * de;
        ser += de * (c.R(i) - mr);
    }
    if (!(see > 0)) return std::nullopt;
    Line l;
    l.slope = ser / see;
    l.intercept = mr - l.slope * me;
    l.from = from;
    l.to = to;
    if (!(l.slope > 0) || !std::isfinite(l.slope)) return std::nullopt;
    return l;
}

struct UpperYield {
    int peak = 0;        // sample of ReH
    bool sparse = false; // the rise into the peak is too coarse to trust its height
};

// The highest force before the first decrease of at least YieldDropShare that the force does not
// make up again within YieldConfirmStrain. Searched on the raw samples from the elastic window's
// top; a peak at or after the maximum force is the necking, not a yield.
std::optional<UpperYield> upperYield(const Curve& c, int start, int imax) {
    int peak = start;
    for (int i = start + 1; i <= c.n; ++i) {
        if (c.force(i) > c.force(peak)) {
            peak = i;
            continue;
        }
        if (c.force(i) > c.force(peak) * (1 - YieldDropShare)) continue;
        // A drop: confirmed when nothing within the next 0.05 % strain beats the peak.
        bool confirmed = true;
        const double until = c.e(peak) + YieldConfirmStrain;
        int j = peak + 1;
        for (; j <= c.n && c.e(j) <= until; ++j) {
            if (c.force(j) > c.force(peak)) {
                confirmed = false;
                break;
            }
        }
        if (!confirmed) {
            peak = j;
            i = j;
            continue;
        }
        if (peak >= imax) return std::nullopt;
        UpperYield u;
        u.peak = peak;
        if (peak >= 2) {
            const double step = c.force(peak) - c.force(peak - 1);
            u.sparse = step > SparseStepShare * c.force(peak);
        }
        return u;
    }
    return std::nullopt;
}

// Rp0.2: the first sample after the elastic window whose plastic strain reaches 0.2 %,
// interpolated with the one before.
Value proofStrength(const Curve& c, const Line& l) {
    auto ep = [&](int i) { return c.e(i) - (c.R(i) - l.intercept) / l.slope; };
    for (int i = l.to + 1; i <= c.n; ++i) {
        const double p = ep(i);
        if (p < ProofPlasticStrain) continue;
        const double p0 = ep(i - 1);
        const double t = p > p0 ? (ProofPlasticStrain - p0) / (p - p0) : 1.0;
        const double r = c.R(i - 1) + std::clamp(t, 0.0, 1.0) * (c.R(i) - c.R(i - 1));
        return found(r, Method::OffsetLine, c.stored(i));
    }
    return missing(Reason::NotReached);
}

} // namespace

Evaluation evaluate(const Input& in) {
    Evaluation ev;
    ev.kind = in.kind;
    const int n = int(std::min(in.force.size(), in.extension.size()));
    ev.samples = n;
    const Curve c = curveOf(in, n);

    // A from the measured final length does not need the curve.
    if (in.kind == Kind::ForceOnly)
        ev.A = missing(Reason::NotApplicable);
    else if (!(in.L0 > 0))
        ev.A = missing(Reason::NoGaugeLength);
    else if (!(in.Lu > 0))
        ev.A = missing(Reason::NoFinalLength);
    else if (in.Lu < in.L0)
        ev.A = missing(Reason::FinalLengthTooShort);
    else
        ev.A = found((in.Lu - in.L0) / in.L0 * 100, Method::FinalLength);

    const int imax = firstPeak(c);
    if (imax == 0) {
        for (Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Fm, &ev.Rm, &ev.Agt, &ev.Ag,
                         &ev.extensionAtFm, &ev.proposedLu})
            *v = missing(Reason::NoSamples);
        return ev;
    }
    const double fm = c.force(imax);
    ev.Fm = found(fm, Method::Peak, c.stored(imax));

    const bool tension = in.kind != Kind::ForceOnly;
    auto notApplicable = [&] {
        for (Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Rm, &ev.Agt, &ev.Ag, &ev.proposedLu})
            *v = missing(Reason::NotApplicable);
    };
    if (!tension) {
        notApplicable();
        ev.extensionAtFm = found(c.x(imax) / 1000.0, Method::AtPeak, c.stored(imax));
        return ev;
    }
    if (!(in.S0 > 0)) {
        for (Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Rm, &ev.Ag})
            *v = missing(Reason::NoCrossSection);
    } else {
        ev.Rm = found(fm / in.S0, Method::Peak, c.stored(imax));
    }

    // Where the maximum lies: a flat top's middle, and whether the curve was cut there.
    const double band = fm * (1 - FlatTopShare);
    int top0 = imax, top1 = imax;
    while (top0 > 1 && c.force(top0 - 1) >= band)
        --top0;
    while (top1 < c.n && c.force(top1 + 1) >= band)
        ++top1;
    const bool cutOff = !in.broke && imax > c.n - CutOffTailSamples;
    const double xTop = top0 == top1 ? c.x(imax) : (c.x(top0) + c.x(top1)) / 2.0;
    const Method topMethod = top0 == top1 ? Method::AtPeak : Method::FlatTopMiddle;
    if (cutOff)
        ev.extensionAtFm = missing(Reason::CurveCutOff);
    else
        ev.extensionAtFm = found(xTop / 1000.0, topMethod, c.stored(imax));

    if (!(in.L0 > 0)) {
        for (Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Agt, &ev.Ag, &ev.proposedLu})
            *v = missing(Reason::NoGaugeLength);
        return ev;
    }

    if (!(in.S0 > 0)) {
        ev.Agt = cutOff ? missing(Reason::CurveCutOff)
                        : found(xTop / (in.L0 * 1000) * 100, topMethod, c.stored(imax));
        ev.proposedLu = missing(Reason::NoCrossSection);
        return ev;
    }

    const std::optional<Line> line = elasticLine(c, fm);
    if (!line) {
        for (Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Ag, &ev.proposedLu})
            *v = missing(Reason::NoElasticWindow);
        // Without the elastic line the origin cannot be corrected: Agt as recorded.
        ev.Agt = cutOff ? missing(Reason::CurveCutOff)
                        : found(xTop / (in.L0 * 1000) * 100, topMethod, c.stored(imax));
        return ev;
    }
    ev.mE = found(line->slope, Method::LeastSquares);
    ev.intercept = line->intercept;
    ev.strainOrigin = -line->intercept / line->slope;
    ev.elasticFrom = c.stored(line->from);
    ev.elasticTo = c.stored(line->to);

    // Total extension counts from where the elastic line meets zero stress, so slack taken up at
    // the start adds nothing.
    if (cutOff) {
        ev.Agt = missing(Reason::CurveCutOff);
        ev.Ag = missing(Reason::CurveCutOff);
    } else {
        const double agt = (xTop / (in.L0 * 1000) - ev.strainOrigin) * 100;
        ev.Agt = found(agt, topMethod, c.stored(imax));
        ev.Ag = found(agt - *ev.Rm / line->slope * 100, Method::LessElastic, c.stored(imax));
    }

    // The yield.
    const std::optional<UpperYield> up = upperYield(c, line->to, imax);
    ev.Rp02 = proofStrength(c, *line);
    if (up && up->sparse) {
        ev.yieldPhenomenon = true;
        ev.ReH = missing(Reason::TooFewSamples);
        ev.ReH.index = c.stored(up->peak);
    } else if (up) {
        ev.yieldPhenomenon = true;
        ev.ReH = found(c.R(up->peak), Method::FirstDrop, c.stored(up->peak));
    } else {
        ev.ReH = missing(Reason::NoYieldPhenomenon);
        ev.ReL = missing(Reason::NoYieldPhenomenon);
    }
    if (up) {
        // ReL: the lowest force from the end of the transient up to the maximum force (past the
        // yield range the force only rises until Fm).
        const double from = c.e(up->peak) + ReLTransientStrain;
        int i = up->peak + 1;
        while (i < imax && c.e(i) < from)
            ++i;
        ev.reLSearchFrom = c.stored(i);
        if (i >= imax) {
            ev.ReL = missing(Reason::YieldRangeTooShort);
        } else {
            int lo = i;
            for (int j = i; j < imax; ++j)
                if (c.force(j) < c.force(lo)) lo = j;
            ev.ReL = found(c.R(lo), Method::LowestPlateau, c.stored(lo));
        }
    }

    // Re as the product standard reports it.
    const double unit = in.kind == Kind::AnchorBolt ? 1.0 / 1000 : 1.0; // the anchor bolt's in kN
    auto asRe = [&](const Value& v, Method m) {
        Value r = v;
        if (r.v) {
            r.v = *r.v * unit;
            r.method = m;
        }
        return r;
    };
    if (!ev.yieldPhenomenon)
        ev.Re = asRe(ev.Rp02, Method::ProofStrength);
    else if (in.kind == Kind::Bolt)
        ev.Re = asRe(ev.ReL, Method::LowerYield);
    else
        ev.Re = asRe(ev.ReH, Method::UpperYield);

    // The proposal for the final length: the plastic extension at fracture.
    if (!in.broke) {
        ev.proposedLu = missing(Reason::NoFracture);
    } else {
        int k = c.n;
        while (k > imax && c.force(k) < FractureForceShare * fm)
            --k;
        const double plastic = c.e(k) - ev.strainOrigin - c.R(k) / line->slope;
        ev.proposedLu = found(in.L0 * (1 + std::max(0.0, plastic)), Method::LessElastic, c.stored(k));
    }
    return ev;
}

const char* methodName(Method m) {
    switch (m) {
    case Method::None:
        return "none";
    case Method::LeastSquares:
        return "least-squares";
    case Method::FirstDrop:
        return "first-drop";
    case Method::LowestPlateau:
        return "lowest-after-transient";
    case Method::OffsetLine:
        return "offset-line";
    case Method::UpperYield:
        return "upper-yield";
    case Method::LowerYield:
        return "lower-yield";
    case Method::ProofStrength:
        return "proof-strength";
    case Method::Peak:
        return "peak";
    case Method::AtPeak:
        return "at-peak";
    case Method::FlatTopMiddle:
        return "flat-top-middle";
    case Method::LessElastic:
        return "less-elastic";
    case Method::FinalLength:
        return "final-length";
    }
    return "none";
}

const char* reasonName(Reason r) {
    switch (r) {
    case Reason::None:
        return "";
    case Reason::NoSamples:
        return "no-samples";
    case Reason::NoCrossSection:
        return "no-cross-section";
    case Reason::NoGaugeLength:
        return "no-gauge-length";
    case Reason::NoElasticWindow:
        return "no-elastic-window";
    case Reason::NoYieldPhenomenon:
        return "no-yield-phenomenon";
    case Reason::TooFewSamples:
        return "too-few-samples-across-yield";
    case Reason::YieldRangeTooShort:
        return "yield-range-too-short";
    case Reason::NotReached:
        return "curve-ends-before-offset";
    case Reason::CurveCutOff:
        return "curve-cut-off";
    case Reason::NoFracture:
        return "no-fracture";
    case Reason::NoFinalLength:
        return "no-final-length";
    case Reason::FinalLengthTooShort:
        return "final-length-below-gauge-length";
    case Reason::NotApplicable:
        return "not-applicable";
    }
    return "";
}

} // namespace kts::eval
