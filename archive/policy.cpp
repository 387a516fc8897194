// The history policy: what one test of an update does to the archive.
#include "archive/policy.h"

#include <set>

namespace kts::archive {

namespace {

HistoryEntry rowOf(const WorkbookUpdate& u, const QString& identity, const QString& field,
                   const QString& before, const QString& after, const HistoryEntry* reported) {
    HistoryEntry h;
    h.identity = identity;
    h.at = reported ? reported->at : u.at;
    h.field = field;
    h.oldValue = before;
    h.newValue = after;
    h.cause = reported ? reported->cause
                       : QString::fromLatin1(causeName(u.import ? Cause::Import : Cause::Workbook));
    h.osUser = u.osUser;
    h.programVersion = u.programVersion;
    h.workbook = u.workbook;
    return h;
}

} // namespace

bool marksDeleted(const WorkbookUpdate& u, const StoredTest& stored) {
    return !u.import && !stored.deleted && !(stored.changedAt.isValid() && stored.changedAt > u.at);
}

TestDecision decideTest(const WorkbookUpdate& u, const TestEntry& e,
                        const std::optional<StoredTest>& stored) {
    TestDecision d;
    d.entry = e;
    // A reported event that is no value of the test (the reason for testing on a press whose
    // verification was overdue) has no old and new value to compare: it enters the history as
    // reported, whatever else the update does.
    auto events = [&] {
        for (const HistoryEntry& c : u.causes)
            if (c.identity == e.identity && !e.values.contains(c.field) &&
                !(stored && stored->values.contains(c.field)))
                d.history.push_back(rowOf(u, e.identity, c.field, c.oldValue, c.newValue, &c));
    };
    if (!stored) {
        d.kind = TestDecision::Kind::Added;
        d.write = true;
        d.entry.deleted = false;
        events();
        return d;
    }
    if (stored->changedAt.isValid() && stored->changedAt > u.at) {
        // Late: the changes it reports happened, at their own times, before what the archive holds.
        d.kind = TestDecision::Kind::Older;
        for (const HistoryEntry& c : u.causes)
            if (c.identity == e.identity)
                d.history.push_back(rowOf(u, e.identity, c.field, c.oldValue, c.newValue, &c));
        return d;
    }
    // The cause reported for the value, else the last reported for the test, else none.
    auto reportedFor = [&](const QString& field, bool* exact) -> const HistoryEntry* {
        const HistoryEntry* forTest = nullptr;
        const HistoryEntry* forField = nullptr;
        for (const HistoryEntry& c : u.causes) {
            if (c.identity != e.identity) continue;
            forTest = &c;
            if (c.field == field) forField = &c;
        }
        *exact = forField != nullptr;
        return forField ? forField : forTest;
    };
    std::set<QString> fields;
    for (auto it = stored->values.begin(); it != stored->values.end(); ++it)
        fields.insert(it.key());
    for (auto it = e.values.begin(); it != e.values.end(); ++it)
        fields.insert(it.key());
    for (const QString& f : fields) {
        const QString before = stored->values.value(f), after = e.values.value(f);
        if (before == after) continue;
        bool exact = false;
        const HistoryEntry* reported = reportedFor(f, &exact);
        // The workbook's own old value when the change was reported for this value: the archive may
        // not have held the value the workbook changed.
        d.history.push_back(rowOf(u, e.identity, f, exact ? reported->oldValue : before, after, reported));
    }
    events();
    if (stored->deleted && !u.import) {
        d.history.push_back(rowOf(u, e.identity, QStringLiteral("test"), QStringLiteral("deleted"),
                                  QStringLiteral("present"), nullptr));
        d.history.back().cause = QString::fromLatin1(causeName(Cause::Restored));
    }
    const bool sameEvaluation = stored->evaluation == e.evaluation && stored->verdicts == e.verdicts;
    const bool moved = !u.import && stored->workbook != e.workbook;
    d.kind = d.history.empty() ? TestDecision::Kind::Unchanged : TestDecision::Kind::Changed;
    if (d.history.empty() && (u.import || (sameEvaluation && !moved))) return d;
    d.write = true;
    if (u.import) {
        // An import never moves a test away from the workbook it was last saved in.
        d.entry.workbook = stored->workbook;
        d.entry.deleted = stored->deleted;
    } else {
        d.entry.deleted = false;
    }
    return d;
}

} // namespace kts::archive
