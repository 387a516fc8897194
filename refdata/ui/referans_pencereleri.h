#pragma once
// The reference-data windows of the program, created once, and the four commands that show them.
// The main window's menu items and the new-test flow call these; what they must do on the main
// window afterwards (show the grade name, redraw the page, refresh the page captions) reaches it
// through the hooks.
#include "model/definitions.h"
#include "platform/dialogs.h"

#include <QString>
#include <functional>

class QWidget;

namespace kts::refdata::ui {

class TFirmaBilgi;
class TMalzemeBilgiAl;
class TRapTar;
class TYapiBilgi;

class ReferansPencereleri {
public:
    ReferansPencereleri(Definitions& d, platform::Dialogs& dialogs, QWidget* parent);

    TFirmaBilgi* FirmaBilgi;
    TYapiBilgi* YapiBilgi;
    TMalzemeBilgiAl* MalzemeBilgiAl;
    TRapTar* RapTar;

    // Main-window hooks (each may be empty).
    std::function<void(const QString&)> MalzemeAdiGoster; // the grade name in NCalisan_Edit4
    std::function<void(const QString& sahibi, const QString& adresi, const QString& denetim)>
        YapiGoster; // information lines 1, 2 and 5
    std::function<void()> TabDegisti;                     // redraw the page in view
    std::function<void()> SekmeleriYaz;                   // page captions from the configuration

    // Each shows its window modally and takes the result over; returns whether data was taken.
    // Building and material set YapiBilgisiAlindi / MalzemeBilgisiAlindi when they take data.
    bool YapiBilgileriAl(bool DeneyYaz);
    bool MalzemeBilgileriAl(bool DeneyYaz);
    bool FirmaBilgileri1Click();
    bool RapNumClick();

private:
    Definitions& d_;
    platform::Dialogs& dialogs_;
};

} // namespace kts::refdata::ui
