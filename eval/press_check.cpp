#include "eval/press_check.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kts::eval {

double requiredForceClass(Kind, bool bendTest) {
    return bendTest ? ClassForElongation : ClassForYield;
}

std::optional<double> lowestVerifiedKN(const Equipment& eq, double requiredClass) {
    std::optional<double> low;
    for (const ForceRange& r : eq.ranges)
        if (r.cls <= requiredClass + 1e-9) low = std::min(low.value_or(r.lowerLimitKN), r.lowerLimitKN);
    return low;
}

PressCheck checkPress(const Equipment* eq, const QDate& today, std::optional<double> expectedMaxN,
                      double requiredClass) {
    PressCheck c;
    c.requiredClass = requiredClass;
    if (!eq) {
        c.noRecord = true;
        return c;
    }
    auto passed = [&](const QDate& due) {
        if (!due.isValid() || due >= today) return;
        c.overdue = true;
        if (!c.passedDue.isValid() || due < c.passedDue) c.passedDue = due;
    };
    for (const ForceRange& r : eq->ranges)
        passed(r.due);
    passed(eq->extension.due);
    c.lowerLimitKN = lowestVerifiedKN(*eq, requiredClass);
    if (expectedMaxN) c.belowLowerLimit = !c.lowerLimitKN || *expectedMaxN < *c.lowerLimitKN * 1000.0;
    return c;
}

PressMark readPressMark(const KayitData& R) {
    PressMark m;
    const QString t = R.Malzeme_KutleMin.str();
    if (t.isEmpty() || (t[0] != u'G' && t[0] != u'-')) return m;
    m.checked = true;
    m.overdue = t[0] == u'G';
    bool ok = false;
    const double v = t.mid(1).toDouble(&ok);
    if (ok && v >= 0) m.lowerLimitKN = v;
    return m;
}

void writePressMark(KayitData& R, const PressCheck& c) {
    if (c.noRecord) {
        R.Malzeme_KutleMin = QString();
        return;
    }
    QString t = c.overdue ? QStringLiteral("G") : QStringLiteral("-");
    // Nine characters hold any press's lower limit to 0.001 kN; rounding up keeps a force that lies
    // below the true limit below the kept one.
    if (c.lowerLimitKN)
        t += QString::number(std::ceil(*c.lowerLimitKN * 1000.0 - 1e-6) / 1000.0, 'f', 3)
                 .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                 .left(9);
    R.Malzeme_KutleMin = t;
}

bool belowLowerLimit(const PressMark& m, double forceN) {
    if (!m.checked || forceN <= 0) return false;
    return !m.lowerLimitKN || forceN < *m.lowerLimitKN * 1000.0;
}

QStringList pressMarkTexts(const PressMark& m, double maxForceN, bool en) {
    QStringList s;
    if (m.overdue)
        s << (en ? QStringLiteral("press verification overdue")
                 : QString::fromUtf8("Cihaz doğrulaması süresi geçmiş"));
    if (belowLowerLimit(m, maxForceN)) {
        if (!m.lowerLimitKN)
            s << (en ? QStringLiteral("force not verified in the class the results ask")
                     : QString::fromUtf8("Kuvvet, sonuçların istediği sınıfta doğrulanmamış"));
        else
            s << (en ? QStringLiteral("maximum force below the verified lower limit (%1 kN)")
                     : QString::fromUtf8("En büyük kuvvet doğrulanmış alt sınırın (%1 kN) altında"))
                     .arg(QString::number(*m.lowerLimitKN));
    }
    return s;
}

QStringList pressMarkFlags(const PressMark& m, double maxForceN) {
    QStringList s;
    if (m.overdue) s << QStringLiteral("press-verification-overdue");
    if (belowLowerLimit(m, maxForceN)) s << QStringLiteral("below-verified-lower-limit");
    return s;
}

} // namespace kts::eval
