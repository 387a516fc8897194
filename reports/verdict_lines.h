#pragma once
// The conformity verdicts on paper and in the text export: a short mark per test for a narrow
// column with its legend, and one line per lot (the finished tests of one diameter and grade among
// the printed ones) that says how many specimens it had, its verdict and, when it fails or cannot be
// decided, which property and how many specimens. The verdicts themselves come from run/uygunluk.h;
// this only words them.
#include "model/exports.h"
#include "reports/report_page.h"
#include "run/uygunluk.h"

#include <QString>
#include <optional>

namespace kts::reports {

// The mark of a verdict in a narrow column: U / UD / KV, in English C / NC / CD; the four-outcome
// rule's conditional verdicts KU / KUD, in English CC / CNC.
QString KararKisaltmasi(eval::Verdict v, bool english);
// The mark of a test stopped before its end, in capitals like the verdicts: DURDURULDU / STOPPED.
QString DurdurulduKisaltmasi(bool english);
// The line that explains the marks, the stopped mark among them (the conditional marks under the
// four-outcome rule).
QString KararAciklamasi(bool english, eval::DecisionRule kural = eval::DecisionRule::Simple);
// The line that names the decision rule and, for a lot judged on its characteristic values, that
// the product standard's statistical rule judged those.
QString KuralSatiri(const run::SayfaUygunlugu& u, bool english);
// "±6.44": the U of the judgement of `property` of slot `slot` with `ondaliklar` decimals and the
// decimal separator `ondalik`; empty when it has none.
QString ArtiEksiU(const run::SayfaUygunlugu* u, int slot, eval::Property property, int ondaliklar, QChar ondalik);
// "Ø12 B420C: 3 numune, UYGUN DEĞİL (Re: 1 numune sınırın altında)": the lot `parti` of the page
// verdicts `u` (which hold its tests). `ondalik` is the decimal separator of the diameter.
QString PartiSatiri(const run::Parti& parti, const run::SayfaUygunlugu& u, bool english, QChar ondalik);

// The verdict words of the selected tests of a page, for the text export: the full verdict of each
// finished test, empty for the others.
SlotMetinleri KararMetinleri(const Definitions& d, int sayfa, Secim secim);

// The verdicts a report prints for the selected tests of page `sayfa`, judged once: for the verdict
// column and the lots' lines when the request asks for the verdicts, for ± U beside the judged values
// when it asks for the uncertainties. No tests and no lots when nothing is selected.
class RaporKararlari {
public:
    RaporKararlari(const Definitions& d, int sayfa, Secim secim, bool kararlar, bool belirsizlikler);
    // Null when the verdicts are not printed.
    const run::SayfaUygunlugu* kararlar() const { return kararlar_ && u_ ? &*u_ : nullptr; }
    // Null when the uncertainties are not printed.
    const run::SayfaUygunlugu* uler() const { return uler_ && u_ ? &*u_ : nullptr; }

private:
    std::optional<run::SayfaUygunlugu> u_;
    bool kararlar_ = false, uler_ = false;
};

// A table column that prints a judged value: its place among the row's cells, the property judged
// and the decimals it is printed with.
struct UluKolon {
    int kolon = 0;
    eval::Property ozellik{};
    int ondalik = 2;
};
// " ±U" after each listed cell of slot `slot`'s row that holds a value whose judgement has a U;
// nothing without `uler`. Returns whether any cell got one.
bool BelirsizlikleriEkle(QStringList& satir, const run::SayfaUygunlugu* uler, int slot,
                         std::initializer_list<UluKolon> kolonlar, QChar ondalik);
// The mark of slot k's verdict for its row: DurdurulduKisaltmasi for a test that did not finish;
// empty for a test without one (not run, or a type that judges nothing).
QString KararIsareti(const run::SayfaUygunlugu& u, int slot, bool english);

// Under a table: the legend of the marks with the decision rule on one line and, when `partiler`,
// the lots' lines at 6 pt from Y (two columns when there are more than two lots), each clipped to its column.
// Leaves Y below the last line.
void KararBlogu(ReportPage& p, const run::SayfaUygunlugu& u, bool partiler = true);

} // namespace kts::reports
