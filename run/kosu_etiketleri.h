#pragma once
// The texts of the test run that the operator reads in a message or on the results: the press
// started from its own panel, the press's capacity, the lost line, the end of a bend at its set
// displacement and the mark of a test that did not finish. Rows count from 1, in Turkish and in
// English (read with DilSecenek, as every label table). The status line and the value displays
// get typed values from the run (DurumMesaji, Okuma); these routines make their texts.
#include "i18n/labels.h"
#include "model/numbers.h"

#include <optional>

namespace kts::run {

extern const i18n::EtiketTablosu KosuEtiketleri;

// The rows of KosuEtiketleri.
namespace KosuEtiketi {
enum : int {
    PanelBaslatti = 1,      // %1: the test (slot) recorded into
    PanelAyriKayit,         // the selected test cannot take the readings: they are kept aside
    SahipsizBitis,          // %1: the peak force (kN) of a completion report without a test of ours
    SaklansinMi,            // %1: readings, %2: the free test
    SaklamaBaslik,          // the question's caption
    BosDeneyYok,            // no free test on the page
    BeklenenKapasiteyiAsar, // %1 expected force, %2 capacity (kN): the test does not start
    BaslayanKapasiteyiAsar, // the same, found by the start report: the test is stopped
    KuvvetKapasiteyiAsti,   // %1 force, %2 capacity (kN): the test is stopped
    AsiriYukDurdu,          // %1 the force (kN) of the press's overload report
    DeneyKuvvetiAsar,       // %1 proof load, %2 capacity (kN): the nut window refuses it
    HatKoptuKosuyordu,      // the line was lost while a test ran
    HatKoptuDegerlendirme,  // the line was lost while the test's end was being asked
    MaksDeplasman,          // status line: a bend stopped at its set displacement
    Durduruldu,             // the mark of a test that did not finish
    DurdurulduIpucu,        // its tooltip
    Uyari,                  // the warning's caption
    PanelDurdu,             // status line: the test started at the press ended
    TestSecilmedi,          // BAŞLA without a selected test
    DeneyKirilmis,          // %1: the selected test already holds a finished test
    NumuneGirilmedi,        // the selected test has no specimen data
    BagliDegil,             // the port is closed
    KesitSifir,             // the specimen's cross-section is zero
    SomunEksik,             // the nut test without its proof load or hold time
    BaslatmaGitmedi,        // the start command could not be sent
    DurdurmaGitmedi,        // the stop command could not be sent
    PistonGitmedi,          // the release-ram command could not be sent (after the evaluation)
    DaraGitmedi,            // the tare command could not be sent
    PortBulunamadi,         // appended to the port's name: it could not be opened
    // The status line (DurumMesaji, in its order).
    DurumTestBaslatildi,
    DurumTestBasladi,
    DurumDevamEdiyor,
    DurumTestBitti,
    DurumKirildiProgram,
    DurumKirildiCihaz,
    DurumCihazDurdu,
    DurumCihazDurduruldu,
    DurumAsiriYuk,
    DurumAsiriUzama,
    DurumTestDurduruldu,
    DurumBekliyor,
    DurumYukTasindi,
    SifirKuvvetSorusu,  // %1 the force read before the start, %2 the expected peak, %3 the limit (kN)
    SifirKuvvetBaslik,  // the question's caption
    DurdurulduAciklama, // the legend's text for the mark of a test that did not finish
};
}

// What the status line LMesajDisplay shows while a test runs.
enum class DurumMesaji {
    TestBaslatildi,  // BAŞLA sent the start frame
    TestBasladi,     // the press's start report
    DevamEdiyor,     // samples arrive
    TestBitti,       // the press's completion report
    KirildiProgram,  // the program found the break
    KirildiCihaz,    // the press found the break
    MaksDeplasman,   // a bend reached its set displacement
    CihazDurdu,      // the press reported its stop
    CihazDurduruldu, // the run stopped after the press's stop
    AsiriYuk,        // overload
    AsiriUzama,      // excessive elongation
    TestDurduruldu,  // stopped by the operator, a lost line or the capacity
    PanelDurdu,      // the test started at the press's panel ended
    Bekliyor,        // the nut test holds its proof load: the seconds held so far
    YukTasindi,      // the nut held its proof load for its time
};

// The status line's text in language `dil`; `sayi` fills Bekliyor's seconds.
QString DurumMetni(DurumMesaji m, int dil, int sayi = 0);

// How many decimals a value display shows: "0", "0.00" or "0.000".
enum class Basamak { Tam, Iki, Uc };

// A value display's reading (kN, mm or N/mm2 as the display shows it).
struct Okuma {
    double deger = 0;
    Basamak basamak = Basamak::Iki;
};

// The display's text: the reading in the program's number format; nothing: an empty display.
QString OkumaMetni(const std::optional<Okuma>& o, Ayiraclar a);

} // namespace kts::run
