#pragma once
// The two tab-separated text exports: the sample curves of chosen tests of a page (text export)
// and the results and samples of every filled test (".dru" results export). Lines end with CR LF,
// text is Windows-1254, numbers with a pattern use the decimal separator held in Definitions.
// Both only read the workbook and are written through GuvenliYaz (an old file stays intact when
// writing fails).
#include "model/definitions.h"
#include "model/safe_file.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace kts {

// Selection mask of the text export: bit r-1 selects slot r (r = 1..30).
using SlotSecimi = std::uint32_t;

// A text per slot, index 1..30 (index 0 unused).
using SlotMetinleri = std::array<QString, KullanilanSlot + 1>;

// The text export of page `sayfa` (1..3) for the slots selected by `secim`. The page name comes from
// TestSekme0/1/2 of CfgKayit, the captions from the label tables in DilSecenek.
// `kararlar`, when given, are the tests' conformity verdicts as the caller words them: each stands
// in the cell after its "Test[...]" caption (empty otherwise, as before). The verdicts are judged
// above this layer, so they come in as texts.
QByteArray TextDosyaIcerigi(const Definitions& d, int sayfa, SlotSecimi secim,
                            const SlotMetinleri* kararlar = nullptr);
bool TextDosyaKaydet(const Definitions& d, const QString& dosya, int sayfa, SlotSecimi secim,
                     DosyaHatasi* hata, const SlotMetinleri* kararlar = nullptr);

// The results export: fixed Turkish texts, one row per filled slot, then per page the samples.
QByteArray DruDosyaIcerigi(const Definitions& d);
// Writes the results export beside the workbook named `ktsDosyaAdi` (see DruDosyaAdi).
bool DruDosyaKaydet(const Definitions& d, const QString& ktsDosyaAdi, DosyaHatasi* hata);
// The workbook name with its extension replaced by ".dru" (appended when it has none).
QString DruDosyaAdi(const QString& ktsDosyaAdi);

} // namespace kts
