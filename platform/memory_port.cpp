/*
 * Simulates a serial port whose names, failures and received bytes a test controls. check()
 * reports failures in a fixed order: not found, then denied, then busy. open() empties the receive
 * buffer, deliver() appends to it, and read() takes bytes from it starting at rxPos_.
 */
#include "platform/memory_port.h"

#include <cstring>

namespace kts::platform {

bool MemoryPort::exists(const QString& name) const {
    return present.contains(name) || systemPorts.contains(name);
}

OpenResult MemoryPort::check(const QString& name) const {
    if (!exists(name)) return {OpenError::NotFound, {}};
    if (denied.contains(name)) return {OpenError::PermissionDenied, {}};
    if (busy.contains(name)) return {OpenError::Busy, {}};
    return {};
}

OpenResult MemoryPort::probe(const QString& name) const {
    // Every probe is counted, including failed ones, even though probe is const.
    ++const_cast<MemoryPort*>(this)->probeCount;
    // Our own open port is held exclusively, like any other busy port.
    if (open_ && name == name_) return {OpenError::Busy, {}};
    return check(name);
}

OpenResult MemoryPort::open(const LineSettings& settings) {
    if (open_) return {OpenError::Other, QStringLiteral("already open")};
    if (OpenResult r = check(name_); !r) return r;
    // failOpen only takes effect once the name has passed check(), and it reports Busy.
    if (failOpen) return {OpenError::Busy, {}}; // taken between the probe and the open
    settings_ = settings;
    open_ = true;
    ++openCount;
    // Any bytes delivered before the open are discarded here.
    rx_.clear();
    rxPos_ = 0;
    return {};
}

WriteResult MemoryPort::write(const QByteArray& data) {
    if (!open_) return {0, WriteError::NotOpen, {}};
    // A failing write leaves no record in writes.
    if (writeFails) return {0, WriteError::Failed, QStringLiteral("Input/output error")};
    writes << data;
    return {data.size(), WriteError::None, {}};
}

qint64 MemoryPort::read(char* data, qint64 maxSize) {
    const qint64 n = qMin<qint64>(maxSize, bytesAvailable());
    if (n <= 0) return 0;
    std::memcpy(data, rx_.constData() + rxPos_, std::size_t(n));
    rxPos_ += n;
    // The buffer is emptied once it has been fully read: after deliver("abc"), read(buf, 2) leaves
    // one byte, and the next read returns it and resets rx_.
    if (rxPos_ == rx_.size()) {
        rx_.clear();
        rxPos_ = 0;
    }
    return n;
}

void MemoryPort::deliver(const QByteArray& bytes, int announce) {
    rx_ += bytes;
    // The count announced in RxChar can differ from the bytes actually queued.
    emit RxChar(announce >= 0 ? announce : int(bytes.size()));
}

QByteArray MemoryPort::writtenText() const {
    QByteArray all;
    for (const auto& w : writes)
        all += w;
    return all;
}

} // namespace kts::platform
