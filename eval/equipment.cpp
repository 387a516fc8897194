#include "eval/equipment.h"

#include <QJsonArray>
#include <cmath>

namespace kts::eval {

std::optional<ForceClassLimits> forceClassLimits(double cls) {
    struct Row {
        double cls;
        ForceClassLimits limits;
    };
    // ISO 7500-1, table of the force-measuring system's classes (relative values in %).
    static constexpr Row rows[] = {
        {0.5, {0.5, 0.5, 0.75, 0.05, 0.25, 400}},
        {1.0, {1.0, 1.0, 1.5, 0.1, 0.5, 200}},
        {2.0, {2.0, 2.0, 3.0, 0.2, 1.0, 100}},
        {3.0, {3.0, 3.0, 4.5, 0.3, 1.5, 67}},
    };
    for (const Row& r : rows)
        if (std::abs(r.cls - cls) < 1e-9) return r.limits;
    return std::nullopt;
}

bool isOverdue(const Equipment& eq, const QDate& today) {
    auto past = [&](const QDate& due) { return due.isValid() && due < today; };
    for (const ForceRange& r : eq.ranges)
        if (past(r.due)) return true;
    return past(eq.extension.due);
}

const ForceRange* verifiedRange(const Equipment& eq, double forceN, double requiredClass) {
    const ForceRange* best = nullptr;
    for (const ForceRange& r : eq.ranges) {
        if (r.cls > requiredClass + 1e-9) continue;
        if (forceN > r.maxKN * 1000.0 || forceN < r.lowerLimitKN * 1000.0) continue;
        if (!best || r.maxKN < best->maxKN) best = &r;
    }
    return best;
}

const ForceRange* rangeFor(const Equipment& eq, double forceN) {
    const ForceRange* best = nullptr;
    for (const ForceRange& r : eq.ranges) {
        if (forceN > r.maxKN * 1000.0) continue;
        if (!best || r.maxKN < best->maxKN || (r.maxKN == best->maxKN && r.cls < best->cls)) best = &r;
    }
    return best;
}

namespace {

QString dateText(const QDate& d) {
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

bool readDate(const QJsonObject& o, const char* key, QDate& out, QString* error) {
    const QString t = o.value(QLatin1String(key)).toString();
    if (t.isEmpty()) {
        out = QDate();
        return true;
    }
    out = QDate::fromString(t, Qt::ISODate);
    if (out.isValid()) return true;
    if (error) *error = QStringLiteral("%1: not a date (YYYY-MM-DD): %2").arg(QLatin1String(key), t);
    return false;
}

bool readPositive(const QJsonObject& o, const char* key, double& out, QString* error, bool zeroOk = false) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < 0 || (!zeroOk && v.toDouble() == 0)) {
        if (error) *error = QStringLiteral("%1: a positive number is needed").arg(QLatin1String(key));
        return false;
    }
    out = v.toDouble();
    return true;
}

} // namespace

QJsonArray toJson(const std::vector<Equipment>& records) {
    QJsonArray a;
    for (const Equipment& eq : records)
        a.append(toJson(eq));
    return a;
}

QJsonObject toJson(const Equipment& eq) {
    QJsonArray ranges;
    for (const ForceRange& r : eq.ranges) {
        ranges.append(QJsonObject{
            {"class", r.cls},
            {"lower_limit_kn", r.lowerLimitKN},
            {"max_kn", r.maxKN},
            {"resolution_n", r.resolutionN},
            {"cal_u_percent", r.calUPercent},
            {"verified", dateText(r.verified)},
            {"due", dateText(r.due)},
            {"certificate", r.certificate},
        });
    }
    QJsonObject ext{
        {"verified", dateText(eq.extension.verified)},
        {"due", dateText(eq.extension.due)},
        {"certificate", eq.extension.certificate},
    };
    ext.insert("class",
               eq.extension.cls ? QJsonValue(*eq.extension.cls) : QJsonValue(QStringLiteral("stroke")));
    return QJsonObject{
        {"serial", eq.serial},
        {"name", eq.name},
        {"force_ranges", ranges},
        {"extension", ext},
        {"length_resolution_mm", eq.lengthResolutionMm},
        {"mass_resolution_kg", eq.massResolutionKg},
    };
}

std::optional<Equipment> fromJson(const QJsonObject& o, QString* error) {
    Equipment eq;
    eq.serial = o.value("serial").toString().trimmed();
    eq.name = o.value("name").toString();
    if (eq.serial.isEmpty()) {
        if (error) *error = QStringLiteral("serial: the press's serial number is needed");
        return std::nullopt;
    }
    for (const QJsonValue& v : o.value("force_ranges").toArray()) {
        const QJsonObject ro = v.toObject();
        ForceRange r;
        if (!readPositive(ro, "class", r.cls, error)) return std::nullopt;
        if (!forceClassLimits(r.cls)) {
            if (error) *error = QStringLiteral("class: ISO 7500-1 knows 0.5, 1, 2 and 3, not %1").arg(r.cls);
            return std::nullopt;
        }
        if (!readPositive(ro, "lower_limit_kn", r.lowerLimitKN, error, true) ||
            !readPositive(ro, "max_kn", r.maxKN, error) ||
            !readPositive(ro, "resolution_n", r.resolutionN, error, true) ||
            !readPositive(ro, "cal_u_percent", r.calUPercent, error, true) ||
            !readDate(ro, "verified", r.verified, error) || !readDate(ro, "due", r.due, error))
            return std::nullopt;
        if (r.lowerLimitKN > r.maxKN) {
            if (error) *error = QStringLiteral("lower_limit_kn: above max_kn");
            return std::nullopt;
        }
        r.certificate = ro.value("certificate").toString();
        eq.ranges.push_back(r);
    }
    const QJsonObject ext = o.value("extension").toObject();
    const QJsonValue cls = ext.value("class");
    if (cls.isDouble()) {
        if (!(cls.toDouble() > 0)) {
            if (error) *error = QStringLiteral("extension class: a positive ISO 9513 class or \"stroke\"");
            return std::nullopt;
        }
        eq.extension.cls = cls.toDouble();
    } else if (!cls.isUndefined() && cls.toString() != QLatin1String("stroke")) {
        if (error) *error = QStringLiteral("extension class: a positive ISO 9513 class or \"stroke\"");
        return std::nullopt;
    }
    if (!readDate(ext, "verified", eq.extension.verified, error) ||
        !readDate(ext, "due", eq.extension.due, error))
        return std::nullopt;
    eq.extension.certificate = ext.value("certificate").toString();
    if (o.contains("length_resolution_mm") &&
        !readPositive(o, "length_resolution_mm", eq.lengthResolutionMm, error))
        return std::nullopt;
    if (o.contains("mass_resolution_kg") &&
        !readPositive(o, "mass_resolution_kg", eq.massResolutionKg, error))
        return std::nullopt;
    return eq;
}

} // namespace kts::eval
