/*
 * Converts text between QString and Windows-1254 bytes, one byte per character. A table built once
 * from Qt's decoder holds the upper 128 characters and a reverse map. toCp1254 encodes through
 * that map, Cp1254Disinda returns the first character it cannot encode, and fromCp1254 decodes
 * through the table.
 */
#include "model/short_string.h"

#include <QHash>
#include <QStringDecoder>

namespace kts {

namespace {

// The upper half of Windows-1254, taken once from Qt's converter, and its reverse map. Encoding
// by table keeps one byte per character: a character without a code becomes one '?'.
struct Cp1254Table {
    char16_t upper[128];
    QHash<char16_t, char> reverse;

    Cp1254Table() {
        QStringDecoder dec("windows-1254", QStringConverter::Flag::Stateless);
        for (int b = 0x80; b <= 0xFF; ++b) {
            const char byte = char(b);
            const QString u = dec.decode(QByteArrayView(&byte, 1));
            // A byte that the decoder cannot turn into exactly one character reads back as U+FFFD.
            upper[b - 0x80] = (u.size() == 1) ? u.at(0).unicode() : u'\uFFFD';
            // Keeping U+FFFD out of the reverse map makes it encode as '?' rather than as one of
            // the undefined bytes.
            if (u.size() == 1 && u.at(0) != QChar(QChar::ReplacementCharacter))
                reverse.insert(u.at(0).unicode(), byte);
        }
    }
};

const Cp1254Table& table() {
    // Built on the first call; C++ makes the initialisation of this static thread-safe.
    static const Cp1254Table t;
    return t;
}

} // namespace

QByteArray toCp1254(const QString& text) {
    const Cp1254Table& t = table();
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        // A surrogate pair is passed over whole. Its high half has no entry in the map, so the
        // pair gives a single '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        auto it = t.reverse.constFind(c);
        out.append(it == t.reverse.cend() ? '?' : *it);
    }
    return out;
}

QString Cp1254Disinda(const QString& text) {
    const Cp1254Table& t = table();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80 || t.reverse.contains(c)) continue;
        const bool cift = QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        return text.mid(i, cift ? 2 : 1);
    }
    return {};
}

QString fromCp1254(const char* bytes, std::size_t length) {
    const Cp1254Table& t = table();
    // Each byte gives exactly one QChar, so the loop fills every position of the uninitialised
    // string.
    QString out(qsizetype(length), Qt::Uninitialized);
    QChar* d = out.data();
    for (std::size_t i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b < 0x80 ? char16_t(b) : t.upper[b - 0x80]);
    }
    return out;
}

} // namespace kts
