// The steels of a rebar and the true values each tension test is known to have: chosen on the
// command line, told by the model, kept by the controller, and found again in the curve it sends.
#include "sim/command_line.h"
#include "tests/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

using namespace kts;
using namespace kts::sim;
using namespace kts::sim::simtest;

namespace {

constexpr double Area12 = std::numbers::pi * 36; // mm², a 12 mm bar

SteelGrade gradeOf(Material m) {
    SteelGrade g;
    EXPECT_TRUE(barGrade(m, {}, g));
    return g;
}

// A rebar tension start at 10 N/mm² a second.
StartParameters rebar(const char* text) {
    StartParameters p;
    p.testKodu = 0x40;
    p.text2 = text;
    p.yuklemeHizi = 10;
    return p;
}

TEST(MaterialFamilies, TheTruthOfEachSteelAtTheSpecimensScatter) {
    struct Durum {
        const char* name;
        Material material;
        double variation;
        const char* text;
        double gauge; // mm
        std::optional<double> ReH, ReL;
        double Rm, Agt;
    };
    // The lower yield is the bottom of the plateau's ±0.4 % ripple: ReL · 0.996.
    for (const Durum& t : {
             Durum{"hot-rolled", Material::HotRolled, 1.0, "12,0x60,0", 60, 470, 455 * 0.996, 540, 11},
             Durum{"hot-rolled, strong", Material::HotRolled, 1.02, "12,0x60,0", 60, 479.4, 464.1 * 0.996,
                   550.8, 11},
             Durum{"cold-worked", Material::ColdWorked, 1.0, "12,0", 120, std::nullopt, std::nullopt, 600,
                   4.5},
             Durum{"quenched-tempered, weak", Material::QuenchedTempered, 0.98, "12,0x60,0", 60, 509.6,
                   494.9 * 0.996, 607.6, 9},
         }) {
        SCOPED_TRACE(t.name);
        const auto truth = makeModel(rebar(t.text), t.variation, 1e9, gradeOf(t.material))->truth();
        ASSERT_TRUE(truth);
        EXPECT_NEAR(truth->area, Area12, 1e-9);
        EXPECT_DOUBLE_EQ(truth->gauge, t.gauge);
        EXPECT_DOUBLE_EQ(truth->E, 200000);
        ASSERT_EQ(truth->ReH.has_value(), t.ReH.has_value());
        ASSERT_EQ(truth->ReL.has_value(), t.ReL.has_value());
        if (t.ReH) {
            EXPECT_NEAR(*truth->ReH, *t.ReH, 1e-9);
            EXPECT_NEAR(*truth->ReL, *t.ReL, 1e-9);
        }
        EXPECT_NEAR(truth->Rm, t.Rm, 1e-9);
        EXPECT_NEAR(truth->Agt, t.Agt, 1e-9);
    }
}

// A plateau shorter than one wave of its ripple: the lowest stress is where the ripple is lowest
// within it, or ReL itself at the bottom of the drop when the ripple stays above it.
TEST(MaterialFamilies, TheLowerYieldOfAPlateauShorterThanItsRipple) {
    // The plateau begins at 470/200000 + 0.0008 = 0.00315, the ripple at 4000 radians per unit of
    // strain: from 12.6 radians to its end.
    struct Durum {
        double endRadians;
        double ReL;
    };
    for (const Durum& t : {Durum{14.0, 455}, Durum{16.5, 455 * (1 + 0.004 * std::sin(16.5))}}) {
        SCOPED_TRACE(t.endRadians);
        SteelGrade g;
        g.epsPlateau = t.endRadians / 4000;
        const auto truth = makeModel(rebar("12,0x60,0"), 1.0, 1e9, g)->truth();
        ASSERT_TRUE(truth && truth->ReL);
        EXPECT_NEAR(*truth->ReL, t.ReL, 1e-9);
    }
}

// Read off the model's own curve, point by point: the plastic strain, strain - stress/E, passes
// 0.2 % where the stress is the reported Rp0.2.
TEST(MaterialFamilies, Rp02IsWhereTheCurvePassesTwoPerMilleOfPlasticStrain) {
    for (Material m : {Material::HotRolled, Material::ColdWorked, Material::QuenchedTempered}) {
        SCOPED_TRACE(int(m));
        const auto model = makeModel(rebar("12,0x60,0"), 1.01, 1e9, gradeOf(m));
        const auto truth = model->truth();
        ASSERT_TRUE(truth);
        double before = 0, stressBefore = 0;
        bool crossed = false;
        for (double t = 0; t < 200 && !crossed; t += 0.0002) { // 5e-7 of strain a step past yield
            const Measurement r = model->at(t);
            const double stress = r.force / Area12, strain = r.extension / 60000;
            const double plastic = strain - stress / 200000;
            if (plastic >= 0.002) {
                crossed = true;
                EXPECT_LT(before, 0.002);
                EXPECT_GE(truth->Rp02, std::min(stress, stressBefore) - 0.01);
                EXPECT_LE(truth->Rp02, std::max(stress, stressBefore) + 0.01);
            }
            before = plastic;
            stressBefore = stress;
        }
        EXPECT_TRUE(crossed);
        EXPECT_LT(truth->Rp02, truth->Rm);
    }
}

// What the controller sends for a 12 x 60 bar, 100 samples a second, read back as a curve.
struct Curve {
    std::vector<double> stress, strain;
    std::optional<TestTruth> truth;
};
Curve sent(Material m) {
    ControllerOptions o;
    o.rateHz = 100;
    o.barGrade = gradeOf(m);
    PressController c(o);
    Program program;
    c.receive(Program::komut(link::Komutlar::Dara));
    c.receive(program.start(TestTipleri::TS708_Demir, 12, 60, 10, 40));
    c.takeFrames();
    Curve curve;
    for (const Frame& f : runTest(c, 2000, 1)) {
        if (f.type != 2) continue;
        curve.stress.push_back(f.k1 / Area12);
        curve.strain.push_back(f.k2 / 60000.0);
    }
    curve.truth = c.lastTruth();
    return curve;
}

// The upper yield is the top before the first drop, the lower yield the bottom of the plateau,
// the tensile strength the top of the curve; the plateau is as long as the steel's.
TEST(MaterialFamilies, TheCurveSentShowsItsTruth) {
    struct Durum {
        Material material;
        double plateauFrom, plateauTo; // percent of strain
    };
    // The plateau runs about 1.5 % for a hot-rolled bar, 0.5 to 0.8 % for a quenched and tempered
    // one; a cold-worked bar has none.
    for (const Durum& t : {Durum{Material::HotRolled, 1.4, 1.8}, Durum{Material::ColdWorked, 0, 0},
                           Durum{Material::QuenchedTempered, 0.5, 0.8}}) {
        SCOPED_TRACE(int(t.material));
        const Curve c = sent(t.material);
        ASSERT_TRUE(c.truth);
        const Truth& truth = c.truth->values;
        ASSERT_GT(c.stress.size(), 1000u);
        std::size_t peak = 0;
        for (std::size_t i = 0; i < c.stress.size(); ++i)
            if (c.stress[i] > c.stress[peak]) peak = i;
        EXPECT_NEAR(c.stress[peak], truth.Rm, 0.3);
        EXPECT_NEAR(100 * c.strain[peak], truth.Agt, 0.5);

        // The first sample well below the highest so far, before the peak: the drop.
        std::size_t drop = 0;
        double top = 0;
        for (std::size_t i = 0; i < peak && drop == 0; ++i) {
            top = std::max(top, c.stress[i]);
            if (c.stress[i] < top - 2) drop = i;
        }
        ASSERT_EQ(drop > 0, truth.ReH.has_value());
        if (drop == 0) continue;
        EXPECT_NEAR(top, *truth.ReH, 0.3);
        double low = top;
        for (std::size_t i = drop; i < peak; ++i)
            low = std::min(low, c.stress[i]);
        EXPECT_NEAR(low, *truth.ReL, 0.3);
        // The plateau: from the first to the last sample within the ripple of the lower yield.
        const double band = *truth.ReL / 0.996 * 1.0045;
        std::optional<std::size_t> first, last;
        for (std::size_t i = drop; i < peak; ++i) {
            if (c.stress[i] > band) continue;
            if (!first) first = i;
            last = i;
        }
        ASSERT_TRUE(first);
        const double plateau = 100 * (c.strain[*last] - c.strain[*first]);
        EXPECT_GE(plateau, t.plateauFrom);
        EXPECT_LE(plateau, t.plateauTo);
    }
}

// The controller keeps the truth of every tension test of a session, rebars of its steel and
// bolts of their own, and tells each when its test ends.
TEST(MaterialFamilies, TheControllerKeepsAndTellsEachTensionTestsTruth) {
    ControllerOptions o;
    o.barGrade = gradeOf(Material::QuenchedTempered);
    std::vector<TestTruth> told;
    o.testEnded = [&](const TestTruth& t) { told.push_back(t); };
    PressController c(o);
    Program program;
    c.receive(program.start(TestTipleri::TS708_Demir, 12, 60, 10, 40));
    runTest(c); // to the fracture
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].test, 1);
    EXPECT_EQ(told[0].slot, 1);
    EXPECT_NEAR(told[0].values.Rm, 620, 0.02 * 620);

    c.receive(program.start(TestTipleri::Bukme, 12, 300, 10, 40)); // no truth for a bend
    EXPECT_FALSE(c.lastTruth());
    c.receive(Program::komut(link::Komutlar::Dur));
    EXPECT_EQ(told.size(), 1u);

    // An M12 8.8 bolt of 84.3 mm² stress area; replaced by the next start while it runs.
    c.receive(program.start(TestTipleri::ISO898_1, 12, 80, 10, 40, 84.3));
    c.advance(10);
    ASSERT_TRUE(c.lastTruth());
    EXPECT_EQ(c.lastTruth()->test, 3);
    EXPECT_NEAR(c.lastTruth()->values.area, 84.3, 1e-9);
    EXPECT_FALSE(c.lastTruth()->values.ReH);
    EXPECT_NEAR(c.lastTruth()->values.Rm, 860, 0.02 * 860);
    c.receive(program.start(TestTipleri::TS708_Demir, 16, 500, 10, 40));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].test, 3);

    c.receive(Program::komut(link::Komutlar::PistonCoz));
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2].test, 4);
    EXPECT_NEAR(told[2].values.area, std::numbers::pi * 64, 1e-9);
    const auto& all = c.truths();
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].test, told[i].test);
        EXPECT_EQ(all[i].values.Rm, told[i].values.Rm);
    }
}

TEST(MaterialFamilies, TheTruthLine) {
    TestTruth t{2, 3, {113.0973, 60, 200000, 470, 453.18, 455.126, 540, 11}};
    EXPECT_EQ(truthLine(t), "truth test=2 slot=3 area=113.10 gauge=60.0 E=200000 ReH=470.00 ReL=453.18 "
                            "Rp0.2=455.13 Rm=540.00 Agt=11.00");
    t.values.ReH.reset();
    t.values.ReL.reset();
    EXPECT_EQ(truthLine(t), "truth test=2 slot=3 area=113.10 gauge=60.0 E=200000 ReH=- ReL=- "
                            "Rp0.2=455.13 Rm=540.00 Agt=11.00");
}

TEST(SimCommandLine, TheSteelOfRebars) {
    struct Good {
        std::vector<const char*> args;
        double ReH, ReL, Rm;
        bool plateau;
        double epsPlateau, epsUniform, epsFracture;
    };
    // A new ReH keeps the plateau's length, a new Agt the strain from the peak to the fracture, a
    // new Rm of a cold-worked bar the elastic limit at 0.8 Rm; the order of the options is free.
    for (const Good& t : {
             Good{{}, 470, 455, 540, true, 0.018, 0.11, 0.16},
             Good{{"--material", "hot-rolled"}, 470, 455, 540, true, 0.018, 0.11, 0.16},
             Good{{"--rel", "440"}, 470, 440, 540, true, 0.018, 0.11, 0.16},
             Good{{"--rm", "600", "--agt", "14"}, 470, 455, 600, true, 0.018, 0.14, 0.19},
             Good{{"--reh", "500", "--rel", "480"}, 500, 480, 540, true, 0.01815, 0.11, 0.16},
             Good{{"--material", "cold-worked"}, 480, 480, 600, false, 0, 0.045, 0.08},
             Good{{"--agt", "6", "--rm", "700", "--material", "cold-worked"},
                  560,
                  560,
                  700,
                  false,
                  0,
                  0.06,
                  0.095},
             Good{{"--material", "quenched-tempered"}, 520, 505, 620, true, 0.009, 0.09, 0.14},
             Good{{"--material", "quenched-tempered", "--reh", "560"},
                  560,
                  505,
                  620,
                  true,
                  0.0092,
                  0.09,
                  0.14},
         }) {
        std::vector<const char*> argv{"kts-press-sim", "--link", "/tmp/x"};
        argv.insert(argv.end(), t.args.begin(), t.args.end());
        SCOPED_TRACE(argv.size() > 3 ? argv[3] : "defaults");
        ServerOptions o;
        std::string error;
        ASSERT_EQ(parseCommandLine(int(argv.size()), argv.data(), o, &error), CommandLine::Serve) << error;
        const SteelGrade& g = o.controller.barGrade;
        EXPECT_DOUBLE_EQ(g.ReH, t.ReH);
        EXPECT_DOUBLE_EQ(g.ReL, t.ReL);
        EXPECT_DOUBLE_EQ(g.Rm, t.Rm);
        EXPECT_EQ(g.plateau, t.plateau);
        if (t.plateau) {
            EXPECT_NEAR(g.epsPlateau, t.epsPlateau, 1e-12);
        }
        EXPECT_NEAR(g.epsUniform, t.epsUniform, 1e-12);
        EXPECT_NEAR(g.epsFracture, t.epsFracture, 1e-12);
        EXPECT_DOUBLE_EQ(g.E, 200000);
    }

    struct Bad {
        std::vector<const char*> args;
        const char* says; // a word of the message
    };
    for (const Bad& t : {
             Bad{{"--material", "stainless"}, "--material"}, Bad{{"--material"}, "missing"},
             Bad{{"--reh", "abc"}, "--reh"}, Bad{{"--reh", "0"}, "--reh"}, Bad{{"--agt", "-3"}, "--agt"},
             Bad{{"--rel", "480"}, "ReL 480"}, // above ReH 470
             Bad{{"--rel", "470"}, "ReL 470"}, // no drop
             Bad{{"--rm", "450"}, "Rm 450"},   // below ReL
             Bad{{"--rm", "460"}, "Rm 460"},   // below ReH
             Bad{{"--agt", "1.5"}, "Agt 1.5"}, // within the plateau, which ends at 1.8 %
             Bad{{"--material", "quenched-tempered", "--agt", "0.8"}, "Agt 0.8"},
             Bad{{"--material", "cold-worked", "--reh", "500"}, "ReH"},
             Bad{{"--rel", "400", "--material", "cold-worked"}, "ReL"},
             Bad{{"--material", "cold-worked", "--agt", "0.45"}, "Agt 0.45"}, // Rm/E + 0.2 % is 0.5 %
         }) {
        std::vector<const char*> argv{"kts-press-sim", "--link", "/tmp/x"};
        argv.insert(argv.end(), t.args.begin(), t.args.end());
        SCOPED_TRACE(t.says);
        ServerOptions o;
        std::string error;
        EXPECT_EQ(parseCommandLine(int(argv.size()), argv.data(), o, &error), CommandLine::Bad);
        EXPECT_NE(error.find(t.says), std::string::npos) << error;
    }
}

// The values of the default steel given by hand change nothing: the same frames, byte for byte.
TEST(MaterialFamilies, TheDefaultSteelGivenByHandRunsTheSameTest) {
    const char* argv[] = {"kts-press-sim", "--link", "/tmp/x", "--material", "hot-rolled", "--reh", "470",
                          "--rel",         "455",    "--rm",   "540",        "--agt",      "11"};
    ServerOptions given;
    ASSERT_EQ(parseCommandLine(int(std::size(argv)), argv, given, nullptr), CommandLine::Serve);
    std::vector<std::string> frames[2];
    int k = 0;
    for (const ControllerOptions& o : {ControllerOptions{}, given.controller}) {
        PressController c(o);
        Program program;
        c.receive(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
        for (int i = 0; i < 4000 && c.state() == PressController::State::Running; ++i) {
            c.advance(0.5);
            for (auto& f : c.takeFrames())
                frames[k].push_back(std::move(f));
        }
        ++k;
    }
    ASSERT_GT(frames[0].size(), 500u);
    EXPECT_EQ(frames[0], frames[1]);
}

} // namespace
