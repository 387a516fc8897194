#pragma once
// Which kind of test the workbook holds. The working records carry the selected test type; every
// layer (tables, charts, run, frames, setup, reports) asks here instead of comparing codes itself.
//
// One row of TestTurleri per test type says everything that differs between the types: its codes,
// its standard text, its pages, which results each page stores, which specimen window it asks,
// how the run draws and ends it and which report prints it. A new type or a new standard is one
// more row.
#include "i18n/labels.h"
#include "model/definitions.h"

#include <QString>
#include <algorithm>
#include <array>

namespace kts {

// The results a page stores and shows: one routine of the results table and of the stored-results
// path per kind.
enum class SonucTuru { Yok, CelikCekme, Ibobulon, HCekme, HKaynak, ISO8981, ISO8982, CelikBukme };

// The specimen windows of the test types.
enum class NumunePenceresi {
    Cekme,       // TCekmeBilgiAl: rebar tension, mesh tension
    Ibo,         // TIboBilgiAl: anchor bolt, tubular tension specimen
    Bukme,       // TBukmeBilgiAl
    HasirKaynak, // THasirKaynakDBilgiAl: weld page of the mesh test
    ISO8981,     // TISO8981BilgiAl
    ISO8982,     // TISO8982BilgiAl
};

// The printed report of a test type.
enum class RaporTuru {
    Yok,     // no test type chosen
    Bukme,   // the bend test: bar, mandrel, displacement, angle and the operator's visual verdict
    Cekme,   // TS 708 / ASTM A615M rebar tension (round specimens)
    Dortgen, // tension of rectangular (flat) specimens: Mlz.NumuneTip of Cekme_Calisan has bit 2
    Ibob,    // TS 708 anchor bolt
    Hasir,   // TS 4559 welded mesh (tension page 1, weld page 2)
    ISO8981, // ISO 898-1 bolts, screws and studs
    ISO8982, // ISO 898-2 nuts
};

// What the run draws live while a test of the page runs.
enum class CanliEgri {
    Yok,     // nothing (the bend test)
    Kuvvet,  // force in N over the extension in mm (the anchor bolt)
    Gerilme, // the stress over the extension in mm
    Zaman,   // force over the sample number (the weld page)
};

// The start frame's preparation of a page.
enum class Hazirlik { Yok, Cekme, Kaynak, Bukme };

// How the building (or customer) window asks its data. The new-test flow asks it of every type
// before its first test, since every certificate names its customer.
enum class YapiBilgisi {
    Yapi,    // the building window: owner, address, map reference, contractor, inspection firm
    Musteri, // the same window as the customer window: customer and specimen description
    Yok,     // none
};

// One page of a test type.
struct TestSayfasi {
    SonucTuru sonuc = SonucTuru::Yok;
    NumunePenceresi pencere = NumunePenceresi::Cekme;
    CanliEgri egri = CanliEgri::Gerilme;
    Hazirlik hazirlik = Hazirlik::Yok;
    // Strength, live curve and yield divide by the cross-section.
    bool kesitli = true;
    // The end-of-test window asks (and proposes) the final length.
    bool sonBoy = false;
};

struct TestTuru {
    Byte kod = 0;            // TestTipi of Cekme_Calisan
    Byte hasirKodu = 0;      // TestTipi of Hasir_Calisan: 'P' for the mesh test, 0 for the others
    Integer numuneSekli = 0; // NumuneSekli of Cekme_Calisan set when the type is chosen
    // The standard text (TSE_Standardi of Cekme_Calisan): a row of a label table in the current
    // language, or, without a table, the fixed text (UTF-8).
    const i18n::EtiketTablosu* standartTablosu = nullptr;
    int standartSatiri = 0;
    const char* standart = "";
    // TSE_Standardi of Hasir_Calisan (the mesh's weld page); empty for every other type.
    const char* hasirStandardi = "";
    int sayfaSayisi = 0; // pages in use: 1, or 2 for the mesh test
    std::array<TestSayfasi, 2> sayfalar{};
    RaporTuru rapor = RaporTuru::Yok;
    // A rectangular specimen (Mlz.NumuneTip bit 2) prints the rectangular-specimen report instead.
    bool dortgenRaporu = false;
    YapiBilgisi yapi = YapiBilgisi::Yapi;
    // The live displays show the strength and the three extension channels.
    bool canliDayanim = false;
    // The run evaluates the curve at the end (the bend test is judged by eye: no results).
    bool degerlendirilir = true;
    // The press ends the test once the extension reaches the specimen's initial length.
    bool yolSonu = false;
    // The type's English name where its standard text has no English form (the archive names the
    // types by TurAdi); "": the standard text in the language serves. Likewise the weld page's.
    const char* ingilizceAd = "";
    const char* hasirIngilizceAd = "";

    // The page `tab` (1-based). The pages in use are 1..sayfaSayisi; a page beyond them answers as
    // the last page in use (a type without pages, as its page 1).
    const TestSayfasi& sayfa(int tab) const {
        return sayfalar[std::size_t(std::clamp(std::min(tab, sayfaSayisi), 1, int(sayfalar.size())) - 1)];
    }
};

namespace test_turu_detay {
constexpr TestSayfasi CekmeSayfasi{.sonuc = SonucTuru::CelikCekme,
                                   .pencere = NumunePenceresi::Cekme,
                                   .egri = CanliEgri::Gerilme,
                                   .hazirlik = Hazirlik::Cekme,
                                   .kesitli = true,
                                   .sonBoy = true};
} // namespace test_turu_detay

// The test types in the order of the type selection of the main window. A field a row leaves out
// has the default of TestTuru.
inline constexpr std::array<TestTuru, 7> TestTurleri{{
    {.kod = TestTipleri::TS708_Demir,
     .numuneSekli = 64,
     .standartTablosu = &i18n::DemirCekmeEtiketleri,
     .standartSatiri = 21,
     .sayfaSayisi = 1,
     .sayfalar = {test_turu_detay::CekmeSayfasi, {}},
     .rapor = RaporTuru::Cekme,
     .dortgenRaporu = true,
     .yapi = YapiBilgisi::Yapi,
     .canliDayanim = true,
     .degerlendirilir = true,
     .yolSonu = false},
    {.kod = TestTipleri::TS708_IBOB,
     .numuneSekli = 64,
     .standart = "TS 708 Ibobulon",
     .sayfaSayisi = 1,
     .sayfalar = {{{.sonuc = SonucTuru::Ibobulon,
                    .pencere = NumunePenceresi::Ibo,
                    .egri = CanliEgri::Kuvvet,
                    .hazirlik = Hazirlik::Cekme,
                    .kesitli = false,
                    .sonBoy = true},
                   {}}},
     .rapor = RaporTuru::Ibob,
     .dortgenRaporu = true,
     .yapi = YapiBilgisi::Yapi,
     .canliDayanim = false,
     .degerlendirilir = true,
     .yolSonu = false,
     .ingilizceAd = "TS 708 ANCHOR BOLT"},
    {.kod = TestTipleri::ASTM_A615M,
     .numuneSekli = 64,
     .standartTablosu = &i18n::DemirCekmeEtiketleri,
     .standartSatiri = 47,
     .sayfaSayisi = 1,
     .sayfalar = {test_turu_detay::CekmeSayfasi, {}},
     .rapor = RaporTuru::Cekme,
     .dortgenRaporu = true,
     .yapi = YapiBilgisi::Yapi,
     .canliDayanim = false,
     .degerlendirilir = true,
     .yolSonu = false},
    {.kod = TestTipleri::Bukme,
     .numuneSekli = 64,
     .standart = "Demir Bükme",
     .sayfaSayisi = 1,
     .sayfalar = {{{.sonuc = SonucTuru::CelikBukme,
                    .pencere = NumunePenceresi::Bukme,
                    .egri = CanliEgri::Yok,
                    .hazirlik = Hazirlik::Bukme,
                    .kesitli = false,
                    .sonBoy = false},
                   {}}},
     .rapor = RaporTuru::Bukme,
     .dortgenRaporu = false,
     .yapi = YapiBilgisi::Yapi,
     .canliDayanim = false,
     .degerlendirilir = false,
     .yolSonu = true,
     .ingilizceAd = "STEEL BENDING"},
    {.kod = TestTipleri::Hasir_Cekme,
     .hasirKodu = TestTipleri::Hasir_Kaynak,
     .numuneSekli = 0,
     .standart = "TS 708 DEMİR ÇEKME(Hasır demiri)",
     .hasirStandardi = "TS 4559  HASIR KAYNAK DAYANIMI",
     .sayfaSayisi = 2,
     .sayfalar = {{{.sonuc = SonucTuru::HCekme,
                    .pencere = NumunePenceresi::Cekme,
                    .egri = CanliEgri::Gerilme,
                    .hazirlik = Hazirlik::Cekme,
                    .kesitli = true,
                    .sonBoy = true},
                   {.sonuc = SonucTuru::HKaynak,
                    .pencere = NumunePenceresi::HasirKaynak,
                    .egri = CanliEgri::Zaman,
                    .hazirlik = Hazirlik::Kaynak,
                    .kesitli = false,
                    .sonBoy = false}}},
     .rapor = RaporTuru::Hasir,
     .dortgenRaporu = false,
     .yapi = YapiBilgisi::Yapi,
     .canliDayanim = false,
     .degerlendirilir = true,
     .yolSonu = false,
     .ingilizceAd = "TS 708 STEEL TENSION (MESH WIRE)",
     .hasirIngilizceAd = "TS 4559 MESH WELD STRENGTH"},
    {.kod = TestTipleri::ISO898_1,
     .numuneSekli = 0,
     .standartTablosu = &i18n::ISO8981Etiketleri,
     .standartSatiri = 20,
     .sayfaSayisi = 1,
     .sayfalar = {{{.sonuc = SonucTuru::ISO8981,
                    .pencere = NumunePenceresi::ISO8981,
                    .egri = CanliEgri::Gerilme,
                    .hazirlik = Hazirlik::Cekme,
                    .kesitli = true,
                    .sonBoy = true},
                   {}}},
     .rapor = RaporTuru::ISO8981,
     .dortgenRaporu = false,
     .yapi = YapiBilgisi::Musteri,
     .canliDayanim = true,
     .degerlendirilir = true,
     .yolSonu = false},
    {.kod = TestTipleri::ISO898_2,
     .numuneSekli = 0,
     .standartTablosu = &i18n::ISO8982Etiketleri,
     .standartSatiri = 20,
     .sayfaSayisi = 1,
     .sayfalar = {{{.sonuc = SonucTuru::ISO8982,
                    .pencere = NumunePenceresi::ISO8982,
                    .egri = CanliEgri::Gerilme,
                    .hazirlik = Hazirlik::Cekme,
                    .kesitli = false,
                    .sonBoy = false},
                   {}}},
     .rapor = RaporTuru::ISO8982,
     .dortgenRaporu = false,
     .yapi = YapiBilgisi::Musteri,
     .canliDayanim = false,
     .degerlendirilir = true,
     .yolSonu = false},
}};

// The most pages a type uses (the mesh test's two): the pages on which a test of any type can sit.
inline constexpr int EnFazlaSayfa = [] {
    int n = 1;
    for (const TestTuru& t : TestTurleri)
        n = std::max(n, t.sayfaSayisi);
    return n;
}();

// The answer for a pair that names no type (nothing chosen yet): no results, no report, and for
// the questions of the run and the windows what a tension test would do.
inline constexpr TestTuru TanimsizTur{};

// The row of the type pair (TestTipi of Cekme_Calisan, TestTipi of Hasir_Calisan).
constexpr const TestTuru& TurBul(Byte cekmeKodu, Byte hasirKodu) {
    for (const TestTuru& t : TestTurleri)
        if (t.kod == cekmeKodu && t.hasirKodu == hasirKodu) return t;
    return TanimsizTur;
}

// The type chosen in the working records.
inline const TestTuru& SecilenTur(const Definitions& d) {
    return TurBul(d.Cekme_Calisan.TestTipi, d.Hasir_Calisan.TestTipi);
}

// The standard text of a type in language `dil` (1 Turkish, 2 English).
QString StandartMetni(const TestTuru& t, int dil);
// The type's name in language `dil`: its standard text, or its English name where that text has no
// English form; the weld page's likewise (empty for a type without one).
QString TurAdi(const TestTuru& t, int dil);
QString HasirTurAdi(const TestTuru& t, int dil);

// The welded-mesh test: "A" in the tension working record with "P" in the weld working record.
inline bool HasirTesti(const Definitions& d) {
    return SecilenTur(d).sayfaSayisi == 2;
}

// The ISO 898-2 nut proof-load test (its frames are taken by the idle handler and timed by the timer).
inline bool SomunTesti(const Definitions& d) {
    return d.Cekme_Calisan.TestTipi == TestTipleri::ISO898_2;
}

// The rebar tension tests (TS 708 and ASTM A615M) outside the mesh test.
inline bool DemirCekmeTesti(const Definitions& d) {
    return SecilenTur(d).sayfa(1).sonuc == SonucTuru::CelikCekme;
}

// The pages the chosen type uses: 1..this (a workbook without a type uses its page 1).
inline int KullanilanSayfaSayisi(const Definitions& d) {
    return std::max(1, SecilenTur(d).sayfaSayisi);
}

// A type whose tests all sit on page 1 (every type but the mesh test).
inline bool TekSayfaTipi(const Definitions& d) {
    return SecilenTur(d).sayfaSayisi == 1;
}

// The weld page of the mesh test is in view (or, for a run, is the run's page): a page in use that
// stores the weld results.
inline bool KaynakSayfasi(const Definitions& d, int tab) {
    const TestTuru& t = SecilenTur(d);
    return tab >= 1 && tab <= t.sayfaSayisi && t.sayfa(tab).sonuc == SonucTuru::HKaynak;
}

// A test of page `tab` whose strength, live curve and yield divide by the cross-section: every
// type but the anchor bolt, the weld page, the bend and the nut test.
inline bool KesitliTest(const Definitions& d, int tab) {
    return SecilenTur(d).sayfa(tab).kesitli;
}

// The working record that serves as the template of page `tab`.
inline const KayitData& CalisanKayit(const Definitions& d, int tab) {
    return KaynakSayfasi(d, tab) ? d.Hasir_Calisan : d.Cekme_Calisan;
}
inline KayitData& CalisanKayit(Definitions& d, int tab) {
    return KaynakSayfasi(d, tab) ? d.Hasir_Calisan : d.Cekme_Calisan;
}

} // namespace kts
