// One sample through the whole run path: decode, store, peak, break check, the displays of every
// third sample and the chart point (the chart page's own routine on the state-only chart), beside
// the decoder alone. Time per sample, amortised over receive events of one frame each.
#include "app/chart_page.h"
#include "link/frame_codec.h"
#include "link/receive_decoder.h"
#include "model/numbers.h"
#include "platform/chart_model.h"
#include "platform/memory_port.h"
#include "run/kosu.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

using namespace kts;

namespace {

constexpr int Ornekler = 1000;

// Sample frames 1..1000 whose force never falls below 40 % of the peak.
std::string hat() {
    std::string s;
    for (int k = 1; k <= Ornekler; ++k) {
        const auto b = link::packSample(std::uint16_t(k), 30000 + 10 * k, 50 * k, 48 * k, 0);
        s += link::buildFrame(2, b.data(), b.size());
    }
    return s;
}

// The window as the run sees it: display texts kept, points into the chart model.
struct Pencere : run::KosuPenceresi {
    Definitions& d;
    platform::ChartModel chart;
    std::array<QString, 5> gosterge;
    QString durum;
    explicit Pencere(Definitions& d) : d(d) {}
    void GostergeYaz(run::Gosterge g, std::optional<run::Okuma> o) override {
        gosterge[std::size_t(g)] = run::OkumaMetni(o, Ayiraclar{d.DecimalSeparator, d.ThousandSeparator});
    }
    void DurumYaz(run::DurumMesaji m, int sayi) override { durum = run::DurumMetni(m, d.DilSecenek, sayi); }
    void GrafikNoktasi(run::Egri, int slot, double x, double y) override {
        app::CetvelGraph_ciz(d, chart, Byte(slot), x, y);
    }
    void EgriBosalt(int s) override { chart.clearSeries(s); }
    void AkmaCizgisi(int, double, double) override {}
    void AkmaCizgisiniSil() override {}
    void KontrolDurumu(run::KosuDurumu) override {}
    std::optional<double> SonBoySor(double o) override { return o; }
    void Bilgi(const QString&) override {}
    void Uyari(const QString&, const QString&) override {}
    void SutunYaz(int, int) override {}
    QString BugunKisaTarih() override { return QStringLiteral("13.12.2026"); }
    std::pair<int, int> SeciliSlot() override { return {1, 1}; }
};

void BM_DecoderAlone(benchmark::State& state) {
    const std::string line = hat();
    const std::size_t cerceve = line.size() / Ornekler;
    auto d = std::make_unique<Definitions>();
    link::AlimCozucu cozucu(*d);
    for (auto _ : state) {
        for (std::size_t at = 0; at < line.size(); at += cerceve)
            cozucu.Al(line.data() + at, cerceve);
        benchmark::DoNotOptimize(d->RdBuf.Kanal1);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * Ornekler);
}

void BM_WholeRunPath(benchmark::State& state) {
    const std::string line = hat();
    const std::size_t cerceve = line.size() / Ornekler;
    auto d = std::make_unique<Definitions>();
    platform::MemoryPort port;
    port.systemPorts = {QStringLiteral("COM1")};
    port.setPortName(QStringLiteral("COM1"));
    port.open({});
    Pencere pencere(*d);
    run::TestKosusu kosu(*d, port, pencere);
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    KayitData& R = d->KTSKayit[1][1];
    R.KayitDolu = KayitKuruldu;
    R.AnmaCapiB = 12;
    R.KesitB = 113.1;
    R.DayanimCarpani = 1;
    R.DayanimBoleni = 113.1;
    R.Kirilma = 40;
    if (!kosu.NBaslaClick(1, 1)) state.SkipWithError("the run did not start");
    for (auto _ : state) {
        for (std::size_t at = 0; at < line.size(); at += cerceve)
            kosu.cozucu().Al(line.data() + at, cerceve);
        pencere.chart.clearSeries(1); // one test's curve at a time
    }
    if (!kosu.calisiyor() || R.SonIndex != Ornekler) state.SkipWithError("the run ended or lost samples");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * Ornekler);
}

BENCHMARK(BM_DecoderAlone);
BENCHMARK(BM_WholeRunPath);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
