#pragma once
// JSON pictures of the material and building files, as `kts-tool materials` and `kts-tool buildings`
// print them: the records the windows list, in their order, fields by their record names.
#include "refdata/malzeme.h"
#include "refdata/yapi.h"

#include <QByteArray>

namespace kts::refdata {

// {"records": N, "grades": [...]}: N is the number of whole records in the file (header included);
// the grades are those the material window lists, in file order, each with every MalzemeRecord field
// and all 40 rows of Cap.
QByteArray MalzemeJson(const MalzemeDosyasi& dosya);

// {"format": "current"|"old", "buildings": [...], "owners": [...]}: the buildings of slots 1.. with
// their seven texts, and the owner list as the building window builds it, each owner with the
// 0-based positions of its buildings in "buildings" (the empty header owner has none of its own).
QByteArray YapiJson(const YapiDefteri& defter);

} // namespace kts::refdata
