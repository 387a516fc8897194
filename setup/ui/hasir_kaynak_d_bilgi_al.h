#pragma once
// The weld-shear specimen window of the mesh test: break detection, stress rate, specimen number,
// usage note, grade, joint form, rig type and the nominal diameters of both wires.
#include "setup/ui/numune_dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace kts::setup::ui {

class THasirKaynakDBilgiAl : public NumuneDialogu {
    Q_OBJECT
public:
    THasirKaynakDBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    void FormActivate() override;
    void BTamamClick();
    void NMalzemeSinifiChange();
    bool NAnmaCapiBExit();
    bool NAnmaCapiEExit();

    QComboBox* NKirilmaAlgilama;
    QComboBox* NYuklemeHizi;
    QLineEdit* NNumunePaketNo;
    QLineEdit* NKullanimYeri;
    QLineEdit* NMalzemeSinifi;
    QComboBox* NBirlesmeSekli;
    QComboBox* NTechizatTipi;
    QComboBox* NAnmaCapiB;
    QComboBox* NAnmaCapiE;
    QPushButton* BTamam;
    QPushButton* BVazgec;

private:
    QString H(int r) const;
    std::vector<SayiGirisi> SayiGirisleri() override;
};

} // namespace kts::setup::ui
