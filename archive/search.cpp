// Searching the archive, a test's record and its history. Reading only: nothing here writes, and a
// database without the archive's tables finds no tests.
#include "archive/store_impl.h"

#include <QRegularExpression>

namespace kts::archive {

namespace {
// What a search returns: the test's columns and its details (the view test_view joins them).
const char EntryColumns[] = "identity, workbook, saved_at, test_type, test_type_name, page, slot, test_date,"
                            " test_time, press_serial, specimen, grade, diameter, owner, address, pafta, ada,"
                            " parsel, yibf, brn, lab_code, report_number, report_date, verdict, deleted,"
                            " stored_values, evaluation, verdicts";
} // namespace

// Builds the WHERE clause that both search and count use, so a count always matches the set that
// search pages through. Each condition that takes a value appends it to b in the same order as its
// placeholder, since the binds are positional. A filter with nothing set yields an empty string,
// not a bare " WHERE ".
QString Archive::Impl::where(const SearchFilter& f, QVariantList* b) const {
    QStringList w;
    if (!f.includeDeleted) w << QStringLiteral("deleted = 0");
    // Text that is empty or only whitespace adds no condition; otherwise the trimmed text is
    // matched against search_text.
    if (!f.text.trimmed().isEmpty()) {
        w << QStringLiteral("search_text LIKE ? ESCAPE '\\'");
        *b << likeText(f.text.trimmed());
    }
    // An empty value means "any" for that column, so it adds neither a condition nor a bind.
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
    // The diameter is matched within half a thousandth either way, so stored rounding does not
    // lose a row: 150 matches anything from 149.9995 to 150.0005.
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
        // Backslashes are escaped first so the escapes added for % and _ are not doubled again.
        // For example, a_b becomes %a\_b%, which matches a workbook containing the literal a_b
        // anywhere in its name.
        QString p = f.workbook;
        p.replace(u'\\', QLatin1String("\\\\"))
            .replace(u'%', QLatin1String("\\%"))
            .replace(u'_', QLatin1String("\\_"));
        *b << u'%' + p + u'%';
    }
    if (f.pressSerial) {
        w << QStringLiteral("press_serial = ?");
        *b << *f.pressSerial;
    }
    // A test without a date is stored as empty text, which sorts before every ISO date. Without
    // this condition a "to" bound alone would match every undated test.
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

namespace {

// Reads the columns by position, in the exact order of EntryColumns. A column added there must be
// read at the same place here, or every later field shifts.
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

// A database without the archive's tables gives an empty list rather than an error. The inner
// select filters, orders and pages on the narrow tests table. The outer query repeats the order
// because IN does not keep it. A negative limit or offset is clamped to 0, and a limit of 0
// returns no rows.
std::optional<std::vector<TestEntry>> Archive::search(const SearchFilter& f, QString* error) {
    if (impl_->storedVersion == 0) return std::vector<TestEntry>{};
    QVariantList b;
    const QString w = impl_->where(f, &b);
    QSqlQuery q(impl_->db);
    q.setForwardOnly(true);
    // The narrow rows are searched and ordered first, then the page's details are joined. Newest
    // first; a test without a date (stored as an empty text) last.
    const QString order = QStringLiteral(" ORDER BY test_date DESC, test_time DESC, identity DESC");
    // The order clause (%3) appears twice: once for the inner page and once for the outer result.
    q.prepare(
        QStringLiteral(
            "SELECT %1 FROM test_view WHERE identity IN (SELECT identity FROM tests%2%3 LIMIT %4 OFFSET "
            "%5)%3")
            .arg(QLatin1String(EntryColumns), w, order)
            .arg(std::max(0, f.limit))
            .arg(std::max(0, f.offset)));
    // The values are bound in the order where appended them, matching its placeholders.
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

// Counts with the same filter as search but without limit or offset, giving the total across all
// pages. A database without the archive's tables counts 0.
std::optional<int> Archive::count(const SearchFilter& f, QString* error) {
    if (impl_->storedVersion == 0) return 0;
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

// A test that does not exist returns nullopt without setting error. A caller can tell "not found"
// from a failed query only by whether error was filled.
std::optional<TestEntry> Archive::test(const QString& identity, QString* error) {
    if (impl_->storedVersion == 0) return std::nullopt;
    QSqlQuery q(impl_->db);
    q.prepare(QStringLiteral("SELECT %1 FROM test_view WHERE identity = ?").arg(QLatin1String(EntryColumns)));
    q.addBindValue(identity);
    if (!q.exec()) {
        if (error) *error = sqlError(q.lastError());
        return std::nullopt;
    }
    if (!q.next()) return std::nullopt;
    TestEntry e = entryFrom(q);
    // The record comes from a second query. If that query fails or finds no row, the entry is
    // still returned, with its record left empty.
    QSqlQuery r(impl_->db);
    r.prepare(QStringLiteral("SELECT record FROM records WHERE identity = ?"));
    r.addBindValue(identity);
    if (r.exec() && r.next()) e.record = r.value(0).toByteArray();
    return e;
}

// The prefix is trimmed and lowercased and must be 8 to 40 hex digits. Since hex digits hold no
// LIKE wildcards, the pattern needs no escaping.
QString Archive::resolveIdentity(const QString& prefix, QString* error) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{8,40}$"));
    const QString p = prefix.trimmed().toLower();
    if (!hex.match(p).hasMatch()) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a test identity (8 to 40 hexadecimal digits)").arg(prefix);
        return {};
    }
    if (impl_->storedVersion == 0) {
        if (error) *error = QStringLiteral("no test %1 in the archive").arg(prefix);
        return {};
    }
    QSqlQuery q(impl_->db);
    // Two rows are enough to tell a unique match from an ambiguous one.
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
    // Any count other than one returns an empty string, which callers treat as failure.
    return found.size() == 1 ? found[0] : QString();
}

// An "equipment:" identity is used as given. Anything else must resolve to exactly one test, and
// resolveIdentity then supplies the error text.
std::optional<std::vector<HistoryEntry>> Archive::history(const QString& identity, QString* error) {
    // A press's record is known by "equipment:<serial>"; a test by its identity or a prefix of it.
    const QString id =
        identity.startsWith(QLatin1String("equipment:")) ? identity : resolveIdentity(identity, error);
    if (id.isEmpty()) return std::nullopt;
    QSqlQuery q(impl_->db);
    // Changes are ordered by time and then by id, so changes with the same timestamp keep the
    // order they were stored in.
    q.prepare(
        QStringLiteral("SELECT identity, changed_at, field, old_value, new_value, cause, os_user,"
                       " program_version, workbook FROM history WHERE identity = ? ORDER BY changed_at, id"));
    q.addBindValue(id);
    if (!q.exec()) {
        if (error) *error = sqlError(q.lastError());
        return std::nullopt;
    }
    std::vector<HistoryEntry> out;
    // The fields are filled in the column order of the select above.
    while (q.next())
        out.push_back({q.value(0).toString(), fromIso(q.value(1).toString()), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                       q.value(6).toString(), q.value(7).toString(), q.value(8).toString()});
    return out;
}

} // namespace kts::archive
