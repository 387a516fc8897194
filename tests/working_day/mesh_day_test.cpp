// A TS 4559 welded-mesh day: a wire tension test on page 1 and a weld-shear test on page 2 of the
// same workbook, each from YENİ TEST in its own specimen window to the end of the run against
// kts-press-sim; the results columns against the simulator's peaks, the yield search and the weld
// strength formula; save and open; the mesh report with both tables; and the same day again over a
// damaged line.
#include "app/ui/main_form.h"
#include "app/ui/setup_windows.h"
#include "model/test_types.h"
#include "run/results.h"
#include "run/kosu.h"
#include "setup/ui/cekme_bilgi_al.h"
#include "setup/ui/hasir_kaynak_d_bilgi_al.h"
#include "tests/working_day/working_day.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <gtest/gtest.h>

using namespace kts;
using namespace kts::app::ui;
using namespace kts::working_day;

namespace {

struct HasirSonucu {
    GunSonucu cekme, kaynak;
};

void HasirGunu(const QString& hatalar, HasirSonucu& sonuc) {
    IsGunu g;
    g.malzeme = QStringLiteral("B500A");
    ASSERT_TRUE(g.klasor.isValid());
    Simulator sim;
    ASSERT_TRUE(sim.baslat(g.klasor.path(), hatalar)) << sim.p.readAllStandardError().toStdString();
    g.ac(sim.link);
    Definitions& d = *g.d;

    g.tipSec(g.form->NTS4559_HasirCekme);
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, TestTipleri::Hasir_Cekme);
    EXPECT_EQ(d.Hasir_Calisan.TestTipi, TestTipleri::Hasir_Kaynak);
    ASSERT_TRUE(g.form->TabControl1Tabs->isTabVisible(1)) << "the mesh test has a weld page";
    ASSERT_EQ(g.form->TabControl1Tabs->currentIndex(), 0);

    // ---- page 1: the wire in tension
    bool pencereAcildi = false;
    g.yeniTest(3, [&] {
        auto* w = g.form->kurulum().CekmeBilgiAl;
        ASSERT_TRUE(w->isVisible());
        pencereAcildi = true;
        w->NAnmaCapiB->setCurrentIndex(1); // 12.0
        w->NKutleB->setText(QStringLiteral("0.885"));
        w->NIlkBoy->setText(QStringLiteral("120"));
        w->NNumunePaketNo->setText(QStringLiteral("H-12"));
        w->NKullanimYeri->setText(QStringLiteral("Perde P1"));
        w->BTamamClick();
    });
    ASSERT_TRUE(pencereAcildi);
    KayitData& C = d.KTSKayit[1][2];
    ASSERT_EQ(C.KayitDolu, KayitKuruldu) << g.gosterilenler().toStdString();
    EXPECT_EQ(C.TestTipi, TestTipleri::Hasir_Cekme);
    EXPECT_EQ(C.AnmaCapiB, 12);
    EXPECT_EQ(C.Mlz.MalzemeAdi.str(), g.malzeme);

    ASSERT_TRUE(g.calistir()) << g.gosterilenler().toStdString();
    EXPECT_EQ(g.sonPencere, 1);
    EXPECT_EQ(g.form->LMesajDisplay->text(), QStringLiteral("TEST BİTTİ - KIRILDI-C"));
    EXPECT_EQ(C.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);
    EXPECT_GT(C.SonIndex, 300);

    // The wire's column, read while its page is in view.
    const run::Tepe tc = run::TepeBul(C);
    EXPECT_EQ(C.KKuvveti, tc.fmax);
    const auto dayanim = run::Dayanim(C.KKuvveti, C.DayanimCarpani, C.DayanimBoleni);
    ASSERT_TRUE(dayanim);
    EXPECT_DOUBLE_EQ(C.Dayanim, *dayanim);
    EXPECT_NEAR(C.KesitB, 3.14159 / 4 * 144, 1e-9);
    EXPECT_EQ(C.MaxYukUzama, C.Kanal2[tc.imax]);
    // The proposal: past the extension at the peak (the bar necked before it broke), short of the
    // extension under load at the fracture (the elastic part springs back).
    EXPECT_GT(g.oneri.toDouble(), 120 + C.MaxYukUzama / 1000.0);
    EXPECT_LT(g.oneri.toDouble(), 120 + C.Kanal2[C.SonIndex] / 1000.0);
    EXPECT_DOUBLE_EQ(C.SonBoy, g.oneri.toDouble());
    const auto& iz = g.form->izgara();
    EXPECT_EQ(iz(3, 1), F2(C.KKuvveti / 1000.0));
    EXPECT_EQ(iz(3, 3), QStringLiteral("12.0"));
    EXPECT_EQ(iz(3, 5), QStringLiteral("0.885"));
    EXPECT_EQ(iz(3, 6), QStringLiteral("120.00"));
    EXPECT_EQ(iz(3, 7), F2(C.SonBoy));
    EXPECT_EQ(iz(3, 8), F2((C.SonBoy - 120) / 120 * 100));
    EXPECT_EQ(iz(3, 9), F2(C.Akma));
    EXPECT_EQ(iz(3, 10), F2(*dayanim));
    EXPECT_EQ(iz(3, 11), QStringLiteral("H-12"));
    EXPECT_EQ(iz(3, 12), QStringLiteral("Perde P1"));
    const QStringList cekmeRaporda{iz(3, 7), iz(3, 9), iz(3, 10), QStringLiteral("H-12"),
                                   QStringLiteral("Perde P1")};

    // ---- page 2: the weld in shear
    g.form->TabControl1Tabs->setCurrentIndex(1);
    ASSERT_EQ(d.Test.Tab, 2);
    pencereAcildi = false;
    g.yeniTest(4, [&] {
        auto* w = g.form->kurulum().HasirKaynakDBilgiAl;
        ASSERT_TRUE(w->isVisible());
        pencereAcildi = true;
        EXPECT_EQ(w->NMalzemeSinifi->text(), g.malzeme);
        w->NAnmaCapiB->setCurrentIndex(1); // 12.0, the longitudinal wire
        w->NAnmaCapiE->setCurrentIndex(0); // 10.0, the transverse wire
        w->NNumunePaketNo->setText(QStringLiteral("K-3"));
        w->NKullanimYeri->setText(QStringLiteral("Döşeme D2"));
        w->BTamamClick();
    });
    ASSERT_TRUE(pencereAcildi);
    KayitData& K = d.KTSKayit[2][3];
    ASSERT_EQ(K.KayitDolu, KayitKuruldu) << g.gosterilenler().toStdString();
    EXPECT_EQ(K.TestTipi, TestTipleri::Hasir_Kaynak);
    EXPECT_EQ(K.AnmaCapiB, 12);
    EXPECT_EQ(K.AnmaCapiE, 10);

    ASSERT_TRUE(g.calistir()) << g.gosterilenler().toStdString();
    bekle([] { return false; }, 200); // the release reaches the device
    ASSERT_TRUE(sim.bitir());
    ASSERT_EQ(sim.testler.size(), 2u) << "one test per page";
    // The wire's yield against the model the press ran: its upper yield.
    ASSERT_GT(sim.testler[0].ReH, 0);
    EXPECT_NEAR(C.Akma, sim.testler[0].Re(C.KesitB), sim.testler[0].Re(C.KesitB) * 0.01);
    EXPECT_EQ(g.sonPencere, 1) << "the weld has no end-of-test window";
    EXPECT_EQ(K.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);
    EXPECT_EQ(C.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti) << "page 1 untouched";

    // The wire against the first test the device ran.
    const Simulator::Test& s1 = sim.testler[0];
    CihazaGore(s1, C);

    // The weld: its force is the one the device reports at the failure, which is its peak whether or
    // not the frame of the peak sample arrived; the stored samples rise to it.
    const Simulator::Test& s2 = sim.testler[1];
    EXPECT_NEAR(K.KKuvveti, s2.tepe, 1.0);
    const run::Tepe tk = run::TepeBul(K);
    if (s2.bozuk.count(s2.tepeOrnegi)) {
        EXPECT_LT(tk.fmax, K.KKuvveti);
    } else {
        EXPECT_EQ(tk.fmax, K.KKuvveti);
        EXPECT_EQ(tk.imax, s2.tepeOrnegi);
    }
    EXPECT_GT(K.SonIndex, 20);
    EXPECT_LE(K.SonIndex, s2.ornekler);
    // The weld strength the joint must reach, worked by hand for the 10 mm transverse wire of a
    // grade of 420 N/mm²: 0.35 × 78.540 mm² × 420 N/mm² = 11 545.35 N.
    const double kaynakDayanimi = 11545.35;
    EXPECT_NEAR(K.KaynakDayanimi, kaynakDayanimi, 0.01);
    EXPECT_EQ(iz(4, 1), F2(K.KKuvveti / 1000.0));
    EXPECT_EQ(iz(4, 3), QStringLiteral("12.0"));
    EXPECT_EQ(iz(4, 4), QStringLiteral("10.0"));
    EXPECT_EQ(iz(4, 5), QStringLiteral("K-3"));
    EXPECT_EQ(iz(4, 6), QStringLiteral("Döşeme D2"));

    // Save, open in a second window, compare both pages.
    const QString dosya = g.klasor.filePath(QStringLiteral("hasir.kts"));
    ASSERT_TRUE(g.form->Dosyakaydet(dosya)) << g.gosterilenler().toStdString();
    AcVeKarsilastir(dosya, 1, 2, C);
    AcVeKarsilastir(dosya, 2, 3, K);

    // The mesh report: the tension table and the weld table on one page.
    QStringList raporda = cekmeRaporda;
    raporda << F2(K.KKuvveti / 1000.0) << F2(kaynakDayanimi / 1000) << QStringLiteral("10.00")
            << QStringLiteral("K-3") << QStringLiteral("Döşeme D2") << g.malzeme
            << QStringLiteral("Deniz Yapı") << QStringLiteral("Hasır kaynak dayanımı");
    RapordaOlmali(dosya, g.klasor.filePath(QStringLiteral("hasir.pdf")), {}, raporda);

    sonuc.cekme.R = std::make_unique<KayitData>(C);
    sonuc.cekme.bozuk = s1.bozuk;
    sonuc.kaynak.R = std::make_unique<KayitData>(K);
    sonuc.kaynak.bozuk = s2.bozuk;
    EXPECT_EQ(!s1.bozuk.empty() || !s2.bozuk.empty(), hatalar.contains(QStringLiteral("badsum")));
    g.d->DosyaDegisti = false;
}

TEST(MeshDay, TensionAndWeldPagesThroughTheWindowAndAgainOverADamagedLine) {
    HasirSonucu temiz, hatali;
    if (!IkiGun(HasirGunu, temiz, hatali)) return;
    EXPECT_FALSE(hatali.cekme.bozuk.empty());
    EXPECT_FALSE(hatali.kaynak.bozuk.empty());
    {
        SCOPED_TRACE("page 1, tension");
        AyniOrnekler(*temiz.cekme.R, *hatali.cekme.R, hatali.cekme.bozuk);
    }
    {
        SCOPED_TRACE("page 2, weld");
        AyniOrnekler(*temiz.kaynak.R, *hatali.kaynak.R, hatali.kaynak.bozuk);
        EXPECT_EQ(hatali.kaynak.R->KKuvveti, temiz.kaynak.R->KKuvveti);
    }
}

} // namespace
