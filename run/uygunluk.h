#pragma once
// Whether the tests of a page conform to their grades: each test's verdict from its stored results
// and its curve's evaluation, and the lots (one diameter and grade) with their statistics. The
// results table, the evaluation view, the report and kts-tool read this. Each test is judged by the
// laboratory's decision rule, with U from the equipment record of the press that ran it.
#include "eval/equipment.h"
#include "eval/verdict.h"
#include "model/definitions.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kts::run {

struct Parti {
    double cap = 0;  // nominal diameter, mm
    QString malzeme; // grade
    std::vector<int> slotlar;
    eval::LotVerdict karar;
};

// How the laboratory judges: its decision rule and the equipment records of its presses.
struct KararAyari {
    eval::DecisionRule kural = eval::DecisionRule::Simple;
    std::vector<eval::Equipment> techizat;
    // The record of the press that ran the test (by its serial number), or none.
    const eval::Equipment* techizatOf(const KayitData& R) const;
};

// The configuration's decision rule; an empty or unknown name is the default, simple acceptance.
eval::DecisionRule KararKurali(const Definitions& d);
// The equipment records the program judges with. For now the working folder's copy
// (kts812-equipment.json beside the configuration file); this is the one place that says where
// they come from, to be pointed at the archive's equipment table. A missing or unreadable file
// gives no records: the values then carry no U ("no equipment record").
std::vector<eval::Equipment> TechizatKayitlari(const Definitions& d);
// Both of the above.
KararAyari KararAyariniBul(const Definitions& d);

// The U of every value of a test's evaluation, from its press's record (none: each says so).
eval::ResultUncertainty DegerlerinBelirsizligi(const Definitions& d, int sayfa, const KayitData& R,
                                               const eval::Evaluation& ev, const KararAyari& ayar);

struct SayfaUygunlugu {
    std::array<std::optional<eval::TestVerdict>, SlotSayisi + 1> testler; // by slot, 1..30
    // The tests among them that did not finish (run/results.h DeneyDurduruldu): no verdict, a mark.
    std::array<bool, SlotSayisi + 1> durdurulan{};
    std::vector<Parti> partiler;                                          // in the order of their first slot
    eval::DecisionRule kural = eval::DecisionRule::Simple;                // the rule the tests were judged by
};

// The verdict of page `sayfa`, slot `slot` (no items for a type without one). Without `ayar`, the
// laboratory's (KararAyariniBul).
eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot, const KararAyari* ayar = nullptr);
// The mark of a test that did not finish, in place of a verdict ("durduruldu" / "stopped").
QString DurdurulduIsareti(int dil);
// The same with the slot's evaluation already at hand (Degerlendir of the same record).
eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot, const eval::Evaluation& ev,
                                const KararAyari* ayar = nullptr);
// Every finished test of the page, or only the slots listed (1..30) when `slotlar` is not empty.
SayfaUygunlugu SayfaUygunlugunuBul(const Definitions& d, int sayfa, const std::vector<int>& slotlar = {},
                                   const KararAyari* ayar = nullptr);

} // namespace kts::run
