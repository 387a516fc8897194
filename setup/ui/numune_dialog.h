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
#include <vector>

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

    // One number field of the window as TAMAM reads it: the control (a line or an editable list,
    // whose text is read), its refusals (an empty `pozitifDegil`: zero and negative values pass),
    // where the number goes, and an optional further check of the number (its refusal, empty when
    // the number passes).
    struct SayiGirisi {
        QWidget* alan = nullptr;
        SayiMesajlari mesajlar;
        std::function<void(double)> yaz;
        std::function<QString(double)> sinir = {};
        std::optional<double> bosken = {}; // the number an empty field stands for, without refusal
        bool tamamda = true;               // read by TAMAM (else only when the operator leaves it)
    };
    // The window's number fields in the order TAMAM reads them (built anew at every reading: the
    // refusals name the field as the window currently labels it).
    virtual std::vector<SayiGirisi> SayiGirisleri() { return {}; }
    // Reads the entry of `alan` (the operator leaving the field); on a refusal shows it, focuses the
    // field and returns false. A field without an entry passes.
    bool AlanOku(QWidget* alan);
    // TAMAM: reads every entry in order; the first refusal focuses its field and stops the reading.
    bool AlanlariOku();
    // A place of the record a number goes to.
    std::function<void(double)> Kayda(double KayitData::*yer) {
        return [this, yer](double v) { TC().*yer = v; };
    }
    // The entries of the specimen's mass and first length, as the tension windows read them.
    SayiGirisi KutleGirisi(QWidget* alan);
    SayiGirisi IlkBoyGirisi(QWidget* alan, const QString& ad);

    // Break detection and loading rate at TAMAM (detection in steps of 5 from 10; item `varsayilanHiz`
    // when no rate is chosen; none when negative), and the detection shown at the opening.
    void AyarlariAl(KayitData& T, QComboBox* kirilma, QComboBox* hiz, int varsayilanHiz);
    void KirilmaGoster(KayitData& T, QComboBox* kirilma, int enAz, int enCok, int adim);
    // The loading rate shown: the list's item of the record's rate, when it has one.
    void HiziGoster(QComboBox* hiz, double deger);
    // A length as it was typed: the shortest form of the number with the locale's decimal separator.
    QString Uzunluk(double v) const;

    // The opening of the tension windows (steel, anchor bolt): the working tension record into TC.
    // A new test takes the last test's settings, not its specimen: a number and a mass carried over
    // would be printed for the wrong bar.
    KayitData& CekmeKaydiniAl();
    // TAMAM's end in the tension windows (steel, anchor bolt, bend): TC takes the specimen's number,
    // the shape values and the grade's name as shown, and with `cap` the table row that box names;
    // the results of a test not finished are cleared; then TC goes into the working tension record.
    void CekmeyiOnayla(const NumuneDegerleri& v, const QLineEdit* numara, const QLineEdit* malzemeAdi,
                       const QComboBox* cap);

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
    // Reads one entry: the number, or the empty field's stand-in, checked and written, or the refusal
    // shown with the focus on the field.
    bool GirisiOku(const SayiGirisi& g);
    // A prefilled field (the previous specimen's number, a shown value) has its text selected when
    // the operator enters it, so that typing replaces it instead of appending to it.
    void TumunuSec(QObject* alan);

    QPushButton* tamam_ = nullptr;
    QPushButton* vazgec_ = nullptr;
    std::map<QObject*, std::function<bool()>> cikisKontrolleri_;
    bool odaklaniyor_ = false;
};

} // namespace kts::setup::ui
