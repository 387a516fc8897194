#pragma once
// The working folder's copy of the equipment records: written at every successful read of them from
// the archive, so that a station without its archive still knows its press. A JSON array of the
// records as `toJson` gives them. Qt Core at most.
#include "eval/equipment.h"

#include <QString>
#include <optional>
#include <vector>

namespace kts::eval {

// The mirror's file name in the working folder.
inline constexpr const char EquipmentFileName[] = "kts812-equipment.json";

// The records in the file `path`. A missing file gives no records and no error; a file that cannot
// be read or is not such a list gives nothing and the reason in `error` (a record that cannot be
// taken names its place in the list).
std::optional<std::vector<Equipment>> readEquipmentFile(const QString& path, QString* error = nullptr);
// Writes the records so that a failed write leaves the previous file whole. False with the reason.
bool writeEquipmentFile(const QString& path, const std::vector<Equipment>& records, QString* error = nullptr);

// The record of the press with serial number `serial` (as the start report gives it; surrounding
// blanks and leading zeros do not count), or nothing.
const Equipment* findEquipment(const std::vector<Equipment>& records, const QString& serial);

} // namespace kts::eval
