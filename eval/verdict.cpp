#include "eval/verdict.h"

#include "model/numbers.h"
#include "model/stored_results.h"

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kts::eval {

namespace {

// The value as the certificate prints it: two decimals, half away from zero on the decimal.
QString printedText(double v, int decimals = 2) {
    const QString pattern = QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    return FormatFloat(decimals > 0 ? pattern : QStringLiteral("0"), v, Ayiraclar{QLatin1Char('.'), QChar()});
}
double printed(double v, int decimals = 2) {
    return printedText(v, decimals).toDouble();
}

Verdict fromOutcome(Outcome o) {
    switch (o) {
    case Outcome::Conforms:
        return Verdict::Conforms;
    case Outcome::ConditionallyConforms:
        return Verdict::ConditionallyConforms;
    case Outcome::ConditionallyDoesNotConform:
        return Verdict::ConditionallyDoesNotConform;
    case Outcome::DoesNotConform:
        break;
    }
    return Verdict::DoesNotConform;
}

// `u`: the value's uncertainty (none for a characteristic value); `rule`: the laboratory's.
Judgement judge(Property p, const Limit& limit, std::optional<double> value, Reason reason, int decimals = 2,
                std::optional<Bound> bound = std::nullopt, const Uncertainty& u = {},
                DecisionRule rule = DecisionRule::Simple) {
    Judgement j;
    j.property = p;
    j.bound = bound ? *bound : boundOf(p);
    j.limit = limit;
    if (value) j.measured = printed(*value, decimals);
    // U as printed beside the value, and so used: the certificate's reader can redo the decision.
    if (u.U && value) j.U = printed(*u.U, decimals);
    j.uReason = value ? u.reason : UReason::NoValue;
    if (limit.empty()) {
        j.undecided = Undecided::LimitEmpty;
    } else if (!limit.value) {
        j.undecided = Undecided::LimitUnreadable;
    } else if (!value) {
        j.undecided = Undecided::ValueMissing;
        j.reason = reason;
    } else {
        // At the limit conforms: a minimum is met by an equal value, so is a maximum.
        const Decision d = decide(*j.measured, *limit.value, j.bound == Bound::Min, j.U, rule);
        j.verdict = fromOutcome(d.outcome);
        j.rule = d.applied;
        return j;
    }
    j.verdict = Verdict::CannotDecide;
    return j;
}

std::optional<double> positive(double v) {
    return v > 0 && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

} // namespace

Limit readLimit(const QString& text) {
    Limit l;
    l.text = text;
    QString t = text.trimmed();
    if (t.isEmpty()) return l;
    // One separator, either of the two, is the decimal one; a grade's limit has no thousands.
    static const QRegularExpression sayi(QStringLiteral("^[+]?\\d+([.,]\\d+)?$"));
    if (!sayi.match(t).hasMatch()) return l;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && std::isfinite(v)) l.value = v;
    return l;
}

Bound boundOf(Property p) {
    return p == Property::ReActNom ? Bound::Max : Bound::Min;
}

QString limitText(const KayitData& R, Property p) {
    switch (p) {
    case Property::Re:
        return R.Mlz.Akma.str();
    case Property::Rm:
        return R.Mlz.Cekme.str();
    case Property::RmRe:
        return R.Mlz.Cekme_Akma.str();
    case Property::ReActNom:
        return R.Mlz.DakmaKakma.str();
    case Property::A:
        if (R.Mlz.KopmaUzama.empty() && R.TestTipi == TestTipleri::ISO898_1)
            return R.Malzeme_KopmaUzama.str();
        return R.Mlz.KopmaUzama.str();
    case Property::Agt:
        if (R.Mlz.MaxYukteUzama.empty() && R.TestTipi == TestTipleri::ISO898_1)
            return R.Malzeme_MaxYukteUzama.str();
        return R.Mlz.MaxYukteUzama.str();
    case Property::Mass:
        return R.Mlz.Kutle.str();
    case Property::ProofLoad:
    case Property::WeldShear:
        break; // from the record's numbers, not a grade's text
    }
    return {};
}

int decimalsOf(Property p, Kind k) {
    if (p == Property::Mass) return 3;
    if (p == Property::A && k == Kind::Bolt) return 1;
    return 2;
}

double massTolerance(double d) {
    return d <= 8 ? MassToleranceUpTo8mm : MassToleranceAbove8mm;
}

double nominalMass(double d) {
    return SteelKgPerMm2Metre * std::numbers::pi * d * d / 4;
}

std::optional<double> maximumMass(double d) {
    if (!(d > 0) || !std::isfinite(d)) return std::nullopt;
    return printed(nominalMass(d) * (1 + massTolerance(d)), decimalsOf(Property::Mass, Kind::Rebar));
}

const Judgement* TestVerdict::find(Property p) const {
    for (const Judgement& j : items)
        if (j.property == p) return &j;
    return nullptr;
}

std::optional<Verdict> TestVerdict::verdictOf(Property p) const {
    std::optional<Verdict> v;
    for (const Judgement& j : items)
        if (j.property == p) v = v ? worst(*v, j.verdict) : j.verdict;
    return v;
}

Verdict worst(Verdict a, Verdict b) {
    for (Verdict v : {Verdict::DoesNotConform, Verdict::ConditionallyDoesNotConform, Verdict::CannotDecide,
                      Verdict::ConditionallyConforms})
        if (a == v || b == v) return v;
    return Verdict::Conforms;
}

TestVerdict judgeTest(const KayitData& R, const Evaluation& ev, Kind kind, const Judging& how) {
    TestVerdict t;
    t.rule = how.rule;
    if (kind == Kind::ForceOnly || !(R.KayitDolu & KayitBitti)) return t;
    const StoredResults S = ReadStoredResults(R);
    const Equipment* eq = how.equipment;
    const Specimen sp = kind == Kind::Rebar ? specimenOf(R) : Specimen{};
    auto missing = [&] {
        Uncertainty u;
        u.reason = eq ? UReason::NoValue : UReason::NoEquipment;
        return u;
    };
    // A stress from the force F (N) it was computed from; a yield from Rp0.2 adds the extension's part.
    auto stress = [&](std::optional<double> v, double forceN, bool proof) -> Uncertainty {
        if (!eq || !v) return missing();
        if (proof)
            return proofU(eq, sp, forceN, *v, how.proof ? how.proof->slope : 0,
                          how.proof ? how.proof->extensionMm : 0, R.IlkBoy);
        return stressU(eq, sp, forceN, *v);
    };
    auto relative = [](const Uncertainty& u, std::optional<double> v) -> std::optional<double> {
        if (!u.U || !v || !(*v > 0)) return std::nullopt;
        return *u.U / *v;
    };
    auto ratio = [&](std::optional<double> v, std::initializer_list<std::optional<double>> parts) -> Uncertainty {
        if (!eq || !v) return missing();
        double q = 0;
        for (const auto& r : parts) {
            if (!r) return missing();
            q += *r * *r;
        }
        Uncertainty u;
        u.U = *v * std::sqrt(q);
        return u;
    };
    Uncertainty uRe, uRm;
    auto add = [&](Property p, std::optional<double> v, Reason why, const Uncertainty& u) {
        t.items.push_back(judge(p, readLimit(limitText(R, p)), v, why, decimalsOf(p, kind), std::nullopt,
                                v ? u : Uncertainty{{}, UReason::NoValue}, how.rule));
    };
    // The yield as stored is the evaluator's proof strength when the evaluation found its Re there
    // and the stored yield is that value (not the operator's own).
    const bool proof = ev.Re.method == Method::ProofStrength && ev.Re &&
                       std::abs(S.yield.orZero() - *ev.Re) < 0.005 * std::max(1.0, std::abs(*ev.Re));
    if (kind == Kind::AnchorBolt) {
        // The anchor bolt's yield (kN) and strength (N) are forces while its grade's limits are
        // stresses (N/mm²): they are compared over the bolt's nominal cross-section.
        const bool kesit = R.KesitB > 0 && std::isfinite(R.KesitB);
        auto gerilme = [&](std::optional<double> kuvvetN) -> std::optional<double> {
            if (!kesit || !kuvvetN) return std::nullopt;
            return *kuvvetN / R.KesitB;
        };
        const auto akmaN = positive(S.yield.orZero() * 1000);
        const auto cekmeN = positive(S.tensile.orZero() * 1000);
        uRe = stress(gerilme(akmaN), akmaN.value_or(0), false);
        uRm = stress(gerilme(cekmeN), cekmeN.value_or(0), false);
        add(Property::Re, gerilme(akmaN), kesit ? ev.Re.reason : Reason::NoCrossSection, uRe);
        add(Property::Rm, gerilme(cekmeN), kesit ? ev.Rm.reason : Reason::NoCrossSection, uRm);
    } else {
        // The yield as stored: the evaluator's, or the operator's own.
        const auto re = positive(S.yield.orZero()), rm = positive(S.tensile.orZero());
        uRe = stress(re, re.value_or(0) * R.KesitB, proof);
        uRm = stress(rm, rm.value_or(0) * R.KesitB, false);
        add(Property::Re, re, ev.Re.reason, uRe);
        add(Property::Rm, rm, ev.Rm.reason, uRm);
    }
    if (kind == Kind::Rebar) {
        const Reason why = R.Akma > 0 ? ev.Rm.reason : ev.Re.reason;
        const auto re = positive(S.yield.orZero()), rm = positive(S.tensile.orZero());
        const auto rmRe = positive(S.tensileYield.orZero()), reRe = positive(S.yieldRatio.orZero());
        const Uncertainty uRmRe = ratio(rmRe, {relative(uRm, rm), relative(uRe, re)});
        const Uncertainty uReRe = ratio(reRe, {relative(uRe, re)});
        add(Property::RmRe, rmRe, why, uRmRe);
        if (R.Mlz.Akma.empty()) {
            // The stored ratio is over the 400 the table takes for a grade without a nominal yield:
            // a ratio the grade does not define asks nothing of the test.
            t.items.push_back(judge(Property::ReActNom, Limit{}, reRe, why, 2, std::nullopt, uReRe, how.rule));
        } else {
            add(Property::ReActNom, reRe, why, uReRe);
        }
    }
    add(Property::A, S.elongation.value, S.elongation ? ev.A.reason : Reason::NoFinalLength,
        eq && S.elongation ? elongationAfterFractureU(eq, R.IlkBoy, R.SonBoy) : missing());
    if (kind == Kind::Rebar) {
        add(Property::Agt, ev.Agt.v, ev.Agt.reason, eq && ev.Agt ? elongationAtFmU(eq, *ev.Agt, R.IlkBoy) : missing());
        const Uncertainty uMass = eq ? massU(eq) : missing();
        add(Property::Mass, positive(S.massPerMetre.orZero()), Reason::None, uMass);
        // TS 708 / EN 10080 bound the mass from above as well: an overweight bar is not a bar of
        // its nominal size. Judged where the grade judges the mass at all.
        if (R.TestTipi == TestTipleri::TS708_Demir && !R.Mlz.Kutle.empty()) {
            Limit enCok;
            if (const auto m = maximumMass(R.AnmaCapiB)) {
                enCok.value = *m;
                enCok.text = printedText(*m, decimalsOf(Property::Mass, kind));
            }
            t.items.push_back(judge(Property::Mass, enCok, positive(S.massPerMetre.orZero()), Reason::None,
                                    decimalsOf(Property::Mass, kind), Bound::Max, uMass, how.rule));
        }
    }
    // Nothing limited, nothing to conform to.
    t.overall = Verdict::CannotDecide;
    bool limited = false;
    for (const Judgement& j : t.items) {
        if (j.undecided == Undecided::LimitEmpty) continue;
        t.overall = limited ? worst(t.overall, j.verdict) : j.verdict;
        limited = true;
    }
    return t;
}

// A force in kN: its U from the range that measured it.
Uncertainty forceKNU(const Equipment* eq, std::optional<double> kN) {
    if (!eq || !kN) return Uncertainty{{}, eq ? UReason::NoValue : UReason::NoEquipment};
    Uncertainty u = forceU(eq, *kN * 1000);
    if (u.U) *u.U /= 1000;
    return u;
}

TestVerdict judgeNut(const KayitData& R, const Judging& how) {
    TestVerdict t;
    t.rule = how.rule;
    if (!(R.KayitDolu & KayitBitti)) return t;
    const double proof = R.DayanimBoleni; // N
    Limit limit;
    if (proof > 0) {
        limit.value = NutHoldShare * proof / 1000;
        limit.text = printedText(proof / 1000);
    }
    const int n = std::clamp<int>(R.SonIndex, 0, NumuneSayisi);
    int reached = 0;
    for (int i = 1; i <= n && reached == 0; ++i)
        if (R.Kuvvet[i] >= proof) reached = i;
    std::optional<double> lowest;
    if (proof > 0) {
        if (reached == 0) {
            // Never reached: the highest force is what it bore.
            lowest = ReadStoredResults(R).maxForce.orZero();
        } else {
            double m = R.Kuvvet[reached];
            for (int i = reached + 1; i <= n; ++i)
                if (R.Kuvvet[i] != 0 || R.Kanal2[i] != 0) m = std::min<double>(m, R.Kuvvet[i]);
            lowest = m / 1000;
        }
    }
    Judgement j = judge(Property::ProofLoad, limit, lowest, Reason::NoSamples, 2, std::nullopt,
                        forceKNU(how.equipment, lowest), how.rule);
    if (proof > 0 && reached == 0 && j.verdict != Verdict::CannotDecide) j.verdict = Verdict::DoesNotConform;
    t.items.push_back(j);
    t.overall = j.verdict;
    return t;
}

TestVerdict judgeWeld(const KayitData& R, const Judging& how) {
    TestVerdict t;
    t.rule = how.rule;
    if (!(R.KayitDolu & KayitBitti)) return t;
    Limit limit;
    // The required strength comes from the grade's yield; for a grade without one it was worked out
    // over the 400 the table takes, which is no limit of the grade's.
    if (R.KaynakDayanimi > 0 && !R.Mlz.Akma.empty()) {
        limit.value = printed(R.KaynakDayanimi / 1000);
        limit.text = printedText(R.KaynakDayanimi / 1000);
    }
    const auto kuvvet = positive(ReadStoredResults(R).maxForce.orZero());
    t.items.push_back(judge(Property::WeldShear, limit, kuvvet, Reason::NoSamples, 2, std::nullopt,
                            forceKNU(how.equipment, kuvvet), how.rule));
    t.overall = t.items.back().verdict;
    return t;
}

double characteristicFraction(Property p) {
    switch (p) {
    case Property::Re:
        return 0.95;
    case Property::RmRe:
    case Property::ReActNom:
    case Property::Agt:
        return 0.90;
    default:
        return 0;
    }
}

double toleranceFactor(int n, double p, double confidence) {
    if (n < 2 || !(p > 0 && p < 1) || !(confidence > 0 && confidence < 1)) return 0;
    const double sn = std::sqrt(double(n));
    const double zp = boost::math::quantile(boost::math::normal(), p);
    const boost::math::non_central_t t(n - 1, zp * sn);
    return boost::math::quantile(t, confidence) / sn;
}

LotVerdict judgeLot(const std::vector<const TestVerdict*>& tests) {
    LotVerdict lot;
    lot.specimens = int(tests.size());
    if (tests.empty()) return lot;
    lot.statistical = lot.specimens >= CharacteristicMinSpecimens;
    lot.overall = Verdict::Conforms;
    for (const TestVerdict* t : tests)
        lot.overall = worst(lot.overall, t->overall);

    for (const Judgement& first : tests.front()->items) {
        // One line of statistics per property, also where it is limited from both sides.
        if (std::any_of(lot.stats.begin(), lot.stats.end(),
                        [&](const PropertyStats& q) { return q.property == first.property; }))
            continue;
        PropertyStats s;
        s.property = first.property;
        std::vector<double> v;
        for (const TestVerdict* t : tests)
            if (const Judgement* j = t->find(first.property); j && j->measured) v.push_back(*j->measured);
        s.n = int(v.size());
        if (s.n > 0) {
            double sum = 0;
            for (double x : v)
                sum += x;
            s.mean = sum / s.n;
            double q = 0;
            for (double x : v)
                q += (x - s.mean) * (x - s.mean);
            s.sd = s.n > 1 ? std::sqrt(q / (s.n - 1)) : 0;
            s.min = *std::min_element(v.begin(), v.end());
            s.max = *std::max_element(v.begin(), v.end());
        }
        const double p = characteristicFraction(first.property);
        if (lot.statistical && p > 0) {
            std::optional<double> cv;
            if (s.n >= CharacteristicMinSpecimens) {
                s.k = toleranceFactor(s.n, p);
                cv = first.bound == Bound::Min ? s.mean - s.k * s.sd : s.mean + s.k * s.sd;
                s.characteristic = cv;
            }
            s.judgement = judge(first.property, first.limit, cv, Reason::None);
            if (s.judgement.undecided != Undecided::LimitEmpty)
                lot.overall = worst(lot.overall, s.judgement.verdict);
        }
        lot.stats.push_back(s);
    }
    return lot;
}

const char* propertyName(Property p) {
    switch (p) {
    case Property::Re:
        return "Re";
    case Property::Rm:
        return "Rm";
    case Property::RmRe:
        return "Rm/Re";
    case Property::ReActNom:
        return "Re,act/Re,nom";
    case Property::A:
        return "A";
    case Property::Agt:
        return "Agt";
    case Property::Mass:
        return "mass";
    case Property::ProofLoad:
        return "proof-load";
    case Property::WeldShear:
        return "weld-shear";
    }
    return "";
}

const char* verdictName(Verdict v) {
    switch (v) {
    case Verdict::Conforms:
        return "conforms";
    case Verdict::DoesNotConform:
        return "does-not-conform";
    case Verdict::CannotDecide:
        return "cannot-decide";
    case Verdict::ConditionallyConforms:
        return "conditionally-conforms";
    case Verdict::ConditionallyDoesNotConform:
        return "conditionally-does-not-conform";
    }
    return "";
}

const char* undecidedName(Undecided u) {
    switch (u) {
    case Undecided::None:
        return "";
    case Undecided::LimitEmpty:
        return "limit-empty";
    case Undecided::LimitUnreadable:
        return "limit-unreadable";
    case Undecided::ValueMissing:
        return "value-missing";
    }
    return "";
}

QString verdictText(Verdict v, bool english) {
    switch (v) {
    case Verdict::Conforms:
        return english ? QStringLiteral("CONFORMS") : QStringLiteral("UYGUN");
    case Verdict::DoesNotConform:
        return english ? QStringLiteral("DOES NOT CONFORM") : QStringLiteral("UYGUN DEĞİL");
    case Verdict::CannotDecide:
        return english ? QStringLiteral("CANNOT DECIDE") : QStringLiteral("KARAR VERİLEMEDİ");
    case Verdict::ConditionallyConforms:
        return english ? QStringLiteral("CONDITIONALLY CONFORMS") : QStringLiteral("KOŞULLU UYGUN");
    case Verdict::ConditionallyDoesNotConform:
        return english ? QStringLiteral("CONDITIONALLY DOES NOT CONFORM") : QStringLiteral("KOŞULLU UYGUN DEĞİL");
    }
    return {};
}

QString ruleText(DecisionRule r, bool en) {
    QString ad;
    switch (r) {
    case DecisionRule::Simple:
        ad = en ? QStringLiteral("simple acceptance (at the limit)") : QStringLiteral("basit kabul (sınırda)");
        break;
    case DecisionRule::Guarded:
        ad = en ? QStringLiteral("guarded acceptance, guard band = U (k = 2)")
                : QStringLiteral("korumalı kabul, koruma bandı = U (k = 2)");
        break;
    case DecisionRule::FourOutcome:
        ad = en ? QStringLiteral("four outcomes of ILAC-G8, U (k = 2)") : QStringLiteral("ILAC-G8 dört sonuç, U (k = 2)");
        break;
    }
    return (en ? QStringLiteral("Decision rule: ") : QStringLiteral("Karar kuralı: ")) + ad;
}

Verdict verdictOf(Outcome o) {
    return fromOutcome(o);
}

QString propertyText(Property p, bool english) {
    switch (p) {
    case Property::Mass:
        return english ? QStringLiteral("mass") : QStringLiteral("kütle");
    case Property::ProofLoad:
        return english ? QStringLiteral("proof load") : QStringLiteral("deneme yükü");
    case Property::WeldShear:
        return english ? QStringLiteral("weld shear") : QStringLiteral("kaynak kesme");
    default:
        return QString::fromLatin1(propertyName(p)); // the symbols read alike in both
    }
}

} // namespace kts::eval
