#pragma once
// kts-tool archive import|search|history: the test archive without a screen (tools/archive_command.cpp).
#include "archive/archive.h"

#include <memory>

#include <QIODevice>
#include <QStringList>

namespace kts::tools {

// Exit codes as the other commands: 0 done; 1 an archive or a file that cannot be used (an import
// also when some files were not imported: they are listed with their reasons); 2 usage.
int ArchiveCommand(const QStringList& args, QIODevice& out, QIODevice& err);

// The archive of the current folder: the connection its kts812.cfg names, else the default file (a
// stored connection that cannot be used is named on `err`).
archive::Connection WorkFolderArchive(QIODevice& err);
// The archive --db names (else the working folder's); `create` opens it to write (a new SQLite file
// allowed). Null after telling why, with the exit code in `code`.
std::unique_ptr<archive::Archive> OpenArchive(const QString& db, bool create, QIODevice& err, int* code);

// Records the workbook `d` just written to `file` in the current folder's archive, as a save in the
// window does (what cannot reach the archive waits in the outbox); the notices go to `err`.
void RecordSave(Definitions& d, const QString& file, QIODevice& err);

} // namespace kts::tools
