#pragma once
// kts-tool's commands on the reference-data files.
//   kts-tool materials FILE.mlz        JSON of the grades the material window lists (read-only)
//   kts-tool buildings FILE.dat        JSON of the buildings and the owner list (read-only; an old
//                                      file is shown as its conversion would make it, not converted)
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

int MaterialsCommand(const QStringList& args, QIODevice& out, QIODevice& err);
int BuildingsCommand(const QStringList& args, QIODevice& out, QIODevice& err);

} // namespace kts::tools
