// The main window's test commands against the real specimen windows: a nut test placed through
// YENİ TEST and its window, edited, then deleted; a type that needs building data says why it stops.
#include "app/ui/main_form.h"
#include "app/ui/setup_windows.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "setup/ui/iso8982_bilgi_al.h"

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
};

TEST_F(NewTestWindow, ANutTestIsPlacedEditedAndDeleted) {
    form->NISO898_2_Somun->setChecked(true);
    form->BTestSecClick();
    ASSERT_EQ(d->Test.Index, 1);
    SomunPenceresi("50");
    form->BYeniTest->click();
    const KayitData& S = d->KTSKayit[1][1];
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

} // namespace
