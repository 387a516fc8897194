#pragma once
// The serial port over QSerialPort. A name beginning with "/" is a device path (the press
// simulator's pseudo-terminal link); other names are system port names ("ttyUSB0").
#include "platform/serial_port.h"

class QSerialPort;

namespace kts::platform {

class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    QString portName() const override { return name_; }
    void setPortName(const QString& name) override { name_ = name; }
    OpenResult open(const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    LineSettings settings() const override { return settings_; }
    WriteResult write(const QByteArray& data) override;
    qint64 read(char* data, qint64 maxSize) override;
    qint64 bytesAvailable() const override;
    QStringList availablePorts() const override;
    OpenResult probe(const QString& name) const override;

    // The last error text of the port.
    QString errorString() const;

private:
    void onReadyRead();

    QSerialPort* port_;
    QString name_ = QStringLiteral("COM1");
    LineSettings settings_;
};

} // namespace kts::platform
