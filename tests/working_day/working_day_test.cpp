// A working day as an operator has it: the real main window offscreen, kts-press-sim on a
// pseudo-terminal, the specimen windows filled in by the test, BAŞLA, the test to its end, the
// end-of-test window confirmed, the results table checked against the simulator's peak and the
// result formulas, the workbook saved and opened again, the report printed to PDF and read back.
// A second run with the line damaged (noise, split writes, bursts, bad checksums) must store the
// same samples apart from those whose frame the simulator sent with a bad checksum.
#include "app/ui/main_form.h"
#include "app/ui/refdata_baglantisi.h"
#include "app/ui/setup_windows.h"
#include "model/test_types.h"
#include "refdata/ui/malzeme_bilgi_al.h"
#include "refdata/ui/referans_pencereleri.h"
#include "refdata/ui/yapi_bilgi.h"
#include "run/results.h"
#include "run/sonuclar.h"
#include "run/kosu.h"
#include "setup/ui/cekme_bilgi_al.h"
#include "setup/ui/ibo_bilgi_al.h"
#include "setup/ui/iso8982_bilgi_al.h"
#include "tests/working_day/working_day.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kts;
using namespace kts::app::ui;
using namespace kts::working_day;

namespace {

// ---- TS 708 rebar ------------------------------------------------------------------------------

struct CubukTuru {
    const char* ad;
    QRadioButton* TKTS812AppForm::*radyo;
    Byte tip;
    const char* malzeme;
    const char* standart; // as the report names it
    // The building and the material taken in the program's own windows from the starter files of
    // `kts-tool starter-files`, instead of being handed over through the flow's seam.
    bool gercekPencereler = false;
};

// The starter files of a new user's working folder, as `kts-tool starter-files` writes them.
const QString OrnekSahip = QStringLiteral("Örnek Yapı Sahibi");
const QString OrnekAdres = QStringLiteral("Örnek Mah. Deney Sok. No: 1 (örnek adres)");
const QString OrnekFirma = QStringLiteral("ÖRNEK LABORATUVARI");

bool BaslangicDosyalari(const QString& klasor, QString* hata) {
    QProcess tool;
    tool.start(QStringLiteral(KTS_TOOL), {QStringLiteral("starter-files"), klasor});
    if (!tool.waitForFinished(30000)) return false;
    *hata = QString::fromUtf8(tool.readAllStandardError());
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void PrintTo(const CubukTuru& t, std::ostream* os) {
    *os << t.ad;
}

// One rebar test from the choice of type to the report; returns the stored record.
void RebarGunu(const CubukTuru& tur, const QString& hatalar, GunSonucu& sonuc) {
    IsGunu g;
    g.malzeme = QString::fromUtf8(tur.malzeme);
    ASSERT_TRUE(g.klasor.isValid());
    Simulator sim;
    ASSERT_TRUE(sim.baslat(g.klasor.path(), hatalar)) << sim.p.readAllStandardError().toStdString();
    std::unique_ptr<refdata::ui::ReferansPencereleri> ref;
    // The program runs in its working folder: the configuration names the reference files in it.
    struct Klasorde {
        QString once = QDir::currentPath();
        ~Klasorde() { QDir::setCurrent(once); }
    } klasorde;
    if (tur.gercekPencereler) {
        QString hata;
        ASSERT_TRUE(BaslangicDosyalari(g.klasor.path(), &hata)) << hata.toStdString();
        ASSERT_TRUE(QDir::setCurrent(g.klasor.path()));
        g.acGercekPencerelerle(sim.link);
        ref = std::make_unique<refdata::ui::ReferansPencereleri>(*g.d, g.dialogs, g.form.get());
        RefdataBagla(*g.form, *ref);
    } else {
        g.ac(sim.link);
    }
    const QString sahip = tur.gercekPencereler ? OrnekSahip : QStringLiteral("Deniz Yapı");
    Definitions& d = *g.d;

    g.tipSec(g.form.get()->*tur.radyo);
    EXPECT_EQ(d.Cekme_Calisan.TestTipi, tur.tip);
    bool pencereAcildi = false;
    const bool ibob = tur.tip == TestTipleri::TS708_IBOB;
    auto doldur = [&](auto* w, QComboBox* cap) {
        ASSERT_TRUE(w->isVisible());
        pencereAcildi = true;
        cap->setCurrentIndex(cap->findText(Bicim("0.0", 12)));
        ASSERT_EQ(cap->currentText(), Bicim("0.0", 12));
        w->NKutleB->setText(QStringLiteral("0.885"));
        w->NIlkBoy->setText(QStringLiteral("120"));
        w->NNumunePaketNo->setText(QStringLiteral("P-12"));
        w->NKullanimYeri->setText(QStringLiteral("Kolon S3"));
        w->BTamamClick();
    };
    auto numune = [&] {
        if (ibob) {
            doldur(g.form->kurulum().IboBilgiAl, g.form->kurulum().IboBilgiAl->NDisCap);
        } else {
            doldur(g.form->kurulum().CekmeBilgiAl, g.form->kurulum().CekmeBilgiAl->NAnmaCapiB);
        }
    };
    if (tur.gercekPencereler) {
        // YENİ TEST asks for the building, then the grade, then the specimen, each in its window.
        PencereAdimlari adimlar;
        adimlar.ekle(ref->YapiBilgi, [&] {
            refdata::ui::TYapiBilgi* w = ref->YapiBilgi;
            w->NSahibi->setCurrentIndex(w->NSahibi->findText(OrnekSahip));
            ASSERT_EQ(w->NAdresi->currentText(), OrnekAdres);
            w->DbTamamClick();
        });
        adimlar.ekle(ref->MalzemeBilgiAl, [&] {
            refdata::ui::TMalzemeBilgiAl* w = ref->MalzemeBilgiAl;
            w->NMalzemeAdi->setCurrentIndex(w->NMalzemeAdi->findText(g.malzeme));
            ASSERT_EQ(w->NMalzemeAdi->currentText(), g.malzeme);
            w->BTamamClick();
        });
        adimlar.ekle(ibob ? static_cast<QWidget*>(g.form->kurulum().IboBilgiAl)
                          : static_cast<QWidget*>(g.form->kurulum().CekmeBilgiAl),
                     numune);
        g.form->SecilenBelirt(3);
        adimlar.baslat();
        g.form->BYeniTestClick();
        EXPECT_EQ(adimlar.yapilan(), 3) << g.gosterilenler().toStdString();
        EXPECT_TRUE(d.YapiBilgisiAlindi);
        EXPECT_EQ(d.Cekme_Calisan.Adresi.str(), OrnekAdres);
        EXPECT_EQ(d.Malzeme_Calisan.MalzemeAdi.str(), g.malzeme);
    } else {
        g.yeniTest(3, numune);
    }
    ASSERT_TRUE(pencereAcildi);
    KayitData& R = d.KTSKayit[1][2];
    ASSERT_EQ(R.KayitDolu, KayitKuruldu) << g.gosterilenler().toStdString();
    EXPECT_EQ(R.AnmaCapiB, 12);
    EXPECT_EQ(R.Mlz.MalzemeAdi.str(), g.malzeme);
    EXPECT_EQ(R.TestTipi, tur.tip);
    if (tur.gercekPencereler) {
        // From the example building file, the starter grade and the example company texts.
        EXPECT_EQ(R.Sahibi.str(), OrnekSahip);
        EXPECT_EQ(R.Adresi.str(), OrnekAdres);
        EXPECT_EQ(R.Mlz.Akma.str(), QStringLiteral("500"));
        EXPECT_EQ(R.FirmaAdi1.str(), OrnekFirma);
    }

    // The operator measures the broken bar at 138 mm: an elongation of 18 / 120 = 15 %.
    g.sonBoyYaz = QStringLiteral("138");
    ASSERT_TRUE(g.calistir()) << g.gosterilenler().toStdString();
    bekle([] { return false; }, 200); // the release reaches the device
    ASSERT_TRUE(sim.bitir());
    EXPECT_EQ(g.sonPencere, 1);
    EXPECT_EQ(g.form->LMesajDisplay->text(), QStringLiteral("TEST BİTTİ - KIRILDI-C"));
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);

    // Against the device: the peak it measured, unless the frame that carried it was sent damaged.
    CihazaGore(sim.testler.back(), R);
    const run::Tepe t = run::TepeBul(R);
    EXPECT_EQ(R.KKuvveti, t.fmax);
    EXPECT_GT(R.SonIndex, 300);
    EXPECT_NEAR(R.KesitB, 113.097, 1e-3); // 3.14159 / 4 × 12², the specimen window's own π
    // The strength and the yield against the model the press ran. The strength: its tensile
    // strength on the window's section, for the solid anchor bolt the peak force itself in N. The
    // yield: its upper yield for the rebar, its 0.2 % proof strength for the anchor bolt (no yield
    // point), in kN for the anchor bolt.
    const Simulator::Test& model = sim.testler.back();
    ASSERT_GT(model.alan, 0);
    ASSERT_GT(model.Rm, 0);
    const double dayanim = ibob ? model.Rm * model.alan : model.Rm * model.alan / 113.097;
    EXPECT_NEAR(R.Dayanim, dayanim, dayanim * 0.01);
    if (ibob) {
        EXPECT_EQ(R.DayanimBoleni, 1);
        EXPECT_NEAR(R.Akma, model.Re(1) / 1000, model.Re(1) / 1000 * 0.01);
    } else {
        EXPECT_NEAR(R.Akma, model.Re(R.KesitB), model.Re(R.KesitB) * 0.01);
    }
    EXPECT_EQ(R.MaxYukUzama, R.Kanal2[t.imax]);
    // The proposal: past the extension at the peak (the bar necked before it broke), short of the
    // extension under load at the fracture (the elastic part springs back).
    EXPECT_GT(g.oneri.toDouble(), 120 + R.MaxYukUzama / 1000.0);
    EXPECT_LT(g.oneri.toDouble(), 120 + R.Kanal2[R.SonIndex] / 1000.0);
    EXPECT_DOUBLE_EQ(R.SonBoy, 138);
    // The results column of slot 2 (column 3) as the operator reads it.
    const auto& iz = g.form->izgara();
    EXPECT_EQ(iz(3, 1), F2(R.KKuvveti / 1000.0));
    EXPECT_EQ(iz(3, 3), g.malzeme);
    EXPECT_EQ(iz(3, 4), QStringLiteral("12.00"));
    QStringList raporda; // the values the printed page must show
    if (ibob) {
        EXPECT_EQ(iz(3, 6), QStringLiteral("0.885"));
        EXPECT_EQ(iz(3, 7), QStringLiteral("120.00"));
        EXPECT_EQ(iz(3, 8), QStringLiteral("138.00"));
        EXPECT_EQ(iz(3, 9), QStringLiteral("15.00"));
        EXPECT_EQ(iz(3, 10), F2(R.Akma));
        EXPECT_EQ(iz(3, 11), F2(R.Dayanim / 1000));
        // The extension at Fm and Agt as the evaluation window reads them off the curve.
        const eval::Evaluation ev = run::Degerlendir(*g.d, 1, R);
        ASSERT_TRUE(ev.extensionAtFm && ev.Agt);
        EXPECT_EQ(iz(3, 12), F2(*ev.extensionAtFm));
        EXPECT_EQ(iz(3, 13), F2(*ev.Agt));
        EXPECT_EQ(iz(3, 14), QStringLiteral("P-12"));
        EXPECT_EQ(iz(3, 15), QStringLiteral("Kolon S3"));
        // The certificate's elongation at Fm follows the evaluator with the change that makes it
        // its one source; until then it prints the stored copy and is not compared here.
        raporda = {iz(3, 8), iz(3, 9), iz(3, 10), iz(3, 11)};
    } else {
        EXPECT_EQ(iz(3, 6), F2(R.KesitB));
        EXPECT_EQ(iz(3, 8), QStringLiteral("120.00"));
        EXPECT_EQ(iz(3, 9), QStringLiteral("138.00"));
        EXPECT_EQ(iz(3, 10), QStringLiteral("15.00"));
        EXPECT_EQ(iz(3, 11), F2(R.Akma));
        EXPECT_EQ(iz(3, 12), F2(R.Dayanim));
        EXPECT_EQ(iz(3, 13), F2(R.Dayanim / R.Akma));
        // Row 15: Agt in per cent, as the certificate prints it (checked against the model below).
        const eval::Value agtSatir = run::Degerlendir(d, 1, R).Agt;
        ASSERT_TRUE(agtSatir);
        EXPECT_EQ(iz(3, 15), F2(*agtSatir));
        EXPECT_EQ(iz(3, 16), QStringLiteral("P-12"));
        EXPECT_EQ(iz(3, 17), QStringLiteral("Kolon S3"));
        // The rebar page prints the lengths, elongations, strengths and ratios, not the force; the
        // elongation at maximum force as Agt in per cent, near the model's own (the flat-top band
        // reads it a little early).
        const eval::Value agt = run::Degerlendir(d, 1, R).Agt;
        ASSERT_TRUE(agt);
        EXPECT_NEAR(*agt, model.Agt, 0.3);
        raporda = {iz(3, 9), iz(3, 10), iz(3, 11), iz(3, 12), iz(3, 13), F2(*agt)};
    }

    // Save, open in a second window, compare.
    const QString dosya = g.klasor.filePath(QStringLiteral("gun.kts"));
    ASSERT_TRUE(g.form->Dosyakaydet(dosya)) << g.gosterilenler().toStdString();
    AcVeKarsilastir(dosya, 1, 2, R);

    // The report as a PDF, read back. The anchor-bolt page has no grade column.
    if (!ibob) raporda << g.malzeme;
    raporda << QString::fromUtf8(tur.standart) << QStringLiteral("0.885") << sahip
            << QStringLiteral("Kolon S3");
    if (tur.gercekPencereler) raporda << OrnekAdres << OrnekFirma;
    RapordaOlmali(dosya, g.klasor.filePath(QStringLiteral("gun.pdf")),
                  {QStringLiteral("--slots"), QStringLiteral("2")}, raporda);

    GunuBitir(g, R, sim.bozuk, hatalar, sonuc);
}

class RebarDay : public ::testing::TestWithParam<CubukTuru> {};

TEST_P(RebarDay, ThroughTheWindowAndAgainOverADamagedLine) {
    GunSonucu temiz, hatali;
    const CubukTuru& tur = GetParam();
    const auto gun = [&tur](const QString& hatalar, GunSonucu& s) { RebarGunu(tur, hatalar, s); };
    if (!IkiGun(gun, temiz, hatali)) return;
    EXPECT_FALSE(hatali.bozuk.empty());
    AyniOrnekler(*temiz.R, *hatali.R, hatali.bozuk);
}

INSTANTIATE_TEST_SUITE_P(Types, RebarDay,
                         ::testing::Values(CubukTuru{"TS708", &TKTS812AppForm::NTS708_DemirCekme,
                                                     TestTipleri::TS708_Demir, "B420C", "TS 708"},
                                           CubukTuru{"ASTM_A615M", &TKTS812AppForm::NASTM_A615M,
                                                     TestTipleri::ASTM_A615M, "Gr420", "A615"},
                                           CubukTuru{"AnchorBolt", &TKTS812AppForm::NTS708_IBOB,
                                                     TestTipleri::TS708_IBOB, "S420", "TS 708"},
                                           CubukTuru{"TS708_StarterFiles", &TKTS812AppForm::NTS708_DemirCekme,
                                                     TestTipleri::TS708_Demir, "B500C", "TS 708", true}),
                         [](const auto& info) { return std::string(info.param.ad); });

// ---- ISO 898-2 nut: the proof load held for its time ---------------------------------------------

// One nut test: the proof load and a hold of 2 s entered in its window; the run ends by itself when
// the load was held for that time (no end-of-test window). Returns the stored record.
void SomunGunu(const QString& hatalar, GunSonucu& sonuc) {
    IsGunu g;
    ASSERT_TRUE(g.klasor.isValid());
    Simulator sim;
    ASSERT_TRUE(sim.baslat(g.klasor.path(), hatalar)) << sim.p.readAllStandardError().toStdString();
    g.ac(sim.link);
    Definitions& d = *g.d;
    g.tipSec(g.form->NISO898_2_Somun);
    bool pencereAcildi = false;
    g.yeniTest(3, [&] {
        auto* w = g.form->kurulum().ISO8982BilgiAl;
        ASSERT_TRUE(w->isVisible());
        pencereAcildi = true;
        w->NNumunePaketNo->setText(QStringLiteral("S-1"));
        w->NTestKuvveti->setText(QStringLiteral("50"));
        w->NBeklemeSuresi->setText(QStringLiteral("2"));
        w->BTamamClick();
    });
    ASSERT_TRUE(pencereAcildi);
    KayitData& R = d.KTSKayit[1][2];
    ASSERT_EQ(R.KayitDolu, KayitKuruldu) << g.gosterilenler().toStdString();
    EXPECT_EQ(R.DayanimBoleni, 50000);
    EXPECT_EQ(R.DayanimCarpani, 2);

    QElapsedTimer saat;
    saat.start();
    ASSERT_TRUE(g.calistir()) << g.gosterilenler().toStdString();
    EXPECT_GE(saat.elapsed(), 1900); // the hold is counted in real seconds
    bekle([] { return false; }, 200);
    ASSERT_TRUE(sim.bitir());
    EXPECT_EQ(g.sonPencere, 0);
    // A held nut is a finished test, and the operator is told it held.
    EXPECT_EQ(g.form->LMesajDisplay->text(), QStringLiteral("TEST TAMAMLANDI - YÜK TAŞINDI"));
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);
    // The highest force held is the highest stored sample; the device reached at least the proof load
    // and nothing above what it sent.
    const run::Tepe t = run::TepeBul(R);
    EXPECT_EQ(R.KKuvveti, t.fmax);
    EXPECT_GE(R.KKuvveti, R.DayanimBoleni);
    EXPECT_LE(R.KKuvveti, sim.tepe + 0.5);
    const auto& iz = g.form->izgara();
    EXPECT_EQ(iz(3, 1), F2(R.KKuvveti / 1000.0));
    EXPECT_EQ(iz(3, 3), QStringLiteral("50.00"));
    EXPECT_EQ(iz(3, 4), QStringLiteral("2"));
    EXPECT_EQ(iz(3, 5), QStringLiteral("S-1"));

    const QString dosya = g.klasor.filePath(QStringLiteral("somun.kts"));
    ASSERT_TRUE(g.form->Dosyakaydet(dosya)) << g.gosterilenler().toStdString();
    AcVeKarsilastir(dosya, 1, 2, R);
    RapordaOlmali(dosya, g.klasor.filePath(QStringLiteral("somun.pdf")),
                  {QStringLiteral("--slots"), QStringLiteral("2")},
                  {iz(3, 1), QStringLiteral("50.0"), QStringLiteral("S-1")}); // the proof load to a tenth
    GunuBitir(g, R, sim.bozuk, hatalar, sonuc);
}

TEST(NutDay, ProofLoadHeldThroughTheWindowAndAgainOverADamagedLine) {
    GunSonucu temiz, hatali;
    if (!IkiGun(SomunGunu, temiz, hatali)) return;
    // The hold ends by the clock, so the two runs stop at different samples: the samples both runs
    // stored are compared, the rest of the longer run left out.
    auto n = std::min(temiz.R->SonIndex, hatali.R->SonIndex);
    while (n > 0 && hatali.bozuk.count(n))
        --n;
    EXPECT_GT(n, 20);
    temiz.R->SonIndex = hatali.R->SonIndex = n;
    EXPECT_FALSE(hatali.bozuk.empty());
    AyniOrnekler(*temiz.R, *hatali.R, hatali.bozuk);
}

} // namespace
