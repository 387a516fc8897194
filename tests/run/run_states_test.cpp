// The run's states: each row drives a real run over the in-memory port through a sequence of events
// (buttons, frames, the queued evaluation, a lost line, the hold timer) and checks the state after
// each one, and what the window was told of it.
#include "run_fixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace kts;
using namespace kts::runtest;
using run::Evre;
using run::KosuDurumu;
namespace VT = kts::link::VeriTipleri;

namespace {

// One step of a row: the event's name for the trace, the action that causes it, and the phase the
// run must be in right after it.
struct Adim {
    const char* olay;
    std::function<void(KosuTest&)> yap;
    Evre sonra;
};

// Events, as the operator, the press and the event loop cause them.
void baslat(KosuTest& t) {
    // A fatal assertion inside this helper returns only from the helper, so a refused start leaves
    // the row's later steps to run and fail on their own checks.
    ASSERT_TRUE(t.basla());
}
// The peak becomes 50 000 N, which `kir` and the break threshold of 40 % measure against; nothing
// here falls below it, so the run keeps going.
void yukle(KosuTest& t) { // a rise to 50 kN: no break
    for (int i = 1; i <= 10; ++i)
        t.ornek(i, 5000 * i, 100 * i);
}
// 10 000 N is 20 % of the 50 000 N peak left by `yukle`, under the 40 % set by `demir`'s Kirilma,
// so the run treats it as the break.
void kir(KosuTest& t) { // below 40 % of the peak
    t.ornek(11, 10000, 1100);
}
void bitti(KosuTest& t) {
    t.gonder(cerceve(VT::TestBitti, 0, 50000, 1000));
}
// A device stop carries no values; all its fields are zero.
void cihazDurdu(KosuTest& t) {
    t.gonder(cerceve(VT::CihazDurdu, 0, 0));
}
// A start reported by the press itself, with no BAŞLA pressed here; the run then takes the
// window's selection as its slot.
void panel(KosuTest& t) {
    t.gonder(cerceve(VT::TestBasladi, 300, 600000));
}
void dur(KosuTest& t) {
    t.kosu->NDurClick();
}
// Runs the event loop, the only way the queued evaluation reaches DegerlendirmeSirada's end.
void kuyruk(KosuTest&) { // the event loop runs what the run queued
    olaylariIsle();
}
// The port reports the line as gone; the next row reopens it.
void hatKoptu(KosuTest& t) {
    t.port.hangUp();
}

} // namespace

TEST_F(KosuTest, EveryEventMovesTheRunToItsState) {
    using F = std::function<void(KosuTest&)>;
    // A row is a setup, a sequence of steps, and the whole list of control states the window must
    // have heard once the steps have run.
    struct Satir {
        const char* ad;
        F hazirla;
        std::vector<Adim> adimlar;
        std::vector<KosuDurumu> pencereyeGiden; // what KontrolDurumu heard, in order
    };
    const F demir = [](KosuTest& t) { t.demir(1); };
    const F somun = [](KosuTest& t) {
        KayitData& R = t.demir(1, TestTipleri::ISO898_2);
        R.DayanimBoleni = 30000; // proof load, N
        R.DayanimCarpani = 2;    // hold, s
    };
    // With no slot selected, a panel start is recorded aside and its place is asked for later; the
    // window's EvetHayir is unset, so it answers No and the slot is declined.
    const F secimsiz = [](KosuTest& t) {
        t.demir(1);
        t.d->Test.Index = 0; // nothing selected: a panel start is recorded aside
    };
    const std::vector<Satir> satirlar = {
        {"a break, then the device's answer",
         demir,
         {{"BAŞLA", baslat, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"break", kir, Evre::DegerlendirmeSirada},
          {"completion answering our stop", bitti, Evre::DegerlendirmeSirada},
          {"queue", kuyruk, Evre::Bitti},
          {"completion after the evaluation", bitti, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Degerlendiriyor, KosuDurumu::Bosta}},
        {"the device's completion",
         demir,
         {{"BAŞLA", baslat, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"completion", bitti, Evre::DegerlendirmeSirada},
          {"queue", kuyruk, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Degerlendiriyor, KosuDurumu::Bosta}},
        {"DUR, then DUR again",
         demir,
         {{"BAŞLA", baslat, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"DUR", dur, Evre::Bitti},
          {"DUR without a run", dur, Evre::Bitti},
          {"queue", kuyruk, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Bosta}},
        {"the device stops",
         demir,
         {{"BAŞLA", baslat, Evre::Calisiyor}, {"device stop", cihazDurdu, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Bosta}},
        {"the line is lost while running",
         demir,
         {{"BAŞLA", baslat, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"lost line", hatKoptu, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Bosta}},
        {"the line is lost while the evaluation is queued",
         demir,
         {{"BAŞLA", baslat, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"break", kir, Evre::DegerlendirmeSirada},
          {"lost line", hatKoptu, Evre::DegerlendirmeSirada},
          {"queue", kuyruk, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Degerlendiriyor, KosuDurumu::Bosta}},
        {"a completion nobody started here is told once",
         demir,
         {{"completion", bitti, Evre::Bitti}, {"completion again", bitti, Evre::Bitti}},
         {}},
        {"a start at the press's panel into the selected slot",
         demir,
         {{"start report", panel, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"break", kir, Evre::DegerlendirmeSirada},
          {"queue", kuyruk, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Degerlendiriyor, KosuDurumu::Bosta}},
        {"a start at the panel recorded aside, stopped, the slot declined",
         secimsiz,
         {{"start report", panel, Evre::Calisiyor},
          {"queue", kuyruk, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"device stop", cihazDurdu, Evre::YerSorulacak},
          {"queue", kuyruk, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Degerlendiriyor, KosuDurumu::Bosta}},
        {"a start at the panel recorded aside, broken, the slot declined",
         secimsiz,
         {{"start report", panel, Evre::Calisiyor},
          {"queue", kuyruk, Evre::Calisiyor},
          {"samples", yukle, Evre::Calisiyor},
          {"break", kir, Evre::DegerlendirmeSirada},
          {"queue", kuyruk, Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Degerlendiriyor, KosuDurumu::Bosta}},
        {"the nut holds its proof load for its time",
         somun,
         {{"BAŞLA", baslat, Evre::Calisiyor},
          {"below the proof load",
           [](KosuTest& t) {
               // 29 999 N is one newton short of the 30 000 N proof load, so the hold has not
               // begun.
               t.ornek(1, 29999);
               olaylariIsle();
           },
           Evre::Calisiyor},
          {"the proof load",
           [](KosuTest& t) {
               // Reaching exactly the proof load starts the hold.
               t.ornek(2, 30000);
               olaylariIsle();
           },
           Evre::Tutuyor},
          {"two seconds and a sample",
           [](KosuTest& t) {
               // Two timer ticks make up the 2 s hold set in DayanimCarpani; the sample that
               // follows lets the run see the time is up and finish.
               t.kosu->Timer1Timer();
               t.kosu->Timer1Timer();
               t.ornek(3, 30100);
               olaylariIsle();
           },
           Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Bosta}},
        {"the nut let go during its hold",
         somun,
         {{"BAŞLA", baslat, Evre::Calisiyor},
          {"the proof load",
           [](KosuTest& t) {
               t.ornek(1, 30000);
               olaylariIsle();
           },
           Evre::Tutuyor},
          {"completion",
           [](KosuTest& t) {
               // A completion during the hold ends the test at once, with no queued evaluation, so
               // the window never hears Degerlendiriyor.
               bitti(t);
               olaylariIsle();
           },
           Evre::Bitti}},
         {KosuDurumu::Calisiyor, KosuDurumu::Bosta}},
    };
    // Each row starts from scratch: fresh definitions and window, a reopened port with no recorded
    // writes, and a new run, so no state carries over from the previous row.
    for (const Satir& s : satirlar) {
        SCOPED_TRACE(s.ad);
        d = std::make_unique<Definitions>();
        pencere = KayitliPencere{};
        // A row that lost its line leaves the port hung up; closing it first lets it be opened
        // again.
        port.close();
        ASSERT_TRUE(port.open({}));
        port.writes.clear();
        yeniKosu();
        s.hazirla(*this);
        EXPECT_EQ(kosu->evre(), Evre::Bosta);
        for (const Adim& a : s.adimlar) {
            SCOPED_TRACE(a.olay);
            a.yap(*this);
            // The phases are compared as integers, so a mismatch prints as numbers.
            EXPECT_EQ(int(kosu->evre()), int(a.sonra));
            // The coarse state the run reports must follow from its phase at every step, not only
            // at the end.
            EXPECT_EQ(kosu->durum(), run::KabaDurum(a.sonra));
        }
        EXPECT_EQ(pencere.kontrol, s.pencereyeGiden);
        // Queued work left by this row runs now rather than during the next row.
        olaylariIsle();
    }
}

// The strength display shows one quotient, force × DayanimCarpani / DayanimBoleni, live and at
// either end: at the break and at the device's completion it is the peak's, the value the results
// then store. A 12 mm bar of 113.1 mm²: 33 930 N is 300 N/mm², 56 550 N is 500 N/mm².
TEST_F(KosuTest, TheStrengthDisplayIsThePeaksStrengthAtEitherEnd) {
    // Reads the strength display's text as the window last received it.
    const auto dayanim = [this] { return pencere.gostergeler[std::size_t(run::Gosterge::Dayanim)]; };
    for (const bool cihazBitirdi : {false, true}) {
        SCOPED_TRACE(cihazBitirdi ? "completion" : "break");
        d = std::make_unique<Definitions>();
        pencere = KayitliPencere{};
        yeniKosu();
        demir(1);
        ASSERT_TRUE(basla());
        // On a 113.1 mm² section these forces give 100, 200 and 300 N/mm².
        ornek(1, 11310, 20);
        ornek(2, 22620, 40);
        ornek(3, 33930, 60); // every third sample number writes the displays
        EXPECT_EQ(dayanim(), QStringLiteral("300.00"));
        ornek(4, 45240, 80);
        ornek(5, 56550, 100);
        // 50 000 N is above 40 % of the 56 550 N peak (22 620 N), so this is no break; the live
        // display shows this sample's strength, not the peak's.
        ornek(6, 50000, 300);
        EXPECT_EQ(dayanim(), QStringLiteral("442.09")); // 50 000 / 113.1 = 442.087...
        if (cihazBitirdi)
            gonder(cerceve(VT::TestBitti, 0, 56550, 300));
        else
            ornek(7, 15000, 400); // below 40 % of the peak: the break
        // Either end queues the evaluation instead of running it on the spot.
        EXPECT_EQ(kosu->evre(), Evre::DegerlendirmeSirada);
        // At the end the display goes back to the peak: 56 550 × 1 / 113.1 = 500.00 N/mm².
        EXPECT_EQ(dayanim(), QStringLiteral("500.00"));
        // The first channel shows force in kN, with two decimals: 56 550 N reads as 56.55.
        EXPECT_EQ(pencere.gostergeler[std::size_t(run::Gosterge::Kanal1)], QStringLiteral("56.55"));
        olaylariIsle();
    }
}
