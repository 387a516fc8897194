#pragma once
// The press controller as the program meets it on the line: it reads command frames, runs a test
// on a material model and reports in frames. Time is test time, advanced by the caller; the same
// controller runs inside the tests and behind the kts-press-sim pseudo-terminal.
#include "sim/material_model.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kts::sim {

// Faults that can be switched on. The line faults (noise, split, burst) shape the bytes on their
// way out (see LineShaper); the others are the controller's own.
struct Faults {
    bool noise = false;
    bool badsum = false;
    int badsumOneIn = 20; // a sample frame gets a wrong checksum with probability 1/n
    bool split = false;
    bool burst = false;
    bool overload = false;
    double overloadForce = 40000; // N: one overload report when the force first passes it
    bool devstop = false;
    int devstopAfter = 100; // a device stop report after this sample
    bool elong = false;
    double elongExtension = 40000; // µm: one excessive-elongation report when passed
    bool hangup = false;
    int hangupAfter = 50; // the line closes after this sample
    // Sample numbering: sample K is sent twice, a frame numbered 0 follows sample 2K, and after
    // sample 3K ten numbers (and their readings) are missing.
    bool seq = false;
    int seqAt = 20;
    // Frames the run has no use for, after sample K: types 4, 7, 8 (no data), 9 and an unknown 11.
    bool types = false;
    int typesAt = 30;
    // Nut test: the thread strips this many seconds into the hold; the force falls to almost 0.
    bool nutfail = false;
    double nutfailAfter = 5;
};

// Parses "noise,badsum=10,overload=30000": names with optional values. False on an unknown name
// or a bad value; `error` then says which.
bool parseFaults(std::string_view list, Faults& f, std::string* error = nullptr);

// What the controller sends when the program's stop command ends a running test.
enum class StopAnswer {
    None,          // nothing: the test just ends
    DeviceStopped, // a device stop report (type 5) with the last reading
    Completed,     // a completion report (type 3) with the peak and the extension at the peak
};
// Parses "none", "5" or "3". False on anything else.
bool parseStopAnswer(std::string_view text, StopAnswer& out);

// The truth of one tension test of a session.
struct TestTruth {
    int test = 0;          // its number in the session, from 1
    std::uint8_t slot = 0; // the slot of its start frame
    Truth values;
};
// One line for the log, for a caller to read: "truth test=1 slot=1 area=113.10 gauge=60.0
// E=200000 ReH=470.00 ReL=453.18 Rp0.2=455.12 Rm=540.00 Agt=11.00", "-" for an absent value;
// stresses in N/mm², Agt in percent. No line end.
std::string truthLine(const TestTruth& t);

struct ControllerOptions {
    double rateHz = 10;             // sample frames per second of test time
    std::int32_t capacity = 600000; // press capacity, N: no test loads past it (an overload ends it)
    std::uint16_t testTimeSetting = 300;
    std::uint32_t seed = 1;
    Faults faults;
    // False: the controller does not notice the fracture and goes on sending the low readings of
    // the broken specimen until the program stops the test (a bend still ends at its stroke).
    bool detectBreak = true;
    // Seconds of slack take-up before the specimen carries load. The controller zeroes the load
    // cell at the start of such a test, so the force reads a little below 0 until the grips bite;
    // the ram moves, the extensometer does not.
    double slackSeconds = 0;
    StopAnswer stopAnswer = StopAnswer::None;
    // What rebars are made of (bolts and anchor bolts have their own grades).
    SteelGrade barGrade;
    // Told the truth of each tension test when it ends: a fracture, a stop, a release, a device
    // stop, or the next start.
    std::function<void(const TestTruth&)> testEnded;
};

class PressController {
public:
    enum class State { Idle, Running };

    explicit PressController(ControllerOptions o = {});

    // Bytes from the program. Complete frames are acted on; anything that is not a valid command
    // frame (bad checksum, wrong length, short command with wrong guard bytes) is ignored.
    void receive(std::string_view bytes);
    // Test time passes; samples due in it are produced.
    void advance(double seconds);
    // Frames produced since the last call, whole, in order.
    std::vector<std::string> takeFrames();

    State state() const { return state_; }
    bool hangupRequested() const { return hangup_; }
    double now() const { return time_; }

    // What happened, for the tests and the log.
    struct Stats {
        int starts = 0, stops = 0, tares = 0, releases = 0, ignored = 0;
        int samples = 0;                   // sample frames of the current or last test
        std::vector<int> corruptedSamples; // sample numbers sent with a wrong checksum
        double peak = 0;                   // of the last test, N
        double extensionAtPeak = 0;        // µm
        int peakSample = 0;                // the number of the sample that carried the peak
        int completions = 0;               // fractures and ends of stroke reported by the controller itself
        int stopAnswers = 0;               // reports sent in answer to a stop command
        int overloads = 0;                 // tests ended at the press's capacity
        // Every test before the current or last one, in the order they were started.
        struct Test {
            int samples = 0;
            std::vector<int> corruptedSamples;
            double peak = 0, extensionAtPeak = 0;
            int peakSample = 0;
        };
        std::vector<Test> earlierTests;
    };
    const Stats& stats() const { return stats_; }
    const std::optional<StartParameters>& lastStart() const { return start_; }
    // The truth of every tension test of the session in the order they were started, the one under
    // way included; known from its start.
    const std::vector<TestTruth>& truths() const { return truths_; }
    // The truth of the current or last test; none when that is not a tension test.
    std::optional<TestTruth> lastTruth() const;

private:
    void onFrame(std::uint8_t command, const std::uint8_t* data, int n);
    void startTest(const StartParameters& p);
    void endTest();
    void report(std::uint8_t type, std::uint16_t word, std::int32_t k1, std::int32_t k2 = 0,
                std::int32_t k3 = 0, std::int32_t k4 = 0, bool corrupt = false);
    void sample();
    void answerStop();
    void sendUnusedTypes(int k, const Measurement& m);
    Measurement load(double t) const;    // what the specimen carries, `t` seconds into the test
    Measurement reading(double t) const; // what the controller reads: the load on the cell's zero

    ControllerOptions o_;
    std::mt19937 rng_;
    // The damaged checksums draw from their own stream: a run with them gives the same readings.
    std::mt19937 badsumRng_;
    std::string input_;
    std::vector<std::string> out_;
    State state_ = State::Idle;
    double time_ = 0; // test time since the controller was made
    double testStart_ = 0;
    int nextSample_ = 1;
    std::unique_ptr<MaterialModel> model_;
    std::optional<StartParameters> start_;
    double sensorZero_ = 0; // what the load cell reads with no load
    double tare_ = 0;
    bool overloadSent_ = false, elongSent_ = false;
    bool hangup_ = false;
    Measurement last_; // the last sample sent
    Stats stats_;
    std::vector<TestTruth> truths_;
};

// The line faults: random bytes between frames, frames in random pieces, several frames in one
// write. Turns frames into the writes that go to the line.
class LineShaper {
public:
    struct Write {
        std::string bytes;
        bool pauseBefore = false; // a piece of a split frame: let the reader see the gap
    };
    LineShaper(const Faults& f, std::uint32_t seed) : f_(f), rng_(seed ^ 0x9E3779B9u) {}
    std::vector<Write> shape(const std::vector<std::string>& frames);
    // Frames held back for a burst: the server lets them go when no further frame comes soon.
    bool holding() const { return !held_.empty(); }
    std::vector<Write> flush();

private:
    Faults f_;
    std::mt19937 rng_;
    std::string held_; // burst: frames held back for one write
    int heldCount_ = 0;
    int burstSize_ = 0;
};

} // namespace kts::sim
