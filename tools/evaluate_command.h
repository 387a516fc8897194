#pragma once
// kts-tool evaluate and evaluate-curve: every result of a test as the program's own evaluator
// finds it, each number with how it was found or why it could not be, as JSON on stdout.
//
// kts-tool evaluate WORKBOOK [--page P] [--slots LIST] [--rule simple|guarded|four]
//                  [--equipment FILE | --db ARCHIVE]
//   The filled slots of page P (default 1), or the listed ones (1..30, commas), of the workbook:
//   {"file": ..., "tests": [{"page", "slot", "specimen", "testType", "S0", "L0", "Lu", "Akma",
//    "AkmaSource", ...the evaluation..., "verdict"}, ...], "lots": [...]}, one test and one lot a
//   line. Akma is the yield stored in the slot; AkmaSource says where it came from: "as-read",
//   "upper-yield", "lower-yield", "rp0.2" or "manual". The evaluation is that of the slot as it
//   stands, with the workbook's test type.
//   "verdict" is the test against its own grade's limits, null for a test without one (not
//   finished, a bend test): {"overall", "items": [{"property", "bound": "min"|"max", "verdict",
//   "measured": number or null, "limit": {"text": as the grade stores it, "value": number or null},
//   "undecided" (only when it could not be decided), "reason" (only for a missing value whose
//   evaluation gave one)}]}, with the names of eval::propertyName, verdictName, undecidedName and
//   reasonName. A measured value is the stored result as the certificate prints it: N/mm² for Re
//   and Rm (kN for the anchor bolt), %, kg/m, and for the nut's "proof-load" and the weld page's
//   "weld-shear" kN, while the evaluation of those (kind "force-only") gives its forces in N.
//   "lots": the finished tests of the page (or of the slots listed) by nominal diameter and grade,
//   in the order of their first slot: {"diameter", "grade", "slots", "specimens", "statistical",
//   "verdict", "properties": [{"property", "n", "mean", "sd", "min", "max"}]}; a lot judged on its
//   characteristic values (15 specimens on) adds to the properties that have one "k",
//   "characteristic" (null when it could not be formed), "verdict" and, when undecided, "undecided".
//   Each measured value has "U" beside it: its expanded uncertainty (k = 2) as printed, from the
//   equipment record of the press that ran the test (by its serial number), or null with "UReason"
//   ("no-equipment", "no-force-range", "no-extension-class", "no-value"); so has each value of the
//   evaluation. "rule" (top level, each verdict and each item) is the decision rule: the one asked
//   for by --rule (default: the configuration's, simple acceptance), or "simple" on an item without
//   U. A lot's characteristic values say "rule": "product-standard". The equipment records come
//   from --equipment FILE (a copy as the working folder keeps it, kts812-equipment.json), from
//   beside the archive of --db, or else from the working folder. Verdicts: "conforms",
//   "conditionally-conforms", "conditionally-does-not-conform", "does-not-conform", "cannot-decide".
//   Exit 0 at least one test evaluated; 1 the workbook cannot be opened or holds no test there, or
//   the equipment records cannot be read; 2 usage.
//
// kts-tool evaluate-curve FILE.csv --area MM2 --gauge MM [--kind rebar|bolt|anchor]
//                         [--final-length MM] [--no-fracture]
//   A curve from elsewhere (tools/curve_csv.h): {"file", "kind", "S0", "L0", "Lu", "broke",
//   ...the evaluation...}. The curve is taken as a whole test to fracture unless --no-fracture.
//   The anchor bolt is evaluated per newton, as the program does it: its yield and strength are
//   forces, and --area is not needed. Exit 0 evaluated; 1 the file cannot be read or its content is
//   refused ("FILE:LINE: why"), or its values are impossible for steel ("FILE: refused: values
//   impossible for steel (Rm 0.78 N/mm², ...): force in kN?"); 2 usage.
//
// The evaluation's fields: "kind", "samples", "mE", "intercept", "strainOrigin", "elasticWindow"
// {"from", "to"}, "yieldPhenomenon", "ReH", "ReL", "Rp0.2", "Re", "Fm", "Rm", "Agt", "Ag", "A",
// "extensionAtFm", "proposedLu", "reLSearchFrom", "yieldRangeTo", "unloadings", and "refused" or
// "unusual" (eval::implausibleName) when the input is impossible or unusual for steel. The elastic
// window also gives "low" and "high" (shares of Fm) and "straight". Each value is {"value": number
// or null, "method": ..., "reason": ... (only when there is one), "sample": k (only when read at a
// sample), "warnings": [...] (only when there are some, eval::warningName), "lastRise" (with the
// warning "sparse-sampling": the last rise into the peak, share of the value)} with the names of
// eval::methodName and eval::reasonName.
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

int EvaluateCommand(const QStringList& args, QIODevice& out, QIODevice& err);
int EvaluateCurveCommand(const QStringList& args, QIODevice& out, QIODevice& err);

} // namespace kts::tools
