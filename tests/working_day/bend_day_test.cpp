// A bend day: the bend page, the bend window with its mandrel and angle, the bend start frame (the
// simulator runs its bend model on it), the run to the end of the stroke, the operator's visual
// verdict asked at the end, the stored samples and the bend table against the simulator, save and
// open, and the bend certificate. The same day again over a damaged line stores the same samples.
#include "app/ui/main_form.h"
#include "app/ui/setup_windows.h"
#include "model/test_types.h"
#include "run/results.h"
#include "run/kosu.h"
#include "setup/ui/bukme_bilgi_al.h"
#include "tests/working_day/working_day.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <numbers>

using namespace kts;
using namespace kts::app::ui;
using namespace kts::working_day;

namespace {

void BukmeGunu(const QString& hatalar, GunSonucu& sonuc) {
    IsGunu g;
    ASSERT_TRUE(g.klasor.isValid());
    Simulator sim;
    ASSERT_TRUE(sim.baslat(g.klasor.path(), hatalar)) << sim.p.readAllStandardError().toStdString();
    g.ac(sim.link);
    Definitions& d = *g.d;

    g.tipSec(g.form->NDEmirBukme);
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, TestTipleri::Bukme);
    bool pencereAcildi = false;
    g.yeniTest(3, [&] {
        auto* w = g.form->kurulum().BukmeBilgiAl;
        ASSERT_TRUE(w->isVisible());
        pencereAcildi = true;
        EXPECT_EQ(w->NMalzemeSinifi->text(), g.malzeme);
        w->NYuklemeHizi->setCurrentIndex(w->NYuklemeHizi->findText(QStringLiteral("10")));
        // Beyond the press's stroke (96 mm): the press ends the bend, not the set displacement.
        w->NMaxDeplasman->setText(QStringLiteral("100"));
        w->NAnmaCapiB->setCurrentIndex(1); // 12.0
        w->NNumunePaketNo->setText(QStringLiteral("B-5"));
        w->NMandrelCapi->setText(QStringLiteral("48"));
        EXPECT_EQ(w->NBukmeAcisi->text(), QStringLiteral("180"));
        w->BTamamClick();
    });
    ASSERT_TRUE(pencereAcildi);
    KayitData& R = d.KTSKayit[1][2];
    ASSERT_EQ(R.KayitDolu, KayitKuruldu) << g.gosterilenler().toStdString();
    EXPECT_EQ(R.TestTipi, TestTipleri::Bukme);
    EXPECT_EQ(R.AnmaCapiB, 12);
    EXPECT_EQ(R.IlkBoy, 100);
    EXPECT_EQ(R.YuklemeHizi, 10);
    EXPECT_NEAR(R.KesitB, std::numbers::pi * 36, 0.01);

    // At the end the operator looks at the bar: no cracks.
    g.dialogs.ucluCevaplar.push_back(platform::Dialogs::Cevap::Hayir);
    ASSERT_TRUE(g.calistir()) << g.gosterilenler().toStdString();
    bekle([] { return false; }, 200);
    EXPECT_TRUE(g.gosterilenler().contains(QStringLiteral("Test 2, 180° büküldü.")))
        << g.gosterilenler().toStdString();
    EXPECT_EQ(R.Malzeme_yedek3.str(), QStringLiteral("yok;180"));
    EXPECT_EQ(R.Malzeme_CeneUzunlugu.str(), QStringLiteral("48"));
    ASSERT_TRUE(sim.bitir());
    EXPECT_EQ(g.sonPencere, 0) << "the bend has no end-of-test window";
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);
    EXPECT_EQ(R.Tercih, 2);

    // The press bent the bar to the end of its stroke: 8 diameters at 500 µm per second of test
    // time, ten samples a second. Every sample it sent intact is stored; none is cut as a tail,
    // as the force at the end of a bend stays close to its peak.
    EXPECT_EQ(sim.ornekler, 20 + 8 * 12 * 1000 / 500 * 10 - 1);
    int son = sim.ornekler;
    while (sim.bozuk.count(son))
        --son;
    EXPECT_EQ(R.SonIndex, son);
    EXPECT_NEAR(R.Kanal2[son], 96000.0 * (son - 20) / 1920, 60);
    const run::Tepe t = run::TepeBul(R);
    EXPECT_EQ(R.KKuvveti, t.fmax);
    if (sim.bozuk.count(sim.tepeOrnegi)) {
        EXPECT_LT(R.KKuvveti, sim.tepe);
    } else {
        EXPECT_NEAR(R.KKuvveti, sim.tepe, 1.0);
        EXPECT_EQ(t.imax, sim.tepeOrnegi);
        EXPECT_NEAR(R.MaxYukUzama, sim.tepeUzama, 1.0);
    }
    const auto& iz = g.form->izgara();
    EXPECT_EQ(iz(3, 1), F2(R.KKuvveti / 1000.0));
    EXPECT_EQ(iz(3, 2), QStringLiteral("10.0"));
    EXPECT_EQ(iz(3, 3), QStringLiteral("100"));
    EXPECT_EQ(iz(3, 4), QStringLiteral("12.00"));
    EXPECT_EQ(iz(3, 6), QStringLiteral("B-5"));
    EXPECT_EQ(g.form->NCalisan_Edit[4]->text(), g.malzeme);

    const QString dosya = g.klasor.filePath(QStringLiteral("bukme.kts"));
    ASSERT_TRUE(g.form->Dosyakaydet(dosya)) << g.gosterilenler().toStdString();
    AcVeKarsilastir(dosya, 1, 2, R);

    // The bend certificate: the specimen, the mandrel, the angle and the verdict.
    RapordaOlmali(dosya, g.klasor.filePath(QStringLiteral("bukme.pdf")), {},
                  {QStringLiteral("B-5"), QStringLiteral("48.00"), QStringLiteral("180"),
                   QStringLiteral("ÇATLAK YOK"), QStringLiteral("Deniz Yapı")});

    GunuBitir(g, R, sim.bozuk, hatalar, sonuc);
}

TEST(BendDay, ToTheEndOfTheStrokeThroughTheWindowAndAgainOverADamagedLine) {
    GunSonucu temiz, hatali;
    if (!IkiGun(BukmeGunu, temiz, hatali)) return;
    EXPECT_FALSE(hatali.bozuk.empty());
    AyniOrnekler(*temiz.R, *hatali.R, hatali.bozuk);
}

} // namespace
