#pragma once
// TComDialog, the port search dialog: the free ports in a drop-down list, a connect/disconnect
// toggle and an Ok button.
#include "link/serial_session.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace kts::link {

class TComDialog : public QDialog, public PortDialogu {
    Q_OBJECT
public:
    explicit TComDialog(Definitions& d, QWidget* parent = nullptr);

    // PortDialogu: shows the dialog modally on `durum` and writes the choice back into it.
    void Goster(ComDialogDurumu& durum) override;

    // The state the dialog works on (ComDialog_Port, ComDialog_Status and the lists).
    void yukle(const ComDialogDurumu& durum);
    const ComDialogDurumu& durum() const { return durum_; }

    void FormActivate();
    void PKesBaglanClick();
    void PTamamClick();

    QComboBox* NPortKutusu;
    QComboBox* YedekKutu;
    QPushButton* PKesBaglan;
    QPushButton* PTamam;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void dugmeler(bool bagli);

    Definitions& d_;
    ComDialogDurumu durum_;
};

} // namespace kts::link
