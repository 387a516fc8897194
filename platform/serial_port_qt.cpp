#include "platform/serial_port_qt.h"

#include <QSerialPort>
#include <QSerialPortInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kts::platform {
namespace {

QSerialPort::Parity toQt(LineSettings::Parity p) {
    switch (p) {
    case LineSettings::Parity::Even:
        return QSerialPort::EvenParity;
    case LineSettings::Parity::Odd:
        return QSerialPort::OddParity;
    case LineSettings::Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::FlowControl flowOf(const LineSettings& s) {
    if (s.hardwareFlow) return QSerialPort::HardwareControl;
    if (s.softwareFlow) return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

QString devicePath(const QString& name) {
    if (name.startsWith(u'/')) return name;
    const QString location = QSerialPortInfo(name).systemLocation();
    return location.isEmpty() ? QStringLiteral("/dev/") + name : location;
}

// Qt reports a port held by another program (a lock, an exclusive open) and a port the user may
// not open with the same error; the device's permissions tell them apart.
OpenError classify(const QSerialPort& port, const QString& name) {
    switch (port.error()) {
    case QSerialPort::NoError:
        return OpenError::None;
    case QSerialPort::DeviceNotFoundError:
        return OpenError::NotFound;
    case QSerialPort::OpenError:
        return OpenError::Busy;
    case QSerialPort::PermissionError:
#ifdef Q_OS_UNIX
        return ::access(devicePath(name).toLocal8Bit().constData(), R_OK | W_OK) == 0
                   ? OpenError::Busy
                   : OpenError::PermissionDenied;
#else
        return OpenError::PermissionDenied;
#endif
    default:
        return OpenError::Other;
    }
}

} // namespace

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent), port_(new QSerialPort(this)) {
    connect(port_, &QSerialPort::readyRead, this, &QtSerialPort::onReadyRead);
    // A vanished line (unplugged adapter, closed pseudo-terminal) closes the port, so that the
    // program sees it as closed instead of writing into nothing. A hung-up terminal reports a failed
    // read rather than a lost resource, and keeps reporting it on every turn of the event loop
    // while the port stays open.
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && port_->isOpen()) {
            port_->close();
            emit lineLost();
        }
    });
}

QtSerialPort::~QtSerialPort() = default;

OpenResult QtSerialPort::open(const LineSettings& s) {
    if (port_->isOpen()) return {OpenError::Other, QStringLiteral("already open")};
    port_->setPortName(name_);
    port_->setBaudRate(s.baudRate);
    port_->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    port_->setParity(toQt(s.parity));
    port_->setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setFlowControl(flowOf(s));
    if (!port_->open(QIODevice::ReadWrite)) return {classify(*port_, name_), port_->errorString()};
    // Modem lines do not exist on a pseudo-terminal; failing to set them is not a failed open.
    if (!s.hardwareFlow) port_->setRequestToSend(s.rts);
    port_->setDataTerminalReady(s.dtr);
    port_->clearError();
    settings_ = s;
    return {};
}

void QtSerialPort::close() {
    if (port_->isOpen()) port_->close();
}

bool QtSerialPort::isOpen() const {
    return port_->isOpen();
}

WriteResult QtSerialPort::write(const QByteArray& data) {
    if (!port_->isOpen()) return {0, WriteError::NotOpen, {}};
    const qint64 n = port_->write(data);
    if (n < 0) return {0, WriteError::Failed, port_->errorString()};
    // The frames are short; hand them to the line now rather than at the next event-loop turn.
    if (n > 0) port_->flush();
    if (n < data.size()) return {n, WriteError::Incomplete, port_->errorString()};
    return {n, WriteError::None, {}};
}

qint64 QtSerialPort::read(char* data, qint64 maxSize) {
    if (!port_->isOpen()) return 0;
    return port_->read(data, maxSize);
}

qint64 QtSerialPort::bytesAvailable() const {
    return port_->isOpen() ? port_->bytesAvailable() : 0;
}

QStringList QtSerialPort::availablePorts() const {
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

OpenResult QtSerialPort::probe(const QString& name) const {
    if (name.isEmpty()) return {OpenError::NotFound, {}};
    QSerialPort probe;
    probe.setPortName(name);
    if (!probe.open(QIODevice::ReadWrite)) return {classify(probe, name), probe.errorString()};
    probe.close();
    return {};
}

QString QtSerialPort::errorString() const {
    return port_->errorString();
}

void QtSerialPort::onReadyRead() {
    const qint64 n = port_->bytesAvailable();
    if (n > 0) emit RxChar(int(qMin<qint64>(n, 1 << 30)));
}

} // namespace kts::platform
