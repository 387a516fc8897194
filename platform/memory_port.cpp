#include "platform/memory_port.h"

#include <cstring>

namespace kts::platform {

bool MemoryPort::exists(const QString& name) const {
    return present.contains(name) || systemPorts.contains(name);
}

bool MemoryPort::check(const QString& name) const {
    if (!exists(name)) {
        setOpenError(OpenError::NotFound);
        return false;
    }
    if (denied.contains(name)) {
        setOpenError(OpenError::PermissionDenied);
        return false;
    }
    if (busy.contains(name)) {
        setOpenError(OpenError::Busy);
        return false;
    }
    setOpenError(OpenError::None);
    return true;
}

bool MemoryPort::probe(const QString& name) const {
    ++const_cast<MemoryPort*>(this)->probeCount;
    // Our own open port is held exclusively, like any other busy port.
    if (open_ && name == name_) {
        setOpenError(OpenError::Busy);
        return false;
    }
    return check(name);
}

bool MemoryPort::open(const LineSettings& settings) {
    if (open_) return false;
    if (!check(name_)) return false;
    if (failOpen) { // taken between the probe and the open
        setOpenError(OpenError::Busy);
        return false;
    }
    settings_ = settings;
    open_ = true;
    ++openCount;
    rx_.clear();
    rxPos_ = 0;
    return true;
}

qint64 MemoryPort::write(const QByteArray& data) {
    if (!open_ || writeFails) return -1;
    writes << data;
    return data.size();
}

qint64 MemoryPort::read(char* data, qint64 maxSize) {
    const qint64 n = qMin<qint64>(maxSize, bytesAvailable());
    if (n <= 0) return 0;
    std::memcpy(data, rx_.constData() + rxPos_, std::size_t(n));
    rxPos_ += n;
    if (rxPos_ == rx_.size()) {
        rx_.clear();
        rxPos_ = 0;
    }
    return n;
}

void MemoryPort::deliver(const QByteArray& bytes, int announce) {
    rx_ += bytes;
    emit RxChar(announce >= 0 ? announce : int(bytes.size()));
}

QByteArray MemoryPort::writtenText() const {
    QByteArray all;
    for (const auto& w : writes)
        all += w;
    return all;
}

} // namespace kts::platform
