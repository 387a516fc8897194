/*
 * Words the conformity verdicts of run::SayfaUygunlugu for printed reports and the text export.
 * KararKisaltmasi and KararAciklamasi give the short marks and their legend. PartiSatiri builds
 * one line per lot: it gathers the lot's tests by slot and asks kusur (for a failing lot) or
 * belirsiz (for any other lot that does not conform) for a reason per property. RaporKararlari
 * judges the selected tests once, and KararIsareti, BelirsizlikleriEkle and KararBlogu read that
 * judgement to draw the marks, the ± U values and the block under a table. Texts are in English
 * when `en` is set, otherwise in Turkish.
 */
#include "reports/verdict_lines.h"

#include "run/kosu_etiketleri.h"

#include <QLocale>
#include <algorithm>
#include <QStringList>

namespace kts::reports {
namespace {

QString ozellik(eval::Property p, bool en) {
    return eval::propertyText(p, en);
}

// Why a property of a lot keeps the lot from conforming: the specimens that fail it, or the
// characteristic value that fails it. Empty when neither.
QString kusur(const eval::PropertyStats& s, const std::vector<const eval::TestVerdict*>& ts, bool en) {
    // Counts the tests judged DoesNotConform on this property. A count above zero is reported in
    // preference to the characteristic value.
    int n = 0;
    for (const eval::TestVerdict* t : ts)
        if (t->verdictOf(s.property) == eval::Verdict::DoesNotConform) ++n;
    // Under a minimum bound a failing value lies below the limit; under any other bound it lies
    // above.
    const bool min = eval::boundOf(s.property) == eval::Bound::Min;
    if (n > 0) {
        if (en)
            return QStringLiteral("%1: %2 %3 %4 the limit")
                .arg(ozellik(s.property, en))
                .arg(n)
                .arg(n == 1 ? QStringLiteral("specimen") : QStringLiteral("specimens"))
                .arg(min ? QStringLiteral("below") : QStringLiteral("above"));
        // The Turkish wording has no plural form, so "numune" is used for any count.
        return QStringLiteral("%1: %2 numune sınırın %3")
            .arg(ozellik(s.property, en))
            .arg(n)
            .arg(min ? QStringLiteral("altında") : QStringLiteral("üstünde"));
    }
    // Reached only when no single specimen fails. The characteristic-value reason also needs the
    // lot's own judgement to be DoesNotConform and a characteristic value to be present.
    if (s.judgement.verdict == eval::Verdict::DoesNotConform && s.characteristic)
        return en ? QStringLiteral("%1: characteristic value %2 the limit")
                        .arg(ozellik(s.property, en), min ? QStringLiteral("below") : QStringLiteral("above"))
                  : QStringLiteral("%1: karakteristik değer sınırın %2")
                        .arg(ozellik(s.property, en),
                             min ? QStringLiteral("altında") : QStringLiteral("üstünde"));
    // An empty reason is dropped by PartiSatiri, so a property that passes adds nothing inside the
    // parentheses.
    return {};
}

// Why a property of a lot cannot be decided: no limit, an unreadable limit, or specimens without
// the value.
QString belirsiz(const eval::PropertyStats& s, const std::vector<const eval::TestVerdict*>& ts, bool en) {
    // The first test's reason wins, and eksik counts only the ValueMissing ones. For example,
    // tests with LimitEmpty then ValueMissing print "no limit"; the count of 1 is not shown.
    int eksik = 0;
    eval::Undecided neden = eval::Undecided::None;
    for (const eval::TestVerdict* t : ts)
        if (const eval::Judgement* j = t->find(s.property); j && j->verdict == eval::Verdict::CannotDecide) {
            if (neden == eval::Undecided::None) neden = j->undecided;
            if (j->undecided == eval::Undecided::ValueMissing) ++eksik;
        }
    // Falls back to the lot's own judgement only for a property judged on a characteristic
    // fraction, and only when no test gave a reason.
    if (neden == eval::Undecided::None && s.judgement.verdict == eval::Verdict::CannotDecide &&
        eval::characteristicFraction(s.property) > 0)
        neden = s.judgement.undecided;
    const QString ad = ozellik(s.property, en);
    switch (neden) {
    case eval::Undecided::LimitEmpty:
        return ad + (en ? QStringLiteral(": no limit") : QStringLiteral(": sınır yok"));
    case eval::Undecided::LimitUnreadable:
        return ad + (en ? QStringLiteral(": limit unreadable") : QStringLiteral(": sınır okunamadı"));
    case eval::Undecided::ValueMissing:
        return en ? QStringLiteral("%1: no value in %2").arg(ad).arg(eksik)
                  : QStringLiteral("%1: %2 numunede değer yok").arg(ad).arg(eksik);
    case eval::Undecided::None:
        break;
    }
    return {};
}

} // namespace

// A value outside the listed verdicts gives an empty mark.
QString KararKisaltmasi(eval::Verdict v, bool en) {
    switch (v) {
    case eval::Verdict::Conforms:
        return en ? QStringLiteral("C") : QStringLiteral("U");
    case eval::Verdict::DoesNotConform:
        return en ? QStringLiteral("NC") : QStringLiteral("UD");
    case eval::Verdict::CannotDecide:
        return en ? QStringLiteral("CD") : QStringLiteral("KV");
    case eval::Verdict::ConditionallyConforms:
        return en ? QStringLiteral("CC") : QStringLiteral("KU");
    case eval::Verdict::ConditionallyDoesNotConform:
        return en ? QStringLiteral("CNC") : QStringLiteral("KUD");
    }
    return {};
}

QString DurdurulduKisaltmasi(bool en) {
    // Upper-cases with the rules of the chosen language, so Turkish letters such as i become İ.
    // The 2/1 argument follows the DilSecenek codes (2 is English).
    return QLocale(en ? QLocale::English : QLocale::Turkish).toUpper(run::DurdurulduIsareti(en ? 2 : 1));
}

QString KararAciklamasi(bool en, eval::DecisionRule kural) {
    QStringList parcalar;
    const bool dort = kural == eval::DecisionRule::FourOutcome;
    for (eval::Verdict v : eval::AllVerdicts) {
        const bool kosullu =
            v == eval::Verdict::ConditionallyConforms || v == eval::Verdict::ConditionallyDoesNotConform;
        // The conditional marks appear only under the four-outcome rule; the order follows
        // eval::AllVerdicts.
        if (kosullu && !dort) continue;
        parcalar << KararKisaltmasi(v, en) + QStringLiteral(" = ") + eval::verdictText(v, en);
    }
    // A test stopped before its end has no verdict: its mark says so.
    parcalar << DurdurulduKisaltmasi(en) + QStringLiteral(" = ") +
                    run::KosuEtiketleri(run::KosuEtiketi::DurdurulduAciklama, en ? 2 : 1);
    return (en ? QStringLiteral("Verdict: ") : QStringLiteral("Karar: ")) +
           parcalar.join(QStringLiteral(", "));
}

QString KuralSatiri(const run::SayfaUygunlugu& u, bool en) {
    QString s = eval::ruleText(u.kural, en);
    // Any rule other than Simple adds the note that a value without U is taken as at the limit.
    if (u.kural != eval::DecisionRule::Simple)
        s += en ? QStringLiteral("; a value without U: at the limit") : QStringLiteral("; U'suz değer: sınırda");
    // The note is added once if any lot was judged statistically.
    const bool istatistik = std::any_of(u.partiler.begin(), u.partiler.end(),
                                        [](const run::Parti& p) { return p.karar.statistical; });
    if (istatistik)
        s += en ? QStringLiteral("; characteristic values by the product standard's own rule")
                : QStringLiteral("; karakteristik değerler ürün standardının kendi kuralıyla");
    return s;
}

QString ArtiEksiU(const run::SayfaUygunlugu* u, int slot, eval::Property property, int ondaliklar, QChar ondalik) {
    // Slots are used directly as indexes into testler, so only 1..SlotSayisi are valid. A null
    // page or a slot out of range gives an empty string.
    if (!u || slot < 1 || slot > SlotSayisi) return {};
    const auto& t = u->testler[std::size_t(slot)];
    const eval::Judgement* j = t ? t->find(property) : nullptr;
    if (!j || !j->U || !j->measured) return {};
    // For example, U 6.4372 with 2 decimals and separator ',' gives "±6,44".
    QString U = QString::number(*j->U, 'f', ondaliklar);
    U.replace(QLatin1Char('.'), ondalik);
    return QStringLiteral("±") + U;
}

QString PartiSatiri(const run::Parti& parti, const run::SayfaUygunlugu& u, bool en, QChar ondalik) {
    // One decimal with a trailing ".0" dropped: 12.0 gives "12", and 12.5 with ',' gives "12,5".
    QString cap = QString::number(parti.cap, 'f', 1);
    if (cap.endsWith(QStringLiteral(".0"))) cap.chop(2);
    cap.replace(QLatin1Char('.'), ondalik);
    const eval::LotVerdict& k = parti.karar;
    QString s = QStringLiteral("Ø%1 %2: %3 %4, %5")
                    .arg(cap, parti.malzeme)
                    .arg(k.specimens)
                    .arg(en ? (k.specimens == 1 ? QStringLiteral("specimen") : QStringLiteral("specimens"))
                            : QStringLiteral("numune"),
                         eval::verdictText(k.overall, en));
    std::vector<const eval::TestVerdict*> testler;
    for (int slot : parti.slotlar)
        if (const auto& t = u.testler[std::size_t(slot)]) testler.push_back(&*t);
    QStringList nedenler;
    // Every verdict other than Conforms and DoesNotConform, the conditional ones included, takes
    // its reasons from belirsiz.
    if (k.overall != eval::Verdict::Conforms) {
        for (const eval::PropertyStats& st : k.stats) {
            const QString n = k.overall == eval::Verdict::DoesNotConform ? kusur(st, testler, en)
                                                                         : belirsiz(st, testler, en);
            if (!n.isEmpty()) nedenler << n;
        }
    } else if (k.statistical) {
        nedenler << (en ? QStringLiteral("with characteristic values")
                        : QStringLiteral("karakteristik değerlerle"));
    }

    if (!nedenler.isEmpty())
        s += QStringLiteral(" (") + nedenler.join(QStringLiteral("; ")) + QLatin1Char(')');
    return s;
}

SlotMetinleri KararMetinleri(const Definitions& d, int sayfa, Secim secim) {
    SlotMetinleri m;
    const bool en = d.DilSecenek == 2;
    std::vector<int> slotlar;
    for (int k : SeciliSlotlar(secim))
        slotlar.push_back(k);
    // With nothing selected, SayfaUygunlugunuBul is not called and every text stays empty.
    if (slotlar.empty()) return m;
    const run::SayfaUygunlugu u = run::SayfaUygunlugunuBul(d, sayfa, slotlar);
    for (int k : slotlar) {
        if (const auto& t = u.testler[std::size_t(k)]) m[std::size_t(k)] = eval::verdictText(t->overall, en);
        // Written after the verdict, so the stopped mark replaces a verdict in the same slot.
        if (u.durdurulan[std::size_t(k)]) m[std::size_t(k)] = run::DurdurulduIsareti(d.DilSecenek);
    }
    return m;
}

RaporKararlari::RaporKararlari(const Definitions& d, int sayfa, Secim secim, bool kararlar, bool belirsizlikler)
    : kararlar_(kararlar), uler_(belirsizlikler) {
    // When neither part is asked for, u_ stays empty and both getters return null.
    if (!kararlar && !belirsizlikler) return;
    const QVector<int> secili = SeciliSlotlar(secim);
    // Nothing selected: no lots (an empty list would mean every test of the page).
    if (secili.isEmpty())
        u_ = run::SayfaUygunlugu{};
    else
        u_ = run::SayfaUygunlugunuBul(d, sayfa, std::vector<int>(secili.begin(), secili.end()));
}

bool BelirsizlikleriEkle(QStringList& satir, const run::SayfaUygunlugu* uler, int slot,
                         std::initializer_list<UluKolon> kolonlar, QChar ondalik) {
    bool eklendi = false;
    for (const UluKolon& k : kolonlar) {
        // Indexes out of range and blank cells are skipped, so a ± U never attaches to an empty
        // cell.
        if (k.kolon < 0 || k.kolon >= satir.size() || satir[k.kolon].trimmed().isEmpty()) continue;
        const QString U = ArtiEksiU(uler, slot, k.ozellik, k.ondalik, ondalik);
        if (U.isEmpty()) continue;
        satir[k.kolon] += QLatin1Char(' ') + U;
        eklendi = true;
    }
    return eklendi;
}

QString KararIsareti(const run::SayfaUygunlugu& u, int slot, bool en) {
    if (slot < 1 || slot > SlotSayisi) return {};
    // A stopped test shows the stopped mark even if it has a verdict.
    if (u.durdurulan[std::size_t(slot)]) return DurdurulduKisaltmasi(en);
    const auto& t = u.testler[std::size_t(slot)];
    return t ? KararKisaltmasi(t->overall, en) : QString();
}

void KararBlogu(ReportPage& p, const run::SayfaUygunlugu& u, bool partiler) {
    const bool en = p.dil() == 2;
    p.font(6, false);
    // The line step is 1.25 times the character height; for example, CYuks 16 gives 20.
    const int satir = p.CYuks + p.CYuks / 4;
    p.Y += p.CYuks / 3;
    // The legend and the rule share one line, made smaller down to 4 pt when they need more room;
    // when even that is too long (the four-outcome legend) the rule takes a line of its own.
    const QString aciklama = KararAciklamasi(en, u.kural), kural = KuralSatiri(u, en);
    const QString birlikte = aciklama + QStringLiteral(". ") + kural;
    // Width is measured at 4 pt, the smallest size yazKucult shrinks to, so the test tells whether
    // the joined line can fit at all. The font goes back to 6 pt before drawing.
    p.c.setFontSize(4);
    const bool sigar = p.c.textWidth(birlikte) <= p.XGen - 4;
    p.font(6, false);
    if (sigar) {
        p.yazKucult(p.X0 + 2, p.Y, birlikte, p.XGen - 4, 4);
    } else {
        p.yazKucult(p.X0 + 2, p.Y, aciklama, p.XGen - 4, 4);
        p.Y += satir;
        p.yazKucult(p.X0 + 2, p.Y, kural, p.XGen - 4, 4);
    }
    p.font(6, false);
    p.Y += satir;
    const int n = partiler ? int(u.partiler.size()) : 0;
    const bool ikiSutun = n > 2;
    const int sutunGen = ikiSutun ? p.XGen / 2 : p.XGen;
    // Lots fill the first column top to bottom, then the second. For example, with 5 lots there
    // are 3 rows and lot index 3 goes to column 1, row 0.
    const int satirSayisi = ikiSutun ? (n + 1) / 2 : n;
    for (int i = 0; i < n; ++i) {
        const int sutun = i / satirSayisi, sira = i % satirSayisi;
        // The clip width leaves 4 units plus one character height of margin in each column.
        p.yaz(p.X0 + 2 + sutun * sutunGen, p.Y + sira * satir,
              PartiSatiri(u.partiler[std::size_t(i)], u, en, p.d.DecimalSeparator), sutunGen - 4 - p.CYuks);
    }
    // Y moves down by the taller column's rows; with no lots it stays where it is.
    p.Y += satirSayisi * satir;
}

} // namespace kts::reports
