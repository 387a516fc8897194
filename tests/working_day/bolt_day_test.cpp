// An ISO 898-1 bolt day: the laboratory's specimen table opened by the ISO 898-1 window, the row of
// an M12x60 bolt of class 8.8 picked with the mouse, the test run to its end against kts-press-sim
// (which pulls a class 8.8 bolt on its stress area), the end-of-test window confirmed, the results
// column against the simulator's peak and the formulas, save and open, the ISO 898-1 report, and
// the same day again over a damaged line.
#include "app/ui/main_form.h"
#include "app/ui/setup_windows.h"
#include "model/test_types.h"
#include "run/results.h"
#include "run/kosu.h"
#include "setup/specimen_table.h"
#include "setup/ui/iso8981_bilgi_al.h"
#include "tests/working_day/working_day.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace kts;
using namespace kts::app::ui;
using namespace kts::working_day;

namespace {

constexpr double GerilmeAlani = 84.3; // mm², M12

// The laboratory's table: an M10 bolt in the first row, the M12x60 of the test in the second.
void TabloYaz(const QString& dosya) {
    setup::NumuneTablosu t;
    t.satirlar[0] = {"1", "M10x60", "8.8", "", "", "10", "58", "60", "", "", "640", "800", "", "12", ""};
    t.satirlar[1] = {"2", "M12x60", "8.8", "",    "", "12", "84.3", "60",
                     "",  "",       "640", "800", "", "12", "0.05"};
    ASSERT_TRUE(setup::NumuneTablosuYaz(dosya, t).ok());
}

void CivataGunu(const QString& hatalar, GunSonucu& sonuc) {
    IsGunu g;
    ASSERT_TRUE(g.klasor.isValid());
    Simulator sim;
    ASSERT_TRUE(sim.baslat(g.klasor.path(), hatalar)) << sim.p.readAllStandardError().toStdString();
    g.ac(sim.link);
    Definitions& d = *g.d;
    TabloYaz(g.klasor.filePath(QStringLiteral("civata.nmt")));
    if (testing::Test::HasFatalFailure()) return;
    d.CfgKayit.ISO8981DosyaAdi = QStringLiteral("civata.nmt"); // beside the configuration

    g.tipSec(g.form->NISO898_1_CivataVidaSaplama);
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, TestTipleri::ISO898_1);
    bool pencereAcildi = false;
    g.yeniTest(3, [&] {
        auto* w = g.form->kurulum().ISO8981BilgiAl;
        ASSERT_TRUE(w->isVisible());
        pencereAcildi = true;
        QTableWidget* tablo = w->NumuneTablosu_;
        ASSERT_EQ(tablo->item(1, 1)->text(), QStringLiteral("M12x60")) << "the configured table was opened";
        // A press on the row's number cell picks the row, as the operator does.
        const QRect hucre = tablo->visualRect(tablo->model()->index(1, 0));
        ASSERT_TRUE(hucre.isValid());
        QTest::mouseClick(tablo->viewport(), Qt::LeftButton, {}, hucre.center());
        EXPECT_EQ(w->Mouse_sat, 3);
        w->NYuklemeHizi->setCurrentIndex(w->NYuklemeHizi->findText(QStringLiteral("10")));
        w->NNumunePaketNo->setText(QStringLiteral("C-8"));
        w->yTamamClick();
    });
    ASSERT_TRUE(pencereAcildi);
    KayitData& R = d.KTSKayit[1][2];
    ASSERT_EQ(R.KayitDolu, KayitKuruldu) << g.gosterilenler().toStdString();
    EXPECT_EQ(R.TestTipi, TestTipleri::ISO898_1);
    EXPECT_EQ(R.AnmaCapiB, 12);
    EXPECT_DOUBLE_EQ(R.KesitB, GerilmeAlani);
    EXPECT_DOUBLE_EQ(R.DayanimBoleni, GerilmeAlani);
    EXPECT_EQ(R.DayanimCarpani, 1);
    EXPECT_EQ(R.IlkBoy, 60);
    EXPECT_EQ(R.YuklemeHizi, 10);
    EXPECT_EQ(R.Malzeme_MaxYukteUzama.str(), QStringLiteral("0.05"));

    ASSERT_TRUE(g.calistir()) << g.gosterilenler().toStdString();
    bekle([] { return false; }, 200); // the release reaches the device
    ASSERT_TRUE(sim.bitir());
    EXPECT_EQ(g.sonPencere, 1);
    EXPECT_EQ(g.form->LMesajDisplay->text(), QStringLiteral("TEST BİTTİ - KIRILDI-C"));
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);

    CihazaGore(sim.testler.back(), R);
    const run::Tepe t = run::TepeBul(R);
    EXPECT_EQ(R.KKuvveti, t.fmax);
    EXPECT_GT(R.SonIndex, 100);
    const auto dayanim = run::Dayanim(R.KKuvveti, R.DayanimCarpani, R.DayanimBoleni);
    ASSERT_TRUE(dayanim);
    EXPECT_DOUBLE_EQ(R.Dayanim, *dayanim);
    // The press pulled a class 8.8 bolt: 860 N/mm² on the stress area, within its 2 % scatter.
    EXPECT_NEAR(*dayanim, 860, 860 * 0.03);
    // A class 8.8 bolt has no yield point: its yield is the 0.2 % proof strength of the model the
    // press ran, not 99 % of its tensile strength. The start frame cannot carry a bolt's length,
    // so the press models 5·d: the table row's gauge length is the same 60 mm.
    const Simulator::Test& model = sim.testler.back();
    EXPECT_DOUBLE_EQ(model.olcuBoyu, R.IlkBoy);
    ASSERT_GT(model.Rp02, 0);
    EXPECT_LT(model.ReH, 0);
    EXPECT_NEAR(R.Akma, model.Re(R.KesitB), model.Re(R.KesitB) * 0.01);
    EXPECT_EQ(R.MaxYukUzama, R.Kanal2[t.imax]);
    // The proposal: past the extension at the peak (the bar necked before it broke), short of the
    // extension under load at the fracture (the elastic part springs back).
    EXPECT_GT(g.oneri.toDouble(), 60 + R.MaxYukUzama / 1000.0);
    EXPECT_LT(g.oneri.toDouble(), 60 + R.Kanal2[R.SonIndex] / 1000.0);
    EXPECT_DOUBLE_EQ(R.SonBoy, g.oneri.toDouble());

    const auto& iz = g.form->izgara();
    EXPECT_EQ(iz(3, 1), F2(R.KKuvveti / 1000.0));
    EXPECT_EQ(iz(3, 2), Bicim("0.0", R.MaxYukUzama / 1000.0));
    EXPECT_EQ(iz(3, 3), QStringLiteral("10.0"));
    EXPECT_EQ(iz(3, 5), QStringLiteral("C-8"));
    EXPECT_EQ(iz(3, 6), QStringLiteral("12.00"));
    EXPECT_EQ(iz(3, 7), QStringLiteral("84.30"));
    EXPECT_EQ(iz(3, 8), F2(R.Akma));
    EXPECT_EQ(iz(3, 9), F2(*dayanim));
    EXPECT_EQ(iz(3, 10), QStringLiteral("60.0"));
    EXPECT_EQ(iz(3, 11), Bicim("0.0", R.SonBoy));
    EXPECT_EQ(iz(3, 12), Bicim("0.0", (R.SonBoy - 60) / 60 * 100));

    const QString dosya = g.klasor.filePath(QStringLiteral("civata.kts"));
    ASSERT_TRUE(g.form->Dosyakaydet(dosya)) << g.gosterilenler().toStdString();
    AcVeKarsilastir(dosya, 1, 2, R);

    QStringList raporda{QStringLiteral("C-8"), QStringLiteral("10.0"), QStringLiteral("12.00"), iz(3, 9),
                        QStringLiteral("ISO 898-1")};
    if (R.Akma > 0) raporda << iz(3, 8);
    RapordaOlmali(dosya, g.klasor.filePath(QStringLiteral("civata.pdf")),
                  {QStringLiteral("--slots"), QStringLiteral("2")}, raporda);

    GunuBitir(g, R, sim.bozuk, hatalar, sonuc);
}

TEST(BoltDay, Iso8981RowFromTheTableThroughTheWindowAndAgainOverADamagedLine) {
    GunSonucu temiz, hatali;
    if (!IkiGun(CivataGunu, temiz, hatali)) return;
    EXPECT_FALSE(hatali.bozuk.empty());
    AyniOrnekler(*temiz.R, *hatali.R, hatali.bozuk);
}

} // namespace
