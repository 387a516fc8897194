#pragma once
// Which controls of the main window are enabled in which state of the window: one table instead of
// lists repeated in handlers, and the only place that decides it. Two layouts (the test-type
// selection alone, and the test page with its table, chart and run buttons) and two states of a
// run (running, evaluating). On the test page some controls depend on what the page offers (its
// header routine says whether it has a manual yield and building and specimen details); the idle
// states decide every control, so applying the table again is all that a run's end needs. "As it
// was" (only while a run is on) leaves a control as the idle page had it.
#include "run/kosu.h"

#include <array>
#include <optional>
#include <string_view>

namespace kts::app {

enum class PencereDurumu { Secim, Deney, Calisiyor, Degerlendiriyor };

enum class Etkin : unsigned char {
    Kapali,
    Acik,
    Oldugu,        // as it was (a run's states only)
    ElleAkmaVarsa, // enabled when the page offers the manual yield
    YapiVarsa,     // enabled when the page has building and specimen details
};

// What the page shown offers, as its header routine says.
struct SayfaOzellikleri {
    bool elleAkma = true;
    bool yapiVeNumune = true;
};

struct KontrolKurali {
    std::string_view ad;    // object name of the control
    Etkin secimde;          // the test-type selection alone
    Etkin deneyde;          // the test page, idle
    Etkin calisirken;       // a test running
    Etkin degerlendirirken; // the evaluation due or its window open
};

namespace kontrol_detay {
constexpr Etkin K = Etkin::Kapali, A = Etkin::Acik, O = Etkin::Oldugu, E = Etkin::ElleAkmaVarsa,
                Y = Etkin::YapiVarsa;
} // namespace kontrol_detay

inline constexpr std::array<KontrolKurali, 32> KontrolTablosu = [] {
    using namespace kontrol_detay;
    return std::array<KontrolKurali, 32>{{
        // Menu items and tool buttons: only opening a workbook, the test archive and leaving the
        // program before a test type is chosen; nothing but the language, the report number and the material
        // window while the press works.
        {"FileNewItem", K, A, K, K},
        {"FileOpenItem", A, A, K, K},
        {"FileSaveItem", K, A, K, K},
        {"FileSaveAsItem", K, A, K, K},
        {"TextKaydet", K, A, K, K},
        {"YazdirMenu", K, A, K, K},
        {"Arsiv", A, A, K, K},
        {"ArsivBaglantisi", A, A, K, K},
        {"FileExitItem", A, A, K, K},
        {"TestYeni1", K, A, K, K},
        {"TestSil1", K, A, K, K},
        {"TestKapat1", K, A, K, K},
        {"FirmaBilgileri1", K, A, K, K},
        {"RapNum", K, A, O, O},
        {"CelikBilgileri", K, A, O, O},
        {"YapiBilgileri", K, Y, K, K},
        {"NumuneBilgileri", K, Y, K, K},
        {"AkmaTikla", K, E, K, K},
        {"Degerlendirme", K, A, K, K},
        {"Dil", K, A, O, O},
        {"YeniDosyaButon", K, A, K, K},
        {"DosyaAcButon", A, A, K, K},
        {"KaydetButon", K, A, K, K},
        {"PrintButon", K, A, K, K},
        // Controls of the test page: hidden in the selection layout; only the stop while running.
        {"TabControl1", A, A, K, K},
        {"NBasla", A, A, K, K},
        {"NDur", A, A, A, K},
        {"NDara", A, A, K, K},
        {"BYeniTest", A, A, K, K},
        {"BYenile", A, A, K, K},
        {"BGraphSecenek", A, A, K, K},
        {"BPortAra", A, A, K, K},
    }};
}();

// Whether control `k` is enabled in state `durum` on a page offering `sayfa`; nullopt: as it was.
inline std::optional<bool> KontrolAcik(const KontrolKurali& k, PencereDurumu durum,
                                       const SayfaOzellikleri& sayfa = {}) {
    Etkin e = Etkin::Oldugu;
    switch (durum) {
    case PencereDurumu::Secim:
        e = k.secimde;
        break;
    case PencereDurumu::Deney:
        e = k.deneyde;
        break;
    case PencereDurumu::Calisiyor:
        e = k.calisirken;
        break;
    case PencereDurumu::Degerlendiriyor:
        e = k.degerlendirirken;
        break;
    }
    switch (e) {
    case Etkin::Kapali:
        return false;
    case Etkin::Acik:
        return true;
    case Etkin::ElleAkmaVarsa:
        return sayfa.elleAkma;
    case Etkin::YapiVarsa:
        return sayfa.yapiVeNumune;
    case Etkin::Oldugu:
        break;
    }
    return std::nullopt;
}

// The idle states decide every control: a run's end applies them again and needs nothing kept.
static_assert([] {
    for (const KontrolKurali& k : KontrolTablosu)
        if (k.secimde == Etkin::Oldugu || k.deneyde == Etkin::Oldugu) return false;
    return true;
}());

// The window's state for a state of the run; nullopt for idle (the layout the window is in).
inline std::optional<PencereDurumu> KosuPencereDurumu(run::KosuDurumu durum) {
    switch (durum) {
    case run::KosuDurumu::Calisiyor:
        return PencereDurumu::Calisiyor;
    case run::KosuDurumu::Degerlendiriyor:
        return PencereDurumu::Degerlendiriyor;
    case run::KosuDurumu::Bosta:
        break;
    }
    return std::nullopt;
}

} // namespace kts::app
