#pragma once
// The presses the tests know, as their verification certificates would give them. Each figure they
// lead to is worked out by hand in the test that uses it.
#include "eval/equipment.h"

#include <QDate>
#include <QString>

namespace kts::fixtures {

// Press 4711 ("Pres 1"): one range to 1000 kN, class 1 from 20 kN, read to 100 N, verified with an
// expanded uncertainty of 0.3 % on 2026-03-01 and due on 2027-03-01, certificate "K-2026/118"; the
// press stroke measures the extension.
inline eval::Equipment Press4711() {
    eval::Equipment eq;
    eq.serial = QStringLiteral("4711");
    eq.name = QStringLiteral("Pres 1");
    eval::ForceRange r;
    r.cls = 1;
    r.lowerLimitKN = 20;
    r.maxKN = 1000;
    r.resolutionN = 100;
    r.calUPercent = 0.3;
    r.verified = QDate(2026, 3, 1);
    r.due = QDate(2027, 3, 1);
    r.certificate = QStringLiteral("K-2026/118");
    eq.ranges.push_back(r);
    return eq;
}

// A press read to 1 N, class 1 from 0.2 kN to 1000 kN, verified with U = 0.3 % and no dates, with a
// class 1 extensometer: U(F) = 2·√((1/√3)² + 0.15²) = 1.19304 % of the reading (the resolution's
// part, 1 N/√12, is below 0.0001 % from a few kN up).
inline eval::Equipment FineClassOnePress(const QString& serial = QStringLiteral("4711")) {
    eval::Equipment eq;
    eq.serial = serial;
    eval::ForceRange r;
    r.cls = 1;
    r.lowerLimitKN = 0.2;
    r.maxKN = 1000;
    r.resolutionN = 1;
    r.calUPercent = 0.3;
    eq.ranges.push_back(r);
    eq.extension.cls = 1.0;
    return eq;
}

} // namespace kts::fixtures
