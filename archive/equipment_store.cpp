// The presses' verification records in the archive: read, and added or changed with a history row
// per changed value, in the same history as the tests' values.
#include "archive/store_impl.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kts::archive {

namespace {

// The key of a press: its serial number without surrounding blanks and leading zeros, as the start
// report's number and a typed one are compared.
QString serialKey(const QString& s) {
    QString t = s.trimmed();
    qsizetype i = 0;
    while (i + 1 < t.size() && t[i] == u'0')
        ++i;
    return t.mid(i);
}

QString num(double v) {
    return QString::number(v, 'g', 12);
}
QString date(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// The record as named values, the names the history keeps: "name", "range 1 class", ...,
// "extension class", "length resolution mm".
QMap<QString, QString> flatten(const eval::Equipment& eq) {
    QMap<QString, QString> m;
    m[QStringLiteral("name")] = eq.name;
    for (std::size_t i = 0; i < eq.ranges.size(); ++i) {
        const eval::ForceRange& r = eq.ranges[i];
        const QString p = QStringLiteral("range %1 ").arg(i + 1);
        m[p + QStringLiteral("class")] = num(r.cls);
        m[p + QStringLiteral("lower limit kN")] = num(r.lowerLimitKN);
        m[p + QStringLiteral("max kN")] = num(r.maxKN);
        m[p + QStringLiteral("resolution N")] = num(r.resolutionN);
        m[p + QStringLiteral("cal U %")] = num(r.calUPercent);
        m[p + QStringLiteral("verified")] = date(r.verified);
        m[p + QStringLiteral("due")] = date(r.due);
        m[p + QStringLiteral("certificate")] = r.certificate;
    }
    m[QStringLiteral("extension class")] =
        eq.extension.cls ? num(*eq.extension.cls) : QStringLiteral("stroke");
    m[QStringLiteral("extension verified")] = date(eq.extension.verified);
    m[QStringLiteral("extension due")] = date(eq.extension.due);
    m[QStringLiteral("extension certificate")] = eq.extension.certificate;
    m[QStringLiteral("length resolution mm")] = num(eq.lengthResolutionMm);
    m[QStringLiteral("mass resolution kg")] = num(eq.massResolutionKg);
    return m;
}

QString recordText(const eval::Equipment& eq) {
    return QString::fromUtf8(QJsonDocument(eval::toJson(eq)).toJson(QJsonDocument::Compact));
}

std::optional<eval::Equipment> recordFrom(const QString& text, QString* error) {
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return eval::fromJson(doc.object(), error);
}

} // namespace

std::optional<bool> Archive::Impl::hasTable(const QString& table) {
    QSqlQuery q(db);
    q.prepare(sqlite()
                  ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?")
                  : QStringLiteral("SELECT count(*) FROM pg_catalog.pg_tables WHERE tablename = ? AND"
                                   " schemaname = current_schema()"));
    q.addBindValue(table);
    if (!q.exec() || !q.next()) {
        fail(table, q.lastError());
        return std::nullopt;
    }
    return q.value(0).toInt() > 0;
}

std::optional<std::vector<eval::Equipment>> Archive::equipment(QString* error) {
    auto failed = [&](const QString& why) -> std::optional<std::vector<eval::Equipment>> {
        if (error) *error = QStringLiteral("equipment: ") + why;
        return std::nullopt;
    };
    const auto present = impl_->hasTable(QStringLiteral("equipment"));
    if (!present) return failed(impl_->error);
    if (!*present) return std::vector<eval::Equipment>{};
    QSqlQuery q(impl_->db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT serial, record FROM equipment ORDER BY serial")))
        return failed(sqlError(q.lastError()));
    std::vector<eval::Equipment> out;
    while (q.next()) {
        QString why;
        auto eq = recordFrom(q.value(1).toString(), &why);
        if (!eq) return failed(QStringLiteral("press %1: %2").arg(q.value(0).toString(), why));
        out.push_back(std::move(*eq));
    }
    return out;
}

bool Archive::saveEquipment(const eval::Equipment& eq, const QString& osUser, const QString& programVersion,
                            QString* error) {
    Impl& m = *impl_;
    auto failed = [&](const QString& why) {
        if (error) *error = QStringLiteral("equipment %1: %2").arg(eq.serial, why);
        return false;
    };
    const QString key = serialKey(eq.serial);
    if (key.isEmpty()) return failed(QStringLiteral("the press's serial number is needed"));
    {
        // What is stored must read back: the same checks as a record read from a file.
        QString why;
        if (!eval::fromJson(eval::toJson(eq), &why)) return failed(why);
    }
    if (!m.prepareWrite() || !m.begin()) return failed(m.error);
    auto abort = [&](const QString& why) {
        m.rollback();
        return failed(why);
    };
    QSqlQuery q(m.db);
    q.prepare(QStringLiteral("SELECT record FROM equipment WHERE serial = ?"));
    q.addBindValue(key);
    if (!q.exec()) return abort(sqlError(q.lastError()));
    QMap<QString, QString> before;
    if (q.next()) {
        QString why;
        const auto old = recordFrom(q.value(0).toString(), &why);
        if (old) before = flatten(*old);
    }
    const bool added = !q.isValid() && before.isEmpty();
    q.finish();
    // The record is kept under its key: "004711" and "4711" are one press.
    eval::Equipment kept = eq;
    kept.serial = key;
    const QMap<QString, QString> after = flatten(kept);
    QStringList fields = before.keys();
    for (const QString& f : after.keys())
        if (!before.contains(f)) fields << f;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<HistoryEntry> rows;
    for (const QString& f : fields) {
        const QString o = before.value(f), n = after.value(f);
        if (before.contains(f) && after.contains(f) && o == n) continue;
        if (added && n.isEmpty()) continue; // a new record's empty values say nothing
        rows.push_back({QStringLiteral("equipment:") + key, now, f, o, n,
                        QString::fromLatin1(causeName(Cause::Equipment)), osUser, programVersion, QString()});
    }
    if (rows.empty()) {
        m.rollback();
        return true;
    }
    QSqlQuery w(m.db);
    w.prepare(
        QStringLiteral("INSERT INTO equipment (serial, name, record, changed_at) VALUES (?, ?, ?, ?)"
                       " ON CONFLICT (serial) DO UPDATE SET name = excluded.name, record = excluded.record,"
                       " changed_at = excluded.changed_at"));
    w.addBindValue(key);
    w.addBindValue(eq.name.isNull() ? QStringLiteral("") : eq.name);
    w.addBindValue(recordText(kept));
    w.addBindValue(isoTime(now));
    if (!w.exec()) return abort(sqlError(w.lastError()));
    for (const HistoryEntry& h : rows)
        if (!m.addHistory(h)) return abort(m.error);
    if (!m.commit()) return abort(m.error);
    return true;
}

} // namespace kts::archive
