#include "link/ui/com_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>

#include <algorithm>

namespace kts::link {
namespace {
QString dilde(const Definitions& d, const char* tr, const char* en) {
    return QString::fromUtf8(d.DilSecenek == 1 ? tr : en);
}
} // namespace

TComDialog::TComDialog(Definitions& d, QWidget* parent)
    : QDialog(parent), NPortKutusu(new QComboBox(this)), YedekKutu(new QComboBox(this)),
      PKesBaglan(new QPushButton(this)), PTamam(new QPushButton(this)), d_(d) {
    setWindowTitle(QStringLiteral("Seri Port"));
    setFixedSize(300, 150);
    YedekKutu->hide();
    NPortKutusu->clear();
    NPortKutusu->setGeometry(100, 40, 100, NPortKutusu->sizeHint().height());
    PKesBaglan->setGeometry(70, 90, 70, PKesBaglan->sizeHint().height());
    PTamam->setGeometry(160, 90, 70, PTamam->sizeHint().height());
    // Enter picks no button: connecting and disconnecting take a click.
    for (QPushButton* b : {PKesBaglan, PTamam}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(NPortKutusu, &QComboBox::currentTextChanged, NPortKutusu, &QComboBox::setToolTip);
    connect(PKesBaglan, &QPushButton::clicked, this, &TComDialog::PKesBaglanClick);
    connect(PTamam, &QPushButton::clicked, this, &TComDialog::PTamamClick);
}

void TComDialog::yukle(const ComDialogDurumu& durum) {
    durum_ = durum;
    YedekKutu->clear();
    YedekKutu->addItems(durum_.YedekKutu);
    NPortKutusu->clear();
    NPortKutusu->addItems(durum_.NPortKutusu);
    // The box is narrow; a device path ("/home/lab/kts812/press") is read in full in the open list
    // and in the tip.
    int genislik = NPortKutusu->width();
    const QFontMetrics fm(NPortKutusu->view()->font());
    for (int i = 0; i < NPortKutusu->count(); ++i) {
        NPortKutusu->setItemData(i, NPortKutusu->itemText(i), Qt::ToolTipRole);
        genislik = std::max(genislik, fm.horizontalAdvance(NPortKutusu->itemText(i)) + 24);
    }
    NPortKutusu->view()->setMinimumWidth(genislik);
    NPortKutusu->setToolTip(NPortKutusu->currentText());
    // The box itself shows the whole name too: it grows with the longest one, and the window with it
    // (up to a width any screen holds; beyond that the tip and the open list have it).
    const int kutu = std::clamp(genislik + 24, 100, 560);
    const int pencere = std::max(300, kutu + 40);
    setFixedSize(pencere, 150);
    NPortKutusu->setGeometry(kutu > 100 ? (pencere - kutu) / 2 : 100, 40, kutu, NPortKutusu->height());
}

void TComDialog::Goster(ComDialogDurumu& durum) {
    yukle(durum);
    exec(); // closing by the window frame has the same effect as Ok
    durum = durum_;
}

void TComDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void TComDialog::dugmeler(bool bagli) {
    PKesBaglan->setText(bagli ? dilde(d_, "Kes", "Disconnect") : dilde(d_, "Bağlan", "Connect"));
    PTamam->setText(dilde(d_, "Tamam", "Ok"));
    NPortKutusu->setEnabled(!bagli);
}

void TComDialog::FormActivate() {
    setWindowTitle(dilde(d_, "Haberleşme seri port", "Communication port"));
    const int i = NPortKutusu->findText(durum_.ComDialog_Port, Qt::MatchExactly);
    NPortKutusu->setCurrentIndex(i >= 0 ? i : (NPortKutusu->count() > 0 ? 0 : -1));
    dugmeler(durum_.ComDialog_Status);
}

void TComDialog::PKesBaglanClick() {
    if (durum_.ComDialog_Status) {
        durum_.ComDialog_Status = false;
    } else {
        durum_.ComDialog_Status = true;
        durum_.ComDialog_Port = NPortKutusu->currentText();
    }
    dugmeler(durum_.ComDialog_Status);
}

void TComDialog::PTamamClick() {
    accept();
}

} // namespace kts::link
