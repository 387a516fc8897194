#pragma once
// Whether the tests of a page conform to their grades: each test's verdict from its stored results
// and its curve's evaluation, and the lots (one diameter and grade) with their statistics. The
// results table, the evaluation view, the report and kts-tool read this.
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

struct SayfaUygunlugu {
    std::array<std::optional<eval::TestVerdict>, SlotSayisi + 1> testler; // by slot, 1..30
    // The tests among them that did not finish (run/results.h DeneyDurduruldu): no verdict, a mark.
    std::array<bool, SlotSayisi + 1> durdurulan{};
    std::vector<Parti> partiler;                                          // in the order of their first slot
};

// The verdict of page `sayfa`, slot `slot` (no items for a type without one).
eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot);
// The mark of a test that did not finish, in place of a verdict ("durduruldu" / "stopped").
QString DurdurulduIsareti(int dil);
// The same with the slot's evaluation already at hand (Degerlendir of the same record).
eval::TestVerdict TestUygunlugu(const Definitions& d, int sayfa, int slot, const eval::Evaluation& ev);
// Every finished test of the page, or only the slots listed (1..30) when `slotlar` is not empty.
SayfaUygunlugu SayfaUygunlugunuBul(const Definitions& d, int sayfa, const std::vector<int>& slotlar = {});

} // namespace kts::run
