// The history policy without a database: which updates write a test, and the history rows they add.
#include "archive/policy.h"

#include <gtest/gtest.h>

using namespace kts::archive;

namespace {

const QDateTime T0 = QDateTime(QDate(2024, 3, 12), QTime(10, 0), Qt::UTC);

TestEntry entry(const QString& finalLength, const QString& workbook = QStringLiteral("/lab/a.kts")) {
    TestEntry e;
    e.identity = QStringLiteral("abc123");
    e.workbook = workbook;
    e.values[QStringLiteral("final-length")] = finalLength;
    e.evaluation = "{}";
    return e;
}

StoredTest stored(const QString& finalLength, const QDateTime& changedAt, bool deleted = false) {
    StoredTest s;
    s.workbook = QStringLiteral("/lab/a.kts");
    s.values[QStringLiteral("final-length")] = finalLength;
    s.evaluation = "{}";
    s.changedAt = changedAt;
    s.deleted = deleted;
    return s;
}

WorkbookUpdate update(const QDateTime& at, bool import = false) {
    WorkbookUpdate u;
    u.workbook = QStringLiteral("/lab/a.kts");
    u.at = at;
    u.import = import;
    return u;
}

HistoryEntry reported(const QString& from, const QString& to, const QDateTime& at) {
    HistoryEntry h;
    h.identity = QStringLiteral("abc123");
    h.field = QStringLiteral("final-length");
    h.oldValue = from;
    h.newValue = to;
    h.at = at;
    h.cause = QStringLiteral("specimen-data");
    return h;
}

using Kind = TestDecision::Kind;

TEST(HistoryPolicy, UpdatesWriteAndRecordByWhenTheyWereMade) {
    struct Case {
        const char* name;
        WorkbookUpdate u;
        TestEntry e;
        std::optional<StoredTest> held;
        Kind kind;
        bool write;
        // Expected history: old → new, cause; empty for none.
        std::vector<std::tuple<QString, QString, QString>> rows;
    };
    WorkbookUpdate changed = update(T0.addSecs(60));
    changed.causes.push_back(reported("240", "250", T0.addSecs(30)));
    WorkbookUpdate late = update(T0.addSecs(60));
    late.causes.push_back(reported("240", "250", T0.addSecs(30)));
    WorkbookUpdate reportedOnOther = update(T0.addSecs(60));
    reportedOnOther.causes.push_back(reported("250", "241", T0.addSecs(50)));
    const Case cases[] = {
        {"new test", update(T0), entry("240"), std::nullopt, Kind::Added, true, {}},
        {"the same again writes nothing",
         update(T0.addSecs(5)),
         entry("240"),
         stored("240", T0),
         Kind::Unchanged,
         false,
         {}},
        {"a reported change",
         changed,
         entry("250"),
         stored("240", T0),
         Kind::Changed,
         true,
         {{"240", "250", "specimen-data"}}},
        {"a change found in the workbook",
         update(T0.addSecs(5)),
         entry("250"),
         stored("240", T0),
         Kind::Changed,
         true,
         {{"240", "250", "workbook"}}},
        {"an import of other values",
         update(T0.addSecs(5), true),
         entry("250"),
         stored("240", T0),
         Kind::Changed,
         true,
         {{"240", "250", "import"}}},
        // Delivered late: the archive holds 241 made at T0+120 s; the update's 250 is older.
        {"a late update replaces nothing, its change enters the history",
         late,
         entry("250"),
         stored("241", T0.addSecs(120)),
         Kind::Older,
         false,
         {{"240", "250", "specimen-data"}}},
        {"an older copy imported replaces nothing",
         update(T0, true),
         entry("250"),
         stored("241", T0.addSecs(120)),
         Kind::Older,
         false,
         {}},
        // The workbook's own old value when the archive never held it.
        {"the workbook's old value of a reported change",
         reportedOnOther,
         entry("241"),
         stored("240", T0),
         Kind::Changed,
         true,
         {{"250", "241", "specimen-data"}}},
        {"a deleted test back in its workbook",
         update(T0.addSecs(5)),
         entry("240"),
         stored("240", T0, true),
         Kind::Changed,
         true,
         {{"deleted", "present", "restored"}}},
        {"a copy saved elsewhere moves the test without history",
         update(T0.addSecs(5)),
         entry("240", QStringLiteral("/lab/b.kts")),
         stored("240", T0),
         Kind::Unchanged,
         true,
         {}},
        {"an import never moves a test",
         update(T0.addSecs(5), true),
         entry("240", QStringLiteral("/lab/b.kts")),
         stored("240", T0),
         Kind::Unchanged,
         false,
         {}},
    };
    for (const Case& c : cases) {
        const TestDecision d = decideTest(c.u, c.e, c.held);
        EXPECT_EQ(d.kind, c.kind) << c.name;
        EXPECT_EQ(d.write, c.write) << c.name;
        ASSERT_EQ(d.history.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(d.history[i].oldValue, std::get<0>(c.rows[i])) << c.name;
            EXPECT_EQ(d.history[i].newValue, std::get<1>(c.rows[i])) << c.name;
            EXPECT_EQ(d.history[i].cause, std::get<2>(c.rows[i])) << c.name;
        }
    }
    // A reported change keeps the time it was made, not the time of the save.
    EXPECT_EQ(decideTest(changed, entry("250"), stored("240", T0)).history[0].at, T0.addSecs(30));
    // An import of a test held deleted keeps it deleted and its path.
    const TestDecision imported = decideTest(
        update(T0.addSecs(5), true), entry("250", QStringLiteral("/x/c.kts")), stored("240", T0, true));
    EXPECT_TRUE(imported.entry.deleted);
    EXPECT_EQ(imported.entry.workbook, "/lab/a.kts");
}

TEST(HistoryPolicy, OnlyASaveNoOlderThanTheTestMarksItDeleted) {
    EXPECT_TRUE(marksDeleted(update(T0.addSecs(1)), stored("240", T0)));
    EXPECT_FALSE(marksDeleted(update(T0.addSecs(-1)), stored("240", T0)));
    EXPECT_FALSE(marksDeleted(update(T0.addSecs(1), true), stored("240", T0)));
    EXPECT_FALSE(marksDeleted(update(T0.addSecs(1)), stored("240", T0, true)));
}

} // namespace
