#pragma once
// The ISO 898-2 nut window: break detection, loading rate, specimen number, nut description, the
// proof load (kN, as the results table shows it; stored in N) and the hold time at that load (s).
// The run holds the load for this time, so neither may be empty or zero.
#include "setup/ui/numune_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kts::setup::ui {

class TISO8982BilgiAl : public NumuneDialogu {
    Q_OBJECT
public:
    TISO8982BilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    void FormActivate() override;
    void BTamamClick();

    QComboBox* NKirilmaAlgilama;
    QComboBox* NYuklemeHizi;
    QLineEdit* NNumunePaketNo;
    QLineEdit* NNumuneTanimi;
    QLineEdit* NTestKuvveti;
    QLineEdit* NBeklemeSuresi;
    QPushButton* BTamam;
    QPushButton* BVazgec;

private:
    std::vector<SayiGirisi> SayiGirisleri() override;
    QString S(int r) const;
    double kuvvet_ = 0, sure_ = 0;       // the proof load (kN) and hold (s) TAMAM read
    double sonKuvvet_ = 0, sonSure_ = 0; // of the last confirmed nut, N and s
};

} // namespace kts::setup::ui
