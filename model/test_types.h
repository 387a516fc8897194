#pragma once
// Which kind of test the workbook holds. The working records carry the selected test type; every
// layer (tables, charts, run, frames, setup, reports) asks here instead of comparing codes itself.
#include "model/definitions.h"

namespace kts {

// The welded-mesh test: "A" in the tension working record with "P" in the weld working record.
inline bool HasirTesti(const Definitions& d) {
    return d.Cekme_Calisan.TestTipi == TestTipleri::Hasir_Cekme &&
           d.Hasir_Calisan.TestTipi == TestTipleri::Hasir_Kaynak;
}

// The ISO 898-2 nut proof-load test (its frames are taken by the idle handler and timed by the timer).
inline bool SomunTesti(const Definitions& d) {
    return d.Cekme_Calisan.TestTipi == TestTipleri::ISO898_2;
}

// The rebar tension tests (TS 708 and ASTM A615M) outside the mesh test.
inline bool DemirCekmeTesti(const Definitions& d) {
    const Byte t = d.Cekme_Calisan.TestTipi;
    return (t == TestTipleri::TS708_Demir || t == TestTipleri::ASTM_A615M) && d.Hasir_Calisan.TestTipi == 0;
}

// A type whose tests all sit on page 1 (every type but the mesh test).
inline bool TekSayfaTipi(const Definitions& d) {
    const Byte t = d.Cekme_Calisan.TestTipi;
    const bool tekSayfali = t == TestTipleri::TS708_IBOB || t == TestTipleri::TS708_Demir ||
                            t == TestTipleri::ASTM_A615M || t == TestTipleri::ISO898_1 ||
                            t == TestTipleri::Bukme;
    return (tekSayfali && d.Hasir_Calisan.TestTipi == 0) || t == TestTipleri::ISO898_2;
}

// The weld page of the mesh test is in view (or, for a run, is the run's page).
inline bool KaynakSayfasi(const Definitions& d, int tab) {
    return HasirTesti(d) && tab == 2;
}

// A test of page `tab` whose strength, live curve and yield divide by the cross-section: every
// type but the anchor bolt, the weld page, the bend and the nut test.
inline bool KesitliTest(const Definitions& d, int tab) {
    const Byte t = d.Cekme_Calisan.TestTipi;
    return !KaynakSayfasi(d, tab) && t != TestTipleri::TS708_IBOB && t != TestTipleri::Bukme &&
           t != TestTipleri::ISO898_2;
}

// The working record that serves as the template of page `tab`.
inline const KayitData& CalisanKayit(const Definitions& d, int tab) {
    return KaynakSayfasi(d, tab) ? d.Hasir_Calisan : d.Cekme_Calisan;
}
inline KayitData& CalisanKayit(Definitions& d, int tab) {
    return KaynakSayfasi(d, tab) ? d.Hasir_Calisan : d.Cekme_Calisan;
}

} // namespace kts
