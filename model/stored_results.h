#pragma once
// The results a test record stores, read once, each with its unit. The record keeps several of
// them scaled as the file format has always had them: the tensile strength and the two ratios in
// hundredths (Cekme, CekmeAkma, DAkmaKakma), the anchor bolt's peak force in newtons in Cekme, the
// peak force in newtons, the extension at the peak in micrometres. The results tables, the reports,
// the exports, kts-tool and the archive read them here and never decode a field by hand.
#include "model/numbers.h"
#include "model/records.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kts {

enum class ResultUnit : std::uint8_t {
    KiloNewton,      // kN
    NewtonPerMm2,    // N/mm²
    Ratio,           // a plain ratio
    Percent,         // %
    Millimetre,      // mm
    KilogramPerMetre // kg/m
};
const char* resultUnitText(ResultUnit u); // "kN", "N/mm2", "", "%", "mm", "kg/m"

struct StoredValue {
    // Nothing when the value does not exist: an elongation without a measured final length (or
    // with one below the initial length), or a value a stopped test never reached (its record keeps
    // 0 there).
    std::optional<double> value;
    ResultUnit unit = ResultUnit::Ratio;
    explicit operator bool() const { return value.has_value(); }
    double operator*() const { return *value; }
    double orZero() const { return value.value_or(0); }
};

struct StoredResults {
    StoredValue maxForce;       // Fm, kN
    StoredValue tensile;        // Rm, N/mm² (the anchor bolt: its peak force, kN)
    StoredValue yield;          // Re as stored (automatic or the operator's), N/mm² (anchor bolt: kN)
    StoredValue tensileYield;   // Rm/Re
    StoredValue yieldRatio;     // Re,act/Re,nom
    StoredValue elongation;     // A after fracture, %
    StoredValue extensionAtMax; // total extension at the maximum force, mm
    StoredValue massPerMetre;   // kg/m
};

// A test started on the press that did not finish (stopped by the operator, the press, a lost line
// or the capacity). The nut test is left out: workbooks of earlier programs never mark it finished.
bool StoppedTest(const KayitData& R);

StoredResults ReadStoredResults(const KayitData& R);

// The value formatted with `pattern` ("0.00"); an empty text when the value does not exist.
QString FormatStored(const char* pattern, const StoredValue& v, const Ayiraclar& a);

} // namespace kts
