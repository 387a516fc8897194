#pragma once
// The laboratory's ISO 898-1 specimen table: 500 rows of 15 texts (description such as M12x80,
// class, dimensions, stress area, mass, limits), kept in a file of 101-byte records, each a
// string[100] holding one tab-separated row. The file has no header; a file of this kind is known by
// its size (whole records) and its records (a length of at most 100 and tab-separated text), so that
// a material file or a workbook is never read or written over as a table.
#include "model/definitions.h"
#include "model/numbers.h"
#include "model/safe_file.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kts::setup {

inline constexpr int NumuneSutunSayisi = 15;
inline constexpr int NumuneSatirSayisi = 500; // specimen rows; the window shows them as grid rows 2..501
inline constexpr int NumuneKayitBoyu = 101;
inline constexpr int NumuneSatirSiniri = 100; // characters of one stored line
// The table's own extension; tables saved before it had one carry ".mlz" and are still opened.
inline constexpr char NumuneUzantisi[] = "nmt";

using NumuneSatiri = std::array<QString, NumuneSutunSayisi>;

struct NumuneTablosu {
    std::vector<NumuneSatiri> satirlar = std::vector<NumuneSatiri>(NumuneSatirSayisi);
};

// Column headings and units of the grid (columns 0..14).
QString NumuneBasligi(int sutun);
QString NumuneBirimi(int sutun);

// One row as its stored line: the 16 cells (the last always empty) each followed by a tab, then six
// more tabs; when that is longer than 100 characters, the form without the trailing tabs (15 cells
// each followed by a tab). Nothing when even that does not fit: the row must be shortened.
std::optional<QByteArray> SatirMetni(const NumuneSatiri& satir);
// A stored line (Windows-1254) split into its cells.
NumuneSatiri SatiriAyir(const QByteArray& metin);
// Whether a file image is a specimen table.
bool NumuneDosyasiMi(const QByteArray& veri);

enum class NumuneOkuma { Okundu, Bulunamadi, Okunamadi, BaskaTurDosya };
struct NumuneOkumaSonucu {
    NumuneOkuma durum = NumuneOkuma::Okunamadi;
    int kayitSayisi = 0; // records read (at most 500)
    DosyaHatasi hata;    // when not read
    bool ok() const { return durum == NumuneOkuma::Okundu; }
};
// Reads up to 500 records into `tablo` (rows beyond those read are emptied). On failure `tablo` is
// left as it was.
NumuneOkumaSonucu NumuneTablosuOku(const QString& dosya, NumuneTablosu& tablo);

enum class NumuneYazma { Yazildi, UzunSatir, BaskaTurDosya, YazmaHatasi };
struct NumuneYazmaSonucu {
    NumuneYazma durum = NumuneYazma::YazmaHatasi;
    QList<int> uzunSatirlar; // table rows (1..500) whose line does not fit in 100 characters
    DosyaHatasi hata;
    bool ok() const { return durum == NumuneYazma::Yazildi; }
};
// Writes all 500 rows through the safe save. Refuses, writing nothing, when a row is too long or
// when `dosya` exists and is not a specimen table.
NumuneYazmaSonucu NumuneTablosuYaz(const QString& dosya, const NumuneTablosu& tablo);

// Takes a specimen row into a test record as the window's TAMAM does: nominal diameter, stress
// area, gauge length from the description, mass (when the row has a specimen length), the two
// elongation limits; DayanimCarpani 1.0 and DayanimBoleni the stress area. Every value that feeds
// the cross-section, the gauge length or the start frame must be a positive number; otherwise
// nothing is written and the message naming the cell is returned (labels in language `dil`).
QString SatiriAl(const NumuneSatiri& satir, KayitData& TC, const Ayiraclar& a, int dil);

} // namespace kts::setup
