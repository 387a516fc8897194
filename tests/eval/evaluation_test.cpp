// The evaluator against curves whose answers are known by construction.
#include "eval/evaluation.h"

#include "tests/eval/curves.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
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
        SCOPED_TRACE("too few samples across the yield");
        CurveShape s = rebar({});
        s.hz = 1; // 10 N/mm² a sample up to the yield: 2 % of ReH
        const Evaluation ev = run(sample(s), s.S0, s.L0);
        EXPECT_TRUE(ev.yieldPhenomenon);
        EXPECT_EQ(ev.ReH.reason, Reason::TooFewSamples);
        EXPECT_FALSE(ev.Re);
        EXPECT_EQ(ev.Re.reason, Reason::TooFewSamples);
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
        double recoverAfter; // strain after the peak at which it climbs above it again; 0: never
        bool yield;
    } cases[] = {
        {"drop of 0.6 %", 0.006, 0, true},
        {"drop of 0.4 %", 0.004, 0, false},
        {"made up within 0.04 %", 0.006, 0.0004, false},
        {"made up after 0.06 %", 0.006, 0.0006, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hand h;
        h.elasticTo(500);
        const double low = 500 * (1 - c.drop);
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
        EXPECT_EQ(ev.ReH.reason == Reason::TooFewSamples, sparse);
    }
    // The elastic window (60 to 240 N/mm² of a 600 peak) needs five samples.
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
    // Without a fracture, a maximum among the last three samples may be where the test was cut.
    for (auto [fromEnd, cut] : {std::pair{2, true}, std::pair{3, false}}) {
        SCOPED_TRACE(fromEnd);
        Hand h;
        h.elasticTo(400);
        for (int k = 1; k <= 40; ++k)
            h.at(400 + 5 * k, 0.001);
        for (int k = 1; k <= fromEnd; ++k)
            h.at(600 - k, 0.001);
        const Evaluation ev = run(h.samples(), 100, 100, Kind::Rebar, /*broke=*/false);
        EXPECT_EQ(ev.Agt.reason == Reason::CurveCutOff, cut);
    }
}

} // namespace
