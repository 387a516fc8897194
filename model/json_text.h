#pragma once
// The pieces of JSON text that the program's streaming writers share (kts-tool dump and the
// reference-data listings): a string with its escapes, and numbers in their shortest round-trip
// form, null when not finite. The writers stream because QJsonObject sorts its keys.
#include <QByteArray>
#include <QString>
#include <charconv>
#include <cmath>

namespace kts {

inline void JsonMetinYaz(QByteArray& o, const QString& s) {
    static const char hex[] = "0123456789abcdef";
    o += '"';
    for (const char c : s.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\') {
            o += '\\';
            o += c;
        } else if (b < 0x20) {
            o += "\\u00";
            o += hex[b >> 4];
            o += hex[b & 15];
        } else {
            o += c;
        }
    }
    o += '"';
}

inline void JsonTamYaz(QByteArray& o, long long v) {
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, v);
    o.append(b, qsizetype(r.ptr - b));
}

inline void JsonGercelYaz(QByteArray& o, double v) {
    if (!std::isfinite(v)) {
        o += "null";
        return;
    }
    char b[32];
    const auto r = std::to_chars(b, b + sizeof b, v);
    o.append(b, qsizetype(r.ptr - b));
}

} // namespace kts
