#pragma once
// The equipment records window (Seçenekler > "Cihaz kayıtları" / "Equipment records"): the presses
// the archive knows, each with its verified force ranges (ISO 7500-1 class, lower limit, top,
// resolution, the verification's uncertainty, dates, certificate) and its extension-measuring
// system; a force range added or verified again; the press this station runs. Every successful read
// of the archive's records writes their copy in the working folder (what BAŞLA reads); without the
// archive the window shows that copy and saves nothing. Created once, shown modally.
#include "eval/equipment.h"
#include "model/definitions.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kts::platform {
class Dialogs;
}

namespace kts::app::ui {

class TCihazKayitlariForm : public QDialog {
    Q_OBJECT
public:
    TCihazKayitlariForm(Definitions& d, platform::Dialogs& dialogs, const QString& calismaKlasoru,
                        QWidget* parent = nullptr);

    void Goster();
    // Reads the records (the archive's, else the folder's copy) and fills the list.
    void FormActivate();
    // Adds the force range of the fields to the press of NSeri (a range of the same class and top is
    // replaced: verified again), with the extension system chosen; the archive keeps it.
    void BKaydetClick();
    // The selected press becomes this station's.
    void BIstasyonClick();
    // The fields take the selected press's first range.
    void SatirSecildi();

    const std::vector<eval::Equipment>& kayitlar() const { return kayitlar_; }

    QTableWidget* Liste = nullptr;
    QLabel* LKaynak = nullptr;   // the archive, or that the folder's copy is shown and why
    QLabel* LIstasyon = nullptr; // this station's press
    QLineEdit* NSeri = nullptr;
    QLineEdit* NAd = nullptr;
    QComboBox* NSinif = nullptr; // 0.5, 1, 2, 3
    QLineEdit* NAltSinir = nullptr;
    QLineEdit* NUstSinir = nullptr;
    QLineEdit* NCozunurluk = nullptr;
    QLineEdit* NBelirsizlik = nullptr;
    QLineEdit* NDogrulama = nullptr; // dd.mm.yyyy
    QLineEdit* NGecerlilik = nullptr;
    QLineEdit* NSertifika = nullptr;
    QComboBox* NUzama = nullptr; // item data: the ISO 9513 class, or -1 for the press stroke
    QPushButton* BKaydet = nullptr;
    QPushButton* BIstasyon = nullptr;
    QPushButton* BKapat = nullptr;

private:
    void FormCreate();
    QString dil(const char* tr, const char* en) const;
    void ListeyiDoldur();
    bool Sayi(QLineEdit* e, const char* tr, const char* en, double* v);
    bool Tarih(QLineEdit* e, const char* tr, const char* en, QDate* t);

    Definitions& d_;
    platform::Dialogs& dialogs_;
    QString klasor_;
    std::vector<eval::Equipment> kayitlar_;
    bool arsivden_ = false; // the list is the archive's (else the folder's copy)
};

} // namespace kts::app::ui
