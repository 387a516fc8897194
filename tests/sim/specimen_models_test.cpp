// The specimen the controller loads follows the start frame as the program builds it: rebar,
// anchor bolt, ISO 898-1 bolt, nut (with the proof load of the frame).
#include "tests/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

using namespace kts;
using namespace kts::sim;
using namespace kts::sim::simtest;

namespace {

StartParameters read(const std::string& frame) {
    std::uint8_t type = 0, data[64];
    EXPECT_EQ(link::parseFrame(frame, type, data, sizeof data), 48);
    return parseStartData(data);
}

// A whole test of the frame; returns its frames, the completion last.
std::vector<Frame> whole(const std::string& start) {
    PressController c;
    c.receive(Program::komut(link::Komutlar::Dara));
    c.receive(start);
    c.takeFrames();
    return runTest(c);
}

TEST(SpecimenModels, TheStartFrameTellsWhatIsInTheGrips) {
    const double pi = std::numbers::pi;
    struct Durum {
        const char* name;
        Byte tip;
        double anma, ilkBoy, boleni;
        Specimen expected;
    };
    for (const Durum& t : {
             Durum{"rebar 12", TestTipleri::TS708_Demir, 12, 500, pi * 36, Specimen::Bar},
             Durum{"ASTM bar 16", TestTipleri::ASTM_A615M, 16, 200, pi * 64, Specimen::Bar},
             Durum{"rebar without section", TestTipleri::TS708_Demir, 12, 500, 0, Specimen::Bar},
             Durum{"anchor bolt 32", TestTipleri::TS708_IBOB, 32, 1000, 1, Specimen::AnchorBolt},
             Durum{"M10 bolt", TestTipleri::ISO898_1, 10, 60, 58, Specimen::Bolt},
             Durum{"M12 bolt", TestTipleri::ISO898_1, 12, 80, 84.3, Specimen::Bolt},
             Durum{"M24 fine thread", TestTipleri::ISO898_1, 24, 120, 384, Specimen::Bolt},
             Durum{"nut", TestTipleri::ISO898_2, 0, 0, 50000, Specimen::Nut},
             Durum{"bend", TestTipleri::Bukme, 12, 100, 0, Specimen::Bend},
         }) {
        SCOPED_TRACE(t.name);
        Program p;
        EXPECT_EQ(specimenOf(read(p.start(t.tip, t.anma, t.ilkBoy, 10, 40, t.boleni))), t.expected);
    }
    // A flat bar 25 x 5 whose section is 125 mm² is a bar, not a bolt of half its circle.
    StartParameters flat;
    flat.testKodu = 0x40;
    flat.tercih = 3;
    flat.text2 = "25,0x5,0x2";
    flat.dayanimBoleni = 12500;
    EXPECT_EQ(specimenOf(flat), Specimen::Bar);
}

// Forces in the range of the specimens: a hollow anchor bar carries about 310 N per mm² of its
// outer diameter squared, an 8.8 bolt about 860 N per mm² of stress area; neither has a yield
// plateau, and both break after a few per cent of strain.
TEST(SpecimenModels, AnchorBoltsAndBoltsBreakAtTheirForces) {
    struct Durum {
        const char* name;
        Byte tip;
        double anma, ilkBoy, boleni;
        double peak;          // N
        double fractureExtMm; // extension at the last sample, about
    };
    for (const Durum& t : {
             Durum{"anchor 13", TestTipleri::TS708_IBOB, 13, 300, 1, 395 * std::numbers::pi * 169 / 4, 21},
             Durum{"anchor 32", TestTipleri::TS708_IBOB, 32, 1000, 1, 395 * std::numbers::pi * 256, 70},
             Durum{"M12x80 8.8", TestTipleri::ISO898_1, 12, 80, 84.3, 84.3 * 860, 7.2},
             Durum{"M20x150 8.8", TestTipleri::ISO898_1, 20, 150, 245, 245 * 860, 13.5},
         }) {
        SCOPED_TRACE(t.name);
        Program p;
        const auto f = whole(p.start(t.tip, t.anma, t.ilkBoy, 10, 40, t.boleni));
        ASSERT_EQ(f.back().type, 3);
        ASSERT_GT(f.size(), 300u);
        EXPECT_NEAR(f.back().k1, t.peak, 0.04 * t.peak);
        // Rising without a drop (no upper yield point) until the peak.
        std::size_t top = 0;
        for (std::size_t i = 0; i + 1 < f.size(); ++i)
            if (f[i].k1 >= f[top].k1) top = i;
        for (std::size_t i = 1; i <= top; ++i)
            ASSERT_GT(f[i].k1 + 20, f[i - 1].k1) << i;
        // Bent over well below the peak: at 70 % of the peak force the curve is still straight,
        // at the peak far flatter than the elastic line.
        std::size_t at70 = 0;
        while (f[at70].k1 < 0.7 * t.peak)
            ++at70;
        const double elastic = double(f[at70].k1 - f[at70 - 10].k1) / (f[at70].k2 - f[at70 - 10].k2);
        const double nearPeak = double(f[top].k1 - f[top - 10].k1) / (f[top].k2 - f[top - 10].k2);
        EXPECT_LT(nearPeak, 0.05 * elastic);
        EXPECT_NEAR(f[f.size() - 2].k2 / 1000.0, t.fractureExtMm, 0.15 * t.fractureExtMm);
    }
}

TEST(SpecimenModels, TheNutIsHeldAtTheProofLoadOfTheStartFrame) {
    for (double proof : {12500.0, 50000.0, 400000.0}) {
        SCOPED_TRACE(proof);
        Program p;
        // The hold time (15 s) travels in the frame too; the program times it, the press holds on.
        const std::string start = p.start(TestTipleri::ISO898_2, 0, 0, 10, 40, proof, 15);
        ASSERT_EQ(read(start).dayanimBoleni, std::int32_t(proof * 100));
        PressController c;
        c.receive(Program::komut(link::Komutlar::Dara));
        c.receive(start);
        c.takeFrames();
        const double ramp = proof * 1.005 / 10000; // s, at 10 kN a second
        const auto f = runTest(c, ramp + 60);
        EXPECT_EQ(c.state(), PressController::State::Running);
        const std::size_t holdFrom = std::size_t(std::ceil(ramp * 10)) + 1;
        ASSERT_GT(f.size(), holdFrom + 500);
        EXPECT_LT(f[std::size_t(9 * ramp)].k1, proof); // still rising at 90 % of the ramp
        for (std::size_t i = holdFrom; i < f.size(); ++i) {
            ASSERT_GE(f[i].k1, proof) << i;
            ASSERT_LE(f[i].k1, 1.01 * proof) << i;
        }
    }
}

} // namespace
