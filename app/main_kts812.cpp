// KTS812: the program. One state object on the heap, the desktop dialogs, the serial port, the main
// window and then the other windows, each created once and shown modally by its command.
#include "app/chart_page.h"
#include "app/ui/graph_sec.h"
#include "app/ui/main_form.h"
#include "app/ui/refdata_baglantisi.h"
#include "app/ui/start_probe.h"
#include "i18n/ui/about_box.h"
#include "i18n/ui/bilgi_mesaj.h"
#include "i18n/ui/dialogs_qt.h"
#include "i18n/ui/dil_form.h"
#include "i18n/ui/mesaj_kutusu.h"
#include "link/ui/com_dialog.h"
#include "platform/serial_port_qt.h"
#include "platform/sim_link.h"
#include "platform/ui/chart_qt.h"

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
    auto form = std::make_unique<kts::app::ui::TKTS812AppForm>(
        *d, dialogs, std::make_unique<kts::platform::QtSerialPort>(), QDir::currentPath());
    dialogs.setMainWindow(form.get());

    // The windows of the program after the main window, in their order; the main window owns them.
    auto* ComDialog = new kts::link::TComDialog(*d, form.get());
    auto* AboutBox = new kts::i18n::TAboutBox(*d, form.get());
    auto* GraphSec = new kts::app::TGraphSec(form.get());
    auto* DilForm = new kts::i18n::TDilForm(*d, dialogs, form.get());
    kts::refdata::ui::ReferansPencereleri refData(*d, dialogs, form.get());

    form->setPortDialogu(ComDialog);
    form->AboutBox = [AboutBox] { AboutBox->exec(); };
    form->DilForm = [DilForm] { DilForm->exec(); };
    form->GraphSec = [GraphSec, f = form.get()] { kts::app::BGraphSecenekClick(*GraphSec, *f->Chart1); };
    kts::app::ui::RefdataBagla(*form, refData);

    // "kts812 FILE.kts" (a double-click in the file manager) opens the workbook at start; the port
    // window always offers the press simulator's link.
    form->session().setSimulatorLink(kts::platform::SimulatorLinkPath());
    QCommandLineParser komut;
    komut.addPositionalArgument(QStringLiteral("workbook"), QStringLiteral("A workbook (.kts) to open"));
    komut.addHelpOption();
    komut.process(app);
    if (!komut.positionalArguments().isEmpty())
        form->setBaslangicDosyasi(QFileInfo(komut.positionalArguments().first()).absoluteFilePath());

    kts::app::ui::StartProbeFromEnvironment(*form); // a measuring aid of the benchmarks, off by default
    form->show();
    return app.exec();
}
