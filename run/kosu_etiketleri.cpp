#include "run/kosu_etiketleri.h"

namespace kts::run {

namespace {

constexpr i18n::EtiketSatiri KosuEtiketleri_[] = {
    /*  1 */ {"Pres kendi panelinden başlatıldı. Ölçümlerin kaydedildiği deney: Test %1.",
              "The press was started from its own panel: the readings are recorded into test %1."},
    /*  2 */
    {"Pres kendi panelinden başlatıldı; seçili deney bu testi alamaz. Ölçümler ayrıca saklanıyor: "
     "test bitince sayfanın boş bir deneyine kaydetmeniz sorulacak.",
     "The press was started from its own panel; the selected test cannot take it. The readings are "
     "kept aside: when the test ends you will be asked to keep them in a free test of the page."},
    /*  3 */
    {"Cihaz bir testin bittiğini bildirdi (en büyük kuvvet %1 kN), ama program bir test "
     "kaydetmiyordu: bu sonuç hiçbir deneye yazılmadı.",
     "The press reported a finished test (peak force %1 kN), but the program was not recording "
     "one: no test holds this result."},
    /*  4 */
    {"Presin kendi panelinden başlatılan testin %1 ölçümü saklandı. Bu ölçümler sayfanın boş deneyi "
     "Test %2 olarak kaydedilsin mi?",
     "The test started from the press's panel has %1 readings. Keep them in the free test %2 of "
     "the page?"},
    /*  5 */ {"Panelden başlatılan test", "Test started at the press"},
    /*  6 */
    {"Presin kendi panelinden başlatılan testin ölçümleri için sayfada boş deney yok; ölçümler "
     "kaydedilmedi.",
     "The page has no free test for the readings of the test started at the press; they were not "
     "kept."},
    /*  7 */
    {"Numunenin beklenen kuvveti (%1 kN) presin kapasitesini (%2 kN) aşıyor: test başlatılmadı.",
     "The specimen's expected force (%1 kN) exceeds the press's capacity (%2 kN): the test was "
     "not started."},
    /*  8 */
    {"Numunenin beklenen kuvveti (%1 kN) presin bildirdiği kapasiteyi (%2 kN) aşıyor: test "
     "durduruldu.",
     "The specimen's expected force (%1 kN) exceeds the capacity the press reported (%2 kN): the "
     "test was stopped."},
    /*  9 */
    {"Kuvvet (%1 kN) presin kapasitesini (%2 kN) aştı: test durduruldu.",
     "The force (%1 kN) passed the press's capacity (%2 kN): the test was stopped."},
    /* 10 */
    {"Pres aşırı yük bildirdi (%1 kN): test durduruldu.",
     "The press reported an overload (%1 kN): the test was stopped."},
    /* 11 */
    {"Deney kuvveti (%1 kN) presin kapasitesini (%2 kN) aşıyor.",
     "The proof load (%1 kN) exceeds the press's capacity (%2 kN)."},
    /* 12 */
    {"Test durduruldu; alınan ölçümler saklandı. Durdurma komutu gönderilemedi: presi kendi "
     "düğmesiyle durdurun.",
     "The test was stopped; the readings received are kept. The stop command could not be sent: "
     "stop the press with its own button."},
    /* 13 */
    {"Pistonu serbest bırakma komutu gönderilemedi: pistonu cihazdan serbest bırakın.",
     "The release-ram command could not be sent: release the ram at the press."},
    /* 14 */ {"TEST BİTTİ - MAKS. DEPLASMAN", "TEST COMPLETE - MAX. DISPLACEMENT"},
    /* 15 */ {"durduruldu", "stopped"},
    /* 16 */
    {"Test bitmeden durduruldu: değerler o ana kadar alınan ölçümlerden.",
     "Stopped before the test ended: the values come from the readings received until then."},
    /* 17 */ {"Uyarı", "Warning"},
    /* 18 */ {"PANELDEN BAŞLATILAN TEST BİTTİ", "TEST STARTED AT THE PRESS ENDED"},
};

} // namespace

const i18n::EtiketTablosu KosuEtiketleri("KosuEtiketleri", KosuEtiketleri_,
                                         int(sizeof KosuEtiketleri_ / sizeof KosuEtiketleri_[0]));

} // namespace kts::run
