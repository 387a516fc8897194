#pragma once
// An in-memory serial port for tests: the test decides which names exist and which are busy,
// delivers received bytes (raising the receive event) and reads back what the program wrote.
#include "platform/serial_port.h"

#include <QByteArray>
#include <QList>
#include <QSet>

namespace kts::platform {

class MemoryPort : public SerialPort {
    Q_OBJECT
public:
    explicit MemoryPort(QObject* parent = nullptr) : SerialPort(parent) {}

    // --- set up by the test
    QStringList systemPorts; // what availablePorts() lists
    QSet<QString> present;   // names that can be opened (the system ports are added by default)
    QSet<QString> busy;      // names held by another program: probe and open fail
    QSet<QString> denied;    // names the user may not open: probe and open fail
    bool failOpen = false;   // the probe succeeds but the open fails (taken in between)
    bool writeFails = false; // write fails, nothing taken

    // --- observed by the test
    QList<QByteArray> writes; // every write, in order
    int openCount = 0;
    int probeCount = 0;

    // Delivers bytes as a receive event: they become readable and RxChar(count) is emitted. With
    // `announce` >= 0 the event announces that count instead (a port that delivers fewer bytes).
    void deliver(const QByteArray& bytes, int announce = -1);
    // The line vanishes: the port closes on its own, as the Qt port does.
    void hangUp() {
        open_ = false;
        emit lineLost();
    }
    QByteArray writtenText() const; // all writes concatenated

    QString portName() const override { return name_; }
    void setPortName(const QString& name) override { name_ = name; }
    OpenResult open(const LineSettings& settings) override;
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    LineSettings settings() const override { return settings_; }
    WriteResult write(const QByteArray& data) override;
    qint64 read(char* data, qint64 maxSize) override;
    qint64 bytesAvailable() const override { return rx_.size() - rxPos_; }
    QStringList availablePorts() const override { return systemPorts; }
    OpenResult probe(const QString& name) const override;

private:
    bool exists(const QString& name) const;
    OpenResult check(const QString& name) const; // exists, allowed and free; or why not

    QString name_ = QStringLiteral("COM1");
    bool open_ = false;
    LineSettings settings_;
    QByteArray rx_;
    qsizetype rxPos_ = 0;
};

} // namespace kts::platform
