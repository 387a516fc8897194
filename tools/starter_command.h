#pragma once
// kts-tool starter-materials DIR: DIR/celik.mlz when missing, named in DIR/kts812.cfg when the
// configuration names no material file.
// kts-tool starter-files DIR: everything a fresh working folder needs for a first test, written only
// where the laboratory has nothing of its own.
//   - DIR/celik.mlz (the starter material file) when missing, named in DIR/kts812.cfg when the
//     configuration names no material file;
//   - DIR/ornek_yapilar.dat, an example building file with two fictitious buildings, written and
//     named when the configuration names no building file (an existing file of that name is kept);
//   - example company texts, marked as examples, when all the company texts of the configuration
//     are empty, and example signatories when all their texts are empty.
// The configuration is written once, and only when something was added to it.
#include <QIODevice>
#include <QStringList>

namespace kts::tools {

inline constexpr char OrnekYapiDosyasi[] = "ornek_yapilar.dat";

int StarterMaterialsCommand(const QStringList& args, QIODevice& err);
int StarterFilesCommand(const QStringList& args, QIODevice& err);

} // namespace kts::tools
