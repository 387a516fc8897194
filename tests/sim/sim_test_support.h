#pragma once
// What the simulator's tests share: frames read back into numbers, start frames built by the
// program's own command frames, and a test run to its end.
#include "link/command_frames.h"
#include "link/frame_codec.h"
#include "sim/press_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kts::sim::simtest {

struct Frame {
    std::uint8_t type = 0;
    std::uint16_t word = 0;
    std::int32_t k1 = 0, k2 = 0, k3 = 0;
    int n = 0;           // data bytes
    std::uint8_t d1 = 0; // the first of them
};

inline Frame decode(const std::string& f) {
    std::uint8_t data[64];
    Frame r;
    const int n = link::parseFrame(f, r.type, data, sizeof data);
    EXPECT_GE(n, 0) << f;
    r.n = n;
    r.d1 = n > 0 ? data[0] : 0;
    if (n != 18) return r;
    auto be = [&](int i) {
        return std::int32_t((std::uint32_t(data[i]) << 24) | (data[i + 1] << 16) | (data[i + 2] << 8) |
                            data[i + 3]);
    };
    r.word = std::uint16_t(data[0] * 256 + data[1]);
    r.k1 = be(2);
    r.k2 = be(6);
    r.k3 = be(10);
    return r;
}

// A start frame as the program builds it, for a test type and a specimen.
struct Program {
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    std::string start(Byte tip, double anma, double ilkBoy, double hiz, Cardinal kirilma, double boleni = 0,
                      double carpani = 1, int tab = 1) {
        d->Cekme_Calisan.TestTipi = tip;
        d->DecimalSeparator = u',';
        KayitData& R = d->KTSKayit[tab][1];
        R.AnmaCapiB = anma;
        R.NumuneCapiB = anma;
        R.IlkBoy = ilkBoy;
        R.NumuneSekli = 1;
        R.YuklemeHizi = hiz;
        R.Kirilma = kirilma;
        R.DayanimBoleni = boleni;
        R.DayanimCarpani = carpani;
        return link::BaslatmaCercevesiHazirla(*d, tab, 1).toStdString();
    }
    static std::string komut(Byte k) { return link::KisaKomut(k).toStdString(); }
};

// Runs until the controller goes idle or `limit` seconds of test time have passed.
inline std::vector<Frame> runTest(PressController& c, double limit = 2000, double step = 0.5) {
    std::vector<Frame> out;
    for (double t = 0; t < limit && c.state() == PressController::State::Running; t += step) {
        c.advance(step);
        for (const auto& f : c.takeFrames())
            out.push_back(decode(f));
    }
    return out;
}

} // namespace kts::sim::simtest
