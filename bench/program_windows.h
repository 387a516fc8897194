#pragma once
// The program's windows as app/main_kts812.cpp creates them: the main window on the serial port and
// the windows created once after it, which it owns. Kept in step with main_kts812.cpp by hand.
#include "app/chart_page.h"
#include "app/ui/graph_sec.h"
#include "app/ui/main_form.h"
#include "app/ui/refdata_baglantisi.h"
#include "app/ui/start_probe.h"
#include "i18n/ui/about_box.h"
#include "i18n/ui/dil_form.h"
#include "link/ui/com_dialog.h"
#include "platform/serial_port_qt.h"
#include "platform/sim_link.h"
#include "platform/ui/chart_qt.h"
#include "refdata/ui/referans_pencereleri.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace kts::bench {

struct ProgramPencereleri {
    std::unique_ptr<app::ui::TKTS812AppForm> form;
    std::unique_ptr<refdata::ui::ReferansPencereleri> refData; // goes first, as in main()

    ProgramPencereleri(Definitions& d, platform::Dialogs& dialogs, const QString& klasor) {
        form = std::make_unique<app::ui::TKTS812AppForm>(d, dialogs,
                                                         std::make_unique<platform::QtSerialPort>(), klasor);
        auto* ComDialog = new link::TComDialog(d, form.get());
        auto* AboutBox = new i18n::TAboutBox(d, form.get());
        auto* GraphSec = new app::TGraphSec(form.get());
        auto* DilForm = new i18n::TDilForm(d, dialogs, form.get());
        refData = std::make_unique<refdata::ui::ReferansPencereleri>(d, dialogs, form.get());
        form->setPortDialogu(ComDialog);
        form->AboutBox = [AboutBox] { AboutBox->exec(); };
        form->DilForm = [DilForm] { DilForm->exec(); };
        form->GraphSec = [GraphSec, f = form.get()] { app::BGraphSecenekClick(*GraphSec, *f->Chart1); };
        app::ui::RefdataBagla(*form, *refData);
        form->session().setSimulatorLink(platform::SimulatorLinkPath());
    }
    // Shows the main window and waits for its first frame (the first activation is done by then).
    bool goster() {
        bool gosterildi = false;
        new app::ui::FirstShowProbe(*form, [&] { gosterildi = true; });
        form->show();
        QElapsedTimer t;
        t.start();
        while (!gosterildi && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return gosterildi;
    }
};

} // namespace kts::bench
