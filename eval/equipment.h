#pragma once
// What the laboratory knows of its press: each force range with the ISO 7500-1 class it was verified
// in, down to the lower limit of that class, with the verification's own uncertainty and dates; the
// extension-measuring system with its ISO 9513 class (or none: the press's stroke); the resolution of
// the lengths and masses the operator types. The rules on it (overdue, below the verified range) are
// pure functions; the archive keeps the records and the working folder a mirror of them.
// Qt Core at most.
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace kts::eval {

// The limits of an ISO 7500-1 class, in % of the reading.
struct ForceClassLimits {
    double accuracy = 0;      // q: relative error of indication
    double repeatability = 0; // b
    double reversibility = 0; // v
    double zero = 0;          // f0
    double resolution = 0;    // a: relative resolution
    // The lowest force verified in the class is the resolution times this (1/a in % terms:
    // 400, 200, 100 and 67 for the classes 0.5, 1, 2 and 3).
    double lowerLimitFactor = 0;
};

// The classes of ISO 7500-1 (0.5, 1, 2, 3); nothing for any other number. The table is from one
// public source (see the evaluation reference): unconfirmed against the standard's own text.
std::optional<ForceClassLimits> forceClassLimits(double cls);

// One force range as its verification certificate gives it.
struct ForceRange {
    double cls = 1;          // ISO 7500-1 class: 0.5, 1, 2 or 3
    double lowerLimitKN = 0; // the lowest force verified in that class, kN
    double maxKN = 0;        // the top of the range, kN
    double resolutionN = 0;  // the force reading's resolution, N
    double calUPercent = 0;  // the verification's expanded uncertainty (k = 2), % of reading
    QDate verified, due;     // when it was verified and when next due
    QString certificate;     // the verification certificate's number
};

// The extension-measuring system: an ISO 9513 class, or none (the press's stroke, without a class).
struct ExtensionSystem {
    std::optional<double> cls; // ISO 9513 class c: 0.2, 0.5, 1, 2; none for the press stroke
    QDate verified, due;
    QString certificate;
};

struct Equipment {
    QString serial; // the press's serial number as its start report gives it
    QString name;
    std::vector<ForceRange> ranges;
    ExtensionSystem extension;
    double lengthResolutionMm = 0.5; // what a typed length (L0, Lu, d) is read to, ± mm
    double massResolutionKg = 0.001; // what a typed mass per metre is read to, ± kg/m
};

// A date due that has passed. An empty due date never counts as overdue (the record says nothing).
bool isOverdue(const Equipment& eq, const QDate& today);

// The range that verifies `forceN` in class `requiredClass` or better: its top covers the force and
// its class's lower limit lies at or below it. Nothing when no range does.
const ForceRange* verifiedRange(const Equipment& eq, double forceN, double requiredClass);

// The range that measured `forceN`: the smallest whose top covers it (nothing when none does).
const ForceRange* rangeFor(const Equipment& eq, double forceN);

// What the product standards ask of the force system for a value: class 1 for the yield (ReH, ReL,
// Rp), class 2 for the elongations at maximum force and after fracture (ISO 6892-1; unconfirmed).
inline constexpr double ClassForYield = 1.0;
inline constexpr double ClassForElongation = 2.0;

// JSON as `kts-tool equipment` prints it and the working folder's mirror keeps it. `fromJson` says
// what is wrong with a record it cannot take.
QJsonObject toJson(const Equipment& eq);
// A list of records, in order, as one JSON array.
QJsonArray toJson(const std::vector<Equipment>& records);
std::optional<Equipment> fromJson(const QJsonObject& o, QString* error = nullptr);

} // namespace kts::eval
