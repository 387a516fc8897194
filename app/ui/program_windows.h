#pragma once
// The program's windows as it runs them: the main window on the serial port, then the windows
// created once after it, in their order, connected to its commands. The main window owns them; the
// reference-data windows' holder goes before it.
#include "app/ui/main_form.h"
#include "i18n/ui/qt_translations.h"
#include "archive/archive.h"
#include "refdata/ui/referans_pencereleri.h"

#include <memory>

namespace kts::app::ui {

// The program's name and version as its windows and messages title them: "KELVO " and the
// version tag every saved record carries ("KTS812 V7.2.11").
QString ProgramBasligi();

struct ProgramPencereleri {
    ProgramPencereleri(Definitions& d, platform::Dialogs& dialogs, std::unique_ptr<platform::SerialPort> port,
                       const QString& calismaKlasoru);

    // Qt's own windows follow the language read from the configuration and the one chosen later.
    // Declared first so that it outlives the windows.
    std::unique_ptr<i18n::QtCevirileri> qtCevirileri = std::make_unique<i18n::QtCevirileri>();
    // The test archive of the working folder's configuration; outlives the main window, which
    // tells it of every save.
    std::unique_ptr<archive::ArchiveRecorder> archive;
    std::unique_ptr<TKTS812AppForm> form;
    std::unique_ptr<refdata::ui::ReferansPencereleri> refData;

private:
    void QtDiliniUygula(int dil);
};

} // namespace kts::app::ui
