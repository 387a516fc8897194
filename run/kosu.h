#pragma once
// One test on the press, from the start button to the evaluation: the run checks and starts the
// selected slot, is the receive decoder's frame target, stores the samples, finds the break, stops
// the press, and evaluates the test after the receive handler has returned. It remembers the page
// and slot it started, whatever the window selects meanwhile. It reaches the screen only through
// KosuPenceresi, so that a test drives it without a window and kts-tool without a screen.
#include "eval/evaluation.h"
#include "link/receive_decoder.h"
#include "model/definitions.h"
#include "run/kosu_etiketleri.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

namespace kts::platform {
class SerialPort;
}
namespace kts::link {
class SerialSession;
}

namespace kts::run {

// The states of the run; the window enables its controls by them (see app/control_table.h).
enum class KosuDurumu {
    Bosta,          // idle
    Calisiyor,      // running: samples are stored
    Degerlendiriyor // the test has ended, its evaluation (with the end-of-test question) is due or open
};

// The run's states, one at a time. The window sees them coarsely as KosuDurumu (KabaDurum); every
// change goes through one named event of SonrakiEvre, so that what may follow what is one table.
enum class Evre {
    Bosta,               // no run of ours since the program started: a completion report is a test
                         // run at the press that the program never saw start
    Bitti,               // idle after a run of ours (or after that one notice): a completion report
                         // answers our stop and is not told again
    Calisiyor,           // running: samples are stored
    Tutuyor,             // the nut test holds its proof load; the hold timer ticks
    DegerlendirmeSirada, // the test ended (break, completion, set displacement): its evaluation is
                         // queued, after the offer of a slot when it was recorded aside
    YerSorulacak,        // a test recorded aside was stopped: the offer of a slot is queued
    Degerlendiriyor,     // the queued evaluation or offer runs (the end-of-test question may be open)
};

// What moves the run from one state to the next.
enum class Olay {
    Basladi,    // BAŞLA sent its start, or the press was started from its own panel
    YukeUlasti, // the nut reached its proof load: the hold begins
    TestSonu,   // a break, the press's completion or the set displacement: evaluation follows
    Durdu,      // stopped (operator, device, lost line, capacity): the values so far stay
    AyriDurdu,  // a test recorded aside was stopped: its slot is offered first
    Tutuldu,    // the nut held its proof load for the hold time: finished
    SiraGeldi,  // the queued evaluation or offer begins
    Tamamlandi, // the evaluation or offer is over
    Bildirildi, // a completion report nobody started here was told once
};

// The state after `olay` in state `e`; nothing when the event does not belong to that state (the
// run then stays where it is).
constexpr std::optional<Evre> SonrakiEvre(Evre e, Olay olay) {
    const bool bosta = e == Evre::Bosta || e == Evre::Bitti;
    const bool kosuyor = e == Evre::Calisiyor || e == Evre::Tutuyor;
    switch (olay) {
    case Olay::Basladi:
        if (bosta) return Evre::Calisiyor;
        break;
    case Olay::YukeUlasti:
        if (e == Evre::Calisiyor) return Evre::Tutuyor;
        break;
    case Olay::TestSonu:
        if (kosuyor) return Evre::DegerlendirmeSirada;
        break;
    case Olay::Durdu:
    case Olay::Tutuldu:
        if (kosuyor) return Evre::Bitti;
        break;
    case Olay::AyriDurdu:
        if (kosuyor) return Evre::YerSorulacak;
        break;
    case Olay::SiraGeldi:
        if (e == Evre::DegerlendirmeSirada || e == Evre::YerSorulacak) return Evre::Degerlendiriyor;
        break;
    case Olay::Tamamlandi:
        if (e == Evre::Degerlendiriyor) return Evre::Bitti;
        break;
    case Olay::Bildirildi:
        if (e == Evre::Bosta) return Evre::Bitti;
        break;
    }
    return std::nullopt;
}

// The window's view of a state.
constexpr KosuDurumu KabaDurum(Evre e) {
    switch (e) {
    case Evre::Bosta:
    case Evre::Bitti:
        return KosuDurumu::Bosta;
    case Evre::Calisiyor:
    case Evre::Tutuyor:
        return KosuDurumu::Calisiyor;
    case Evre::DegerlendirmeSirada:
    case Evre::YerSorulacak:
    case Evre::Degerlendiriyor:
        break;
    }
    return KosuDurumu::Degerlendiriyor;
}

// The weld's break: this many samples below the break threshold, counted over the run (a weld
// that shears drops and catches again before it parts; one low sample is not its end).
inline constexpr int KaynakKirilmaSayisi = 15;

// The value displays of the main window.
enum class Gosterge { Kanal1, Kanal2, Kanal3, Kanal4, Dayanim };
// How a live point is drawn (the chart page's point routines).
enum class Egri { Cetvel, Zaman, ISO8982 };

// The samples whose peak stays below this force (N) are not checked for a break. A fresh slot has a
// peak of 0, so without it the first sample at or below zero (the slack before the grips take the
// load reads 0 or a few newtons below) would end the test at once. 500 N is far above what the
// load cell reads unloaded and far below the smallest break of any specimen the program tests (a
// 4 mm mesh wire's weld shears near 2 kN, the thinnest bar breaks above 10 kN).
inline constexpr Integer KirilmaKontrolEsigi = 500;

// The load cell's reading before a test, as a share of the specimen's expected peak force, above
// which BAŞLA asks whether to start without a tare: every strength of the test is off by as much,
// and 0.5 % is half of what an ISO 7500-1 class 1 force-measuring system may err.
inline constexpr double SifirKuvvetPayi = 0.005;

// What the run asks of the window. The run hands over values (readings, status, slots); the
// window makes their texts (OkumaMetni, DurumMetni) and knows its chart's series.
class KosuPenceresi {
public:
    virtual ~KosuPenceresi() = default;
    // A value display: the reading, or nothing to empty it.
    virtual void GostergeYaz(Gosterge g, std::optional<Okuma> okuma) = 0;
    // The status line LMesajDisplay; `sayi` fills DurumMesaji::Bekliyor.
    virtual void DurumYaz(DurumMesaji m, int sayi = 0) = 0;
    // One live point of the curve of slot `slot`.
    virtual void GrafikNoktasi(Egri tur, int slot, double x, double y) = 0;
    // Empties the live curve of slot `slot`.
    virtual void EgriBosalt(int slot) = 0;
    // The automatic yield line of slot `slot`: from (0, y) to (xSon, y) in chart coordinates.
    virtual void AkmaCizgisi(int slot, double xSon, double y) = 0;
    // Takes the automatic yield line away.
    virtual void AkmaCizgisiniSil() = 0;
    // The run's state changed: the window enables its controls by the table.
    virtual void KontrolDurumu(KosuDurumu durum) = 0;
    // The end-of-test question: proposes `oneri` (mm); the confirmed final length, or nothing when
    // the operator did not confirm.
    virtual std::optional<double> SonBoySor(double oneri) = 0;
    // An information dialog with one OK button.
    virtual void Bilgi(const QString& metin) = 0;
    // A warning box.
    virtual void Uyari(const QString& baslik, const QString& metin) = 0;
    // Rebuilds the results column of page `sayfa`, slot `slot` (and its stored curve in place of
    // the live one).
    virtual void SutunYaz(int sayfa, int slot) = 0;
    // Today's date in the locale's short date format.
    virtual QString BugunKisaTarih() = 0;
    // The page and slot the window has selected (slot 0: none). Asked when the press starts a test
    // from its own panel: the run records it there when the slot could have been started with BAŞLA.
    virtual std::pair<int, int> SeciliSlot() = 0;
    // The idle hook's tag is 1 (the ISO 898 idle processing may run).
    virtual bool BostaIslemeIzni() { return true; }
    // The end of a bend: are there cracks on the outside of the bend of slot `slot`, bent to `aci`
    // degrees (when set)? True for cracks, false for none; nothing when nobody answered (no
    // screen, or the operator left it open), so that no verdict is stored that nobody gave.
    virtual std::optional<bool> BukmeCatlakSor(int slot, std::optional<double> aci) {
        (void)slot;
        (void)aci;
        return std::nullopt;
    }
    // The press was started from its own panel into page `sayfa`, slot `slot`: the window keeps
    // what it keeps of a start at BAŞLA (the press's check) and returns what to tell the operator,
    // which the run says once the frame is handled (empty: nothing).
    virtual QString PaneldenBasladi(int sayfa, int slot) {
        (void)sayfa;
        (void)slot;
        return {};
    }
    // A question with Yes and No; true for Yes. Without a screen nobody answers: No.
    virtual bool EvetHayir(const QString& baslik, const QString& metin) {
        (void)baslik;
        (void)metin;
        return false;
    }
};

class TestKosusu : public QObject, public link::CerceveHedefi {
    Q_OBJECT
public:
    // Connects the port's receive event to the decoder and its line loss to the run.
    TestKosusu(Definitions& d, platform::SerialPort& port, KosuPenceresi& pencere);
    ~TestKosusu() override;

    // --- the window's handlers
    // BAŞLA for page `sayfa`, slot `slot` (the window's selection). Returns whether the test was
    // started. A force read without
    // load above SifirKuvvetPayi of the expected peak is told first (tare with DARA); the operator
    // may start anyway.
    bool NBaslaClick(int sayfa, int slot);
    // DUR, and the stop routine of every end: sends the stop command and ends the run locally.
    void NDurClick();
    // DARA: the tare command. Returns the bytes written (-1 and nothing sent: port closed).
    qint64 NDaraClick();
    // YENİLE: empties the yield line, reopens the port, releases the ram.
    void BYenileClick(link::SerialSession& oturum);
    // The hold timer's tick (the run's own timer Timer1 calls it once a second while a nut holds).
    void Timer1Timer();
    // The application's idle hook (the window calls it; the run also queues it after a receive
    // event that left nut-test frames waiting).
    void ApplicationEvents1Idle();
    void ISO8982_Idle();

    // The decoder's frame target.
    void CerceveGeldi(const link::Cerceve& c) override;
    // The port closed on its own. The run stops without a message of its own: the session's
    // line-lost message carries HatKopmaNotu(), so that the operator reads one message.
    void HatKoptu();
    // What the run has to add to the line-lost message (the test it stopped, the ram it could not
    // release); empty when the line was lost without a test. Taken once.
    QString HatKopmaNotu();

    // --- state
    Evre evre() const { return evre_; }
    KosuDurumu durum() const { return KabaDurum(evre_); }
    bool calisiyor() const { return durum() == KosuDurumu::Calisiyor; }
    int sayfa() const { return sayfa_; }
    int slot() const { return slot_; }
    link::AlimCozucu& cozucu() { return cozucu_; }
    // The nut test's hold timer; it ticks while the nut holds its proof load.
    const QTimer& Timer1() const { return timer1_; }
    // The hold timer's tick in ms (a second): the simulator's tests run their time faster.
    void setSaniyeMs(int ms) { timer1_.setInterval(ms); }

    // How the last run ended.
    enum class Sonuc {
        Yok,        // no run yet, or one is running
        Degerlendi, // finished: a break or the device's completion (evaluated), or a nut held
        Durdu,      // stopped (operator, device stop, lost line): no result
    };
    Sonuc sonuc() const { return sonuc_; }
    // A test started from the press's own panel is being recorded aside (no slot could take it).
    bool ayriKayitta() const { return sayfa_ != 0 && slot_ == 0; }
    // The last sample number stored (0 before the first).
    int ornekNo() const { return ornekNo_; }
    // The weld's low samples still to come before its break (KaynakKirilmaSayisi at the start).
    int kirilmaSayaci() const { return kirilmaSayaci_; }
    // The seconds the nut has held its proof load (the hold timer's ticks).
    int tutmaSaniyesi() const { return tutmaSaniyesi_; }
    // Sample frames dropped because their sample number was 0.
    int sifirNumaraliOrnek() const { return sifirNumarali_; }

signals:
    // The run ended (evaluated or stopped); `sonuc()` says how.
    void bitti();

private:
    // Why a run stops: the status line it ends with.
    enum class DurmaNedeni {
        Operator,     // DUR, a lost line, the capacity found at the start report
        Kirilma,      // the program found the break
        Deplasman,    // a bend reached its set displacement
        CihazBitirdi, // the press's completion report
        CihazDurdu,   // the press's stop report
        AsiriYuk,     // the capacity was passed or the press reported an overload
    };

    KayitData& kayit();
    QString etiket(int satir) const;
    // A warning in the operator's language; queued when the receive handler or the line-loss
    // signal is running (a modal window must not open inside them).
    void uyar(const QString& metin);
    // The status line, remembering whether it says the test is in progress.
    void durumYaz(DurumMesaji m, int sayi = 0);
    Ayiraclar ayiraclar() const;
    // The start checks of BAŞLA; `sessiz`: without their messages (a start at the press's panel
    // asks whether the selected slot can take it).
    bool baslatmaKontrolleri(int tab, int index, bool sessiz = false);
    // The force the press read while no test ran, against the selected test's expected peak: true
    // to start (within SifirKuvvetPayi, nothing read, or the operator goes on).
    bool sifirKuvvetKontrolu(int tab, int index);
    // The run's state at its start, for page `tab`, slot `index` (0: recorded aside).
    void kosuyuKur(int tab, int index);
    // A start report without a start of ours: the press was started from its own panel.
    void panelBaslangici(const link::Cerceve& c);
    // The offer to keep a test recorded aside in a free slot; true when it went into one (the run
    // then owns that slot). `bitti`: the test ended by its break or completion.
    bool ayriKaydiYerlestir(bool bitti);
    // A message after the receive handler has returned (a modal window must not open inside it).
    void sonraBildir(const QString& metin, bool uyari = true);
    // The run ends without its result (stop, device stop, lost line, capacity): the slot's values as
    // every later reading of the workbook shows them, or the offer for a test recorded aside.
    void kosuDurdu(DurmaNedeni neden = DurmaNedeni::Operator, bool sessiz = false);
    // The force passed the capacity, or the press reported an overload: the stop with its message.
    void kapasiteDurdur(const QString& mesaj);
    // A bend that reached its set displacement: finished, as at a break.
    void deplasmanSonu();

    void baslamaRaporu(const link::Cerceve& c);
    void ornek(const link::Cerceve& c);
    void ornekSakla(const link::Cerceve& c);
    void grafikNoktasi(const link::Cerceve& c, double gerilmeUst);
    void canliGostergeler(const link::Cerceve& c);
    void kirilmaSirasi();
    void tamamlanmaRaporu(const link::Cerceve& c);
    void cihazDurdu();

    // The stop routine; `sonra`: the event that ends the run (its state after the stop); `neden`
    // chooses the status line; `sessiz`: no warning when the stop could not be sent (the line is gone,
    // the session says so). With no run it only sends the stop.
    void durdur(Olay sonra, DurmaNedeni neden = DurmaNedeni::Operator, bool sessiz = false);
    void degerlendirmeyiSirala();
    void Degerlendir();
    void DayanimHesapla();
    void CelikCekmeSonuMesaji();
    void HasirKaynakSonuMesaji();
    void BukmeMuayenesiAl();
    // Writes the slot's results through the one path, then has the window redraw its column.
    void sutunYaz();
    void PistonuBirak();
    void somunCercevesi(const link::Cerceve& c);
    // The one way the state changes; the window hears of a change of its coarse state.
    void gec(Olay olay);
    void bitir(Sonuc s);

    Definitions& d_;
    platform::SerialPort& port_;
    KosuPenceresi& pencere_;
    link::AlimCozucu cozucu_;

    Evre evre_ = Evre::Bosta;
    // The run's page and slot; slot 0 on a page: a test started at the press's panel recorded aside,
    // in ayri_, until the operator gives it a slot.
    int sayfa_ = 0, slot_ = 0;
    // What the run tests, fixed at its start (the window may change the selected type meanwhile).
    Byte tip_ = 0;
    bool hasir_ = false, kaynak_ = false, somun_ = false;
    // Flags that are no state of the run but of the events around it: they hold in any state.
    bool idleSirada_ = false;   // the idle handler is queued
    bool alimda_ = false;       // inside the receive handler or the line-loss signal
    bool devamYazildi_ = false; // the status line says the test is in progress
    bool hatKoptu_ = false;     // the line was lost during this run (no release goes out after it)
    Sonuc sonuc_ = Sonuc::Yok;
    int sifirNumarali_ = 0;
    int ornekNo_ = 0;                 // the last sample number stored
    int kirilmaSayaci_ = 0;           // the weld's low samples still to come
    int gostergeSayaci_ = 0;          // live values frames since the displays were last written
    int somunGostergesi_ = 0;         // nut frames since the displays were last written
    int tutmaSaniyesi_ = 0;           // seconds the nut has held
    eval::Evaluation degerlendirme_;  // of the run's slot, at its end
    std::unique_ptr<KayitData> ayri_; // 83 kB: made when first needed
    QString hatNotu_;
    std::optional<double> kapasite_; // N, the press's capacity for this run
    std::optional<Integer> bostaKuvvet_; // N, the last force read while no test ran (live values)
    QTimer timer1_;                  // the nut test's hold timer
};

} // namespace kts::run
