// KTS812: the program. One state object on the heap, the desktop dialogs, the serial port, the main
// window and then the other windows, each created once and shown modally by its command.
#include "app/ui/program_windows.h"
#ifdef KTS812_TEST_HOOKS
#include "app/testhooks/start_probe.h"
#include "app/testhooks/test_actions.h"
#endif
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
    // The title of the windows and of the messages: the program's own version.
    QApplication::setApplicationName(kts::app::ui::ProgramBasligi());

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
#ifdef KTS812_TEST_HOOKS
    // kts812-hooks only, the program the tests and benchmarks start: both do nothing unless their
    // environment variable is set.
    kts::app::ui::TestEylemleriniKur(*form);
    kts::app::ui::StartProbeFromEnvironment(*form);
#endif
    form->show();
    return app.exec();
}
