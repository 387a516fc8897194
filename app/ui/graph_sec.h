#pragma once
// The series-choice window: which of the 30 curves of the page are shown.
#include "model/array1.h"
#include "model/records.h"
#include "platform/chart.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kts::app {

class TGraphSec : public QDialog {
    Q_OBJECT
public:
    explicit TGraphSec(QWidget* parent = nullptr);

    Array1<QCheckBox*, 30> D{}; // D1..D30, "Deney 1".."Deney 30"
    QCheckBox* NTumunuSec;
    QPushButton* ydTamam;
    QPushButton* ydVazgec;

    Cardinal SecilenSeriler = 0; // bit i - 1: series i chosen
    Byte Sonuc = 0;              // 1 confirmed, 0 cancelled

    void FormCreate();
    void FormActivate();

public slots:
    void NTumunuSecClick();
    void ydTamamClick();
    void ydVazgecClick();
    // The close box cancels, like VAZGEÇ.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
};

// The GRAFİK button of the main window: series 31 emptied, the window opened with the series now
// shown, and on TAMAM series 1..30 shown or hidden as chosen (Visible_dizi is left alone).
void BGraphSecenekClick(TGraphSec& GraphSec, platform::Chart& chart);

} // namespace kts::app
