#pragma once
// The building window: the owners of the building file in a sorted list, each owner's addresses,
// and the land-register, contractor and inspection fields of the chosen address. Adds, changes and
// deletes buildings (each written at once through the safe save) and hands the chosen one over.
// For the ISO 898 tests the same window is the customer list.
#include "model/definitions.h"
#include "platform/dialogs.h"
#include "refdata/yapi.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kts::refdata::ui {

class TYapiBilgi : public QDialog {
    Q_OBJECT
public:
    TYapiBilgi(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // State.
    QString DatDosyaAdi; // the building file exactly as opened (full path as chosen)
    int KayitDurum = 0;  // 0 browsing, 1 entering a new record, 2 changing a record
    int SecilenKayit = 0;
    int SecilenAltKayit = 0;
    bool YapiSonuc = false;
    const YapiDefteri& defter() const { return defter_; }

    // Controls.
    QLabel *LSahibi, *LAdresi, *LPafta, *LMuteahhit, *LYapiDenetim, *LYapiMesaj;
    QComboBox *NSahibi, *NAdresi;
    QLineEdit *NPafta, *Nada, *NParsel, *NMuteahhit, *NYapiDenetim;
    QPushButton *DbDosyaAc, *DbYeniKayit, *DbKayitSil, *DbDegistir, *DbTamam, *DbVazgec;

    // Handlers and routines.
    void FormActivate();
    void DatDosyaAc(const QString& yol, bool yoksaBos);
    void KayitSirala();
    void SahipDegisti(int p);
    void NSahibiChange(int p);
    void NAdresiChange(int i);
    void DbDosyaAcClick();
    void DbYeniKayitClick();
    void DbKayitSilClick();
    void DbDegistirClick();
    void DbTamamClick();
    void DbVazgecClick();
    YapiMetinleri Metinler() const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString E(int row) const;
    QString T(const char* tr, const char* en) const;
    void alanlariSil();
    void alanlarEtkin(bool etkin);
    void dosyaDugmeleri(bool etkin);
    void kutuStili(bool serbest);
    void kayitSayisiYaz();
    bool yazilabilir();
    YapiRecord ekrandanKayit() const;

    Definitions& d_;
    platform::Dialogs& dialogs_;
    YapiDefteri defter_;
    QString baslik_;
};

// The building command (menu and new-test flow): the window shown modally with the configured file,
// then the chosen building taken over (YapiBilgileriAktar). Returns whether building data was taken.
bool YapiBilgileriAl(TYapiBilgi& w, Definitions& d, bool DeneyYaz);

} // namespace kts::refdata::ui
