#pragma once
// kts-tool: workbook files without a screen, for batch work and for checking files.
//   kts-tool dump FILE                            JSON picture of the workbook on stdout
//   kts-tool convert IN OUT                       IN (any readable version) saved as a current workbook
//   kts-tool export-dru FILE.kts [OUT]            results export (default: FILE.dru)
//   kts-tool export-text FILE.kts --slots 1,2,5 OUT   text export of page 1
//   kts-tool report FILE.kts OUT.pdf [...]        the printed report as a PDF (tools/report_command.h)
//   kts-tool specimens FILE                       the ISO 898-1 specimen table as JSON
//   kts-tool evaluate WORKBOOK [...]              every result of the tests as the evaluator finds
//   kts-tool evaluate-curve FILE.csv [...]        it, of a page or of a curve from elsewhere, as JSON
//                                                 (tools/evaluate_command.h)
//   kts-tool archive import|search|history ...   the test archive (tools/archive_command.h)
// Numbers use the decimal separator of the environment's locale (LANG / LC_ALL).
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

// Exit codes: 0 done; 1 the file is missing, unrecognised, refused or cannot be written; 2 usage.
int KtsTool(const QStringList& args, QIODevice& out, QIODevice& err);
// kts-tool specimens FILE: the ISO 898-1 specimen table as JSON (tools/specimens_command.cpp).
int SpecimensCommand(const QStringList& args, QIODevice& out, QIODevice& err);

} // namespace kts::tools
