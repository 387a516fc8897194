#pragma once
// The serial port through which the program talks to the press controller. The main window owns
// one; the session opens and closes it, the receive decoder reads from it, the command senders
// write to it. The Qt implementation runs over QSerialPort; tests use MemoryPort.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace kts::platform {

// Line settings applied before every open. The program always uses the defaults: 9600 baud,
// 8 data bits, no parity, 1 stop bit, no flow control, DTR on, RTS off.
struct LineSettings {
    enum class Parity { None, Even, Odd };
    int baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    bool hardwareFlow = false; // RTS/CTS
    bool softwareFlow = false; // XON/XOFF
    bool dtr = true;
    bool rts = false;

    bool operator==(const LineSettings&) const = default;
};

// Why the last open or probe of a port failed.
enum class OpenError {
    None,
    NotFound,         // no such device
    Busy,             // held by another program
    PermissionDenied, // the user may not open it
    Other,            // see openErrorText()
};

class SerialPort : public QObject {
    Q_OBJECT
public:
    explicit SerialPort(QObject* parent = nullptr) : QObject(parent) {}
    ~SerialPort() override = default;

    // The name of the port that the next open uses: a system port name ("ttyS0", "ttyUSB0",
    // "COM1") or a device path beginning with "/" (the press simulator's pseudo-terminal link).
    virtual QString portName() const = 0;
    virtual void setPortName(const QString& name) = 0;

    // Opens the named port with `settings`; false when it cannot be opened (absent, busy, denied).
    virtual bool open(const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The settings of the last successful open.
    virtual LineSettings settings() const = 0;

    // Writes the whole text; returns the number of bytes written, or -1 (nothing written: the
    // port is closed or the write failed).
    virtual qint64 write(const QByteArray& data) = 0;
    // Reads up to `maxSize` of the received bytes that the receive event announced.
    virtual qint64 read(char* data, qint64 maxSize) = 0;
    virtual qint64 bytesAvailable() const = 0;

    // The serial ports that the system lists, in its order.
    virtual QStringList availablePorts() const = 0;
    // True when the named port can be opened at this moment: it is opened exclusively and closed
    // again at once. Never changes the state of this port object.
    virtual bool probe(const QString& name) const = 0;

    // Why the last failed open or probe failed (None after a success), and the system's own text
    // for it.
    OpenError openError() const { return openError_; }
    QString openErrorText() const { return openErrorText_; }

signals:
    // The receive event, delivered on the user-interface thread: `count` bytes can be read.
    void RxChar(int count);
    // The port closed on its own: the line vanished (unplugged adapter, hung-up terminal).
    void lineLost();

protected:
    // The implementations note the outcome of every open and probe.
    void setOpenError(OpenError e, const QString& text = {}) const {
        openError_ = e;
        openErrorText_ = text;
    }

private:
    mutable OpenError openError_ = OpenError::None;
    mutable QString openErrorText_;
};

} // namespace kts::platform
