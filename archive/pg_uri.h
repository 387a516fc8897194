#pragma once
// The one reader of a PostgreSQL connection URI: what Connection::parse checks and what the
// connection is made from. Only the options named in PgUri are taken; anything else is refused, and
// every value is checked against the characters its option can hold, so that nothing in a URI can
// reach the server's connection string as an option of its own (a password, another host, another
// sslmode).
#include <QString>
#include <QStringList>

#include <optional>

namespace kts::archive {

struct PgUri {
    QString host; // a host name, an address, or the folder of a Unix socket
    int port = 0; // 0: libpq's default
    QString user;
    QString dbname;
    QString service;
    QString sslmode;
    int connectTimeout = 0; // seconds; 0: the archive's own bound
    QString applicationName;
};

// Reads `uri` ("postgresql://" or "postgres://"). The message on refusal never repeats the URI
// (it may hold a password).
std::optional<PgUri> parsePgUri(const QString& uri, QString* error);

} // namespace kts::archive
