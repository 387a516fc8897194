#pragma once
// What the workbook commands of kts-tool share (defined in tools/kts_tool.cpp).
#include "model/exports.h"
#include "model/workbook.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>

namespace kts::tools {

// A Definitions as the program has it at start: the locale's separators read.
std::unique_ptr<Definitions> NewState();

// Opens as the Open command does, answering yes to the conversion question. Returns false after
// reporting why the file was not opened.
// `evaluate`: every test evaluated from its curve, as the program opens a workbook (run::CalismaKitabiAc).
bool OpenWorkbook(Definitions& d, const QString& file, QIODevice& err, AcmaSonucu* result,
                  bool evaluate = true);

// Slot numbers 1..30 separated by commas ("1,2,5"); an empty list selects none. Returns false and
// the offending part in `bad` when a part is not such a number.
bool ParseSlotList(const QString& list, SlotSecimi* slots, QString* bad);

// Takes "--name VALUE" out of the arguments; false when the name is there without a value or
// given twice (a usage error).
inline bool secenek(QStringList& a, const QString& ad, QString* deger, bool* var) {
    *var = false;
    const qsizetype i = a.indexOf(ad);
    if (i < 0) return true;
    if (i + 1 >= a.size()) return false;
    *deger = a[i + 1];
    *var = true;
    a.remove(i, 2);
    return a.indexOf(ad) < 0;
}

} // namespace kts::tools
