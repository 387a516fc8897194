#include "eval/evaluation.h"

#include <algorithm>
#include <array>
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
    double low = 0, high = 0; // the window's force shares of Fm
    bool straight = false;
};

// Running sums of the raw samples (extension in µm, force in N) over 1..i. Force and extension are
// whole numbers, so these sums are exact in a double for every record this program holds, and any
// window's least squares follow from two of them without rounding trouble.
struct Sums {
    double x = 0, f = 0, xx = 0, xf = 0;
};

struct Fit {
    double slope = 0, intercept = 0; // force over extension, N per µm, and N
    bool ok = false;
};

// Least squares over the samples after `lo` up to `hi` (the running sums at both ends).
Fit fitOf(const Sums& lo, const Sums& hi, int m) {
    const double sx = hi.x - lo.x, sf = hi.f - lo.f;
    const double see = (hi.xx - lo.xx) - sx * sx / m;
    const double sef = (hi.xf - lo.xf) - sx * sf / m;
    Fit r;
    if (!(see > 0)) return r;
    r.slope = sef / see;
    r.intercept = (sf - r.slope * sx) / m;
    r.ok = std::isfinite(r.slope);
    return r;
}

// The straightest, steepest stretch of the first rise (see ElasticWindowLow and ElasticLinearity).
std::optional<Line> elasticLine(const Curve& c, double fm) {
    // The rise searched: up to the first sample at ElasticSearchTop of Fm.
    int end = 1;
    while (end < c.n && c.force(end) < ElasticSearchTop * fm)
        ++end;
    // The candidate windows, by their samples: the first at or above their bottom force up to the
    // last below their top force (the shares only grow, so one forward search serves them all).
    struct Window {
        double low = 0;
        int from = 0, to = 0, mid = 0;
    };
    constexpr int MaxWindows = 32;
    std::array<Window, MaxWindows> w{};
    int nw = 0;
    {
        auto firstAtLeast = [&](double f, int from) {
            int i = std::max(from, 1);
            while (i <= end && c.force(i) < f)
                ++i;
            return i;
        };
        int from = 1, top = 1;
        for (int k = 0; nw < MaxWindows; ++k) {
            const double low = ElasticWindowLow + k * ElasticWindowStep;
            if (low + ElasticWindowSpan > ElasticSearchTop + 1e-9) break;
            from = firstAtLeast(low * fm, from);
            top = firstAtLeast((low + ElasticWindowSpan) * fm, std::max(top, from));
            const int to = top - 1;
            if (from > end || to - from + 1 < 3) continue;
            w[std::size_t(nw++)] = {low, from, to, (from + to) / 2};
        }
    }
    if (nw == 0) return std::nullopt;
    // The running sums at the samples the windows need, in one pass.
    std::array<int, 4 * MaxWindows> at{};
    int na = 0;
    for (int k = 0; k < nw; ++k)
        for (int i : {w[std::size_t(k)].from - 1, w[std::size_t(k)].mid - 1, w[std::size_t(k)].mid,
                      w[std::size_t(k)].to})
            at[std::size_t(na++)] = i;
    std::sort(at.begin(), at.begin() + na);
    na = int(std::unique(at.begin(), at.begin() + na) - at.begin());
    std::array<Sums, 4 * MaxWindows> sums{};
    {
        Sums run;
        int j = 0;
        while (j < na && at[std::size_t(j)] <= 0)
            sums[std::size_t(j++)] = run;
        for (int i = 1; i <= end && j < na; ++i) {
            const double x = c.x(i), f = c.force(i);
            run.x += x;
            run.f += f;
            run.xx += x * x;
            run.xf += x * f;
            while (j < na && at[std::size_t(j)] == i)
                sums[std::size_t(j++)] = run;
        }
    }
    auto sumAt = [&](int i) -> const Sums& {
        return sums[std::size_t(std::lower_bound(at.begin(), at.begin() + na, i) - at.begin())];
    };
    auto fit = [&](int from, int to) { return fitOf(sumAt(from - 1), sumAt(to), to - from + 1); };

    std::optional<Line> best, steepest;
    double steepestAny = 0; // of every window with three samples or more
    for (int k = 0; k < nw; ++k) {
        const Window& v = w[std::size_t(k)];
        const Fit all = fit(v.from, v.to);
        if (!all.ok || !(all.slope > 0)) continue;
        steepestAny = std::max(steepestAny, all.slope);
        if (v.to - v.from + 1 < ElasticWindowMinSamples) continue;
        const Fit lower = fit(v.from, v.mid), upper = fit(v.mid, v.to);
        const bool straight =
            lower.ok && upper.ok && std::abs(lower.slope - upper.slope) <= ElasticLinearity * all.slope;
        Line l;
        // R = slope·e + b with e = x/(L0·1000): N/µm to N/mm² per unit strain, b the force's
        // intercept over S0.
        l.slope = all.slope * c.L0 * 1000.0 / c.S0;
        l.intercept = all.intercept / c.S0;
        l.from = v.from;
        l.to = v.to;
        l.low = v.low;
        l.high = v.low + ElasticWindowSpan;
        l.straight = straight;
        // A higher window must be steeper by more than ElasticSteepTie to win: between windows
        // as steep as each other, within the scatter of their samples, the lower one serves.
        if (!steepest || l.slope > steepest->slope * (1 + ElasticSteepTie)) steepest = l;
        if (straight && (!best || l.slope > best->slope * (1 + ElasticSteepTie))) best = l;
    }
    std::optional<Line> l = best ? best : steepest;
    // A window much flatter than a sparser stretch below it lies in the plastic part: the rise
    // holds too few samples for a slope.
    if (l && l->slope < ElasticSteepShare * steepestAny * c.L0 * 1000.0 / c.S0) return std::nullopt;
    return l;
}

// A fall of the force below `level` from sample i on: its lowest sample, and the first sample at
// which the force is back within UnloadReturnShare of the level and has stopped rising below it
// (0 when it is not back by `end`).
struct Dip {
    int bottom = 0, back = 0;
};

Dip dipFrom(const Curve& c, int i, double level, int end) {
    Dip d;
    d.bottom = i;
    for (int k = i; k < end; ++k) {
        if (c.force(k) >= level * (1 - UnloadReturnShare)) {
            // The rest of the reload up to the level belongs to it too.
            while (k + 1 < end && c.force(k) < level && c.force(k + 1) > c.force(k))
                ++k;
            d.back = k;
            return d;
        }
        if (c.force(k) < c.force(d.bottom)) d.bottom = k;
    }
    return d;
}

// Whether a dip that came back is an unloading: it went at least UnloadDepthShare below the level,
// and the rise from its bottom is elastic (at least ReloadSlopeShare of mE, or no strain taken).
bool isUnloading(const Curve& c, const Dip& d, double level, double mE) {
    if (d.back == 0 || c.force(d.bottom) >= level * (1 - UnloadDepthShare)) return false;
    const double rise = c.R(d.back) - c.R(d.bottom), run = c.e(d.back) - c.e(d.bottom);
    return run <= 0 || rise >= ReloadSlopeShare * mE * run;
}

struct UpperYield {
    int peak = 0;        // sample of ReH
    double lastRise = 0; // the rise into the peak, share of the peak
    bool sparse = false; // the rise exceeds SparseStepShare: the peak may be under-read
};

// The highest force before the first decrease of at least YieldDropShare that the force does not
// make up again within YieldConfirmStrain and that is not an unloading. Searched on the raw
// samples from `start`; a peak at or after the maximum force is the necking, not a yield.
std::optional<UpperYield> upperYield(const Curve& c, int start, int imax, double mE) {
    int peak = start;
    for (int i = start + 1; i <= c.n; ++i) {
        if (c.force(i) > c.force(peak)) {
            peak = i;
            continue;
        }
        if (c.force(i) > c.force(peak) * (1 - YieldDropShare)) continue;
        // A drop: confirmed when nothing within the next 0.05 % strain, nor in the next three
        // samples, beats the peak.
        bool confirmed = true;
        const double until = c.e(peak) + YieldConfirmStrain;
        int j = peak + 1;
        for (; j <= c.n && (c.e(j) <= until || j <= peak + YieldConfirmSamples); ++j) {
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
        // An unloading and its elastic reload are not a yield: search on from where it is back.
        const Dip d = dipFrom(c, i, c.force(peak), imax);
        if (isUnloading(c, d, c.force(peak), mE)) {
            peak = d.back;
            i = d.back;
            continue;
        }
        UpperYield u;
        u.peak = peak;
        if (peak >= 2) {
            const double step = c.force(peak) - c.force(peak - 1);
            u.lastRise = std::max(0.0, step / c.force(peak));
            u.sparse = step > SparseStepShare * c.force(peak);
        }
        return u;
    }
    return std::nullopt;
}

struct LowerYield {
    int lowest = 0;  // sample of ReL, 0 when the range holds none
    int rangeTo = 0; // first sample past the yield range
    int unloadings = 0;
};

// ReL: the lowest force of the yield range, from `from` up to where strain hardening begins
// (HardeningRiseShare), leaving out every unloading.
LowerYield lowerYield(const Curve& c, int from, int imax, double mE) {
    struct Gap {
        int a, b; // samples a .. b-1 are left out
    };
    std::vector<Gap> gaps;
    double level = c.force(from);
    for (int i = from; i < imax; ++i) {
        if (c.force(i) >= level) {
            level = c.force(i);
            continue;
        }
        if (c.force(i) >= level * (1 - UnloadDepthShare)) continue;
        const Dip d = dipFrom(c, i, level, imax);
        if (d.back == 0) break; // not back before Fm: the rest is judged as it stands
        if (isUnloading(c, d, level, mE)) {
            // Back to where the force left its level: the deep part, then the descent into it.
            int a = i;
            while (a > from && c.force(a - 1) < level * (1 - UnloadReturnShare))
                --a;
            while (a > from && c.force(a - 1) > c.force(a) && c.force(a - 1) < level)
                --a;
            gaps.push_back({a, d.back});
        }
        i = d.back - 1;
    }
    LowerYield y;
    std::size_t g = 0;
    int k = from;
    for (; k < imax; ++k) {
        if (g < gaps.size() && k >= gaps[g].a) {
            ++y.unloadings;
            k = gaps[g++].b - 1;
            continue;
        }
        if (y.lowest && c.force(k) > c.force(y.lowest) * (1 + HardeningRiseShare)) break;
        if (!y.lowest || c.force(k) < c.force(y.lowest)) y.lowest = k;
    }
    y.rangeTo = k;
    return y;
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

// Values impossible or unusual for the steels tested. Only for the kinds whose strength is a
// stress (the anchor bolt's is a force). The likely cause is named from the pattern: a strength a
// thousand times too low that is plausible in N/mm² once multiplied is a force in kN; a strength far
// too low beside an elongation far too high are swapped columns.
// `rawAgt` is the total strain at Fm from the recorded zero, %: the likely cause is named from the
// input as it stands, before an elastic line fitted to nonsense moves the origin.
void checkPlausible(Evaluation& ev, const Input& in, std::optional<double> rawAgt) {
    if (in.kind != Kind::Rebar && in.kind != Kind::Bolt) return;
    const std::optional<double> rm = ev.Rm.v;
    const std::optional<double> agt = rawAgt ? rawAgt : ev.Agt.v;
    const std::optional<double> mE = ev.mE.v;
    Implausible refuse = Implausible::None;
    if (agt && *agt > ImpossibleAgtAbove && (!rm || *rm < ImpossibleRmBelow))
        refuse = Implausible::ColumnsSwapped;
    else if (rm && *rm < ImpossibleRmBelow)
        refuse = *rm * 1000 >= UnusualRmBelow && *rm * 1000 <= ImpossibleRmAbove
                     ? Implausible::ForceInKilonewtons
                     : Implausible::StrengthTooLow;
    else if (rm && *rm > ImpossibleRmAbove)
        refuse = Implausible::StrengthTooHigh;
    else if (agt && *agt > ImpossibleAgtAbove)
        refuse = Implausible::ElongationTooHigh;
    ev.refused = refuse;
    if (refuse != Implausible::None) {
        for (Value* v :
             {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Rm, &ev.Agt, &ev.Ag, &ev.extensionAtFm, &ev.proposedLu})
            if (*v) v->warn(Warning::ImplausibleInput);
        return;
    }
    if (rm && (*rm < UnusualRmBelow || *rm > UnusualRmAbove)) {
        ev.unusual = *rm < UnusualRmBelow ? Implausible::StrengthTooLow : Implausible::StrengthTooHigh;
        ev.Rm.warn(Warning::ImplausibleInput);
    }
    if (agt && *agt > UnusualAgtAbove) {
        if (ev.unusual == Implausible::None) ev.unusual = Implausible::ElongationTooHigh;
        ev.Agt.warn(Warning::ImplausibleInput);
        if (ev.Ag) ev.Ag.warn(Warning::ImplausibleInput);
    }
    if (mE && *mE > UnusualSlopeAbove) {
        if (ev.unusual == Implausible::None) ev.unusual = Implausible::SlopeTooHigh;
        ev.mE.warn(Warning::ImplausibleInput);
    }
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
    double lowestAfter = fm;
    for (int i = imax + 1; i <= c.n; ++i)
        lowestAfter = std::min(lowestAfter, c.force(i));
    bool cutOff = !in.broke && lowestAfter > fm * (1 - CutOffFallShare);
    const std::optional<double> rawAgt =
        in.L0 > 0 ? std::optional<double>(c.x(imax) / (in.L0 * 1000) * 100) : std::nullopt;
    const double xTop = top0 == top1 ? c.x(imax) : (c.x(top0) + c.x(top1)) / 2.0;
    const Method topMethod = top0 == top1 ? Method::AtPeak : Method::FlatTopMiddle;

    // Everything that counts extension counts from one origin (see Evaluation::originExtension).
    auto fromOrigin = [&](double originMm) {
        ev.originExtension = originMm;
        if (cutOff)
            ev.extensionAtFm = missing(Reason::CurveCutOff);
        else
            ev.extensionAtFm = found(xTop / 1000.0 - originMm, topMethod, c.stored(imax));
        if (in.L0 > 0)
            ev.Agt = cutOff ? missing(Reason::CurveCutOff)
                            : found((xTop / 1000.0 - originMm) / in.L0 * 100, topMethod, c.stored(imax));
    };

    if (!(in.L0 > 0)) {
        fromOrigin(0);
        for (Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Agt, &ev.Ag, &ev.proposedLu})
            *v = missing(Reason::NoGaugeLength);
        checkPlausible(ev, in, rawAgt);
        return ev;
    }

    if (!(in.S0 > 0)) {
        fromOrigin(0);
        ev.proposedLu = missing(Reason::NoCrossSection);
        return ev;
    }

    const std::optional<Line> line = elasticLine(c, fm);
    if (!line) {
        // Without the elastic line the origin cannot be corrected: counted as recorded.
        fromOrigin(0);
        for (Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Re, &ev.Ag, &ev.proposedLu})
            *v = missing(Reason::NoElasticWindow);
        checkPlausible(ev, in, rawAgt);
        return ev;
    }
    ev.mE = found(line->slope, Method::LeastSquares);
    ev.intercept = line->intercept;
    ev.strainOrigin = -line->intercept / line->slope;
    ev.elasticFrom = c.stored(line->from);
    ev.elasticTo = c.stored(line->to);
    ev.elasticLow = line->low;
    ev.elasticHigh = line->high;
    ev.elasticStraight = line->straight;

    // A test stopped on its yield range: its maximum is the upper yield, not Fm.
    const bool stoppedInYield =
        !in.broke && !cutOff &&
        c.e(imax) - ev.strainOrigin - c.R(imax) / line->slope < StoppedInYieldPlasticStrain;
    if (stoppedInYield) {
        cutOff = true;
        ev.Rm = missing(Reason::CurveCutOff);
    }

    // Total extension counts from where the elastic line meets zero stress, so slack taken up at
    // the start adds nothing.
    fromOrigin(ev.strainOrigin * in.L0);
    if (cutOff)
        ev.Ag = missing(Reason::CurveCutOff);
    else
        ev.Ag = found(*ev.Agt - *ev.Rm / line->slope * 100, Method::LessElastic, c.stored(imax));

    // The yield. Its search starts at the window's top, or at 40 % of Fm if that comes first.
    int start = 1;
    while (start < c.n && c.force(start + 1) < ElasticWindowHigh * fm)
        ++start;
    start = std::min(start, line->to);
    // Stopped on the yield range, the drop after the maximum is the yield's: searched to the end.
    const int yieldEnd = stoppedInYield ? c.n + 1 : imax;
    const std::optional<UpperYield> up = upperYield(c, start, yieldEnd, line->slope);
    ev.Rp02 = proofStrength(c, *line);
    if (up) {
        ev.yieldPhenomenon = true;
        // ISO 6892-1 reads ReH on the recorded values: a coarse rise into the peak is said, not hidden.
        ev.ReH = found(c.R(up->peak), Method::FirstDrop, c.stored(up->peak));
        if (up->sparse) {
            ev.ReH.warn(Warning::SparseSampling);
            ev.ReH.lastRise = up->lastRise;
        }
    } else {
        ev.ReH = missing(Reason::NoYieldPhenomenon);
        ev.ReL = missing(Reason::NoYieldPhenomenon);
    }
    if (up) {
        // ReL: the yield range after the transient, up to where strain hardening begins.
        const double from = c.e(up->peak) + ReLTransientStrain;
        int i = up->peak + 1;
        while (i < yieldEnd && i <= c.n && c.e(i) < from)
            ++i;
        ev.reLSearchFrom = i <= c.n ? c.stored(i) : 0;
        const LowerYield low = i < yieldEnd && i <= c.n ? lowerYield(c, i, yieldEnd, line->slope) : LowerYield{};
        if (low.lowest == 0) {
            ev.ReL = missing(Reason::YieldRangeTooShort);
        } else {
            ev.ReL = found(c.R(low.lowest), Method::LowestPlateau, c.stored(low.lowest));
            if (low.unloadings > 0) ev.ReL.warn(Warning::UnloadingLeftOut);
            ev.yieldRangeTo = c.stored(std::min(low.rangeTo, c.n));
            ev.unloadings = low.unloadings;
        }
    }

    // What rests on a window that is not straight says so.
    if (!line->straight)
        for (Value* v : {&ev.mE, &ev.Rp02, &ev.Agt, &ev.Ag, &ev.extensionAtFm})
            if (*v) v->warn(Warning::NoStraightElasticPart);

    // The proposal for the final length: the plastic extension at fracture.
    if (!in.broke) {
        ev.proposedLu = missing(Reason::NoFracture);
    } else {
        int k = c.n;
        while (k > imax && c.force(k) < FractureForceShare * fm)
            --k;
        const double plastic = c.e(k) - ev.strainOrigin - c.R(k) / line->slope;
        ev.proposedLu = found(in.L0 * (1 + std::max(0.0, plastic)), Method::LessElastic, c.stored(k));
        if (!line->straight) ev.proposedLu.warn(Warning::NoStraightElasticPart);
    }

    checkPlausible(ev, in, rawAgt);

    // Re as the product standard reports it, with the warnings of the value it is taken from.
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

const char* warningName(Warning w) {
    switch (w) {
    case Warning::SparseSampling:
        return "sparse-sampling";
    case Warning::NoStraightElasticPart:
        return "no-straight-elastic-part";
    case Warning::UnloadingLeftOut:
        return "unloading-left-out";
    case Warning::ImplausibleInput:
        return "implausible-input";
    }
    return "";
}

const char* implausibleName(Implausible i) {
    switch (i) {
    case Implausible::None:
        return "";
    case Implausible::ForceInKilonewtons:
        return "force-in-kN?";
    case Implausible::ColumnsSwapped:
        return "columns-swapped?";
    case Implausible::StrengthTooLow:
        return "strength-too-low";
    case Implausible::StrengthTooHigh:
        return "strength-too-high";
    case Implausible::ElongationTooHigh:
        return "elongation-too-high";
    case Implausible::SlopeTooHigh:
        return "slope-too-high";
    }
    return "";
}

} // namespace kts::eval
