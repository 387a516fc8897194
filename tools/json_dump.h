#pragma once
// The JSON picture of an opened workbook that `kts-tool dump` prints.
#include "model/workbook.h"

#include <QByteArray>

namespace kts::tools {

// One JSON object: "code", "records" (the slots the file filled, in file order, each with "page",
// "slot", "fields" and "samples"), "notes" (every note line of the file in file order), the type
// codes of the two working records and the file flags.
// Texts are UTF-8; numbers that are not finite are written as null.
QByteArray WorkbookJson(const Definitions& d, const AcmaSonucu& acilis);

// The "fields" object of one record: every field by its name, except the sample arrays and gaps.
void KayitJson(QByteArray& out, const KayitData& r);

} // namespace kts::tools
