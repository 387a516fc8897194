// The press controller: commands in, test frames out, material models and faults.
#include "link/frame_codec.h"
#include "link/receive_decoder.h"
#include "tests/sim/sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace kts;
using namespace kts::sim;
using namespace kts::sim::simtest;
using kts::link::Cerceve;

namespace {

TEST(SimParsing, FaultLists) {
    Faults f;
    EXPECT_TRUE(parseFaults("noise,badsum=5,split,burst,overload=30000,devstop=7,elong=1000,hangup=9", f));
    EXPECT_TRUE(f.noise && f.badsum && f.split && f.burst && f.overload && f.devstop && f.elong && f.hangup);
    EXPECT_EQ(f.badsumOneIn, 5);
    EXPECT_EQ(f.overloadForce, 30000);
    EXPECT_EQ(f.devstopAfter, 7);
    EXPECT_EQ(f.elongExtension, 1000);
    EXPECT_EQ(f.hangupAfter, 9);
    for (const char* bad : {"noise,thunder", "badsum=", "badsum=x", "overload=-1", "devstop=0"}) {
        Faults g;
        std::string error;
        EXPECT_FALSE(parseFaults(bad, g, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimParsing, SpecimenTexts) {
    struct Durum {
        const char* text;
        double first, second, gauge;
        bool flat;
        double area;
    };
    const double pi = std::numbers::pi;
    for (const Durum& t : {
             Durum{"12,0x500,0", 12, 0, 500, false, pi * 36},
             Durum{"12,0x60,0m", 12, 0, 60, false, pi * 36},
             Durum{"16,0x", 16, 0, 0, false, pi * 64},
             Durum{"7,8       ", 7.8, 0, 0, false, pi * 7.8 * 7.8 / 4},
             Durum{"          ", 0, 0, 0, false, 0},
             Durum{"25,0x5,0x2", 25, 5, 0, true, 125}, // a flat bar; its gauge length is cut
             Durum{"8.0x6.5x40", 8, 6.5, 0, true, 52},
             Durum{"12,0x12,0x", 12, 12, 0, true, 144},
         }) {
        SCOPED_TRACE(t.text);
        const SpecimenSizes s = parseSpecimenText(t.text);
        EXPECT_DOUBLE_EQ(s.first, t.first);
        EXPECT_DOUBLE_EQ(s.second, t.second);
        EXPECT_DOUBLE_EQ(s.gauge, t.gauge);
        EXPECT_EQ(s.flat, t.flat);
        EXPECT_NEAR(s.area(), t.area, 1e-9);
    }
}

TEST(SimParsing, StartFrameRoundTripWithTheProgram) {
    Program p;
    p.d->KTSKayit[1][1].TestStandardi = 4;
    p.d->KTSKayit[1][1].KuvvetBirimi = 2;
    p.d->KTSKayit[1][1].YuklemeKuvveti = 12.5;
    const std::string f = p.start(TestTipleri::TS708_Demir, 12, 500, 10.7, 40, 113.1, 1.5);
    std::uint8_t type = 0, data[64];
    ASSERT_EQ(link::parseFrame(f, type, data, sizeof data), 48);
    const StartParameters s = parseStartData(data);
    EXPECT_EQ(s.slot, 1);
    EXPECT_EQ(s.kanal, 1);
    EXPECT_EQ(s.piston, 1);
    EXPECT_EQ(s.tercih, 3);
    EXPECT_EQ(s.standart, 4);
    EXPECT_EQ(s.kuvvetBirimi, 2);
    EXPECT_EQ(s.dayanimCarpani, 15000);
    EXPECT_EQ(s.dayanimBoleni, 11310);
    EXPECT_EQ(s.yuklemeHizi, 10);
    EXPECT_EQ(s.kirilma, 40);
    EXPECT_EQ(s.text1, "C.Cekme   ");
    EXPECT_EQ(s.text2, "12,0x500,0");
    EXPECT_EQ(s.yuklemeKuvveti, 1250);
    EXPECT_EQ(s.testKodu, 0x40);
}

class ControllerTest : public ::testing::Test {
protected:
    Program program;
    ControllerOptions o;
    std::unique_ptr<PressController> c;
    void make() { c = std::make_unique<PressController>(o); }
    void send(const std::string& s) { c->receive(s); }
};

TEST_F(ControllerTest, TensionOfA12mmBar) {
    o.capacity = 600000;
    o.testTimeSetting = 240;
    make();
    send(Program::komut(link::Komutlar::Dara)); // zero the load cell first
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    ASSERT_EQ(c->state(), PressController::State::Running);
    const auto basla = c->takeFrames();
    ASSERT_EQ(basla.size(), 1u);
    const Frame r = decode(basla[0]);
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.word, 240);
    EXPECT_EQ(r.k1, 600000);

    const auto frames = runTest(*c);
    ASSERT_GT(frames.size(), 500u);
    EXPECT_EQ(c->state(), PressController::State::Idle);
    const Frame& son = frames.back();
    ASSERT_EQ(son.type, 3);
    std::int32_t peak = 0, extAtPeak = 0;
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        ASSERT_EQ(frames[i].type, 2);
        ASSERT_EQ(frames[i].word, i + 1); // numbered from 1, none missing
        if (frames[i].k1 > peak) {
            peak = frames[i].k1;
            extAtPeak = frames[i].k2;
        }
        if (i > 0) {
            EXPECT_GE(frames[i].k2, frames[i - 1].k2); // extension never goes back
        }
    }
    EXPECT_NEAR(peak, 60000, 3500);
    EXPECT_EQ(son.k1, peak);
    EXPECT_EQ(son.k2, extAtPeak);
    // Elastic line at 10 N/mm² a second: after 10 s (sample 100) the force is 10 * 100 * area.
    const double area = std::numbers::pi * 36;
    EXPECT_NEAR(frames[99].k1, 100 * area, 30);
    EXPECT_NEAR(frames[99].k2, 100.0 / 200000 * 500 * 1000, 2); // µm
    // The last sample sent is still above the break ratio; the fracture itself is the report.
    EXPECT_GE(frames[frames.size() - 2].k1, 0.4 * peak);
    // Nothing more once idle.
    c->advance(100);
    EXPECT_TRUE(c->takeFrames().empty());
}

TEST_F(ControllerTest, LoadingRateAndBreakRatioShapeTheTest) {
    auto samplesTo = [&](double hiz, Cardinal kirilma, std::int32_t* last, std::int32_t* peak) {
        make();
        send(program.start(TestTipleri::TS708_Demir, 12, 500, hiz, kirilma));
        c->takeFrames();
        const auto f = runTest(*c);
        *peak = f.back().k1;
        *last = f[f.size() - 2].k1;
        int yield = 0; // first sample past 400 N/mm²
        while (yield < int(f.size()) && f[std::size_t(yield)].k1 < 400 * std::numbers::pi * 36)
            ++yield;
        return std::pair{yield, int(f.size())};
    };
    std::int32_t last = 0, peak = 0;
    const auto [y10, n10] = samplesTo(10, 40, &last, &peak);
    const auto [y20, n20] = samplesTo(20, 40, &last, &peak);
    EXPECT_NEAR(y20, y10 / 2, 2);
    EXPECT_LT(n20, n10);
    const auto [y90, n90] = samplesTo(10, 90, &last, &peak);
    EXPECT_LT(n90, n10); // a higher break ratio ends the test sooner, in the necking
    EXPECT_GE(last, 0.9 * peak);
    (void)y90;
}

TEST(SimModels, AFlatBarIsAsStrongAsItsSection) {
    // A flat bar 25 x 5 is 125 mm² (a 25 mm round bar would be 491 mm²).
    StartParameters p;
    p.testKodu = 0x40;
    p.text2 = "25,0x5,0x2";
    EXPECT_NEAR(makeModel(p)->nominalPeak(), 125 * 540, 1);
}

TEST_F(ControllerTest, ALowBreakRatioStillEndsAtTheFracture) {
    // With a break ratio of 1 % the rest force of the broken bar (and the untared offset of the
    // load cell) never falls below it; the test still ends right after the fracture.
    make();
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 1));
    c->takeFrames();
    const auto f = runTest(*c);
    ASSERT_EQ(f.back().type, 3);
    EXPECT_LT(f.size(), 2000u); // about 1100 samples to the fracture, not 65535
}

TEST_F(ControllerTest, WithoutTareTheLoadCellOffsetShows) {
    make();
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    c->takeFrames();
    c->advance(0.1);
    const Frame ilk = decode(c->takeFrames().at(0));
    const double elastic = 10 * std::numbers::pi * 36 * 0.1;
    EXPECT_GT(ilk.k1 - elastic, 60);            // the offset of the load cell
    send(Program::komut(link::Komutlar::Dara)); // tare in mid-test: the force reads zero
    c->advance(0.1);
    const Frame sonra = decode(c->takeFrames().at(0));
    EXPECT_NEAR(sonra.k1, elastic, 15); // 0.1 s of load since the tare (plus noise)
}

TEST_F(ControllerTest, WeldShearRisesAndFails) {
    make();
    send(program.start(TestTipleri::Hasir_Cekme, 8, 200, 10, 40)); // page 1 sets the loading rate
    program.d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    send(program.start(TestTipleri::Hasir_Cekme, 8, 0, 10, 40, 0, 1, 2));
    c->takeFrames();
    ASSERT_EQ(c->lastStart()->testKodu, 0x50);
    const auto f = runTest(*c);
    ASSERT_EQ(f.back().type, 3);
    const double area = std::numbers::pi * 16;
    EXPECT_NEAR(f.back().k1, 0.6 * 500 * area, 0.05 * 0.6 * 500 * area);
    for (std::size_t i = 1; i + 1 < f.size(); ++i)
        EXPECT_GE(f[i].k1 + 20, f[i - 1].k1); // rises to the end
}

TEST_F(ControllerTest, NutProofLoadRampsThenHoldsUntilStop) {
    make();
    send(Program::komut(link::Komutlar::Dara));
    send(program.start(TestTipleri::ISO898_2, 0, 0, 10, 40, 50000, 15));
    c->takeFrames();
    ASSERT_EQ(c->lastStart()->testKodu, 0x82);
    std::vector<Frame> f;
    for (int i = 0; i < 40; ++i) {
        c->advance(0.5);
        for (const auto& s : c->takeFrames())
            f.push_back(decode(s));
    }
    EXPECT_EQ(c->state(), PressController::State::Running);
    ASSERT_EQ(f.size(), 200u);
    EXPECT_LT(f[9].k1, 50000); // ramping
    for (std::size_t i = 100; i < f.size(); ++i)
        EXPECT_NEAR(f[i].k1, 50250, 150); // holding
    // The program times the hold; the press holds for as long as it takes, far beyond it.
    c->advance(600);
    EXPECT_EQ(c->state(), PressController::State::Running);
    const auto sonra = c->takeFrames();
    ASSERT_FALSE(sonra.empty());
    EXPECT_EQ(decode(sonra.back()).type, 2);
    send(Program::komut(link::Komutlar::Dur));
    EXPECT_EQ(c->state(), PressController::State::Idle);
    c->advance(5);
    EXPECT_TRUE(c->takeFrames().empty());
}

TEST_F(ControllerTest, BendEndsAtTheEndOfTheStroke) {
    make();
    send(program.start(TestTipleri::Bukme, 12, 300, 10, 40));
    c->takeFrames();
    ASSERT_EQ(c->lastStart()->testKodu, 0x42);
    const auto f = runTest(*c, 5000, 1);
    ASSERT_EQ(f.back().type, 3);
    EXPECT_NEAR(f[f.size() - 2].k2, 96000, 50); // 8 diameters of ram travel
    EXPECT_GT(f.back().k1, 0);
}

TEST_F(ControllerTest, CommandsThatAreNotQuiteRightAreIgnored) {
    make();
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    c->takeFrames();
    std::string yanlisKoruma =
        link::buildFrame(link::Komutlar::Dur, std::array<std::uint8_t, 5>{1, 2, 3, 4, 5}.data(), 5);
    std::string kotuToplam = Program::komut(link::Komutlar::Dur);
    kotuToplam.back() = kotuToplam.back() == '0' ? '1' : '0';
    std::string kisa = link::buildFrame(link::Komutlar::Dur, link::KorumaBaytlari.data(), 4);
    for (const std::string& s : {yanlisKoruma, kotuToplam, kisa}) {
        SCOPED_TRACE(s);
        send(s);
        EXPECT_EQ(c->state(), PressController::State::Running);
    }
    EXPECT_EQ(c->stats().ignored, 3);
    // Split over several reads with noise in between, the stop is still understood.
    const std::string dur = Program::komut(link::Komutlar::Dur);
    send("\x01zz" + dur.substr(0, 6));
    send(dur.substr(6));
    EXPECT_EQ(c->state(), PressController::State::Idle);
    EXPECT_EQ(c->stats().stops, 1);
}

TEST_F(ControllerTest, ReleaseEndsTheTest) {
    make();
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    c->advance(3);
    send(Program::komut(link::Komutlar::PistonCoz));
    EXPECT_EQ(c->state(), PressController::State::Idle);
    EXPECT_EQ(c->stats().releases, 1);
}

TEST_F(ControllerTest, DeviceFaults) {
    struct Durum {
        const char* faults;
        std::uint8_t type; // the report that appears
        bool endsTest;
    };
    for (const Durum& t :
         {Durum{"overload=20000", 6, false}, Durum{"devstop=30", 5, true}, Durum{"elong=20000", 10, false}}) {
        SCOPED_TRACE(t.faults);
        o.faults = Faults{};
        ASSERT_TRUE(parseFaults(t.faults, o.faults));
        make();
        send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
        c->takeFrames();
        const auto f = runTest(*c);
        int seen = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (f[i].type != t.type) continue;
            ++seen;
            if (t.type == 6) {
                EXPECT_GT(f[i].k1, 20000);
                EXPECT_LE(f[i - 2].k1, 20000); // on the first sample past the force
            }
            if (t.type == 10) {
                EXPECT_GT(f[i].k2, 20000);
                EXPECT_LE(f[i - 2].k2, 20000);
            }
            if (t.type == 5) {
                EXPECT_EQ(i, 30u); // right after sample 30, and the last frame
            }
        }
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(f.back().type, t.endsTest ? 5 : 3);
    }
}

TEST_F(ControllerTest, HangupAndBadChecksums) {
    ASSERT_TRUE(parseFaults("hangup=25,badsum=4", o.faults));
    make();
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    c->takeFrames();
    std::vector<std::string> raw;
    for (int i = 0; i < 20 && !c->hangupRequested(); ++i) {
        c->advance(1);
        for (auto& s : c->takeFrames())
            raw.push_back(s);
    }
    EXPECT_TRUE(c->hangupRequested());
    EXPECT_EQ(raw.size(), 25u);
    const auto& bozuk = c->stats().corruptedSamples;
    EXPECT_FALSE(bozuk.empty());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        std::uint8_t type, data[64];
        const bool bad = std::find(bozuk.begin(), bozuk.end(), int(i + 1)) != bozuk.end();
        EXPECT_EQ(link::parseFrame(raw[i], type, data, sizeof data) < 0, bad) << i;
    }
}

// A session of several tests keeps each finished test's count, peak and damaged samples for the
// log; the test under way starts from nothing.
TEST_F(ControllerTest, EachTestOfASessionIsKeptForTheLog) {
    ASSERT_TRUE(parseFaults("badsum=6", o.faults));
    make();
    // Some frames go out damaged on purpose: the test is run without reading them.
    const auto runTest = [](PressController& c) {
        for (int i = 0; i < 4000 && c.state() == PressController::State::Running; ++i) {
            c.advance(0.5);
            c.takeFrames();
        }
    };
    send(program.start(TestTipleri::TS708_Demir, 12, 500, 10, 40));
    runTest(*c);
    const auto ilk = c->stats();
    ASSERT_GT(ilk.samples, 100);
    ASSERT_FALSE(ilk.corruptedSamples.empty());
    EXPECT_TRUE(ilk.earlierTests.empty());

    send(program.start(TestTipleri::TS708_Demir, 16, 500, 10, 40));
    const auto& s = c->stats();
    ASSERT_EQ(s.earlierTests.size(), 1u);
    const auto& e = s.earlierTests[0];
    EXPECT_EQ(e.samples, ilk.samples);
    EXPECT_EQ(e.corruptedSamples, ilk.corruptedSamples);
    EXPECT_EQ(e.peak, ilk.peak);
    EXPECT_EQ(e.extensionAtPeak, ilk.extensionAtPeak);
    EXPECT_EQ(e.peakSample, ilk.peakSample);
    EXPECT_EQ(s.samples, 0);
    EXPECT_EQ(s.peakSample, 0);
    EXPECT_TRUE(s.corruptedSamples.empty());
    runTest(*c);
    EXPECT_GT(c->stats().peak, 1.5 * e.peak); // the 16 mm bar of the second test
    EXPECT_EQ(c->stats().earlierTests.size(), 1u);
}

// The line faults change how the bytes travel, never which frames arrive.
TEST(LineShaperTest, FaultsKeepEveryFrameInOrderThroughTheDecoder) {
    struct Kaydedici : link::CerceveHedefi {
        std::vector<Cerceve> c;
        void CerceveGeldi(const Cerceve& x) override { c.push_back(x); }
    };
    for (const char* list : {"", "noise", "split", "burst", "noise,split,burst"}) {
        SCOPED_TRACE(list);
        Faults f;
        ASSERT_TRUE(parseFaults(list, f));
        LineShaper shaper(f, 7);
        std::vector<std::string> frames;
        for (int k = 1; k <= 300; ++k) {
            const auto b = link::packSample(std::uint16_t(k), k * 10, 0, 0, 0);
            frames.push_back(link::buildFrame(k == 300 ? 3 : 2, b.data(), b.size()));
        }
        auto d = std::make_unique<Definitions>();
        Kaydedici h;
        link::AlimCozucu cozucu(*d, &h);
        int writes = 0, paused = 0;
        for (std::size_t i = 0; i < frames.size(); i += 3) {
            std::vector<std::string> group(frames.begin() + long(i),
                                           frames.begin() + long(std::min(i + 3, frames.size())));
            for (const auto& w : shaper.shape(group)) {
                ++writes;
                paused += w.pauseBefore;
                cozucu.Al(w.bytes.data(), w.bytes.size());
            }
        }
        for (const auto& w : shaper.flush())
            cozucu.Al(w.bytes.data(), w.bytes.size());
        ASSERT_EQ(h.c.size(), 300u);
        for (int k = 1; k <= 300; ++k)
            EXPECT_EQ(h.c[std::size_t(k - 1)].DataWord, Cardinal(k));
        const std::string_view l = list;
        if (l.find("split") != std::string_view::npos) {
            EXPECT_GT(paused, 100);
        }
        if (l == "burst") {
            EXPECT_LT(writes, 200);
        }
        if (l.empty()) {
            EXPECT_EQ(writes, 300);
        }
    }
}

} // namespace
