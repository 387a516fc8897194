// The main window's test commands against the real specimen windows: a nut test placed through
// YENİ TEST and its window, edited, then deleted; a type that needs building data says why it stops.
#include "app/ui/main_form.h"
#include "app/ui/setup_windows.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "run/sonuclar.h"
#include "setup/ui/cekme_bilgi_al.h"
#include "setup/ui/iso8982_bilgi_al.h"

#include <QComboBox>
#include <QTest>
#include <cstring>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kts;
using namespace kts::app::ui;

namespace {

class NewTestWindow : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TKTS812AppForm> form;
    QString gosterilenKuvvet; // the proof load the nut window showed when it opened

    void SetUp() override {
        form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::make_unique<platform::MemoryPort>(),
                                                klasor.path());
        form->FormActivate();
        dialogs.shown.clear();
    }
    // Fills the nut window once it is open, then presses TAMAM.
    void SomunPenceresi(const QString& kuvvet) {
        QTimer::singleShot(0, form.get(), [this, kuvvet] {
            auto* w = form->kurulum().ISO8982BilgiAl;
            ASSERT_TRUE(w->isVisible());
            gosterilenKuvvet = w->NTestKuvveti->text();
            w->NNumunePaketNo->setText("S-1");
            w->NTestKuvveti->setText(kuvvet);
            w->BTamamClick();
        });
    }

    // A TS 708 workbook whose slot 1 holds a round bar of 10 mm, first length 100 mm and final
    // length 125 mm, in state `dolu`; a finished one has a curve whose results the one path wrote.
    KayitData& CubukDeneyi(Byte dolu) {
        form->NTS708_DemirCekme->setChecked(true);
        form->BTestSecClick();
        MalzemeRecord& m = d->Malzeme_Calisan;
        m.MalzemeAdi = QStringLiteral("B420C");
        m.Akma = QStringLiteral("420");
        m.NumuneTip = 1;
        m.Cap[1] = {10, 0, 0.59, 50};
        d->YapiBilgisiAlindi = d->MalzemeBilgisiAlindi = true;
        KayitData& R = d->KTSKayit[1][1];
        R.KayitDolu = dolu;
        R.TestTipi = TestTipleri::TS708_Demir;
        R.TestTab = 1;
        R.TestIndex = 1;
        R.Mlz = m;
        R.AnmaCapiB = 10;
        R.KutleB = 0.617;
        R.NumuneCapiB = 10.01;
        R.IlkBoy = 100;
        R.SonBoy = 125;
        R.KesitB = 78.53975;
        R.DayanimCarpani = 1;
        R.DayanimBoleni = R.KesitB;
        if (dolu & KayitBitti) {
            R.SonIndex = 4;
            const Integer kuvvet[4] = {20000, 45000, 44000, 40000};
            for (int i = 1; i <= 4; ++i) {
                R.Kuvvet[i] = kuvvet[i - 1];
                R.Kanal2[i] = i * 2000;
            }
            run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Otomatik);
        } else {
            R.Akma = 430;
            R.Cekme = 560;
            R.KopmaUzamasi = 25;
            R.DAkmaKakma = 102;
            R.CekmeAkma = 130;
            R.MaxYukUzama = 9000;
        }
        d->Test.Tab = 1;
        d->Test.Index = 1;
        return R;
    }
    // Opens the specimen data of the selected test, runs `duzelt` in its window, then TAMAM.
    void NumuneDuzelt(std::function<void(setup::ui::TCekmeBilgiAl*)> duzelt) {
        QTimer::singleShot(0, form.get(), [this, duzelt] {
            auto* w = form->kurulum().CekmeBilgiAl;
            ASSERT_TRUE(w->isVisible());
            duzelt(w);
            w->BTamamClick();
            if (w->isVisible()) {
                ADD_FAILURE() << dialogs.shown.join("\n").toStdString();
                w->close();
            }
        });
        form->NumuneBilgileriClick();
    }
};

struct Sonuclar {
    Integer KKuvveti;
    double SonBoy, KopmaUzamasi, Akma, Cekme, DAkmaKakma, CekmeAkma, MaxYukUzama;
    static Sonuclar Of(const KayitData& R) {
        return {R.KKuvveti, R.SonBoy,     R.KopmaUzamasi, R.Akma,
                R.Cekme,    R.DAkmaKakma, R.CekmeAkma,    R.MaxYukUzama};
    }
    bool operator==(const Sonuclar&) const = default;
};

TEST_F(NewTestWindow, ANutTestIsPlacedEditedAndDeleted) {
    form->NISO898_2_Somun->setChecked(true);
    form->BTestSecClick();
    ASSERT_EQ(d->Test.Index, 1);
    // The customer window comes first, as for every type: its customer goes on the certificate.
    int musteriSorusu = 0;
    form->kurulum().YapiPenceresi = [this, &musteriSorusu] {
        ++musteriSorusu;
        d->Cekme_Calisan.Sahibi = QStringLiteral("Demir Ticaret");
        return d->YapiBilgisiAlindi = true;
    };
    SomunPenceresi("50");
    form->BYeniTest->click();
    const KayitData& S = d->KTSKayit[1][1];
    EXPECT_EQ(musteriSorusu, 1);
    EXPECT_EQ(S.Sahibi.str(), QStringLiteral("Demir Ticaret"));
    EXPECT_EQ(S.KayitDolu, KayitKuruldu);
    EXPECT_EQ(S.TestTipi, TestTipleri::ISO898_2);
    EXPECT_EQ(S.DayanimBoleni, 50000);
    EXPECT_EQ(S.DayanimCarpani, 15);
    EXPECT_EQ(form->izgara()(2, 3), "50.00"); // the test force in the results table, kN
    EXPECT_EQ(form->izgara()(2, 5), "S-1");

    // YENİ TEST over it asks first; the edited window shows the stored proof load.
    dialogs.ucluCevaplar = {platform::Dialogs::Cevap::Evet};
    SomunPenceresi("60");
    form->BYeniTestClick();
    EXPECT_EQ(gosterilenKuvvet, "50.00");
    EXPECT_EQ(S.DayanimBoleni, 60000);

    dialogs.soruCevaplari = {0};
    form->BTestSilClick();
    EXPECT_EQ(S.KayitDolu, 0);
    EXPECT_EQ(form->izgara()(2, 3), "");
}

TEST_F(NewTestWindow, WithoutTheBuildingWindowTheFlowSaysWhyItStops) {
    form->NTS708_DemirCekme->setChecked(true);
    form->BTestSecClick();
    form->BYeniTestClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Mesaj: Yapı bilgileri penceresi"))
        << dialogs.shown[0].toStdString();
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 0);

    // Once the program connects the windows, the flow goes on to the material.
    form->kurulum().YapiPenceresi = [this] { return d->YapiBilgisiAlindi = true; };
    form->BYeniTestClick();
    EXPECT_TRUE(dialogs.shown.last().startsWith("Mesaj: Malzeme penceresi"));
}

// Confirming the real specimen window unchanged: a finished test keeps its results, a test that was
// only set up loses those of an earlier run.
TEST_F(NewTestWindow, ConfirmingTheSpecimenWindowKeepsOrClearsTheResults) {
    {
        const KayitData& R = CubukDeneyi(KayitKuruldu | KayitBasladi | KayitBitti);
        const Sonuclar once = Sonuclar::Of(R);
        ASSERT_EQ(once.KKuvveti, 45000);
        ASSERT_EQ(once.KopmaUzamasi, 25.0);
        NumuneDuzelt([](setup::ui::TCekmeBilgiAl*) {});
        EXPECT_EQ(Sonuclar::Of(R), once);
        EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    }
    form.reset();
    d = std::make_unique<Definitions>();
    SetUp();
    {
        const KayitData& R = CubukDeneyi(KayitKuruldu);
        NumuneDuzelt([](setup::ui::TCekmeBilgiAl*) {});
        EXPECT_EQ(Sonuclar::Of(R), (Sonuclar{0, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(R.IlkBoy, 100);
    }
}

// A mistyped gauge length of a finished test is corrected in its window: the elongation follows
// from the stored final length, (125 - 50) / 50 = 150 %, where 100 mm gave 25 %; the peak force
// read from the curve stays.
TEST_F(NewTestWindow, AFinishedTestsGaugeLengthCanBeCorrected) {
    const KayitData& R = CubukDeneyi(KayitKuruldu | KayitBasladi | KayitBitti);
    ASSERT_EQ(R.KopmaUzamasi, 25.0);
    NumuneDuzelt([](setup::ui::TCekmeBilgiAl* w) {
        w->NIlkBoy->selectAll();
        QTest::keyClicks(w->NIlkBoy, "50"); // as typed: a locked field takes nothing
    });
    EXPECT_EQ(R.IlkBoy, 50);
    EXPECT_DOUBLE_EQ(R.KopmaUzamasi, 150.0);
    EXPECT_EQ(R.KKuvveti, 45000);
    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    EXPECT_TRUE(d->DosyaDegisti);
}

} // namespace
