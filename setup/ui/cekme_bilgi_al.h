#pragma once
// The steel tensile specimen window: break detection, loading rate, specimen number, usage note,
// grade, shape, nominal diameter or section a × b, mass per metre, first and final length, and the
// standard limits of the chosen material.
#include "setup/ui/numune_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kts::setup::ui {

class TCekmeBilgiAl : public NumuneDialogu {
    Q_OBJECT
public:
    TCekmeBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    void FormActivate() override;
    QWidget* IlkAlan() override;
    void BTamamClick();
    void NMalzemeSinifiChange();
    void NAnmaCapiBChange();
    // Field checks; each returns whether it passed (the program's Cikis).
    bool NKutleBExit();
    bool NIlkBoyExit();
    bool NSonBoyExit();
    bool NAnmaCapiBExit();
    bool NNumuneCapiBExit();

    bool KendisiYazacak = false;

    QComboBox* NKirilmaAlgilama;
    QComboBox* NYuklemeHizi;
    QLineEdit* NNumunePaketNo;
    QLineEdit* NKullanimYeri;
    QLineEdit* NMalzemeSinifi;
    QLineEdit* NNumuneSekli;
    QComboBox* NAnmaCapiB;
    QLineEdit* NNumuneCapiB;
    QLineEdit* NKutleB;
    QLineEdit* NIlkBoy;
    QLineEdit* NSonBoy;
    QLineEdit* NStdAkma;
    QLineEdit* NStdCekme;
    QLineEdit* NStdCekmeAkma;
    QLineEdit* NStdDakmaKakma;
    QLineEdit* NStdKopmaUzama;
    QLineEdit* NStdMaxYukteUzama;
    QLineEdit* NStdKutlemin;
    QLabel* LAnmaCapiB;
    QLabel* LNumuneCapiB;
    QLabel* LIlkBoy;
    QLabel* LKutleB;
    QWidget* StdGrup;
    QPushButton* BTamam;
    QPushButton* BVazgec;

private:
    std::vector<SayiGirisi> SayiGirisleri() override;
    QString E(int r) const;
    // The warning when the diameter derived from the typed mass lies further than CapSapmaSiniri
    // from the nominal diameter (a mass typed in the wrong unit, a slipped digit); empty otherwise.
    QString CapUyarisi() const;
    // The first length the final length is compared with: the field's number, else the record's.
    double IlkBoyDegeri() const;
    bool Dortgen() const; // rectangular section (material bit 2)
    void LimitleriGoster(const MalzemeRecord& m);
};

} // namespace kts::setup::ui
