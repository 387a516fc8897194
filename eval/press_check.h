#pragma once
// What BAŞLA does with the press's verification record, decided without a window: no record (the
// results carry no uncertainty: told once per start of the program), verification overdue (the test
// starts only with the operator's reason), a force below the lowest force verified in the class the
// results ask (flagged). What was found is kept in the test's record (see PressMark), so that the
// certificate, `kts-tool evaluate` and the archive tell it from the workbook alone.
// Qt Core at most.
#include "eval/equipment.h"
#include "eval/evaluation.h"
#include "model/records.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kts::eval {

// The ISO 7500-1 class the force of a test must be verified in: class 1 where a yield or a strength
// is reported (ReH, ReL, Rp and with them Rm); the bend test reports no force (its verdict is the
// operator's look at the bar), so class 2, which ISO 6892-1 finds enough for Agt and A, is asked.
double requiredForceClass(Kind k, bool bendTest);

// The lowest force (kN) verified in class `requiredClass` or better by any range of the record;
// nothing when no range is verified in that class.
std::optional<double> lowestVerifiedKN(const Equipment& eq, double requiredClass);

struct PressCheck {
    bool noRecord = false;              // no record of the press: told once, the test starts
    bool overdue = false;               // a due date has passed: the test needs a reason
    QDate passedDue;                    // the earliest due date that has passed
    bool belowLowerLimit = false;       // the expected maximum force is not verified in the class
    std::optional<double> lowerLimitKN; // the lowest force verified in the class (none: no range is)
    double requiredClass = ClassForYield;
};

// `eq`: the press's record or nothing; `expectedMaxN`: the specimen's expected maximum force (N),
// nothing when it cannot be told (then no flag).
PressCheck checkPress(const Equipment* eq, const QDate& today, std::optional<double> expectedMaxN,
                      double requiredClass);

// What the record of a test keeps of the check at its start, in its spare text Malzeme_KutleMin (ten
// characters that this program never wrote before and older readers skip): empty when the press had
// no record; else "G" (overdue) or "-", then the lowest force verified in the class in kN ("" when
// no range is), e.g. "-20" or "G2.5".
struct PressMark {
    bool checked = false; // the press had a record at the start
    bool overdue = false;
    std::optional<double> lowerLimitKN;
};
PressMark readPressMark(const KayitData& R);
void writePressMark(KayitData& R, const PressCheck& c);
// A force (N) below what the record's press was verified for at the start of the test.
bool belowLowerLimit(const PressMark& m, double forceN);

// The texts a certificate and the evaluation print for a test: the overdue line ("Cihaz doğrulaması
// süresi geçmiş" / "press verification overdue") and the lower-limit flag for `maxForceN`. Empty when
// nothing is to be said.
QStringList pressMarkTexts(const PressMark& m, double maxForceN, bool english);
// The stable names of the flags in JSON: "press-verification-overdue", "below-verified-lower-limit".
QStringList pressMarkFlags(const PressMark& m, double maxForceN);

} // namespace kts::eval
