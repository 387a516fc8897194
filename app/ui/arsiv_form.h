#pragma once
// The test archive's window: the archived tests found by free text (owner, address, YİBF, report
// and specimen number, ...), a date range, the press, the test type, grade, diameter and verdict; the history
// of the selected test; the list as CSV; a plot of Re and Rm over time for a grade with its limits;
// and the import of a folder of workbooks with its progress and the files it could not read.
// Opening a test of the list hands it to the main window, which opens its workbook the way its
// open command does and selects the test. Created once, shown modally from the File menu.
//
// The window opens the archive named by the configuration when it is shown and again after the
// connection was changed or has failed; an archive that cannot be reached is told once per action,
// with its cause, and leaves the window empty.
#include "archive/archive.h"
#include "model/definitions.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kts::platform {
class Dialogs;
}

namespace kts::app::ui {

class TArsivGrafigi;

class TArsivForm : public QDialog {
    Q_OBJECT
public:
    // `calismaKlasoru`: the working folder, where the default archive file lies.
    TArsivForm(Definitions& d, platform::Dialogs& dialogs, const QString& calismaKlasoru,
               QWidget* parent = nullptr);
    ~TArsivForm() override;

    // Opens the workbook of a test and selects the test in the main window; true when it did (the
    // window then closes).
    std::function<bool(const archive::TestEntry&)> DeneyiAc;
    // The connection settings window; the archive is opened again afterwards when it changed.
    std::function<void()> BaglantiAyarlari;

    // Fills the window (the newest tests) and shows it modally.
    void Goster();
    // Fills the window without showing it (Goster's first half).
    void FormActivate();

    void BAraClick();
    void BAcClick();
    void BCsvClick();
    void BIceAktarClick();
    void BBaglantiClick();
    void GecmisiDoldur(); // the history of the selected row
    void GrafigiDoldur(); // the plot of the grade chosen in NGrafikSinifi

    // The tests the list shows, in its order.
    const std::vector<archive::TestEntry>& sonuclar() const { return sonuclar_; }

    // --- controls
    QLineEdit* NMetin = nullptr;
    QLineEdit* NBaslangic = nullptr; // dd.mm.yyyy, empty: open
    QLineEdit* NBitis = nullptr;
    QLineEdit* NPres = nullptr;  // the press's serial number, empty: all presses
    QComboBox* NTip = nullptr;   // item data: the type code, "" for all
    QComboBox* NSinif = nullptr; // editable; the grades seen in the archive's lists
    QLineEdit* NCap = nullptr;
    QComboBox* NKarar = nullptr; // item data: the verdict name, "" for all
    QCheckBox* CSilinenler = nullptr;
    QPushButton* BAra = nullptr;
    QLabel* LBaglanti = nullptr; // the archive in use, or why it cannot be used
    QLabel* LSayi = nullptr;     // how many tests were found, or what the last command did
    QTabWidget* Sekmeler = nullptr;
    QTableWidget* Sonuclar = nullptr;
    QLabel* LGecmis = nullptr;
    QTableWidget* Gecmis = nullptr;
    QComboBox* NGrafikSinifi = nullptr;
    TArsivGrafigi* Grafik = nullptr;
    QLabel* LIceAktarma = nullptr;
    QTableWidget* Sorunlar = nullptr; // the files the last import could not read, with the reason
    QPushButton* BAc = nullptr;
    QPushButton* BCsv = nullptr;
    QPushButton* BIceAktar = nullptr;
    QPushButton* BBaglanti = nullptr;
    QPushButton* BKapat = nullptr;
    // The import's progress with its cancel button; created with the window, shown while importing.
    QProgressDialog* Ilerleme = nullptr;

private:
    void FormCreate();
    void Yazilar();
    // The archive of the configured connection, opened when needed; null after telling why not.
    archive::Archive* Arsiv();
    void ArsivHatasi(const char* tr, const char* en, const QString& neden);
    bool Suzgec(archive::SearchFilter* f);
    void ListeyiDoldur();
    QString dil(const char* tr, const char* en) const;

    Definitions& d_;
    platform::Dialogs& dialogs_;
    QString klasor_;
    std::unique_ptr<archive::Archive> arsiv_;
    std::vector<archive::TestEntry> sonuclar_;
};

} // namespace kts::app::ui
