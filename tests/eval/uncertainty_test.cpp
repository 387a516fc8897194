// The uncertainty of each result, the press's verification rules and the decision rules, each
// against figures worked out by hand (the working is beside each figure).
#include "eval/decision.h"
#include "eval/equipment.h"
#include "eval/equipment_file.h"
#include "eval/result_uncertainty.h"
#include "eval/uncertainty.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/eval/curves.h"

using namespace kts::eval;

namespace {

// A 1000 kN press, class 1 over its whole range, read to 0.1 kN, verified with U = 0.3 %; a
// class 1 extensometer; lengths typed to ±0.5 mm.
Equipment press1000(double cls = 1.0) {
    Equipment eq;
    eq.serial = "12345";
    eq.name = "Pres 1";
    ForceRange r;
    r.cls = cls;
    r.lowerLimitKN = 20;
    r.maxKN = 1000;
    r.resolutionN = 100;
    r.calUPercent = 0.3;
    r.verified = QDate(2026, 3, 1);
    r.due = QDate(2027, 3, 1);
    r.certificate = "K-2026-17";
    eq.ranges.push_back(r);
    eq.extension.cls = 1.0;
    eq.lengthResolutionMm = 0.5;
    return eq;
}

} // namespace

TEST(Uncertainty, ForceAndStressAgainstHandFigures) {
    const Equipment c1 = press1000(1.0), c05 = press1000(0.5);
    // u² = (1/√3)² + (0.3/2)² + (100·100/(√12·500 000))² = 0.33333 + 0.0225 + 0.0000333 → u = 0.59655 %,
    // U = 1.1931 % of 500 kN = 5965.5 N.
    EXPECT_NEAR(*forceU(&c1, 500000).U, 5965.5, 0.5);
    // Class 0.5: u² = (0.5/√3)² + 0.15² + (tiny) → U = 0.6507 % of 500 kN = 3253.7 N.
    EXPECT_NEAR(*forceU(&c05, 500000).U, 3253.7, 0.5);
    // Rm = 600 N/mm² on a rebar's nominal area: the area adds nothing, U = 1.1931 % · 600 = 7.16.
    EXPECT_NEAR(*stressU(&c1, {}, 500000, 600).U, 7.159, 0.005);
    // A machined bar of d0 = 10 mm typed to ±0.01 mm: u(d) = 0.01/√3 = 0.005774 mm,
    // u_rel(S0) = 2·0.005774/10 = 0.11547 %; with the force's 0.59655 %: U = 1.21524 % of 500 = 6.076.
    Equipment fine = c1;
    fine.lengthResolutionMm = 0.01;
    EXPECT_NEAR(*stressU(&fine, {Section::Round, 10, 0, 0}, 500000, 500).U, 6.076, 0.002);
    // The resolution's share grows at low force: at 2 kN, 100 N is 5 % of the reading:
    // (100·100/(√12·2000))² = 1.4434² → u = √(0.33333 + 0.0225 + 2.08333) = 1.5619 %, U = 3.124 %.
    EXPECT_NEAR(*forceU(&c1, 2000).U, 0.03124 * 2000, 0.1);
}

TEST(Uncertainty, ProofStrengthAddsTheExtensionError) {
    const Equipment eq = press1000();
    // F = 50 kN: u_F = √(0.33333 + 0.0225 + 0.0033333) = 0.59931 % → 2.6969 N/mm² on 450.
    // At 0.3 mm on L0 = 60 (strain 0.005) a class 1 extensometer reads within max(1 % · 0.3, 3 µm)
    // = 0.003 mm → 0.00005 in strain, and its gauge length within 1 % → 0.00005: u(e) = 7.0711e-5/√3
    // = 4.0825e-5; times a slope of 10 000 N/mm² = 0.40825. U = 2·√(2.6969² + 0.40825²) = 5.4552.
    EXPECT_NEAR(*proofU(&eq, {}, 50000, 450, 10000, 0.3, 60).U, 5.4552, 0.001);
    // Without an extensometer class the proof strength carries no figure, and says why.
    Equipment stroke = eq;
    stroke.extension.cls.reset();
    EXPECT_EQ(proofU(&stroke, {}, 50000, 450, 10000, 0.3, 60).reason, UReason::NoExtensionClass);
}

TEST(Uncertainty, ElongationsAgainstHandFigures) {
    const Equipment eq = press1000();
    // L0 = 80, Lu = 100, each within ±0.5 mm: u = 0.28868; u(A) = (100/80)·√(u² + 1.25²·u²) = 0.57763,
    // U = 1.1553 percentage points.
    EXPECT_NEAR(*elongationAfterFractureU(&eq, 80, 100).U, 1.1553, 0.0005);
    // Agt = 10 % on L0 = 200 (20 mm): a class 1 extensometer within 1 % of 20 mm and its gauge
    // length within 1 %: u = 10·√(0.01² + 0.01²)/√3 = 0.081650, U = 0.1633.
    EXPECT_NEAR(*elongationAtFmU(&eq, 10, 200).U, 0.1633, 0.0002);
    // At a tiny extension the 3c µm floor rules: 0.002 mm read within 0.003 mm.
    // u = 0.004·√(1.5² + 0.01²)/√3 = 0.0034641, U = 0.0069282.
    EXPECT_NEAR(*elongationAtFmU(&eq, 0.004, 50).U, 0.0069282, 1e-6);
    // A typed mass within ±0.001 kg/m: U = 2·0.001/√3 = 0.0011547.
    EXPECT_NEAR(*massU(&eq).U, 0.0011547, 1e-7);
}

TEST(Uncertainty, SaysWhyThereIsNone) {
    const Equipment eq = press1000();
    struct Case {
        const char* what;
        Uncertainty u;
        UReason reason;
    } cases[] = {
        {"no record of the press", stressU(nullptr, {}, 50000, 450), UReason::NoEquipment},
        {"a force above every range", forceU(&eq, 1000001), UReason::NoForceRange},
        {"no force", stressU(&eq, {}, 0, 0), UReason::NoValue},
        {"no final length", elongationAfterFractureU(&eq, 80, 0), UReason::NoValue},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.u.U.has_value()) << c.what;
        EXPECT_EQ(c.u.reason, c.reason) << c.what;
    }
}

TEST(Equipment, VerifiedRangeAndLowerLimit) {
    // The lower limit of a class is the resolution times 400/200/100/67: a 1000 kN press read to
    // 0.1 kN is class 1 from 20 kN, class 2 from 10 kN.
    EXPECT_DOUBLE_EQ(forceClassLimits(1)->lowerLimitFactor * 0.1, 20.0);
    EXPECT_DOUBLE_EQ(forceClassLimits(2)->lowerLimitFactor * 0.1, 10.0);
    EXPECT_FALSE(forceClassLimits(1.5).has_value());

    Equipment eq = press1000();
    ForceRange low = eq.ranges[0];
    low.cls = 2;
    low.lowerLimitKN = 10;
    eq.ranges.push_back(low);
    struct Case {
        double forceN, cls;
        bool verified;
    } cases[] = {
        {20000, 1, true},                        // at the class 1 limit
        {19999, 1, false},                       // a 6 mm bar's 12 kN lies below it...
        {12000, 1, false},   {12000, 2, true},   // ...but within class 2, enough for Agt and A
        {9999, 2, false},    {1000000, 1, true}, // the top of the range
        {1000001, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(verifiedRange(eq, c.forceN, c.cls) != nullptr, c.verified)
            << c.forceN << " N, class " << c.cls;
}

TEST(Equipment, OverdueOnTheDayAfterItsDueDate) {
    Equipment eq = press1000();
    EXPECT_FALSE(isOverdue(eq, QDate(2027, 3, 1)));
    EXPECT_TRUE(isOverdue(eq, QDate(2027, 3, 2)));
    eq.ranges[0].due = QDate();
    EXPECT_FALSE(isOverdue(eq, QDate(2030, 1, 1))) << "no due date says nothing";
    eq.extension.due = QDate(2026, 12, 1);
    EXPECT_TRUE(isOverdue(eq, QDate(2026, 12, 13))) << "the extensometer has its own dates";
}

TEST(Equipment, JsonRoundTripAndRefusals) {
    Equipment eq = press1000();
    eq.extension.cls.reset(); // the press stroke
    const QJsonObject o = toJson(eq);
    QString error;
    const auto back = fromJson(o, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(QJsonDocument(toJson(*back)).toJson(), QJsonDocument(o).toJson());
    EXPECT_FALSE(back->extension.cls.has_value());

    auto refused = [](QJsonObject o, const char* key, QJsonValue v) {
        QJsonArray ranges = o["force_ranges"].toArray();
        QJsonObject r = ranges[0].toObject();
        if (r.contains(QLatin1String(key))) {
            r[QLatin1String(key)] = v;
            ranges[0] = r;
            o["force_ranges"] = ranges;
        } else {
            o[QLatin1String(key)] = v;
        }
        QString error;
        const bool taken = fromJson(o, &error).has_value();
        return !taken && error.contains(QLatin1String(key));
    };
    EXPECT_TRUE(refused(o, "class", 1.5));
    EXPECT_TRUE(refused(o, "due", "2027-02-30"));
    EXPECT_TRUE(refused(o, "max_kn", -5));
    EXPECT_TRUE(refused(o, "serial", ""));
}

TEST(Equipment, MirrorFileKeepsTheRecordsAndRefusesWhatItCannotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(EquipmentFileName);
    QString error;
    auto none = readEquipmentFile(path, &error);
    ASSERT_TRUE(none) << "a missing mirror is an empty one";
    EXPECT_TRUE(none->empty());

    Equipment a = press1000(), b = press1000(0.5);
    a.serial = "00812";
    b.serial = "913";
    b.name = "Küçük pres";
    ASSERT_TRUE(writeEquipmentFile(path, {a, b}, &error)) << error.toStdString();
    const auto back = readEquipmentFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    ASSERT_EQ(back->size(), 2u);
    const Equipment* found = findEquipment(*back, " 812 ");
    ASSERT_NE(found, nullptr) << "leading zeros and blanks do not count";
    EXPECT_EQ(found->name, a.name);
    EXPECT_EQ(findEquipment(*back, "913")->name, QString("Küçük pres"));
    EXPECT_EQ(findEquipment(*back, "8120"), nullptr);
    EXPECT_EQ(findEquipment(*back, ""), nullptr);

    struct Bad {
        const char* text;
        const char* says;
    } bad[] = {{"[{\"serial\": \"1\"", "1"}, {"{}", "list"}, {"[1]", "record 1"}};
    for (const Bad& c : bad) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        error.clear();
        EXPECT_FALSE(readEquipmentFile(path, &error)) << c.text;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
    }
}

TEST(DecisionRule, EachOutcomeAtItsEdges) {
    // A minimum of 420 N/mm² with U = 7: the bands are [427, ∞) conforms, [420, 427) within U
    // above, [413, 420) within U below, below 413 does not conform.
    using O = Outcome;
    struct Case {
        double value;
        O simple, guarded, four;
    } cases[] = {
        {427.00, O::Conforms, O::Conforms, O::Conforms},
        {426.99, O::Conforms, O::DoesNotConform, O::ConditionallyConforms},
        {420.00, O::Conforms, O::DoesNotConform, O::ConditionallyConforms},
        {419.99, O::DoesNotConform, O::DoesNotConform, O::ConditionallyDoesNotConform},
        {413.00, O::DoesNotConform, O::DoesNotConform, O::ConditionallyDoesNotConform},
        {412.99, O::DoesNotConform, O::DoesNotConform, O::DoesNotConform},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decide(c.value, 420, true, 7.0, DecisionRule::Simple).outcome, c.simple) << c.value;
        EXPECT_EQ(decide(c.value, 420, true, 7.0, DecisionRule::Guarded).outcome, c.guarded) << c.value;
        EXPECT_EQ(decide(c.value, 420, true, 7.0, DecisionRule::FourOutcome).outcome, c.four) << c.value;
    }
    // A maximum mirrors it: Rm/Re at most 1.35 with U = 0.02.
    EXPECT_EQ(decide(1.33, 1.35, false, 0.02, DecisionRule::FourOutcome).outcome, O::Conforms);
    EXPECT_EQ(decide(1.34, 1.35, false, 0.02, DecisionRule::FourOutcome).outcome, O::ConditionallyConforms);
    EXPECT_EQ(decide(1.36, 1.35, false, 0.02, DecisionRule::FourOutcome).outcome,
              O::ConditionallyDoesNotConform);
    EXPECT_EQ(decide(1.38, 1.35, false, 0.02, DecisionRule::Guarded).outcome, O::DoesNotConform);
    // Without an uncertainty a guarded rule cannot set its band: the value is judged at the limit
    // and the decision says the simple rule decided.
    const Decision d = decide(421, 420, true, std::nullopt, DecisionRule::Guarded);
    EXPECT_EQ(d.outcome, O::Conforms);
    EXPECT_EQ(d.applied, DecisionRule::Simple);
    EXPECT_EQ(decide(421, 420, true, 7.0, DecisionRule::Guarded).applied, DecisionRule::Guarded);
    EXPECT_EQ(ruleFromName("four"), DecisionRule::FourOutcome);
    EXPECT_FALSE(ruleFromName("lenient").has_value());
}

// The U of each value the evaluator finds on curves whose values are known by construction.
TEST(Uncertainty, EachValueOfAnEvaluation) {
    Equipment eq = press1000();
    eq.ranges[0].resolutionN = 1; // U(F) = 2·√((1/√3)² + 0.15²) = 1.19304 % of the reading
    // The rebar curve: ReH 470, Rm 540 on S0 = 100 mm², L0 = 200 mm, measured Lu = 230 mm.
    const test::CurveShape shape = test::rebar({});
    const test::Samples smp = test::sample(shape);
    Input in;
    in.force = smp.force;
    in.extension = smp.extension;
    in.S0 = shape.S0;
    in.L0 = shape.L0;
    in.Lu = 230;
    in.broke = true;
    const Evaluation ev = evaluate(in);
    ASSERT_TRUE(ev.ReH && ev.Rm && ev.Agt && ev.A);
    const ResultUncertainty u = evaluateUncertainty(ev, in, &eq, {});
    EXPECT_NEAR(*u.ReH.U, 0.0119304 * *ev.ReH, 0.001); // 5.608 at 470
    EXPECT_NEAR(*u.Re.U, *u.ReH.U, 1e-9) << "Re is ReH";
    EXPECT_NEAR(*u.Rm.U, 6.443, 0.01);                  // 1.19304 % of 540
    EXPECT_NEAR(*u.Fm.U, 644.3, 1);                     // of 54 000 N
    // A: 2·(100/200)·0.28868·√(1 + 1.15²) = 0.4399; Agt: 2·√2 %/√3 = 1.6330 % of itself.
    EXPECT_NEAR(*u.A.U, 0.4399, 0.0005);
    EXPECT_NEAR(*u.Agt.U / *ev.Agt, 0.016330, 0.00001);

    // A Ramberg-Osgood curve, Rp0.2 = 480, k = 12. Its slope at the proof point is
    // 1/(1/E + 0.002·k/Rp) = 18 182 N/mm² (the samples within ±0.1 % strain give their secant,
    // 19 129, on this curve); its extension there (0.002 + 480/200 000)·200 = 0.88 mm.
    const test::Samples ro = test::roundedCurve({}, 100, 200);
    Input rin;
    rin.force = ro.force;
    rin.extension = ro.extension;
    rin.S0 = 100;
    rin.L0 = 200;
    rin.broke = true;
    const Evaluation rev = evaluate(rin);
    ASSERT_TRUE(rev.Rp02);
    const ResultUncertainty ru = evaluateUncertainty(rev, rin, &eq, {});
    ASSERT_TRUE(ru.proof);
    EXPECT_NEAR(ru.proof->slope, 18182, 0.06 * 18182);
    EXPECT_NEAR(ru.proof->extensionMm, 0.88, 0.005);
    // Force: 0.59655 % of 480 = 2.8634; the extension: class 1 reads 0.88 mm within 0.0088 mm and
    // its gauge length within 1 %: u(e) = √(4.4e-5² + 4.4e-5²)/√3 = 3.5926e-5, times the slope
    // 0.653 (0.687 at the secant). U = 2·√(2.8634² + 0.653²) = 5.874 (5.889).
    EXPECT_NEAR(*ru.Rp02.U, 5.88, 0.02);
    EXPECT_NEAR(*ru.Re.U, *ru.Rp02.U, 1e-9) << "Re is Rp0.2";

    // Why a value has none.
    const ResultUncertainty none = evaluateUncertainty(ev, in, nullptr, {});
    EXPECT_EQ(none.Rm.reason, UReason::NoEquipment);
    Equipment stroke = eq;
    stroke.extension.cls.reset();
    const ResultUncertainty s = evaluateUncertainty(rev, rin, &stroke, {});
    EXPECT_EQ(s.Rp02.reason, UReason::NoExtensionClass);
    EXPECT_EQ(s.Agt.reason, UReason::NoExtensionClass);
    EXPECT_TRUE(s.Rm.U) << "the force's own figure needs no extensometer";
    EXPECT_EQ(u.ReL.reason == UReason::None, ev.ReL.v.has_value());
}
