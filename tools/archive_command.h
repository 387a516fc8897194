#pragma once
// kts-tool archive import|search|history: the test archive without a screen (tools/archive_command.cpp).
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

// Exit codes as the other commands: 0 done; 1 an archive or a file that cannot be used (an import
// also when some files were not imported: they are listed with their reasons); 2 usage.
int ArchiveCommand(const QStringList& args, QIODevice& out, QIODevice& err);

} // namespace kts::tools
