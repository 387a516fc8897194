// The controller's ways of ending a test and of starting to load: no break detection, the answer
// to a stop, slack take-up; and the command line that switches them.
#include "sim/command_line.h"
#include "tests/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

using namespace kts;
using namespace kts::sim;
using namespace kts::sim::simtest;

namespace {

TEST(SimCommandLine, OptionsReachTheController) {
    const char* argv[] = {"kts-press-sim", "--link",
                          "/tmp/x",        "--no-break",
                          "--slack",       "2.5",
                          "--stop-answer", "3",
                          "--faults",      "seq=7,types,nutfail=4",
                          "--rate",        "20"};
    ServerOptions o;
    std::string error;
    ASSERT_EQ(parseCommandLine(int(std::size(argv)), argv, o, &error), CommandLine::Serve) << error;
    EXPECT_EQ(o.linkPath, "/tmp/x");
    EXPECT_FALSE(o.controller.detectBreak);
    EXPECT_EQ(o.controller.slackSeconds, 2.5);
    EXPECT_EQ(o.controller.stopAnswer, StopAnswer::Completed);
    EXPECT_EQ(o.controller.rateHz, 20);
    const Faults& f = o.controller.faults;
    EXPECT_TRUE(f.seq && f.types && f.nutfail);
    EXPECT_EQ(f.seqAt, 7);
    EXPECT_EQ(f.typesAt, 30);
    EXPECT_EQ(f.nutfailAfter, 4);

    // The defaults keep the controller as it always was.
    const char* plain[] = {"kts-press-sim", "--link", "/tmp/x"};
    ServerOptions d;
    ASSERT_EQ(parseCommandLine(3, plain, d, &error), CommandLine::Serve);
    EXPECT_TRUE(d.controller.detectBreak);
    EXPECT_EQ(d.controller.slackSeconds, 0);
    EXPECT_EQ(d.controller.stopAnswer, StopAnswer::None);

    const char* help[] = {"kts-press-sim", "--help"};
    EXPECT_EQ(parseCommandLine(2, help, d, &error), CommandLine::Help);

    for (std::vector<const char*> bad : {
             std::vector<const char*>{"kts-press-sim", "--link", "/tmp/x", "--stop-answer", "4"},
             std::vector<const char*>{"kts-press-sim", "--link", "/tmp/x", "--slack", "-1"},
             std::vector<const char*>{"kts-press-sim", "--link", "/tmp/x", "--slack"},
             std::vector<const char*>{"kts-press-sim", "--link", "/tmp/x", "--faults", "seq=0"},
             std::vector<const char*>{"kts-press-sim", "--no-break"},
         }) {
        ServerOptions b;
        error.clear();
        EXPECT_EQ(parseCommandLine(int(bad.size()), bad.data(), b, &error), CommandLine::Bad) << bad.back();
        EXPECT_FALSE(error.empty());
    }
}

class RunModesTest : public ::testing::Test {
protected:
    Program program;
    ControllerOptions o;
    std::unique_ptr<PressController> c;
    void make() { c = std::make_unique<PressController>(o); }
    void send(const std::string& s) { c->receive(s); }
    std::vector<Frame> run(double seconds) {
        std::vector<Frame> out;
        for (double t = 0; t < seconds; t += 0.5) {
            c->advance(0.5);
            for (const auto& f : c->takeFrames())
                out.push_back(decode(f));
        }
        return out;
    }
    std::string startWeld() {
        program.start(TestTipleri::Hasir_Cekme, 8, 200, 10, 40); // page 1 sets the loading rate
        program.d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
        return program.start(TestTipleri::Hasir_Cekme, 8, 0, 10, 40, 0, 1, 2);
    }
};

// Without break detection the broken specimen goes on reporting its rest force: the program has
// to find the break itself (a bar below 40 % of its peak; the weld's 15th low sample).
TEST_F(RunModesTest, WithoutBreakDetectionTheLowSamplesGoOnUntilStopped) {
    struct Durum {
        const char* name;
        bool weld;
        double seconds; // well past the fracture
    };
    for (const Durum& t : {Durum{"rebar", false, 200}, Durum{"weld", true, 60}}) {
        SCOPED_TRACE(t.name);
        o.detectBreak = false;
        make();
        send(Program::komut(link::Komutlar::Dara));
        send(t.weld ? startWeld() : program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
        c->takeFrames();
        const auto f = run(t.seconds);
        EXPECT_EQ(c->state(), PressController::State::Running);
        ASSERT_FALSE(f.empty());
        std::int32_t peak = 0;
        int low = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            ASSERT_EQ(f[i].type, 2) << i;
            ASSERT_EQ(f[i].word, i + 1);
            peak = std::max(peak, f[i].k1);
            if (f[i].k1 < 0.4 * peak) ++low;
        }
        EXPECT_GT(peak, t.weld ? 10000 : 55000);
        EXPECT_GT(low, 100);                       // many more than the weld's 15
        EXPECT_LT(f.back().k1, 0.05 * peak);       // the rest force of the broken specimen
        send(Program::komut(link::Komutlar::Dur)); // the program's stop ends it, with no answer
        EXPECT_EQ(c->state(), PressController::State::Idle);
        c->advance(5);
        EXPECT_TRUE(c->takeFrames().empty());
    }
}

TEST_F(RunModesTest, TheStopOfARunningTestGetsTheChosenAnswer) {
    struct Durum {
        StopAnswer answer;
        int type; // 0: no frame
    };
    for (const Durum& t :
         {Durum{StopAnswer::None, 0}, Durum{StopAnswer::DeviceStopped, 5}, Durum{StopAnswer::Completed, 3}}) {
        SCOPED_TRACE(t.type);
        o.stopAnswer = t.answer;
        make();
        send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
        c->takeFrames();
        const auto f = run(80); // past the yield, so the last force is below the peak
        ASSERT_EQ(f.size(), 800u);
        std::int32_t peak = 0, extAtPeak = 0;
        for (const Frame& s : f)
            if (s.k1 > peak) peak = s.k1, extAtPeak = s.k2;
        send(Program::komut(link::Komutlar::Dur));
        EXPECT_EQ(c->state(), PressController::State::Idle);
        const auto answer = c->takeFrames();
        ASSERT_EQ(answer.size(), t.type ? 1u : 0u);
        if (t.type) {
            const Frame a = decode(answer[0]);
            EXPECT_EQ(a.type, t.type);
            EXPECT_EQ(a.word, 800); // the last sample sent
            EXPECT_EQ(a.k1, t.type == 3 ? peak : f.back().k1);
            EXPECT_EQ(a.k2, t.type == 3 ? extAtPeak : f.back().k2);
        }
        EXPECT_EQ(c->stats().stopAnswers, t.type ? 1 : 0);
        // A stop with no test running is not answered.
        send(Program::komut(link::Komutlar::Dur));
        EXPECT_TRUE(c->takeFrames().empty());
    }
}

TEST_F(RunModesTest, SlackReadsALittleBelowZeroThenTheTestRunsAsBefore) {
    // Reference: the same specimen without slack, its load cell tared.
    make();
    send(Program::komut(link::Komutlar::Dara));
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    c->takeFrames();
    const auto ref = runTest(*c);

    o.slackSeconds = 3;
    make(); // no tare: the controller zeroes the cell itself when it takes up slack
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    c->takeFrames();
    const auto f = runTest(*c);
    ASSERT_EQ(f.back().type, 3);
    ASSERT_GT(f.size(), 30u);
    int negative = 0;
    for (int i = 0; i < 30; ++i) {
        EXPECT_LT(f[i].k1, 10) << i;
        EXPECT_GT(f[i].k1, -40) << i;
        negative += f[i].k1 < 0;
        EXPECT_EQ(f[i].k2, 0);                 // the extensometer sees nothing
        EXPECT_NEAR(f[i].k3, 20 * (i + 1), 1); // the ram closes the gap
    }
    EXPECT_GE(negative, 27);
    // Then the same test, 30 samples later: the same peak, about the same number of samples.
    EXPECT_NEAR(f.back().k1, ref.back().k1, 60);
    EXPECT_NEAR(double(f.size()), double(ref.size() + 30), 5);
    const double area = std::numbers::pi * 36;
    EXPECT_NEAR(f[30 + 99].k1, 100 * area, 30); // 10 s of loading at 10 N/mm² a second
    EXPECT_GT(f[30 + 99].k3, 600);              // the slack travel stays in the ram
}

} // namespace
