// The archive's database: the connection with its bounds, the schema and its migrations, and
// applying updates. Every statement is written once for both engines; the differences of dialect
// (the self-numbering key, the binary type, the byte-wise collation) are filled in by the migration.
#include "archive/pg_uri.h"
#include "archive/store_impl.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <set>

namespace kts::archive {

namespace {

// ---- schema --------------------------------------------------------------------------------------

// Migration N brings the schema from version N-1 to N. Never change one that has shipped: add one.
const std::vector<std::vector<const char*>> Migrations = {
    {
        "CREATE TABLE tests (identity TEXT {C} PRIMARY KEY, workbook TEXT NOT NULL, saved_at TEXT NOT NULL,"
        " test_type TEXT NOT NULL, test_type_name TEXT NOT NULL, page INTEGER NOT NULL, slot INTEGER NOT "
        "NULL,"
        " test_date TEXT {C} NOT NULL, test_time TEXT {C} NOT NULL, press_serial INTEGER, specimen TEXT, "
        "grade TEXT,"
        " diameter DOUBLE PRECISION, owner TEXT, address TEXT, pafta TEXT, ada TEXT, parsel TEXT, yibf TEXT,"
        " brn TEXT, lab_code TEXT, report_number TEXT, report_date TEXT, verdict TEXT,"
        " search_text TEXT {C} NOT NULL, owner_key TEXT {C} NOT NULL, deleted INTEGER NOT NULL DEFAULT 0)",
        // The long texts apart, so that a search reads narrow rows.
        "CREATE TABLE details (identity TEXT {C} PRIMARY KEY, stored_values TEXT NOT NULL, evaluation TEXT,"
        " verdicts TEXT)",
        "CREATE VIEW test_view AS SELECT t.*, d.stored_values, d.evaluation, d.verdicts FROM tests t"
        " JOIN details d ON d.identity = t.identity",
        // Newest first, and the free text in the index itself: a search walks the index alone.
        "CREATE INDEX tests_order ON tests (test_date, test_time, identity, deleted, search_text)",
        "CREATE INDEX tests_workbook ON tests (workbook)",
        "CREATE INDEX tests_yibf ON tests (yibf)",
        "CREATE TABLE records (identity TEXT {C} PRIMARY KEY, record {BLOB} NOT NULL)",
        "CREATE TABLE history (id {ID}, identity TEXT {C} NOT NULL, changed_at TEXT NOT NULL, field TEXT NOT "
        "NULL,"
        " old_value TEXT, new_value TEXT, cause TEXT NOT NULL, os_user TEXT, program_version TEXT,"
        " workbook TEXT)",
        "CREATE INDEX history_identity ON history (identity)",
        // PostgreSQL only, and only where the server allows it: a trigram index finds a free text
        // without reading every row. Without it a search is as correct, and slower.
        "{PG-OPTIONAL}CREATE EXTENSION IF NOT EXISTS pg_trgm",
        "{PG-OPTIONAL}CREATE INDEX tests_text ON tests USING gin (search_text gin_trgm_ops)",
    },
    {
        // When the held values were made in the workbook: a late update never replaces newer ones.
        "ALTER TABLE tests ADD COLUMN changed_at TEXT {C} NOT NULL DEFAULT ''",
        "UPDATE tests SET changed_at = saved_at",
        // A search by grade and diameter reads the index, newest first.
        "CREATE INDEX tests_grade ON tests (grade, diameter, test_date, test_time, identity)",
    },
    {
        // The presses' verification records, one per press (the record as eval::toJson gives it);
        // their changes go to the history like a test's.
        "CREATE TABLE equipment (serial TEXT {C} PRIMARY KEY, name TEXT NOT NULL, record TEXT NOT NULL,"
        " changed_at TEXT NOT NULL)",
        // The tests of one press between two dates, newest first, read off the index alone.
        "CREATE INDEX tests_press ON tests (press_serial, test_date, test_time, identity)",
    },
};

// The 25 columns written from a test besides the three derived ones; writeTest builds its INSERT
// column list and its UPDATE assignments from this one text, so the order here must match the
// order of the values it binds.
const char TestColumns[] = "identity, workbook, saved_at, test_type, test_type_name, page, slot, test_date,"
                           " test_time, press_serial, specimen, grade, diameter, owner, address, pafta, ada,"
                           " parsel, yibf, brn, lab_code, report_number, report_date, verdict, deleted";
// What a search returns: the test's columns and its details (the view test_view joins them).

// A text is bound as a text, also an empty one (a null QString would become NULL).
QVariant bindable(const QVariant& v) {
    // Any other value, a null variant or a number included, passes through unchanged.
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QVariant(QStringLiteral(""));
    return v;
}

} // namespace

// ---- the connection --------------------------------------------------------------------------------

void Archive::Impl::close() {
    // An empty name means no connection was ever registered, or it was already removed, so a
    // second close does nothing.
    if (name.isEmpty()) return;
    db.close();
    // The handle is dropped before removeDatabase, since Qt removes a named connection cleanly
    // only when no QSqlDatabase still refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    name.clear();
}

bool Archive::Impl::connect() {
    close();
    // A fresh name each time keeps several archives, and a reconnected one, apart in Qt's
    // process-wide registry of connections.
    name = QStringLiteral("kts-archive-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (sqlite()) {
        const QFileInfo fi(connection.target);
        // Checked first so that a missing folder is reported as such, rather than as a failure to
        // open the file.
        if (!fi.absoluteDir().exists()) {
            error = connection.target + QStringLiteral(": the folder does not exist");
            return false;
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(connection.target);
        // A writer on another station holds the file for at most this long before a statement here
        // fails as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
    } else {
        QString why;
        const auto u = parsePgUri(connection.target, &why);
        // On failure `why` holds the parser's reason, and that becomes the error.
        if (!u) {
            error = why;
            return false;
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // Host, user and database go through Qt's quoting; the options are built here from checked
        // values only.
        if (!u->host.isEmpty()) db.setHostName(u->host);
        if (u->port > 0) db.setPort(u->port);
        if (!u->user.isEmpty()) db.setUserName(u->user);
        if (!u->dbname.isEmpty()) db.setDatabaseName(u->dbname);
        // A connect_timeout given in the address wins; zero or less falls back to the program's
        // bound, ConnectTimeoutSeconds.
        QStringList options = {QStringLiteral("connect_timeout=%1")
                                   .arg(u->connectTimeout > 0 ? u->connectTimeout : ConnectTimeoutSeconds),
                               QStringLiteral("keepalives=1"),
                               QStringLiteral("keepalives_idle=%1").arg(KeepaliveIdleSeconds),
                               QStringLiteral("keepalives_interval=%1").arg(KeepaliveIntervalSeconds),
                               QStringLiteral("keepalives_count=%1").arg(KeepaliveCount),
                               QStringLiteral("tcp_user_timeout=%1").arg(TcpUserTimeoutMs)};
        if (!u->sslmode.isEmpty()) options << QStringLiteral("sslmode=") + u->sslmode;
        if (!u->service.isEmpty()) options << QStringLiteral("service=") + u->service;
        options << QStringLiteral("application_name=") +
                       (u->applicationName.isEmpty() ? QStringLiteral("kts812") : u->applicationName);
        // Qt's PostgreSQL driver takes its connect options as one text with ';' between them.
        db.setConnectOptions(options.join(u';'));
    }
    // The error names the connection and carries the driver's message, through fail.
    if (!db.open()) return fail(connection.describe(), db.lastError());
    if (sqlite()) {
        // The first read tells a damaged or foreign file before anything is written to it.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            return fail(connection.describe(), q.lastError());
        // The statement is finished so that it does not stay open while the next one runs.
        q.finish();
        // A reading session is kept from writing by SQLite itself.
        if (!writable && !exec(QStringLiteral("PRAGMA query_only = 1"), connection.describe())) return false;
    } else {
        // Evaluation stops at the first failing setting, and its error is kept.
        if (!exec(QStringLiteral("SET client_min_messages TO WARNING"), connection.describe()) ||
            !exec(QStringLiteral("SET statement_timeout = %1").arg(StatementTimeoutMs),
                  connection.describe()) ||
            !exec(QStringLiteral("SET lock_timeout = %1").arg(LockTimeoutMs), connection.describe()) ||
            !exec(QStringLiteral("SET idle_in_transaction_session_timeout = %1").arg(IdleInTransactionMs),
                  connection.describe()))
            return false;
        // A reading session is kept from writing by the server, as the SQLite branch is by
        // query_only.
        if (!writable && !exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"),
                               connection.describe()))
            return false;
    }
    // Here `writable` is true only when this session replaces one that had already been made
    // writable, which is what reconnectIfLost relies on.
    if (writable) {
        // Cleared so that prepareWrite does not return at once, and instead makes the new session
        // writable and checks its schema again.
        writable = false; // the fresh session is made writable again
        return prepareWrite();
    }
    return true;
}

bool Archive::Impl::reconnectIfLost() {
    {
        // The query lives in its own scope so that it is gone before connect() closes and removes
        // the connection.
        QSqlQuery q(db);
        if (db.isOpen() && q.exec(QStringLiteral("SELECT 1")) && q.next()) return true;
    }
    // The error of the failed call is kept, so that a failed reconnect reports both, as "first
    // failure; reconnect failure".
    const QString lost = error;
    if (connect()) return true;
    error = lost + QStringLiteral("; ") + error;
    return false;
}

std::optional<int> Archive::Impl::version() {
    QSqlQuery q(db);
    // The caller must know that schema_migrations exists; readVersion probes for it first.
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations"))) {
        fail(QStringLiteral("schema version"), q.lastError());
        return std::nullopt;
    }
    // An empty table gives MAX as NULL, and that counts as version 0.
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
}

// The stored schema version, 0 when the database has none of the archive's tables; read without
// writing anything.
bool Archive::Impl::readVersion() {
    QSqlQuery q(db);
    // The probe asks the catalogue instead of touching schema_migrations, so a read-only session
    // on an empty database gets 0 rather than an error.
    const QString probe =
        sqlite() ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = "
                                  "'schema_migrations'")
                 : QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE tablename = "
                                  "'schema_migrations' AND schemaname = current_schema()");
    if (!q.exec(probe) || !q.next()) return fail(connection.describe(), q.lastError());
    const bool present = q.value(0).toInt() > 0;
    q.finish();
    storedVersion = 0;
    if (present) {
        const auto v = version();
        if (!v) return false;
        storedVersion = *v;
    }
    // With three migrations, a stored version of 4 is refused, because this program cannot know
    // the newer schema.
    if (storedVersion > int(Migrations.size())) {
        error = QStringLiteral("%1: the archive's schema version %2 is newer than this program's (%3)")
                    .arg(connection.describe())
                    .arg(storedVersion)
                    .arg(Migrations.size());
        return false;
    }
    return true;
}

bool Archive::Impl::prepareWrite() {
    // Once a session is writable with a current schema, later calls cost nothing.
    if (writable) return true;
    if (sqlite()) {
        if (!exec(QStringLiteral("PRAGMA query_only = 0"), connection.describe())) return false;
        // Readers never wait for a writer, and a commit needs no flush to disk: a crash may lose the
        // last updates, never the file's consistency (the workbooks are the record). The mode is
        // the file's own once set; its answer is checked, since SQLite keeps the old mode silently.
        QSqlQuery q(db);
        // The current mode is read first, so a file already in WAL is not asked to change.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode")) || !q.next())
            return fail(connection.describe(), q.lastError());
        if (q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            q.finish();
            if (!q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !q.next())
                return fail(connection.describe(), q.lastError());
            // SQLite answers with the mode it actually uses, so an answer other than "wal" means
            // the change did not take.
            if (q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
                error = QStringLiteral("%1: the file cannot keep a write-ahead log (journal mode %2)")
                            .arg(connection.describe(), q.value(0).toString());
                return false;
            }
        }
        q.finish();
        if (!exec(QStringLiteral("PRAGMA synchronous = NORMAL"), connection.describe())) return false;
    } else if (!exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE"),
                     connection.describe())) {
        return false;
    }
    // The version is read again here, since another station may have migrated the schema after
    // this session opened.
    if (!readVersion()) return false;
    // migrate() is run only when the schema is behind this program; a newer schema has already
    // failed in readVersion.
    if (storedVersion < int(Migrations.size()) && !migrate()) return false;
    writable = true;
    return true;
}

bool Archive::Impl::migrate() {
    // Two stations may start together: the one that loses the race finds the work done and reads again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // When this fails, the next attempt runs, and after three the last error is the one
        // reported.
        if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY,"
                                 " applied_at TEXT NOT NULL)"),
                  connection.describe()))
            continue;
        // Under SQLite, BEGIN IMMEDIATE takes the write lock before the version is read. Under
        // PostgreSQL, a station that loses the race fails on what the other station committed,
        // such as a table that now exists or a version key already taken; it rolls back and reads
        // the new version on its next attempt.
        if (!begin()) continue;
        const auto v = version();
        if (!v) {
            rollback();
            continue;
        }
        if (*v > int(Migrations.size())) {
            rollback();
            error = QStringLiteral("%1: the archive's schema version %2 is newer than this program's (%3)")
                        .arg(connection.describe())
                        .arg(*v)
                        .arg(Migrations.size());
            return false;
        }
        bool ok = true;
        // Starting at the stored version: from version 1, the migrations at indexes 1 and 2 run,
        // bringing the schema to 3.
        for (int m = *v; ok && m < int(Migrations.size()); ++m) {
            for (const char* statement : Migrations[std::size_t(m)]) {
                QString sql = QString::fromLatin1(statement);
                if (sql.startsWith(QLatin1String("{PG-OPTIONAL}"))) {
                    if (sqlite()) continue;
                    // 13 is the length of "{PG-OPTIONAL}".
                    sql.remove(0, 13);
                    // The savepoint keeps a refused optional statement from aborting the whole
                    // PostgreSQL transaction; only the statement is undone.
                    exec(QStringLiteral("SAVEPOINT optional"));
                    if (!exec(sql)) exec(QStringLiteral("ROLLBACK TO SAVEPOINT optional"));
                    exec(QStringLiteral("RELEASE SAVEPOINT optional"));
                    // Whatever the optional statement left in `error` is dropped, so its failure
                    // never shows.
                    error.clear();
                    continue;
                }
                sql.replace(QLatin1String("{ID}"), sqlite()
                                                       ? QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                       : QLatin1String("BIGSERIAL PRIMARY KEY"));
                sql.replace(QLatin1String("{BLOB}"),
                            sqlite() ? QLatin1String("BLOB") : QLatin1String("BYTEA"));
                // Dates, times, identities and the folded search texts compare byte by byte: the
                // server's language rules would only make sorting and matching them slow.
                sql.replace(QLatin1String("{C}"),
                            sqlite() ? QLatin1String("") : QLatin1String("COLLATE \"C\""));
                // The error names the migration by its number, counted from 1.
                if (!(ok = exec(sql, QStringLiteral("migration %1").arg(m + 1)))) break;
            }
            if (!ok) break;
            QSqlQuery q(db);
            // Each migration gets its own row, so a version counts as applied only together with
            // its statements, in the same transaction.
            q.prepare(QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"));
            q.addBindValue(m + 1);
            q.addBindValue(isoTime(QDateTime::currentDateTimeUtc()));
            if (!q.exec()) ok = fail(QStringLiteral("migration %1").arg(m + 1), q.lastError());
        }
        // storedVersion is updated only after the commit succeeds.
        if (ok && commit()) {
            storedVersion = int(Migrations.size());
            return true;
        }
        // After a failed statement or commit, this attempt is undone before the next one starts.
        rollback();
    }
    return false;
}

// ---- applying updates ------------------------------------------------------------------------------

bool Archive::Impl::writeTest(const TestEntry& e, const QDateTime& changedAt, bool insert, bool* conflict) {
    QSqlQuery q(db);
    // The insert binds 28 values: the 25 of TestColumns, then search_text, owner_key and
    // changed_at. That is 27 "?, " and a last '?'.
    if (insert) {
        // Another station importing the same test at once: its row wins, and this one compares.
        q.prepare(QStringLiteral("INSERT INTO tests (%1, search_text, owner_key, changed_at) VALUES (%2)"
                                 " ON CONFLICT (identity) DO NOTHING")
                      .arg(QLatin1String(TestColumns), QString(QStringLiteral("?, ")).repeated(27) + u'?'));
    } else {
        // The result is "workbook = ?, saved_at = ?, … deleted = ?, ", that is 24 assignments,
        // with the three derived columns appended after them.
        QString set;
        for (QString c : QString::fromLatin1(TestColumns).split(u',')) {
            c = c.trimmed();
            if (c != u"identity") set += c + QStringLiteral(" = ?, ");
        }
        q.prepare(QStringLiteral(
                      "UPDATE tests SET %1search_text = ?, owner_key = ?, changed_at = ? WHERE identity = ?")
                      .arg(set));
    }
    // Listed in TestColumns' order, identity left out, and followed by the three derived columns.
    // An invalid date is bound as an empty text, not as NULL.
    const QVariantList values = {e.workbook,
                                 isoTime(e.savedAt),
                                 e.testType,
                                 e.testTypeName,
                                 e.page,
                                 e.slot,
                                 e.testDate.isValid() ? e.testDate.toString(Qt::ISODate) : QString(),
                                 e.testTime,
                                 e.pressSerial,
                                 e.specimen,
                                 e.grade,
                                 e.diameter,
                                 e.owner,
                                 e.address,
                                 e.pafta,
                                 e.ada,
                                 e.parsel,
                                 e.yibf,
                                 e.brn,
                                 e.labCode,
                                 e.reportNumber,
                                 e.reportDate,
                                 e.verdict,
                                 e.deleted ? 1 : 0,
                                 searchText(e),
                                 folded(e.owner),
                                 isoTime(changedAt)};
    // Identity is bound first for the insert's column list, and last for the update's WHERE
    // clause.
    if (insert) q.addBindValue(e.identity);
    for (const QVariant& v : values)
        q.addBindValue(bindable(v));
    if (!insert) q.addBindValue(e.identity);
    // Messages name a test by the first 12 characters of its identity.
    if (!q.exec()) return fail(QStringLiteral("test %1").arg(e.identity.left(12)), q.lastError());
    // A row that ON CONFLICT skipped reports zero rows affected; `conflict` tells this case apart
    // from a real failure.
    if (insert && q.numRowsAffected() == 0) {
        if (conflict) *conflict = true;
        error = QStringLiteral("test %1: added by another station at once").arg(e.identity.left(12));
        return false;
    }
    QSqlQuery t(db);
    // Both forms put identity last, so a single list of binds serves both.
    t.prepare(
        insert
            ? QStringLiteral(
                  "INSERT INTO details (stored_values, evaluation, verdicts, identity) VALUES (?, ?, ?, ?)")
            : QStringLiteral(
                  "UPDATE details SET stored_values = ?, evaluation = ?, verdicts = ? WHERE identity = ?"));
    for (const QVariant& v : QVariantList{valuesJson(e.values), QString::fromUtf8(e.evaluation),
                                          QString::fromUtf8(e.verdicts), e.identity})
        t.addBindValue(bindable(v));
    if (!t.exec()) return fail(QStringLiteral("test %1").arg(e.identity.left(12)), t.lastError());
    // With an empty record, the records table is left as it is, in an update as well as in an
    // insert.
    if (e.record.isEmpty()) return true;
    QSqlQuery r(db);
    r.prepare(insert ? QStringLiteral("INSERT INTO records (record, identity) VALUES (?, ?)")
                     : QStringLiteral("UPDATE records SET record = ? WHERE identity = ?"));
    r.addBindValue(e.record);
    r.addBindValue(e.identity);
    if (!r.exec()) return fail(QStringLiteral("record of test %1").arg(e.identity.left(12)), r.lastError());
    return true;
}

bool Archive::Impl::addHistory(const HistoryEntry& h) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO history (identity, changed_at, field, old_value, new_value, cause,"
                             " os_user, program_version, workbook) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& v : QVariantList{h.identity, isoTime(h.at), h.field, h.oldValue, h.newValue, h.cause,
                                          h.osUser, h.programVersion, h.workbook})
        q.addBindValue(bindable(v));
    if (!q.exec()) return fail(QStringLiteral("history"), q.lastError());
    return true;
}

bool Archive::Impl::applyTest(const WorkbookUpdate& u, const TestEntry& e, RecordSummary* s, bool retried) {
    QSqlQuery q(db);
    // The stored row is read together with its details: this is what decideTest compares the
    // update with.
    q.prepare(
        QStringLiteral("SELECT t.workbook, d.stored_values, d.evaluation, d.verdicts, t.deleted, t.changed_at"
                       " FROM tests t JOIN details d ON d.identity = t.identity WHERE t.identity = ?"));
    q.addBindValue(e.identity);
    if (!q.exec()) return fail(QStringLiteral("test %1").arg(e.identity.left(12)), q.lastError());
    std::optional<StoredTest> stored;
    if (q.next()) {
        stored.emplace();
        stored->workbook = q.value(0).toString();
        stored->values = valuesFrom(q.value(1).toString());
        stored->evaluation = q.value(2).toString().toUtf8();
        stored->verdicts = q.value(3).toString().toUtf8();
        stored->deleted = q.value(4).toInt() != 0;
        const QString at = q.value(5).toString();
        // An empty changed_at leaves the stored time unset.
        if (!at.isEmpty()) stored->changedAt = fromIso(at);
    }
    q.finish();
    // decideTest gives whether to write, the entry to write, the history entries and the kind of
    // change; this method only carries them out.
    const TestDecision d = decideTest(u, e, stored);
    if (d.write) {
        bool conflict = false;
        // No stored row means an insert. The update's time becomes the row's changed_at.
        if (!writeTest(d.entry, u.at, !stored, &conflict)) {
            // Added by another session since the read: compare with its row instead.
            if (conflict && !retried) {
                error.clear();
                return applyTest(u, e, s, true);
            }
            return false;
        }
    }
    // Each history entry the decision gives is written, even when nothing in the test itself is
    // written.
    for (const HistoryEntry& h : d.history)
        if (!addHistory(h)) return false;
    switch (d.kind) {
    case TestDecision::Kind::Added:
        ++s->added;
        break;
    case TestDecision::Kind::Changed:
        ++s->changed;
        break;
    case TestDecision::Kind::Unchanged:
    // An update older than the stored values counts as unchanged.
    case TestDecision::Kind::Older:
        ++s->unchanged;
        break;
    }
    return true;
}

bool Archive::Impl::apply(const WorkbookUpdate& u, RecordSummary* s) {
    *s = {};
    if (!prepareWrite()) return false;
    // One transaction holds the whole workbook: any failure below rolls back every test of this
    // update.
    if (!begin()) return false;
    auto abort = [&] {
        rollback();
        return false;
    };
    std::set<QString> present;
    for (const TestEntry& e : u.tests) {
        present.insert(e.identity);
        if (!applyTest(u, e, s)) return abort();
    }
    // Only a save of the workbook itself looks for removed tests; an import leaves the workbook's
    // other tests alone.
    if (!u.import) {
        // The tests this workbook held at its last save and holds no more.
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT identity, changed_at FROM tests WHERE workbook = ? AND deleted = 0"));
        q.addBindValue(u.workbook);
        // fail always returns false, so abort runs too: it rolls back, and the result stays false.
        if (!q.exec()) return fail(QStringLiteral("deleted tests"), q.lastError()) || abort();
        QStringList gone;
        while (q.next()) {
            // A test the update still holds was already handled above.
            if (present.count(q.value(0).toString())) continue;
            StoredTest held;
            if (!q.value(1).toString().isEmpty()) held.changedAt = fromIso(q.value(1).toString());
            // marksDeleted decides from the update and the stored time; only the identities are
            // collected while the SELECT is open.
            if (marksDeleted(u, held)) gone << q.value(0).toString();
        }
        // The read is finished before the updates below run on the same connection.
        q.finish();
        for (const QString& id : gone) {
            QSqlQuery m(db);
            m.prepare(QStringLiteral(
                "UPDATE tests SET deleted = 1, saved_at = ?, changed_at = ? WHERE identity = ?"));
            m.addBindValue(isoTime(u.at));
            m.addBindValue(isoTime(u.at));
            m.addBindValue(id);
            if (!m.exec()) return fail(QStringLiteral("deleted tests"), m.lastError()) || abort();
            HistoryEntry h{id,
                           u.at,
                           QStringLiteral("test"),
                           QStringLiteral("present"),
                           QStringLiteral("deleted"),
                           QString::fromLatin1(causeName(Cause::Deleted)),
                           u.osUser,
                           u.programVersion,
                           u.workbook};
            if (!addHistory(h)) return abort();
            ++s->deleted;
        }
    }
    if (!commit()) return abort();
    return true;
}

// ---- the public face ---------------------------------------------------------------------------------

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Archive::~Archive() = default;

std::unique_ptr<Archive> Archive::open(const Connection& c, QString* error, Access access) {
    auto impl = std::make_unique<Impl>();
    impl->connection = c;
    impl->access = access;
    // A reading archive only connects and reads the version; a writing one also prepares writing,
    // creating or migrating the schema.
    if (!impl->connect() || !impl->readVersion() || (access == Access::Write && !impl->prepareWrite())) {
        if (error) *error = impl->error;
        return nullptr;
    }
    return std::unique_ptr<Archive>(new Archive(std::move(impl)));
}

const Connection& Archive::connection() const {
    return impl_->connection;
}

void Archive::refreshStatistics() {
    // ANALYZE stores statistics, so the session is made writable first; when that fails, nothing
    // runs.
    if (impl_->prepareWrite()) impl_->exec(QStringLiteral("ANALYZE"));
}

QString Archive::journalMode() {
    // Only SQLite has a journal mode; PostgreSQL gets an empty text.
    if (!impl_->sqlite()) return {};
    QSqlQuery q(impl_->db);
    // Lower case, so "WAL" and "wal" compare equal; a failed read gives an empty text.
    return q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() ? q.value(0).toString().toLower()
                                                                     : QString();
}

int Archive::schemaVersion() {
    // The value from the last readVersion or migration, with no query run.
    return impl_->storedVersion;
}

bool Archive::apply(const WorkbookUpdate& u, RecordSummary* summary, QString* error) {
    RecordSummary s;
    bool ok = impl_->apply(u, &s);
    // A connection the server dropped (a restart, an idle timeout) is made again once.
    if (!ok && impl_->reconnectIfLost()) {
        impl_->error.clear();
        ok = impl_->apply(u, &s);
    }
    if (!ok && error) *error = impl_->error;
    // A failure gives an empty summary, never the partial counts of the rolled-back attempt.
    if (summary) *summary = ok ? s : RecordSummary{};
    return ok;
}

} // namespace kts::archive
