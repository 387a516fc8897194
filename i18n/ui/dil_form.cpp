#include "i18n/ui/dil_form.h"

#include "i18n/labels.h"
#include "platform/ui/fonts.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace kts::i18n {

TDilForm::TDilForm(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    setFont(platform::ui::Tahoma(11));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setGeometry(50, 25, 150, 75);
    TurkceSec = new QRadioButton(GroupBox1);
    TurkceSec->move(30, 15);
    ingilizceSec = new QRadioButton(GroupBox1);
    ingilizceSec->move(30, 40);
    DilTamam = new QPushButton(this);
    DilTamam->setGeometry(50, 120, 75, 25);
    DilTamam->setDefault(true);
    DilVazgec = new QPushButton(this);
    DilVazgec->setGeometry(130, 120, 75, 25);
    connect(DilTamam, &QPushButton::clicked, this, &TDilForm::DilTamamClick);
    connect(DilVazgec, &QPushButton::clicked, this, &TDilForm::DilVazgecClick);
    setFixedSize(248, 178);
    FormCreate();
}

void TDilForm::FormCreate() {
    const int dil = d_.DilSecenek;
    setWindowTitle(DilEtiket(1, dil));
    TurkceSec->setText(DilEtiket(2, dil));
    ingilizceSec->setText(DilEtiket(3, dil));
    DilTamam->setText(DilEtiket(4, dil));
    DilVazgec->setText(DilEtiket(5, dil));
    for (QRadioButton* r : {TurkceSec, ingilizceSec})
        r->adjustSize();
}

void TDilForm::FormActivate() {
    if (d_.DilSecenek == 2)
        ingilizceSec->setChecked(true);
    else
        TurkceSec->setChecked(true);
    OncekiDil = Byte(d_.DilSecenek);
}

void TDilForm::DilTamamClick() {
    if (ingilizceSec->isChecked()) d_.DilSecenek = 2;
    if (TurkceSec->isChecked()) d_.DilSecenek = 1;
    if (d_.DilSecenek != OncekiDil) {
        dialogs_.Mesaj(d_.DilSecenek == 1
                           ? QStringLiteral("Değişikliğin etkin olabilmesi için programı yeniden başlatınız")
                           : QStringLiteral("Restart the program to activate the changes"));
    }
    accept();
}

void TDilForm::DilVazgecClick() {
    reject();
}

void TDilForm::showEvent(QShowEvent* e) {
    FormActivate();
    QDialog::showEvent(e);
}

void DilSecimi(TDilForm& DilForm, Definitions& d) {
    DilForm.exec();
    d.CfgKayit.DilSecStr = QString::number(d.DilSecenek);
}

} // namespace kts::i18n
