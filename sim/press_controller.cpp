/*
 * Simulates a press controller on a serial line. receive buffers incoming bytes, cuts out whole
 * command frames and passes each to onFrame, which starts, stops, tares or releases a test.
 * advance moves test time forward and calls sample for each sample that is due. sample reads the
 * material model through load and reading, detects fracture, end of stroke and overload, tracks
 * the peak, and queues report frames in out_ until takeFrames collects them. The Faults settings
 * either change what sample sends or, in LineShaper, how the queued frames are prefixed with
 * noise, grouped or cut up before they reach the line.
 */
#include "sim/press_controller.h"

#include "link/frame_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kts::sim {

using namespace kts::link;

namespace {
// Rounds half away from zero and clamps to the int32 range, so an oversized value saturates
// instead of wrapping; for example, -2.5 becomes -3.
std::int32_t toInt(double v) {
    return std::int32_t(std::clamp(std::lround(v), long(INT32_MIN), long(INT32_MAX)));
}
} // namespace

// Each comma-separated item is a bare name or name=value, and empty items such as ",," are
// skipped. The first bad item returns false, but any flags set by earlier items stay set in f.
bool parseFaults(std::string_view list, Faults& f, std::string* error) {
    auto fail = [&](std::string_view what) {
        if (error) *error = "unknown or bad fault: " + std::string(what);
        return false;
    };
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        // With no comma left, the rest becomes empty, so the loop ends after this item.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (item.empty()) continue;
        std::string_view name = item, value;
        if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
            name = item.substr(0, eq);
            value = item.substr(eq + 1);
            // "badsum=" with nothing after the sign is rejected; it is not read as a bare name.
            if (value.empty()) return fail(item);
        }
        double v = 0;
        if (!value.empty()) {
            const std::string s(value);
            char* end = nullptr;
            v = std::strtod(s.c_str(), &end);
            // The whole value must parse as a number that is above 0 and at most 1e9. The test !(v
            // > 0) also rejects NaN, so "5x", "abc", "0" and "-1" all fail.
            if (end == s.c_str() || *end != '\0' || !(v > 0) || v > 1e9) return fail(item);
        }
        const bool has = !value.empty();
        if (name == "noise")
            f.noise = true;
        else if (name == "split")
            f.split = true;
        else if (name == "burst")
            f.burst = true;
        else if (name == "badsum") {
            f.badsum = true;
            // Counts are truncated to int, so badsum=0.5 would become 0. The max(1, …) keeps the
            // 1..n range of the draw in sample valid.
            if (has) f.badsumOneIn = std::max(1, int(v));
        } else if (name == "overload") {
            f.overload = true;
            if (has) f.overloadForce = v;
        } else if (name == "devstop") {
            f.devstop = true;
            if (has) f.devstopAfter = int(v);
        } else if (name == "elong") {
            f.elong = true;
            if (has) f.elongExtension = v;
        } else if (name == "hangup") {
            f.hangup = true;
            if (has) f.hangupAfter = int(v);
        } else if (name == "seq") {
            f.seq = true;
            if (has) f.seqAt = std::max(1, int(v));
        } else if (name == "types") {
            f.types = true;
            if (has) f.typesAt = std::max(1, int(v));
        } else if (name == "nutfail") {
            f.nutfail = true;
            if (has) f.nutfailAfter = v;
        } else {
            return fail(item);
        }
    }
    return true;
}

// Only these exact strings are accepted; "5" and "3" are the report types of the answer.
bool parseStopAnswer(std::string_view text, StopAnswer& out) {
    if (text == "none")
        out = StopAnswer::None;
    else if (text == "5")
        out = StopAnswer::DeviceStopped;
    else if (text == "3")
        out = StopAnswer::Completed;
    else
        return false;
    return true;
}

std::string truthLine(const TestTruth& t) {
    // An absent value prints as "-" and a present one with two decimals.
    auto value = [](const std::optional<double>& v) {
        char text[32] = "-";
        if (v) std::snprintf(text, sizeof text, "%.2f", *v);
        return std::string(text);
    };
    const Truth& v = t.values;
    char text[256];
    std::snprintf(
        text, sizeof text,
        "truth test=%d slot=%d area=%.2f gauge=%.1f E=%.0f ReH=%s ReL=%s Rp0.2=%.2f Rm=%.2f Agt=%.2f", t.test,
        int(t.slot), v.area, v.gauge, v.E, value(v.ReH).c_str(), value(v.ReL).c_str(), v.Rp02, v.Rm, v.Agt);
    return text;
}

// Both generators come from the same seed, the second mixed with a constant. A given seed
// therefore gives the same sensor zero, scatter and noise whether or not badsum draws.
PressController::PressController(ControllerOptions o)
    : o_(o), rng_(o.seed), badsumRng_(o.seed ^ 0x5BD1E995u) {
    // A zero, negative or NaN rate falls back to 10 Hz, since sample times are k / rateHz. The
    // same test turns a negative or NaN slack into 0.
    if (!(o_.rateHz > 0)) o_.rateHz = 10;
    if (!(o_.slackSeconds > 0)) o_.slackSeconds = 0;
    // A load cell never reads exactly zero; the tare takes this away.
    sensorZero_ = 80 + double(rng_() % 120);
}

void PressController::receive(std::string_view bytes) {
    input_.append(bytes);
    for (;;) {
        // A frame is the start marker, two hex digits giving the data length n, and 2n+7
        // characters in all. For example, ":08" needs 23 characters.
        const std::size_t start = input_.find(CerceveBasi);
        if (start == std::string::npos) {
            // With no start marker anywhere in the buffer, every buffered byte is line noise and
            // is dropped.
            input_.clear();
            return;
        }
        input_.erase(0, start);
        // The marker and both length digits must arrive before the frame length is known.
        if (input_.size() < 3) return;
        if (!isHexDigit(input_[1]) || !isHexDigit(input_[2])) {
            ++stats_.ignored;
            // Only the marker is dropped, so the next search starts right after it.
            input_.erase(0, 1);
            continue;
        }
        const std::size_t n = std::size_t(hexValue(input_[1]) * 16 + hexValue(input_[2]));
        const std::size_t need = 2 * n + 7;
        // A ":" inside the announced length means the frame was cut short: drop to that ":".
        const std::size_t next = input_.find(CerceveBasi, 1);
        // Example: if need is 23 and another marker sits at index 10, the first frame was cut
        // short. The buffer restarts at index 10 instead of waiting for 23 characters.
        if (next != std::string::npos && next < need) {
            ++stats_.ignored;
            input_.erase(0, next);
            continue;
        }
        if (input_.size() < need) return;
        std::uint8_t type = 0;
        std::uint8_t data[256];
        const int got = parseFrame(std::string_view(input_).substr(0, need), type, data, sizeof data);
        // A negative count means the frame was rejected. Only its marker is dropped, so a good
        // frame that starts later in the buffer is still found.
        if (got < 0) {
            ++stats_.ignored;
            input_.erase(0, 1);
            continue;
        }
        input_.erase(0, need);
        onFrame(type, data, got);
    }
}

// A start frame needs exactly BaslatmaVeriSayisi data bytes. Every other command must carry
// exactly the guard bytes; anything else only increments the ignored count.
void PressController::onFrame(std::uint8_t command, const std::uint8_t* data, int n) {
    if (command == Komutlar::Baslat) {
        if (n != int(BaslatmaVeriSayisi)) {
            ++stats_.ignored;
            return;
        }
        startTest(parseStartData(data));
        return;
    }
    const bool guarded =
        n == int(KorumaBaytlari.size()) && std::equal(data, data + n, KorumaBaytlari.begin());
    if (!guarded) {
        ++stats_.ignored;
        return;
    }
    switch (command) {
    case Komutlar::Dur:
        ++stats_.stops;
        // The answer goes out only for a running test and before endTest, so it comes ahead of any
        // truth callback. endTest on an idle controller changes nothing.
        if (state_ == State::Running) answerStop();
        endTest();
        break;
    case Komutlar::Dara: {
        ++stats_.tares;
        const double t = time_ - testStart_;
        // The tare becomes the cell's untared reading at this moment, so reading() shows about 0
        // right after. For example, with a zero of 150 and 2000 N of load, the tare is 2150 and
        // the reading becomes 0.
        tare_ = sensorZero_ + (state_ == State::Running ? load(t).force : 0);
        break;
    }
    case Komutlar::PistonCoz:
        ++stats_.releases;
        endTest(); // the ram lets go of the specimen
        break;
    default:
        ++stats_.ignored;
        break;
    }
}

std::optional<TestTruth> PressController::lastTruth() const {
    // The last truth counts only if it was pushed by the current start. After a tension test 1 and
    // a nut test 2, back().test is 1, which differs from 2, so the result is none.
    if (truths_.empty() || truths_.back().test != stats_.starts) return std::nullopt;
    return truths_.back();
}

void PressController::startTest(const StartParameters& p) {
    // The running test is ended first, so testEnded still sees that test's truth before the start
    // count moves on.
    if (state_ == State::Running) endTest(); // a new start replaces the test under way
    // The first start has nothing to archive. The moved corruptedSamples vector is cleared further
    // down before it is reused.
    if (stats_.starts > 0)
        stats_.earlierTests.push_back({stats_.samples, std::move(stats_.corruptedSamples), stats_.peak,
                                       stats_.extensionAtPeak, stats_.peakSample});
    ++stats_.starts;
    // Each specimen's strength scatters by ±2 %, drawn from rng_. Without nutfail the infinite
    // delay means the nut never lets go.
    std::uniform_real_distribution<double> scatter(0.98, 1.02);
    const double inf = std::numeric_limits<double>::infinity();
    model_ = makeModel(p, scatter(rng_), o_.faults.nutfail ? o_.faults.nutfailAfter : inf, o_.barGrade);
    if (const auto truth = model_->truth()) truths_.push_back({stats_.starts, p.slot, *truth});
    start_ = p;
    state_ = State::Running;
    testStart_ = time_;
    // Sample numbers restart at 1 for each test.
    nextSample_ = 1;
    // A controller that takes up slack zeroes the load cell first, so that the slack reads as
    // what it is: a force a little below 0.
    if (o_.slackSeconds > 0) tare_ = sensorZero_;
    // The overload and elongation reports can fire at most once per test.
    overloadSent_ = elongSent_ = false;
    stats_.samples = 0;
    stats_.corruptedSamples.clear();
    stats_.peak = 0;
    stats_.extensionAtPeak = 0;
    stats_.peakSample = 0;
    last_ = {};
    report(VeriTipleri::TestBasladi, o_.testTimeSetting, o_.capacity);
}

void PressController::answerStop() {
    // The sample count is capped to fit the 16-bit word.
    const std::uint16_t last = std::uint16_t(std::min(stats_.samples, 65535));
    switch (o_.stopAnswer) {
    case StopAnswer::None:
        return;
    case StopAnswer::DeviceStopped:
        // DeviceStopped reports the last sample sent, while Completed reports the peak and the
        // extension at the peak.
        report(VeriTipleri::CihazDurdu, last, toInt(last_.force), toInt(last_.extension));
        break;
    case StopAnswer::Completed:
        report(VeriTipleri::TestBitti, last, toInt(stats_.peak), toInt(stats_.extensionAtPeak));
        break;
    }
    // This is counted only when a report was sent, because None returns earlier.
    ++stats_.stopAnswers;
}

void PressController::endTest() {
    // The callback runs only for a running test, so a stop or release after the end does not
    // report the truth twice.
    if (state_ == State::Running && o_.testEnded) {
        if (const auto truth = lastTruth()) o_.testEnded(*truth);
    }
    state_ = State::Idle;
    model_.reset();
}

namespace {
constexpr double SlackRamSpeed = 200; // µm per second while the grips take up the slack
}

// For the first slackSeconds the force swings between -23 and -7 N, the extension stays 0 and the
// ram moves at 200 µm/s. After that, model time starts from 0 and the ram adds the slack travel;
// with 2 s of slack, t=3 gives model time 1 s and ram +400 µm.
Measurement PressController::load(double t) const {
    const double slack = o_.slackSeconds;
    if (t < slack) {
        // Nothing holds the specimen yet: the cell, zeroed at the start, reads a few newtons below
        // zero while the moving crosshead drags the grips along; the ram closes the gap.
        return {-(15 + 8 * std::sin(2.1 * t)), 0, SlackRamSpeed * t};
    }
    Measurement m = model_->at(t - slack);
    m.ram += SlackRamSpeed * slack;
    return m;
}

Measurement PressController::reading(double t) const {
    Measurement m = load(t);
    // Until a tare, a reading carries the cell's zero offset of 80 to 199 N; a tare at zero load
    // brings it to 0.
    m.force += sensorZero_ - tare_;
    return m;
}

// Sample k is due at testStart_ + k / rateHz, and every sample that has become due is produced in
// one call. For example, at 10 Hz, advancing 0.35 s from the start sends samples 1 to 3. The loop
// stops early when the test ends or a hangup is set.
void PressController::advance(double seconds) {
    if (!(seconds > 0)) return;
    time_ += seconds;
    while (state_ == State::Running && !hangup_) {
        const double t = double(nextSample_) / o_.rateHz;
        if (testStart_ + t > time_) break;
        sample();
    }
}

void PressController::sample() {
    const int k = nextSample_;
    const double t = double(k) / o_.rateHz;
    const double tm = t - o_.slackSeconds; // time since the specimen took load
    Measurement m = reading(t);
    std::normal_distribution<double> noise(0.0, 3.0); // N of electrical noise
    // Noise is added before the fracture and overload checks, so it can take part in triggering
    // them.
    m.force += noise(rng_);

    // Fracture: the force falls below the break ratio of the peak. The controller reports the
    // completion instead of that sample and goes idle. A broken specimen whose rest force (and the
    // untared offset of the load cell) stays above a low ratio ends the test a second later.
    const double ratio = (start_->kirilma > 0 && start_->kirilma < 100 ? start_->kirilma : 40) / 100.0;
    // Without break detection the test goes on until the program stops it.
    const bool fractured =
        o_.detectBreak && ((stats_.peak > 0.05 * model_->nominalPeak() && m.force < ratio * stats_.peak) ||
                           tm >= model_->fractureTime() + 1.0);
    // A break ratio outside 1..99 % falls back to 40 %: with a 50 kN peak, any force below 20 kN
    // counts as fracture. This applies only once the peak has passed 5 % of the nominal peak, so
    // slack and early readings cannot trigger it. A fracture is also forced 1 s after the model's
    // fracture time. The completion report replaces this reading, which is neither sent nor
    // counted.
    if (fractured || tm >= model_->endTime() || k > 65535) {
        report(VeriTipleri::TestBitti, std::uint16_t(std::min(stats_.samples, 65535)), toInt(stats_.peak),
               toInt(stats_.extensionAtPeak));
        ++stats_.completions;
        endTest();
        return;
    }
    // The press never loads past its capacity: at it the controller reports an overload with the
    // force it holds and stops the test, as the relief valve of a press would.
    if (o_.capacity > 0 && m.force > double(o_.capacity)) {
        report(VeriTipleri::AsiriYuk, std::uint16_t(std::min(k, 65535)), o_.capacity, toInt(m.extension),
               toInt(m.ram));
        ++stats_.overloads;
        endTest();
        return;
    }
    if (m.force > stats_.peak) {
        stats_.peak = m.force;
        stats_.extensionAtPeak = m.extension;
        stats_.peakSample = k;
    }
    bool corrupt = false;
    // badsumRng_ is drawn only when badsum is on, with a 1 in badsumOneIn chance per sample.
    if (o_.faults.badsum && std::uniform_int_distribution<int>(1, o_.faults.badsumOneIn)(badsumRng_) == 1) {
        corrupt = true;
        stats_.corruptedSamples.push_back(k);
    }
    report(VeriTipleri::Ornek, std::uint16_t(k), toInt(m.force), toInt(m.extension), toInt(m.ram), 0,
           corrupt);
    stats_.samples = k;
    last_ = m;
    ++nextSample_;

    const Faults& f = o_.faults;
    // With seqAt 20: sample 20 is sent twice, a frame numbered 0 follows sample 40, and after
    // sample 60 the next number becomes 71, so 61 to 70 never go out.
    if (f.seq) {
        if (k == f.seqAt) // sent again, as a controller repeats a frame it thinks was lost
            report(VeriTipleri::Ornek, std::uint16_t(k), toInt(m.force), toInt(m.extension), toInt(m.ram));
        if (k == 2 * f.seqAt) report(VeriTipleri::Ornek, 0, toInt(m.force), toInt(m.extension), toInt(m.ram));
        if (k == 3 * f.seqAt) nextSample_ += 10; // ten readings lost, with their numbers
    }
    if (f.types && k == f.typesAt) sendUnusedTypes(k, m);
    if (f.overload && !overloadSent_ && m.force > f.overloadForce) {
        overloadSent_ = true;
        report(VeriTipleri::AsiriYuk, std::uint16_t(k), toInt(m.force));
    }
    if (f.elong && !elongSent_ && m.extension > f.elongExtension) {
        elongSent_ = true;
        report(VeriTipleri::AsiriUzama, std::uint16_t(k), toInt(m.force), toInt(m.extension));
    }
    // The stop comes after this sample was sent, and it ends the test without a completion report.
    if (f.devstop && k == f.devstopAfter) {
        report(VeriTipleri::CihazDurdu, std::uint16_t(k), toInt(m.force), toInt(m.extension));
        endTest();
        return;
    }
    // Once set, hangup_ stops advance from sampling in this test and every later one, while
    // receive still acts on commands.
    if (f.hangup && k == f.hangupAfter) hangup_ = true;
}

// Type 9 carries the word 0, type 8 carries no data, and type 11 has no constant.
void PressController::sendUnusedTypes(int k, const Measurement& m) {
    const auto word = std::uint16_t(k);
    report(VeriTipleri::Tip4, word, toInt(m.force), toInt(m.extension), toInt(m.ram));
    const std::uint8_t time = '5' + 48; // the time character "5", sent as its code plus 48
    out_.push_back(buildFrame(VeriTipleri::ZamanKarakteri, &time, 1));
    out_.push_back(buildFrame(VeriTipleri::Tip8, nullptr, 0));
    report(VeriTipleri::CanliDegerler, 0, toInt(m.force), toInt(m.extension));
    report(11, word, toInt(m.force), toInt(m.extension), toInt(m.ram)); // a type nobody knows
}

void PressController::report(std::uint8_t type, std::uint16_t word, std::int32_t k1, std::int32_t k2,
                             std::int32_t k3, std::int32_t k4, bool corrupt) {
    const auto data = packSample(word, k1, k2, k3, k4);
    std::string f = buildFrame(type, data.data(), data.size());
    if (corrupt) {
        // One more than the right checksum: a frame damaged on the line.
        const std::uint8_t cs = std::uint8_t(hexValue(f[f.size() - 2]) * 16 + hexValue(f[f.size() - 1]) + 1);
        f[f.size() - 2] = HexDigits[cs >> 4];
        f[f.size() - 1] = HexDigits[cs & 0x0F];
    }
    out_.push_back(std::move(f));
}

std::vector<std::string> PressController::takeFrames() {
    std::vector<std::string> r;
    // Swapping hands over the frames and leaves out_ empty for the next batch.
    r.swap(out_);
    return r;
}

// With noise on, about one frame in three gets 1 to 12 random bytes in front. Burst gathers 2 to 6
// texts into one write. Split cuts a text into up to 4 pieces, each but the last leaving at least
// one byte, and marks every piece after the first with a pause.
std::vector<LineShaper::Write> LineShaper::shape(const std::vector<std::string>& frames) {
    std::vector<Write> out;
    auto noiseBytes = [&] {
        std::string s;
        if (!f_.noise || rng_() % 3 != 0) return s;
        const int n = 1 + int(rng_() % 12);
        for (int i = 0; i < n; ++i)
            s.push_back(char(rng_() & 0xFF));
        return s;
    };
    for (const std::string& frame : frames) {
        std::string text = noiseBytes() + frame;
        if (f_.burst) {
            if (burstSize_ == 0) burstSize_ = 2 + int(rng_() % 5);
            held_ += text;
            // Held texts produce no write until the burst size is reached.
            if (++heldCount_ < burstSize_) continue;
            text.swap(held_);
            held_.clear();
            heldCount_ = 0;
            burstSize_ = 0;
        }
        if (f_.split && text.size() > 2) {
            const int pieces = 2 + int(rng_() % 3);
            std::size_t at = 0;
            for (int i = 0; i < pieces && at < text.size(); ++i) {
                const std::size_t left = text.size() - at;
                const std::size_t len =
                    i == pieces - 1 ? left : 1 + rng_() % std::max<std::size_t>(1, left - 1);
                out.push_back({text.substr(at, len), i > 0});
                at += len;
            }
            if (at < text.size()) out.push_back({text.substr(at), true});
        } else {
            out.push_back({std::move(text), false});
        }
    }
    // A burst never holds back the end of a test: what is held goes out with the last frame of a
    // report (anything but a sample).
    if (f_.burst && !held_.empty() && !frames.empty() && frames.back().substr(3, 2) != "02") {
        for (Write& w : flush())
            out.push_back(std::move(w));
    }
    return out;
}

// The held bytes go out as one unsplit write, and the next burst picks a new size.
std::vector<LineShaper::Write> LineShaper::flush() {
    std::vector<Write> out;
    if (!held_.empty()) out.push_back({std::move(held_), false});
    held_.clear();
    heldCount_ = 0;
    burstSize_ = 0;
    return out;
}

} // namespace kts::sim
