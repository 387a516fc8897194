// The archive's texts: the folded key texts a search compares, times, stored values as JSON.
#include "archive/store_impl.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kts::archive {

QString isoTime(const QDateTime& t) {
    // Always written in UTC with milliseconds, so texts of the same form sort as the times do.
    return t.toUTC().toString(Qt::ISODateWithMs);
}
QDateTime fromIso(const QString& s) {
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    // The spec is forced to UTC, matching isoTime. A text that does not parse gives an invalid
    // time.
    t.setTimeSpec(Qt::UTC);
    return t;
}

QString valuesJson(const QMap<QString, QString>& v) {
    QJsonObject o;
    for (auto it = v.begin(); it != v.end(); ++it)
        o[it.key()] = it.value();
    // QMap iterates its keys in order, and QJsonObject keeps them sorted, so the same values
    // always give the same text.
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}
QMap<QString, QString> valuesFrom(const QString& json) {
    QMap<QString, QString> v;
    // A text that is not a JSON object gives an empty map; a value that is not a string becomes an
    // empty text.
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        v[it.key()] = it.value().toString();
    return v;
}

// The key texts are compared by: lower case without the Turkish letters' marks, so that "ayse",
// "AYŞE" and "Ayşe" find each other, and "ISMAIL" finds "İSMAİL".
QString folded(const QString& s) {
    QString t;
    t.reserve(s.size());
    for (const QChar c : s) {
        switch (c.unicode()) {
        case u'İ':
        case u'I':
        case u'ı':
            t += u'i';
            break;
        case u'Ş':
        case u'ş':
            t += u's';
            break;
        case u'Ç':
        case u'ç':
            t += u'c';
            break;
        case u'Ğ':
        case u'ğ':
            t += u'g';
            break;
        case u'Ö':
        case u'ö':
            t += u'o';
            break;
        case u'Ü':
        case u'ü':
            t += u'u';
            break;
        case 0x0307:
            break; // the dot of a decomposed İ
        default:
            t += c;
        }
    }
    // The Turkish letters are mapped first, since case folding alone would turn 'İ' into "i"
    // followed by a combining dot, and 'ı' would stay as it is. For example, "İSMAİL" becomes
    // "iSMAiL" and then "ismail".
    return t.toCaseFolded();
}

QString searchText(const TestEntry& e) {
    // The fields are joined with line breaks, so a typed term without one cannot match across the
    // end of one field and the start of the next.
    return folded(QStringList{e.specimen, e.grade, e.owner, e.address, e.pafta, e.ada, e.parsel, e.yibf,
                              e.brn, e.labCode, e.reportNumber, e.workbook, e.testTypeName}
                      .join(u'\n'));
}

QString likeText(const QString& s) {
    QString t = folded(s);
    // Backslashes are escaped first, so the escapes added for '%' and '_' are not doubled. For
    // example, "50%_" becomes "%50\%\_%".
    t.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'%', QLatin1String("\\%"))
        .replace(u'_', QLatin1String("\\_"));
    return u'%' + t + u'%';
}

QString sqlError(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    // The driver's own text is preferred; Qt's text is used only when the driver gave none.
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
}

Fault faultOf(const QSqlError& e, bool sqlite) {
    const QString code = e.nativeErrorCode();
    if (sqlite) {
        bool number = false;
        // For example, an extended code of 261 gives 261 & 0xff = 5, which is busy and so counts
        // as locked.
        const int primary = code.toInt(&number) & 0xff; // an extended code's primary part
        if (!number) return e.type() == QSqlError::ConnectionError ? Fault::Unreachable : Fault::Other;
        switch (primary) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return Fault::Locked;
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return Fault::NotADatabase;
        case 3:  // SQLITE_PERM
        case 8:  // SQLITE_READONLY
        case 23: // SQLITE_AUTH
            return Fault::NoPermission;
        case 14: // SQLITE_CANTOPEN
            return Fault::Unreachable;
        default:
            return Fault::Other;
        }
    }
    if (code == u"55P03" || code == u"40P01") return Fault::Locked; // lock not available, deadlock
    if (code == u"57014") return Fault::TimedOut;                   // statement timeout
    if (code == u"42501" || code == u"28000" || code == u"28P01") return Fault::NoPermission;
    // SQLSTATE class 08 covers failed connections, 3D000 a database that does not exist, and class
    // 57P a server that is shutting down or cannot be reached.
    if (code.startsWith(u"08") || code == u"3D000" || code.startsWith(u"57P")) return Fault::Unreachable;
    if (code.isEmpty() && e.type() == QSqlError::ConnectionError) return Fault::Unreachable;
    return Fault::Other;
}

} // namespace kts::archive
