#pragma once
// The material file (".mlz"): 1416-byte MalzemeRecord records, record 0 a header named "Malzeme V1",
// the grades after it. The window lists at most 50 records (header included).
//
// Nothing read is ever dropped by a save: a file that holds more than the window can keep (more
// than 50 records, or bytes after its last whole record) opens read-only with the reason, and the
// commands that would rewrite it are refused. Every save goes through GuvenliYaz.
#include "model/definitions.h"
#include "model/numbers.h"
#include "model/safe_file.h"

#include <QString>
#include <functional>
#include <vector>

namespace kts::platform {
class Dialogs;
}

namespace kts::refdata {

inline constexpr int MalzemeKayitSiniri = 50; // records, header included
inline constexpr int MalzemeSatirSayisi = 30; // dimension rows the window shows and edits
inline constexpr char MalzemeBasligi[] = "Malzeme V1";

// Specimen shape bits of NumuneTip.
namespace NumuneTipBit {
constexpr Cardinal Silindirik = 1;
constexpr Cardinal Dortgensel = 2;
constexpr Cardinal Ibobulon = 4;
constexpr Cardinal KendimGirecegim = 0x8000;
} // namespace NumuneTipBit

enum class MalzemeOkuma { Okundu, Bulunamadi, Okunamadi };

// A material file in memory, indexed like the file: kayitlar[0] is the empty first entry (the
// header is never shown), kayitlar[1..] the grades. kayitlar.size() is DatKayitSayisi, at least 1.
struct MalzemeDosyasi {
    QString yol;                         // the file exactly as opened
    std::vector<MalzemeRecord> kayitlar; // 0 = empty entry
    MalzemeRecord Version_Kayit{};       // the header as read
    qint64 dosyadakiKayit = 0;           // whole records in the file, header included
    qint64 artikBayt = 0;                // bytes after the last whole record
    QString saltOkunurNedeni;            // non-empty: the file must not be rewritten (and why)

    int DatKayitSayisi() const { return int(kayitlar.size()); }
    int malzemeSayisi() const { return int(kayitlar.size()) - 1; }
    bool saltOkunur() const { return !saltOkunurNedeni.isEmpty(); }
};

// An empty record: every byte zero.
MalzemeRecord BosMalzeme();
// The header record: the name "Malzeme V1", every other byte zero.
MalzemeRecord MalzemeBaslikKaydi();

// Reads the file at `yol` (up to 50 records). `dil` chooses the language of the read-only reason.
MalzemeOkuma MalzemeDosyasiOku(const QString& yol, int dil, MalzemeDosyasi* dosya, DosyaHatasi* hata);
// The file's bytes: the header, then kayitlar[1..].
QByteArray MalzemeDosyasiIcerigi(const MalzemeDosyasi& dosya);
// Rewrites the file through the safe save. A read-only file is refused (hata says why).
bool MalzemeDosyasiYaz(const MalzemeDosyasi& dosya, DosyaHatasi* hata);

// The record commands of the window. Each changes the file on disk and in memory together: when
// the save fails, `dosya` is as it was and `hata` names file and cause. Entry 0 is never a target.
bool MalzemeEkle(MalzemeDosyasi& dosya, const MalzemeRecord& kayit, DosyaHatasi* hata);
bool MalzemeDegistir(MalzemeDosyasi& dosya, int index, const MalzemeRecord& kayit, DosyaHatasi* hata);
bool MalzemeSil(MalzemeDosyasi& dosya, int index, DosyaHatasi* hata);

// The screen of the material window as typed, for EkrandanAl.
struct MalzemeEkrani {
    QString MalzemeAdi;
    int numuneSekli = 0; // 0 Silindirik, 1 Dörtgensel, 2 Ibobulon
    bool kendimGirecegim = false;
    QString Akma, Cekme, Cekme_Akma, DakmaKakma, KopmaUzama, MaxYukteUzama, SertlikSinifi;
    QString hucre[MalzemeSatirSayisi][4]; // rows 1..30 as [0..29]; Boyut1, Boyut2, Kut, Boy
    QString CeneUzunlugu;
};

// Screen to record: the texts and shape into a copy of `temel`, then the 120 table cells and the grip
// length checked in order. The first failing cell gives its message ("Sıra: 3, Boyut1: Geçersiz
// Sayı") and false; `kayit` is written only when everything passed. An empty cell counts as 0.
bool EkrandanAl(const MalzemeEkrani& ekran, const MalzemeRecord& temel, const Ayiraclar& a, int dil,
                MalzemeRecord* kayit, QString* hataMesaji);

// After a workbook was opened: Malzeme_Calisan from the material file by its name (the last record
// of that exact name wins). A missing or empty file is reported through `dialogs` (may be null); when
// the file does not hold the grade, Malzeme_Calisan falls back to the workbook's own copy (Mlz of
// Cekme_Calisan). Returns true when the grade was found in the file.
bool MlzDosyaAc(Definitions& d, platform::Dialogs* dialogs);

// The file name part of a path (what the configuration stores).
QString DosyaAdiKismi(const QString& yol);

} // namespace kts::refdata

namespace kts::refdata {

// What MalzemeBilgileriAl asks before it changes the selected test's grade: a finished test or one
// with specimen data. Returns true to go on (an empty function: yes).
using MalzemeDegisimSorusu = std::function<bool(const QString& metin)>;

// Takes the grade picked in the material window over: the configuration keeps the file's name,
// Malzeme_Calisan and both working records get the grade and the table row highlighted with it
// (`SecilenBoyut`, an empty row when none was), which the specimen windows then preselect. With
// `DeneyYaz` and a selected test, the test's own grade and row are replaced too (after `soru` for
// a finished test or one with specimen data). Returns true when a workbook slot was changed (the
// page needs redrawing).
bool MalzemeBilgileriAktar(Definitions& d, const MalzemeRecord& SecilenMalzeme, const QString& dosyaYolu,
                           bool DeneyYaz, const MalzemeDegisimSorusu& soru,
                           const CapKutleBoy& SecilenBoyut = {});

} // namespace kts::refdata
