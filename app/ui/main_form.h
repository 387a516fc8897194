#pragma once
// The main window: the test-type selection, the working layout with the results table, the chart
// pages and the run controls, the main menu and tool bar, the workbook commands and shut-down.
// Its code is split by concern: main_form.cpp (creation, enabling, type and pages, table, notes),
// main_form_layout.cpp (menus and controls), main_form_files.cpp (workbook commands, restore,
// exit), main_form_run.cpp (the run's handlers); the work itself is done by the run, set-up,
// reference-data and report objects it forwards to.
#include "app/control_table.h"
#include "app/notes_memo.h"
#include "app/results_table.h"
#include "link/serial_session.h"
#include "model/definitions.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace kts::run {
class TestKosusu;
class ElleAkma;
class CihazDenetimi;
enum class KosuDurumu;
} // namespace kts::run
namespace kts::setup::ui {
class TCekmeSonForm;
}

namespace kts::platform {
class Dialogs;
class SerialPort;
namespace ui {
class ChartWidget;
}
} // namespace kts::platform
namespace kts::refdata::ui {
class ReferansPencereleri;
}
namespace kts::archive {
class SaveRecorder;
struct TestEntry;
} // namespace kts::archive

namespace kts::app {
class JournalKeeper;
}

namespace kts::reports::ui {
class TYazici;
}
namespace kts::setup {
class YeniTest;
}

namespace kts::app::ui {

class DeneyTablosuGrid;
class TArsivBaglantiForm;
class TArsivForm;
class TCihazKayitlariForm;
class TDegerlendirmeForm;
class KurulumPencereleri;

// A read-only value display with its label above it.
struct EtiketliGosterge {
    QLabel* etiket = nullptr;
    QLineEdit* kutu = nullptr;
    void setVisible(bool v);
    bool isVisible() const;
    QString text() const;
    void setText(const QString& t);
};

class TKTS812AppForm : public QMainWindow, private TabloBaglantisi {
    Q_OBJECT
public:
    // `calismaKlasoru` is the working folder of the configuration file and of "Yeni.kts".
    TKTS812AppForm(Definitions& d, platform::Dialogs& dialogs, std::unique_ptr<platform::SerialPort> port,
                   const QString& calismaKlasoru, QWidget* parent = nullptr);
    ~TKTS812AppForm() override;

    // Windows that other parts of the program provide; each is shown modally by its command.
    std::function<void()> DilForm;  // the language window
    std::function<void()> AboutBox; // the about box
    std::function<void()> GraphSec; // the series-choice command of the chart button
    void setPortDialogu(link::PortDialogu* dialog);
    // The reference-data windows (material, building, company, report number); their menu items
    // forward to them.
    refdata::ui::ReferansPencereleri* RefData = nullptr;
    // Told of every successful save (the test archive); none when the program runs without one.
    archive::SaveRecorder* ArchiveHook = nullptr;

    // --- handlers and routines
    void FormCreate();
    void FormActivate(); // runs once, at the first activation
    void BTestSecClick();
    void DeneyTipiYaz();
    void TabDegisti();
    void TabControl1Change();
    void MenuDisable();
    void MenuEnable();
    // Enables the controls as the enabling table asks for state `durum` and the page shown.
    void KontrolleriUygula(PencereDurumu durum);
    void FileNew1Execute();
    void FileOpen1Execute();
    // The open command's question about unsaved changes: false when the operator cancelled or the
    // save he asked for did not happen (nothing may replace the workbook then).
    bool AcmadanOnceKaydet();
    // The unsaved-changes question of Open and of the shut-down, in the program's language.
    platform::Dialogs::Cevap CikmadanOnceSorusu();
    // Save and save-as; they return whether the workbook was written.
    bool FileSaveItemClick();
    bool FileSaveAsItemClick();
    bool FarkliKaydet();
    void FileExit1Execute();
    void HelpAbout1Execute();
    void Bilgiler1Click() {}
    void DilClick();
    void BPortAraClick();
    void FirmaBilgileri1Click();
    void RapNumClick();
    void MalzemeBilgileriClick();
    void YapiBilgileriClick();
    // Print and text export (the print-options window, then the report or the export).
    void PrintButonClick();
    void YazdirMenuClick();
    void TextkaydetClick();
    // Empties the workbook (with `yeni` also named "Yeni.kts") and sets up the page in view.
    void YeniDosya(bool yeni);
    // The new-workbook command's end: an empty workbook that asks for its test type, as at start.
    void YeniCalismaKitabi();
    // Writes the workbook to `dosya` with the memo's note lines; a failure shows its message.
    bool Dosyakaydet(const QString& dosya);
    // The open command after the file has been chosen: reads `ad` and shows it, or tells why not.
    bool DosyayiAc(const QString& ad);
    // A workbook named on the command line: opened right after the first activation.
    void setBaslangicDosyasi(const QString& ad) { baslangicDosyasi_ = ad; }
    // Shows the receive decoder's counts of dropped frames and lost bytes beside the port status
    // (a timer calls it every second; hidden while both are 0).
    void HatSayaclariniYaz();

    // Results table.
    void DeneyTablosuYaz(int Grup, int GrupIndex);
    void SecilenBelirt(int sutun);
    void DeneyTablosuMouseDown(Qt::MouseButton dugme, int sutun, int satir);
    void DeneySetEt(int Grup, int GrupIndex);

    // The idle-processing tag: 1 = the ISO 898 idle processing may run.
    int IdleTag = 0;
    // True while the selection layout is shown.
    bool SecimDuzeni() const;
    // The memo's lines as saved (at most the stored count is taken by the save).
    QStringList NotSatirlari() const;
    const Izgara& izgara() const { return izgara_; }
    link::SerialSession& session() { return *session_; }
    platform::SerialPort& ComPort() { return *port_; }
    Definitions& definitions() { return d_; }

    // --- the test run (app/ui/main_form_run.cpp): one-line forwarders to the run object
    void NBaslaClick();
    void NDurClick();
    void NDaraClick();
    void BYenileClick();
    void ApplicationEvents1Idle();
    void AkmaTiklaClick();
    // The evaluation window of the selected test (Seçenekler > Değerlendirme, or a double click on
    // a test column).
    void DegerlendirmeClick();
    TDegerlendirmeForm* DegerlendirmeForm = nullptr;
    // The test archive (app/ui/main_form_archive.cpp): its window and its connection window (File
    // menu), and the opening of an archived test: its workbook opened as the open command does,
    // then its page and column selected. True when the test is shown.
    void ArsivClick();
    void ArsivBaglantisiClick();
    bool ArsivdenAc(const archive::TestEntry& e);
    TArsivForm* ArsivForm = nullptr;
    TArsivBaglantiForm* ArsivBaglantiForm = nullptr;
    // The presses' verification records (Seçenekler > Cihaz kayıtları).
    void CihazKayitlariClick();
    TCihazKayitlariForm* CihazKayitlariForm = nullptr;
    void SeriesClick(int seri, int ValueIndex); // Series1Click .. Series30Click
    run::TestKosusu& kosu() { return *kosu_; }
    setup::ui::TCekmeSonForm* CekmeSonForm = nullptr;
    // New test, delete, specimen data and the standard text: forwarded to the new-test flow
    // (app/ui/setup_windows.cpp, which also holds the seam to the reference-data windows).
    void BYeniTestClick();
    void BTestSilClick();
    void NumuneBilgileriClick();
    void NCalisan_Edit3Exit();
    KurulumPencereleri& kurulum() { return *kurulum_; }

    // --- controls (named as the program names them)
    QToolBar* ToolBar1 = nullptr;
    QAction* YeniDosyaButon = nullptr;
    QAction* DosyaAcButon = nullptr;
    QAction* KaydetButon = nullptr;
    QAction* PrintButon = nullptr;
    QPushButton* BPortAra = nullptr;
    QLabel* LCommLabel = nullptr;
    QLabel* LHatSayaci = nullptr; // bad frames and lost bytes of the line
    QPushButton* Button_Open = nullptr;
    QPushButton* Button_Settings = nullptr;
    std::array<QLabel*, 6> LCalisan_Label{};   // 1..5
    std::array<QLineEdit*, 6> NCalisan_Edit{}; // 1..5
    QPushButton* BYeniTest = nullptr;
    QPushButton* BYenile = nullptr;
    QPushButton* BGraphSecenek = nullptr;
    DeneyTablosuGrid* DeneyTablosu = nullptr;
    QLabel* LMemo = nullptr;
    QPlainTextEdit* NMemo = nullptr;
    QLabel* LNotSiniri = nullptr; // the memo's lines and limit, or why a change was refused
    QWidget* TabControl1 = nullptr;
    QTabBar* TabControl1Tabs = nullptr;
    platform::ui::ChartWidget* Chart1 = nullptr;
    QLabel* LMesajDisplay = nullptr;
    EtiketliGosterge NKanal1Display, NKanal2Display, NKanal3Display, NKanal4Display, NDayanimDisplay;
    QPushButton* NBasla = nullptr;
    QPushButton* NDur = nullptr;
    QPushButton* NDara = nullptr;
    QGroupBox* NTestSec = nullptr;
    QRadioButton* NTS708_DemirCekme = nullptr;
    QRadioButton* NTS708_IBOB = nullptr;
    QRadioButton* NASTM_A615M = nullptr;
    QRadioButton* NDEmirBukme = nullptr;
    QRadioButton* NTS4559_HasirCekme = nullptr;
    QRadioButton* NISO898_1_CivataVidaSaplama = nullptr;
    QRadioButton* NISO898_2_Somun = nullptr;
    QPushButton* BTestSec = nullptr;

    QMenu* File1 = nullptr;
    QAction *FileNewItem = nullptr, *FileOpenItem = nullptr, *FileSaveItem = nullptr,
            *FileSaveAsItem = nullptr, *TextKaydet = nullptr, *YazdirMenu = nullptr, *Arsiv = nullptr,
            *ArsivBaglantisi = nullptr, *FileExitItem = nullptr;
    QMenu* Edit1 = nullptr;
    QAction *TestYeni1 = nullptr, *TestSil1 = nullptr, *TestKapat1 = nullptr;
    QMenu* Bilgiler1 = nullptr;
    QAction *FirmaBilgileri1 = nullptr, *RapNum = nullptr, *CelikBilgileri = nullptr,
            *YapiBilgileri = nullptr, *NumuneBilgileri = nullptr, *AkmaTikla = nullptr,
            *Degerlendirme = nullptr, *CihazKayitlari = nullptr, *Dil = nullptr;
    QMenu* Yardim1 = nullptr;
    QAction* Hakkinda1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // TabloBaglantisi
    void BilgiYaz(int satir, const QString& metin) override;
    void NotEkle(const QString& satir) override;
    void EgriNoktasi(EgriTuru tur, int slot, double x, double y) override;

    void KontrolleriKur();
    void KurulumuBagla();
    void ArsivKur();
    void MenuyuKur();
    void GrafigiKur();
    void BaslikUygula(const BaslikAyarlari& a);
    void IstemciBoyutu(int w, int h);
    void BaslikYaz();
    QString SekmeBasligi(int index) const;
    QString SayfaAdi(const QString& ayar, int sayfa) const;
    void SekmeYaz(int index, const QString& ayar); // the configured caption, named when empty
    QString MainFormEtiketi(int r) const;          // row r of MainFormEtiketleri, current language
    bool Turkce() const { return d_.DilSecenek == 1; }
    void NotlariDoldur(const QStringList& satirlar);
    void NotDegisti();
    void NotSayaciniYaz(const QString& uyari = {});
    void GunlukGeriYuklendi(); // the journal brought back the workbook of a run that never saved
    void YuklenenSayfayiGoster(); // after an open or a restore

    Definitions& d_;
    QString sekmeAyari_[2]; // the configured captions of the two tabs, as the records keep them
    platform::Dialogs& dialogs_;
    std::unique_ptr<platform::SerialPort> port_;
    std::unique_ptr<link::SerialSession> session_;
    QString klasor_;
    Izgara izgara_;
    SonucTablosu tablo_;
    QWidget* istemci_ = nullptr;
    QList<QWidget*> calismaKontrolleri_;
    bool aktiflesti_ = false;
    bool notlarYaziliyor_ = false;
    NotSiniri notSiniri_; // what the memo takes for the workbook shown
    QString notMetni_;    // the memo's last accepted text
    QString baslangicDosyasi_;
    reports::ui::TYazici* yazici_ = nullptr;

    // The test run (app/ui/main_form_run.cpp).
    class KosuBaglantisi;
    void KosuKur();
    void KontrolDurumu(run::KosuDurumu durum);
    void ElleAkmaBirak();
    // The evaluation of the selected test on the chart (the overlay series), or none.
    void DegerlendirmeIsaretleri();
    std::unique_ptr<KosuBaglantisi> kosuBaglantisi_;
    std::unique_ptr<run::TestKosusu> kosu_;
    std::unique_ptr<run::ElleAkma> elleAkma_;
    std::unique_ptr<run::CihazDenetimi> cihaz_;  // the press's verification record at BAŞLA
    PencereDurumu durum_ = PencereDurumu::Secim; // the state the enabling table was last applied for
    PencereDurumu duzen_ = PencereDurumu::Secim; // the idle layout: selection or test page
    SayfaOzellikleri sayfa_;                     // what the page shown offers (its header routine)
    std::unique_ptr<KurulumPencereleri> kurulum_;
    std::unique_ptr<setup::YeniTest> yeniTest_;
    std::unique_ptr<JournalKeeper> gunluk_; // the journal of unsaved tests
};

} // namespace kts::app::ui
