#pragma once
// Which controls of the main window are enabled in which state of the window: one table instead of
// lists repeated in handlers. Two layouts (the test-type selection alone, and the test page with
// its table, chart and run buttons) and two states of a run (running, evaluating). "As it was"
// leaves a control alone: the window keeps the enabled state of the controls a run changes and
// puts exactly that back when the run returns to idle (a header routine may have disabled some of
// them, and the end of a run must not enable them).
#include "run/kosu.h"

#include <array>
#include <optional>
#include <string_view>

namespace kts::app {

enum class PencereDurumu { Secim, Deney, Calisiyor, Degerlendiriyor };

enum class Etkin : unsigned char { Kapali, Acik, Oldugu };

struct KontrolKurali {
    std::string_view ad;    // object name of the control
    Etkin secimde;          // the test-type selection alone
    Etkin deneyde;          // the test page, idle
    Etkin calisirken;       // a test running
    Etkin degerlendirirken; // the evaluation due or its window open
};

namespace kontrol_detay {
constexpr Etkin K = Etkin::Kapali, A = Etkin::Acik, O = Etkin::Oldugu;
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
        {"YapiBilgileri", K, A, K, K},
        {"NumuneBilgileri", K, A, K, K},
        {"AkmaTikla", K, A, K, K},
        {"Degerlendirme", K, A, K, K},
        {"Dil", K, A, O, O},
        {"YeniDosyaButon", K, A, K, K},
        {"DosyaAcButon", A, A, K, K},
        {"KaydetButon", K, A, K, K},
        {"PrintButon", K, A, K, K},
        // Controls of the test page: hidden in the selection layout; only the stop while running.
        {"TabControl1", O, O, K, K},
        {"NBasla", O, O, K, K},
        {"NDur", O, O, A, K},
        {"NDara", O, O, K, K},
        {"BYeniTest", O, O, K, K},
        {"BYenile", O, O, K, K},
        {"BGraphSecenek", O, O, K, K},
        {"BPortAra", O, O, K, K},
    }};
}();

// Whether control `k` is enabled in state `durum`; nullopt: as it was.
inline std::optional<bool> KontrolAcik(const KontrolKurali& k, PencereDurumu durum) {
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
    if (e == Etkin::Oldugu) return std::nullopt;
    return e == Etkin::Acik;
}

// The window's state for a state of the run; nullopt for idle (the state before the run returns).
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
