// What BAŞLA does with the press's record, and what the test's record keeps of it: a table of
// presses, dates and forces whose answers are read off the record by hand.
#include "eval/press_check.h"
#include "tests/support/presses.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kts;
using namespace kts::eval;

namespace {

// A 1000 kN press read to 0.1 kN: class 1 from 20 kN, and (as its certificate also states) class 2
// from 10 kN; due on 2027-03-01, its extensometer on 2027-05-01.
Equipment press() {
    Equipment eq = kts::fixtures::Press4711();
    ForceRange r = eq.ranges[0];
    r.cls = 2;
    r.lowerLimitKN = 10;
    eq.ranges.push_back(r);
    eq.extension.cls = 1.0;
    eq.extension.due = QDate(2027, 5, 1);
    return eq;
}

} // namespace

TEST(PressCheck, BaslaDecisionTable) {
    const Equipment ok = press();
    Equipment extLate = press();
    extLate.extension.due = QDate(2026, 12, 1);
    Equipment class2Only = press();
    class2Only.ranges.erase(class2Only.ranges.begin());
    struct Case {
        const char* what;
        const Equipment* eq;
        QDate today;
        std::optional<double> expectedN;
        double cls;
        bool noRecord, overdue;
        QDate passedDue;
        bool below;
    } cases[] = {
        {"no record", nullptr, {2026, 12, 13}, 150000, 1, true, false, {}, false},
        {"on the due date", &ok, {2027, 3, 1}, 150000, 1, false, false, {}, false},
        {"the day after", &ok, {2027, 3, 2}, 150000, 1, false, true, {2027, 3, 1}, false},
        {"extensometer late", &extLate, {2026, 12, 13}, 150000, 1, false, true, {2026, 12, 1}, false},
        {"both late: the earlier", &extLate, {2027, 6, 1}, 150000, 1, false, true, {2026, 12, 1}, false},
        {"6 mm bar, class 1", &ok, {2026, 12, 13}, 12000, 1, false, false, {}, true},
        {"at the class 1 limit", &ok, {2026, 12, 13}, 20000, 1, false, false, {}, false},
        {"just below it", &ok, {2026, 12, 13}, 19999, 1, false, false, {}, true},
        {"bend test, class 2", &ok, {2026, 12, 13}, 12000, 2, false, false, {}, false},
        {"below class 2 too", &ok, {2026, 12, 13}, 9000, 2, false, false, {}, true},
        {"no class 1 range at all", &class2Only, {2026, 12, 13}, 500000, 1, false, false, {}, true},
        {"force not known", &ok, {2026, 12, 13}, std::nullopt, 1, false, false, {}, false},
    };
    for (const Case& c : cases) {
        const PressCheck p = checkPress(c.eq, c.today, c.expectedN, c.cls);
        EXPECT_EQ(p.noRecord, c.noRecord) << c.what;
        EXPECT_EQ(p.overdue, c.overdue) << c.what;
        EXPECT_EQ(p.passedDue, c.passedDue) << c.what;
        EXPECT_EQ(p.belowLowerLimit, c.below) << c.what;
    }
    EXPECT_EQ(requiredForceClass(Kind::Rebar, false), 1.0);
    EXPECT_EQ(requiredForceClass(Kind::ForceOnly, true), 2.0);
}

TEST(PressCheck, RecordKeepsTheCheckForTheCertificateAndJson) {
    auto R = std::make_unique<KayitData>();
    const Equipment eq = press();

    // No record: nothing is kept, nothing is said, whatever the force.
    writePressMark(*R, checkPress(nullptr, {2026, 12, 13}, 12000, 1));
    EXPECT_TRUE(R->Malzeme_KutleMin.str().isEmpty());
    EXPECT_FALSE(readPressMark(*R).checked);
    EXPECT_TRUE(pressMarkTexts(readPressMark(*R), 5000, false).isEmpty());

    // Overdue, class 1 from 20 kN: a bar that broke at 12 kN is flagged, one at 150 kN is not.
    writePressMark(*R, checkPress(&eq, {2027, 3, 2}, 150000, 1));
    EXPECT_EQ(R->Malzeme_KutleMin.str(), QStringLiteral("G20"));
    const PressMark m = readPressMark(*R);
    EXPECT_TRUE(m.checked && m.overdue);
    EXPECT_EQ(pressMarkTexts(m, 150000, false),
              QStringList{QString::fromUtf8("Cihaz doğrulaması süresi geçmiş")});
    EXPECT_EQ(pressMarkTexts(m, 150000, true), QStringList{QStringLiteral("press verification overdue")});
    EXPECT_EQ(pressMarkFlags(m, 12000), (QStringList{QStringLiteral("press-verification-overdue"),
                                                     QStringLiteral("below-verified-lower-limit")}));
    EXPECT_EQ(pressMarkTexts(m, 12000, true).value(1),
              QStringLiteral("maximum force below the verified lower limit (20 kN)"));
    EXPECT_TRUE(pressMarkFlags(m, 0).contains(QStringLiteral("press-verification-overdue")))
        << "a test without a measured force is not flagged below the limit, but stays overdue";
    EXPECT_EQ(pressMarkFlags(m, 0).size(), 1);

    // A lower limit with decimals survives the ten characters, rounded up (never lets a force
    // below the true limit through).
    Equipment fine = press();
    fine.ranges[0].lowerLimitKN = 2.0004;
    writePressMark(*R, checkPress(&fine, {2026, 12, 13}, 150000, 1));
    EXPECT_EQ(R->Malzeme_KutleMin.str(), QStringLiteral("-2.001"));
    EXPECT_TRUE(belowLowerLimit(readPressMark(*R), 2000.5));
    EXPECT_FALSE(belowLowerLimit(readPressMark(*R), 2001));

    // No range verified in the class: every force is flagged.
    Equipment class2Only = press();
    class2Only.ranges.erase(class2Only.ranges.begin());
    writePressMark(*R, checkPress(&class2Only, {2026, 12, 13}, 500000, 1));
    EXPECT_EQ(R->Malzeme_KutleMin.str(), QStringLiteral("-"));
    EXPECT_TRUE(belowLowerLimit(readPressMark(*R), 900000));
}
