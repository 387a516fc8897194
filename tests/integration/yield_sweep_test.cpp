// TS 708 rebars of three steels, three diameters and two gauge lengths run end to end against the
// simulator: the results the run stores must be the model's own values, whatever the size of the
// bar and the length the extension is measured over.
#include "eval/evaluation.h"
#include "link/command_frames.h"
#include "run/sonuclar.h"
#include "sim/material_model.h"
#include "sim/press_controller.h"
#include "tests/integration/sim_line.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace kts;
using kts::test::Program;
using kts::test::Simulator;

namespace {

// Fast enough that the eighteen runs take seconds, slow enough that the line keeps up on a
// loaded machine: 10 samples per second of test time are 1500 frames per second.
constexpr double SweepHiz = 150;

using Durum = std::tuple<sim::Material, int /* diameter, mm */, int /* gauge length in diameters */>;

const char* celikAdi(sim::Material m) {
    switch (m) {
    case sim::Material::HotRolled:
        return "HotRolled";
    case sim::Material::ColdWorked:
        return "ColdWorked";
    case sim::Material::QuenchedTempered:
        return "QuenchedTempered";
    }
    return "?";
}

class YieldSweepTest : public ::testing::TestWithParam<Durum> {};

TEST_P(YieldSweepTest, StoredResultsMeetTheModelsTruth) {
    const auto [celik, cap, oran] = GetParam();
    const double ilkBoy = double(oran * cap);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-sweep"));
    sim::ControllerOptions c;
    // A seed of its own per case: each bar gets its own scatter of strength.
    c.seed = std::uint32_t(1000 + 100 * int(celik) + 10 * cap + oran);
    std::string hata;
    ASSERT_TRUE(sim::barGrade(celik, {}, c.barGrade, &hata)) << hata;
    Simulator s(link, c, SweepHiz);
    ASSERT_TRUE(s.ok());
    Program p(link, SweepHiz);
    ASSERT_TRUE(p.port.isOpen());
    KayitData& R = p.kur(1, 1, TestTipleri::TS708_Demir, cap, ilkBoy);
    // The operator tares the idle press before the start. The load cell's own zero (80 to 200 N)
    // would otherwise ride on every force: some 3 N/mm² on an 8 mm bar, 0.6 % of its Rm.
    ASSERT_EQ(p.kosu.NDaraClick(), qint64(link::KisaKomutBoyu));
    ASSERT_TRUE(p.calistir());
    s.durdur();
    ASSERT_EQ(s.controller().stats().tares, 1);
    ASSERT_EQ(p.kosu.sonuc(), run::TestKosusu::Sonuc::Degerlendi);
    EXPECT_TRUE(p.pencere.mesajlar.isEmpty()) << p.pencere.mesajlar.join(u'\n').toStdString();

    const auto truth = s.controller().lastTruth();
    ASSERT_TRUE(truth);
    const sim::Truth& g = truth->values;
    // The gauge length travels in the specimen text of the start frame, cut to 10 characters:
    // the simulated bar must be as long as the one the program evaluates.
    ASSERT_DOUBLE_EQ(g.gauge, R.IlkBoy);
    // The model's stresses are per mm² of its own section; the program divides by KesitB.
    const double olcek = g.area / R.KesitB;

    const bool akmaSahanligi = celik != sim::Material::ColdWorked;
    if (akmaSahanligi) {
        ASSERT_TRUE(g.ReH);
    }
    const double Re = (akmaSahanligi ? *g.ReH : g.Rp02) * olcek;
    EXPECT_NEAR(R.Akma, Re, 0.01 * Re);
    EXPECT_EQ(run::AkmaKaynagiOku(R), akmaSahanligi ? run::AkmaKaynagi::UstAkma : run::AkmaKaynagi::Rp02);

    const double Rm = g.Rm * olcek;
    EXPECT_NEAR(R.Cekme / 100, Rm, 0.005 * Rm);

    // Agt is read at the middle of the flat top: the samples within 0.05 % of Fm. The model's
    // top is not symmetric (a slow rise into the peak, a quicker fall into the necking), so the
    // middle of that band lies short of the true peak strain: by about 0.1 percentage points on
    // the plateau steels, and by 0.17 to 0.25 on the cold-worked bar, whose hardening flattens out
    // exponentially and so spreads the band far to the left. 0.3 holds that and the sample spacing.
    const eval::Evaluation ev = run::Degerlendir(*p.d, 1, R);
    ASSERT_TRUE(ev.Agt) << eval::reasonName(ev.Agt.reason);
    EXPECT_NEAR(*ev.Agt, g.Agt, 0.3);

    // The final-length proposal: past the extension at the peak (the bar necked), short of the
    // extension under load at the last sample (its elastic part springs back).
    ASSERT_EQ(p.pencere.oneriler.size(), 1);
    const double oneri = p.pencere.oneriler.front();
    EXPECT_GT(oneri, R.IlkBoy + s.controller().stats().extensionAtPeak / 1000);
    EXPECT_LT(oneri, R.IlkBoy + R.Kanal2[R.SonIndex] / 1000.0);
}

std::string durumAdi(const ::testing::TestParamInfo<Durum>& info) {
    const auto& [celik, cap, oran] = info.param;
    return std::string(celikAdi(celik)) + "_d" + std::to_string(cap) + "_L" + std::to_string(oran) + "d";
}

INSTANTIATE_TEST_SUITE_P(Rebars, YieldSweepTest,
                         ::testing::Combine(::testing::Values(sim::Material::HotRolled,
                                                              sim::Material::ColdWorked,
                                                              sim::Material::QuenchedTempered),
                                            ::testing::Values(8, 16, 32), ::testing::Values(5, 10)),
                         durumAdi);

} // namespace
