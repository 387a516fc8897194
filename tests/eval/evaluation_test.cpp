// The evaluator against curves whose answers are known by construction.
#include "eval/evaluation.h"

#include "tests/eval/curves.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace kts::eval;
using namespace kts::eval::test;

namespace {

Evaluation run(const Samples& s, double S0, double L0, Kind kind = Kind::Rebar, bool broke = true,
               double Lu = 0) {
    Input in;
    in.force = s.force;
    in.extension = s.extension;
    in.S0 = S0;
    in.L0 = L0;
    in.Lu = Lu;
    in.broke = broke;
    in.kind = kind;
    return evaluate(in);
}

// Relative closeness: `tol` as a share of the expected value.
::testing::AssertionResult near(const Value& v, double expected, double tol) {
    if (!v) return ::testing::AssertionFailure() << "no value, reason " << reasonName(v.reason);
    if (std::abs(*v - expected) <= tol * std::abs(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << *v << " is not within " << tol * 100 << " % of " << expected;
}

struct CurveCase {
    const char* name;
    CurveShape shape;
    bool yield; // a yield phenomenon
    double ReH; // 0: none
    double ReL; // 0: none
    double Rm;
    double Agt; // %: total strain at Fm
    double tol; // share, for ReH, ReL and Rm
};

// The plateau's lowest point: ReL less its ripple.
constexpr double PlateauLow = 455 * (1 - 0.004);

std::vector<CurveCase> rebarCases() {
    std::vector<CurveCase> cs;
    cs.push_back({"upper yield with drop", rebar({}), true, 470, PlateauLow, 540, 11, 0.002});
    {
        RebarShape r;
        r.undershoot = 0.97; // a transient dip to 441 right after the drop: not the lower yield
        cs.push_back({"undershoot after the drop", rebar(r), true, 470, PlateauLow, 540, 11, 0.002});
    }
    {
        CurveShape s = rebar({});
        s.toeMm = 0.6; // slack: 0.6 mm of extension before the force rises
        cs.push_back({"slack at the start", s, true, 470, PlateauLow, 540, 11, 0.002});
    }
    {
        CurveShape s = rebar({});
        s.noise = 0.002;
        cs.push_back({"plateau with ripple and noise", s, true, 470, PlateauLow * 0.998, 540, 11, 0.006});
    }
    {
        CurveShape s = rebar({});
        s.L0 = 60; // a short gauge length (5·d of a 12 mm bar) and a thick bar
        s.S0 = 804;
        cs.push_back({"short gauge length, thick bar", s, true, 470, PlateauLow, 540, 11, 0.002});
    }
    {
        RebarShape r;
        r.ReH = 520;
        r.ReL = 505;
        r.Rm = 620;
        r.epsPlateau = 520.0 / 200000 + 0.006; // a short plateau (quenched and tempered)
        r.epsUniform = 0.09;
        r.epsFracture = 0.13;
        cs.push_back({"short plateau", rebar(r), true, 520, 505 * 0.996, 620, 9, 0.002});
    }
    {
        // A flat top: the force holds Fm from 9 % to 11 % strain; Agt is its middle, 10 %.
        CurveShape s = rebar({});
        const auto base = s.plastic;
        s.plastic = [base](double eps) {
            if (eps < 0.09) return std::min(base(eps), 540.0 - (0.09 - eps) * 1000);
            if (eps < 0.11) return 540.0;
            return base(eps);
        };
        cs.push_back({"flat top", s, true, 470, PlateauLow, 540, 10, 0.002});
    }
    return cs;
}

TEST(EvaluationTest, KnownCurves) {
    for (const CurveCase& c : rebarCases()) {
        SCOPED_TRACE(c.name);
        const Samples s = sample(c.shape);
        const Evaluation ev = run(s, c.shape.S0, c.shape.L0);
        EXPECT_EQ(ev.yieldPhenomenon, c.yield);
        EXPECT_TRUE(near(ev.mE, c.shape.E, 0.01));
        EXPECT_TRUE(near(ev.ReH, c.ReH, c.tol));
        EXPECT_TRUE(near(ev.ReL, c.ReL, c.tol));
        EXPECT_TRUE(near(ev.Re, c.ReH, c.tol));
        EXPECT_EQ(ev.Re.method, Method::UpperYield);
        EXPECT_TRUE(near(ev.Rm, c.Rm, c.tol));
        EXPECT_TRUE(near(ev.Fm, c.Rm * c.shape.S0, c.tol));
        // Agt within 0.15 points: the flat-top band shifts the middle a little towards the side
        // where the curve is flatter.
        ASSERT_TRUE(ev.Agt);
        EXPECT_NEAR(*ev.Agt, c.Agt, 0.15);
        ASSERT_TRUE(ev.Ag);
        EXPECT_NEAR(*ev.Ag, c.Agt - c.Rm / c.shape.E * 100, 0.15);
        // The transient right after ReH is left out of the search for ReL.
        ASSERT_GT(ev.reLSearchFrom, ev.ReH.index);
    }
}

// Without a yield phenomenon the yield is the 0.2 % proof strength, exactly Rp of a
// Ramberg-Osgood curve.
TEST(EvaluationTest, NoYieldPhenomenonGivesTheProofStrength) {
    struct Case {
        const char* name;
        RoundedShape shape;
        double S0, L0;
        Kind kind;
        double unit; // Re's unit per N/mm²
    } cases[] = {
        {"cold-worked bar", {480, 600, 12}, 78.54, 80, Kind::Rebar, 1},
        {"bolt, class 8.8", {690, 850, 15}, 84.3, 60, Kind::Bolt, 1},
        {"anchor bolt, force in kN", {330000, 400000, 12}, 1, 320, Kind::AnchorBolt, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double eu = 0;
        const double E = c.kind == Kind::AnchorBolt ? 120000 * 804 : 200000;
        const double step = c.kind == Kind::AnchorBolt ? 800 : 1;
        const Samples s = roundedCurve(c.shape, c.S0, c.L0, E, step, &eu);
        const Evaluation ev = run(s, c.S0, c.L0, c.kind);
        EXPECT_FALSE(ev.yieldPhenomenon);
        EXPECT_EQ(ev.ReH.reason, Reason::NoYieldPhenomenon);
        EXPECT_EQ(ev.ReL.reason, Reason::NoYieldPhenomenon);
        EXPECT_TRUE(near(ev.Rp02, c.shape.Rp, 0.003));
        EXPECT_TRUE(near(ev.Re, c.shape.Rp * c.unit, 0.003));
        EXPECT_EQ(ev.Re.method, Method::ProofStrength);
        EXPECT_TRUE(near(ev.Rm, c.shape.Rm, 0.001));
        ASSERT_TRUE(ev.Agt);
        EXPECT_NEAR(*ev.Agt, eu * 100, 0.1);
    }
}

// A bolt's yield is the lower yield when its curve shows one.
TEST(EvaluationTest, ABoltWithAYieldPhenomenonReportsTheLowerYield) {
    const CurveShape s = rebar({});
    const Evaluation ev = run(sample(s), s.S0, s.L0, Kind::Bolt);
    EXPECT_TRUE(near(ev.Re, PlateauLow, 0.002));
    EXPECT_EQ(ev.Re.method, Method::LowerYield);
}

// Slack at the start shifts neither the proof strength nor the elongations: the strain counts
// from where the elastic line meets zero stress.
TEST(EvaluationTest, SlackMovesTheOriginNotTheResults) {
    const RoundedShape r{480, 600, 12};
    double eu = 0;
    Samples s = roundedCurve(r, 100, 100, 200000, 1, &eu);
    // 0.8 mm of slack: every extension shifted, with a creeping force in front.
    for (auto& x : s.extension)
        x += 800;
    Samples toe;
    for (int k = 1; k <= 20; ++k) {
        toe.force.push_back(k * 20);
        toe.extension.push_back(k * 38);
    }
    toe.force.insert(toe.force.end(), s.force.begin() + 4, s.force.end());
    toe.extension.insert(toe.extension.end(), s.extension.begin() + 4, s.extension.end());
    const Evaluation ev = run(toe, 100, 100);
    EXPECT_TRUE(near(ev.Rp02, 480, 0.003));
    EXPECT_NEAR(ev.strainOrigin, 0.008, 0.0002);
    ASSERT_TRUE(ev.Agt);
    EXPECT_NEAR(*ev.Agt, eu * 100, 0.1);
}

// A damaged line can skip sequence numbers: their places stay at zero force and zero extension
// and must read as missing samples, not as a drop of the force to nothing.
TEST(EvaluationTest, SamplesNeverDeliveredAreLeftOut) {
    const RoundedShape r{480, 600, 12};
    double eu = 0;
    Samples s = roundedCurve(r, 100, 100, 200000, 1, &eu);
    const auto top = std::size_t(std::max_element(s.force.begin(), s.force.end()) - s.force.begin());
    for (std::size_t k : {std::size_t(150), std::size_t(151), top - 12, top - 11, top - 10, top - 9}) {
        s.force[k] = 0;
        s.extension[k] = 0;
    }
    const Evaluation ev = run(s, 100, 100);
    EXPECT_FALSE(ev.yieldPhenomenon);
    EXPECT_TRUE(near(ev.Re, 480, 0.003));
    EXPECT_TRUE(near(ev.mE, 200000, 0.01));
    EXPECT_EQ(ev.Fm.index, int(top) + 1); // numbered as stored
}

TEST(EvaluationTest, ValuesThatCannotBeFoundSayWhy) {
    {
        SCOPED_TRACE("curve cut before the peak");
        CurveShape s = rebar({});
        s.epsEnd = 0.08;
        const Evaluation ev = run(sample(s), s.S0, s.L0, Kind::Rebar, /*broke=*/false);
        EXPECT_TRUE(near(ev.ReH, 470, 0.002)); // the yield lies before the cut
        EXPECT_EQ(ev.Agt.reason, Reason::CurveCutOff);
        EXPECT_EQ(ev.Ag.reason, Reason::CurveCutOff);
        EXPECT_EQ(ev.proposedLu.reason, Reason::NoFracture);
    }
    {
        // ISO 6892-1 reads ReH on the recorded values: the recorded peak is given, with a warning
        // that carries the last rise (10 N/mm² a sample: about 2 % of ReH).
        SCOPED_TRACE("too few samples across the yield");
        CurveShape s = rebar({});
        s.hz = 1;
        const Evaluation ev = run(sample(s), s.S0, s.L0);
        EXPECT_TRUE(ev.yieldPhenomenon);
        EXPECT_TRUE(near(ev.ReH, 470, 0.025)); // under-read by at most the last rise
        ASSERT_TRUE(ev.ReH.has(Warning::SparseSampling));
        EXPECT_NEAR(ev.ReH.lastRise, 10.0 / 470, 0.003);
        EXPECT_TRUE(ev.Re);
        EXPECT_TRUE(ev.Re.has(Warning::SparseSampling)); // the reported yield carries it on
    }
    {
        SCOPED_TRACE("no elastic window");
        const Samples s{{10000, 30000, 50000, 54000, 50000}, {100, 1000, 5000, 20000, 30000}};
        const Evaluation ev = run(s, 100, 200);
        EXPECT_EQ(ev.mE.reason, Reason::NoElasticWindow);
        EXPECT_EQ(ev.Re.reason, Reason::NoElasticWindow);
        EXPECT_TRUE(near(ev.Rm, 540, 1e-9)); // the strength does not need it
    }
    {
        SCOPED_TRACE("no samples");
        const Evaluation ev = run({}, 100, 200);
        EXPECT_EQ(ev.Fm.reason, Reason::NoSamples);
        EXPECT_EQ(ev.Re.reason, Reason::NoSamples);
    }
    {
        SCOPED_TRACE("no cross-section, no gauge length");
        const Samples s = sample(rebar({}));
        EXPECT_EQ(run(s, 0, 200).Re.reason, Reason::NoCrossSection);
        EXPECT_EQ(run(s, 100, 0).Re.reason, Reason::NoGaugeLength);
        EXPECT_TRUE(run(s, 0, 200).Fm); // the force is still known
    }
}

// The fracture is the last sample whose force is still 40 % of Fm: one 2 mm past the end of the
// curve at that share is the fracture the proposal reads, one newton below it is not.
TEST(EvaluationTest, TheFractureIsTheLastSampleAtFortyPerCentOfFm) {
    const Samples s = sample(rebar({}));
    const int n = int(s.force.size());
    const std::int32_t fm = *std::max_element(s.force.begin(), s.force.end());
    const std::int32_t edge = (2 * fm + 4) / 5; // the least whole newton at 40 % of Fm
    for (const auto& [force, fracture] : {std::pair{edge, n + 1}, std::pair{edge - 1, n}}) {
        Samples t = s;
        t.force.push_back(force);
        t.extension.push_back(s.extension.back() + 2000);
        const Evaluation ev = run(t, 100, 200);
        ASSERT_TRUE(ev.proposedLu) << force;
        EXPECT_EQ(ev.proposedLu.index, fracture) << force << " N of Fm " << fm << " N";
    }
}

TEST(EvaluationTest, ElongationAfterFractureAndTheProposal) {
    CurveShape s = rebar({});
    s.residualAfterEnd = true; // the force falls to 1 % at the fracture
    const Samples smp = sample(s);
    const Evaluation measured = run(smp, s.S0, s.L0, Kind::Rebar, true, 230);
    EXPECT_TRUE(near(measured.A, 15, 1e-9));
    EXPECT_EQ(measured.A.method, Method::FinalLength);
    // Fracture at 16 % strain under 432 N/mm² (540 less 20 % necking): plastic 16 % - 432/E.
    EXPECT_TRUE(near(measured.proposedLu, 200 * (1 + 0.16 - 432.0 / 200000), 0.0005));

    EXPECT_EQ(run(smp, s.S0, s.L0, Kind::Rebar, true, 0).A.reason, Reason::NoFinalLength);
    EXPECT_EQ(run(smp, s.S0, s.L0, Kind::Rebar, true, 150).A.reason, Reason::FinalLengthTooShort);
    const Value zero = run(smp, s.S0, s.L0, Kind::Rebar, true, 200).A; // equal lengths: 0 %
    ASSERT_TRUE(zero);
    EXPECT_DOUBLE_EQ(*zero, 0);
}

TEST(EvaluationTest, ForceOnlyTestsHaveTheirPeakAlone) {
    const Samples s{{1000, 3000, 5000, 5000, 2000}, {10, 20, 30, 40, 50}};
    const Evaluation ev = run(s, 0, 0, Kind::ForceOnly);
    EXPECT_TRUE(near(ev.Fm, 5000, 0));
    EXPECT_EQ(ev.Fm.index, 3); // two equal peaks: the first
    EXPECT_EQ(ev.Re.reason, Reason::NotApplicable);
    EXPECT_EQ(ev.Rm.reason, Reason::NotApplicable);
}

// ---- thresholds at their edges -------------------------------------------------------------------

// A hand-made curve in stress and strain (S0 100 mm², L0 100 mm): elastic at E = 200000 in steps
// of 2 N/mm² to a peak, then what the case adds, then hardening to 600 and a fracture.
struct Hand {
    std::vector<std::pair<double, double>> pts; // (R, e)
    Hand& elasticTo(double R, double step = 2) {
        for (double r = step; r <= R + 1e-9; r += step)
            pts.push_back({r, r / 200000});
        return *this;
    }
    double lastE() const { return pts.back().second; }
    Hand& at(double R, double de) {
        pts.push_back({R, lastE() + de});
        return *this;
    }
    Hand& harden() {
        const double R0 = pts.back().first;
        for (int k = 1; k <= 60; ++k)
            at(R0 + (600 - R0) * (1 - (1 - k / 60.0) * (1 - k / 60.0)), 0.001);
        for (int k = 1; k <= 20; ++k)
            at(600 - 4 * k, 0.001);
        return *this;
    }
    // An elastic unloading from the last stress down to `to` and the reload back up, at `slope`
    // (N/mm² per unit strain), in steps of `step` N/mm².
    Hand& loop(double to, double slope = 200000, double step = 25) {
        const double R0 = pts.back().first;
        for (double r = R0 - step; r > to + 1e-9; r -= step)
            at(r, -step / slope);
        at(to, -(pts.back().first - to) / slope);
        for (double r = to + step; r < R0 - 1e-9; r += step)
            at(r, step / slope);
        at(R0, (R0 - pts.back().first) / slope);
        return *this;
    }
    Samples samples() const {
        Samples s;
        for (auto [R, e] : pts) {
            s.force.push_back(std::int32_t(std::lround(R * 100)));
            s.extension.push_back(std::int32_t(std::lround(e * 100 * 1000)));
        }
        return s;
    }
};

TEST(EvaluationTest, YieldDropThresholds) {
    struct Case {
        const char* name;
        double drop;         // share of the peak the force falls by
        double recoverAfter; // strain after the peak at which it climbs above it again; 0: never;
                             // -k: k low samples 0.1 % of strain apart, then above the peak
        bool yield;
    } cases[] = {
        {"drop of 0.6 %", 0.006, 0, true},
        {"drop of 0.4 %", 0.004, 0, false},
        {"made up within 0.04 %", 0.006, 0.0004, false},
        {"made up after 0.06 %", 0.006, 0.0006, true},
        // Coarse sampling (0.1 % of strain a sample): one low sample is a glitch, three are a drop.
        {"one low sample", 0.006, -1, false},
        {"three low samples", 0.006, -3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand h;
        h.elasticTo(500);
        const double low = 500 * (1 - c.drop);
        if (c.recoverAfter < 0) {
            // Samples 0.1 % of strain apart: the low ones, then above the peak.
            for (int k = 0; k < -int(c.recoverAfter); ++k)
                h.at(low, 0.001);
            h.at(501, 0.001);
            h.harden();
            const Evaluation ev = run(h.samples(), 100, 100);
            EXPECT_EQ(ev.yieldPhenomenon, c.yield);
            continue;
        }
        h.at(low, 0.0001);
        if (c.recoverAfter > 0) {
            for (double e = 0.0002; e < c.recoverAfter - 1e-9; e += 0.0001)
                h.at(low, 0.0001);
            h.at(501, 0.0001);
        } else {
            for (int k = 0; k < 30; ++k)
                h.at(low, 0.0001);
        }
        h.harden();
        const Evaluation ev = run(h.samples(), 100, 100);
        EXPECT_EQ(ev.yieldPhenomenon, c.yield);
        if (c.yield)
            EXPECT_TRUE(near(ev.ReH, 500, 1e-9));
        else
            EXPECT_EQ(ev.Re.method, Method::ProofStrength);
    }
}

TEST(EvaluationTest, SparseAndElasticWindowThresholds) {
    // The rise into the peak: 0.9 % of it is dense enough, 1.1 % is not.
    for (auto [step, sparse] : {std::pair{4.5, false}, std::pair{5.5, true}}) {
        SCOPED_TRACE(step);
        Hand h;
        h.elasticTo(480);
        for (double R : {500 - step, 500.0})
            h.pts.push_back({R, R / 200000});
        h.at(480, 0.0001);
        for (int k = 0; k < 30; ++k)
            h.at(480, 0.0001);
        h.harden();
        const Evaluation ev = run(h.samples(), 100, 100);
        EXPECT_TRUE(near(ev.ReH, 500, 1e-9));
        EXPECT_EQ(ev.ReH.has(Warning::SparseSampling), sparse);
        if (sparse) {
            EXPECT_NEAR(ev.ReH.lastRise, step / 500, 1e-9);
        }
    }
    // The lowest elastic window (60 to 240 N/mm² of a 600 peak) needs five samples; the windows
    // above it reach into the hardening, which is far flatter than the sparse rise below.
    for (auto [inWindow, found] : {std::pair{4, false}, std::pair{5, true}}) {
        SCOPED_TRACE(inWindow);
        Hand h;
        const double step = 180.0 / inWindow; // samples at 60+step/2, ... below 240
        h.pts.push_back({30, 30.0 / 200000});
        for (int k = 0; k < inWindow; ++k) {
            const double R = 60 + step * (k + 0.5);
            h.pts.push_back({R, R / 200000});
        }
        h.pts.push_back({300, 300.0 / 200000});
        h.harden();
        EXPECT_EQ(bool(run(h.samples(), 100, 100).mE), found);
    }
}

TEST(EvaluationTest, FlatTopBand) {
    // Samples at 0.04 % below Fm belong to the top, at 0.06 % they do not.
    for (auto [below, middle] : {std::pair{0.0004, true}, std::pair{0.0006, false}}) {
        SCOPED_TRACE(below);
        Hand h;
        h.elasticTo(400).harden(); // peak 600 at the 60th hardening step
        auto& p = h.pts;
        const std::size_t top = std::size_t(std::max_element(p.begin(), p.end()) - p.begin());
        p[top - 1].first = 600 * (1 - below);
        p[top + 1].first = 600 * (1 - below);
        // Make the neighbours' neighbours clearly lower so the top is three samples wide at most.
        p[top - 2].first = 590;
        p[top + 2].first = 590;
        const Evaluation ev = run(h.samples(), 100, 100);
        ASSERT_TRUE(ev.Agt);
        EXPECT_EQ(ev.Agt.method, middle ? Method::FlatTopMiddle : Method::AtPeak);
    }
}

TEST(EvaluationTest, TransientAndCutOffThresholds) {
    // A dip right after the drop: within 0.2 % strain of ReH it is the transient, left out of ReL;
    // beyond it, it is part of the yielding.
    for (auto [after, counted] : {std::pair{0.0015, false}, std::pair{0.0025, true}}) {
        SCOPED_TRACE(after);
        Hand h;
        h.elasticTo(500);
        const double e0 = h.lastE();
        for (double e = 0.0001; e < 0.01; e += 0.0001)
            h.pts.push_back({std::abs(e - after) < 1e-9 ? 470.0 : 480.0, e0 + e});
        h.harden();
        const Evaluation ev = run(h.samples(), 100, 100);
        EXPECT_TRUE(near(ev.ReL, counted ? 470 : 480, 1e-9));
    }
    // Without a fracture, the curve counts as cut off unless the force after Fm has fallen by 2 %:
    // a fall of 1.9 % (600 to 588.6) is not enough, 2.1 % (to 587.4) is, however many samples follow.
    for (auto [fall, samplesAfter, cut] : {std::tuple{0.019, 1, true}, std::tuple{0.019, 40, true},
                                           std::tuple{0.021, 1, false}, std::tuple{0.021, 40, false}}) {
        SCOPED_TRACE(testing::Message() << fall << " over " << samplesAfter);
        Hand h;
        h.elasticTo(400);
        for (int k = 1; k <= 40; ++k)
            h.at(400 + 5 * k, 0.001);
        for (int k = 1; k <= samplesAfter; ++k)
            h.at(600 * (1 - fall * k / samplesAfter), 0.0001);
        const Evaluation ev = run(h.samples(), 100, 100, Kind::Rebar, /*broke=*/false);
        EXPECT_EQ(ev.Agt.reason == Reason::CurveCutOff, cut);
        EXPECT_EQ(ev.extensionAtFm.reason == Reason::CurveCutOff, cut);
    }
}

// A test of curve `s` (sampled as `full`) stopped, without a fracture, at strain `eps`.
Evaluation stoppedAt(const CurveShape& s, const Samples& full, double eps) {
    Samples c;
    for (std::size_t i = 0; i < full.force.size() && full.extension[i] <= eps * s.L0 * 1000; ++i) {
        c.force.push_back(full.force[i]);
        c.extension.push_back(full.extension[i]);
    }
    return run(c, s.S0, s.L0, Kind::Rebar, /*broke=*/false);
}

// A dense noisy curve (about 7,500 samples, ±0.3 % noise) cut anywhere on its flat top is flagged;
// cut well into the necking it is not. The flat top holds 540 N/mm² from 9 % to 11 % strain; the
// necking falls as 540·(1 - 0.2·x²), x = (e - 0.11)/0.05: by 0.5 % at 11.8 %, by 4 % at 13.2 %.
TEST(EvaluationTest, CutOffOnDenseNoisyCurves) {
    CurveShape s = rebar({});
    const auto base = s.plastic;
    s.plastic = [base](double eps) {
        if (eps < 0.09) return std::min(base(eps), 540.0 - (0.09 - eps) * 1000);
        if (eps < 0.11) return 540.0;
        return base(eps);
    };
    s.hz = 70;
    s.noise = 0.003;
    const Samples full = sample(s);
    ASSERT_GT(full.force.size(), 7000u);
    auto cutAt = [&](double eps) { return stoppedAt(s, full, eps); };
    for (double eps : {0.092, 0.095, 0.1, 0.105, 0.109, 0.111, 0.114, 0.118}) {
        SCOPED_TRACE(eps);
        EXPECT_EQ(cutAt(eps).Agt.reason, Reason::CurveCutOff);
    }
    for (double eps : {0.132, 0.14, 0.15}) {
        SCOPED_TRACE(eps);
        const Evaluation ev = cutAt(eps);
        ASSERT_TRUE(ev.Agt) << reasonName(ev.Agt.reason);
        EXPECT_GE(*ev.Agt, 8.9); // on the flat top (the noise moves the highest sample along it)
        EXPECT_LE(*ev.Agt, 11.1);
    }
}

// A test stopped on its yield range (DUR, an overload, a lost line) never reached Fm: its highest
// force is the upper yield. The rebar curve (ReH 470 at 0.235 % strain, plateau 455 to 1.8 %) cut
// anywhere on its plateau gives ReH 470 and ReL 455 by construction, and no Rm, Agt or Ag; cut
// after the hardening has passed ReH it is the ordinary cut-off (Rm kept, Agt not); a curve without
// a yield phenomenon cut in its necking keeps its Rm (the Ramberg-Osgood curve's 600).
TEST(EvaluationTest, AStopOnTheYieldRangeHasNoTensileStrength) {
    CurveShape s = rebar({});
    s.hz = 20;
    const Samples full = sample(s);
    auto cutAt = [&](double eps) { return stoppedAt(s, full, eps); };
    for (double eps : {0.006, 0.012, 0.0175}) {
        SCOPED_TRACE(eps);
        const Evaluation ev = cutAt(eps);
        EXPECT_FALSE(ev.Rm);
        EXPECT_EQ(ev.Rm.reason, Reason::CurveCutOff);
        EXPECT_EQ(ev.Agt.reason, Reason::CurveCutOff);
        EXPECT_FALSE(ev.Ag);
        EXPECT_TRUE(near(ev.ReH, 470, 0.5));
        EXPECT_TRUE(near(ev.Re, 470, 0.5));
        EXPECT_TRUE(near(ev.ReL, 455 * (1 - 0.004), 1.0)); // the plateau's ripple at its lowest
    }
    // Hardening above 470 (at about 3.3 % strain): the highest force is on the rise, not ReH.
    const Evaluation rising = cutAt(0.05);
    EXPECT_TRUE(rising.Rm);
    EXPECT_EQ(rising.Agt.reason, Reason::CurveCutOff);
    EXPECT_TRUE(near(rising.ReH, 470, 0.5));

    double epsAtRm = 0;
    Samples r = roundedCurve({}, 100, 100, 200000, 1.0, &epsAtRm);
    Samples necking;
    for (std::size_t i = 0; i < r.force.size() && r.extension[i] <= (epsAtRm + 0.01) * 100 * 1000; ++i) {
        necking.force.push_back(r.force[i]);
        necking.extension.push_back(r.extension[i]);
    }
    const Evaluation ro = run(necking, 100, 100, Kind::Rebar, /*broke=*/false);
    EXPECT_TRUE(near(ro.Rm, 600, 0.5));
}

// ---- real curves: unloadings, bent starts, implausible input ------------------------------------

// A plate yielding at 395 N/mm² (S0 100 mm², L0 100 mm): elastic to ReH 410, down to the plateau
// of 395 within 0.05 % strain, the plateau in steps of 0.02 % to `plateauTo`, then hardening to
// 600 and necking. `onPlateau` runs at the plateau's strain `at` (after the transient), and
// `inHardening` after the 20th hardening step (about 3.7 % strain past the plateau).
Samples plate(double plateauTo, const std::function<void(Hand&)>& onPlateau = {}, double at = 0.01,
              const std::function<void(Hand&)>& inHardening = {}) {
    Hand h;
    h.elasticTo(410);
    h.at(395, 0.0005);
    bool done = false;
    while (h.lastE() < plateauTo) {
        h.at(395, 0.0002);
        if (!done && onPlateau && h.lastE() >= at) {
            onPlateau(h);
            done = true;
        }
    }
    const double R0 = 395;
    for (int k = 1; k <= 60; ++k) {
        h.at(R0 + (600 - R0) * (1 - (1 - k / 60.0) * (1 - k / 60.0)), 0.001);
        if (k == 20 && inHardening) inHardening(h);
    }
    for (int k = 1; k <= 20; ++k)
        h.at(600 - 4 * k, 0.001);
    return h.samples();
}

// ReL is the lowest force of the yield range: an unloading (a hold, an unload/reload loop, a dip of
// the line) is never a yield, and past the start of strain hardening nothing is. For a bolt, Re is
// ReL and so the same. Every answer is the plateau's 395 N/mm² by construction, except where a case
// puts a genuine lower point into the yield range.
TEST(EvaluationTest, LowerYieldLeavesOutUnloadings) {
    struct Case {
        const char* name;
        std::function<void(Hand&)> plateau, hardening;
        double ReL;
        bool warned; // "unloading left out"
    } cases[] = {
        {"no feature", {}, {}, 395, false},
        {"unload/reload loop inside the yield range", [](Hand& h) { h.loop(20); }, {}, 395, true},
        {"unload/reload loop after the yield range", {}, [](Hand& h) { h.loop(20); }, 395, false},
        {"5 % hold-sag",
         [](Hand& h) {
             for (int k = 1; k <= 10; ++k) // the force relaxes at a held extension
                 h.at(395 * (1 - 0.005 * k), 0.000001);
             for (int k = 1; k <= 4; ++k) // and is taken up again elastically
                 h.at(395 * (0.95 + 0.0125 * k), 395 * 0.0125 / 200000);
         },
         {},
         395,
         true},
        {"dip through zero",
         [](Hand& h) {
             h.at(-37.4, 0);
             h.at(395, 0);
         },
         {},
         395,
         true},
        // Edges: a 1.9 % dip reloaded elastically is not deep enough to be an unloading; at 2.1 %
        // it is.
        {"1.9 % dip",
         [](Hand& h) { h.at(395 * 0.981, 0).at(395, 395 * 0.019 / 200000); },
         {},
         395 * 0.981,
         false},
        {"2.1 % dip", [](Hand& h) { h.at(395 * 0.979, 0).at(395, 395 * 0.021 / 200000); }, {}, 395, true},
        // A reload at 0.45 of the elastic slope is plastic yielding, at 0.55 it is elastic.
        {"deep fall, slow rise",
         [](Hand& h) { h.at(380, 0.0001).at(395, 15 / (0.45 * 200000)); },
         {},
         380,
         false},
        {"deep fall, elastic rise",
         [](Hand& h) { h.at(380, 0.0001).at(395, 15 / (0.55 * 200000)); },
         {},
         395,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Samples s = plate(0.02, c.plateau, 0.01, c.hardening);
        for (Kind kind : {Kind::Rebar, Kind::Bolt}) {
            const Evaluation ev = run(s, 100, 100, kind);
            EXPECT_TRUE(near(ev.ReH, 410, 1e-9));
            EXPECT_TRUE(near(ev.ReL, c.ReL, 2e-5)); // forces are whole newtons
            EXPECT_EQ(ev.ReL.has(Warning::UnloadingLeftOut), c.warned);
            EXPECT_TRUE(near(ev.Rm, 600, 1e-9));
            if (kind == Kind::Bolt) {
                EXPECT_TRUE(near(ev.Re, c.ReL, 2e-5));
                EXPECT_EQ(ev.Re.has(Warning::UnloadingLeftOut), c.warned);
            }
        }
    }
}

// The yield range ends where the force rises 2 % above its lowest: a short plateau, then a lower
// point after the hardening began (a fall that is no unloading) is not the lower yield. The edge:
// a rise of 1.9 % keeps the range open, 2.1 % closes it.
TEST(EvaluationTest, YieldRangeEndsWhereHardeningBegins) {
    for (auto [rise, lower, ReL] :
         {std::tuple{0.0, false, 395.0}, std::tuple{0.019, true, 390.0}, std::tuple{0.021, true, 395.0}}) {
        SCOPED_TRACE(rise);
        Hand h;
        h.elasticTo(410);
        h.at(395, 0.0005);
        for (int k = 0; k < 20; ++k) // a short plateau: 0.4 % strain, the transient takes half
            h.at(395, 0.0002);
        if (rise > 0) {
            h.at(395 * (1 + rise), 0.0005); // a slow climb: plastic
            if (lower) h.at(390, 0.0005).at(395 * (1 + rise), 0.0005);
        }
        h.harden();
        const Evaluation ev = run(h.samples(), 100, 100, Kind::Bolt);
        EXPECT_TRUE(near(ev.ReL, ReL, 1e-9));
        EXPECT_GT(ev.yieldRangeTo, ev.reLSearchFrom);
    }
    // A yield range no longer than the transient gives no ReL, and says why: the force drops from
    // 500 to 497 and reaches its maximum 0.16 % of strain later.
    Hand h;
    h.elasticTo(500);
    for (int k = 0; k < 10; ++k)
        h.at(497, 0.0001);
    h.at(600, 0.0005);
    for (int k = 1; k <= 20; ++k)
        h.at(600 - 4 * k, 0.001);
    const Evaluation ev = run(h.samples(), 100, 100);
    EXPECT_TRUE(near(ev.ReH, 500, 1e-9));
    EXPECT_EQ(ev.ReL.reason, Reason::YieldRangeTooShort);
}

// A curve without a yield phenomenon that is unloaded and reloaded during the hardening: the fall
// is no yield, and the curve reads at Rp0.2.
TEST(EvaluationTest, AnUnloadingIsNoUpperYield) {
    Hand h;
    h.elasticTo(400);
    for (int k = 1; k <= 80; ++k) {
        h.at(400 + 200 * (1 - (1 - k / 80.0) * (1 - k / 80.0)), 0.001);
        if (k == 40) h.loop(20);
    }
    for (int k = 1; k <= 20; ++k)
        h.at(600 - 4 * k, 0.001);
    const Evaluation ev = run(h.samples(), 100, 100);
    EXPECT_FALSE(ev.yieldPhenomenon);
    EXPECT_EQ(ev.ReH.reason, Reason::NoYieldPhenomenon);
    EXPECT_EQ(ev.Re.method, Method::ProofStrength);
}

// Grips that settle keep the stiffness of a crosshead curve rising up to 45 % of Fm. A class 10.9
// bolt modelled as e = R/E + toe(R) + 0.002·(R/900)^40, with toe(R) = (1/E)·R45·(1 - (1 - R/R45)²)
// below R45 = 450 (the compliance at zero is twice the elastic one, falling to it at R45) and
// toe(R45) above: the straight part runs from 45 % of Fm to well past 75 %, and along it the
// offset line gives Rp0.2 = 900 exactly.
TEST(EvaluationTest, TheElasticSlopeComesFromTheStraightPart) {
    const double E = 200000, Rp = 900, Rm = 1000, R45 = 450, S0 = 58, L0 = 50;
    Samples s;
    auto strain = [&](double R) {
        const double toe = R < R45 ? R45 / E * (1 - (1 - R / R45) * (1 - R / R45)) : R45 / E;
        return R / E + toe + 0.002 * std::pow(R / Rp, 40);
    };
    for (double R = 4; R <= Rm; R += 4) {
        s.force.push_back(std::int32_t(std::lround(R * S0)));
        s.extension.push_back(std::int32_t(std::lround(strain(R) * L0 * 1000)));
    }
    for (int k = 1; k <= 40; ++k) { // necking
        s.force.push_back(std::int32_t(std::lround(Rm * (1 - 0.005 * k) * S0)));
        s.extension.push_back(std::int32_t(std::lround((strain(Rm) + 0.002 * k) * L0 * 1000)));
    }
    const Evaluation ev = run(s, S0, L0, Kind::Bolt);
    EXPECT_TRUE(near(ev.mE, E, 0.01));
    EXPECT_TRUE(ev.elasticStraight);
    EXPECT_GE(ev.elasticLow, 0.45 - 1e-9); // above the settling
    EXPECT_TRUE(near(ev.Rp02, Rp, 0.003));
    EXPECT_TRUE(near(ev.Re, Rp, 0.003));
    EXPECT_EQ(ev.Rp02.warnings, 0);
    // The origin is where the straight part meets zero stress: toe(R45) = 2.25 ‰ of strain.
    EXPECT_NEAR(ev.strainOrigin, R45 / E, 0.0001);
}

// A curve that bends from its start (Ramberg-Osgood with exponent 3) has no straight stretch:
// Rp0.2 is still given, with the warning, and so is every value that rests on the slope.
TEST(EvaluationTest, NoStraightElasticPartIsSaid) {
    const Samples s = roundedCurve({400, 600, 3}, 100, 100);
    const Evaluation ev = run(s, 100, 100);
    EXPECT_FALSE(ev.elasticStraight);
    for (const Value* v : {&ev.mE, &ev.Rp02, &ev.Re, &ev.Agt, &ev.Ag}) {
        ASSERT_TRUE(*v);
        EXPECT_TRUE(v->has(Warning::NoStraightElasticPart));
    }
    EXPECT_FALSE(ev.Rm.has(Warning::NoStraightElasticPart)); // the strength does not rest on it
    // A straight curve carries no such warning.
    const Evaluation ok = run(roundedCurve({480, 600, 12}, 100, 100), 100, 100);
    EXPECT_TRUE(ok.elasticStraight);
    EXPECT_EQ(ok.Rp02.warnings, 0);
}

// Agt, Ag, the extension at Fm and the proposed final length count from one origin: 0.6 mm of
// slack on a 200 mm gauge length moves none of them. By construction the bar's total strain at
// Fm is 11 % (22 mm) and it breaks at 16 % under 432 N/mm².
TEST(EvaluationTest, OneOriginForEveryExtension) {
    CurveShape s = rebar({});
    s.toeMm = 0.6;
    s.residualAfterEnd = true;
    const Evaluation ev = run(sample(s), s.S0, s.L0);
    ASSERT_TRUE(ev.Agt && ev.extensionAtFm && ev.proposedLu);
    EXPECT_NEAR(*ev.extensionAtFm, 22, 0.3);
    EXPECT_NEAR(*ev.Agt, 11, 0.15);
    EXPECT_NEAR(ev.originExtension, 0.6, 0.05);
    EXPECT_NEAR(*ev.proposedLu, 200 * (1 + 0.16 - 432.0 / 200000), 0.1);
    // The same curve without slack gives the same extensions.
    const CurveShape plain = [&] {
        CurveShape p = s;
        p.toeMm = 0;
        return p;
    }();
    const Evaluation ref = run(sample(plain), plain.S0, plain.L0);
    EXPECT_NEAR(*ev.extensionAtFm, *ref.extensionAtFm, 0.05);
    EXPECT_NEAR(*ev.proposedLu, *ref.proposedLu, 0.05);
}

// Input no steel gives is refused with its likely cause; merely unusual input is warned about.
TEST(EvaluationTest, ImplausibleInputIsNamed) {
    const CurveShape shape = rebar({});
    const Samples good = sample(shape);
    // Swapped columns of a file in N and mm: the extension in mm read as newtons, the force in N
    // read as millimetres.
    Samples swapped;
    for (std::size_t i = 0; i < good.force.size(); ++i) {
        swapped.force.push_back(std::int32_t(std::lround(good.extension[i] / 1000.0)));
        swapped.extension.push_back(good.force[i] * 1000);
    }
    Samples kN = good;
    for (auto& f : kN.force)
        f = std::int32_t(std::lround(f / 1000.0));
    Samples weak = good; // Rm 162 N/mm²: no reinforcing steel, but not impossible
    for (auto& f : weak.force)
        f = std::int32_t(std::lround(f * 0.3));
    struct Case {
        const char* name;
        const Samples* s;
        Implausible refused, unusual;
    } cases[] = {
        {"as measured", &good, Implausible::None, Implausible::None},
        {"columns swapped", &swapped, Implausible::ColumnsSwapped, Implausible::None},
        {"force in kN", &kN, Implausible::ForceInKilonewtons, Implausible::None},
        {"weak", &weak, Implausible::None, Implausible::StrengthTooLow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Evaluation ev = run(*c.s, shape.S0, shape.L0);
        EXPECT_EQ(ev.refused, c.refused);
        EXPECT_EQ(ev.unusual, c.unusual);
        const bool warned = c.refused != Implausible::None || c.unusual != Implausible::None;
        EXPECT_EQ(ev.Rm.has(Warning::ImplausibleInput), warned);
    }
}

} // namespace
