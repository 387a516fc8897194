#pragma once
// The serial port session: opening and closing the press port with the fixed line settings, the
// port search with its dialog, and the connection label of the main window.
//
// The main window owns the port object and the session; it calls Button_OpenClick once at its first
// activation and BPortAraClick from the "Comm" button, and shows the texts that the session sends
// to its status sink.
#include "model/definitions.h"
#include "platform/serial_port.h"

#include <QObject>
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

// Why port `ad` could not be opened, in language `dil` (1 Turkish, 2 English) ("COM3 bulunamadı", "COM3 başka
// bir program tarafından kullanılıyor"); the system's own words are added for a cause without a name.
QString AcilmamaNedeni(int dil, const platform::OpenResult& sonuc, const QString& ad);

class SerialSession {
public:
    // A port that cannot be opened at start is reported by the label, which says why (missing,
    // busy, no permission); a port the operator chose in the port window that cannot be opened, and
    // a line that vanishes (the port closes on its own: label at once, message right after), are
    // also told in a message through `dialogs`.
    SerialSession(Definitions& d, platform::SerialPort& port, platform::Dialogs& dialogs,
                  ComDurumGostergesi gosterge = {});
    ~SerialSession();
    SerialSession(const SerialSession&) = delete;
    SerialSession& operator=(const SerialSession&) = delete;

    // What the line-lost message adds (the test run's word on the test it stopped); asked when the
    // message is shown, after every receiver of the loss has handled it.
    void setHatKopmaEki(std::function<QString()> ek) { hatKopmaEki_ = std::move(ek); }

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
    // Returns the outcome of the probe or the open, whichever failed; PortHatasi() then says it in
    // words. Does not refresh the label.
    platform::OpenResult PortuAc();
    // Why the last open failed, in the program's language ("COM3 bulunamadı"); empty after a
    // successful open or a deliberate close.
    const QString& PortHatasi() const { return portHatasi_; }

    // The press simulator's link (a device path): offered by the port search whenever it exists,
    // whichever port is chosen.
    void setSimulatorLink(const QString& path) { simulatorLink_ = path; }
    // Whether the named port can be opened at this moment, and why not.
    platform::OpenResult Probe(const QString& name) const { return port_.probe(name); }

    // The ports the system lists, plus the configured name when it is a device path and the
    // simulator's link (pseudo-terminals are not listed by the system): the hidden list YedekKutu
    // of the dialog.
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
    QString portHatasi_;
    std::function<QString()> hatKopmaEki_;
    QString simulatorLink_;
    QObject baglam_; // context of the queued lost-line message: gone with the session
    QMetaObject::Connection kapanma_;
};

} // namespace kts::link
