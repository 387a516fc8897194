#pragma once
// The print and text-export commands of the main window: the print-options window, then the report
// of the workbook's test type on the chosen printer, into a PDF file or into a preview (from which it
// can be printed). The main window forwards PrintButonClick, YazdirMenuClick and TextkaydetClick here.
//
// Every failure is said in one message with its cause; what did not fit on the page is said after
// the page was drawn; nothing is said to be printed that was not.
#include "model/definitions.h"
#include "reports/report_dispatch.h"
#include "reports/ui/print_options.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

namespace kts::platform {
class Canvas;
class Dialogs;
namespace ui {
class PrinterCanvas;
}
} // namespace kts::platform

namespace kts::sign {
class SigningKey;
}
namespace kts::reports {
class AnahtarlaVeren;
}

namespace kts::reports::ui {

class TYazici : public QObject {
    Q_OBJECT
public:
    TYazici(Definitions& d, platform::Dialogs& dialogs, QWidget* parent);
    ~TYazici() override;

    // The report of the working test type; `notlar` are the notes memo's lines.
    void PrintButonClick(const QStringList& notlar);
    void YazdirMenuClick(const QStringList& notlar) { PrintButonClick(notlar); }
    // The text export of chosen tests of page 1.
    void TextkaydetClick();

    // Draws the request to the output chosen in the options window. Returns true when the page went
    // out (printer, PDF); a preview returns true when it was shown.
    bool Cikart(Cikti cikti, const RaporIstegi& istek);

    TYSecenekleri* YSecenekleri = nullptr;
    THYSecenekleri* HYSecenekleri = nullptr;
    QPrinter& printer() { return *printer_; }

    // The laboratory key file; empty: the configuration's, else kts812.key of the working folder.
    QString AnahtarDosyasi;
    // The key file in use (AnahtarDosyasi, else the configuration's, else the working folder's).
    QString AnahtarYolu() const;
    // Hands the issuer of signed certificates, once it is made, to who keeps them (the archive: its
    // counter of ids, the certificate of a page printed before, keeping a new one).
    std::function<void(AnahtarlaVeren&, const sign::SigningKey&)> VereniBagla;
    // How a modal window is shown (tests replace it to answer without an event loop).
    std::function<int(QDialog&)> goster;

private:
    // `hataMetni`, when given, words a failure of the device in the program's language.
    bool yaz(platform::Canvas& canvas, const RaporIstegi& istek, const std::function<QString()>& hataMetni = {});
    QString yaziciHatasi(const platform::ui::PrinterCanvas& canvas) const;
    QString dilde(const char* turkce, const char* english) const;
    // The bit of the test selected in the results table on page `sayfa`, 0 when none is there.
    std::uint32_t SeciliDeney(int sayfa) const;
    // The issuer of signed certificates with the laboratory key (made on first use); null, after
    // saying why, when the key cannot be used.
    AnahtarlaVeren* imzaci();

    Definitions& d_;
    platform::Dialogs& dialogs_;
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<sign::SigningKey> anahtar_;
    std::unique_ptr<AnahtarlaVeren> veren_;
};

} // namespace kts::reports::ui
