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

// Why an open or a probe of a port failed.
enum class OpenError {
    None,
    NotFound,         // no such device
    Busy,             // held by another program
    PermissionDenied, // the user may not open it
    Other,            // the system's text says why
};

// The outcome of an open or a probe: the kind of failure and the system's own words for it. A
// value, not a state of the port: a probe of another name never overwrites why the open failed.
struct OpenResult {
    OpenError error = OpenError::None;
    QString text; // the system's message; may be empty

    bool ok() const { return error == OpenError::None; }
    explicit operator bool() const { return ok(); }
};

// Why a write to the port failed.
enum class WriteError {
    None,
    NotOpen,    // the port is closed (never opened, or the line was lost)
    Failed,     // the system refused the write; the text says why
    Incomplete, // only part of the text was taken
};

struct WriteResult {
    qint64 written = 0; // bytes taken by the port
    WriteError error = WriteError::None;
    QString text; // the system's message; may be empty

    bool ok() const { return error == WriteError::None; }
    explicit operator bool() const { return ok(); }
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

    // Opens the named port with `settings`; says why when it cannot be opened (absent, busy,
    // denied, already open).
    virtual OpenResult open(const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The settings of the last successful open.
    virtual LineSettings settings() const = 0;

    // Writes the whole text; says how many bytes the port took and, when not all, why.
    virtual WriteResult write(const QByteArray& data) = 0;
    // Reads up to `maxSize` of the received bytes that the receive event announced.
    virtual qint64 read(char* data, qint64 maxSize) = 0;
    virtual qint64 bytesAvailable() const = 0;

    // The serial ports that the system lists, in its order.
    virtual QStringList availablePorts() const = 0;
    // Whether the named port can be opened at this moment, and why not: it is opened exclusively
    // and closed again at once. Never changes the state of this port object.
    virtual OpenResult probe(const QString& name) const = 0;

signals:
    // The receive event, delivered on the user-interface thread: `count` bytes can be read.
    void RxChar(int count);
    // The port closed on its own: the line vanished (unplugged adapter, hung-up terminal).
    void lineLost();
};

} // namespace kts::platform
