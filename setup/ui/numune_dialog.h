#pragma once
// What the specimen windows share: the private copy TC of the working record, the page and test
// number given by the caller, the result flag, the number reading with its messages, and the list
// of the material's diameters that keeps each item's table row.
#include "model/definitions.h"
#include "model/numbers.h"
#include "setup/specimen_math.h"
#include "setup/specimen_shapes.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace kts::platform {
class Dialogs;
}

namespace kts::setup::ui {

// "10", "15", ... : the items of a list of whole numbers from `bas` to `son`.
QStringList Aralik(int bas, int son, int adim);

class NumuneDialogu : public QDialog {
    Q_OBJECT
public:
    NumuneDialogu(Definitions& d, platform::Dialogs& dialogs, QWidget* parent);
    ~NumuneDialogu() override;

    int BGrup = 1;
    int BIndex = 0;
    // Set only by a TAMAM whose checks all passed; cleared at every showing, by VAZGEÇ and by a close
    // from the window frame or Escape.
    bool Sonuc = false;

    // Shows the window modally for test `index` of page `grup`; returns Sonuc.
    bool Goster(int grup, int index);
    // Takes the working record and fills the fields (run by Goster before the window opens).
    virtual void FormActivate() = 0;
    // The field the window opens with the focus in (the specimen number where the window has one).
    virtual QWidget* IlkAlan() { return nullptr; }

    KayitData& TC() { return *tc_; }

    // VAZGEÇ closes the window without a change.
    void BVazgecClick() { reject(); }

protected:
    void reject() override;
    // TAMAM's end: TC into the working record, Sonuc set, window closed.
    void Onayla(KayitData& calisan);

    int dil() const { return d_.DilSecenek == 2 ? 2 : 1; }
    Ayiraclar ayiraclar() const { return {d_.DecimalSeparator, d_.ThousandSeparator}; }
    QString F(const char* desen, double v) const;
    void Mesaj(const QString& metin);

    // Reads a number field. On failure shows the message of the case (an empty `pozitifDegil`
    // means zero and negative values pass), puts the focus on the field and returns nothing.
    using Mesajlar = SayiMesajlari;
    std::optional<double> SayiOku(QWidget* alan, const QString& metin, const Mesajlar& m);

    // The list of the material's diameters: Boyut1 of every row in use, "0.0", each item keeping
    // its table row; the item equal to `oncelikli` is selected, else the one equal to `deger`, else
    // the first.
    void CapListesi(QComboBox* kutu, const MalzemeRecord& m, double deger, double oncelikli = 0);
    // The table row of the item that the box's text names, 0 when it names none.
    int CapSatiri(const QComboBox* kutu) const;
    // The row of the material's table that the record's test uses (Malzeme_Boyut, picked in the
    // material window or confirmed here): its diameter, 0 when none was picked.
    static double SecilenCap(const KayitData& T) { return T.Malzeme_Boyut.Boyut1; }
    // Keeps the row the box names as the record's chosen row (an empty row for a typed diameter).
    void SecilenSatiriYaz(KayitData& T, const QComboBox* kutu, const MalzemeRecord& m) const;

    // The check of `alan` runs when the operator leaves it, with its message, as TAMAM would run it.
    // Not when the focus goes to TAMAM (which checks every field again) or to VAZGEÇ (which leaves
    // the window unchecked), nor when the window itself loses the focus.
    void CikistaDenetle(QWidget* alan, std::function<bool()> kontrol);
    // Puts the focus back on a field whose check failed, without running the checks of the field
    // it leaves.
    void Odakla(QWidget* alan);
    bool eventFilter(QObject* o, QEvent* e) override;

    // Layout helpers: a caption, a control and an optional unit on one grid row.
    QLabel* Satir(QGridLayout* g, int satir, const QString& baslik, QWidget* alan, const QString& birim = {});
    QLineEdit* Alan(const QString& ad, int enUzun = 0);
    QLineEdit* Gosterge(const QString& ad);
    QComboBox* Liste(const QString& ad, const QStringList& ogeler, bool yazilabilir);
    QPushButton* Dugme(const QString& ad, const QString& baslik);
    // The window's layout: the fields, then TAMAM and VAZGEÇ at the bottom right, connected to
    // `tamamClick` and BVazgecClick. With `esnek` the free height goes between fields and buttons.
    void Yerlestir(QLayout* alanlar, QPushButton* tamam, QPushButton* vazgec, bool esnek,
                   std::function<void()> tamamClick);

    Definitions& d_;
    platform::Dialogs& dialogs_;
    std::unique_ptr<KayitData> tc_;

private:
    // A prefilled field (the previous specimen's number, a shown value) has its text selected when
    // the operator enters it, so that typing replaces it instead of appending to it.
    void TumunuSec(QObject* alan);

    QPushButton* tamam_ = nullptr;
    QPushButton* vazgec_ = nullptr;
    std::map<QObject*, std::function<bool()>> cikisKontrolleri_;
    bool odaklaniyor_ = false;
};

} // namespace kts::setup::ui
