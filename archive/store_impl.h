#pragma once
// The archive's database connection, shared by the files that write, search and import (not part
// of the archive's interface).
#include "archive/archive.h"
#include "archive/policy.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace kts::archive {

// Bounds on every wait for the database: the recorder's thread, an import or a search never hangs
// on a server that stopped answering or on another station's lock.
inline constexpr int ConnectTimeoutSeconds = 3;    // reaching a PostgreSQL server
inline constexpr int StatementTimeoutMs = 15000;   // one statement on the server
inline constexpr int LockTimeoutMs = 5000;         // waiting for another station's row or table lock
inline constexpr int IdleInTransactionMs = 60000;  // a transaction left open by a stopped client
inline constexpr int KeepaliveIdleSeconds = 10;    // TCP keepalive: first probe after this idle time,
inline constexpr int KeepaliveIntervalSeconds = 3; // then a probe every this many seconds,
inline constexpr int KeepaliveCount = 3;           // this many unanswered probes drop the connection
inline constexpr int TcpUserTimeoutMs = 20000;     // unacknowledged data drops the connection
inline constexpr int SqliteBusyTimeoutMs = 2000;   // waiting for another writer of the SQLite file

// The key texts are compared by: lower case without the Turkish letters' marks, so that "ayse",
// "AYŞE" and "Ayşe" find each other, and "ISMAIL" finds "İSMAİL".
QString folded(const QString& s);
// `s` folded as a LIKE pattern that finds it anywhere, its wildcards taken literally (ESCAPE '\').
QString likeText(const QString& s);
QString searchText(const TestEntry& e);

QString isoTime(const QDateTime& t);
QDateTime fromIso(const QString& s);
QString sqlError(const QSqlError& e);
QString valuesJson(const QMap<QString, QString>& v);
QMap<QString, QString> valuesFrom(const QString& json);

struct Archive::Impl {
    Connection connection;
    Archive::Access access = Archive::Access::Read;
    QString name; // Qt's connection name
    QSqlDatabase db;
    QString error;
    int storedVersion = 0; // 0: no schema yet
    bool writable = false; // the session may write and the schema is current

    ~Impl() { close(); }
    void close();

    bool sqlite() const { return connection.engine == Connection::Engine::SQLite; }

    bool fail(const QString& what, const QSqlError& e) {
        error = what + QStringLiteral(": ") + sqlError(e);
        return false;
    }
    bool exec(const QString& sql, const QString& what = {}) {
        QSqlQuery q(db);
        if (!q.exec(sql)) return fail(what.isEmpty() ? sql.left(40) : what, q.lastError());
        return true;
    }
    bool begin() {
        return exec(sqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"),
                    QStringLiteral("begin"));
    }
    bool commit() { return exec(QStringLiteral("COMMIT"), QStringLiteral("commit")); }
    void rollback() {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
    }

    bool connect();
    // The connection still answers; when not, one fresh connection in the same state.
    bool reconnectIfLost();
    std::optional<int> version();
    bool readVersion();
    // Before the first write: the session may write, SQLite keeps a write-ahead log, the schema is
    // created or migrated.
    bool prepareWrite();
    bool migrate();
    bool apply(const WorkbookUpdate& u, RecordSummary* s);
    bool applyTest(const WorkbookUpdate& u, const TestEntry& e, RecordSummary* s, bool retried = false);
    bool addHistory(const HistoryEntry& h);
    // The table exists in the database (read without writing).
    std::optional<bool> hasTable(const QString& table);
    // False with `conflict` set when another session added the test first.
    bool writeTest(const TestEntry& e, const QDateTime& changedAt, bool insert, bool* conflict = nullptr);
    QString where(const SearchFilter& f, QVariantList* binds) const;
};

} // namespace kts::archive
