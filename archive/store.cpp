// The archive's database: the schema and its migrations, applying updates, searching, history and
// importing folders. Every statement is written once for both engines; the two differences of
// dialect (the self-numbering key and the binary type) are filled in by the migration.
#include "archive/archive.h"

#include "model/workbook.h"
#include "run/sonuclar.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <QVariant>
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
};

const char TestColumns[] = "identity, workbook, saved_at, test_type, test_type_name, page, slot, test_date,"
                           " test_time, press_serial, specimen, grade, diameter, owner, address, pafta, ada,"
                           " parsel, yibf, brn, lab_code, report_number, report_date, verdict, deleted";
// What a search returns: the test's columns and its details (the view test_view joins them).
const char EntryColumns[] = "identity, workbook, saved_at, test_type, test_type_name, page, slot, test_date,"
                            " test_time, press_serial, specimen, grade, diameter, owner, address, pafta, ada,"
                            " parsel, yibf, brn, lab_code, report_number, report_date, verdict, deleted,"
                            " stored_values, evaluation, verdicts";

QString isoTime(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODateWithMs);
}
QDateTime fromIso(const QString& s) {
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    t.setTimeSpec(Qt::UTC);
    return t;
}

QString valuesJson(const QMap<QString, QString>& v) {
    QJsonObject o;
    for (auto it = v.begin(); it != v.end(); ++it)
        o[it.key()] = it.value();
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}
QMap<QString, QString> valuesFrom(const QString& json) {
    QMap<QString, QString> v;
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
    return t.toCaseFolded();
}

QString searchText(const TestEntry& e) {
    return folded(QStringList{e.specimen, e.grade, e.owner, e.address, e.pafta, e.ada, e.parsel, e.yibf,
                              e.brn, e.labCode, e.reportNumber, e.workbook, e.testTypeName}
                      .join(u'\n'));
}

QString likeText(const QString& s) {
    QString t = folded(s);
    t.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'%', QLatin1String("\\%"))
        .replace(u'_', QLatin1String("\\_"));
    return u'%' + t + u'%';
}

// A text is bound as a text, also an empty one (a null QString would become NULL).
QVariant bindable(const QVariant& v) {
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QVariant(QStringLiteral(""));
    return v;
}

QString sqlError(const QSqlError& e) {
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
}

} // namespace

struct Archive::Impl {
    Connection connection;
    QString name; // Qt's connection name
    QSqlDatabase db;
    QString error;

    ~Impl() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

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
    bool migrate();
    std::optional<int> version();
    bool apply(const WorkbookUpdate& u, RecordSummary* s);
    bool applyTest(const WorkbookUpdate& u, const TestEntry& e, RecordSummary* s);
    bool addHistory(const HistoryEntry& h);
    bool writeTest(const TestEntry& e, bool insert);
    QString where(const SearchFilter& f, QVariantList* binds) const;
};

bool Archive::Impl::connect() {
    name = QStringLiteral("kts-archive-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (sqlite()) {
        const QFileInfo fi(connection.target);
        if (!fi.absoluteDir().exists()) {
            error = connection.target + QStringLiteral(": the folder does not exist");
            return false;
        }
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(connection.target);
        // A save waits this long at most for another station's write; then the outbox takes over.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=300"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        const QUrl url(connection.target);
        QUrlQuery query(url);
        QString host = url.host();
        if (query.hasQueryItem(QStringLiteral("host")))
            host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        query.removeAllQueryItems(QStringLiteral("host"));
        if (!host.isEmpty()) db.setHostName(host);
        if (url.port() > 0) db.setPort(url.port());
        if (!url.userName().isEmpty()) db.setUserName(url.userName());
        QString dbname = url.path().mid(1);
        if (query.hasQueryItem(QStringLiteral("dbname")))
            dbname = query.queryItemValue(QStringLiteral("dbname"), QUrl::FullyDecoded);
        query.removeAllQueryItems(QStringLiteral("dbname"));
        if (!dbname.isEmpty()) db.setDatabaseName(dbname);
        QStringList options;
        bool timeout = false;
        for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) {
            options << k + u'=' + v;
            timeout = timeout || k == u"connect_timeout";
        }
        // An unreachable server must not hold a save for long.
        if (!timeout) options << QStringLiteral("connect_timeout=3");
        db.setConnectOptions(options.join(u';'));
    }
    if (!db.open()) return fail(connection.describe(), db.lastError());
    if (sqlite()) {
        // The first read tells a damaged or foreign file before anything is written to it.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            return fail(connection.describe(), q.lastError());
        // Readers never wait for a writer, and a commit needs no flush to disk: a crash may lose
        // the last updates, never the file's consistency (the workbooks are the record).
        QSqlQuery w(db);
        w.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        w.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else if (!exec(QStringLiteral("SET client_min_messages TO WARNING"))) {
        return false;
    }
    return true;
}

std::optional<int> Archive::Impl::version() {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT MAX(version) FROM schema_migrations"))) {
        fail(QStringLiteral("schema version"), q.lastError());
        return std::nullopt;
    }
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
}

bool Archive::Impl::migrate() {
    // Two stations may start together: the one that loses the race finds the work done and reads again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY,"
                                 " applied_at TEXT NOT NULL)"),
                  connection.describe()))
            continue;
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
        for (int m = *v; ok && m < int(Migrations.size()); ++m) {
            for (const char* statement : Migrations[std::size_t(m)]) {
                QString sql = QString::fromLatin1(statement);
                if (sql.startsWith(QLatin1String("{PG-OPTIONAL}"))) {
                    if (sqlite()) continue;
                    sql.remove(0, 13);
                    exec(QStringLiteral("SAVEPOINT optional"));
                    if (!exec(sql)) exec(QStringLiteral("ROLLBACK TO SAVEPOINT optional"));
                    exec(QStringLiteral("RELEASE SAVEPOINT optional"));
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
                if (!(ok = exec(sql, QStringLiteral("migration %1").arg(m + 1)))) break;
            }
            if (!ok) break;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)"));
            q.addBindValue(m + 1);
            q.addBindValue(isoTime(QDateTime::currentDateTimeUtc()));
            if (!q.exec()) ok = fail(QStringLiteral("migration %1").arg(m + 1), q.lastError());
        }
        if (ok && commit()) return true;
        rollback();
    }
    return false;
}

bool Archive::Impl::writeTest(const TestEntry& e, bool insert) {
    QSqlQuery q(db);
    if (insert) {
        q.prepare(QStringLiteral("INSERT INTO tests (%1, search_text, owner_key) VALUES (%2)")
                      .arg(QLatin1String(TestColumns), QString(QStringLiteral("?, ")).repeated(26) + u'?'));
    } else {
        QString set;
        for (QString c : QString::fromLatin1(TestColumns).split(u',')) {
            c = c.trimmed();
            if (c != u"identity") set += c + QStringLiteral(" = ?, ");
        }
        q.prepare(
            QStringLiteral("UPDATE tests SET %1search_text = ?, owner_key = ? WHERE identity = ?").arg(set));
    }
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
                                 folded(e.owner)};
    if (insert) q.addBindValue(e.identity);
    for (const QVariant& v : values)
        q.addBindValue(bindable(v));
    if (!insert) q.addBindValue(e.identity);
    if (!q.exec()) return fail(QStringLiteral("test %1").arg(e.identity.left(12)), q.lastError());
    QSqlQuery t(db);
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

bool Archive::Impl::applyTest(const WorkbookUpdate& u, const TestEntry& e, RecordSummary* s) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT workbook, stored_values, evaluation, verdicts, deleted FROM test_view WHERE identity = ?"));
    q.addBindValue(e.identity);
    if (!q.exec()) return fail(QStringLiteral("test %1").arg(e.identity.left(12)), q.lastError());
    if (!q.next()) {
        ++s->added;
        return writeTest(e, true);
    }
    const QString workbook = q.value(0).toString();
    const QMap<QString, QString> old = valuesFrom(q.value(1).toString());
    const bool sameEvaluation = q.value(2).toString() == QString::fromUtf8(e.evaluation) &&
                                q.value(3).toString() == QString::fromUtf8(e.verdicts);
    const bool wasDeleted = q.value(4).toInt() != 0;
    q.finish();

    std::vector<HistoryEntry> rows;
    auto row = [&](const QString& field, const QString& before, const QString& after,
                   const HistoryEntry* reported) {
        HistoryEntry h;
        h.identity = e.identity;
        h.at = reported ? reported->at : u.at;
        h.field = field;
        h.oldValue = before;
        h.newValue = after;
        h.cause = reported ? reported->cause
                           : QString::fromLatin1(causeName(u.import ? Cause::Import : Cause::Workbook));
        h.osUser = u.osUser;
        h.programVersion = u.programVersion;
        h.workbook = u.workbook;
        rows.push_back(h);
    };
    // The cause reported for the value, else the last reported for the test, else none.
    auto reportedFor = [&](const QString& field) -> const HistoryEntry* {
        const HistoryEntry* forTest = nullptr;
        const HistoryEntry* forField = nullptr;
        for (const HistoryEntry& c : u.causes) {
            if (c.identity != e.identity) continue;
            forTest = &c;
            if (c.field == field) forField = &c;
        }
        return forField ? forField : forTest;
    };
    std::set<QString> fields;
    for (auto it = old.begin(); it != old.end(); ++it)
        fields.insert(it.key());
    for (auto it = e.values.begin(); it != e.values.end(); ++it)
        fields.insert(it.key());
    for (const QString& f : fields) {
        const QString before = old.value(f), after = e.values.value(f);
        if (before != after) row(f, before, after, reportedFor(f));
    }
    if (wasDeleted && !u.import) {
        row(QStringLiteral("test"), QStringLiteral("deleted"), QStringLiteral("present"), nullptr);
        rows.back().cause = QString::fromLatin1(causeName(Cause::Restored));
    }
    const bool moved = !u.import && workbook != e.workbook;
    if (rows.empty() && sameEvaluation && !moved) {
        ++s->unchanged;
        return true;
    }
    if (rows.empty() && u.import) {
        ++s->unchanged;
        return true;
    }
    TestEntry w = e;
    if (u.import) {
        w.workbook = workbook;
        w.deleted = wasDeleted;
    }
    if (!writeTest(w, false)) return false;
    for (const HistoryEntry& h : rows)
        if (!addHistory(h)) return false;
    if (rows.empty())
        ++s->unchanged;
    else
        ++s->changed;
    return true;
}

bool Archive::Impl::apply(const WorkbookUpdate& u, RecordSummary* s) {
    *s = {};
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
    if (!u.import) {
        // The tests this workbook held at its last save and holds no more.
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT identity FROM tests WHERE workbook = ? AND deleted = 0"));
        q.addBindValue(u.workbook);
        if (!q.exec()) return fail(QStringLiteral("deleted tests"), q.lastError()) || abort();
        QStringList gone;
        while (q.next())
            if (!present.count(q.value(0).toString())) gone << q.value(0).toString();
        for (const QString& id : gone) {
            QSqlQuery m(db);
            m.prepare(QStringLiteral("UPDATE tests SET deleted = 1, saved_at = ? WHERE identity = ?"));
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

QString Archive::Impl::where(const SearchFilter& f, QVariantList* b) const {
    QStringList w;
    if (!f.includeDeleted) w << QStringLiteral("deleted = 0");
    if (!f.text.trimmed().isEmpty()) {
        w << QStringLiteral("search_text LIKE ? ESCAPE '\\'");
        *b << likeText(f.text.trimmed());
    }
    auto equal = [&](const QString& col, const QString& v) {
        if (v.isEmpty()) return;
        w << col + QStringLiteral(" = ?");
        *b << v;
    };
    equal(QStringLiteral("test_type"), f.testType);
    equal(QStringLiteral("grade"), f.grade);
    equal(QStringLiteral("verdict"), f.verdict);
    equal(QStringLiteral("yibf"), f.yibf);
    equal(QStringLiteral("report_number"), f.reportNumber);
    if (f.diameter) {
        w << QStringLiteral("diameter BETWEEN ? AND ?");
        *b << *f.diameter - 0.0005 << *f.diameter + 0.0005;
    }
    if (!f.owner.isEmpty()) {
        w << QStringLiteral("owner_key LIKE ? ESCAPE '\\'");
        *b << likeText(f.owner);
    }
    if (!f.workbook.isEmpty()) {
        w << QStringLiteral("workbook LIKE ? ESCAPE '\\'");
        QString p = f.workbook;
        p.replace(u'\\', QLatin1String("\\\\"))
            .replace(u'%', QLatin1String("\\%"))
            .replace(u'_', QLatin1String("\\_"));
        *b << u'%' + p + u'%';
    }
    if (f.from.isValid() || f.to.isValid()) w << QStringLiteral("test_date <> ''");
    if (f.from.isValid()) {
        w << QStringLiteral("test_date >= ?");
        *b << f.from.toString(Qt::ISODate);
    }
    if (f.to.isValid()) {
        w << QStringLiteral("test_date <= ?");
        *b << f.to.toString(Qt::ISODate);
    }
    return w.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND "));
}

// ---- the public face ---------------------------------------------------------------------------------

Archive::Archive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Archive::~Archive() = default;

std::unique_ptr<Archive> Archive::open(const Connection& c, QString* error) {
    auto impl = std::make_unique<Impl>();
    impl->connection = c;
    if (!impl->connect() || !impl->migrate()) {
        if (error) *error = impl->error;
        return nullptr;
    }
    return std::unique_ptr<Archive>(new Archive(std::move(impl)));
}

const Connection& Archive::connection() const {
    return impl_->connection;
}

void Archive::refreshStatistics() {
    impl_->exec(QStringLiteral("ANALYZE"));
}

int Archive::schemaVersion() {
    return impl_->version().value_or(-1);
}

bool Archive::apply(const WorkbookUpdate& u, RecordSummary* summary, QString* error) {
    RecordSummary s;
    const bool ok = impl_->apply(u, &s);
    if (!ok && error) *error = impl_->error;
    if (summary) *summary = ok ? s : RecordSummary{};
    return ok;
}

namespace {

TestEntry entryFrom(const QSqlQuery& q) {
    TestEntry e;
    int i = 0;
    auto next = [&] { return q.value(i++); };
    e.identity = next().toString();
    e.workbook = next().toString();
    e.savedAt = fromIso(next().toString());
    e.testType = next().toString();
    e.testTypeName = next().toString();
    e.page = next().toInt();
    e.slot = next().toInt();
    e.testDate = QDate::fromString(next().toString(), Qt::ISODate);
    e.testTime = next().toString();
    e.pressSerial = next().toInt();
    e.specimen = next().toString();
    e.grade = next().toString();
    e.diameter = next().toDouble();
    e.owner = next().toString();
    e.address = next().toString();
    e.pafta = next().toString();
    e.ada = next().toString();
    e.parsel = next().toString();
    e.yibf = next().toString();
    e.brn = next().toString();
    e.labCode = next().toString();
    e.reportNumber = next().toString();
    e.reportDate = next().toString();
    e.verdict = next().toString();
    e.deleted = next().toInt() != 0;
    e.values = valuesFrom(next().toString());
    e.evaluation = next().toString().toUtf8();
    e.verdicts = next().toString().toUtf8();
    return e;
}

} // namespace

std::optional<std::vector<TestEntry>> Archive::search(const SearchFilter& f, QString* error) {
    QVariantList b;
    const QString w = impl_->where(f, &b);
    QSqlQuery q(impl_->db);
    q.setForwardOnly(true);
    // The narrow rows are searched and ordered first, then the page's details are joined. Newest
    // first; a test without a date (stored as an empty text) last.
    const QString order = QStringLiteral(" ORDER BY test_date DESC, test_time DESC, identity DESC");
    q.prepare(
        QStringLiteral(
            "SELECT %1 FROM test_view WHERE identity IN (SELECT identity FROM tests%2%3 LIMIT %4 OFFSET "
            "%5)%3")
            .arg(QLatin1String(EntryColumns), w, order)
            .arg(std::max(0, f.limit))
            .arg(std::max(0, f.offset)));
    for (const QVariant& v : b)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error) *error = QStringLiteral("search: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    std::vector<TestEntry> out;
    while (q.next())
        out.push_back(entryFrom(q));
    return out;
}

std::optional<int> Archive::count(const SearchFilter& f, QString* error) {
    QVariantList b;
    const QString w = impl_->where(f, &b);
    QSqlQuery q(impl_->db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM tests") + w);
    for (const QVariant& v : b)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        if (error) *error = QStringLiteral("count: ") + sqlError(q.lastError());
        return std::nullopt;
    }
    return q.value(0).toInt();
}

std::optional<TestEntry> Archive::test(const QString& identity, QString* error) {
    QSqlQuery q(impl_->db);
    q.prepare(QStringLiteral("SELECT %1 FROM test_view WHERE identity = ?").arg(QLatin1String(EntryColumns)));
    q.addBindValue(identity);
    if (!q.exec()) {
        if (error) *error = sqlError(q.lastError());
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    TestEntry e = entryFrom(q);
    QSqlQuery r(impl_->db);
    r.prepare(QStringLiteral("SELECT record FROM records WHERE identity = ?"));
    r.addBindValue(identity);
    if (r.exec() && r.next()) e.record = r.value(0).toByteArray();
    return e;
}

QString Archive::resolveIdentity(const QString& prefix, QString* error) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{8,40}$"));
    const QString p = prefix.trimmed().toLower();
    if (!hex.match(p).hasMatch()) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a test identity (8 to 40 hexadecimal digits)").arg(prefix);
        return {};
    }
    QSqlQuery q(impl_->db);
    q.prepare(QStringLiteral("SELECT identity FROM tests WHERE identity LIKE ? ORDER BY identity LIMIT 2"));
    q.addBindValue(p + u'%');
    if (!q.exec()) {
        if (error) *error = sqlError(q.lastError());
        return {};
    }
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    if (found.size() != 1 && error)
        *error = found.isEmpty()
                     ? QStringLiteral("no test %1 in the archive").arg(prefix)
                     : QStringLiteral("%1 names more than one test; give more digits").arg(prefix);
    return found.size() == 1 ? found[0] : QString();
}

std::optional<std::vector<HistoryEntry>> Archive::history(const QString& identity, QString* error) {
    const QString id = resolveIdentity(identity, error);
    if (id.isEmpty()) return std::nullopt;
    QSqlQuery q(impl_->db);
    q.prepare(
        QStringLiteral("SELECT identity, changed_at, field, old_value, new_value, cause, os_user,"
                       " program_version, workbook FROM history WHERE identity = ? ORDER BY changed_at, id"));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error) *error = sqlError(q.lastError());
        return std::nullopt;
    }
    std::vector<HistoryEntry> out;
    while (q.next())
        out.push_back({q.value(0).toString(), fromIso(q.value(1).toString()), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                       q.value(6).toString(), q.value(7).toString(), q.value(8).toString()});
    return out;
}

// ---- import --------------------------------------------------------------------------------------------

namespace {

QString openProblem(const AcmaSonucu& s) {
    switch (s.durum) {
    case AcmaDurumu::Bulunamadi:
        return QStringLiteral("file not found");
    case AcmaDurumu::Okunamadi:
        return s.hata.neden.isEmpty() ? QStringLiteral("cannot be read") : s.hata.neden;
    case AcmaDurumu::Taninmayan:
        return QStringLiteral("unrecognised file format");
    case AcmaDurumu::Desteklenmeyen:
        return QStringLiteral("version code %1 is not supported").arg(s.kod);
    case AcmaDurumu::Vazgecildi:
    case AcmaDurumu::Acildi:
        break;
    }
    return QStringLiteral("not opened");
}

} // namespace

Archive::ImportReport Archive::importFolders(const QStringList& folders, const ImportProgress& progress) {
    ImportReport r;
    QStringList files;
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            r.problems.push_back({folder, QStringLiteral("not a folder")});
            continue;
        }
        QDirIterator it(folder, {QStringLiteral("*.kts"), QStringLiteral("*.KTS")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList here;
        while (it.hasNext())
            here << QDir::cleanPath(QFileInfo(it.next()).absoluteFilePath());
        here.sort();
        files += here;
    }
    files.removeDuplicates();
    r.files = int(files.size());
    auto d = std::make_unique<Definitions>();
    for (int i = 0; i < files.size(); ++i) {
        if (progress && !progress(i, int(files.size()), files[i])) {
            r.cancelled = true;
            break;
        }
        const AcmaSonucu s = run::CalismaKitabiAc(*d, files[i], [](const QString&) { return true; });
        if (!s.ok()) {
            r.problems.push_back({files[i], openProblem(s)});
            continue;
        }
        d->ResultChanges.clear();
        WorkbookUpdate u = collectUpdate(*d, files[i]);
        u.import = true;
        RecordSummary sum;
        QString error;
        if (!apply(u, &sum, &error)) {
            r.problems.push_back({files[i], QStringLiteral("archive: ") + error});
            continue;
        }
        ++r.workbooks;
        r.summary.added += sum.added;
        r.summary.changed += sum.changed;
        r.summary.unchanged += sum.unchanged;
    }
    if (progress && !r.cancelled) progress(int(files.size()), int(files.size()), QString());
    refreshStatistics();
    return r;
}

} // namespace kts::archive
