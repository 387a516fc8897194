#pragma once
// The configuration file "kts812.cfg": 62 lines, each a string[50] record of 51 bytes, no header.
#include "model/definitions.h"

#include <QString>

namespace kts {

constexpr int CfgSatirSayisi = 62;
constexpr int CfgKayitBoyu = 51;

// What a reading of the configuration found. When nothing was read, `mesaj` is the message for the
// operator, which the caller shows: the plain message of a missing or empty file, the error message
// (the file and the cause) of one that could not be opened.
struct CfgOkuma {
    enum class Durum { Okundu, Bulunamadi, Acilamadi, Bos };
    Durum durum = Durum::Okundu;
    QString mesaj;
    explicit operator bool() const { return durum == Durum::Okundu; }
};

// Reads the file named CfgFileName (set to "kts812.cfg" in the current folder unless `path` names
// another) into CfgKayit. A missing or empty file leaves CfgKayit as it was and says so.
CfgOkuma CfgFileRead(Definitions& d, const QString& path = {});
// Writes CfgKayit to CfgFileName. The file is replaced only when the new one is complete; on
// failure the old file stays and `error` receives the cause.
bool CfgFileWrite(Definitions& d, QString* error = nullptr);

// Whether the file has the shape of a configuration: whole lines of 51 bytes whose length byte is at
// most 50, not many more than the program writes (an empty file or one with fewer lines counts as
// one; bytes after the last whole line do not). A workbook or any other file named by mistake does
// not; `neden` then says why.
bool YapilandirmaDosyasi(const QString& path, QString* neden = nullptr);

// Reads and applies: language, break ratio of Cekme_Calisan (the reader's defaults when nothing was
// read). The port name is CfgKayit.CommPort. Returns what the reading found.
CfgOkuma CfgDosyaOku(Definitions& d, const QString& path = {});
// Refreshes KirilmaOrani from Cekme_Calisan and writes the file.
bool CfgDosyaYaz(Definitions& d, QString* error = nullptr);

} // namespace kts
