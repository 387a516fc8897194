#pragma once
// What the archive does with one test of an update, decided without a database: whether the test's
// row is written, and the history rows it gets. Changes are ordered by when they were made in the
// workbook: an update older than what the archive holds never replaces it (a save delivered late
// from the outbox, an older copy of a workbook in an imported folder); its reported changes still
// enter the history at their own times.
#include "archive/archive.h"

namespace kts::archive {

// What the archive holds of a test.
struct StoredTest {
    QString workbook;
    QMap<QString, QString> values;
    QByteArray evaluation, verdicts;
    bool deleted = false;
    QDateTime changedAt; // when the held values were made in the workbook (invalid: unknown)
};

struct TestDecision {
    enum class Kind {
        Added,     // new to the archive
        Changed,   // values changed: history rows
        Unchanged, // nothing, or only what has no history (the path, the evaluation's text)
        Older,     // the archive holds a newer state: only reported changes enter the history
    };
    Kind kind = Kind::Unchanged;
    bool write = false; // the test's row is written (added when the archive has none)
    TestEntry entry;    // what is written
    std::vector<HistoryEntry> history;
};

TestDecision decideTest(const WorkbookUpdate& u, const TestEntry& e, const std::optional<StoredTest>& stored);

// Whether a test the archive holds for the workbook, and which the update no longer has, is marked
// deleted: only by a save (not an import) no older than the test's held state.
bool marksDeleted(const WorkbookUpdate& u, const StoredTest& stored);

} // namespace kts::archive
