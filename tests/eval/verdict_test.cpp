// Verdicts against a grade's limits, lot statistics and the tolerance factor.
#include "eval/verdict.h"

#include "tests/eval/curves.h"
#include "tests/support/presses.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace kts;
using namespace kts::eval;

namespace {

TEST(VerdictTest, LimitTextsAreReadWithEitherDecimalSeparator) {
    struct Case {
        const char* text;
        std::optional<double> value;
        bool empty;
    } cases[] = {
        {"420", 420.0, false},        {"1,15", 1.15, false},         {"1.15", 1.15, false},
        {" 7,5 ", 7.5, false},        {"", std::nullopt, true},      {"  ", std::nullopt, true},
        {"abc", std::nullopt, false}, {"≥420", std::nullopt, false}, {"1.000,5", std::nullopt, false},
        {"-5", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Limit l = readLimit(QString::fromUtf8(c.text));
        EXPECT_EQ(l.value, c.value);
        EXPECT_EQ(l.empty(), c.empty);
    }
}

// A finished rebar test whose stored results are set by hand, with a B420C's limits.
struct Bar {
    std::unique_ptr<KayitData> r = std::make_unique<KayitData>();
    KayitData& R = *r;
    Evaluation ev;
    Bar() {
        R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
        R.Mlz.Akma = QStringLiteral("420");
        R.Mlz.Cekme = QStringLiteral("500");
        R.Mlz.Cekme_Akma = QStringLiteral("1,15");
        R.Mlz.DakmaKakma = QStringLiteral("1.30");
        R.Mlz.KopmaUzama = QStringLiteral("12");
        R.Mlz.MaxYukteUzama = QStringLiteral("7.5");
        R.Mlz.Kutle = QStringLiteral("0,845");
        R.Akma = 470;
        R.Cekme = 54000;
        R.CekmeAkma = 115;
        R.DAkmaKakma = 112;
        R.IlkBoy = 200;
        R.SonBoy = 230;
        R.KopmaUzamasi = 15;
        R.KutleB = 0.86;
        ev.Agt.v = 11.0;
    }
    TestVerdict judge() const { return judgeTest(R, ev, Kind::Rebar); }
};

TEST(VerdictTest, EachValueAgainstItsLimit) {
    struct Case {
        const char* name;
        void (*set)(Bar&);
        Property p;
        Verdict v;
        Undecided why;
    } cases[] = {
        {"yield at the minimum", [](Bar& b) { b.R.Akma = 420; }, Property::Re, Verdict::Conforms,
         Undecided::None},
        {"yield just inside", [](Bar& b) { b.R.Akma = 420.01; }, Property::Re, Verdict::Conforms,
         Undecided::None},
        {"yield just outside", [](Bar& b) { b.R.Akma = 419.99; }, Property::Re, Verdict::DoesNotConform,
         Undecided::None},
        // Judged as printed: 419.996 is printed 420.00.
        {"yield printed at the minimum", [](Bar& b) { b.R.Akma = 419.996; }, Property::Re, Verdict::Conforms,
         Undecided::None},
        {"ratio at 1,15", [](Bar& b) { b.R.CekmeAkma = 115; }, Property::RmRe, Verdict::Conforms,
         Undecided::None},
        {"ratio below 1,15", [](Bar& b) { b.R.CekmeAkma = 114; }, Property::RmRe, Verdict::DoesNotConform,
         Undecided::None},
        {"actual/nominal at its maximum", [](Bar& b) { b.R.DAkmaKakma = 130; }, Property::ReActNom,
         Verdict::Conforms, Undecided::None},
        {"actual/nominal above it", [](Bar& b) { b.R.DAkmaKakma = 131; }, Property::ReActNom,
         Verdict::DoesNotConform, Undecided::None},
        {"Agt below 7.5", [](Bar& b) { b.ev.Agt.v = 7.49; }, Property::Agt, Verdict::DoesNotConform,
         Undecided::None},
        {"mass below the minimum", [](Bar& b) { b.R.KutleB = 0.844; }, Property::Mass,
         Verdict::DoesNotConform, Undecided::None},
        {"empty limit", [](Bar& b) { b.R.Mlz.KopmaUzama.clear(); }, Property::A, Verdict::CannotDecide,
         Undecided::LimitEmpty},
        {"unreadable limit", [](Bar& b) { b.R.Mlz.Cekme = QStringLiteral("5OO"); }, Property::Rm,
         Verdict::CannotDecide, Undecided::LimitUnreadable},
        {"no final length", [](Bar& b) { b.R.SonBoy = 0; }, Property::A, Verdict::CannotDecide,
         Undecided::ValueMissing},
        {"Agt not evaluable",
         [](Bar& b) {
             b.ev.Agt = Value{};
             b.ev.Agt.reason = Reason::CurveCutOff;
         },
         Property::Agt, Verdict::CannotDecide, Undecided::ValueMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        EXPECT_EQ(b.judge().overall, Verdict::Conforms) << "the fixture conforms";
        c.set(b);
        const TestVerdict t = b.judge();
        const Judgement* j = t.find(c.p);
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->verdict, c.v);
        EXPECT_EQ(j->undecided, c.why);
        // One value decides the test; a limit the grade leaves empty asks nothing of it.
        EXPECT_EQ(t.overall, c.why == Undecided::LimitEmpty ? Verdict::Conforms : c.v);
    }
    // A missing value keeps the evaluator's reason.
    Bar b;
    b.ev.Agt = Value{};
    b.ev.Agt.reason = Reason::CurveCutOff;
    EXPECT_EQ(b.judge().find(Property::Agt)->reason, Reason::CurveCutOff);
}

TEST(VerdictTest, ABarBelowItsGradesYieldFromItsCurve) {
    // The hot-rolled curve with an upper yield of 410: below B420C's 420.
    test::RebarShape r;
    r.ReH = 410;
    r.ReL = 400;
    const test::CurveShape s = test::rebar(r);
    const test::Samples smp = test::sample(s);
    Input in;
    in.force = smp.force;
    in.extension = smp.extension;
    in.S0 = s.S0;
    in.L0 = s.L0;
    in.broke = true;
    Bar b;
    b.ev = evaluate(in);
    b.R.Akma = *b.ev.Re;
    const TestVerdict t = b.judge();
    EXPECT_EQ(t.overall, Verdict::DoesNotConform);
    const Judgement* re = t.find(Property::Re);
    ASSERT_NE(re, nullptr);
    EXPECT_EQ(re->verdict, Verdict::DoesNotConform);
    EXPECT_EQ(re->limit.text, QStringLiteral("420"));
    EXPECT_NEAR(*re->measured, 410, 1);
}

TEST(VerdictTest, OtherKindsJudgeWhatTheirRecordsLimit) {
    Bar b;
    EXPECT_EQ(judgeTest(b.R, b.ev, Kind::Bolt).items.size(), 3u); // Re, Rm, A
    EXPECT_TRUE(judgeTest(b.R, b.ev, Kind::ForceOnly).items.empty());
    Bar leer; // a grade that limits nothing: nothing to conform to
    for (auto* t : {&leer.R.Mlz.Akma, &leer.R.Mlz.Cekme, &leer.R.Mlz.Cekme_Akma, &leer.R.Mlz.DakmaKakma,
                    &leer.R.Mlz.KopmaUzama, &leer.R.Mlz.MaxYukteUzama})
        t->clear();
    leer.R.Mlz.Kutle.clear();
    EXPECT_EQ(leer.judge().overall, Verdict::CannotDecide);
    b.R.KayitDolu = KayitKuruldu | KayitBasladi; // not finished: nothing to judge
    EXPECT_TRUE(b.judge().items.empty());
    EXPECT_EQ(b.judge().overall, Verdict::CannotDecide);
}

// The anchor bolt's results are forces (yield in kN, strength in N) while its grade limits stresses:
// they are compared over its nominal cross-section. A 16 mm bolt, 201.06 mm²: 100 kN is
// 497.4 N/mm² (above 420), 110 000 N is 547.1 N/mm² (below 550); by hand.
TEST(VerdictTest, AnAnchorBoltsForcesAreJudgedAsStressesOverItsSection) {
    Bar b;
    b.R.TestTipi = TestTipleri::TS708_IBOB; // its record keeps the peak force in newtons
    b.R.Mlz.Cekme = QStringLiteral("550");
    b.R.Akma = 100;
    b.R.Cekme = 110000;
    b.R.KesitB = 201.0619;
    b.R.SonBoy = 0; // no elongation measured
    TestVerdict t = judgeTest(b.R, b.ev, Kind::AnchorBolt);
    ASSERT_NE(t.find(Property::Re), nullptr);
    ASSERT_NE(t.find(Property::Rm), nullptr);
    EXPECT_EQ(t.find(Property::Re)->verdict, Verdict::Conforms);
    EXPECT_NEAR(*t.find(Property::Re)->measured, 497.36, 0.01);
    EXPECT_EQ(t.find(Property::Rm)->verdict, Verdict::DoesNotConform);
    EXPECT_NEAR(*t.find(Property::Rm)->measured, 547.09, 0.01);
    EXPECT_EQ(t.overall, Verdict::DoesNotConform);
    // Without a section nothing can be compared, and it says why.
    b.R.KesitB = 0;
    t = judgeTest(b.R, b.ev, Kind::AnchorBolt);
    EXPECT_EQ(t.find(Property::Re)->verdict, Verdict::CannotDecide);
    EXPECT_EQ(t.find(Property::Re)->reason, Reason::NoCrossSection);
}

// Each value is judged at the precision its column shows: the mass per metre with three decimals,
// an ISO 898-1 elongation with one, the rest with two.
TEST(VerdictTest, EachValueIsJudgedAtThePrecisionItIsShown) {
    struct Case {
        const char* name;
        Kind kind;
        Property p;
        void (*set)(Bar&);
        double shown;
        Verdict v;
    } cases[] = {
        // A 12 mm bar of 0.845 kg/m is below a minimum of 0.848: two decimals would read 0.85.
        {"mass 0.845 against 0.848", Kind::Rebar, Property::Mass,
         [](Bar& b) {
             b.R.Mlz.Kutle = QStringLiteral("0,848");
             b.R.KutleB = 0.845;
         },
         0.845, Verdict::DoesNotConform},
        {"mass 0.848 against 0.848", Kind::Rebar, Property::Mass,
         [](Bar& b) {
             b.R.Mlz.Kutle = QStringLiteral("0,848");
             b.R.KutleB = 0.848;
         },
         0.848, Verdict::Conforms},
        {"mass 0.8481 shown 0.848", Kind::Rebar, Property::Mass,
         [](Bar& b) {
             b.R.Mlz.Kutle = QStringLiteral("0,848");
             b.R.KutleB = 0.8481;
         },
         0.848, Verdict::Conforms},
        // The bolt table shows A with one decimal: 11.96 % is shown and judged as 12.0.
        {"bolt elongation 11.96 shown 12.0", Kind::Bolt, Property::A,
         [](Bar& b) { b.R.KopmaUzamasi = 11.96; }, 12.0, Verdict::Conforms},
        {"bolt elongation 11.94 shown 11.9", Kind::Bolt, Property::A,
         [](Bar& b) { b.R.KopmaUzamasi = 11.94; }, 11.9, Verdict::DoesNotConform},
        {"rebar elongation 11.996 shown 12.00", Kind::Rebar, Property::A,
         [](Bar& b) { b.R.KopmaUzamasi = 11.996; }, 12.0, Verdict::Conforms},
        {"rebar elongation 11.994 shown 11.99", Kind::Rebar, Property::A,
         [](Bar& b) { b.R.KopmaUzamasi = 11.994; }, 11.99, Verdict::DoesNotConform},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        c.set(b);
        const TestVerdict t = judgeTest(b.R, b.ev, c.kind);
        const Judgement* j = t.find(c.p);
        ASSERT_NE(j, nullptr);
        ASSERT_TRUE(j->measured);
        EXPECT_DOUBLE_EQ(*j->measured, c.shown);
        EXPECT_EQ(j->verdict, c.v);
    }
}

// TS 708 / EN 10080 hold a bar's mass within ± 6 % (up to 8 mm) or ± 4.5 % (above) of the nominal
// mass 7.85 kg/dm³ · π·d²/4. By hand: 12 mm: 7.85e-3 · 113.097 = 0.88781 kg/m, · 1.045 = 0.92776,
// shown 0.928; 8 mm: 7.85e-3 · 50.265 = 0.39458, · 1.06 = 0.41826, shown 0.418.
TEST(VerdictTest, AnOverweightTS708BarDoesNotConform) {
    struct Case {
        const char* name;
        Byte tip;
        double d, kutle;
        std::optional<Verdict> upper; // nothing: no upper bound is judged
    } cases[] = {
        {"12 mm at its maximum", TestTipleri::TS708_Demir, 12, 0.928, Verdict::Conforms},
        {"12 mm above it", TestTipleri::TS708_Demir, 12, 0.929, Verdict::DoesNotConform},
        {"12 mm at 99 999 kg/m", TestTipleri::TS708_Demir, 12, 99999, Verdict::DoesNotConform},
        {"8 mm at its maximum", TestTipleri::TS708_Demir, 8, 0.418, Verdict::Conforms},
        {"8 mm above it", TestTipleri::TS708_Demir, 8, 0.419, Verdict::DoesNotConform},
        // ASTM A615M bounds the mass from below only.
        {"ASTM at 99 999 kg/m", TestTipleri::ASTM_A615M, 12.7, 99999, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bar b;
        b.R.TestTipi = c.tip;
        b.R.AnmaCapiB = c.d;
        b.R.Mlz.Kutle = QStringLiteral("0,300");
        b.R.KutleB = c.kutle;
        const TestVerdict t = b.judge();
        const Judgement* enCok = nullptr;
        for (const Judgement& j : t.items)
            if (j.property == Property::Mass && j.bound == Bound::Max) enCok = &j;
        if (!c.upper) {
            EXPECT_EQ(enCok, nullptr);
            EXPECT_EQ(t.overall, Verdict::Conforms);
            continue;
        }
        ASSERT_NE(enCok, nullptr);
        EXPECT_EQ(enCok->verdict, *c.upper);
        EXPECT_EQ(t.overall, *c.upper);
        EXPECT_EQ(t.verdictOf(Property::Mass), *c.upper); // the minimum is met
        // A lot keeps one line of statistics for the mass.
        const LotVerdict lot = judgeLot({&t});
        EXPECT_EQ(std::count_if(lot.stats.begin(), lot.stats.end(),
                                [](const PropertyStats& p) { return p.property == Property::Mass; }),
                  1);
    }
    EXPECT_NEAR(nominalMass(12), 0.88781, 1e-5);
    EXPECT_DOUBLE_EQ(*maximumMass(12), 0.928);
    EXPECT_FALSE(maximumMass(0));
}

// An ISO 898-1 test keeps the elongation limit of its specimen-table row in the record's own field:
// "Kopma uzama 12" and A = 8.63 % does not conform.
TEST(VerdictTest, ABoltsElongationLimitComesFromItsTableRow) {
    Bar b;
    b.R.TestTipi = TestTipleri::ISO898_1;
    b.R.Mlz.KopmaUzama.clear();
    b.R.Malzeme_KopmaUzama = QStringLiteral("12");
    b.R.KopmaUzamasi = 8.63;
    const TestVerdict t = judgeTest(b.R, b.ev, Kind::Bolt);
    const Judgement* a = t.find(Property::A);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->limit.text, QStringLiteral("12"));
    EXPECT_EQ(a->verdict, Verdict::DoesNotConform);
    EXPECT_EQ(t.overall, Verdict::DoesNotConform);
    // A grade's own limit, where it has one, wins.
    b.R.Mlz.KopmaUzama = QStringLiteral("8");
    EXPECT_EQ(judgeTest(b.R, b.ev, Kind::Bolt).find(Property::A)->verdict, Verdict::Conforms);
}

// A grade without a nominal yield: the stored Re,act/Re,nom is over the 400 the table takes, which
// is no limit of the grade, so the ratio asks nothing of the test.
TEST(VerdictTest, NoRatioIsJudgedOverAYieldTheGradeDoesNotState) {
    Bar b;
    b.R.Mlz.Akma.clear();
    b.R.Mlz.DakmaKakma = QStringLiteral("1,10");
    b.R.DAkmaKakma = 118; // 470 / 400
    const TestVerdict t = b.judge();
    EXPECT_EQ(t.find(Property::ReActNom)->undecided, Undecided::LimitEmpty);
    EXPECT_EQ(t.overall, Verdict::Conforms);
    // With the grade's yield stated, the same ratio is judged.
    b.R.Mlz.Akma = QStringLiteral("420");
    EXPECT_EQ(b.judge().find(Property::ReActNom)->verdict, Verdict::DoesNotConform);
}

// A mesh joint's required strength comes from its grade's yield (0.35 · π · (d/2)² · Re); worked out
// over the table's 400 for a grade without one, it is no limit to judge against. 8 mm wire, B500C:
// 0.35 · 50.27 · 500 = 8796 N; by hand.
TEST(VerdictTest, AWeldIsJudgedOnlyAgainstItsGradesYield) {
    auto r = std::make_unique<KayitData>();
    r->KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    r->KKuvveti = 9000;
    r->KaynakDayanimi = 8796;
    r->Mlz.Akma = QStringLiteral("500");
    TestVerdict t = judgeWeld(*r);
    EXPECT_EQ(t.overall, Verdict::Conforms);
    EXPECT_EQ(t.items[0].limit.text, QStringLiteral("8.80"));
    r->Mlz.Akma.clear();
    r->KaynakDayanimi = 0.35 * 50.27 * 400;
    t = judgeWeld(*r);
    EXPECT_EQ(t.overall, Verdict::CannotDecide);
    EXPECT_EQ(t.items[0].undecided, Undecided::LimitEmpty);
}

// Published one-sided tolerance factors for 90 % confidence (the classic tables of the normal
// tolerance limit, e.g. Natrella's Experimental Statistics, Table A-7).
TEST(VerdictTest, ToleranceFactorsAgainstAPublishedTable) {
    struct Case {
        int n;
        double p, k;
    } cases[] = {
        {3, 0.95, 5.310},  {5, 0.95, 3.400}, {10, 0.95, 2.568}, {15, 0.95, 2.329}, {20, 0.95, 2.208},
        {60, 0.95, 1.929}, {3, 0.90, 4.258}, {10, 0.90, 2.065}, {15, 0.90, 1.867}, {30, 0.90, 1.660},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(toleranceFactor(c.n, c.p), c.k, 0.006) << "n " << c.n << " p " << c.p;
    EXPECT_EQ(toleranceFactor(1, 0.95), 0); // no spread from one specimen
}

// Judgements of the yield alone, one test each.
std::vector<TestVerdict> yields(const std::vector<double>& values) {
    std::vector<TestVerdict> ts;
    for (double v : values) {
        TestVerdict t;
        Judgement j;
        j.property = Property::Re;
        j.limit = readLimit(QStringLiteral("420"));
        j.measured = v;
        j.verdict = v >= 420 ? Verdict::Conforms : Verdict::DoesNotConform;
        t.items.push_back(j);
        t.overall = j.verdict;
        ts.push_back(t);
    }
    return ts;
}
LotVerdict lotOf(const std::vector<TestVerdict>& ts) {
    std::vector<const TestVerdict*> p;
    for (const TestVerdict& t : ts)
        p.push_back(&t);
    return judgeLot(p);
}

TEST(VerdictTest, ASmallLotIsJudgedOnItsIndividualValues) {
    const auto ts = yields({450, 460, 410});
    const LotVerdict lot = lotOf(ts);
    EXPECT_FALSE(lot.statistical);
    EXPECT_EQ(lot.overall, Verdict::DoesNotConform);
    ASSERT_EQ(lot.stats.size(), 1u);
    EXPECT_EQ(lot.stats[0].n, 3);
    EXPECT_DOUBLE_EQ(lot.stats[0].mean, 440);
    EXPECT_NEAR(lot.stats[0].sd, 26.4575, 1e-3); // sqrt(((10)² + 20² + 30²) / 2)
    EXPECT_EQ(lot.stats[0].min, 410);
    EXPECT_EQ(lot.stats[0].max, 460);
    EXPECT_FALSE(lot.stats[0].characteristic);
}

TEST(VerdictTest, FourteenSpecimensAreJudgedOnTheirIndividualValuesOnly) {
    // 445 + 3·k for k = -7..6: every value at least 424, a spread whose characteristic value would
    // fail (see below), but one specimen short of a statistical judgement.
    std::vector<double> v;
    for (int k = -7; k <= 6; ++k)
        v.push_back(445 + 3 * k);
    const auto ts = yields(v);
    const LotVerdict lot = lotOf(ts);
    EXPECT_EQ(lot.specimens, 14);
    EXPECT_FALSE(lot.statistical);
    EXPECT_FALSE(lot.stats[0].characteristic);
    EXPECT_EQ(lot.overall, Verdict::Conforms);
}

TEST(VerdictTest, FifteenSpecimensAreJudgedOnTheirCharacteristicValue) {
    // 445 ± 3·k for k = -7..7: every value at least 424, but s = 3·√20 = 13.42 and
    // 445 - 2.329 · 13.42 = 413.8 is below 420.
    std::vector<double> v;
    for (int k = -7; k <= 7; ++k)
        v.push_back(445 + 3 * k);
    const auto ts = yields(v);
    LotVerdict lot = lotOf(ts);
    EXPECT_EQ(lot.specimens, 15);
    EXPECT_TRUE(lot.statistical);
    ASSERT_TRUE(lot.stats[0].characteristic);
    EXPECT_NEAR(*lot.stats[0].characteristic, 413.75, 0.1);
    EXPECT_EQ(lot.stats[0].judgement.verdict, Verdict::DoesNotConform);
    EXPECT_EQ(lot.overall, Verdict::DoesNotConform);

    // Half the spread: 445 - 2.329 · 6.71 = 429.4 meets it.
    v.clear();
    for (int k = -7; k <= 7; ++k)
        v.push_back(445 + 1.5 * k);
    const auto ts2 = yields(v);
    lot = lotOf(ts2);
    EXPECT_EQ(lot.overall, Verdict::Conforms);
}

} // namespace

namespace {

// A 1000 kN press of class 1 read to 1 N (the resolution's share is negligible), verified with
// U = 0.3 %: U(F) = 2·√((1/√3)² + 0.15²) = 1.19304 % of the reading. A class 1 extensometer,
// lengths typed to ±0.5 mm.
Equipment classOne() {
    Equipment eq = kts::fixtures::FineClassOnePress(QStringLiteral("7"));
    eq.lengthResolutionMm = 0.5;
    return eq;
}

} // namespace

TEST(VerdictTest, EachRuleJudgesTheYieldAtTheEdgesOfItsUncertainty) {
    const Equipment eq = classOne();
    using V = Verdict;
    // On S0 = 100 mm²: U(Re) = 1.19304 % of Re, printed to two decimals: 5.07 at 425.07 and 425.06,
    // 5.01 at 420 and 419.99, 4.95 at 415.05 and 415.04. The limit is 420.
    const struct {
        double re, U;
        V simple, guarded, four;
    } cases[] = {
        {425.07, 5.07, V::Conforms, V::Conforms, V::Conforms},         // limit + U
        {425.06, 5.07, V::Conforms, V::DoesNotConform, V::ConditionallyConforms},
        {420.00, 5.01, V::Conforms, V::DoesNotConform, V::ConditionallyConforms}, // at the limit
        {419.99, 5.01, V::DoesNotConform, V::DoesNotConform, V::ConditionallyDoesNotConform},
        {415.05, 4.95, V::DoesNotConform, V::DoesNotConform, V::ConditionallyDoesNotConform}, // limit - U
        {415.04, 4.95, V::DoesNotConform, V::DoesNotConform, V::DoesNotConform},
    };
    for (const auto& c : cases) {
        for (const auto& [rule, want] : {std::pair{DecisionRule::Simple, c.simple},
                                         std::pair{DecisionRule::Guarded, c.guarded},
                                         std::pair{DecisionRule::FourOutcome, c.four}}) {
            SCOPED_TRACE(::testing::Message() << c.re << " by " << ruleName(rule));
            Bar b;
            b.R.KesitB = 100;
            b.R.Akma = c.re;
            b.R.DAkmaKakma = 100; // Re,act/Re,nom well inside its maximum under every rule
            const TestVerdict t = judgeTest(b.R, b.ev, Kind::Rebar, {rule, &eq, {}});
            const Judgement* j = t.find(Property::Re);
            ASSERT_TRUE(j->U);
            EXPECT_DOUBLE_EQ(*j->U, c.U);
            EXPECT_EQ(j->verdict, want);
            EXPECT_EQ(j->rule, rule);
            EXPECT_EQ(t.rule, rule);
        }
    }
}

TEST(VerdictTest, EachJudgedValueCarriesItsUncertainty) {
    const Equipment eq = classOne();
    Bar b;
    b.R.KesitB = 100;
    const TestVerdict t = judgeTest(b.R, b.ev, Kind::Rebar, {DecisionRule::FourOutcome, &eq, {}});
    // Rm 540: 1.19304 % → 6.44. Rm/Re 1.15 from Rm 540 and Re 470 taken as independent:
    // 1.15·√2·1.19304 % = 0.0194 → 0.02. A on L0 = 200, Lu = 230 within ±0.5 mm:
    // 2·(100/200)·0.28868·√(1 + 1.15²) = 0.4399 → 0.44. Agt 11 % on 200 mm with a class 1
    // extensometer: 2·11·√(0.01² + 0.01²)/√3 = 0.1796 → 0.18. The mass: 2·0.001/√3 → 0.001.
    const struct {
        Property p;
        double U;
    } cases[] = {{Property::Rm, 6.44}, {Property::RmRe, 0.02},  {Property::A, 0.44},
                 {Property::Agt, 0.18}, {Property::Mass, 0.001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(propertyName(c.p));
        const Judgement* j = t.find(c.p);
        ASSERT_TRUE(j && j->U);
        EXPECT_DOUBLE_EQ(*j->U, c.U);
    }
    // Without the press's record nothing has a U: the four-outcome rule falls back to simple
    // acceptance, and each judgement says so.
    Bar at;
    at.R.KesitB = 100;
    at.R.Akma = 420;
    const TestVerdict none = judgeTest(at.R, at.ev, Kind::Rebar, {DecisionRule::FourOutcome, nullptr, {}});
    const Judgement* re = none.find(Property::Re);
    EXPECT_FALSE(re->U);
    EXPECT_EQ(re->uReason, UReason::NoEquipment);
    EXPECT_EQ(re->rule, DecisionRule::Simple);
    EXPECT_EQ(re->verdict, Verdict::Conforms);
    // The stroke has no class: Agt carries no U and says why, the forces keep theirs.
    Equipment stroke = eq;
    stroke.extension.cls.reset();
    const TestVerdict s = judgeTest(b.R, b.ev, Kind::Rebar, {DecisionRule::FourOutcome, &stroke, {}});
    EXPECT_EQ(s.find(Property::Agt)->uReason, UReason::NoExtensionClass);
    EXPECT_TRUE(s.find(Property::Rm)->U);
}

TEST(VerdictTest, TheWorseVerdictWinsTheTest) {
    using V = Verdict;
    const struct {
        V a, b, worse;
    } cases[] = {
        {V::Conforms, V::ConditionallyConforms, V::ConditionallyConforms},
        {V::ConditionallyConforms, V::CannotDecide, V::CannotDecide},
        {V::CannotDecide, V::ConditionallyDoesNotConform, V::ConditionallyDoesNotConform},
        {V::ConditionallyDoesNotConform, V::DoesNotConform, V::DoesNotConform},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(worst(c.a, c.b), c.worse) << verdictName(c.a) << " / " << verdictName(c.b);
        EXPECT_EQ(worst(c.b, c.a), c.worse);
    }
    // A bar conditionally conforming in its yield only conditionally conforms as a whole.
    const Equipment eq = classOne();
    Bar b;
    b.R.KesitB = 100;
    b.R.Akma = 421;
    b.R.DAkmaKakma = 100;
    EXPECT_EQ(judgeTest(b.R, b.ev, Kind::Rebar, {DecisionRule::FourOutcome, &eq, {}}).overall,
              V::ConditionallyConforms);
}

TEST(VerdictTest, ALotsCharacteristicValuesKeepTheStandardsOwnRule) {
    // Fifteen yields whose tests were judged by the four-outcome rule: the characteristic value
    // 429.4 (see above) lies within any plausible U of 420, yet the lot's statistical rule judges it
    // at the limit and says it did.
    std::vector<double> v;
    for (int k = -7; k <= 7; ++k)
        v.push_back(445 + 1.5 * k);
    auto ts = yields(v);
    for (TestVerdict& t : ts) {
        t.rule = DecisionRule::FourOutcome;
        t.items[0].rule = DecisionRule::FourOutcome;
        t.items[0].U = 10;
    }
    const LotVerdict lot = lotOf(ts);
    ASSERT_TRUE(lot.statistical);
    EXPECT_EQ(lot.stats[0].judgement.verdict, Verdict::Conforms);
    EXPECT_EQ(lot.stats[0].judgement.rule, DecisionRule::Simple);
    EXPECT_FALSE(lot.stats[0].judgement.U);
}
