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
    /* 15 */ {"DURDURULDU", "STOPPED"},
    /* 16 */
    {"Test bitmeden durduruldu: değerler o ana kadar alınan ölçümlerden.",
     "Stopped before the test ended: the values come from the readings received until then."},
    /* 17 */ {"Uyarı", "Warning"},
    /* 18 */ {"PANELDEN BAŞLATILAN TEST BİTTİ", "TEST STARTED AT THE PRESS ENDED"},
    /* 19 */ {"Test seçilmedi", "Test not selected"},
    /* 20 */ {"Test %1\rKırılmış bir deney içeriyor", "Test %1\r is completed"},
    /* 21 */ {"Numune bilgileri seçilmedi", "Sample Data is not entered"},
    /* 22 */
    {"Cihaza bağlı değil: \"Bağlantı noktası\" düğmesiyle bağlanın.",
     "Not connected to the press: connect with the \"Communication port\" button."},
    /* 23 */
    {"Numunenin kesit alanı sıfır: numune bilgilerini kontrol edin",
     "The sample's cross-section is zero: check the sample data"},
    /* 24 */
    {"Somun testi için deney kuvveti ve bekleme süresi girilmeli",
     "The nut test needs a proof load and a hold time"},
    /* 25 */
    {"Başlatma komutu cihaza gönderilemedi; test başlamadı",
     "The start command could not be sent; the test did not start"},
    /* 26 */
    {"Durdurma komutu cihaza gönderilemedi. Presi cihazın kendi düğmesiyle durdurun.",
     "The stop command could not be sent. Stop the press with its own button."},
    /* 27 */
    {"Pistonu serbest bırakma komutu gönderilemedi. Pistonu cihazdan serbest bırakın.",
     "The release-ram command could not be sent. Release the ram at the press."},
    /* 28 */ {"Dara komutu cihaza gönderilemedi", "The tare command could not be sent"},
    /* 29 */ {" Bulunamadı", " not found"},
    /* 30 */ {"TEST BAŞLATILDI", "TEST STARTED"},
    /* 31 */ {"TEST BAŞLADI", "TEST STARTS"},
    /* 32 */ {"TEST DEVAM EDİYOR", "TEST IN PROGRESS"},
    /* 33 */ {"TEST BİTTİ", "TEST COMPLETED"},
    /* 34 */ {"TEST BİTTİ - KIRILDI-P", "TEST COMPLETE - BROKEN-P"},
    /* 35 */ {"TEST BİTTİ - KIRILDI-C", "TEST COMPLETE - BROKEN-C"},
    /* 36 */ {"KTS812 CİHAZ DURDURULDU", "KTS812 DEVICE WAS STOPPED"},
    /* 37 */ {"KTS812 CİHAZ DURDURULDU", "KTS812 DEVICE IS STOPPED"},
    /* 38 */ {"AŞIRI YÜK", "OVER LOAD"},
    /* 39 */ {"AŞIRI UZAMA", "Excessive elongation"},
    /* 40 */ {"TEST DURDURULDU", "TEST IS STOPPED"},
    /* 41 */ {"Bekliyor : %1", "Bekliyor : %1"},
    /* 42 */ {"TEST TAMAMLANDI - YÜK TAŞINDI", "TEST COMPLETE - LOAD HELD"},
    /* 43 */
    {"Kuvvet göstergesi yüksüz %1 kN okuyor (beklenen kopma kuvveti %2 kN, sınır %3 kN).\r"
     "Numuneyi çenelere takmadan önce DARA ile sıfırlayın.\rYine de başlatılsın mı?",
     "The force reads %1 kN without load (expected peak force %2 kN, limit %3 kN).\r"
     "Tare with DARA before gripping the specimen.\rStart anyway?"},
    /* 44 */ {"Sıfır kuvvet", "Zero force"},
    /* 45 */ {"DENEY BİTMEDEN DURDURULDU, KARAR YOK", "TEST STOPPED BEFORE ITS END, NO VERDICT"},
};

} // namespace

const i18n::EtiketTablosu KosuEtiketleri("KosuEtiketleri", KosuEtiketleri_,
                                         int(sizeof KosuEtiketleri_ / sizeof KosuEtiketleri_[0]));

QString DurumMetni(DurumMesaji m, int dil, int sayi) {
    using namespace KosuEtiketi;
    int satir = 0;
    switch (m) {
    case DurumMesaji::TestBaslatildi:
        satir = DurumTestBaslatildi;
        break;
    case DurumMesaji::TestBasladi:
        satir = DurumTestBasladi;
        break;
    case DurumMesaji::DevamEdiyor:
        satir = DurumDevamEdiyor;
        break;
    case DurumMesaji::TestBitti:
        satir = DurumTestBitti;
        break;
    case DurumMesaji::KirildiProgram:
        satir = DurumKirildiProgram;
        break;
    case DurumMesaji::KirildiCihaz:
        satir = DurumKirildiCihaz;
        break;
    case DurumMesaji::MaksDeplasman:
        satir = MaksDeplasman;
        break;
    case DurumMesaji::CihazDurdu:
        satir = DurumCihazDurdu;
        break;
    case DurumMesaji::CihazDurduruldu:
        satir = DurumCihazDurduruldu;
        break;
    case DurumMesaji::AsiriYuk:
        satir = DurumAsiriYuk;
        break;
    case DurumMesaji::AsiriUzama:
        satir = DurumAsiriUzama;
        break;
    case DurumMesaji::TestDurduruldu:
        satir = DurumTestDurduruldu;
        break;
    case DurumMesaji::PanelDurdu:
        satir = PanelDurdu;
        break;
    case DurumMesaji::Bekliyor:
        return KosuEtiketleri(DurumBekliyor, dil).arg(sayi);
    case DurumMesaji::YukTasindi:
        satir = DurumYukTasindi;
        break;
    }
    return KosuEtiketleri(satir, dil);
}

QString OkumaMetni(const std::optional<Okuma>& o, Ayiraclar a) {
    if (!o) return {};
    static constexpr const char* desenler[] = {"0", "0.00", "0.000"};
    return FormatFloat(QString::fromLatin1(desenler[int(o->basamak)]), o->deger, a);
}

} // namespace kts::run
