#pragma once
// The serial port session: opening and closing the press port with the fixed line settings, the
// port search with its dialog, and the connection label of the main window.
//
// The main window owns the port object and the session; it calls Button_OpenClick once at its first
// activation and BPortAraClick from the "Comm" button, and shows the texts that the session sends
// to its status sink.
#include "model/definitions.h"
#include "platform/serial_port.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kts::platform {
class Dialogs;
}

namespace kts::link {

// What the main window shows of the session.
struct ComDurumGostergesi {
    // The connection label LCommLabel: "<port> bağlı" / " Bağlı değil" (English likewise).
    std::function<void(const QString& text)> LCommLabel;
    // Called after every open or close with the port's state (e.g. to enable buttons).
    std::function<void(bool acik)> PortDurumu;
};

// The state that the port dialog edits: the offered ports (NPortKutusu), the chosen name and the
// connect choice.
struct ComDialogDurumu {
    QStringList YedekKutu; // every listed name, before the probe
    QStringList NPortKutusu;
    QString ComDialog_Port;
    bool ComDialog_Status = false;
};

// The port dialog TComDialog as the session sees it: shown modally, it edits the state.
class PortDialogu {
public:
    virtual ~PortDialogu() = default;
    virtual void Goster(ComDialogDurumu& durum) = 0;
};

class SerialSession {
public:
    // `dialogs` is kept for the messages of the session's callers (the refresh of the test run);
    // the session itself shows none: a port that cannot be opened is reported by the label only.
    // A port that closes on its own (the line vanished) refreshes the label at once.
    SerialSession(Definitions& d, platform::SerialPort& port, platform::Dialogs& dialogs,
                  ComDurumGostergesi gosterge = {});
    ~SerialSession();
    SerialSession(const SerialSession&) = delete;
    SerialSession& operator=(const SerialSession&) = delete;

    // The port dialog used by BPortAraClick (the window TComDialog; tests give a scripted one).
    void setPortDialogu(PortDialogu* dialog) { portDialogu_ = dialog; }

    // Sets the port name from CommPort of the configuration, "COM1" when that is empty.
    void PortAdiniYukle();

    // Toggles the port: closes it when open, otherwise probes and opens it; then ComMesajYaz.
    void Button_OpenClick();
    // Port search and choice through the port dialog; then ComMesajYaz.
    void BPortAraClick();
    // Sets the connection label; while the port is open remembers its name in CommPort.
    void ComMesajYaz();
    // Resets the receive ring: unconsumed received bytes are discarded.
    void ClearComBuf();

    // The open branch of Button_OpenClick (also used by the refresh of the test run): probes the
    // port name and, when free, applies the line settings, opens and clears the receive ring.
    // Returns whether the probe succeeded. Does not refresh the label.
    bool PortuAc();
    // True when the named port can be opened at this moment.
    bool Probe(const QString& name) const { return port_.probe(name); }

    // The ports the system lists, plus the configured name when it is a device path (pseudo-
    // terminals are not listed by the system): the hidden list YedekKutu of the dialog.
    QStringList YedekKutu() const;

    platform::SerialPort& port() { return port_; }
    platform::Dialogs& dialogs() { return dialogs_; }
    const ComDialogDurumu& sonDialogDurumu() const { return dialogDurumu_; }

private:
    Definitions& d_;
    platform::SerialPort& port_;
    platform::Dialogs& dialogs_;
    ComDurumGostergesi gosterge_;
    PortDialogu* portDialogu_ = nullptr;
    ComDialogDurumu dialogDurumu_;
    QMetaObject::Connection kapanma_;
};

} // namespace kts::link
