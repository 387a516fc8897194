// Whole tests through the test run and the decoder over a pseudo-terminal with the simulator
// served from a thread of this process: no window, a recording stand-in for it.
#include "run/results.h"
#include "run/uygunluk.h"
#include "sim/press_controller.h"
#include "tests/integration/sim_line.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace kts;
using kts::run::TestKosusu;
using Sonuc = kts::run::TestKosusu::Sonuc;
using kts::test::bekle;
using kts::test::Program;
using kts::test::Simulator;

namespace {

// Extension grows from sample to sample up to the peak: every sample went to its own place.
void sirayiDenetle(const KayitData& R, int bosluk = 0) {
    const run::Tepe t = run::TepeBul(R);
    ASSERT_GT(t.imax, 100);
    int delik = 0, onceki = 0, ilk = 1;
    while (ilk < t.imax && R.Kuvvet[ilk] <= 0) // the slack before the grips bite
        ++ilk;
    for (int i = ilk; i <= t.imax; ++i) {
        if (R.Kuvvet[i] == 0 && R.Kanal2[i] == 0) {
            ++delik;
            continue;
        }
        EXPECT_GE(R.Kanal2[i], onceki) << "sample " << i;
        onceki = R.Kanal2[i];
    }
    EXPECT_EQ(delik, bosluk);
}

class RebarRunTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RebarRunTest, ATS708TestEndsByTheDevicesCompletion) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press"));
    sim::ControllerOptions c;
    c.slackSeconds = 3;
    c.seed = 11;
    ASSERT_TRUE(sim::parseFaults(GetParam(), c.faults));
    Simulator s(link, c);
    ASSERT_TRUE(s.ok());
    Program p(link);
    ASSERT_TRUE(p.port.isOpen());
    KayitData& R = p.kur(1, 3, TestTipleri::TS708_Demir, 12, 120);
    ASSERT_TRUE(p.calistir());
    s.durdur();
    const auto& st = s.controller().stats();
    EXPECT_EQ(p.kosu.sonuc(), Sonuc::Degerlendi);
    EXPECT_EQ(p.pencere.durumlar.back(), QStringLiteral("TEST BİTTİ - KIRILDI-C"));
    EXPECT_TRUE(p.pencere.durumlar.contains(QStringLiteral("TEST BAŞLADI")));
    EXPECT_TRUE(p.pencere.durumlar.contains(QStringLiteral("TEST DEVAM EDİYOR")));
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);
    EXPECT_EQ(st.starts, 1);
    EXPECT_EQ(st.stops, 1);
    EXPECT_EQ(st.releases, 1);
    EXPECT_EQ(p.pencere.oneriler.size(), 1);
    // Peak, strength and yield of a B420C bar: the peak as the device measured it.
    EXPECT_NEAR(R.KKuvveti, st.peak, 1.0);
    EXPECT_DOUBLE_EQ(R.Dayanim, R.KKuvveti / R.DayanimBoleni);
    EXPECT_GT(R.Akma, 400);
    EXPECT_LT(R.Akma, 480);
    EXPECT_EQ(R.MaxYukUzama, R.Kanal2[run::TepeBul(R).imax]);
    // The proposal from the curve: past the extension at the peak (the bar necked), short of the
    // extension under load at the fracture (its elastic part springs back).
    EXPECT_GT(R.SonBoy, R.MaxYukUzama / 1000 + 120);
    EXPECT_LT(R.SonBoy, R.Kanal2[R.SonIndex] / 1000.0 + 120);
    const bool seq = QString::fromLatin1(GetParam()).contains(QStringLiteral("seq"));
    sirayiDenetle(R, seq ? 10 : 0);
    EXPECT_EQ(p.kosu.sifirNumaraliOrnek(), seq ? 1 : 0);
    EXPECT_TRUE(p.pencere.mesajlar.isEmpty()) << p.pencere.mesajlar.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faults, RebarRunTest, ::testing::Values("", "split,burst,noise", "seq", "types"),
                         [](const auto& info) {
                             std::string n = *info.param ? info.param : "none";
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The device does not notice the fracture: the program's break ends the test, and the device's
// completion that answers the stop does not evaluate it again.
TEST(RunLineTest, WithoutTheDevicesBreakTheProgramFindsIt) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-nobreak"));
    sim::ControllerOptions c;
    c.detectBreak = false;
    c.slackSeconds = 2;
    c.stopAnswer = sim::StopAnswer::Completed;
    Simulator s(link, c);
    ASSERT_TRUE(s.ok());
    Program p(link);
    KayitData& R = p.kur(1, 1, TestTipleri::TS708_Demir, 10, 100);
    ASSERT_TRUE(p.calistir());
    s.durdur();
    EXPECT_EQ(p.kosu.sonuc(), Sonuc::Degerlendi);
    EXPECT_TRUE(p.pencere.durumlar.contains(QStringLiteral("TEST BİTTİ - KIRILDI-P")));
    EXPECT_EQ(p.pencere.oneriler.size(), 1);
    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    EXPECT_GT(R.Dayanim, 450);
    EXPECT_GT(R.Akma, 400);
    EXPECT_EQ(s.controller().stats().releases, 1);
    sirayiDenetle(R);
}

TEST(RunLineTest, TheWeldEndsAtItsFifteenthLowSample) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-weld"));
    sim::ControllerOptions c;
    c.detectBreak = false;
    Simulator s(link, c);
    ASSERT_TRUE(s.ok());
    Program p(link);
    KayitData& R = p.kur(2, 4, TestTipleri::Hasir_Kaynak, 6, 0);
    ASSERT_TRUE(p.calistir());
    s.durdur();
    EXPECT_EQ(p.kosu.sonuc(), Sonuc::Degerlendi);
    EXPECT_EQ(p.kosu.kirilmaSayaci(), 0);
    EXPECT_TRUE(p.d->Dosya_KaynakKirilma);
    EXPECT_TRUE(p.pencere.oneriler.isEmpty());
    EXPECT_GT(R.KKuvveti, 5000); // a 6 mm wire's weld
    EXPECT_EQ(s.controller().stats().releases, 1);
}

TEST(RunLineTest, AnAnchorBoltIsEvaluatedWithItsYieldInKilonewtons) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-anchor"));
    Simulator s(link, {});
    ASSERT_TRUE(s.ok());
    Program p(link);
    KayitData& R = p.kur(1, 2, TestTipleri::TS708_IBOB, 16, 160);
    ASSERT_TRUE(p.calistir());
    s.durdur();
    EXPECT_EQ(p.kosu.sonuc(), Sonuc::Degerlendi);
    EXPECT_EQ(p.pencere.oneriler.size(), 1);
    EXPECT_DOUBLE_EQ(R.Dayanim, R.KKuvveti); // force per 1: newtons
    EXPECT_GT(R.Akma, 20);                   // kN
    EXPECT_LT(R.Akma, R.KKuvveti / 1000.0);
    // The proposal from the curve: past the extension at the peak (the bar necked), short of the
    // extension under load at the fracture (its elastic part springs back).
    EXPECT_GT(R.SonBoy, R.MaxYukUzama / 1000 + 160);
    EXPECT_LT(R.SonBoy, R.Kanal2[R.SonIndex] / 1000.0 + 160);
    EXPECT_EQ(s.controller().stats().releases, 1);
}

TEST(RunLineTest, TheNutHoldEndsAfterItsTimeAndANutThatLetsGoEndsWithTheDevice) {
    for (const bool bozuk : {false, true}) {
        SCOPED_TRACE(bozuk ? "nutfail" : "held");
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("press-nut"));
        sim::ControllerOptions c;
        if (bozuk) {
            ASSERT_TRUE(sim::parseFaults("nutfail=2", c.faults));
        }
        Simulator s(link, c);
        ASSERT_TRUE(s.ok());
        Program p(link);
        KayitData& R = p.kur(1, 1, TestTipleri::ISO898_2, 12, 0);
        R.DayanimBoleni = 50000;
        R.DayanimCarpani = 6;
        ASSERT_TRUE(p.kosu.NBaslaClick(p.d->Test.Tab, p.d->Test.Index));
        ASSERT_TRUE(bekle([&] { return p.bitti; }));
        s.durdur();
        if (!bozuk) {
            EXPECT_EQ(p.kosu.sonuc(), Sonuc::Degerlendi);
            EXPECT_GE(p.kosu.tutmaSaniyesi(), 6);
            EXPECT_EQ(p.pencere.durumlar.back(), QStringLiteral("TEST TAMAMLANDI - YÜK TAŞINDI"));
            EXPECT_GE(R.KKuvveti, 50000);
            EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);
            EXPECT_EQ(run::TestUygunlugu(*p.d, 1, 1).overall, eval::Verdict::Conforms);
        } else {
            // The thread stripped 2 s into the hold: the device's completion ends the run before
            // the hold time, without a result.
            EXPECT_EQ(p.kosu.sonuc(), Sonuc::Durdu);
            EXPECT_LT(p.kosu.tutmaSaniyesi(), 6);
            EXPECT_EQ(p.pencere.durumlar.back(), QStringLiteral("TEST BİTTİ - KIRILDI-C"));
            EXPECT_FALSE(p.kosu.calisiyor());
            // Finished by the device, and the curve shows the force fell away: it did not hold.
            EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
            EXPECT_EQ(run::TestUygunlugu(*p.d, 1, 1).overall, eval::Verdict::DoesNotConform);
        }
        EXPECT_FALSE(p.kosu.Timer1().isActive());
    }
}

TEST(RunLineTest, OverloadDeviceStopAndHangUpKeepTheSamples) {
    struct Durum {
        const char* hata;
        Sonuc sonuc;
        const char* durum;
        int ornek; // samples kept (0: not checked)
        bool uyari;
    };
    // An overload report stops the test with its message; a lost line is told by the session's
    // message alone (the run adds its word to it, shows none of its own).
    for (const Durum& c : {Durum{"overload=30000", Sonuc::Durdu, "AŞIRI YÜK", 0, true},
                           Durum{"devstop=60", Sonuc::Durdu, "KTS812 CİHAZ DURDURULDU", 60, false},
                           Durum{"hangup=40", Sonuc::Durdu, "TEST DURDURULDU", 40, false}}) {
        SCOPED_TRACE(c.hata);
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("press-fault"));
        sim::ControllerOptions o;
        ASSERT_TRUE(sim::parseFaults(c.hata, o.faults));
        Simulator s(link, o);
        ASSERT_TRUE(s.ok());
        Program p(link);
        KayitData& R = p.kur(1, 5, TestTipleri::TS708_Demir, 12, 120);
        ASSERT_TRUE(p.calistir());
        s.durdur();
        EXPECT_EQ(p.kosu.sonuc(), c.sonuc);
        EXPECT_EQ(p.pencere.durumlar.back(), QString::fromUtf8(c.durum));
        if (c.ornek) {
            EXPECT_EQ(R.SonIndex, c.ornek);
            EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi);
        }
        if (QString::fromLatin1(c.hata).startsWith(QStringLiteral("overload"))) {
            EXPECT_TRUE(p.pencere.durumlar.contains(QStringLiteral("AŞIRI YÜK")));
        }
        EXPECT_EQ(p.pencere.mesajlar.size(), c.uyari ? 1 : 0) << p.pencere.mesajlar.join(u'|').toStdString();
    }
}

} // namespace
