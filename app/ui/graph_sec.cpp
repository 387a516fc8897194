/*
 * The series-choice dialog keeps the chosen curves as a bitmask in SecilenSeriler, bit i - 1 for
 * series i. BGraphSecenekClick seeds the mask from the chart, runs the dialog modally and applies
 * the mask only when Sonuc is 1. Each show copies the mask into the 30 boxes. TAMAM rebuilds the
 * mask from the boxes. VAZGEÇ and the close box both go through reject, which sets Sonuc to 0.
 */
#include "app/ui/graph_sec.h"

#include "app/chart_page.h"
#include "platform/ui/fonts.h"

#include <QCheckBox>
#include <QPushButton>
#include <QShowEvent>

namespace kts::app {

TGraphSec::TGraphSec(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Grafik seç"));
    setFont(platform::ui::Tahoma(11));
    for (int i = 1; i <= 30; ++i) {
        D[i] = new QCheckBox(QStringLiteral("Deney %1").arg(i), this);
        // Three columns of ten boxes: for box 12, (i - 1) is 11, which puts it in column 1 at x
        // 120 and row 1 at y 100.
        D[i]->move(30 + 90 * ((i - 1) / 10), 80 + 20 * ((i - 1) % 10));
        D[i]->adjustSize();
    }
    NTumunuSec = new QCheckBox(QStringLiteral("Tümün seç"), this);
    NTumunuSec->move(30, 50);
    NTumunuSec->adjustSize();
    ydTamam = new QPushButton(QStringLiteral("TAMAM"), this);
    ydTamam->setGeometry(320, 150, 110, 40);
    ydVazgec = new QPushButton(QStringLiteral("VAZGEÇ"), this);
    ydVazgec->setGeometry(320, 240, 110, 40);
    // Neither button becomes the default button that Enter presses when it has focus.
    for (QPushButton* b : {ydTamam, ydVazgec})
        b->setAutoDefault(false);
    connect(NTumunuSec, &QCheckBox::clicked, this, &TGraphSec::NTumunuSecClick);
    connect(ydTamam, &QPushButton::clicked, this, &TGraphSec::ydTamamClick);
    connect(ydVazgec, &QPushButton::clicked, this, &TGraphSec::ydVazgecClick);
    FormCreate();
}

void TGraphSec::FormCreate() {
    setFixedSize(460, 310);
}

void TGraphSec::FormActivate() {
    for (int i = 1; i <= 30; ++i)
        D[i]->setChecked((SecilenSeriler >> (i - 1)) & 1u);
}

void TGraphSec::NTumunuSecClick() {
    const bool hepsi = NTumunuSec->isChecked();
    for (int i = 1; i <= 30; ++i)
        D[i]->setChecked(hepsi);
}

void TGraphSec::ydTamamClick() {
    Cardinal bits = 0;
    for (int i = 1; i <= 30; ++i)
        if (D[i]->isChecked()) bits |= Cardinal(1) << (i - 1);
    SecilenSeriler = bits;
    Sonuc = 1;
    accept();
}

void TGraphSec::ydVazgecClick() {
    reject();
}

void TGraphSec::reject() {
    Sonuc = 0;
    QDialog::reject();
}

void TGraphSec::showEvent(QShowEvent* e) {
    FormActivate();
    QDialog::showEvent(e);
}

void BGraphSecenekClick(TGraphSec& GraphSec, platform::Chart& chart) {
    GraphSec.SecilenSeriler = SeriSecimiBaslat(chart);
    GraphSec.exec();
    if (GraphSec.Sonuc == 1) SeriSecimiUygula(chart, GraphSec.SecilenSeriler);
}

} // namespace kts::app
