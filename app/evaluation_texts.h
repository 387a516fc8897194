#pragma once
// The evaluation of one test as the evaluation view lists it: each value with its unit, how it
// was found and, when it could not be, why, in Turkish (dil 1) or English (dil 2). The texts of
// the evaluator's methods and reasons live here, beside their one reader, so that the evaluator
// itself stays free of the operator's language.
#include "eval/evaluation.h"
#include "eval/result_uncertainty.h"
#include "model/numbers.h"

#include <QList>
#include <QString>

namespace kts::app {

QString MethodText(eval::Method m, int dil);
QString ReasonText(eval::Reason r, int dil);
// The value's warnings, "; " between them; empty when it has none.
QString WarningsText(const eval::Value& v, int dil);
// The likely cause of input no steel gives ("force in kN?"), with what it means for the values:
// empty when the input is plausible.
QString PlausibilityText(const eval::Evaluation& ev, int dil);

struct DegerlendirmeSatiri {
    QString anahtar; // "mE", "ReH", ... "Lu": stable, for the tests and the chart's labels
    QString ad;      // the value's name in the chosen language
    QString deger;   // formatted, empty when not found
    QString birim;
    QString yontem; // how it was found
    QString neden;  // why it was not
    QString uyari;  // the value's warnings, "; " between them (a found value may carry some)
    // "± 6.44" in the value's unit and decimals, or why the value has no U; empty for a value
    // without a figure of its own (mE, the extension at Fm, the proposed final length) or when no
    // uncertainties were given.
    QString belirsizlik;
    bool belirsizlikVar = false; // a U, not a reason
};

// The rows of the view, in the order mE, ReH, ReL, Rp0.2, Re, Fm, Rm, Agt, Ag, A, extension at
// Fm, proposed final length. The anchor bolt's strengths and yield are forces, shown in kN like
// its results table; its elastic slope is a stiffness, kN per mm of the gauge length L0 (mm),
// left empty without L0.
// `u`: the values' uncertainties (run::DegerlerinBelirsizligi), shown as ± U.
QList<DegerlendirmeSatiri> DegerlendirmeSatirlari(const eval::Evaluation& ev, int dil, const Ayiraclar& a,
                                                  double L0 = 0, const eval::ResultUncertainty* u = nullptr);

// The unit of the stored yield (Akma) of a test of this kind: N/mm², or kN for the anchor bolt.
QString AkmaBirimi(eval::Kind k);

} // namespace kts::app
