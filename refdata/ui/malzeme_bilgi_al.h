#pragma once
// The material window: lists the grades of the material file, lets the operator pick one, and adds,
// changes, deletes, copies and pastes grades. Every change is written at once (safe save); a change
// that fails to save stays on the screen with its message. Entry 0, the empty first line, is never
// picked, changed or deleted.
#include "model/definitions.h"
#include "platform/dialogs.h"
#include "refdata/malzeme.h"

#include <QDialog>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace kts::refdata::ui {

class TMalzemeBilgiAl : public QDialog {
    Q_OBJECT
public:
    TMalzemeBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    // The window's state.
    QString DosyaAdi;               // the material file exactly as opened (full path as chosen)
    MalzemeRecord SecilenMalzeme{}; // the grade picked
    CapKutleBoy SecilenBoyut{};     // its table row highlighted at SEÇ (empty: none)
    bool MalzemeSonuc = false;      // a grade was picked
    int KayitDurum = 0;             // 0 browsing, 1 new record, 2 changing a record
    int SecilenAltKayit = 0;
    MalzemeRecord CP{};
    bool IsCopy = false;
    const MalzemeDosyasi& dosya() const { return dosya_; }

    // Controls.
    QMenuBar* Menu = nullptr;
    QAction *DosyaAc = nullptr, *YeniKayit = nullptr, *Kopyala = nullptr, *Yapistir = nullptr,
            *KayitSil = nullptr, *Degistir = nullptr;
    QMenu* KayitMenu = nullptr;
    QLabel *LMalzemeAdi, *LNumuneSekli, *LAkma, *LCekme, *LCekme_Akma, *LDakmaKakma, *LKopmaUzama,
        *LMaxYukteUzama, *LSertlikSinifi, *LCeneUzunlugu;
    QLabel *LAkma_unit, *LCekme_unit, *LCekmeAkma_unit, *LDakmaKakma_unit, *LKopmaUzama_unit,
        *LMaxYukteUzama_unit, *LCeneUzunlugu_unit;
    QComboBox* NMalzemeAdi;
    QComboBox* NNumuneSekli;
    QCheckBox* NKendimGirecegim;
    QLineEdit *NAkma, *NCekme, *NCekme_Akma, *NDakmaKakma, *NKopmaUzama, *NMaxYukteUzama, *NSertlikSinifi,
        *NCeneUzunlugu;
    QTableWidget* NBoyutTablosu;
    // The size table's derived column: the nominal mass of a round bar.
    static constexpr int NominalKutleSutunu = 4;
    QLabel *LNot1, *LNot2;
    QLabel* LMesaj;
    QPushButton *BTamam, *BVazgec;

    // Handlers.
    void FormActivate();
    void BTamamClick();
    void BVazgecClick();
    void NMalzemeAdiChange(int index);
    void NNumuneSekliChange(int index);
    void NBoyut11Exit();
    void DosyaAcClick();
    void YeniKayitClick();
    void KopyalaClick();
    void YapistirClick();
    void DegistirClick();
    void KayitSilClick();

    // Routines.
    bool MlzDosyaAc();
    void ListeyeYaz();
    void EkranaYaz(const MalzemeRecord& r);
    MalzemeEkrani Ekran() const;
    void EkranSil();
    void HepsiEnable();
    void HepsiDisable();
    void MenuEnabled();
    void MenuDisabled();
    void Boyut2_Visible(bool v);
    void MalzemeAdiDegisti(int index);
    int secilenIndex() const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString T(const char* tr, const char* en) const;
    void kayitSayisiYaz(int n);
    // Highlights the table row of the working record's chosen row when `index` is its grade.
    void SecilenSatiriGoster(int index);
    bool yazilabilir();
    void hucreYaz(int satir, int sutun, const QString& metin);
    // The derived nominal mass of row `satir` from its diameter (round bars only).
    void NominalKutleYaz(int satir);

    Definitions& d_;
    platform::Dialogs& dialogs_;
    MalzemeDosyasi dosya_;
    bool doluyor_ = false;
};

// The material command (menu with DeneyYaz true, the new-test flow with false): the window shown
// modally with the configured file, then the picked grade taken over. Returns whether a grade was
// taken; `sayfaYenile` is told when the selected test's grade changed.
bool MalzemeBilgileriAl(TMalzemeBilgiAl& w, Definitions& d, platform::Dialogs& dialogs, bool DeneyYaz,
                        bool* sayfaYenile = nullptr);

} // namespace kts::refdata::ui
