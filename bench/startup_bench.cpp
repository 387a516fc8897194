// Start-up as the operator has it: the real kts812 process started in a new user's working folder
// (the starter files of kts-tool) until its main window's first frame is on the screen, and the same
// with a full workbook named on the command line (90 tests of 5000 samples) until its page is drawn.
// Times are real time from the spawn; the cpu_ms counter is the program's own CPU time at that
// point, hwm_MB its peak resident set. In-process beside them: the main window and the windows
// created once after it, as main() creates them, up to the first frame.
//
//   bench_startup_bench [benchmark flags]   (QT_QPA_PLATFORM and DISPLAY are passed to the program;
//                                             offscreen when QT_QPA_PLATFORM is not set)
#include "bench/full_workbook.h"
#include "bench/program_process.h"
#include "bench/program_windows.h"
#include "bench/qt_main.h"
#include "i18n/ui/dialogs_qt.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kts;

namespace {

void ProgramOlcumu(benchmark::State& state, bool kitapla) {
    bench::YeniKlasor k;
    const QString kitap = kitapla ? bench::TamHasirKitabiYaz(k.dir.path()) : QString();
    if (!k.hazir || (kitapla && kitap.isEmpty())) {
        state.SkipWithError("working folder not prepared");
        return;
    }
    double cpu = 0, hwm = 0;
    for (auto _ : state) {
        const bench::ProgramOlcumu o = bench::ProgramiOlc(QStringLiteral(KTS812_PROGRAM), k.dir.path(),
                                                          kitapla ? QStringList{kitap} : QStringList{});
        if (!o.hata.isEmpty() || (kitapla && !o.baslik.endsWith(QStringLiteral("tam_hasir.kts")))) {
            state.SkipWithError(
                qPrintable(o.hata.isEmpty() ? QStringLiteral("not opened: ") + o.baslik : o.hata));
            break;
        }
        const bench::ProbeSatiri& l = kitapla ? o.drawn : o.shown;
        state.SetIterationTime(l.duvarMs / 1000);
        cpu += l.cpuMs;
        hwm = std::max(hwm, double(l.hwmKb));
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["hwm_MB"] = hwm / 1024;
    state.SetLabel(qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
}

void BM_ProgramIlkPencere(benchmark::State& state) {
    ProgramOlcumu(state, false);
}
BENCHMARK(BM_ProgramIlkPencere)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ProgramTamKitapSayfasi(benchmark::State& state) {
    ProgramOlcumu(state, true);
}
BENCHMARK(BM_ProgramTamKitapSayfasi)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_PencereleriKurVeGoster(benchmark::State& state) {
    bench::YeniKlasor k;
    if (!k.hazir) {
        state.SkipWithError("working folder not prepared");
        return;
    }
    for (auto _ : state) {
        auto d = std::make_unique<Definitions>();
        auto dialogs = std::make_unique<i18n::DialogsQt>(nullptr);
        dialogs->setDilSecenek(&d->DilSecenek);
        auto p = std::make_unique<bench::ProgramPencereleri>(*d, *dialogs, k.dir.path());
        dialogs->setMainWindow(p->form.get());
        if (!p->goster()) {
            state.SkipWithError("main window not shown");
            break;
        }
        state.PauseTiming();
        p.reset();
        dialogs.reset();
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PencereleriKurVeGoster)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kts::bench::QtBenchMain<QApplication>(argc, argv); }
