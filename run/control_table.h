#pragma once
// Which controls of the main window the run state allows: one table instead of lists repeated in
// handlers. The window keeps the enabled state of these controls when a run leaves the idle state
// and puts exactly that back when it returns (a header routine may have disabled some of them, and
// the end of a run must not enable them).
#include "run/test_run.h"

#include <array>
#include <optional>
#include <string_view>

namespace kts::run {

struct KontrolKurali {
    std::string_view ad;   // object name of the control
    bool calisirken;       // enabled while running
    bool degerlendirirken; // enabled while the evaluation is due or open
};

inline constexpr std::array<KontrolKurali, 26> KontrolTablosu{{
    {"TabControl1", false, false},     {"NBasla", false, false},          {"NDur", true, false},
    {"NDara", false, false},           {"BYeniTest", false, false},       {"BYenile", false, false},
    {"BGraphSecenek", false, false},   {"BPortAra", false, false},        {"YeniDosyaButon", false, false},
    {"DosyaAcButon", false, false},    {"KaydetButon", false, false},     {"PrintButon", false, false},
    {"FileNewItem", false, false},     {"FileOpenItem", false, false},    {"FileSaveItem", false, false},
    {"FileSaveAsItem", false, false},  {"TextKaydet", false, false},      {"YazdirMenu", false, false},
    {"FileExitItem", false, false},    {"TestYeni1", false, false},       {"TestSil1", false, false},
    {"TestKapat1", false, false},      {"FirmaBilgileri1", false, false}, {"YapiBilgileri", false, false},
    {"NumuneBilgileri", false, false}, {"AkmaTikla", false, false},
}};

// Whether control `k` is enabled in state `durum`; nullopt in the idle state: what it was before.
inline std::optional<bool> KontrolAcik(const KontrolKurali& k, KosuDurumu durum) {
    switch (durum) {
    case KosuDurumu::Calisiyor:
        return k.calisirken;
    case KosuDurumu::Degerlendiriyor:
        return k.degerlendirirken;
    case KosuDurumu::Bosta:
        break;
    }
    return std::nullopt;
}

} // namespace kts::run
