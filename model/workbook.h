#pragma once
// The workbook file: New, Save, the version check and Open for every file version the program
// reads (5.0, 5.1, 6.g, 6.h, 7.0, 7.1 and the current 7.2). Files are always written in the current
// version: a sequence of whole KayitData records, pages 1..3 and slots 1..30 in order.
//
// The notes memo belongs to the main window. It crosses this interface as plain lines:
//  - Save takes the memo's lines as a QStringList (`notlar`) and stores one per record in NotSatiri
//    of the first slots in page order (a slot without a test is then written only to carry its
//    line); every line the 90 slots can carry is stored, so notes read from a file are saved whole.
//  - A workbook without tests still records its test type: its first record (the one that carries
//    the first note line, or an empty one) holds the type in TestTipi with TestTab and TestIndex 0,
//    so that it opens again as the type it was saved as.
//  - Open leaves each record's NotSatiri in its slot (the results table appends them to the memo as
//    it shows a page) and also returns every note line of the file in file order, note-only records
//    included, in AcmaSonucu::notlar; a caller that wants the whole memo back uses that list.
//
// Every file is written through GuvenliYaz: a failed save leaves the previous file as it was.
// Reading loads the whole file first and changes the workbook in memory only when the file can be
// read, is recognised and (for an earlier version) the conversion was accepted.
#include "model/definitions.h"
#include "model/safe_file.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kts {

// The notes memo takes this many lines as the operator types (a workbook that brought more keeps
// them all).
inline constexpr int NotSatirSiniri = 10;
// A save stores at most this many note lines: one in each slot of the three pages.
inline constexpr int EnFazlaNotSatiri = SayfaSayisi * KullanilanSlot;

// Version codes returned by the version check.
namespace VersionKodu {
constexpr int Taninmayan = 0; // no tag of the table matched
constexpr int V72 = 72;
constexpr int V71 = 71;
constexpr int V70 = 70;
constexpr int V6h = 64;
constexpr int V6g = 69;
constexpr int V51 = 51;
constexpr int V50 = 5;
constexpr int V41 = 41;
constexpr int V40 = 4;
constexpr int V31 = 31;
constexpr int V30 = 3;
} // namespace VersionKodu

// True for the codes that have a reader (72, 71, 70, 69, 64, 51, 5).
bool OkunabilirVersion(int kod);
// True for the earlier versions whose files are converted when opened (all readable codes but 72).
bool EskiVersion(int kod);

// What the version check found in the first 16 bytes of a file.
struct VersionBilgisi {
    int kod = VersionKodu::Taninmayan;
    QByteArray okunan; // the first 16 bytes (fewer when the file is shorter): OkunanVersion
    QString etiket;    // the tag text: the part before the first zero byte, else the first 11 characters
};

// Recognises a version from the first bytes of a file. A text before the first zero byte longer
// than 11 characters is compared by its first 11 (so a current file whose first record carries only
// a note line, "KTS812 V7.2.11_" followed by a zero flag byte, is version 7.2).
VersionBilgisi VersionTespit(const QByteArray& ilkBaytlar);

// The version check on a file: sets KayitSayisi (file size in bytes) and OkunanVersion. Returns the
// code, VersionKodu::Taninmayan when nothing matched (then `mesaj`, if given, receives the message
// that names the file: "Açmaya çalıştığınız dosya\r<file>\rTanınmayan Dosya Formatı") or the file
// cannot be read (then `hata`, if given, names the cause).
int VersionKontrol(Definitions& d, const QString& dosya, DosyaHatasi* hata = nullptr,
                   QString* mesaj = nullptr);

// Empties the workbook: the file flags, both working records (the chosen test type survives) and
// all 93 slots. With `yeni` the workbook is named "Yeni.kts" in `klasor` (default: the current
// folder). DosyaDegisti is not changed. The caller clears its memo and displays and sets up the page.
void YeniDosya(Definitions& d, bool yeni, const QString& klasor = {});

// Writes the workbook to `dosya` as a current-version file (note lines from `notlar`, at most
// EnFazlaNotSatiri of them; a workbook without tests gets one record that carries its type; flag 8 only
// while a record is being written, the version tag in every written record, slots 1..30 only).
// The file is replaced only when every record has been written. On success: KtsDosyaAdi := dosya,
// KayitSayisi := records written, DosyaDegisti := false, the slots carry their new note lines and
// tags, and when CfgKayit.dru_dosya is "1" and the working type is not the mesh tension type the
// ".dru" results export is written beside it (a failure of that export goes to `druHata` and does
// not undo the save). On failure nothing in memory or on disk changes and `hata` names file and cause.
bool Dosyakaydet(Definitions& d, const QString& dosya, const QStringList& notlar, DosyaHatasi* hata,
                 DosyaHatasi* druHata = nullptr);

// The readers. Each takes the whole content of a file of its version and reads its records into
// the emptied workbook (the caller has run YeniDosya(d, false)); KayitSayisi := whole records.
// Records whose page is not 1..3 or slot not 1..31 are skipped, SonIndex is limited to 5000, bytes
// after the last whole record are ignored. OkunanVersion must hold the first 16 bytes of the file
// (the 7.2 and 7.1 readers normalise it). Returns the number of records placed into slots.
int DosyaV72_Ac(Definitions& d, const QByteArray& icerik);
int DosyaV71_Ac(Definitions& d, const QByteArray& icerik);
int DosyaV70_Ac(Definitions& d, const QByteArray& icerik);
int DosyaV6h_Ac(Definitions& d, const QByteArray& icerik);
int DosyaV6g_Ac(Definitions& d, const QByteArray& icerik);
int DosyaV51_Ac(Definitions& d, const QByteArray& icerik);
int DosyaV50_Ac(Definitions& d, const QByteArray& icerik);

// Record size of a readable version (83680 for 7.2), 0 for any other code.
int KayitBoyu(int kod);

// The question asked before an earlier-version file is converted; gets the file name, returns
// true to convert and go on. An empty function means yes. The program's own question is the
// window's to ask (app/ui/main_form_files.cpp).
using EskiVersionSorusu = std::function<bool(const QString& dosya)>;

enum class AcmaDurumu {
    Acildi,         // read into the workbook
    Bulunamadi,     // the file does not exist
    Okunamadi,      // input/output error (hata names the cause)
    Taninmayan,     // no tag of the table matched
    Desteklenmeyen, // a recognised version without a reader (3.0 to 4.1)
    Vazgecildi,     // the conversion question was answered no
};

struct SlotAdresi {
    int sayfa = 0;
    int slot = 0;
    friend bool operator==(const SlotAdresi&, const SlotAdresi&) = default;
};

struct AcmaSonucu {
    AcmaDurumu durum = AcmaDurumu::Okunamadi;
    int kod = VersionKodu::Taninmayan;
    QString mesaj;             // the program's message for the failed cases, lines separated by "\r"
    DosyaHatasi hata;          // for Okunamadi
    QStringList notlar;        // note lines of the file in file order, up to the last non-empty one
    QList<SlotAdresi> slotlar; // the slots the file filled, in the file order of their first record
    qint64 eksikBayt = 0;      // bytes after the last whole record: the file was cut short
    qint64 tamKayit = 0;       // whole records in the file
    bool ok() const { return durum == AcmaDurumu::Acildi; }
};

// The Open command's file logic after the file has been chosen: checks that the file exists, reads
// it whole (up to 1024 records; more is ignored), recognises its version, asks `soru` for an earlier
// version, then names the workbook after it, empties it (YeniDosya with false) and runs the reader
// of the version. Then the material name of Cekme_Calisan goes into Malzeme_Calisan (when a
// material was found) and the company and signatory texts of the configuration replace those of
// both working records. Any failure leaves the workbook, its name and its flags as they were;
// showing `mesaj` is the caller's, as are the caption, DeneyTipiYaz, reloading the material and
// setting up the pages.
AcmaSonucu DosyaAc(Definitions& d, const QString& dosya, const EskiVersionSorusu& soru = {});

} // namespace kts
