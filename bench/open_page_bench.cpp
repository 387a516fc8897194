// Opening a full workbook (90 tests of 5000 samples, welded mesh) through the main window's open
// command, as the operator does it: the file chosen in the open dialog, read, the page of its first
// tab set up (results table and the 30 curves of the chart) and the whole window rendered. Beside it,
// the same open without rendering. The file read alone is bench_workbook_bench's BM_Ac; the page
// set-up from a workbook in memory is bench_main_page_bench's BM_SayfaKurulumuVeCizim.
#include "app/ui/main_form.h"
#include "app/testhooks/start_probe.h"
#include "bench/full_workbook.h"
#include "bench/qt_main.h"
#include "model/test_types.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace kts;

namespace {

struct Pencere {
    QTemporaryDir klasor;
    QString kitap = bench::TamHasirKitabiYaz(klasor.path());
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    app::ui::TKTS812AppForm form{*d, dialogs, std::make_unique<platform::MemoryPort>(), klasor.path()};

    // Shown, and its first activation done.
    bool goster() {
        bool gosterildi = false;
        new app::ui::FirstShowProbe(form, [&] { gosterildi = true; });
        form.show();
        QElapsedTimer t;
        t.start();
        while (!gosterildi && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        return gosterildi;
    }
    // The open command with the file chosen in its dialog; true when the full workbook is shown.
    bool ac() {
        dialogs.acilacaklar.push_back(kitap);
        try {
            form.FileOpen1Execute();
        } catch (const std::exception&) { // a question the open was not expected to ask
            return false;
        }
        return HasirTesti(*d) && d->KTSKayit[3][30].SonIndex == NumuneSayisi && !d->DosyaDegisti;
    }
};

void BM_KitapAcVeSayfaCiz(benchmark::State& state) {
    Pencere p;
    if (p.kitap.isEmpty() || !p.goster()) {
        state.SkipWithError("window not set up");
        return;
    }
    const bool ciz = state.range(0) == 1;
    for (auto _ : state) {
        if (!p.ac()) {
            state.SkipWithError("workbook not opened");
            break;
        }
        if (ciz) {
            QPixmap resim = p.form.grab(); // the window as the operator sees it after the open
            benchmark::DoNotOptimize(resim);
        }
    }
    // KTS_BENCH_SHOT=FILE.png keeps the last picture, to look at what was measured.
    if (ciz && qEnvironmentVariableIsSet("KTS_BENCH_SHOT"))
        p.form.grab().save(qEnvironmentVariable("KTS_BENCH_SHOT"));
    state.SetLabel(ciz ? "open, page set up, window rendered" : "open and page set-up, not rendered");
}
BENCHMARK(BM_KitapAcVeSayfaCiz)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kts::bench::QtBenchMain<QApplication>(argc, argv); }
