// Faults of the controller that the run must survive: sample numbers out of line, frames the run
// has no use for, a nut that lets go during its hold.
#include "tests/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kts;
using namespace kts::sim;
using namespace kts::sim::simtest;

namespace {

class FaultFramesTest : public ::testing::Test {
protected:
    Program program;
    ControllerOptions o;
    std::unique_ptr<PressController> c;
    void make(const char* faults) {
        o.faults = Faults{};
        ASSERT_TRUE(parseFaults(faults, o.faults));
        c = std::make_unique<PressController>(o);
    }
    void startRebar() {
        c->receive(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
        c->takeFrames();
    }
};

TEST_F(FaultFramesTest, SampleNumbersRepeatedZeroAndJumping) {
    make("seq=20");
    startRebar();
    const auto f = runTest(*c);
    ASSERT_EQ(f.back().type, 3);
    std::vector<int> words;
    for (std::size_t i = 0; i + 1 < f.size(); ++i) {
        ASSERT_EQ(f[i].type, 2);
        words.push_back(f[i].word);
    }
    // 1..20, 20 again, 21..40, 0, 41..60, then 71 on: 61..70 never come.
    std::vector<int> expected;
    for (int k = 1; k <= 60; ++k) {
        expected.push_back(k);
        if (k == 20) expected.push_back(20);
        if (k == 40) expected.push_back(0);
    }
    ASSERT_GT(words.size(), 200u);
    EXPECT_EQ(std::vector<int>(words.begin(), words.begin() + 62), expected);
    for (std::size_t i = 62; i < words.size(); ++i)
        ASSERT_EQ(words[i], int(i) + 9) << i; // 71, 72, ... one by one
    EXPECT_EQ(f[20].k1, f[19].k1);            // the repeat is the same reading
    EXPECT_EQ(f[41].k1, f[40].k1);            // sample 0 carries the reading of sample 40
    // Ten readings are lost with their numbers: the force of sample 71 is a second of loading on.
    EXPECT_GT(f[62].k1 - f[61].k1, 8 * (f[61].k1 - f[60].k1));
    EXPECT_EQ(f.back().word, words.back()); // the completion names the last number sent
}

TEST_F(FaultFramesTest, FramesOfTypesTheRunDoesNotUseArriveMidTest) {
    make("types=30");
    startRebar();
    std::vector<Frame> f;
    while (f.size() < 40) {
        c->advance(0.5);
        for (const auto& s : c->takeFrames())
            f.push_back(decode(s)); // every one a valid frame
    }
    ASSERT_EQ(f[29].type, 2);
    ASSERT_EQ(f[29].word, 30);
    const int types[] = {4, 7, 8, 9, 11};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(f[std::size_t(30 + i)].type, types[i]) << i;
    EXPECT_EQ(f[30].n, 18);
    EXPECT_EQ(f[30].k1, f[29].k1);
    EXPECT_EQ(f[31].n, 1);
    EXPECT_EQ(f[31].d1 - 48, '5'); // the time character
    EXPECT_EQ(f[32].n, 0);
    EXPECT_EQ(f[33].n, 18);
    EXPECT_EQ(f[33].k1, f[29].k1); // live values
    EXPECT_EQ(f[33].k2, f[29].k2);
    EXPECT_EQ(f[34].n, 18);
    EXPECT_EQ(f[35].type, 2);
    EXPECT_EQ(f[35].word, 31); // and the samples go on
    EXPECT_EQ(c->state(), PressController::State::Running);
}

TEST_F(FaultFramesTest, TheNutLetsGoDuringTheHold) {
    for (bool detect : {true, false}) {
        SCOPED_TRACE(detect);
        o.detectBreak = detect;
        make("nutfail=4");
        c->receive(Program::komut(link::Komutlar::Dara));
        c->receive(program.start(TestTipleri::ISO898_2, 0, 0, 10, 40, 50000, 15));
        c->takeFrames();
        const auto f = runTest(*c, 20);
        // Ramp of about 5 s to 50.25 kN, held 4 s, then the thread strips.
        std::size_t i = 0;
        while (i < f.size() && f[i].type == 2 && f[i].k1 < 50000)
            ++i;
        EXPECT_NEAR(double(i), 50, 2);
        int held = 0;
        for (; i < f.size() && f[i].type == 2 && f[i].k1 >= 50000; ++i) {
            ++held;
            EXPECT_LE(f[i].k1, 50500);
        }
        EXPECT_NEAR(held, 40, 2);
        const std::size_t falling = i; // within a third of a second below the break ratio
        while (i < f.size() && f[i].type == 2 && f[i].k1 >= 0.4 * 50250)
            ++i;
        EXPECT_LE(i - falling, 3u);
        ASSERT_LT(i, f.size());
        if (detect) {
            // The controller sees the fall as a fracture and reports the completion.
            EXPECT_EQ(f[i].type, 3);
            EXPECT_NEAR(f[i].k1, 50250, 100);
            EXPECT_EQ(i + 1, f.size());
            EXPECT_EQ(c->state(), PressController::State::Idle);
        } else {
            EXPECT_EQ(c->state(), PressController::State::Running);
            EXPECT_EQ(f.back().type, 2);
            EXPECT_LT(f.back().k1, 2000);
            EXPECT_GT(f.back().k2, 4000); // the mandrel moved as the thread stripped
        }
    }
}

} // namespace
