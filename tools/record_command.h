#pragma once
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

// kts-tool record WORKBOOK --port PATH --page P --slot N [--final-length MM]: runs a set-up slot on
// the press as BAŞLA would and saves the workbook. 0 finished, 1 not started or no result, 2 usage.
int RecordCommand(const QStringList& args, QIODevice& out, QIODevice& err);

} // namespace kts::tools
