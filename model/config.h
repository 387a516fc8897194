#pragma once
// The configuration file "kts812.cfg": 62 lines, each a string[50] record of 51 bytes, no header.
#include "model/definitions.h"

#include <QString>

namespace kts {
namespace platform {
class Dialogs;
}

constexpr int CfgSatirSayisi = 62;
constexpr int CfgKayitBoyu = 51;

// Reads the file named CfgFileName (set to "kts812.cfg" in the current folder unless `path` names
// another) into CfgKayit. A missing or empty file shows its message through `dialogs` (may be null)
// and leaves CfgKayit as it was. Returns true when lines were read.
bool CfgFileRead(Definitions& d, platform::Dialogs* dialogs, const QString& path = {});
// Writes CfgKayit to CfgFileName. The file is replaced only when the new one is complete; on
// failure the old file stays and `error` receives the cause.
bool CfgFileWrite(Definitions& d, QString* error = nullptr);

// Whether the file has the shape of a configuration: whole lines of 51 bytes whose length byte is at
// most 50, not many more than the program writes (an empty file or one with fewer lines counts as
// one; bytes after the last whole line do not). A workbook or any other file named by mistake does
// not; `neden` then says why.
bool YapilandirmaDosyasi(const QString& path, QString* neden = nullptr);

// Reads and applies: language, break ratio of Cekme_Calisan. (The port name is CfgKayit.CommPort.)
void CfgDosyaOku(Definitions& d, platform::Dialogs* dialogs, const QString& path = {});
// Refreshes KirilmaOrani from Cekme_Calisan and writes the file.
bool CfgDosyaYaz(Definitions& d, QString* error = nullptr);

} // namespace kts
