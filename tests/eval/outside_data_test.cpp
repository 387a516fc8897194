// The evaluator on measured curves from outside the project, against the values their sources
// published (tests/eval/outside/README.md gives each source, its licence and how the curve was
// cut down). The tolerances are the differences a reader can explain: forces stored as whole
// newtons and extensions as whole micrometres, as the record holds them, and a different but
// stated way of finding the elastic slope.
#include "eval/evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace kts::eval;

namespace {

// The folder of the outside curves: KTS_SOURCE_DIR when set, otherwise the first parent of the
// working directory that holds tests/eval/outside (the build tree lives in the source tree).
std::filesystem::path outsideDir() {
    const std::filesystem::path sub = std::filesystem::path("tests") / "eval" / "outside";
    if (const char* s = std::getenv("KTS_SOURCE_DIR")) return std::filesystem::path(s) / sub;
    for (std::filesystem::path p = std::filesystem::current_path();; p = p.parent_path()) {
        if (std::filesystem::is_directory(p / sub)) return p / sub;
        if (p == p.parent_path()) return sub;
    }
}

struct Curve {
    std::vector<std::int32_t> force, extension; // N, µm: as the record stores them
};

// "Force (N),Extension (mm)" and one sample a line.
Curve read(const std::string& name) {
    Curve c;
    std::ifstream f(outsideDir() / name);
    EXPECT_TRUE(f.good()) << (outsideDir() / name).string();
    std::string line;
    std::getline(f, line); // heading
    while (std::getline(f, line)) {
        const auto comma = line.find(',');
        if (comma == std::string::npos) continue;
        c.force.push_back(std::int32_t(std::lround(std::stod(line.substr(0, comma)))));
        c.extension.push_back(std::int32_t(std::lround(std::stod(line.substr(comma + 1)) * 1000)));
    }
    return c;
}

Evaluation run(const Curve& c, double S0, double L0, Kind kind) {
    Input in;
    in.force = c.force;
    in.extension = c.extension;
    in.S0 = S0;
    in.L0 = L0;
    in.broke = true;
    in.kind = kind;
    return evaluate(in);
}

::testing::AssertionResult within(const Value& v, double published, double tol) {
    if (!v) return ::testing::AssertionFailure() << "no value, reason " << reasonName(v.reason);
    if (std::abs(*v - published) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << *v << " differs from the published " << published << " by more than "
                                         << tol;
}

} // namespace

// 42CrMoS4, quenched and tempered, round specimen d0 5.003 mm (S0 19.6585 mm²), L0 25 mm, tested by
// Fraunhofer IWM to DIN EN ISO 6892-1 with an extensometer. Published with the curve: Rp0.2
// 1132.33 N/mm², Rm 1198.73 N/mm², uniform elongation 5.208 %, A 14.60 %, elastic slope
// 201 876 N/mm². The curve shows a small upper yield (22.334 kN, then down by 0.6 %).
TEST(OutsideDataTest, QuenchedAndTempered42CrMoS4) {
    const Curve c = read("42CrMoS4_46NT71.csv");
    ASSERT_GT(c.force.size(), 400u);
    const double S0 = 19.6585230984216, L0 = 25;
    const Evaluation ev = run(c, S0, L0, Kind::Bolt);
    EXPECT_TRUE(within(ev.Rp02, 1132.33, 1132.33 * 0.0025));
    EXPECT_TRUE(within(ev.Rm, 1198.73, 0.05)); // Fm 23 565.3 N rounded to whole newtons
    EXPECT_TRUE(within(ev.Ag, 5.208, 0.1));
    EXPECT_TRUE(within(ev.mE, 201876, 201876 * 0.03));
    // The curve ends before the force falls to nothing: the proposal from the last sample.
    ASSERT_TRUE(ev.proposedLu);
    EXPECT_NEAR((*ev.proposedLu - L0) / L0 * 100, 14.60, 0.3);
    // The upper yield from the recorded peak: 22 333.6 N / S0.
    EXPECT_TRUE(within(ev.ReH, 22333.6 / S0, 0.05));
    EXPECT_TRUE(ev.elasticStraight);
    for (const Value* v : {&ev.mE, &ev.ReH, &ev.ReL, &ev.Rp02, &ev.Rm, &ev.Agt, &ev.Ag})
        EXPECT_EQ(v->warnings, 0);
    EXPECT_EQ(ev.refused, Implausible::None);
    EXPECT_EQ(ev.unusual, Implausible::None);
}

// The same steel from another heat-treatment batch, d0 5.005 mm (S0 19.6742 mm²), L0 25 mm: no
// yield phenomenon. Published: Rp0.2 1090.27 N/mm², Rm 1187.94 N/mm², uniform elongation 4.847 %,
// A 13.10 %, elastic slope 207 815 N/mm². The extensometer slips back twice in the necking
// (0.085 mm at 86.5 s, 0.034 mm at 104 s), so the proposal from the curve reads low.
TEST(OutsideDataTest, QuenchedAndTempered42CrMoS4WithoutAYieldPoint) {
    const Curve c = read("42CrMoS4_46NTA5.csv");
    ASSERT_GT(c.force.size(), 250u);
    const double S0 = 19.674243628060164, L0 = 25;
    const Evaluation ev = run(c, S0, L0, Kind::Bolt);
    EXPECT_FALSE(ev.yieldPhenomenon);
    EXPECT_TRUE(within(ev.Rp02, 1090.27, 1090.27 * 0.0025));
    EXPECT_TRUE(within(ev.Re, 1090.27, 1090.27 * 0.0025));
    EXPECT_TRUE(within(ev.Rm, 1187.94, 0.05));
    EXPECT_TRUE(within(ev.Ag, 4.847, 0.1));
    EXPECT_TRUE(within(ev.mE, 207815, 207815 * 0.03));
    ASSERT_TRUE(ev.proposedLu);
    EXPECT_NEAR((*ev.proposedLu - L0) / L0 * 100, 13.10, 0.3);
    EXPECT_TRUE(ev.elasticStraight);
    for (const Value* v : {&ev.mE, &ev.Rp02, &ev.Rm, &ev.Agt, &ev.Ag})
        EXPECT_EQ(v->warnings, 0);
}

// A flat steel specimen 2.9 x 11.7 mm (S0 33.93 mm²) with an extensometer, from an open
// stress-strain plotter's example; its author published E 159.55 GPa (a fit through the origin
// while R² stays above 0.95), the 0.2 % offset yield 327.83 N/mm² on that line and UTS 497.02
// N/mm². The curve bends from its start (no straight elastic part: said), and it has single low
// samples (a 0.57 % dip at 70.8 s) that are no yield.
TEST(OutsideDataTest, FlatSteelSpecimenSt1594) {
    const Curve c = read("St1594.csv");
    ASSERT_GT(c.force.size(), 300u);
    const Evaluation ev = run(c, 33.93, 50, Kind::Rebar);
    EXPECT_TRUE(within(ev.Rm, 497.02, 0.05));
    EXPECT_FALSE(ev.yieldPhenomenon);
    EXPECT_EQ(ev.ReH.reason, Reason::NoYieldPhenomenon);
    // The offset line from our own slope: within 1 % of the published yield, whose line went
    // through the origin with a slope 1.4 % lower.
    EXPECT_TRUE(within(ev.Rp02, 327.83, 327.83 * 0.01));
    EXPECT_TRUE(within(ev.Re, 327.83, 327.83 * 0.01));
    EXPECT_TRUE(within(ev.mE, 159551, 159551 * 0.03));
    EXPECT_FALSE(ev.elasticStraight);
    EXPECT_TRUE(ev.Rp02.has(Warning::NoStraightElasticPart));
    EXPECT_TRUE(ev.Re.has(Warning::NoStraightElasticPart));
    EXPECT_EQ(ev.refused, Implausible::None);
}
