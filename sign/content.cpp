#include "sign/content.h"

namespace kts::sign {
namespace {

constexpr char Header[] = "KTS812 certificate 1";

QString Escape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

std::optional<QString> Unescape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        if (s[i] == u'\\')
            out += u'\\';
        else if (s[i] == u't')
            out += u'\t';
        else if (s[i] == u'n')
            out += u'\n';
        else if (s[i] == u'r')
            out += u'\r';
        else
            return std::nullopt;
    }
    return out;
}

// The single fields in their fixed order: name in the text, member, Turkish and English caption.
struct Field {
    const char* name;
    QString CertificateContent::*member;
    const char* tr;
    const char* en;
    bool optional;
};
const Field Fields[] = {
    {"id", &CertificateContent::id, "Sertifika no", "Certificate id", false},
    {"replaces", &CertificateContent::replaces, "Yerine geçtiği sertifika", "Replaces certificate", true},
    {"issued", &CertificateContent::issued, "İmza zamanı (UTC)", "Signed at (UTC)", false},
    {"language", &CertificateContent::language, "Sayfa dili", "Page language", false},
    {"laboratory", &CertificateContent::laboratory, "Laboratuvar", "Laboratory", false},
    {"owner", &CertificateContent::owner, "Yapı sahibi", "Owner", false},
    {"address", &CertificateContent::address, "Adres", "Address", false},
    {"date", &CertificateContent::date, "Tarih", "Date", false},
    {"type", &CertificateContent::testType, "Test türü", "Test type", false},
    {"standard", &CertificateContent::standard, "Standart", "Standard", false},
};

} // namespace

QByteArray CertificateContent::canonical() const {
    QString out = QString::fromLatin1(Header) + u'\n';
    for (const Field& f : Fields) {
        const QString& v = this->*f.member;
        if (f.optional && v.isEmpty()) continue;
        out += QString::fromLatin1(f.name) + u'\t' + Escape(v) + u'\n';
    }
    for (const CertificateTest& t : tests) {
        out += QStringLiteral("test\t%1\t%2\t").arg(t.table).arg(t.slot) + Escape(t.specimen);
        for (const QString& v : t.values)
            out += u'\t' + Escape(v);
        out += u'\n';
    }
    return out.toUtf8();
}

std::optional<CertificateContent> CertificateContent::parse(const QByteArray& bytes, QString* error) {
    auto fail = [error](const char* why) -> std::optional<CertificateContent> {
        if (error) *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes) return fail("the content is not UTF-8 text");
    if (!text.endsWith(u'\n')) return fail("the content does not end with a line break");
    QStringList lines = text.split(u'\n');
    lines.removeLast();
    if (lines.isEmpty() || lines[0] != QLatin1String(Header)) return fail("the content is not a certificate");
    CertificateContent c;
    qsizetype i = 1;
    for (const Field& f : Fields) {
        const QString prefix = QString::fromLatin1(f.name) + u'\t';
        if (i < lines.size() && lines[i].startsWith(prefix)) {
            const auto v = Unescape(lines[i].mid(prefix.size()));
            if (!v) return fail("a field of the content is damaged");
            if (f.optional && v->isEmpty()) return fail("an empty optional field");
            c.*f.member = *v;
            ++i;
        } else if (!f.optional) {
            return fail("a field of the content is missing");
        }
    }
    for (; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u'\t');
        if (parts.size() < 4 || parts[0] != QLatin1String("test")) return fail("a test line is damaged");
        bool ok1 = false, ok2 = false;
        CertificateTest t;
        t.table = parts[1].toInt(&ok1);
        t.slot = parts[2].toInt(&ok2);
        if (!ok1 || !ok2 || QString::number(t.table) != parts[1] || QString::number(t.slot) != parts[2])
            return fail("a test number is damaged");
        const auto numune = Unescape(parts[3]);
        if (!numune) return fail("a specimen number is damaged");
        t.specimen = *numune;
        for (const QString& p : parts.mid(4)) {
            const auto v = Unescape(p);
            if (!v) return fail("a test value is damaged");
            t.values << *v;
        }
        c.tests << t;
    }
    if (c.canonical() != bytes) return fail("the content is not in its canonical form");
    return c;
}

QStringList CertificateContent::describe(bool english) const {
    QStringList out;
    for (const Field& f : Fields) {
        const QString& v = this->*f.member;
        if (f.optional && v.isEmpty()) continue;
        out << QString::fromUtf8(english ? f.en : f.tr) + QStringLiteral(": ") + v;
    }
    for (const CertificateTest& t : tests) {
        QString line = QStringLiteral("Test %1").arg(t.slot);
        if (t.table != 1)
            line += english ? QStringLiteral(" (table %1)").arg(t.table)
                            : QStringLiteral(" (tablo %1)").arg(t.table);
        line += (english ? QStringLiteral(", specimen ") : QStringLiteral(", numune ")) + t.specimen;
        line += QStringLiteral(": ") + t.values.join(QStringLiteral(" | "));
        out << line;
    }
    return out;
}

} // namespace kts::sign
