#pragma once
// The company window (laboratory name, address, contact lines, signatories, logos, page captions,
// registration codes, two report options) and the report-number window.
#include "model/definitions.h"
#include "platform/dialogs.h"
#include "refdata/firma.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kts::refdata::ui {

class TFirmaBilgi : public QDialog {
    Q_OBJECT
public:
    TFirmaBilgi(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    bool FirmaOk = false;

    QLineEdit *NLogo1, *NLogo2, *NFirmaAdi1, *NFirmaAdi2, *NFirmaAdres, *NFirmaTelefon, *NWebMail;
    QLineEdit *Y1Unvan, *Y1adi, *Y2Unvan, *Y2adi, *Y3Unvan, *Y3Adi;
    QLineEdit *NDemirCekme_TabName, *NHasirCekme_TabName, *NHasirKaynak_TabName;
    QLineEdit *NBRNNU, *NYIBFNU, *NLABKODNU;
    QCheckBox *NDRU_dosya, *NCokluGrafik;
    QPushButton *FTamam, *FVazgec, *LogoButon1, *LogoButon2;

    void FormCreate();
    void FormActivate();
    void FTamamClick();
    void FVazgecClick();
    void LogoButon1Click();
    void LogoButon2Click();
    FirmaFormu Form() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void logoSec(QLineEdit* hedef);
    QList<QLabel*> etiketler_; // rows 1, 2, 6..20 of the label table, in that order
    Definitions& d_;
    platform::Dialogs& dialogs_;
};

class TRapTar : public QDialog {
    Q_OBJECT
public:
    TRapTar(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    int RapSonuc = 0; // 1 TAMAM, 0 VAZGEÇ
    QLabel *LRaporNumarasi, *LRaporTarihi;
    QLineEdit *RaporNumarasi, *RaporTarihi;
    QLineEdit *NSiparis2, *NSiparis3, *NSiparis4; // always hidden
    QPushButton *RapTamam, *RapVazgec;

    void FormActivate();
    void RapTamamClick();
    void RapVazgecClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    Definitions& d_;
    platform::Dialogs& dialogs_;
};

// The company command: the window, then its fields taken over; returns FirmaOk.
bool FirmaBilgileri1Click(TFirmaBilgi& w, Definitions& d);
// The report-number command: returns whether the new number and date were taken.
bool RapNumClick(TRapTar& w, Definitions& d);

} // namespace kts::refdata::ui
