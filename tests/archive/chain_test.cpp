// The archive's hash chains on SQLite and on a real PostgreSQL server: the history and the issued
// certificates, each row linked to the one before it, the newest link signed at each save; an SQL
// UPDATE or DELETE behind the archive's back is named by kts-tool archive verify. Also the issued
// certificates themselves (counter, the same certificate for the same content) and the keys.
#include "archive/store_impl.h" // chainHash: what one who rewrites the history would compute
#include "archive_fixture.h"
#include "sign/key.h"
#include "sign/payload.h"
#include "tests/tools/tool_run.h"

#include <QDir>

#include <thread>

using namespace kts;
using namespace kts::archive;
using namespace kts::archive::test;

namespace {

class ArchiveChain : public ArchiveGround {
protected:
    std::shared_ptr<sign::SigningKey> key(const QString& name) {
        auto k = sign::SigningKey::Create(path(name));
        EXPECT_TRUE(k.key) << k.error.toStdString();
        return std::shared_ptr<sign::SigningKey>(std::move(k.key));
    }

    std::unique_ptr<Archive> writer(std::shared_ptr<sign::SigningKey> k) {
        QString error;
        auto a = Archive::open(connection, &error, Archive::Access::Write);
        EXPECT_TRUE(a) << error.toStdString();
        if (a) a->setSigner(signerOf(k));
        return a;
    }

    // Three saves of one workbook: two tests added, then a final length corrected twice (history
    // rows 1 and 2, each its own save).
    void threeSaves(Archive& a) {
        const QString file = path("job.kts");
        auto d = savedWorkbook(file, 2);
        QString error;
        ASSERT_TRUE(a.apply(collectUpdate(*d, file), nullptr, &error)) << error.toStdString();
        for (double Lu : {250.0, 260.0}) {
            d->ResultChanges.clear();
            d->KTSKayit[1][1].SonBoy = Lu;
            run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
            ASSERT_TRUE(a.apply(collectUpdate(*d, file), nullptr, &error)) << error.toStdString();
        }
    }

    // One more save: slot 2's final length corrected to 270.
    void fourthSave(Archive& a) {
        const QString file = path("job.kts");
        auto d = savedWorkbook(file, 2);
        d->KTSKayit[1][2].SonBoy = 270;
        run::SonuclariYaz(*d, 1, 2, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
        QString error;
        ASSERT_TRUE(a.apply(collectUpdate(*d, file), nullptr, &error)) << error.toStdString();
    }

    // A certificate of report `report` with one test row.
    sign::SignedCertificate issue(const sign::SigningKey& k, const QString& id, const QString& value,
                                  const QDateTime& at = QDateTime::currentDateTimeUtc()) {
        sign::CertificateContent c;
        c.id = id;
        c.issued = at.toString(Qt::ISODate);
        c.language = "tr";
        c.laboratory = "KTS LAB";
        c.owner = "AYŞE YILMAZ";
        c.testType = "TS 708";
        c.tests.push_back({1, 1, "N1", {value, "500"}});
        return sign::SignCertificate(c, k);
    }

    bool sql(const QString& statement) {
        bool ok = false;
        {
            QSqlDatabase db = rawDatabase("behind");
            if (!db.open()) return false;
            QSqlQuery q(db);
            ok = q.exec(statement);
            EXPECT_TRUE(ok) << q.lastError().text().toStdString() << " " << statement.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase("behind");
        return ok;
    }

    qint64 scalar(const QString& statement) {
        qint64 v = -1;
        {
            QSqlDatabase db = rawDatabase("scalar");
            if (!db.open()) return -1;
            QSqlQuery q(db);
            if (q.exec(statement) && q.next()) v = q.value(0).toLongLong();
            db.close();
        }
        QSqlDatabase::removeDatabase("scalar");
        return v;
    }

    kts::test::Cikti verify() {
        return kts::test::calistir({"archive", "verify", "--db", connection.text()});
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveChain, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

TEST_P(ArchiveChain, AnUpdatedHistoryRowIsNamedAndTheRestOfTheChainIsWhole) {
    auto k = key("lab.key");
    auto a = writer(k);
    ASSERT_TRUE(a);
    threeSaves(*a);
    a.reset();
    auto r = verify();
    ASSERT_EQ(r.rc, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("history: ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("WHOLE")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("not yet signed")) << r.out.toStdString();

    const qint64 first = scalar("SELECT MIN(id) FROM history");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(sql(QStringLiteral("UPDATE history SET new_value = '255' WHERE id = %1").arg(first)));
    r = verify();
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("BROKEN: history row %1 ").arg(first).toUtf8()))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("does not match its hash")) << r.out.toStdString();
}

// Rewriting a row together with its hash breaks the link of the next row; rewriting the whole
// chain, or removing its newest rows, no longer matches the signed head.
TEST_P(ArchiveChain, RewrittenRemovedAndRechainedRowsAreNamed) {
    auto k = key("lab.key");
    auto a = writer(k);
    ASSERT_TRUE(a);
    threeSaves(*a);
    a.reset();
    const qint64 first = scalar("SELECT MIN(id) FROM history"), last = scalar("SELECT MAX(id) FROM history");
    const qint64 second = scalar(QStringLiteral("SELECT MIN(id) FROM history WHERE id > %1").arg(first));
    ASSERT_LT(second, last);

    // The first row changed and its hash recomputed as the archive would: the next row's link breaks.
    QString written, writtenHash;
    {
        QSqlDatabase db = rawDatabase("rewrite");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
                               "SELECT identity, changed_at, field, old_value, new_value, cause, os_user,"
                               " program_version, workbook, prev_hash, row_hash FROM history WHERE id = %1")
                               .arg(first)) &&
                    q.next());
        written = q.value(4).toString();
        writtenHash = q.value(10).toString();
        QVariantList f;
        for (int c = 0; c < 9; ++c)
            f << (c == 4 ? QVariant(QStringLiteral("255")) : q.value(c));
        const QString hash = chainHash(q.value(9).toString(), f);
        q.finish();
        ASSERT_TRUE(
            q.exec(QStringLiteral("UPDATE history SET new_value = '255', row_hash = '%1' WHERE id = %2")
                       .arg(hash)
                       .arg(first)));
        db.close();
    }
    QSqlDatabase::removeDatabase("rewrite");
    auto r = verify();
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("BROKEN: history row %1 ").arg(second).toUtf8()))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("does not name row %1").arg(first).toUtf8()))
        << r.out.toStdString();

    // The first row back as it was written, and the newest row removed: the signed head names a row
    // that is gone.
    ASSERT_TRUE(sql(QStringLiteral("UPDATE history SET new_value = '%1', row_hash = '%2' WHERE id = %3")
                        .arg(written, writtenHash)
                        .arg(first)));
    ASSERT_EQ(verify().rc, 0);
    ASSERT_TRUE(sql(QStringLiteral("DELETE FROM history WHERE id = %1").arg(last)));
    r = verify();
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.contains(QStringLiteral("history row %1, which is no longer there").arg(last).toUtf8()))
        << r.out.toStdString();
}

// Two stations correcting results at once: their history rows form one chain, each row linked to
// the row before it whichever station wrote that one.
TEST_P(ArchiveChain, TwoStationsWritingHistoryAtOnceKeepOneWholeChain) {
    auto k = key("lab.key");
    std::vector<WorkbookUpdate> updates[2];
    for (int s = 0; s < 2; ++s) {
        const QString file = path(QStringLiteral("s%1.kts").arg(s));
        auto d = std::make_unique<Definitions>();
        for (int t = 1; t <= 3; ++t)
            finishedTest(*d, t, QStringLiteral("S%1-%2").arg(s).arg(t), 240, 5000 + s);
        updates[s].push_back(collectUpdate(*d, file));
        for (int n = 1; n <= 6; ++n) {
            d->ResultChanges.clear();
            d->KTSKayit[1][1 + n % 3].SonBoy = 240 + n;
            run::SonuclariYaz(*d, 1, 1 + n % 3, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
            updates[s].push_back(collectUpdate(*d, file));
        }
    }
    { ASSERT_TRUE(writer(k)); } // the schema first
    bool ok[2] = {true, true};
    QString errors[2];
    auto station = [&](int s) {
        auto a = Archive::open(connection, &errors[s]);
        if (!a) {
            ok[s] = false;
            return;
        }
        a->setSigner(signerOf(k));
        for (const WorkbookUpdate& u : updates[s])
            ok[s] = ok[s] && a->apply(u, nullptr, &errors[s]);
    };
    std::thread t0(station, 0), t1(station, 1);
    t0.join();
    t1.join();
    ASSERT_TRUE(ok[0]) << errors[0].toStdString();
    ASSERT_TRUE(ok[1]) << errors[1].toStdString();
    const auto r = verify();
    EXPECT_EQ(r.rc, 0) << r.out.toStdString();
    EXPECT_GE(scalar("SELECT COUNT(DISTINCT workbook) FROM history"), 2);
}

// An archive of the schema before the chain: its history rows are chained, oldest first, when it is
// brought up to date, and the next signed save covers them.
TEST_P(ArchiveChain, HistoryRowsOfAnOlderArchiveAreChainedByTheMigration) {
    QString error;
    {
        auto a = Archive::open(connection, &error, Archive::Access::Write);
        ASSERT_TRUE(a) << error.toStdString();
        threeSaves(*a);
    }
    // Back to the schema before the chain, its rows kept: the chain's migration and the diameter
    // key's after it (the last two) undone.
    const qint64 rows = scalar("SELECT COUNT(*) FROM history");
    ASSERT_GT(rows, 1);
    for (const char* s :
         {"DROP TABLE certificates", "DROP TABLE signing_keys", "DROP TABLE chain_heads",
          "ALTER TABLE history DROP COLUMN prev_hash", "ALTER TABLE history DROP COLUMN row_hash",
          "DROP INDEX tests_grade_diameter", "ALTER TABLE tests DROP COLUMN diameter_key",
          "CREATE INDEX tests_grade ON tests (grade, diameter, test_date, test_time, identity)"})
        ASSERT_TRUE(sql(QString::fromLatin1(s)));
    ASSERT_TRUE(
        sql(QStringLiteral("DELETE FROM schema_migrations WHERE version >= %1").arg(SchemaVersion - 1)));
    auto a = writer(key("lab.key"));
    ASSERT_TRUE(a);
    auto c = a->verifyChain(&error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_TRUE(c->whole()) << c->problems.join('\n').toStdString();
    EXPECT_EQ(c->historyRows, rows);
    EXPECT_EQ(c->unsignedHistory, rows);
    fourthSave(*a);
    c = a->verifyChain(&error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_TRUE(c->whole()) << c->problems.join('\n').toStdString();
    EXPECT_EQ(c->unsignedHistory, 0);
    // The rows the migration chained are part of what the signed head covers: changing one is named.
    a.reset();
    ASSERT_TRUE(sql("UPDATE history SET cause = 'import' WHERE id = (SELECT MIN(id) FROM history)"));
    EXPECT_EQ(verify().rc, 1);
}

// A save without the key chains its rows and leaves the head for the next save that has it.
TEST_P(ArchiveChain, ASaveWithoutTheKeyIsSignedByTheNextOne) {
    QString error;
    auto a = Archive::open(connection, &error, Archive::Access::Write);
    ASSERT_TRUE(a) << error.toStdString();
    threeSaves(*a);
    auto c = a->verifyChain(&error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_TRUE(c->whole()) << c->problems.join('\n').toStdString();
    EXPECT_GT(c->historyRows, 0);
    EXPECT_EQ(c->unsignedHistory, c->historyRows);
    EXPECT_EQ(c->signedHeads, 0);
    const int before = c->historyRows;

    a->setSigner(signerOf(key("lab.key")));
    fourthSave(*a);
    c = a->verifyChain(&error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_TRUE(c->whole()) << c->problems.join('\n').toStdString();
    EXPECT_GT(c->historyRows, before);
    EXPECT_EQ(c->unsignedHistory, 0);
    EXPECT_EQ(c->signedHeads, 1);
}

TEST_P(ArchiveChain, CertificatesAreKeptCountedFoundAgainAndTheirChainChecked) {
    auto k = key("lab.key");
    auto a = writer(k);
    ASSERT_TRUE(a);
    QString error;
    const QString prefix = "R-2024/15/20240312";
    ASSERT_EQ(a->nextCertificateCounter(prefix, &error), 1);
    const auto first = issue(*k, prefix + "/1", "470");
    ASSERT_TRUE(a->storeCertificate(issuedOf(first, {"aaaa1111", "bbbb2222"}), k->publicKey(), &error))
        << error.toStdString();
    // Same id again (another station at once): refused, nothing written.
    EXPECT_FALSE(a->storeCertificate(issuedOf(first, {"aaaa1111"}), k->publicKey(), &error));
    EXPECT_TRUE(error.contains("another station")) << error.toStdString();
    // A report number that starts like this one's does not count.
    const auto other = issue(*k, "R-2024/150/20240312/7", "480");
    ASSERT_TRUE(a->storeCertificate(issuedOf(other, {"cccc3333"}), k->publicKey(), &error))
        << error.toStdString();
    EXPECT_EQ(a->nextCertificateCounter(prefix, &error), 2);
    auto second = issue(*k, prefix + "/2", "475");
    ASSERT_TRUE(a->storeCertificate(issuedOf(second, {"bbbb2222"}), k->publicKey(), &error))
        << error.toStdString();
    EXPECT_EQ(a->nextCertificateCounter(prefix, &error), 3);

    // The same content printed again (another day: another date in the id and time) finds it.
    sign::CertificateContent again = first.content;
    again.id = "R-2024/15";
    again.issued.clear();
    const auto found = a->certificateWithContent(again.canonical(), "R-2024/15", &error);
    ASSERT_TRUE(found) << error.toStdString();
    EXPECT_EQ(found->id, first.content.id);
    EXPECT_EQ(found->signature, first.signature);
    again.tests[0].values[0] = "471";
    EXPECT_FALSE(a->certificateWithContent(again.canonical(), "R-2024/15", &error));

    const auto ofB = a->certificatesOf("bbbb2222", &error);
    ASSERT_TRUE(ofB) << error.toStdString();
    ASSERT_EQ(ofB->size(), 2u);
    EXPECT_EQ((*ofB)[0].id, second.content.id); // newest first
    const auto back = signedOf((*ofB)[1]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->payload(), first.payload());

    auto c = a->verifyChain(&error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_EQ(c->certificates, 3);
    EXPECT_TRUE(c->whole()) << c->problems.join('\n').toStdString();
    a.reset();
    ASSERT_TRUE(
        sql("UPDATE certificates SET tests = 'dddd4444' WHERE certificate_id = '" + second.content.id + "'"));
    const auto r = verify();
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.out.contains("BROKEN: certificate row")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(second.content.id.toUtf8())) << r.out.toStdString();
}

// A new key retires the old one: what the old one signed before stays valid, what it signed after
// is named.
TEST_P(ArchiveChain, ARetiredKeyStaysValidForWhatItSignedBefore) {
    auto oldKey = key("old.key"), newKey = key("new.key");
    auto a = writer(oldKey);
    ASSERT_TRUE(a);
    QString error;
    const QDateTime t0 = QDateTime::currentDateTimeUtc().addSecs(-3600);
    ASSERT_TRUE(a->storeCertificate(issuedOf(issue(*oldKey, "A/20240312/1", "470", t0), {}),
                                    oldKey->publicKey(), &error))
        << error.toStdString();
    ASSERT_TRUE(a->storeCertificate(issuedOf(issue(*newKey, "A/20240312/2", "471", t0.addSecs(60)), {}),
                                    newKey->publicKey(), &error))
        << error.toStdString();
    auto keys = a->keys(&error);
    ASSERT_TRUE(keys && keys->size() == 2u);
    EXPECT_EQ((*keys)[0].keyId, oldKey->keyId());
    EXPECT_EQ((*keys)[0].retiredAt, (*keys)[1].addedAt);
    EXPECT_FALSE((*keys)[1].retiredAt.isValid());
    auto c = a->verifyChain(&error);
    ASSERT_TRUE(c) << error.toStdString();
    // The signed heads were signed with the old key after it was retired.
    for (const QString& p : c->problems)
        EXPECT_TRUE(p.startsWith("signed head")) << p.toStdString();
    a->setSigner(signerOf(newKey));
    ASSERT_TRUE(a->storeCertificate(issuedOf(issue(*oldKey, "A/20240312/3", "472", t0.addSecs(120)), {}),
                                    oldKey->publicKey(), &error));
    c = a->verifyChain(&error);
    ASSERT_TRUE(c) << error.toStdString();
    EXPECT_TRUE(c->problems.filter("A/20240312/3").join('\n').contains("retired"))
        << c->problems.join('\n').toStdString();
    EXPECT_TRUE(c->problems.filter("A/20240312/1").isEmpty()) << c->problems.join('\n').toStdString();
}

} // namespace
