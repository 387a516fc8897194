// The archive under hostile input and faults, on SQLite and on the real PostgreSQL server: options
// smuggled into a connection URI, passwords in messages, reading without writing and the roles of
// scripts/archive-grants.sql, late and duplicate updates, damaged and unwritable outboxes, a
// server that drops or stops answering, two importers at once, workbooks that are not whole.
#include "archive/pg_uri.h"
#include "archive_fixture.h"
#include "sign/key.h"
#include "sign/payload.h"
#include "tests/model/workbook_fixtures.h"
#include "tests/tools/tool_run.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <csignal>
#include <set>
#include <sys/resource.h>
#include <thread>

using namespace kts;
using namespace kts::archive;
using namespace kts::archive::test;

namespace {

// A workbook of `n` finished tests measured by press `serial` (tests of other presses are other
// tests), written to `file`.
std::unique_ptr<Definitions> book(const QString& file, int n, const QString& prefix, int serial) {
    auto d = std::make_unique<Definitions>();
    for (int k = 1; k <= n; ++k)
        finishedTest(*d, k, prefix + QString::number(k), 240, serial);
    DosyaHatasi h;
    EXPECT_TRUE(Dosyakaydet(*d, file, {}, &h)) << h.metin().toStdString();
    return d;
}

// Sets the time `file` was last written.
bool touch(const QString& file, const QDateTime& at) {
    QFile f(file);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(at, QFileDevice::FileModificationTime);
}

class ArchiveSafety : public ArchiveGround {
protected:
    std::vector<TestEntry> all(Archive& a) {
        SearchFilter f;
        f.includeDeleted = true;
        QString error;
        auto r = a.search(f, &error);
        EXPECT_TRUE(r) << error.toStdString();
        return r ? *r : std::vector<TestEntry>{};
    }
    // The archive's tables in the database, read beside the archive's own connection.
    int tables() {
        const bool lite = GetParam() == Engine::SQLite;
        QSqlDatabase db = rawDatabase("probe");
        int n = -1;
        {
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(lite ? "SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                    : "SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
            if (q.next()) n = q.value(0).toInt();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("probe");
        return n;
    }
    bool admin(const QString& sql) {
        QString why;
        const bool ok = server->exec(sql, &why);
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    }
    // Every other session of the test database is ended, as a server restart ends them.
    void dropSessions() {
        admin(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'"
                             " AND pid <> pg_backend_pid()")
                  .arg(server->name()));
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveSafety, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

// The cases of a server that goes away: PostgreSQL only (a file has no server).
class ArchiveServer : public ArchiveSafety {};
INSTANTIATE_TEST_SUITE_P(Server, ArchiveServer, ::testing::Values(Engine::PostgreSQL), engineName);

// ---- the connection URI ------------------------------------------------------------------------------

TEST(ArchiveUri, OnlyNamedOptionsWithCheckedValuesAreTaken) {
    const char* refused[] = {
        "postgresql://u@host/db?application_name=x;password=s3cret",
        "postgresql://u@host/db?application_name=x%3Bpassword%3Ds3cret",
        "postgresql://u@host/db?application_name=x%20password%3Ds3cret",
        "postgresql://u@host/db?application_name=x%20host=evil",
        "postgresql://u@host/db?sslmode=disable%20host%3Devil",
        "postgresql://u@host/db?sslmode=none",
        "postgresql://u@host/db?connect_timeout=3%20sslmode%3Ddisable",
        "postgresql://u@host/db?options=-csearch_path%3Devil",
        "postgresql://u@host/db?keepalives=0",
        "postgresql://u@host/db?passfile=/tmp/pass",
        "postgresql://u@host/db?host=a&host=b",
        "postgresql://u@host/db?port=5432x",
        "postgresql://u@host/d%20b",
        "postgresql://u%20x@host/db",
        "postgresql://u@host/db?host=%2Ftmp%2Fx%20y",
        "postgresql://u@host/db#x",
    };
    for (const char* uri : refused) {
        QString error;
        EXPECT_FALSE(Connection::parse(uri, {}, &error)) << uri;
        EXPECT_FALSE(error.isEmpty()) << uri;
        EXPECT_FALSE(error.contains("s3cret")) << uri << ": " << error.toStdString();
        // A connection made without the check (an older configuration) is refused when it connects.
        Connection c;
        c.engine = Engine::PostgreSQL;
        c.target = uri;
        EXPECT_FALSE(Archive::open(c, &error)) << uri;
    }
    QString error;
    const auto u =
        parsePgUri("postgresql://lab@server.local:5433/kts?sslmode=verify-full&application_name=kts_3"
                   "&connect_timeout=7",
                   &error);
    ASSERT_TRUE(u) << error.toStdString();
    EXPECT_EQ(u->user, "lab");
    EXPECT_EQ(u->host, "server.local");
    EXPECT_EQ(u->port, 5433);
    EXPECT_EQ(u->dbname, "kts");
    EXPECT_EQ(u->sslmode, "verify-full");
    EXPECT_EQ(u->applicationName, "kts_3");
    EXPECT_EQ(u->connectTimeout, 7);
    const auto socket = parsePgUri("postgresql:///kts?host=/run/postgresql&user=lab", &error);
    ASSERT_TRUE(socket) << error.toStdString();
    EXPECT_EQ(socket->host, "/run/postgresql");
    EXPECT_EQ(socket->user, "lab");
}

TEST(ArchiveUri, APasswordIsNeverShown) {
    const char* bad[] = {
        "postgresql://u:s3cret@host/db",
        "postgresql://u:s3cret@host:99999/db",
        "postgresql://u:s3cret@ho st/db",
        "postgresql://u:s3cret@[::1/db",
        "postgresql://u@host/db?password=s3cret",
        "postgres://u:s3cret@host/db?sslmode=bad",
        "mysql://u:s3cret@host/db",
        "postgresql://u:s3cret@host",
        "postgresql://u@host/db?x=1&password=s3cret",
    };
    QTemporaryDir dir;
    for (const char* uri : bad) {
        QString error;
        EXPECT_FALSE(Connection::parse(uri, {}, &error)) << uri;
        EXPECT_FALSE(error.isEmpty()) << uri;
        EXPECT_FALSE(error.contains("s3cret")) << uri << ": " << error.toStdString();
        ConfigData cfg;
        EXPECT_FALSE(storeConnection(cfg, uri, dir.path(), &error)) << uri;
        EXPECT_FALSE(error.contains("s3cret")) << uri;
        for (const char* command : {"search", "import", "history"}) {
            QStringList args = {"archive", command, "--db", uri};
            if (QLatin1String(command) != "search") args << dir.path();
            const auto r = kts::test::calistir(args);
            EXPECT_NE(r.rc, 0) << uri;
            EXPECT_FALSE(r.err.contains("s3cret")) << uri << ": " << r.err.toStdString();
            EXPECT_FALSE(QString::fromUtf8(r.out).contains("s3cret")) << uri;
        }
    }
}

// ---- reading never writes ------------------------------------------------------------------------------

TEST_P(ArchiveSafety, SearchAndHistoryCreateNothingInADatabase) {
    {
        auto a = open();
        ASSERT_TRUE(a);
        QString error;
        EXPECT_EQ(a->count({}, &error).value_or(-1), 0) << error.toStdString();
        EXPECT_TRUE(all(*a).empty());
        EXPECT_FALSE(a->history("0123456789abcdef", &error));
        EXPECT_FALSE(a->test("0123456789abcdef", &error));
    }
    EXPECT_EQ(tables(), 0);
    // kts-tool search and history on the database: nothing created either.
    auto r = kts::test::calistir({"archive", "search", "--db", connection.text()});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    r = kts::test::calistir({"archive", "history", "--db", connection.text(), "0123456789abcdef"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(tables(), 0);
    // The first write makes the schema.
    auto d = savedWorkbook(path("a.kts"), 1);
    auto a = open();
    QString error;
    ASSERT_TRUE(a->apply(collectUpdate(*d, path("a.kts")), nullptr, &error)) << error.toStdString();
    EXPECT_GT(tables(), 4);
}

TEST(ArchiveReadOnly, AnUnrelatedSqliteFileGainsNoTables) {
    QTemporaryDir dir;
    const QString file = dir.filePath("other.sqlite");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("CREATE TABLE notes (t TEXT)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("other");
    const QByteArray before = kts::test::dosyaOku(file);
    const auto r = kts::test::calistir({"archive", "search", "--db", file, "--text", "x"});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out).array().size(), 0);
    EXPECT_EQ(kts::test::dosyaOku(file), before);
}

// The roles of scripts/archive-grants.sql: a reader searches and cannot write; a station records
// and cannot rewrite the history nor change the schema.
TEST(ArchiveRoles, TheGrantsScriptGivesReaderAndStationWhatTheyNeed) {
    QTemporaryDir dir;
    ServerDatabase server;
    QString why;
    ASSERT_TRUE(server.create(&why)) << why.toStdString();
    auto owner = Archive::open(*Connection::parse(server.uri(), {}, nullptr), &why, Archive::Access::Write);
    ASSERT_TRUE(owner) << why.toStdString();
    auto d = savedWorkbook(dir.filePath("a.kts"), 2);
    ASSERT_TRUE(owner->apply(collectUpdate(*d, dir.filePath("a.kts")), nullptr, &why)) << why.toStdString();

    QFile script(QStringLiteral(KTS_SOURCE_DIR "/scripts/archive-grants.sql"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    ASSERT_TRUE(server.exec(QString::fromUtf8(script.readAll()), &why)) << why.toStdString();
    const QString reader = "r_" + server.name(), station = "s_" + server.name();
    ASSERT_TRUE(server.exec(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE kts_archive_reader;"
                                           " CREATE ROLE %2 LOGIN IN ROLE kts_archive_station")
                                .arg(reader, station),
                            &why))
        << why.toStdString();

    auto asReader = Archive::open(*Connection::parse(server.uriAs(reader), {}, nullptr), &why);
    ASSERT_TRUE(asReader) << why.toStdString();
    const auto found = asReader->search({}, &why);
    ASSERT_TRUE(found) << why.toStdString();
    EXPECT_EQ(found->size(), 2u);
    ASSERT_TRUE(asReader->history(found->front().identity, &why)) << why.toStdString();
    finishedTest(*d, 3, "N3", 240);
    EXPECT_FALSE(asReader->apply(collectUpdate(*d, dir.filePath("a.kts")), nullptr, &why));

    auto asStation = Archive::open(*Connection::parse(server.uriAs(station), {}, nullptr), &why);
    ASSERT_TRUE(asStation) << why.toStdString();
    RecordSummary s;
    ASSERT_TRUE(asStation->apply(collectUpdate(*d, dir.filePath("a.kts")), &s, &why)) << why.toStdString();
    EXPECT_EQ(s.added, 1);
    d->KTSKayit[1][1].SonBoy = 250;
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
    ASSERT_TRUE(asStation->apply(collectUpdate(*d, dir.filePath("a.kts")), &s, &why)) << why.toStdString();
    EXPECT_EQ(s.changed, 1);
    // A station signs the chain's head and keeps the certificates it issues.
    auto key = std::shared_ptr<sign::SigningKey>(sign::SigningKey::Create(dir.filePath("lab.key")).key);
    ASSERT_TRUE(key);
    asStation->setSigner(signerOf(key));
    d->KTSKayit[1][2].SonBoy = 250;
    run::SonuclariYaz(*d, 1, 2, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
    ASSERT_TRUE(asStation->apply(collectUpdate(*d, dir.filePath("a.kts")), &s, &why)) << why.toStdString();
    sign::CertificateContent content;
    content.id = "R-1/20240312/1";
    content.issued = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    ASSERT_TRUE(asStation->storeCertificate(issuedOf(sign::SignCertificate(content, *key), {}),
                                            key->publicKey(), &why))
        << why.toStdString();
    const auto chain = asReader->verifyChain(&why);
    ASSERT_TRUE(chain) << why.toStdString();
    EXPECT_TRUE(chain->whole()) << chain->problems.join('\n').toStdString();
    EXPECT_EQ(chain->signedHeads, 2);
    // What a station may not do, tried on a connection of its own.
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "station-raw");
    {
        const QUrlQuery q{QUrl(server.uri())};
        db.setHostName(q.queryItemValue("host"));
        db.setUserName(station);
        db.setDatabaseName(server.name());
        ASSERT_TRUE(db.open());
        for (const char* sql :
             {"DELETE FROM history", "UPDATE history SET old_value = 'x'",
              "UPDATE history SET row_hash = 'x'", "DELETE FROM certificates",
              "UPDATE certificates SET content = 'x'", "UPDATE chain_heads SET row_hash = 'x'",
              "DELETE FROM chain_heads", "UPDATE signing_keys SET added_at = 'x'", "DELETE FROM signing_keys",
              "TRUNCATE history", "DELETE FROM tests", "DROP TABLE history", "CREATE TABLE t (x INTEGER)"})
            EXPECT_FALSE(QSqlQuery(db).exec(sql)) << sql;
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("station-raw");
}

// ---- nothing lost, nothing overwritten -------------------------------------------------------------------

// A save that reached the outbox is delivered after a newer save of the same workbook: the archive
// keeps the newer values, and the history lists both changes in the order they were made.
TEST_P(ArchiveSafety, ALateUpdateNeverReplacesANewerOne) {
    const QString file = path("job.kts");
    auto d = savedWorkbook(file, 1);
    const WorkbookUpdate first = collectUpdate(*d, file);
    d->ResultChanges.clear();
    QThread::msleep(3);
    d->KTSKayit[1][1].SonBoy = 250;
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
    const WorkbookUpdate older = collectUpdate(*d, file);
    d->ResultChanges.clear();
    QThread::msleep(3);
    d->KTSKayit[1][1].SonBoy = 241;
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
    const WorkbookUpdate newer = collectUpdate(*d, file);

    auto a = open();
    QString error;
    for (const WorkbookUpdate* u : {&first, &newer, &older})
        ASSERT_TRUE(a->apply(*u, nullptr, &error)) << error.toStdString();
    const QString id = first.tests[0].identity;
    EXPECT_EQ(a->test(id, &error)->values.value("final-length"), "241");
    EXPECT_EQ(a->test(id, &error)->values.value("elongation"), "20.5"); // (241 - 200) / 200
    // The elongation's changes were reported with the time they were made: 20 % → 25 % → 20.5 %.
    std::vector<std::pair<QString, QString>> elongations;
    const auto history = a->history(id, &error);
    ASSERT_TRUE(history) << error.toStdString();
    for (const HistoryEntry& h : *history)
        if (h.field == "elongation") elongations.emplace_back(h.oldValue, h.newValue);
    EXPECT_EQ(elongations, (std::vector<std::pair<QString, QString>>{{"20", "25"}, {"25", "20.5"}}));

    // An import of the workbook written before the newer save replaces nothing either.
    ASSERT_TRUE(QDir().mkpath(path("old")));
    auto oldBook = savedWorkbook(path("old/job.kts"), 1);
    ASSERT_TRUE(touch(path("old/job.kts"), first.at.addSecs(-60)));
    a->importFolders({path("old")});
    EXPECT_EQ(a->test(id, &error)->values.value("final-length"), "241");
}

// A backup beside the original in an imported folder: the newer file's values stay, and importing
// again adds nothing, whichever of the two sorts last.
TEST_P(ArchiveSafety, TwoCopiesOfAWorkbookDoNotFlipFlop) {
    for (const bool backupSortsLast : {true, false}) {
        SCOPED_TRACE(backupSortsLast ? "backup sorts last" : "backup sorts first");
        const QString folder = path(backupSortsLast ? "last" : "first");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString original = folder + "/m.kts";
        const QString backup = folder + (backupSortsLast ? "/z-backup.kts" : "/a-backup.kts");
        auto b = std::make_unique<Definitions>();
        finishedTest(*b, 1, "N1", 240, backupSortsLast ? 11 : 12);
        DosyaHatasi h;
        ASSERT_TRUE(Dosyakaydet(*b, backup, {}, &h));
        b->KTSKayit[1][1].SonBoy = 250;
        run::SonuclariYaz(*b, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
        ASSERT_TRUE(Dosyakaydet(*b, original, {}, &h));
        const QDateTime now = QDateTime::currentDateTime();
        ASSERT_TRUE(touch(backup, now.addSecs(-3600)));
        ASSERT_TRUE(touch(original, now.addSecs(-60)));
        const QString id = testIdentity(b->KTSKayit[1][1]);

        auto a = open();
        QString error;
        std::size_t rows = 0;
        for (int round = 0; round < 3; ++round) {
            const auto r = a->importFolders({folder});
            EXPECT_TRUE(r.problems.empty());
            EXPECT_EQ(a->test(id, &error)->values.value("final-length"), "250") << round;
            const std::size_t now = a->history(id, &error)->size();
            if (round > 0) {
                EXPECT_EQ(now, rows) << "import " << round + 1 << " added history";
            }
            rows = now;
        }
    }
}

TEST(ArchiveOutbox, EveryReadableUpdateOfADamagedOutboxIsRecovered) {
    QTemporaryDir dir;
    std::vector<WorkbookUpdate> updates(3);
    for (int i = 0; i < 3; ++i) {
        updates[i].workbook = QStringLiteral("/lab/%1.kts").arg(i);
        updates[i].at = QDateTime::currentDateTimeUtc();
        TestEntry e;
        e.identity = QString(40, QChar('a' + i));
        e.specimen = QStringLiteral("S%1").arg(i);
        e.record = QByteArray(5000, char(i));
        updates[i].tests.push_back(e);
    }
    const QString box = dir.filePath("box");
    QString error;
    // The frames as they are appended one by one.
    for (const WorkbookUpdate& u : updates)
        ASSERT_TRUE(appendOutbox(box, {u}, &error)) << error.toStdString();
    OutboxContents read;
    ASSERT_TRUE(readOutbox(box, &read, &error));
    ASSERT_EQ(read.updates.size(), 3u);
    EXPECT_FALSE(read.damaged);

    // Bytes flipped inside the second update, or the file cut in the third.
    QByteArray data = kts::test::dosyaOku(box);
    const qsizetype second = data.indexOf("KAFR", data.indexOf("KAFR") + 1);
    QByteArray flipped = data;
    for (int k = 0; k < 16; ++k)
        flipped[second + 200 + k] = char(~flipped[second + 200 + k]);
    ASSERT_TRUE(kts::test::dosyaYaz(box, flipped));
    ASSERT_TRUE(readOutbox(box, &read, &error));
    EXPECT_TRUE(read.damaged);
    ASSERT_EQ(read.updates.size(), 2u);
    EXPECT_EQ(read.updates[0].workbook, "/lab/0.kts");
    EXPECT_EQ(read.updates[1].workbook, "/lab/2.kts");
    ASSERT_TRUE(kts::test::dosyaYaz(box, data.left(data.size() - 100)));
    ASSERT_TRUE(readOutbox(box, &read, &error));
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.updates.size(), 2u);

    // The earlier form (a count, then the updates): what comes before the damage is kept.
    QByteArray v1;
    {
        QDataStream s(&v1, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        s << quint32(0x4b414f42) << quint32(1) << quint32(3);
        for (const WorkbookUpdate& u : updates)
            writeUpdate(s, u);
    }
    ASSERT_TRUE(kts::test::dosyaYaz(box, v1.left(v1.size() * 3 / 4)));
    ASSERT_TRUE(readOutbox(box, &read, &error));
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.updates.size(), 2u);
}

TEST_P(ArchiveSafety, ADamagedOutboxIsSetAsideAndItsReadableUpdatesDelivered) {
    auto d1 = book(path("one.kts"), 1, "A", 1);
    auto d2 = book(path("two.kts"), 1, "B", 2);
    auto d3 = book(path("three.kts"), 1, "C", 3);
    const QString box = QDir(dir.path()).filePath(OutboxFileName);
    QString error;
    for (const auto& [d, f] :
         {std::pair{d1.get(), "one.kts"}, {d2.get(), "two.kts"}, {d3.get(), "three.kts"}})
        ASSERT_TRUE(appendOutbox(box, {collectUpdate(*d, path(f))}, &error));
    QByteArray data = kts::test::dosyaOku(box);
    const qsizetype second = data.indexOf("KAFR", data.indexOf("KAFR") + 1);
    data[second + 300] = char(~data[second + 300]);
    ASSERT_TRUE(kts::test::dosyaYaz(box, data));

    QStringList notices;
    {
        ArchiveRecorder recorder(
            dir.path(), [this] { return connection; }, [&](const QString& m) { notices << m; });
        recorder.retryOutbox();
        ASSERT_TRUE(recorder.waitIdle());
        EXPECT_EQ(recorder.pendingUpdates(), 0);
    }
    EXPECT_FALSE(QFile::exists(box));
    const QStringList aside = QDir(dir.path()).entryList({QString(OutboxFileName) + ".damaged-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(kts::test::dosyaOku(dir.filePath(aside[0])), data); // kept whole for a person
    ASSERT_EQ(notices.size(), 1);
    auto a = open();
    std::set<QString> found;
    for (const TestEntry& e : all(*a))
        found.insert(e.specimen);
    EXPECT_EQ(found, (std::set<QString>{"A1", "C1"}));
}

// The archive cannot be written and neither can the outbox (a full disk): the update is never
// dropped, the notice says where it really is, and the next save that can delivers it.
TEST_P(ArchiveSafety, AnUpdateTheOutboxCannotTakeIsKeptAndToldTruly) {
    ASSERT_TRUE(Archive::open(connection, nullptr, Archive::Access::Write));
    const Connection unreachable =
        *Connection::parse("postgresql:///nowhere?host=" + path("no-server"), {}, nullptr);
    Connection current = unreachable;
    QStringList notices;
    ArchiveRecorder recorder(
        dir.path(), [&] { return current; }, [&](const QString& m) { notices << m; });
    auto d = savedWorkbook(path("job.kts"), 2);
    // Files beyond a few bytes cannot grow: as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tiny = old;
    tiny.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    recorder.workbookSaved(*d, path("job.kts"));
    ASSERT_TRUE(recorder.waitIdle());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_FALSE(QFile::exists(recorder.outboxPath()));
    EXPECT_EQ(recorder.pendingUpdates(), 1);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains("bellekte")) << notices[0].toStdString();
    EXPECT_FALSE(notices[0].contains("dosyasında bekliyor")) << notices[0].toStdString();

    current = connection;
    finishedTest(*d, 3, "N3", 240);
    recorder.workbookSaved(*d, path("job.kts"));
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_EQ(recorder.pendingUpdates(), 0);
    auto a = open();
    EXPECT_EQ(all(*a).size(), 3u);
}

// The recorder's notices are told in the window's language as it stands when they are told.
TEST_P(ArchiveSafety, NoticesAreToldInTheWindowsLanguage) {
    const Connection unreachable =
        *Connection::parse("postgresql:///nowhere?host=" + path("no-server"), {}, nullptr);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "tr");
        QStringList notices;
        ArchiveRecorder recorder(
            dir.path(), [&] { return unreachable; }, [&](const QString& m) { notices << m; });
        recorder.setEnglish([english] { return english; });
        auto d = savedWorkbook(path("job.kts"), 1);
        recorder.workbookSaved(*d, path("job.kts"));
        ASSERT_TRUE(recorder.waitIdle());
        ASSERT_EQ(notices.size(), 1);
        if (english) {
            EXPECT_TRUE(notices[0].startsWith("The test archive could not be updated:\r")) << notices[0].toStdString();
            EXPECT_TRUE(notices[0].contains("wait in " + recorder.outboxPath())) << notices[0].toStdString();
        } else {
            EXPECT_TRUE(notices[0].startsWith(QString::fromUtf8("Test arşivi güncellenemedi"))) << notices[0].toStdString();
            EXPECT_TRUE(notices[0].contains(recorder.outboxPath() + QString::fromUtf8(" dosyasında bekliyor")))
                << notices[0].toStdString();
        }
        QFile::remove(recorder.outboxPath());
    }
}

// What is still queued at the end goes to the outbox, and the next start delivers it once.
TEST_P(ArchiveSafety, WhatIsQueuedAtTheEndWaitsInTheOutbox) {
    const Connection unreachable =
        *Connection::parse("postgresql:///nowhere?host=" + path("no-server"), {}, nullptr);
    auto d = savedWorkbook(path("job.kts"), 1);
    {
        ArchiveRecorder recorder(
            dir.path(), [&] { return unreachable; }, [](const QString&) {});
        for (int i = 0; i < 3; ++i)
            recorder.workbookSaved(*d, path("job.kts"));
    }
    OutboxContents box;
    QString error;
    ASSERT_TRUE(readOutbox(QDir(dir.path()).filePath(OutboxFileName), &box, &error));
    EXPECT_EQ(box.updates.size(), 3u);
    ArchiveRecorder next(
        dir.path(), [this] { return connection; },
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    next.retryOutbox();
    ASSERT_TRUE(next.waitIdle());
    auto a = open();
    const auto tests = all(*a);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_TRUE(a->history(tests[0].identity, &error)->empty());
}

// ---- a server that goes away ---------------------------------------------------------------------------

TEST_P(ArchiveServer, AConnectionTheServerDroppedIsMadeAgainOnce) {
    auto a = open();
    QString error;
    auto d = savedWorkbook(path("job.kts"), 1);
    ASSERT_TRUE(a->apply(collectUpdate(*d, path("job.kts")), nullptr, &error)) << error.toStdString();
    dropSessions();
    finishedTest(*d, 2, "N2", 240);
    EXPECT_TRUE(a->apply(collectUpdate(*d, path("job.kts")), nullptr, &error)) << error.toStdString();

    // An import goes on after the server dropped it halfway.
    ASSERT_TRUE(QDir().mkpath(path("books")));
    for (int i = 0; i < 6; ++i)
        book(path("books/%1.kts").arg(i), 2, QStringLiteral("B%1-").arg(i), 100 + i);
    const auto r = a->importFolders({path("books")}, [&](int done, int, const QString&) {
        if (done == 3) dropSessions();
        return true;
    });
    EXPECT_TRUE(r.problems.empty()) << (r.problems.empty() ? "" : r.problems[0].reason.toStdString());
    EXPECT_EQ(r.workbooks, 6);
    EXPECT_EQ(all(*a).size(), 14u);
}

// A server process stopped mid-transaction costs a save no wait; the update arrives once it answers.
TEST_P(ArchiveServer, AStoppedServerNeverHoldsUpASave) {
    QStringList notices;
    ArchiveRecorder recorder(
        dir.path(), [this] { return connection; }, [&](const QString& m) { notices << m; });
    auto d = savedWorkbook(path("job.kts"), 1);
    recorder.workbookSaved(*d, path("job.kts"));
    ASSERT_TRUE(recorder.waitIdle());
    // The recorder's session, found by its database.
    QString why;
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "pids");
    std::vector<int> pids;
    {
        const QUrlQuery q{QUrl(server->uri())};
        db.setHostName(q.queryItemValue("host"));
        db.setUserName(q.queryItemValue("user"));
        db.setDatabaseName("postgres");
        ASSERT_TRUE(db.open());
        QSqlQuery p(db);
        ASSERT_TRUE(p.exec(
            QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = '%1'").arg(server->name())));
        while (p.next())
            pids.push_back(p.value(0).toInt());
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("pids");
    ASSERT_EQ(pids.size(), 1u);
    ASSERT_EQ(::kill(pids[0], SIGSTOP), 0);
    d->KTSKayit[1][1].SonBoy = 250;
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
    // Returns while the server cannot answer: the window's part is collecting the update.
    recorder.workbookSaved(*d, path("job.kts"));
    EXPECT_FALSE(recorder.waitIdle(300)); // the recorder's thread is the one that waits
    ASSERT_EQ(::kill(pids[0], SIGCONT), 0);
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_TRUE(notices.isEmpty());
    auto a = open();
    QString error;
    const QString id = testIdentity(d->KTSKayit[1][1]);
    EXPECT_EQ(a->test(id, &error)->values.value("final-length"), "250");
    int lengthRows = 0;
    const auto history = a->history(id, &error);
    ASSERT_TRUE(history) << error.toStdString();
    for (const HistoryEntry& h : *history)
        lengthRows += h.field == "final-length";
    EXPECT_EQ(lengthRows, 1);
}

// A folder import on the recorder's thread: its progress and its report come to the window's thread.
TEST_P(ArchiveSafety, AnImportRunsOnTheRecordersThreadWithProgressAndCancel) {
    ASSERT_TRUE(QDir().mkpath(path("books")));
    for (int i = 0; i < 4; ++i)
        book(path("books/%1.kts").arg(i), 2, QStringLiteral("B%1-").arg(i), 200 + i);
    ArchiveRecorder recorder(
        dir.path(), [this] { return connection; },
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    QThread* window = QThread::currentThread();
    std::vector<int> seen;
    std::optional<Archive::ImportReport> report;
    auto progress = [&](int done, int total, const QString&) {
        EXPECT_EQ(QThread::currentThread(), window);
        EXPECT_EQ(total, 4);
        seen.push_back(done);
    };
    auto done = [&](const Archive::ImportReport& r) {
        EXPECT_EQ(QThread::currentThread(), window);
        report = r;
    };
    // Cancelled before the first file: nothing applied.
    recorder.importFolders({path("books")}, progress, done);
    recorder.cancelImport();
    ASSERT_TRUE(recorder.waitIdle());
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->cancelled);
    EXPECT_EQ(report->workbooks, 0);
    seen.clear();
    report.reset();
    recorder.importFolders({path("books")}, progress, done);
    ASSERT_TRUE(recorder.waitIdle());
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->cancelled);
    EXPECT_EQ(report->workbooks, 4);
    EXPECT_EQ(report->summary.added, 8);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
}

// ---- two at once ----------------------------------------------------------------------------------------

TEST_P(ArchiveSafety, TwoImportersOfTheSameFilesBothSucceedAndAddEachTestOnce) {
    ASSERT_TRUE(QDir().mkpath(path("books")));
    for (int i = 0; i < 8; ++i)
        book(path("books/%1.kts").arg(i), 3, QStringLiteral("B%1-").arg(i), 100 + i);
    { ASSERT_TRUE(Archive::open(connection, nullptr, Archive::Access::Write)); }
    Archive::ImportReport r1, r2;
    auto importer = [this](Archive::ImportReport* r) {
        QString error;
        auto a = Archive::open(connection, &error, Archive::Access::Write);
        ASSERT_TRUE(a) << error.toStdString();
        *r = a->importFolders({path("books")});
    };
    std::thread t1(importer, &r1), t2(importer, &r2);
    t1.join();
    t2.join();
    for (const auto* r : {&r1, &r2}) {
        EXPECT_EQ(r->workbooks, 8);
        for (const auto& p : r->problems)
            ADD_FAILURE() << p.file.toStdString() << ": " << p.reason.toStdString();
    }
    EXPECT_EQ(r1.summary.added + r2.summary.added, 24);
    auto a = open();
    const auto tests = all(*a);
    EXPECT_EQ(tests.size(), 24u);
    QString error;
    for (const TestEntry& e : tests)
        EXPECT_TRUE(a->history(e.identity, &error)->empty());
}

TEST(ArchiveSqlite, AWriteAheadLogLetsASearchRunBesideAWrite) {
    QTemporaryDir dir;
    const Connection c = *Connection::parse(dir.filePath("archive.sqlite"), {}, nullptr);
    QString error;
    {
        auto w = Archive::open(c, &error, Archive::Access::Write);
        ASSERT_TRUE(w) << error.toStdString();
        EXPECT_EQ(w->journalMode(), "wal");
        auto d = savedWorkbook(dir.filePath("a.kts"), 2);
        ASSERT_TRUE(w->apply(collectUpdate(*d, dir.filePath("a.kts")), nullptr, &error));
    }
    // Another station in the middle of a write.
    QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
    writer.setDatabaseName(c.target);
    ASSERT_TRUE(writer.open());
    ASSERT_TRUE(QSqlQuery(writer).exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(QSqlQuery(writer).exec("UPDATE tests SET owner = 'x'"));
    auto r = Archive::open(c, &error);
    ASSERT_TRUE(r) << error.toStdString();
    const auto found = r->search({}, &error);
    ASSERT_TRUE(found) << error.toStdString();
    EXPECT_EQ(found->size(), 2u);
    r.reset();
    QSqlQuery(writer).exec("ROLLBACK");
    writer.close();
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase("writer");
}

// ---- workbooks that are not whole ------------------------------------------------------------------------

TEST_P(ArchiveSafety, AnImportListsWhatWasNotWhole) {
    ASSERT_TRUE(QDir().mkpath(path("books")));
    savedWorkbook(path("books/whole.kts"), 10, "W");
    const QByteArray whole = kts::test::dosyaOku(path("books/whole.kts"));
    ASSERT_TRUE(kts::test::dosyaYaz(path("books/cut.kts"), whole.left(whole.size() * 4 / 10 + 1000)));
    auto damaged = std::make_unique<Definitions>();
    finishedTest(*damaged, 1, "D1", 240, 99);
    damaged->KTSKayit[1][1].Mlz.MalzemeAdi = QStringLiteral("\t220");
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*damaged, path("books/flipped.kts"), {}, &h));
    ASSERT_TRUE(QFile::remove(path("books/whole.kts")));

    auto a = open();
    const auto r = a->importFolders({path("books")});
    std::map<QString, QString> problems;
    for (const auto& p : r.problems)
        problems[QFileInfo(p.file).fileName()] += p.reason;
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(problems["cut.kts"].contains("cut short")) << problems["cut.kts"].toStdString();
    EXPECT_TRUE(problems["flipped.kts"].contains("grade")) << problems["flipped.kts"].toStdString();
    // What a window needs to say it in its own language: the kind, the numbers, the fields.
    using Kind = Archive::ImportProblem::Kind;
    for (const auto& p : r.problems) {
        if (p.file.endsWith("cut.kts")) {
            EXPECT_EQ(p.kind, Kind::CutShort);
            ASSERT_EQ(p.numbers.size(), 2u);
            EXPECT_EQ(p.reason,
                      QStringLiteral("cut short: %1 bytes after the last whole record; the %2 whole "
                                     "records before them were imported")
                          .arg(p.numbers[0])
                          .arg(p.numbers[1]));
            EXPECT_GT(p.numbers[0], 0);
        } else {
            EXPECT_EQ(p.kind, Kind::DamagedText);
            EXPECT_EQ(p.numbers, (std::vector<qint64>{1, 1}));
            EXPECT_EQ(p.fields, QStringList{"grade"});
        }
    }
}

} // namespace
