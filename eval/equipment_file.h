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

// The copy's path in the working folder `folder`.
QString equipmentFileIn(const QString& folder);
// The records of the copy in `folder`; none when it is missing or cannot be read (a window that must
// say why reads the file itself).
std::vector<Equipment> equipmentIn(const QString& folder);

// The records in the file `path`. A missing file gives no records and no error; a file that cannot
// be read or is not such a list gives nothing and the reason in `error` (a record that cannot be
// taken names its place in the list).
std::optional<std::vector<Equipment>> readEquipmentFile(const QString& path, QString* error = nullptr);
// Writes the records so that a failed write leaves the previous file whole. False with the reason.
bool writeEquipmentFile(const QString& path, const std::vector<Equipment>& records, QString* error = nullptr);

// The record of the press with serial number `serial` (as the start report gives it; surrounding
// blanks and leading zeros do not count), or nothing.
const Equipment* findEquipment(const std::vector<Equipment>& records, const QString& serial);

// This station's press: the serial number kept in the working folder's file StationPressFileName
// (one line), chosen in the equipment window. The start report does not tell the press's number,
// and several stations may share one archive: each says which of its presses it runs.
inline constexpr const char StationPressFileName[] = "kts812-press.txt";
// The serial number in the file of folder `folder`; empty when there is none.
QString readStationPress(const QString& folder);
// Writes it so that a failed write leaves the previous file whole; an empty serial removes the
// choice. False with the reason.
bool writeStationPress(const QString& folder, const QString& serial, QString* error = nullptr);
// The record of the station's press: the chosen one (nothing when the records do not know it), or,
// without a choice, the only press the records know.
const Equipment* stationEquipment(const std::vector<Equipment>& records, const QString& chosen);

} // namespace kts::eval
