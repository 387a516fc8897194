#pragma once
// The archive tests' ground: a fresh archive on each engine (a SQLite file in a temporary folder, or
// a database of its own on the PostgreSQL server that scripts/archive-pg started for the test run),
// and workbooks of finished tests whose answers are known by construction.
#include "archive/archive.h"
#include "model/workbook.h"
#include "run/sonuclar.h"
#include "tests/archive/finished_tests.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#include <memory>

namespace kts::archive::test {

using Engine = Connection::Engine;

inline std::string engineName(const ::testing::TestParamInfo<Engine>& i) {
    return i.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

// The URI of the test server's maintenance database, written by scripts/archive-pg.
inline QString serverUri(QString* why) {
    QFile f(QStringLiteral(KTS_TEST_PG_DIR "/uri"));
    if (!f.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no PostgreSQL test server: %1 missing (scripts/archive-pg start failed?)")
                   .arg(f.fileName());
        return {};
    }
    return QString::fromUtf8(f.readAll()).trimmed();
}

// One database on the test server for one test, dropped at the end.
class ServerDatabase {
public:
    bool create(QString* why) {
        const QString uri = serverUri(why);
        if (uri.isEmpty()) return false;
        name_ = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128);
        if (!admin(QStringLiteral("CREATE DATABASE ") + name_, why)) return false;
        uri_ = QString(uri).replace(QStringLiteral("postgresql:///postgres?"),
                                    QStringLiteral("postgresql:///%1?").arg(name_));
        return true;
    }
    ~ServerDatabase() {
        QString ignored;
        if (!name_.isEmpty())
            admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_), &ignored);
    }
    QString uri() const { return uri_; }
    QString name() const { return name_; }
    // The URI of this database for another user (the test server trusts every local user).
    QString uriAs(const QString& user) const {
        return QString(uri_).replace(QStringLiteral("user=kts"), QStringLiteral("user=") + user);
    }
    // Runs `sql` (one or more statements) as the server's superuser in this database.
    bool exec(const QString& sql, QString* why) { return admin(sql, why, name_); }

private:
    bool admin(const QString& sql, QString* why, const QString& database = QStringLiteral("postgres")) {
        QString uri = serverUri(why);
        if (uri.isEmpty()) return false;
        bool ok = false;
        {
            QUrl url(uri);
            QUrlQuery q(url);
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin-") + name_);
            db.setHostName(q.queryItemValue(QStringLiteral("host")));
            db.setUserName(q.queryItemValue(QStringLiteral("user")));
            db.setDatabaseName(database);
            ok = db.open();
            if (ok) {
                QSqlQuery s(db);
                ok = s.exec(sql);
                if (!ok) *why = s.lastError().text();
            } else {
                *why = QStringLiteral("test server: ") + db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("admin-") + name_);
        return ok;
    }
    QString name_, uri_;
};

// A fresh, empty archive of the engine, and the folder the workbooks and the outbox go to.
class ArchiveGround : public ::testing::TestWithParam<Engine> {
protected:
    QTemporaryDir dir;
    Connection connection;
    std::unique_ptr<ServerDatabase> server;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        if (GetParam() == Engine::SQLite) {
            connection = *Connection::parse(dir.filePath(QStringLiteral("archive.sqlite")), {}, nullptr);
            return;
        }
        server = std::make_unique<ServerDatabase>();
        QString why;
        // No server is a failure, never a skip: the archive must be shown to work on PostgreSQL.
        ASSERT_TRUE(server->create(&why)) << why.toStdString();
        QString error;
        auto c = Connection::parse(server->uri(), {}, &error);
        ASSERT_TRUE(c) << error.toStdString();
        connection = *c;
    }

    std::unique_ptr<Archive> open() {
        QString error;
        auto a = Archive::open(connection, &error);
        EXPECT_TRUE(a) << error.toStdString();
        return a;
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A plain Qt SQL connection named `name` to the archive's database, beside the archive's own:
    // for what a test does behind the archive's back. Not yet opened.
    QSqlDatabase rawDatabase(const QString& name) const {
        const bool lite = GetParam() == Engine::SQLite;
        QSqlDatabase db =
            QSqlDatabase::addDatabase(lite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        if (lite) {
            db.setDatabaseName(connection.target);
        } else {
            const QUrlQuery q{QUrl(connection.target)};
            db.setHostName(q.queryItemValue("host"));
            db.setUserName(q.queryItemValue("user"));
            db.setDatabaseName(QUrl(connection.target).path().mid(1));
        }
        return db;
    }
};

} // namespace kts::archive::test
