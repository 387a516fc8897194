#include "model/stored_results.h"

namespace kts {

const char* resultUnitText(ResultUnit u) {
    switch (u) {
    case ResultUnit::KiloNewton:
        return "kN";
    case ResultUnit::NewtonPerMm2:
        return "N/mm2";
    case ResultUnit::Ratio:
        return "";
    case ResultUnit::Percent:
        return "%";
    case ResultUnit::Millimetre:
        return "mm";
    case ResultUnit::KilogramPerMetre:
        return "kg/m";
    }
    return "";
}

bool StoppedTest(const KayitData& R) {
    return R.TestTipi != TestTipleri::ISO898_2 && (R.KayitDolu & KayitBasladi) && !(R.KayitDolu & KayitBitti);
}

StoredResults ReadStoredResults(const KayitData& R) {
    const bool stopped = StoppedTest(R);
    // A stopped test keeps 0 where it reached no value: nothing to show.
    auto v = [stopped](double x, ResultUnit u) {
        StoredValue s;
        s.unit = u;
        if (!(stopped && x == 0)) s.value = x;
        return s;
    };
    const bool anchorBolt = R.TestTipi == TestTipleri::TS708_IBOB;
    const ResultUnit strength = anchorBolt ? ResultUnit::KiloNewton : ResultUnit::NewtonPerMm2;
    StoredResults r;
    r.maxForce = v(R.KKuvveti / 1000.0, ResultUnit::KiloNewton);
    r.tensile = v(anchorBolt ? R.Cekme / 1000 : R.Cekme / 100, strength);
    r.yield = v(R.Akma, strength);
    r.tensileYield = v(R.CekmeAkma / 100, ResultUnit::Ratio);
    r.yieldRatio = v(R.DAkmaKakma / 100, ResultUnit::Ratio);
    r.elongation = v(R.KopmaUzamasi, ResultUnit::Percent);
    // Without a measured final length (or with one below the initial length, a slip of the
    // operator's) there is no elongation after fracture.
    if (!(R.SonBoy > 0 && R.IlkBoy > 0 && R.SonBoy >= R.IlkBoy)) r.elongation.value.reset();
    r.extensionAtMax = v(R.MaxYukUzama / 1000, ResultUnit::Millimetre);
    r.massPerMetre = v(R.KutleB, ResultUnit::KilogramPerMetre);
    return r;
}

QString FormatStored(const char* pattern, const StoredValue& v, const Ayiraclar& a) {
    return v ? FormatFloat(QString::fromLatin1(pattern), *v, a) : QString();
}

} // namespace kts
