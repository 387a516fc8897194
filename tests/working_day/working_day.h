#pragma once
// What the working-day tests share: kts-press-sim as its own process on a pseudo-terminal, a main
// window on a port to it in a folder of its own, the end-of-test window answered as the operator
// does, the workbook opened again in a second window, the report printed with kts-tool and read
// back with pdftotext, and the samples of a clean run set against those of a damaged one.
#include "app/ui/main_form.h"
#include "model/definitions.h"
#include "platform/scripted_dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace kts::working_day {

inline constexpr double Hiz = 40;     // the simulator's test time runs this much faster than real time
inline constexpr int SinirMs = 60000; // generous: a loaded machine must not fail a day

template <typename F> bool bekle(F kosul, int ms = SinirMs) {
    QElapsedTimer t;
    t.start();
    while (!kosul()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// As the tables write a number: the program's own rounding (half away from zero on the decimal).
QString F2(double v);
QString Bicim(const char* bicim, double v);

// kts-press-sim as its own process on a pseudo-terminal; at its end it names, for every test it
// ran, the samples it sent with a bad checksum and the peak.
struct Simulator {
    struct Test {
        std::set<int> bozuk;
        double tepe = -1, tepeUzama = -1;
        int ornekler = -1, tepeOrnegi = -1;
        // The model's own values (its "truth" line), N/mm² of its own section: -1 when absent.
        double alan = -1, olcuBoyu = -1, ReH = -1, ReL = -1, Rp02 = -1, Rm = -1, Agt = -1;
        // The yield a product standard reports: ReH, or Rp0.2 without a yield phenomenon; as a
        // stress on `kesit` mm² (the section the program divides by).
        double Re(double kesit) const { return (ReH > 0 ? ReH : Rp02) * alan / kesit; }
    };
    QProcess p;
    QString link;
    std::vector<Test> testler; // in the order they were started
    // The last test's, as most days run one.
    std::set<int> bozuk;
    double tepe = -1, tepeUzama = -1;
    int ornekler = -1, tepeOrnegi = -1;

    bool baslat(const QString& klasor, const QString& hatalar, QStringList ek = {});
    bool bitir();
    ~Simulator();
};

// A stored test against the one the device ran: the peak it measured, at its sample and extension,
// unless the frame that carried the peak was sent damaged; never more samples than it sent.
void CihazaGore(const Simulator::Test& s, const KayitData& R);

// A grade of ribbed bar as the material window leaves it in the working records.
void MalzemeKoy(Definitions& d, const QString& ad);

// One workbook's day: a main window on a port to the simulator, in a folder of its own.
class IsGunu {
public:
    QTemporaryDir klasor;
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<app::ui::TKTS812AppForm> form;
    QString malzeme = QStringLiteral("B420C"); // the grade the material window gives
    QString oneri;                             // the final length the end-of-test window proposed
    QString sonBoyYaz; // typed into the end-of-test window over the proposal; empty: the proposal stays
    int sonPencere = 0;

    // The window on `link`; the building and material windows stubbed through the flow's seam.
    void ac(const QString& link);
    // The window on `link` as ac() without stubs: the building and material windows are the real
    // ones of the reference data.
    void acGercekPencerelerle(const QString& link);
    void tipSec(QRadioButton* r);
    // YENİ TEST on column `sutun` (slot sutun - 1), the specimen window filled by `doldur` once open.
    void yeniTest(int sutun, std::function<void()> doldur);
    // BAŞLA, the run to its end; the end-of-test window takes its proposal as it stands.
    bool calistir();
    QString gosterilenler() const { return dialogs.shown.join('\n'); }
};

// Windows that open one after the other, each modal and opened by the command of the one before
// (the building, material and specimen windows of YENİ TEST): each step waits until its window is
// shown, then acts on it. A window still open when the time is up is closed, so that a step that did
// not close its window fails the test instead of hanging it.
class PencereAdimlari : public QObject {
public:
    void ekle(QWidget* pencere, std::function<void()> adim) {
        adimlar_.push_back({pencere, std::move(adim)});
    }
    void baslat();
    int yapilan() const { return int(sira_); }

private:
    void tik();
    std::vector<std::pair<QWidget*, std::function<void()>>> adimlar_;
    std::size_t sira_ = 0;
    QElapsedTimer saat_;
};

QString PdfMetni(const QString& pdf);

// `kts-tool report WORKBOOK PDF ARGS...`: its exit code, and its error output in `hata`.
int RaporYaz(const QString& dosya, const QString& pdf, const QStringList& ek, QString* hata);

// A saved workbook opened by a second main window holds the record byte for byte.
void AcVeKarsilastir(const QString& dosya, int tab, int slot, const KayitData& R);

// The stored samples of a run over a damaged line against those of a clean run: every sample the
// simulator sent intact is stored with the same force, extension and ram reading at the same index;
// a sample sent with a bad checksum is not stored (its place stays 0), and the run's last stored
// sample is the clean run's last one that came intact.
void AyniOrnekler(const KayitData& temiz, const KayitData& hatali, const std::set<int>& bozuk);

// A stored record and the samples the simulator damaged while sending it.
struct GunSonucu {
    std::unique_ptr<KayitData> R = std::make_unique<KayitData>();
    std::set<int> bozuk;
};

// The line faults of the second run of every day.
inline const QString HasarliHat = QStringLiteral("noise,split,burst,badsum=15");

// A day's end: its record and damaged samples kept for the comparison of the two runs, frames with
// a bad checksum sent exactly when the line was to damage them, and the workbook let go unsaved.
void GunuBitir(IsGunu& g, const KayitData& R, const std::set<int>& bozuk, const QString& hatalar,
               GunSonucu& sonuc);

// `kts-tool report WORKBOOK PDF ARGS...` read back with pdftotext: it must succeed and hold every
// one of `degerler`.
void RapordaOlmali(const QString& dosya, const QString& pdf, const QStringList& ek,
                   const QStringList& degerler);

// A day run twice, over a clean line and then over a damaged one (`HasarliHat`), each into its own
// result. False when either run failed fatally.
template <typename Sonuc, typename Gun> bool IkiGun(Gun gun, Sonuc& temiz, Sonuc& hatali) {
    gun(QString(), temiz);
    if (::testing::Test::HasFatalFailure()) return false;
    gun(HasarliHat, hatali);
    return !::testing::Test::HasFatalFailure();
}

} // namespace kts::working_day
