#include "sim/press_controller.h"

#include "link/frame_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kts::sim {

using namespace kts::link;

bool parseFaults(std::string_view list, Faults& f, std::string* error) {
    auto fail = [&](std::string_view what) {
        if (error) *error = "unknown or bad fault: " + std::string(what);
        return false;
    };
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (item.empty()) continue;
        std::string_view name = item, value;
        if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
            name = item.substr(0, eq);
            value = item.substr(eq + 1);
            if (value.empty()) return fail(item);
        }
        double v = 0;
        if (!value.empty()) {
            const std::string s(value);
            char* end = nullptr;
            v = std::strtod(s.c_str(), &end);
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
        } else {
            return fail(item);
        }
    }
    return true;
}

PressController::PressController(ControllerOptions o) : o_(o), rng_(o.seed) {
    if (!(o_.rateHz > 0)) o_.rateHz = 10;
    // A load cell never reads exactly zero; the tare takes this away.
    sensorZero_ = 80 + double(rng_() % 120);
}

void PressController::receive(std::string_view bytes) {
    input_.append(bytes);
    for (;;) {
        const std::size_t start = input_.find(CerceveBasi);
        if (start == std::string::npos) {
            input_.clear();
            return;
        }
        input_.erase(0, start);
        if (input_.size() < 3) return;
        if (!isHexDigit(input_[1]) || !isHexDigit(input_[2])) {
            ++stats_.ignored;
            input_.erase(0, 1);
            continue;
        }
        const std::size_t n = std::size_t(hexValue(input_[1]) * 16 + hexValue(input_[2]));
        const std::size_t need = 2 * n + 7;
        // A ":" inside the announced length means the frame was cut short: drop to that ":".
        const std::size_t next = input_.find(CerceveBasi, 1);
        if (next != std::string::npos && next < need) {
            ++stats_.ignored;
            input_.erase(0, next);
            continue;
        }
        if (input_.size() < need) return;
        std::uint8_t type = 0;
        std::uint8_t data[256];
        const int got = parseFrame(std::string_view(input_).substr(0, need), type, data, sizeof data);
        if (got < 0) {
            ++stats_.ignored;
            input_.erase(0, 1);
            continue;
        }
        input_.erase(0, need);
        onFrame(type, data, got);
    }
}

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
        endTest();
        break;
    case Komutlar::Dara: {
        ++stats_.tares;
        const double t = time_ - testStart_;
        tare_ = sensorZero_ + (state_ == State::Running ? model_->at(t).force : 0);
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

void PressController::startTest(const StartParameters& p) {
    ++stats_.starts;
    std::uniform_real_distribution<double> scatter(0.98, 1.02);
    model_ = makeModel(p, scatter(rng_));
    start_ = p;
    state_ = State::Running;
    testStart_ = time_;
    nextSample_ = 1;
    overloadSent_ = elongSent_ = false;
    stats_.samples = 0;
    stats_.corruptedSamples.clear();
    stats_.peak = 0;
    stats_.extensionAtPeak = 0;
    report(VeriTipleri::TestBasladi, o_.testTimeSetting, o_.capacity);
}

void PressController::endTest() {
    state_ = State::Idle;
    model_.reset();
}

Measurement PressController::reading(double t) const {
    Measurement m = model_->at(t);
    m.force += sensorZero_ - tare_;
    return m;
}

void PressController::advance(double seconds) {
    if (!(seconds > 0)) return;
    time_ += seconds;
    while (state_ == State::Running && !hangup_) {
        const double t = double(nextSample_) / o_.rateHz;
        if (testStart_ + t > time_) break;
        sample();
    }
}

namespace {
std::int32_t toInt(double v) {
    return std::int32_t(std::clamp(std::lround(v), long(INT32_MIN), long(INT32_MAX)));
}
} // namespace

void PressController::sample() {
    const int k = nextSample_;
    const double t = double(k) / o_.rateHz;
    Measurement m = reading(t);
    std::normal_distribution<double> noise(0.0, 3.0); // N of electrical noise
    m.force += noise(rng_);

    // Fracture: the force falls below the break ratio of the peak. The controller reports the
    // completion instead of that sample and goes idle. A broken specimen whose rest force (and the
    // untared offset of the load cell) stays above a low ratio ends the test a second later.
    const double ratio = (start_->kirilma > 0 && start_->kirilma < 100 ? start_->kirilma : 40) / 100.0;
    const bool fractured = (stats_.peak > 0.05 * model_->nominalPeak() && m.force < ratio * stats_.peak) ||
                           t >= model_->fractureTime() + 1.0;
    if (fractured || t >= model_->endTime() || k > 65535) {
        report(VeriTipleri::TestBitti, std::uint16_t(std::min(k - 1, 65535)), toInt(stats_.peak),
               toInt(stats_.extensionAtPeak));
        ++stats_.completions;
        endTest();
        return;
    }
    if (m.force > stats_.peak) {
        stats_.peak = m.force;
        stats_.extensionAtPeak = m.extension;
    }
    bool corrupt = false;
    if (o_.faults.badsum && std::uniform_int_distribution<int>(1, o_.faults.badsumOneIn)(rng_) == 1) {
        corrupt = true;
        stats_.corruptedSamples.push_back(k);
    }
    report(VeriTipleri::Ornek, std::uint16_t(k), toInt(m.force), toInt(m.extension), toInt(m.ram), 0,
           corrupt);
    stats_.samples = k;
    ++nextSample_;

    const Faults& f = o_.faults;
    if (f.overload && !overloadSent_ && m.force > f.overloadForce) {
        overloadSent_ = true;
        report(VeriTipleri::AsiriYuk, std::uint16_t(k), toInt(m.force));
    }
    if (f.elong && !elongSent_ && m.extension > f.elongExtension) {
        elongSent_ = true;
        report(VeriTipleri::AsiriUzama, std::uint16_t(k), toInt(m.force), toInt(m.extension));
    }
    if (f.devstop && k == f.devstopAfter) {
        report(VeriTipleri::CihazDurdu, std::uint16_t(k), toInt(m.force), toInt(m.extension));
        endTest();
        return;
    }
    if (f.hangup && k == f.hangupAfter) hangup_ = true;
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
    r.swap(out_);
    return r;
}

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

std::vector<LineShaper::Write> LineShaper::flush() {
    std::vector<Write> out;
    if (!held_.empty()) out.push_back({std::move(held_), false});
    held_.clear();
    heldCount_ = 0;
    burstSize_ = 0;
    return out;
}

} // namespace kts::sim
