#include "app/ui/setup_windows.h"

#include "app/ui/main_form.h"
#include "platform/dialogs.h"
#include "setup/ui/bukme_bilgi_al.h"
#include "setup/ui/cekme_bilgi_al.h"
#include "setup/ui/hasir_kaynak_d_bilgi_al.h"
#include "setup/ui/ibo_bilgi_al.h"
#include "setup/ui/iso8981_bilgi_al.h"
#include "setup/ui/iso8982_bilgi_al.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace kts::app::ui {

KurulumPencereleri::KurulumPencereleri(TKTS812AppForm& form, Definitions& d, platform::Dialogs& dialogs)
    : CekmeBilgiAl(new setup::ui::TCekmeBilgiAl(d, dialogs, &form)),
      IboBilgiAl(new setup::ui::TIboBilgiAl(d, dialogs, &form)),
      BukmeBilgiAl(new setup::ui::TBukmeBilgiAl(d, dialogs, &form)),
      HasirKaynakDBilgiAl(new setup::ui::THasirKaynakDBilgiAl(d, dialogs, &form)),
      ISO8982BilgiAl(new setup::ui::TISO8982BilgiAl(d, dialogs, &form)),
      ISO8981BilgiAl(new setup::ui::TISO8981BilgiAl(d, dialogs, &form)), form_(form), d_(d),
      dialogs_(dialogs) {}

bool KurulumPencereleri::Yok(const QString& tr, const QString& en) {
    dialogs_.Mesaj(d_.DilSecenek == 2 ? en : tr);
    return false;
}

bool KurulumPencereleri::YapiBilgileriAl() {
    if (YapiPenceresi) return YapiPenceresi();
    return Yok(
        QStringLiteral(
            "Yapı bilgileri penceresi bu sürümde yok: yapı bilgileri bir test dosyası açılarak alınabilir."),
        QStringLiteral("The building window is not available in this version: open a test file to take its "
                       "building data."));
}

bool KurulumPencereleri::MalzemeBilgileriAl() {
    if (MalzemePenceresi) return MalzemePenceresi();
    return Yok(
        QStringLiteral("Malzeme penceresi bu sürümde yok: malzeme bir test dosyası açılarak alınabilir."),
        QStringLiteral(
            "The material window is not available in this version: open a test file to take its material."));
}

bool KurulumPencereleri::NumuneBilgiAl(setup::NumunePenceresi pencere, int grup, int index) {
    using P = setup::NumunePenceresi;
    switch (pencere) {
    case P::Cekme:
        return CekmeBilgiAl->Goster(grup, index);
    case P::Ibo:
        return IboBilgiAl->Goster(grup, index);
    case P::Bukme:
        return BukmeBilgiAl->Goster(grup, index);
    case P::HasirKaynak:
        return HasirKaynakDBilgiAl->Goster(grup, index);
    case P::ISO8981:
        return ISO8981BilgiAl->Goster(grup, index);
    case P::ISO8982:
        return ISO8982BilgiAl->Goster(grup, index);
    }
    return false;
}

int KurulumPencereleri::AktifSayfa() const {
    return form_.TabControl1Tabs->currentIndex() + 1;
}

void KurulumPencereleri::DeneySetEt(int grup, int index) {
    form_.DeneySetEt(grup, index);
}

void KurulumPencereleri::SilmedenSonra() {
    form_.NKanal1Display.setText({});
    form_.NDayanimDisplay.setText({});
    form_.NKanal2Display.setText({});
    form_.TabDegisti();
}

void KurulumPencereleri::Bip() {
    QApplication::beep();
}

// ---- the main window's commands of the flow -------------------------------------------------------

void TKTS812AppForm::KurulumuBagla() {
    kurulum_ = std::make_unique<KurulumPencereleri>(*this, d_, dialogs_);
    yeniTest_ = std::make_unique<setup::YeniTest>(d_, dialogs_, *kurulum_);
    connect(BYeniTest, &QPushButton::clicked, this, [this] { BYeniTestClick(); });
    connect(TestYeni1, &QAction::triggered, this, [this] { BYeniTestClick(); });
    connect(TestSil1, &QAction::triggered, this, [this] { BTestSilClick(); });
    connect(NumuneBilgileri, &QAction::triggered, this, [this] { NumuneBilgileriClick(); });
    connect(NCalisan_Edit[3], &QLineEdit::editingFinished, this, [this] { NCalisan_Edit3Exit(); });
}

void TKTS812AppForm::BYeniTestClick() {
    yeniTest_->BYeniTestClick();
}

void TKTS812AppForm::BTestSilClick() {
    yeniTest_->BTestSilClick();
}

void TKTS812AppForm::NumuneBilgileriClick() {
    yeniTest_->NumuneBilgileriClick();
}

void TKTS812AppForm::NCalisan_Edit3Exit() {
    yeniTest_->NCalisan_Edit3Exit(NCalisan_Edit[3]->text(), NCalisan_Edit[3]->isModified());
    NCalisan_Edit[3]->setModified(false);
}

} // namespace kts::app::ui
