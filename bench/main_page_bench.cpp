// Setting up a page of the main window: 30 tests of 5000 samples each. The column routines alone
// (cells, results and curve points), and the whole page set-up of the window with the drawn chart
// rendered once afterwards, which is what the operator waits for after a tab change or an open.
#include "app/results_table.h"
#include "app/ui/main_form.h"
#include "bench/qt_main.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/chart_qt.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace kts;

namespace {

// Tension curves without a falling tail, so that the trimming removes nothing and every redraw
// does the same work.
void SayfayiDoldur(Definitions& d) {
    for (int t = 1; t <= KullanilanSlot; ++t) {
        KayitData& R = d.KTSKayit[1][t];
        R.KayitDolu = 7;
        R.TestTab = 1;
        R.TestIndex = Byte(t);
        R.TestTipi = TestTipleri::TS708_Demir;
        R.AnmaCapiB = 8 + t % 5 * 2;
        R.KesitB = 3.14159 * R.AnmaCapiB * R.AnmaCapiB / 4;
        R.Akma = 420 + t;
        R.SonIndex = NumuneSayisi;
        for (int i = 1; i <= NumuneSayisi; ++i) {
            const double e = i * 0.03;
            R.Kuvvet[i] = Integer(R.KesitB * (450 + t + 150 * (1 - std::exp(-e / 20))));
            R.Kanal2[i] = Integer(e * 1000);
        }
    }
}

struct SayacBaglanti : app::TabloBaglantisi {
    long long noktalar = 0;
    void BilgiYaz(int, const QString&) override {}
    void NotEkle(const QString&) override {}
    void EgriNoktasi(app::EgriTuru, int, double, double) override { ++noktalar; }
};

void BM_SutunRutinleri(benchmark::State& state) {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    SayfayiDoldur(*d);
    app::Izgara g;
    SayacBaglanti b;
    app::SonucTablosu tablo(*d, g, b);
    for (auto _ : state) {
        for (int t = 1; t <= KullanilanSlot; ++t) tablo.DeneyTablosuYaz(1, t);
        benchmark::DoNotOptimize(g(31, 1));
    }
    state.counters["points/page"] = double(b.noktalar) / double(state.iterations());
}
BENCHMARK(BM_SutunRutinleri)->Unit(benchmark::kMillisecond);

void BM_SayfaKurulumuVeCizim(benchmark::State& state) {
    QTemporaryDir klasor;
    auto d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    app::ui::TKTS812AppForm form(*d, dialogs, std::make_unique<platform::MemoryPort>(), klasor.path());
    form.FormActivate();
    SayfayiDoldur(*d);
    form.NTS708_DemirCekme->setChecked(true);
    form.BTestSecClick();
    form.resize(form.size());
    for (auto _ : state) {
        form.TabDegisti();
        QPixmap p = form.Chart1->grab();  // the page as the operator sees it
        benchmark::DoNotOptimize(p);
    }
    d->DosyaDegisti = false;
}
BENCHMARK(BM_SayfaKurulumuVeCizim)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kts::bench::QtBenchMain<QApplication>(argc, argv); }
