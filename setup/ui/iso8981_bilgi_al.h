#pragma once
// The ISO 898-1 specimen window: the laboratory's specimen table (edited in place, opened and saved
// as a file of its own), break detection, loading rate and specimen number. TAMAM takes the chosen
// row into the working record.
#include "setup/specimen_table.h"
#include "setup/ui/numune_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kts::setup::ui {

class TISO8981BilgiAl : public NumuneDialogu {
    Q_OBJECT
public:
    TISO8981BilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent = nullptr);

    void FormActivate() override;
    void yTamamClick();
    void yVazgecClick();
    void yDosyaClick();
    // Loads a table file; false after telling why.
    bool DosyaAc(const QString& dosya);
    // Saves the table, asking for a name when it has none; false when nothing was written.
    bool DosyaKaydet();
    // The grid's cells as a table, and back.
    NumuneTablosu Tablo() const;
    void TabloyuGoster(const NumuneTablosu& t);

    QString yDosyaAdi;
    bool yDosyaOkundu = false;
    bool yDosyaDegisti = false;
    int KayitSayisi = 0;
    int Mouse_sat = 0; // grid row of the last press: 2..501 are specimens
    int Mouse_sut = 0;
    bool& CivataSonuc = Sonuc;

    QComboBox* NKirilmaAlgilama;
    QComboBox* NYuklemeHizi;
    QLineEdit* NNumunePaketNo;
    QTableWidget* NumuneTablosu_;
    QPushButton* yTamam;
    QPushButton* yVazgec;
    QPushButton* yDosya;
    QLabel* LDosyaAdi; // the table's file

protected:
    void reject() override;

private:
    QString A(int r) const;
    QString Filtre() const;
    QString Yol(const QString& ad) const;
    void Secildi(int satir, int sutun);
};

} // namespace kts::setup::ui
