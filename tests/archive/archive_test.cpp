// The test archive on SQLite and on a real PostgreSQL server, the same cases on both: the schema,
// recording saves with their history, the identity of a test, importing folders of every workbook
// version, searching, the faults of an archive that cannot be written, and kts-tool archive.
#include "archive_fixture.h"
#include "eval/equipment_file.h"
#include "model/config.h"
#include "tests/model/workbook_fixtures.h"
#include "tests/tools/tool_run.h"
#include "tools/command_helpers.h"
#include "tests/support/presses.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <set>
#include <thread>

using namespace kts;
using namespace kts::archive;
using namespace kts::archive::test;

namespace {

std::set<QString> specimens(const std::vector<TestEntry>& tests) {
    std::set<QString> s;
    for (const TestEntry& e : tests)
        s.insert(e.specimen);
    return s;
}

std::vector<TestEntry> all(Archive& a, bool deleted = false) {
    SearchFilter f;
    f.includeDeleted = deleted;
    QString error;
    auto r = a.search(f, &error);
    EXPECT_TRUE(r) << error.toStdString();
    return r ? *r : std::vector<TestEntry>{};
}

class ArchiveTest : public ArchiveGround {};

INSTANTIATE_TEST_SUITE_P(Engines, ArchiveTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

// ---- schema ------------------------------------------------------------------------------------------

TEST_P(ArchiveTest, SchemaIsCreatedByTheFirstWriteAndKeptOnReopening) {
    {
        // Opening to read creates nothing: the first update does.
        auto a = open();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->schemaVersion(), 0);
        EXPECT_TRUE(all(*a).empty());
        RecordSummary s;
        QString error;
        auto d = savedWorkbook(path("a.kts"), 1);
        ASSERT_TRUE(a->apply(collectUpdate(*d, path("a.kts")), &s, &error)) << error.toStdString();
        EXPECT_EQ(a->schemaVersion(), SchemaVersion);
    }
    // Opening again applies no migration twice and keeps what is there.
    auto a = open();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->schemaVersion(), SchemaVersion);
    EXPECT_EQ(specimens(all(*a)), std::set<QString>{"N1"});
}

TEST_P(ArchiveTest, AnArchiveOfANewerSchemaIsRefused) {
    {
        QString error;
        ASSERT_TRUE(Archive::open(connection, &error, Archive::Access::Write)) << error.toStdString();
    }
    {
        QSqlDatabase db = rawDatabase("newer");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("INSERT INTO schema_migrations (version, applied_at) VALUES (99, 'later')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("newer");
    QString error;
    Fault fault = Fault::None;
    EXPECT_FALSE(Archive::open(connection, &error, Archive::Access::Read, &fault));
    EXPECT_TRUE(error.contains("99")) << error.toStdString();
    EXPECT_EQ(fault, Fault::NewerSchema);
}

// ---- recording saves and the history ------------------------------------------------------------

TEST_P(ArchiveTest, SavesRecordFinishedTestsOnceAndChangesWithOldAndNewValue) {
    const QString file = path("job.kts");
    auto d = savedWorkbook(file, 2);
    // An unfinished test in slot 3 is not archived.
    d->KTSKayit[1][3].KayitDolu = KayitKuruldu;
    ArchiveRecorder recorder(
        dir.path(), [this] { return connection; },
        [](const QString& m) { ADD_FAILURE() << m.toStdString(); });
    recorder.workbookSaved(*d, file);
    EXPECT_TRUE(d->ResultChanges.empty());
    ASSERT_TRUE(recorder.waitIdle());
    auto a = open();
    ASSERT_TRUE(a);
    auto first = all(*a);
    ASSERT_EQ(specimens(first), (std::set<QString>{"N1", "N2"}));
    const TestEntry& t1 = first[0].specimen == "N1" ? first[0] : first[1];
    EXPECT_EQ(t1.workbook, QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(t1.values.value("final-length"), "240");
    EXPECT_EQ(t1.values.value("elongation"), "20"); // (240 - 200) / 200
    // Strengths and ratios as printed: the curve's Rm of 540 N/mm², not the record's hundredths.
    EXPECT_NEAR(t1.values.value("tensile").toDouble(), 540, 1);
    EXPECT_NEAR(t1.values.value("tensile-yield-ratio").toDouble(), 540.0 / 471, 0.02);
    EXPECT_EQ(t1.grade, "B420C");
    EXPECT_EQ(t1.testDate, QDate(2024, 3, 12));
    // The whole record is kept: the curve comes back as measured.
    QString error;
    const auto full = a->test(t1.identity, &error);
    ASSERT_TRUE(full);
    const QByteArray raw = qUncompress(full->record);
    ASSERT_EQ(raw.size(), qsizetype(sizeof(KayitData)));
    const auto* back = reinterpret_cast<const KayitData*>(raw.constData());
    EXPECT_EQ(back->SonIndex, d->KTSKayit[1][1].SonIndex);
    EXPECT_EQ(back->Kuvvet[100], d->KTSKayit[1][1].Kuvvet[100]);

    // Saving again changes nothing: not even the time of the last save.
    QThread::msleep(5);
    recorder.workbookSaved(*d, file);
    ASSERT_TRUE(recorder.waitIdle());
    const auto again = a->test(t1.identity, &error);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->savedAt, t1.savedAt);
    EXPECT_TRUE(a->history(t1.identity, &error)->empty());

    // The final length typed again in the specimen window: the results follow through the one path.
    d->KTSKayit[1][1].SonBoy = 250;
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::SpecimenData);
    recorder.workbookSaved(*d, file);
    ASSERT_TRUE(recorder.waitIdle());
    const auto h = a->history(t1.identity.left(10), &error);
    ASSERT_TRUE(h) << error.toStdString();
    std::map<QString, HistoryEntry> byField;
    for (const HistoryEntry& e : *h)
        byField[e.field] = e;
    ASSERT_EQ(byField.size(), 2u);
    EXPECT_EQ(byField["final-length"].oldValue, "240");
    EXPECT_EQ(byField["final-length"].newValue, "250");
    EXPECT_EQ(byField["elongation"].oldValue, "20");
    EXPECT_EQ(byField["elongation"].newValue, "25");
    for (const auto& [field, e] : byField) {
        EXPECT_EQ(e.cause, "specimen-data") << field.toStdString();
        EXPECT_EQ(e.programVersion, ProgramKimligi);
        EXPECT_TRUE(e.at.isValid());
    }
    EXPECT_EQ(a->test(t1.identity, &error)->values.value("final-length"), "250");

    // A manual yield is its own cause; removing a test from the workbook is kept as well.
    run::ElleAkmaYaz(*d, 1, 2, 433.5);
    const QString id2 = testIdentity(d->KTSKayit[1][2]);
    recorder.workbookSaved(*d, file);
    ASSERT_TRUE(recorder.waitIdle());
    bool manual = false;
    const auto h2 = a->history(id2, &error);
    ASSERT_TRUE(h2) << error.toStdString();
    for (const HistoryEntry& e : *h2)
        manual = manual || (e.field == "yield" && e.newValue == "433.5" && e.cause == "manual-yield");
    EXPECT_TRUE(manual);
    d->KayitSil(1, 2);
    recorder.workbookSaved(*d, file);
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_EQ(specimens(all(*a)), std::set<QString>{"N1"});
    EXPECT_EQ(a->history(id2, &error)->back().cause, "deleted");
    EXPECT_TRUE(a->test(id2, &error)->deleted);
}

// ---- the copy a save hands over ------------------------------------------------------------------

namespace {

// An update as bytes, its times set apart (each collect takes the time of its own making).
QByteArray bytesOf(WorkbookUpdate u) {
    u.at = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    for (TestEntry& e : u.tests)
        e.savedAt = u.at;
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    writeUpdate(s, u);
    return b;
}

// A mesh workbook: the wire's tension on page 1, the weld joints on page 2.
void meshWorkbook(Definitions& d) {
    finishedTest(d, 1, QStringLiteral("H1"), 240);
    finishedTest(d, 2, QStringLiteral("H2"), 236);
    d.Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d.Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    for (int s : {1, 2}) {
        d.KTSKayit[1][s].TestTipi = TestTipleri::Hasir_Cekme;
        KayitData& K = d.KTSKayit[2][s + 2];
        K = d.KTSKayit[1][s];
        K.TestTab = 2;
        K.TestIndex = Byte(s + 2);
        K.TestTipi = TestTipleri::Hasir_Kaynak;
        K.NumunePaketNo = QStringLiteral("K%1").arg(s);
    }
}

} // namespace

// What the recorder's thread makes from the copy is what the state object itself gives, whatever
// the workbook's type and separators, and whatever becomes of the state object afterwards.
TEST(ArchiveEntries, TheCopyOfASaveGivesTheUpdateOfTheStateItWasTakenFrom) {
    struct Case {
        const char* name;
        std::function<void(Definitions&)> make;
    };
    const Case cases[] = {
        {"rebar",
         [](Definitions& d) {
             for (int k = 1; k <= 3; ++k)
                 finishedTest(d, k, QStringLiteral("N%1").arg(k), 236 + 2 * k);
         }},
        {"decimal comma, a grade written with it",
         [](Definitions& d) {
             d.DecimalSeparator = u',';
             d.ThousandSeparator = u'.';
             finishedTest(d, 1, QStringLiteral("N1"), 240);
             d.KTSKayit[1][1].Mlz.Akma = QStringLiteral("420,5");
         }},
        {"mesh, weld page", meshWorkbook},
    };
    for (const Case& c : cases) {
        auto d = std::make_unique<Definitions>();
        c.make(*d);
        // A change reported for a finished test goes with it; one for an empty slot does not.
        d->ResultChanges.clear();
        d->ResultChanges.push_back({1, 1, QStringLiteral("final-length"), QStringLiteral("230"),
                                    QStringLiteral("240"), ResultCause::FinalLength, 1700000000000});
        d->ResultChanges.push_back({1, 9, QStringLiteral("final-length"), QStringLiteral("1"),
                                    QStringLiteral("2"), ResultCause::FinalLength, 1700000000000});
        const WorkbookUpdate direct = collectUpdate(*d, QStringLiteral("/lab/job.kts"));
        const SavedWorkbook copy = savedCopy(*d, QStringLiteral("/lab/job.kts"));
        // The state object goes on: another type, other separators, tests corrected and removed.
        d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_1;
        d->Hasir_Calisan.TestTipi = 0;
        d->DecimalSeparator = u'.';
        d->KTSKayit[1][2].SonBoy = 999;
        d->KayitSil(1, 1);
        d->ResultChanges.clear();
        EntryCache cache;
        const WorkbookUpdate fromCopy = collectUpdate(copy, &cache);
        ASSERT_FALSE(direct.tests.empty()) << c.name;
        EXPECT_EQ(direct.causes.size(), 1u) << c.name;
        EXPECT_EQ(bytesOf(fromCopy), bytesOf(direct)) << c.name;
        EXPECT_EQ(bytesOf(collectUpdate(copy)), bytesOf(direct)) << c.name; // without a cache alike
    }
}

// An unchanged test is taken from the cache, not evaluated again; a changed one is evaluated, and the
// cache keeps the last update's entries only.
TEST(ArchiveEntries, TheCacheKeepsTheEntriesOfUnchangedTestsOnly) {
    auto d = std::make_unique<Definitions>();
    for (int k = 1; k <= 3; ++k)
        finishedTest(*d, k, QStringLiteral("N%1").arg(k), 240);
    EntryCache cache;
    const WorkbookUpdate first = collectUpdate(savedCopy(*d, QStringLiteral("/lab/job.kts")), &cache);
    ASSERT_EQ(first.tests.size(), 3u);
    ASSERT_EQ(cache.entries.size(), 3);
    // Marked, so that an entry taken from the cache is told from one evaluated again.
    for (TestEntry& e : cache.entries)
        e.evaluation = "from the cache";
    d->KTSKayit[1][2].SonBoy = 250;
    run::SonuclariYaz(*d, 1, 2, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
    d->KayitSil(1, 3);
    const WorkbookUpdate second = collectUpdate(savedCopy(*d, QStringLiteral("/lab/job.kts")), &cache);
    ASSERT_EQ(second.tests.size(), 2u);
    EXPECT_EQ(second.tests[0].evaluation, "from the cache");
    EXPECT_EQ(second.tests[0].workbook, "/lab/job.kts");
    EXPECT_EQ(second.tests[0].savedAt, second.at);
    EXPECT_NE(second.tests[1].evaluation, "from the cache");
    EXPECT_EQ(second.tests[1].values.value("final-length"), "250");
    EXPECT_EQ(second.tests[1].values.value("elongation"), "25"); // (250 - 200) / 200
    EXPECT_EQ(cache.entries.size(), 2);
}

// The archive keeps each verdict as the laboratory judges: its decision rule, with U from the
// press's record (press 4711: U(F) = 1.19304 % of the reading, so ReH ≈ 471 carries U ≈ 5.62). A
// yield of 471 against a limit of 468 conforms by simple acceptance and conditionally conforms by
// the four outcomes; a change of rule is judged again even for a record the cache holds.
TEST(ArchiveEntries, VerdictsFollowTheLaboratorysRuleAndCarryU) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    ASSERT_TRUE(eval::writeEquipmentFile(eval::equipmentFileIn(klasor.path()),
                                         {fixtures::FineClassOnePress()}));
    auto d = std::make_unique<Definitions>();
    d->CfgFileName = QDir(klasor.path()).filePath(QStringLiteral("kts812.cfg"));
    finishedTest(*d, 1, QStringLiteral("N1"), 240);
    d->KTSKayit[1][1].Mlz.Akma = QStringLiteral("468");
    EntryCache cache;
    for (const auto& [kural, karar] : {std::pair{"simple", "conforms"}, std::pair{"four", "conditionally-conforms"}}) {
        SCOPED_TRACE(kural);
        d->CfgKayit.DecisionRule = QString::fromLatin1(kural);
        const WorkbookUpdate u = collectUpdate(savedCopy(*d, QStringLiteral("/lab/job.kts")), &cache);
        ASSERT_EQ(u.tests.size(), 1u);
        EXPECT_EQ(u.tests[0].verdict, QString::fromLatin1(karar));
        EXPECT_EQ(u.tests[0].values.value(QStringLiteral("decision-rule")), QString::fromLatin1(kural));
        const QJsonArray kalemler = QJsonDocument::fromJson(u.tests[0].verdicts).array();
        bool re = false;
        for (const QJsonValue& k : kalemler)
            if (k[QStringLiteral("property")] == QStringLiteral("Re")) {
                re = true;
                EXPECT_NEAR(k[QStringLiteral("U")].toDouble(), 5.62, 0.02);
            }
        EXPECT_TRUE(re) << u.tests[0].verdicts.toStdString();
    }
}

// The recorder's thread makes each update from its save's copy: while it is held up by the archive,
// the window's state object goes on changing, and the archive still gets each save as it was.
TEST_P(ArchiveTest, TheRecordersThreadMakesEachUpdateFromItsSavesCopy) {
    const QString file = path("job.kts");
    auto d = std::make_unique<Definitions>();
    for (int k = 1; k <= 2; ++k)
        finishedTest(*d, k, QStringLiteral("N%1").arg(k), 240);
    QStringList notices;
    ArchiveRecorder recorder(
        dir.path(), [this] { return connection; }, [&](const QString& m) { notices << m; });
    recorder.workbookSaved(*d, file);
    ASSERT_TRUE(recorder.waitIdle());
    const QString id1 = testIdentity(d->KTSKayit[1][1]), id2 = testIdentity(d->KTSKayit[1][2]);

    // Another station holds the archive: the recorder's thread waits in its next write.
    QSqlDatabase lock = rawDatabase("holder");
    ASSERT_TRUE(lock.open()) << lock.lastError().text().toStdString();
    QSqlQuery q(lock);
    if (GetParam() == Engine::SQLite) {
        ASSERT_TRUE(q.exec("BEGIN IMMEDIATE"));
    } else {
        ASSERT_TRUE(q.exec("BEGIN"));
        ASSERT_TRUE(q.exec("LOCK TABLE tests IN SHARE ROW EXCLUSIVE MODE"));
    }
    d->KTSKayit[1][1].SonBoy = 244;
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
    recorder.workbookSaved(*d, file); // held up in the archive
    d->KTSKayit[1][2].SonBoy = 250;
    run::SonuclariYaz(*d, 1, 2, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
    recorder.workbookSaved(*d, file); // waits behind it
    EXPECT_FALSE(recorder.waitIdle(100));
    // What the window does next is no save: none of it may reach the archive.
    d->KTSKayit[1][2].SonBoy = 260;
    run::SonuclariYaz(*d, 1, 2, run::AkmaPolitikasi::Koru, ResultCause::FinalLength);
    d->KayitSil(1, 1);
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_1;
    q.exec(GetParam() == Engine::SQLite ? "COMMIT" : "ROLLBACK");
    q.finish();
    lock.close();
    QSqlDatabase::removeDatabase("holder");
    ASSERT_TRUE(recorder.waitIdle());
    // Had the wait outlasted the archive's bounds, the saves wait in the outbox: delivered now.
    recorder.retryOutbox();
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_EQ(recorder.pendingUpdates(), 0) << notices.join('\n').toStdString();

    auto a = open();
    QString error;
    const auto t1 = a->test(id1, &error), t2 = a->test(id2, &error);
    ASSERT_TRUE(t1 && t2) << error.toStdString();
    EXPECT_FALSE(t1->deleted);
    EXPECT_EQ(t1->values.value("final-length"), "244");
    EXPECT_EQ(t2->values.value("final-length"), "250");
    EXPECT_EQ(t2->values.value("elongation"), "25");
    EXPECT_EQ(t1->testTypeName, "TS 708 DEMİR ÇEKME");
}

TEST_P(ArchiveTest, IdentitySurvivesCopyRenameAndCorrections) {
    const QString file = path("a.kts");
    auto d = savedWorkbook(file, 3);
    const QString id = testIdentity(d->KTSKayit[1][2]);
    auto a = open();
    ASSERT_TRUE(a);
    RecordSummary s;
    QString error;
    ASSERT_TRUE(a->apply(collectUpdate(*d, file), &s, &error)) << error.toStdString();
    EXPECT_EQ(s.added, 3);

    // A copy under another name in another folder holds the same tests.
    ASSERT_TRUE(QDir(dir.path()).mkpath("elsewhere"));
    const QString copy = path("elsewhere/renamed.kts");
    ASSERT_TRUE(QFile::copy(file, copy));
    auto opened = std::make_unique<Definitions>();
    ASSERT_TRUE(DosyaAc(*opened, copy).ok());
    ASSERT_TRUE(a->apply(collectUpdate(*opened, copy), &s, &error)) << error.toStdString();
    EXPECT_EQ(s.added, 0);
    EXPECT_EQ(all(*a).size(), 3u);
    EXPECT_EQ(a->test(id, &error)->workbook, QFileInfo(copy).absoluteFilePath());

    // Corrections after the test leave the identity; what was measured where and when does not.
    KayitData R = d->KTSKayit[1][2];
    R.SonBoy = 260;
    R.Akma = 999;
    R.AnmaCapiB = 14;
    R.NumunePaketNo = QStringLiteral("other");
    EXPECT_EQ(testIdentity(R), id);
    const auto changed = [&](auto edit) {
        KayitData x = d->KTSKayit[1][2];
        edit(x);
        return testIdentity(x) != id;
    };
    EXPECT_TRUE(changed([](KayitData& x) { x.Kuvvet[10] += 1; }));
    EXPECT_TRUE(changed([](KayitData& x) { x.Kanal2[10] += 1; }));
    EXPECT_TRUE(changed([](KayitData& x) { x.TestIndex = 9; }));
    EXPECT_TRUE(changed([](KayitData& x) { x.CZaman = QStringLiteral("11:00:00"); }));
    EXPECT_TRUE(changed([](KayitData& x) { x.CSeriNo = 1; }));
}

// ---- import -------------------------------------------------------------------------------------------

// One record of an earlier version with a finished test of `n` samples (force k·100 N, extension
// k·10 µm) in page 1, slot `slot`; offsets of that version's layout.
QByteArray oldRecord(const char* tag, int size, int sonIndex, int kuvvet, int kanal2, int slot,
                     const char* specimen) {
    kts::test::KayitBayt r(size);
    r.ham(0, tag).u8(15, KayitKuruldu | KayitBasladi | KayitBitti).u8(16, 1).u8(17, std::uint8_t(slot));
    r.str(18, specimen).i32(68, 1200 + slot).str(72, "05.06.2009").str(83, "09:15:00");
    const int n = 300;
    r.u16(sonIndex, n).numuneler(kuvvet, n, [](int k) { return k * 100; }).numuneler(kanal2, n, [](int k) {
        return k * 10;
    });
    return r;
}

TEST_P(ArchiveTest, ImportReadsEveryVersionListsUnreadableFilesAndAddsNothingTwice) {
    const QString root = path("lab");
    ASSERT_TRUE(QDir().mkpath(root + "/2009/june"));
    ASSERT_TRUE(QDir().mkpath(root + "/2024"));
    savedWorkbook(root + "/2024/current.kts", 2, "C");
    ASSERT_TRUE(kts::test::dosyaYaz(root + "/2009/june/v70.kts",
                                    oldRecord("KTS812 V7.0.00_", 81624, 1504, 1508, 21508, 4, "OLD70")));
    ASSERT_TRUE(kts::test::dosyaYaz(root + "/2009/v50.kts",
                                    oldRecord("KTS812 V5.0.00_", 81352, 1232, 1236, 21236, 6, "OLD50")));
    ASSERT_TRUE(kts::test::dosyaYaz(root + "/2009/notes.kts", "this is not a workbook at all, only text"));
    ASSERT_TRUE(kts::test::dosyaYaz(root + "/2009/readme.txt", "not a .kts file: not looked at"));

    auto a = open();
    ASSERT_TRUE(a);
    std::vector<int> seen;
    auto r = a->importFolders({root}, [&](int done, int total, const QString&) {
        seen.push_back(done);
        EXPECT_EQ(total, 4);
        return true;
    });
    EXPECT_EQ(r.files, 4);
    EXPECT_EQ(r.workbooks, 3);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_TRUE(r.problems[0].file.endsWith("2009/notes.kts"));
    EXPECT_EQ(r.problems[0].reason, "unrecognised file format");
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(specimens(all(*a)), (std::set<QString>{"C1", "C2", "OLD70", "OLD50"}));
    for (const TestEntry& e : all(*a)) {
        if (e.specimen.startsWith("OLD")) {
            EXPECT_EQ(e.testDate, QDate(2009, 6, 5));
        }
    }

    // Twice: nothing new, nothing changed; a 7.0 file converted to the current version is the same test.
    auto again = a->importFolders({root});
    EXPECT_EQ(again.summary.added, 0);
    EXPECT_EQ(again.summary.changed, 0);
    auto old = std::make_unique<Definitions>();
    ASSERT_TRUE(DosyaAc(*old, root + "/2009/june/v70.kts", [](const QString&) { return true; }).ok());
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*old, path("converted.kts"), {}, &h));
    RecordSummary s;
    QString error;
    ASSERT_TRUE(a->apply(collectUpdate(*old, path("converted.kts")), &s, &error));
    EXPECT_EQ(s.added, 0);

    // Cancelling stops before the next file.
    auto cancelled = a->importFolders({root}, [](int done, int, const QString&) { return done < 1; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.workbooks, 1);
}

// An older workbook reads the same wherever it is opened: the window's open command, kts-tool's
// (report, export-text, export-dru, evaluate) and the archive's import all evaluate its tests, so
// none of them shows the values the older program stored where another shows recomputed ones.
TEST_P(ArchiveTest, AnOlderWorkbookReadsTheSameThroughEveryOpen) {
    const QString dir = path("older");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + "/v70.kts";
    ASSERT_TRUE(
        kts::test::dosyaYaz(file, oldRecord("KTS812 V7.0.00_", 81624, 1504, 1508, 21508, 4, "OLD70")));
    const auto evet = [](const QString&) { return true; };

    auto dosyadaki = std::make_unique<Definitions>();
    ASSERT_TRUE(DosyaAc(*dosyadaki, file, evet).ok());
    auto pencere = std::make_unique<Definitions>();
    ASSERT_TRUE(run::CalismaKitabiAc(*pencere, file, evet).ok());
    const auto beklenen = run::KayitliSonuclar(pencere->KTSKayit[1][4]);
    // The file's own values are not what the program shows: its peak force was never stored.
    ASSERT_NE(run::KayitliSonuclar(dosyadaki->KTSKayit[1][4]), beklenen);
    EXPECT_EQ(pencere->KTSKayit[1][4].KKuvveti, 30000); // 300 samples of k · 100 N

    auto arac = tools::NewState();
    QBuffer err;
    ASSERT_TRUE(err.open(QIODevice::WriteOnly));
    AcmaSonucu s;
    ASSERT_TRUE(tools::OpenWorkbook(*arac, file, err, &s));
    EXPECT_EQ(run::KayitliSonuclar(arac->KTSKayit[1][4]), beklenen);

    auto a = open();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->importFolders({dir}).workbooks, 1);
    const std::vector<TestEntry> e = all(*a);
    ASSERT_EQ(e.size(), 1u);
    for (const auto& [ad, deger] : beklenen)
        EXPECT_EQ(e[0].values.value(ad), deger) << ad.toStdString();
}

// ---- search ---------------------------------------------------------------------------------------------

TEST_P(ArchiveTest, SearchFilters) {
    WorkbookUpdate u;
    u.workbook = "/lab/2024/job_1.kts";
    u.at = QDateTime::currentDateTimeUtc();
    struct Row {
        const char* specimen;
        const char* owner;
        const char* grade;
        double diameter;
        QDate date;
        const char* verdict;
        const char* type;
        const char* pafta;
        int press;
    };
    const Row rows[] = {
        {"S1", "AYŞE YILMAZ", "B420C", 12, {2024, 1, 10}, "conforms", "@", "F21", 4711},
        {"S2", "İSMAİL KAYA", "B420C", 16, {2024, 2, 1}, "does-not-conform", "@", "G30", 4711},
        {"S3", "Ayşe Demir", "B500C", 12, {2023, 12, 31}, "cannot-decide", "S", "F21", 4711},
        {"S4", "100% BETON A.Ş.", "S420", 8, {2024, 2, 2}, "conforms", "C", "H1", 815},
        // Diameters a few tenths of a micrometre apart from what is typed, and a micrometre apart.
        {"S5", "MEHMET ÖZ", "B420C", 14.0004, {2022, 5, 1}, "", "B", "K1", 0},
        {"S6", "MEHMET ÖZ", "B420C", 14.0011, {2022, 5, 2}, "", "B", "K1", 0},
    };
    for (const Row& r : rows) {
        TestEntry e;
        e.identity = QString::fromLatin1(r.specimen).repeated(10).toLower();
        e.workbook = u.workbook;
        e.savedAt = u.at;
        e.testType = r.type;
        e.specimen = r.specimen;
        e.owner = r.owner;
        e.grade = r.grade;
        e.diameter = r.diameter;
        e.testDate = r.date;
        e.verdict = r.verdict;
        e.pafta = r.pafta;
        e.pressSerial = r.press;
        u.tests.push_back(e);
    }
    auto a = open();
    ASSERT_TRUE(a);
    RecordSummary s;
    QString error;
    ASSERT_TRUE(a->apply(u, &s, &error)) << error.toStdString();

    struct Case {
        const char* name;
        std::function<void(SearchFilter&)> set;
        std::set<QString> expected;
    };
    const Case cases[] = {
        {"text, any case", [](SearchFilter& f) { f.text = "ayşe"; }, {"S1", "S3"}},
        {"text, Turkish capitals", [](SearchFilter& f) { f.text = "İsmail"; }, {"S2"}},
        {"text typed without Turkish letters", [](SearchFilter& f) { f.text = "ISMAIL"; }, {"S2"}},
        {"text typed without Turkish letters 2", [](SearchFilter& f) { f.text = "ayse"; }, {"S1", "S3"}},
        {"text in the map reference", [](SearchFilter& f) { f.text = "f21"; }, {"S1", "S3"}},
        {"text in the path", [](SearchFilter& f) { f.text = "job_1"; }, {"S1", "S2", "S3", "S4", "S5", "S6"}},
        {"a percent sign is a character", [](SearchFilter& f) { f.text = "100%"; }, {"S4"}},
        {"a percent sign is not a wildcard", [](SearchFilter& f) { f.text = "ay%e"; }, {}},
        {"an underscore is not a wildcard", [](SearchFilter& f) { f.text = "b4_0c"; }, {}},
        {"type", [](SearchFilter& f) { f.testType = "@"; }, {"S1", "S2"}},
        {"grade", [](SearchFilter& f) { f.grade = "B420C"; }, {"S1", "S2", "S5", "S6"}},
        {"diameter", [](SearchFilter& f) { f.diameter = 12.0; }, {"S1", "S3"}},
        {"diameter to the micrometre", [](SearchFilter& f) { f.diameter = 14.0; }, {"S5"}},
        {"grade and diameter to the micrometre",
         [](SearchFilter& f) { f.grade = "B420C", f.diameter = 14.001; },
         {"S6"}},
        {"verdict", [](SearchFilter& f) { f.verdict = "conforms"; }, {"S1", "S4"}},
        {"owner", [](SearchFilter& f) { f.owner = "AYŞE"; }, {"S1", "S3"}},
        {"dates, both ends inclusive",
         [](SearchFilter& f) {
             f.from = {2024, 1, 10}, f.to = {2024, 2, 1};
         },
         {"S1", "S2"}},
        {"from only",
         [](SearchFilter& f) {
             f.from = {2024, 2, 2};
         },
         {"S4"}},
        {"filters together", [](SearchFilter& f) { f.grade = "B420C", f.diameter = 16; }, {"S2"}},
        {"press", [](SearchFilter& f) { f.pressSerial = 815; }, {"S4"}},
        {"press since its last good verification",
         [](SearchFilter& f) {
             f.pressSerial = 4711, f.from = {2024, 1, 1}, f.to = {2024, 2, 2};
         },
         {"S1", "S2"}},
        {"a press without tests", [](SearchFilter& f) { f.pressSerial = 1; }, {}},
    };
    for (const Case& c : cases) {
        SearchFilter f;
        c.set(f);
        const auto found = a->search(f, &error);
        ASSERT_TRUE(found) << c.name << ": " << error.toStdString();
        EXPECT_EQ(specimens(*found), c.expected) << c.name;
        EXPECT_EQ(a->count(f, &error).value_or(-1), int(c.expected.size())) << c.name;
    }
    SearchFilter newest;
    newest.limit = 2;
    EXPECT_EQ(specimens(*a->search(newest, &error)), (std::set<QString>{"S2", "S4"}));
}

// ---- the presses' verification records ---------------------------------------------------------------

namespace {

eval::Equipment press4711() {
    eval::Equipment eq = fixtures::Press4711();
    eq.extension.cls = 1.0;
    return eq;
}

QStringList rowsOf(const std::vector<HistoryEntry>& h) {
    QStringList s;
    for (const HistoryEntry& e : h)
        s << QStringLiteral("%1: %2 -> %3 (%4)").arg(e.field, e.oldValue, e.newValue, e.cause);
    return s;
}

} // namespace

TEST_P(ArchiveTest, EquipmentRecordsAreKeptWithTheirHistory) {
    auto a = open();
    ASSERT_TRUE(a);
    QString error;
    const auto none = a->equipment(&error);
    ASSERT_TRUE(none) << error.toStdString();
    EXPECT_TRUE(none->empty()) << "an archive without the records' table has none";

    eval::Equipment eq = press4711();
    ASSERT_TRUE(a->saveEquipment(eq, "ayse", "7.2", &error)) << error.toStdString();
    auto h = a->history(QStringLiteral("equipment:4711"), &error);
    ASSERT_TRUE(h) << error.toStdString();
    EXPECT_TRUE(rowsOf(*h).contains(QStringLiteral("range 1 due:  -> 2027-03-01 (equipment)")));
    EXPECT_TRUE(rowsOf(*h).contains(QStringLiteral("extension class:  -> 1 (equipment)")));
    const auto added = h->size();

    // The same record again writes nothing; a serial typed with leading zeros is the same press.
    ASSERT_TRUE(a->saveEquipment(eq, "ayse", "7.2", &error));
    EXPECT_EQ(a->history(QStringLiteral("equipment:4711"), &error)->size(), added);

    // Re-verified: the dates and the certificate change, each with its old and new value.
    eq.serial = QStringLiteral("004711");
    eq.ranges[0].verified = QDate(2027, 2, 20);
    eq.ranges[0].due = QDate(2028, 2, 20);
    eq.extension.cls.reset(); // the extensometer went back: the press stroke
    ASSERT_TRUE(a->saveEquipment(eq, "mehmet", "7.2", &error)) << error.toStdString();
    h = a->history(QStringLiteral("equipment:4711"), &error);
    QStringList after = rowsOf(*h).mid(int(added));
    after.sort();
    EXPECT_EQ(after, (QStringList{"extension class: 1 -> stroke (equipment)",
                                  "range 1 due: 2027-03-01 -> 2028-02-20 (equipment)",
                                  "range 1 verified: 2026-03-01 -> 2027-02-20 (equipment)"}));
    EXPECT_EQ(h->back().osUser, QStringLiteral("mehmet"));

    const auto list = a->equipment(&error);
    ASSERT_TRUE(list) << error.toStdString();
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().ranges[0].due, QDate(2028, 2, 20));
    EXPECT_FALSE(list->front().extension.cls.has_value());

    // A record that would not read back is refused, and nothing is written.
    eval::Equipment bad = press4711();
    bad.serial = QStringLiteral("815");
    bad.ranges[0].cls = 1.5;
    EXPECT_FALSE(a->saveEquipment(bad, "ayse", "7.2", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("class"))) << error.toStdString();
    EXPECT_EQ(a->equipment(&error)->size(), 1u);
}

// At the program's start the recorder mirrors the archive's records into the working folder's copy
// that BAŞLA reads; an archive it cannot open leaves the copy as it was.
TEST_P(ArchiveTest, TheStartMirrorsTheEquipmentRecordsIntoTheWorkingFoldersCopy) {
    {
        auto a = open();
        ASSERT_TRUE(a);
        QString error;
        ASSERT_TRUE(a->saveEquipment(press4711(), "ayse", "7.2", &error)) << error.toStdString();
    }
    const QString kopya = eval::equipmentFileIn(dir.path());
    {
        ArchiveRecorder recorder(dir.path(), [this] { return connection; }, [](const QString&) {});
        recorder.refreshEquipmentCopy();
        ASSERT_TRUE(recorder.waitIdle());
    }
    auto okunan = eval::readEquipmentFile(kopya);
    ASSERT_TRUE(okunan);
    ASSERT_EQ(okunan->size(), 1u);
    EXPECT_EQ(okunan->front().serial, QStringLiteral("4711"));
    EXPECT_EQ(okunan->front().ranges.at(0).due, QDate(2027, 3, 1));

    // A folder that is gone, and a station with no archive yet: the copy stays, and no archive is made.
    for (const QString& yer : {path(QStringLiteral("no/such/folder/archive.sqlite")), path(QStringLiteral("none.sqlite"))}) {
        const Connection yok = *Connection::parse(yer, {}, nullptr);
        {
            ArchiveRecorder recorder(dir.path(), [yok] { return yok; }, [](const QString&) {});
            recorder.refreshEquipmentCopy();
            ASSERT_TRUE(recorder.waitIdle());
        }
        okunan = eval::readEquipmentFile(kopya);
        ASSERT_TRUE(okunan);
        EXPECT_EQ(okunan->size(), 1u) << yer.toStdString();
        EXPECT_FALSE(QFileInfo::exists(yer)) << yer.toStdString();
    }
}

TEST_P(ArchiveTest, TheReasonForAnOverduePressIsKeptWithTheTest) {
    auto d = std::make_unique<Definitions>();
    finishedTest(*d, 1, QStringLiteral("N1"), 240);
    finishedTest(*d, 2, QStringLiteral("N2"), 240);
    d->ResultChanges.clear();
    const QString reason = QString::fromUtf8("Yeni doğrulama 20 Aralık'ta; iş acil");
    d->ResultChanges.push_back({1, 1, QStringLiteral("press-verification-overdue"), QString(), reason,
                                ResultCause::PressOverdue, QDateTime::currentMSecsSinceEpoch()});
    auto a = open();
    ASSERT_TRUE(a);
    QString error;
    RecordSummary s;
    ASSERT_TRUE(a->apply(collectUpdate(*d, path("job.kts")), &s, &error)) << error.toStdString();
    EXPECT_EQ(s.added, 2);
    const auto h1 = a->history(testIdentity(d->KTSKayit[1][1]), &error);
    ASSERT_TRUE(h1) << error.toStdString();
    EXPECT_EQ(rowsOf(*h1), QStringList{"press-verification-overdue:  -> " + reason + " (press-overdue)"});
    EXPECT_TRUE(a->history(testIdentity(d->KTSKayit[1][2]), &error)->empty());

    // Saved again without the report: nothing more.
    d->ResultChanges.clear();
    ASSERT_TRUE(a->apply(collectUpdate(*d, path("job.kts")), &s, &error));
    EXPECT_EQ(a->history(testIdentity(d->KTSKayit[1][1]), &error)->size(), 1u);
}

// ---- two stations at once ------------------------------------------------------------------------------

TEST_P(ArchiveTest, TwoStationsSavingAtOnceBothLand) {
    auto d1 = savedWorkbook(path("one.kts"), 30, "A");
    auto d2 = std::make_unique<Definitions>();
    for (int k = 1; k <= 30; ++k)
        finishedTest(*d2, k, "B" + QString::number(k), 240, 5000);
    const WorkbookUpdate u1 = collectUpdate(*d1, path("one.kts"));
    const WorkbookUpdate u2 = collectUpdate(*d2, path("two.kts"));
    { ASSERT_TRUE(Archive::open(connection, nullptr, Archive::Access::Write)); } // the schema first
    bool ok1 = false, ok2 = false;
    QString e1, e2;
    auto station = [this](const WorkbookUpdate& u, bool* ok, QString* error) {
        auto a = Archive::open(connection, error);
        *ok = a && a->apply(u, nullptr, error);
    };
    std::thread t1(station, std::cref(u1), &ok1, &e1);
    std::thread t2(station, std::cref(u2), &ok2, &e2);
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1) << e1.toStdString();
    EXPECT_TRUE(ok2) << e2.toStdString();
    auto a = open();
    ASSERT_TRUE(a);
    EXPECT_EQ(all(*a).size(), 60u);
}

// ---- faults
// ------------------------------------------------------------------------------------------------

// An archive that cannot be written (SQLite: another station holds it locked; PostgreSQL: the
// server cannot be reached): the save goes on, one notice tells why, the updates wait in the outbox
// and reach the archive at the next save, or at the next start.
TEST_P(ArchiveTest, AnArchiveThatCannotBeWrittenLosesNothingAndIsToldOnce) {
    { ASSERT_TRUE(Archive::open(connection, nullptr, Archive::Access::Write)); }
    Connection current = connection;
    QSqlDatabase locker;
    if (GetParam() == Engine::SQLite) {
        locker = QSqlDatabase::addDatabase("QSQLITE", "locker");
        locker.setDatabaseName(connection.target);
        ASSERT_TRUE(locker.open());
        ASSERT_TRUE(QSqlQuery(locker).exec("BEGIN EXCLUSIVE"));
    } else {
        current = *Connection::parse("postgresql:///nowhere?host=" + path("no-server"), {}, nullptr);
    }
    QStringList notices;
    ArchiveRecorder recorder(
        dir.path(), [&] { return current; }, [&](const QString& m) { notices << m; });
    const QString file = path("job.kts");
    auto d = savedWorkbook(file, 2);
    recorder.workbookSaved(*d, file);
    ASSERT_TRUE(recorder.waitIdle());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(GetParam() == Engine::SQLite ? "locked" : "no-server"))
        << notices[0].toStdString();
    EXPECT_EQ(recorder.pendingUpdates(), 1);
    finishedTest(*d, 3, "N3", 240);
    recorder.workbookSaved(*d, file);
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_EQ(notices.size(), 1); // told once
    EXPECT_EQ(recorder.pendingUpdates(), 2);

    if (GetParam() == Engine::SQLite) {
        QSqlQuery(locker).exec("ROLLBACK");
        locker.close();
        locker = QSqlDatabase();
        QSqlDatabase::removeDatabase("locker");
    }
    current = connection;
    // The next start delivers what waits.
    ArchiveRecorder restarted(
        dir.path(), [&] { return current; }, [&](const QString& m) { notices << m; });
    restarted.retryOutbox();
    ASSERT_TRUE(restarted.waitIdle());
    EXPECT_EQ(restarted.pendingUpdates(), 0);
    EXPECT_FALSE(QFile::exists(restarted.outboxPath()));
    EXPECT_EQ(notices.size(), 1);
    auto a = open();
    ASSERT_TRUE(a);
    EXPECT_EQ(specimens(all(*a)), (std::set<QString>{"N1", "N2", "N3"}));
}

TEST(ArchiveFaults, ADamagedSqliteFileIsNeverOverwrittenAndTheNextSaveDelivers) {
    QTemporaryDir dir;
    const QString file = dir.filePath("archive.sqlite");
    QByteArray junk(8192, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) & 0xff);
    ASSERT_TRUE(kts::test::dosyaYaz(file, junk));
    const Connection c = *Connection::parse(file, {}, nullptr);
    QString error;
    EXPECT_FALSE(Archive::open(c, &error));
    EXPECT_FALSE(error.isEmpty());
    QStringList notices;
    ArchiveRecorder recorder(
        dir.path(), [&] { return c; }, [&](const QString& m) { notices << m; });
    auto d = savedWorkbook(dir.filePath("job.kts"), 1);
    recorder.workbookSaved(*d, dir.filePath("job.kts"));
    recorder.workbookSaved(*d, dir.filePath("job.kts"));
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(kts::test::dosyaOku(file), junk);
    EXPECT_EQ(recorder.pendingUpdates(), 2);
    // Someone moves the damaged file away: the next save delivers both waiting updates and its own.
    ASSERT_TRUE(QFile::rename(file, file + ".bad"));
    recorder.workbookSaved(*d, dir.filePath("job.kts"));
    ASSERT_TRUE(recorder.waitIdle());
    EXPECT_FALSE(QFile::exists(recorder.outboxPath()));
    auto a = Archive::open(c, &error);
    ASSERT_TRUE(a) << error.toStdString();
    EXPECT_EQ(specimens(all(*a)), std::set<QString>{"N1"});
}

// ---- connection settings ----------------------------------------------------------------------------

TEST(ArchiveConnection, SettingsAreCheckedAndKeptWithoutPassword) {
    struct Case {
        const char* text;
        bool ok;
        Connection::Engine engine;
    };
    const Case cases[] = {
        {"", true, Engine::SQLite},
        {"archive/lab.sqlite", true, Engine::SQLite},
        {"postgresql://lab@server.local:5433/kts", true, Engine::PostgreSQL},
        {"postgresql:///kts?host=/run/postgresql", true, Engine::PostgreSQL},
        {"postgresql://lab:secret@server/kts", false, Engine::PostgreSQL},
        {"postgresql://lab@server/kts?password=secret", false, Engine::PostgreSQL},
        {"postgresql://server", false, Engine::PostgreSQL},
        {"mysql://server/kts", false, Engine::SQLite},
    };
    for (const Case& c : cases) {
        QString error;
        ConfigData cfg;
        EXPECT_EQ(storeConnection(cfg, c.text, "/work/lab", &error), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.text;
            EXPECT_TRUE(cfg.ArchiveConnection.isEmpty()) << c.text;
            continue;
        }
        EXPECT_EQ(configuredConnection(cfg, "/work/lab").engine, c.engine) << c.text;
    }
    ConfigData cfg;
    EXPECT_EQ(configuredConnection(cfg, "/work/lab").target, "/work/lab/kts812-archive.sqlite");
}

// The configuration file keeps the connection in lines after its 62, which the older program reads
// and ignores; without one the file is the 62 lines it always was.
TEST(ArchiveConnection, TheConfigurationFileKeepsItAfterItsLines) {
    QTemporaryDir dir;
    const QString uri =
        "postgresql://laboratuvar@arsiv-sunucusu.example.org:5432/kts812_arsiv?"
        "sslmode=require&application_name=kts812&connect_timeout=5&host=arsiv-sunucusu.example.org";
    ASSERT_GT(uri.size(), 100);
    for (const QString& text : {QString(), uri}) {
        auto d = std::make_unique<Definitions>();
        QString error;
        ASSERT_TRUE(storeConnection(d->CfgKayit, text, dir.path(), &error)) << error.toStdString();
        d->CfgKayit.FirmaAdi1 = QStringLiteral("ÖRNEK LABORATUVARI");
        d->CfgFileName = dir.filePath("kts812.cfg");
        ASSERT_TRUE(CfgFileWrite(*d, &error)) << error.toStdString();
        const qint64 lines = text.isEmpty() ? 62 : 62 + (uri.size() + 49) / 50;
        EXPECT_EQ(QFileInfo(d->CfgFileName).size(), lines * 51);
        auto back = std::make_unique<Definitions>();
        ASSERT_TRUE(CfgFileRead(*back, d->CfgFileName));
        EXPECT_EQ(back->CfgKayit.ArchiveConnection, text);
        EXPECT_EQ(back->CfgKayit.FirmaAdi1.str(), "ÖRNEK LABORATUVARI");
    }
}

// ---- kts-tool archive --------------------------------------------------------------------------------

TEST_P(ArchiveTest, KtsToolImportsSearchesAndShowsHistory) {
    const QString root = path("books");
    ASSERT_TRUE(QDir().mkpath(root));
    savedWorkbook(root + "/a.kts", 2);
    const QString db = connection.text();
    auto r = kts::test::calistir({"archive", "import", "--db", db, root});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out).object().value("added").toInt(), 2);
    r = kts::test::calistir({"archive", "search", "--db", db, "--text", "n2"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonArray found = QJsonDocument::fromJson(r.out).array();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].toObject().value("specimen").toString(), "N2");
    EXPECT_EQ(
        found[0].toObject().value("evaluation").toObject().value("Re").toObject().value("method").toString(),
        "upper-yield");
    r = kts::test::calistir(
        {"archive", "history", "--db", db, found[0].toObject().value("identity").toString()});
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out).array().size(), 0);
}

TEST_P(ArchiveTest, KtsToolKeepsEquipmentAndListsAPressesTests) {
    const QString db = connection.text();
    const QStringList add = {
        "equipment",  "add",        "--db",           db,           "--serial",         "4711",
        "--name",     "Pres 1",     "--class",        "1",          "--lower-limit-kn", "20",
        "--max-kn",   "1000",       "--resolution-n", "100",        "--cal-u",          "0.3",
        "--verified", "2024-01-15", "--due",          "2025-01-15", "--certificate",    "K-118"};
    auto r = kts::test::calistir(add);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    QJsonObject eq = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(eq.value("serial").toString(), "4711");
    EXPECT_EQ(eq.value("extension").toObject().value("class").toString(), "stroke");
    // Verified again (same class and top): the range is replaced; a class 2 range is added.
    r = kts::test::calistir(QStringList(add).replaceInStrings("2025-01-15", "2026-01-15") +
                            QStringList{"--extension-class", "1"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    QStringList class2 = add;
    class2[class2.indexOf("--class") + 1] = "2";
    class2[class2.indexOf("--lower-limit-kn") + 1] = "10";
    r = kts::test::calistir(class2);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    eq = QJsonDocument::fromJson(r.out).object();
    const QJsonArray ranges = eq.value("force_ranges").toArray();
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges[0].toObject().value("due").toString(), "2026-01-15");
    EXPECT_EQ(ranges[1].toObject().value("lower_limit_kn").toDouble(), 10);
    EXPECT_EQ(eq.value("extension").toObject().value("class").toDouble(), 1);

    r = kts::test::calistir({"equipment", "list", "--db", db});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out).array().size(), 1);
    r = kts::test::calistir({"equipment", "show", "--db", db, "04711"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    bool dueChanged = false;
    for (const QJsonValue& h : QJsonDocument::fromJson(r.out).object().value("history").toArray())
        dueChanged |= h.toObject().value("field").toString() == "range 1 due" &&
                      h.toObject().value("old").toString() == "2025-01-15" &&
                      h.toObject().value("new").toString() == "2026-01-15" &&
                      h.toObject().value("cause").toString() == "equipment";
    EXPECT_TRUE(dueChanged) << r.out.toStdString();
    r = kts::test::calistir({"equipment", "show", "--db", db, "815"});
    EXPECT_EQ(r.rc, 1);

    // The tests of press 4711 (measured on 12.03.2024) and of another press.
    const QString root = path("books");
    ASSERT_TRUE(QDir().mkpath(root));
    auto d = savedWorkbook(root + "/a.kts", 2);
    finishedTest(*d, 3, QStringLiteral("OTHER"), 240, 815);
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*d, root + "/a.kts", {}, &h));
    ASSERT_EQ(kts::test::calistir({"archive", "import", "--db", db, root}).rc, 0);
    struct Case {
        QStringList args;
        int found;
    } cases[] = {
        {{"--press", "4711", "--from", "2024-03-01", "--to", "2024-03-31"}, 2},
        {{"--press", "815"}, 1},
        {{"--press", "4711", "--from", "2024-03-13"}, 0},
        {{"--press", "4711", "--to", "2024-03-11"}, 0},
    };
    for (const Case& c : cases) {
        r = kts::test::calistir(QStringList{"archive", "search", "--db", db} + c.args);
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(r.out).array().size(), c.found) << c.args.join(' ').toStdString();
    }
}

TEST(ArchiveTool, BadInputIsNamedWithTheExitCode) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("none.sqlite");
    struct Case {
        QStringList args;
        int rc;
        const char* says;
    };
    const Case cases[] = {
        {{"archive"}, 2, "needs import, search or history"},
        {{"archive", "drop"}, 2, "unknown archive command"},
        {{"archive", "import"}, 2, "at least one folder"},
        {{"archive", "import", "--db", missing, dir.filePath("nofolder")}, 1, "not a folder"},
        {{"archive", "search", "--db"}, 2, "--db needs a value"},
        {{"archive", "search", "--db", "postgresql://a:b@h/db"}, 2, "password"},
        {{"archive", "search", "--db", missing, "--from", "2024-13-01"}, 2, "--from"},
        {{"archive", "search", "--db", missing, "--diameter", "twelve"}, 2, "--diameter"},
        {{"archive", "search", "--db", missing, "--verdict", "fine"}, 2, "--verdict"},
        {{"archive", "search", "--db", missing, "--limit", "0"}, 2, "--limit"},
        {{"archive", "search", "--db", missing, "--colour"}, 2, "unknown option"},
        {{"archive", "search", "--db", missing}, 1, "no archive there"},
        {{"archive", "history", "--db", missing, "abc"}, 1, "no archive there"},
        {{"archive", "history", "--db", missing}, 2, "one test identity"},
        {{"archive", "search", "--db", missing, "--press", "P1"}, 2, "--press"},
        {{"equipment"}, 2, "needs list, add or show"},
        {{"equipment", "list", "--db", missing}, 1, "no archive there"},
        {{"equipment", "show", "--db", missing}, 2, "one serial number"},
        {{"equipment", "add", "--db", missing, "--serial", "12"}, 2, "needs --name"},
        {{"equipment",  "add",        "--db",           missing,      "--serial",         "P-12",
          "--name",     "P",          "--class",        "1",          "--lower-limit-kn", "20",
          "--max-kn",   "1000",       "--resolution-n", "100",        "--cal-u",          "0.3",
          "--verified", "2024-01-15", "--due",          "2025-01-15", "--certificate",    "K"},
         2,
         "--serial"},
        {{"equipment",  "add",        "--db",           missing,      "--serial",         "12",
          "--name",     "P",          "--class",        "one",        "--lower-limit-kn", "20",
          "--max-kn",   "1000",       "--resolution-n", "100",        "--cal-u",          "0.3",
          "--verified", "2024-01-15", "--due",          "2025-01-15", "--certificate",    "K"},
         2,
         "--class"},
        {{"equipment",  "add",        "--db",           missing,      "--serial",         "12",
          "--name",     "P",          "--class",        "1",          "--lower-limit-kn", "20",
          "--max-kn",   "1000",       "--resolution-n", "100",        "--cal-u",          "0.3",
          "--verified", "2024-01-15", "--due",          "15.01.2025", "--certificate",    "K"},
         2,
         "--due"},
    };
    for (const Case& c : cases) {
        const auto r = kts::test::calistir(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(missing)); // a search never makes an archive
}

} // namespace
