#pragma once
// string[N]: a length byte followed by N bytes of Windows-1254 text. Text crosses between
// Windows-1254 and Unicode here (and in the exports) only.
#include <QString>
#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kts {

// Windows-1254 <-> Unicode. Characters that have no Windows-1254 code become '?'.
QByteArray toCp1254(const QString& text);
// The first character of `text` that Windows-1254 has no code for (a surrogate pair whole), or an
// empty text when every one has a code.
QString Cp1254Disinda(const QString& text);
QString fromCp1254(const char* bytes, std::size_t length);
inline QString fromCp1254(const QByteArray& b) { return fromCp1254(b.constData(), std::size_t(b.size())); }

template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255);
    static constexpr std::size_t Capacity = N;

    std::uint8_t Len;
    char Ch[N];

    // Unicode text, cut to N characters (Windows-1254 has one byte per character).
    void set(const QString& text) { setBytes(toCp1254(text)); }
    ShortString& operator=(const QString& text) {
        set(text);
        return *this;
    }
    // Raw Windows-1254 bytes, cut to N.
    void setBytes(std::string_view bytes) {
        const std::size_t n = bytes.size() < N ? bytes.size() : N;
        if (n) std::memcpy(Ch, bytes.data(), n); // an empty view may have no data at all
        Len = std::uint8_t(n);
    }
    void setBytes(const QByteArray& bytes) { setBytes(std::string_view(bytes.constData(), std::size_t(bytes.size()))); }
    void clear() { Len = 0; }

    // The stored length byte may be larger than N in a foreign file; never read past the field.
    std::size_t length() const { return Len <= N ? Len : N; }
    bool empty() const { return length() == 0; }
    std::string_view bytes() const { return std::string_view(Ch, length()); }
    QString str() const { return fromCp1254(Ch, length()); }
    operator QString() const { return str(); }
};

} // namespace kts
