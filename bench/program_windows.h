#pragma once
// The program's windows as app/main_kts812.cpp creates them, on a real serial port.
#include "app/ui/program_windows.h"
#include "app/testhooks/start_probe.h"
#include "platform/serial_port_qt.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace kts::bench {

// The program's own windows, and a wait for the main window's first frame.
struct ProgramPencereleri : app::ui::ProgramPencereleri {
    ProgramPencereleri(Definitions& d, platform::Dialogs& dialogs, const QString& klasor)
        : app::ui::ProgramPencereleri(d, dialogs, std::make_unique<platform::QtSerialPort>(), klasor) {}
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
