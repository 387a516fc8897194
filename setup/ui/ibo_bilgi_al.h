#pragma once
// The anchor-bolt specimen window (also a tension test of a tubular material): outer and inner
// diameter from the material's table, mass per metre, first length and the standard limits.
#include "setup/ui/numune_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kts::setup::ui {

class TIboBilgiAl : public NumuneDialogu {
    Q_OBJECT
public:
    TIboBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    void FormActivate() override;
    QWidget* IlkAlan() override;
    void BTamamClick();
    void NMalzemeSinifiChange();
    void NDisCapChange();
    bool NKutleBExit();
    bool NIlkBoyExit();

    QLineEdit* NDeneyNumarasi;
    QComboBox* NKirilmaAlgilama;
    QComboBox* NYuklemeHizi;
    QLineEdit* NNumunePaketNo;
    QLineEdit* NKullanimYeri;
    QLineEdit* NMalzemeSinifi;
    QLineEdit* NNumuneSekli;
    QComboBox* NDisCap;
    QLineEdit* NIcCap;
    QLineEdit* NKutleB;
    QLineEdit* NIlkBoy;
    QLineEdit* NStdAkma;
    QLineEdit* NStdCekme;
    QLineEdit* NStdKutlemin;
    QPushButton* BTamam;
    QPushButton* BVazgec;

private:
    std::vector<SayiGirisi> SayiGirisleri() override;
    QString I(int r) const;
    bool KendisiYazacak() const;
};

} // namespace kts::setup::ui
