#pragma once
// The texts of the test run that the operator reads in a message or on the results: the press
// started from its own panel, the press's capacity, the lost line, the end of a bend at its set
// displacement and the mark of a test that did not finish. Rows count from 1, in Turkish and in
// English (read with DilSecenek, as every label table).
#include "i18n/labels.h"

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
};
}

} // namespace kts::run
