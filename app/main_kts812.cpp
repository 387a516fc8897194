// KTS812: the program. One state object on the heap, the desktop dialogs, the serial port, the main
// window and then the other windows, each created once and shown modally by its command.
#include "app/ui/program_windows.h"
#include "app/ui/start_probe.h"
#include "app/ui/test_actions.h"
#include "i18n/ui/bilgi_mesaj.h"
#include "i18n/ui/dialogs_qt.h"
#include "i18n/ui/mesaj_kutusu.h"
#include "platform/serial_port_qt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KELVO KTS812 V5.xx.xx"));

    auto d = std::make_unique<kts::Definitions>();
    kts::i18n::DialogsQt dialogs(nullptr);
    dialogs.setDilSecenek(&d->DilSecenek);
    // The main window and the windows after it, each created once; the main window owns them.
    kts::app::ui::ProgramPencereleri pencereler(*d, dialogs, std::make_unique<kts::platform::QtSerialPort>(),
                                                QDir::currentPath());
    kts::app::ui::TKTS812AppForm* form = pencereler.form.get();
    dialogs.setMainWindow(form);

    // "kts812 FILE.kts" (a double-click in the file manager) opens the workbook at start.
    QCommandLineParser komut;
    komut.addPositionalArgument(QStringLiteral("workbook"), QStringLiteral("A workbook (.kts) to open"));
    komut.addHelpOption();
    komut.process(app);
    if (!komut.positionalArguments().isEmpty())
        form->setBaslangicDosyasi(QFileInfo(komut.positionalArguments().first()).absoluteFilePath());
    kts::app::ui::TestEylemleriniKur(*form); // test only: nothing without KTS812_TEST_ACTIONS

    kts::app::ui::StartProbeFromEnvironment(*form); // a measuring aid of the benchmarks, off by default
    form->show();
    return app.exec();
}
