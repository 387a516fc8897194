// Peak memory (resident set, VmHWM of /proc) of the program with a full workbook open (90 tests of
// 5000 samples, welded mesh), its page drawn and the report rendered, measured two ways:
//  - BM_BellekUcAdim: this process, doing what the program does with the real objects: the main
//    window and the windows created once after it (as main() creates them), shown; the workbook
//    opened through the open command and the window painted; the report printed to PDF through the
//    print command and its options window. Counters give the peak after each step and, first, of
//    the bare QApplication. It runs once and first: VmHWM only ever grows within a process.
//  - BM_BellekProgramSureci: the real kts812 process started with the workbook on its command line,
//    peak resident set when its page is drawn (the report needs an operator at the print window).
//
//   bench_memory_bench [benchmark flags]
#include "app/testhooks/start_probe.h"
#include "bench/full_workbook.h"
#include "bench/program_process.h"
#include "bench/program_windows.h"
#include "bench/qt_main.h"
#include "platform/scripted_dialogs.h"
#include "reports/ui/print_options.h"
#include "reports/ui/yazici.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kts;

namespace {

app::ui::ProcessFigures bosUygulama; // after the QApplication, before anything of the program

double MB(long kb) {
    return double(kb) / 1024;
}

// The resident set by kind of mapping (/proc/self/smaps), in kB: where the memory goes.
struct RssDagilimi {
    long anonim = 0, qt = 0, kitapliklar = 0, yazitipleri = 0, diger = 0;
};
RssDagilimi RssDagilimiOku() {
    RssDagilimi r;
    QFile f(QStringLiteral("/proc/self/smaps"));
    if (!f.open(QIODevice::ReadOnly)) return r;
    long* hedef = &r.diger;
    for (const QByteArray& satir : f.readAll().split('\n')) {
        const QList<QByteArray> alan = satir.simplified().split(' ');
        if (alan.size() >= 5 && alan[0].contains('-') && !alan[0].endsWith(':')) { // a mapping's header
            const QByteArray yol = alan.size() >= 6 ? alan[5] : QByteArray();
            if (yol.isEmpty() || yol.startsWith('['))
                hedef = &r.anonim;
            else if (yol.contains("libQt6"))
                hedef = &r.qt;
            else if (yol.contains(".so"))
                hedef = &r.kitapliklar;
            else if (yol.contains("font"))
                hedef = &r.yazitipleri;
            else
                hedef = &r.diger;
        } else if (alan.size() >= 2 && alan[0] == "Rss:") {
            *hedef += alan[1].toLong();
        }
    }
    return r;
}

void BM_BellekUcAdim(benchmark::State& state) {
    static bool calisti = false;
    if (calisti) {
        state.SkipWithError("runs once per process (the peak only grows)");
        return;
    }
    calisti = true;
    bench::YeniKlasor k;
    const QString kitap = bench::TamHasirKitabiYaz(k.dir.path());
    // KTS_BENCH_PDF=FILE.pdf keeps the report, to look at what was measured.
    const QString pdf = qEnvironmentVariableIsSet("KTS_BENCH_PDF")
                            ? QFileInfo(qEnvironmentVariable("KTS_BENCH_PDF")).absoluteFilePath()
                            : QDir(k.dir.path()).filePath(QStringLiteral("rapor.pdf"));
    if (!k.hazir || kitap.isEmpty()) {
        state.SkipWithError("working folder not prepared");
        return;
    }
    // Writing the workbook took memory that the program never holds: the peak is set back to the
    // resident set of now (Linux's clear_refs 5) before the program's objects are made.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1) {
        state.SkipWithError("peak not reset (/proc/self/clear_refs)");
        return;
    }
    clearRefs.close();
    const app::ui::ProcessFigures hazir = app::ui::CurrentProcessFigures();
    // The program runs in its working folder (the configuration names the material file in it).
    const QString oncekiKlasor = QDir::currentPath();
    QDir::setCurrent(k.dir.path());
    app::ui::ProcessFigures tanimlar, kuruldu, basla, ac, rapor;
    RssDagilimi dagilim;
    QString dialogsShown;
    for (auto _ : state) {
        auto d = std::make_unique<Definitions>();
        platform::ScriptedDialogs dialogs;
        tanimlar = app::ui::CurrentProcessFigures();
        bench::ProgramPencereleri p(*d, dialogs, k.dir.path());
        kuruldu = app::ui::CurrentProcessFigures();
        if (!p.goster()) {
            state.SkipWithError("main window not shown");
            return;
        }
        basla = app::ui::CurrentProcessFigures();

        dialogs.acilacaklar.push_back(kitap);
        p.form->FileOpen1Execute();
        if (!HasirTesti(*d) || d->KTSKayit[3][30].SonIndex != NumuneSayisi) {
            state.SkipWithError("workbook not opened");
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        p.form->repaint(); // the page drawn on the screen
        ac = app::ui::CurrentProcessFigures();

        auto* yazici = p.form->findChild<reports::ui::TYazici*>();
        if (!yazici) {
            state.SkipWithError("no print command");
            return;
        }
        // Printed twice into PDF files: every test (the page then has no room for the charts), and
        // nine tests of each page, whose charts are drawn.
        int ilk = 30;
        yazici->goster = [&ilk](QDialog& w) {
            auto* secenek = qobject_cast<reports::ui::THYSecenekleri*>(&w);
            if (!secenek) return 0;
            for (int t = 1; t <= 30; ++t) {
                secenek->D1[t]->setChecked(t <= ilk);
                secenek->D2[t]->setChecked(t <= ilk);
            }
            secenek->ydTamamClick(reports::ui::Cikti::Pdf);
            return secenek->Sonuc != 0 ? 1 : 0;
        };
        for (const int n : {30, 9}) {
            ilk = n;
            const QString dosya =
                n == 30 ? pdf : QString(pdf).replace(QStringLiteral(".pdf"), QStringLiteral("-9.pdf"));
            dialogs.kaydedilecekler.push_back(dosya);
            dialogs.shown.clear();
            p.form->PrintButonClick();
            const QString soylenen = dialogs.shown.join(u'\n');
            dialogsShown += soylenen + u'\n';
            if (QFileInfo(dosya).size() < 10000 || soylenen.contains(QStringLiteral("Hata:")) ||
                (n == 9 && soylenen.contains(QStringLiteral("Grafik sayfaya sığmadığı")))) {
                state.SkipWithError(
                    qPrintable(QStringLiteral("report not written as expected: ") + soylenen));
                return;
            }
        }
        rapor = app::ui::CurrentProcessFigures();
        dagilim = RssDagilimiOku();
        d->DosyaDegisti = false;
    }
    QDir::setCurrent(oncekiKlasor);
    state.counters["0_qapp_hwm_MB"] = MB(bosUygulama.hwmKb);
    state.counters["0_before_hwm_MB"] = MB(hazir.hwmKb);
    state.counters["0_definitions_hwm_MB"] = MB(tanimlar.hwmKb);
    state.counters["1_windows_built_hwm_MB"] = MB(kuruldu.hwmKb);
    state.counters["1_shown_hwm_MB"] = MB(basla.hwmKb);
    state.counters["1_shown_rss_MB"] = MB(basla.rssKb);
    state.counters["2_open_drawn_hwm_MB"] = MB(ac.hwmKb);
    state.counters["2_open_drawn_rss_MB"] = MB(ac.rssKb);
    state.counters["3_report_hwm_MB"] = MB(rapor.hwmKb);
    state.counters["3_report_rss_MB"] = MB(rapor.rssKb);
    // The resident set at the end, by kind: anonymous (heap, the workbook's records, pixmaps), the Qt
    // libraries, the other libraries, font files, the rest.
    state.counters["rss_anon_MB"] = MB(dagilim.anonim);
    state.counters["rss_qt_libs_MB"] = MB(dagilim.qt);
    state.counters["rss_other_libs_MB"] = MB(dagilim.kitapliklar);
    state.counters["rss_fonts_MB"] = MB(dagilim.yazitipleri);
    state.counters["rss_rest_MB"] = MB(dagilim.diger);
    state.SetLabel(qPrintable(QStringLiteral("report PDF %1 kB").arg(QFileInfo(pdf).size() / 1024)));
    if (qEnvironmentVariableIsSet("KTS_BENCH_PDF")) std::fprintf(stderr, "%s\n", qPrintable(dialogsShown));
}
BENCHMARK(BM_BellekUcAdim)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BellekProgramSureci(benchmark::State& state) {
    bench::YeniKlasor k;
    const QString kitap = bench::TamHasirKitabiYaz(k.dir.path());
    if (!k.hazir || kitap.isEmpty()) {
        state.SkipWithError("working folder not prepared");
        return;
    }
    double hwm = 0, rss = 0, enFazla = 0;
    for (auto _ : state) {
        const bench::ProgramOlcumu o =
            bench::ProgramiOlc(QStringLiteral(KTS812_PROGRAM), k.dir.path(), {kitap});
        if (!o.hata.isEmpty() || !o.baslik.endsWith(QStringLiteral("tam_hasir.kts"))) {
            state.SkipWithError(
                qPrintable(o.hata.isEmpty() ? QStringLiteral("not opened: ") + o.baslik : o.hata));
            return;
        }
        hwm = std::max(hwm, MB(o.drawn.hwmKb));
        rss = std::max(rss, MB(o.drawn.rssKb));
        enFazla = std::max(enFazla, MB(o.maxRssKb));
    }
    state.counters["drawn_hwm_MB"] = hwm;
    state.counters["drawn_rss_MB"] = rss;
    state.counters["exit_maxrss_MB"] = enFazla; // up to the process's end (wait4)
    state.SetLabel(qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
}
BENCHMARK(BM_BellekProgramSureci)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::QtBenchMain<QApplication>(argc, argv, [] { bosUygulama = app::ui::CurrentProcessFigures(); });
}
