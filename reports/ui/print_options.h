#pragma once
// The print-options windows: which tests go into the report (or the text export), and which
// printer. YSecenekleri serves the one-page test types, HYSecenekleri the welded-mesh test with its
// tension page and weld page. Both live as long as the program, so their boxes keep their ticks from
// one use to the next; the availability masks are set afresh on every opening.
//
// Caller's sequence: set the entry masks and Cagiran, exec(), then read Sonuc and the masks. Besides
// the printer, a print can go to a PDF file or to a preview first: `Cikti` says which button confirmed.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QPrinter;
class QPushButton;

namespace kts {
struct Definitions;
}
namespace kts::platform {
class Dialogs;
}

namespace kts::reports::ui {

// Where a confirmed print goes.
enum class Cikti { Yazici, Pdf, Onizleme };

inline const QString CagiranYazici = QStringLiteral("Yazici");
inline const QString CagiranTextKaydet = QStringLiteral("TextKaydet");

// What the two windows share: the caller, the answer, the five buttons (printer, confirm, cancel,
// preview, PDF) with the printer and cancel handlers, and the showing.
class SecenekPenceresi : public QDialog {
    Q_OBJECT
public:
    QString Cagiran = CagiranYazici;
    std::uint8_t Sonuc = 0;
    Cikti cikti = Cikti::Yazici;

    QPushButton* ydYaziciSec = nullptr;
    QPushButton* ydTamam = nullptr;
    QPushButton* ydVazgec = nullptr;
    QPushButton* ydOnizleme = nullptr;
    QPushButton* ydPdf = nullptr;

    // Captions for Cagiran and the language, the selectable boxes.
    virtual void FormActivate() = 0;
    virtual void ydTamamClick(Cikti c = Cikti::Yazici) = 0;
    void ydVazgecClick();
    void ydYaziciSecClick();
    // Sonuc cleared, FormActivate, then shown modally.
    int exec() override;

protected:
    // `printer` is the printer the printer button chooses (may be null: the button then does nothing).
    // `dialogs` says why an empty selection is not printed (may be null: the window then just stays
    // open).
    SecenekPenceresi(const Definitions& d, QPrinter* printer, QWidget* parent, platform::Dialogs* dialogs);
    // The buttons at their places (printer, confirm and cancel in a column at x; preview and PDF in
    // the row at y), connected.
    void DugmeleriKur(int x, const std::array<int, 3>& sutunY, int satirX, int y);
    // The printing-only controls (the printer, preview and PDF buttons and `yazdirirken`) shown only
    // for a print; the preview and PDF captions in the language.
    void YazdirmaDugmeleri(bool yaz, int dil, std::initializer_list<QWidget*> yazdirirken);
    // A confirmation without a test to print: the window stays open and says why.
    void BosSecim() const;

    const Definitions& d_;
    QPrinter* printer_;
    platform::Dialogs* dialogs_;
};

class TYSecenekleri : public SecenekPenceresi {
    Q_OBJECT
public:
    TYSecenekleri(const Definitions& d, QPrinter* printer, QWidget* parent = nullptr,
                  platform::Dialogs* dialogs = nullptr);

    std::uint32_t YazdirGr = 0;

    QCheckBox* NTumunuSec = nullptr;
    // "Uygunluk kararlarını yazdır": ticked when the window is made, then as the operator leaves it
    // for the rest of the session (not in the configuration file). Shown for printing only: the
    // text export always carries the verdicts.
    QCheckBox* NKararlar = nullptr;
    // "İmzalı karekod": the page is issued as a certificate signed with the laboratory key and
    // carries its QR code. Ticked when the window is made; for printing only.
    QCheckBox* NImzaliKarekod = nullptr;
    // "Belirsizlikleri yazdır": ± U beside the judged values. Cleared when the window is made; for
    // printing only.
    QCheckBox* NBelirsizlikler = nullptr;
    std::array<QCheckBox*, 31> D{}; // D[1] .. D[30]

    // Captions for Cagiran and the language; the boxes of existing tests enabled.
    void FormActivate() override;
    // The ticks an opening starts from: exactly the existing tests of `secili` (bit k-1 for test
    // k), "select all" cleared. Every print opens alike, the first of the session too.
    void Isaretle(std::uint32_t secili);
    void NTumunuSecClick();
    void ydTamamClick(Cikti c = Cikti::Yazici) override;
};

class THYSecenekleri : public SecenekPenceresi {
    Q_OBJECT
public:
    THYSecenekleri(const Definitions& d, QPrinter* printer, QWidget* parent = nullptr,
                   platform::Dialogs* dialogs = nullptr);

    std::uint32_t YazdirGr1 = 0, YazdirGr2 = 0, YazdirGr3 = 0;

    QCheckBox* NTumunuSec = nullptr;
    QCheckBox* NYapiBilgileri = nullptr;
    // "Uygunluk kararlarını yazdır", as in TYSecenekleri: for both tables of the mesh page.
    QCheckBox* NKararlar = nullptr;
    // "İmzalı karekod" and "Belirsizlikleri yazdır", as in TYSecenekleri.
    QCheckBox* NImzaliKarekod = nullptr;
    QCheckBox* NBelirsizlikler = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    std::array<QCheckBox*, 31> D1{}; // D1_1 .. D1_30
    std::array<QCheckBox*, 31> D2{}; // D2_1 .. D2_30

    // The title of the box group of page 1 (tension) or 2 (weld): the page, what it holds and the
    // laboratory's caption of its tab (TestSekme1/TestSekme2) when the configuration has one.
    static QString SayfaBasligi(const Definitions& d, int sayfa);
    void FormActivate() override;
    // As in TYSecenekleri, for the two groups.
    void Isaretle(std::uint32_t secili1, std::uint32_t secili2);
    void NTumunuSecClick();
    void ydTamamClick(Cikti c = Cikti::Yazici) override;
};

} // namespace kts::reports::ui
