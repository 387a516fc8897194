// Where the archive lives: a SQLite file, or a PostgreSQL URI read by one parser that takes only the
// options it names.
#include "archive/archive.h"
#include "archive/pg_uri.h"

#include "model/config.h"

#include <QDir>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>

namespace kts::archive {

namespace {

const char PasswordRefused[] = "archive connection: a password is never stored; give it in ~/.pgpass, a "
                               "service file or PGPASSWORD";

// A name (user, database, service, application): letters, digits and "_.-".
bool plainName(const QString& v, bool unicodeLetters) {
    if (v.isEmpty() || v.size() > 63 * 4) return false;
    for (const QChar c : v) {
        const bool ascii = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'.' || c == u'-';
        if (!ascii && !(unicodeLetters && c.unicode() > 127 && c.isLetterOrNumber())) return false;
    }
    return true;
}

// A host name, an address ("10.0.0.5", "::1") or the absolute folder of a Unix socket.
bool plainHost(const QString& v) {
    if (v.isEmpty() || v.size() > 255) return false;
    for (const QChar c : v) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        QStringView(u"_.-/:~+").contains(c);
        if (!ok) return false;
    }
    return true;
}

std::optional<int> number(const QString& v, int min, int max) {
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < min || n > max || v.startsWith(u'+')) return std::nullopt;
    return n;
}

} // namespace

std::optional<PgUri> parsePgUri(const QString& text, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<PgUri> {
        if (error) *error = QStringLiteral("archive connection: ") + why;
        return std::nullopt;
    };
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("postgresql://")) && !t.startsWith(QLatin1String("postgres://")))
        return fail(QStringLiteral("not a postgresql:// URI"));
    // The password check comes first and reads the raw text: whatever else is wrong with the URI,
    // the message never shows it.
    const qsizetype authorityEnd = [&] {
        const qsizetype from = t.indexOf(QLatin1String("//")) + 2;
        qsizetype e = t.size();
        for (const QChar c : {u'/', u'?', u'#'}) {
            const qsizetype i = t.indexOf(c, from);
            if (i >= 0) e = std::min(e, i);
        }
        return e;
    }();
    const qsizetype authorityStart = t.indexOf(QLatin1String("//")) + 2;
    const QString authority = t.mid(authorityStart, authorityEnd - authorityStart);
    const qsizetype at = authority.lastIndexOf(u'@');
    if (at >= 0 && authority.left(at).contains(u':')) {
        if (error) *error = QString::fromLatin1(PasswordRefused);
        return std::nullopt;
    }
    const QUrl url(t, QUrl::StrictMode);
    if (!url.isValid()) return fail(QStringLiteral("not a valid URI"));
    if (url.hasFragment()) return fail(QStringLiteral("a URI with a fragment (#) is not taken"));
    if (!url.password().isEmpty()) {
        if (error) *error = QString::fromLatin1(PasswordRefused);
        return std::nullopt;
    }
    PgUri u;
    u.user = url.userName(QUrl::FullyDecoded);
    if (!u.user.isEmpty() && !plainName(u.user, true))
        return fail(QStringLiteral("the user name holds characters a user name cannot"));
    u.host = url.host(QUrl::FullyDecoded);
    if (!u.host.isEmpty() && !plainHost(u.host))
        return fail(QStringLiteral("the host holds characters a host cannot"));
    if (url.port() > 0) u.port = url.port();
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.isEmpty() && path != u"/") {
        u.dbname = path.mid(1);
        if (!plainName(u.dbname, true))
            return fail(QStringLiteral("the database name holds characters a database name cannot"));
    }

    QSet<QString> seen;
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"password" || key == u"passfile") {
            if (error) *error = QString::fromLatin1(PasswordRefused);
            return std::nullopt;
        }
        if (seen.contains(key)) return fail(QStringLiteral("the option \"%1\" is given twice").arg(key));
        seen.insert(key);
        if (key == u"host") {
            if (!plainHost(value) || !(value.startsWith(u'/') || !value.contains(u'/')))
                return fail(QStringLiteral("the option host holds characters a host cannot"));
            u.host = value;
        } else if (key == u"port") {
            const auto n = number(value, 1, 65535);
            if (!n) return fail(QStringLiteral("the option port is not a port number"));
            u.port = *n;
        } else if (key == u"dbname" || key == u"user" || key == u"service" || key == u"application_name") {
            if (!plainName(value, key == u"dbname" || key == u"user"))
                return fail(
                    QStringLiteral("the option %1 may hold only letters, digits and \"_.-\"").arg(key));
            (key == u"dbname"    ? u.dbname
             : key == u"user"    ? u.user
             : key == u"service" ? u.service
                                 : u.applicationName) = value;
        } else if (key == u"sslmode") {
            static const QStringList modes = {"disable", "allow",     "prefer",
                                              "require", "verify-ca", "verify-full"};
            if (!modes.contains(value))
                return fail(QStringLiteral("the option sslmode is not one of %1").arg(modes.join(u", ")));
            u.sslmode = value;
        } else if (key == u"connect_timeout") {
            const auto n = number(value, 1, 600);
            if (!n) return fail(QStringLiteral("the option connect_timeout is not 1 to 600 seconds"));
            u.connectTimeout = *n;
        } else {
            return fail(QStringLiteral("the option \"%1\" is not taken (host, port, dbname, user, service,"
                                       " sslmode, connect_timeout, application_name are)")
                            .arg(plainName(key, false) ? key : QStringLiteral("?")));
        }
    }
    if (u.dbname.isEmpty() && u.service.isEmpty()) return fail(QStringLiteral("names no database"));
    return u;
}

std::optional<Connection> Connection::parse(const QString& text, const QString& workFolder, QString* error) {
    const QString t = text.trimmed();
    Connection c;
    if (t.startsWith(QLatin1String("postgresql://")) || t.startsWith(QLatin1String("postgres://"))) {
        if (!parsePgUri(t, error)) return std::nullopt;
        c.engine = Engine::PostgreSQL;
        c.target = t;
        return c;
    }
    if (t.contains(QLatin1String("://"))) {
        if (error) *error = QStringLiteral("archive connection: only postgresql:// URIs or file paths");
        return std::nullopt;
    }
    c.engine = Engine::SQLite;
    const QString file = t.isEmpty() ? QString::fromLatin1(DefaultFileName) : t;
    c.target =
        QDir::cleanPath(QDir(workFolder.isEmpty() ? QDir::currentPath() : workFolder).absoluteFilePath(file));
    return c;
}

QString Connection::text() const {
    return target;
}

QString Connection::describe() const {
    if (engine == Engine::SQLite) return target;
    const auto u = parsePgUri(target, nullptr);
    if (!u) return QStringLiteral("PostgreSQL");
    return QStringLiteral("PostgreSQL %1%2")
        .arg(u->host.isEmpty() ? QString() : u->host + u' ', u->dbname.isEmpty() ? u->service : u->dbname);
}

Connection configuredConnection(const ConfigData& c, const QString& workFolder, QString* error) {
    if (auto k = Connection::parse(c.ArchiveConnection, workFolder, error)) return *k;
    return *Connection::parse(QString(), workFolder, nullptr);
}

bool storeConnection(ConfigData& c, const QString& text, const QString& workFolder, QString* error) {
    const QString t = text.trimmed();
    if (t.size() > ArchiveConnectionMax) {
        if (error)
            *error =
                QStringLiteral("archive connection: longer than %1 characters").arg(ArchiveConnectionMax);
        return false;
    }
    if (!Connection::parse(t, workFolder, error)) return false;
    ShortString<50> probe;
    for (qsizetype i = 0; i < t.size(); i += 50) {
        probe = t.mid(i, 50);
        if (probe.str() != t.mid(i, 50)) {
            if (error)
                *error = QStringLiteral("archive connection: characters the configuration cannot keep");
            return false;
        }
    }
    c.ArchiveConnection = t;
    return true;
}

} // namespace kts::archive
