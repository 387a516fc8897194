#pragma once
// kts-tool evaluate and evaluate-curve: every result of a test as the program's own evaluator
// finds it, each number with how it was found or why it could not be, as JSON on stdout.
//
// kts-tool evaluate WORKBOOK [--page P] [--slots LIST]
//   The filled slots of page P (default 1), or the listed ones (1..30, commas), of the workbook:
//   {"file": ..., "tests": [{"page", "slot", "specimen", "testType", "S0", "L0", "Lu", "Akma",
//    "AkmaSource", ...the evaluation...}, ...]}, one test a line. Akma is the yield stored in the
//   slot; AkmaSource says where it came from: "as-read", "upper-yield", "lower-yield", "rp0.2" or
//   "manual". The evaluation is that of the slot as it stands, with the workbook's test type.
//   Exit 0 at least one test evaluated; 1 the workbook cannot be opened or holds no test there;
//   2 usage.
//
// kts-tool evaluate-curve FILE.csv --area MM2 --gauge MM [--kind rebar|bolt|anchor]
//                         [--final-length MM] [--no-fracture]
//   A curve from elsewhere (tools/curve_csv.h): {"file", "kind", "S0", "L0", "Lu", "broke",
//   ...the evaluation...}. The curve is taken as a whole test to fracture unless --no-fracture.
//   The anchor bolt is evaluated per newton, as the program does it: its yield and strength are
//   forces, and --area is not needed. Exit 0 evaluated; 1 the file cannot be read or its content is
//   refused ("FILE:LINE: why"); 2 usage.
//
// The evaluation's fields: "kind", "samples", "mE", "intercept", "strainOrigin", "elasticWindow"
// {"from", "to"}, "yieldPhenomenon", "ReH", "ReL", "Rp0.2", "Re", "Fm", "Rm", "Agt", "Ag", "A",
// "extensionAtFm", "proposedLu", "reLSearchFrom". Each value is {"value": number or null,
// "method": ..., "reason": ... (only when there is one), "sample": k (only when read at a sample)}
// with the names of eval::methodName and eval::reasonName.
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

int EvaluateCommand(const QStringList& args, QIODevice& out, QIODevice& err);
int EvaluateCurveCommand(const QStringList& args, QIODevice& out, QIODevice& err);

} // namespace kts::tools
