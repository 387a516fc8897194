// Receive decoder throughput: sample frames through the ring, frames per second and bytes of line
// text per second, with the frames only decoded or also dispatched to a handler that stores them
// as the test run does.
#include "link/frame_codec.h"
#include "link/receive_decoder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace kts;
using namespace kts::link;

namespace {

constexpr int FramesPerBatch = 1000;

std::string sampleLine() {
    std::string s;
    for (int k = 1; k <= FramesPerBatch; ++k) {
        const auto b = packSample(std::uint16_t(k), 20000 + 37 * k, 50 * k, 48 * k, 0);
        s += buildFrame(2, b.data(), b.size());
    }
    return s;
}

// Stores each sample into the record and watches the peak and the break, as the run's handler.
struct Saklayici : CerceveHedefi {
    explicit Saklayici(Definitions& d) : d(d) {}
    Definitions& d;
    Word ornekNo = 0;
    bool kirildi = false;
    void CerceveGeldi(const Cerceve& c) override {
        KayitData& R = d.KTSKayit[1][1];
        const Word i = Word(c.DataWord > 5000 ? 5000 : (c.DataWord == 0 ? 1 : c.DataWord));
        ornekNo = i;
        R.SonIndex = i;
        R.Kuvvet[i] = c.Kanal1;
        R.Kanal2[i] = c.Kanal2;
        R.Kanal3[i] = c.Kanal3;
        R.Kanal4[i] = c.Kanal4;
        if (R.KKuvveti < c.Kanal1)
            R.KKuvveti = c.Kanal1;
        else
            kirildi = c.Kanal1 < std::int64_t(R.KKuvveti) * 40 / 100;
    }
};

void run(benchmark::State& state, bool dispatch) {
    const std::string line = sampleLine();
    const std::size_t chunk = std::size_t(state.range(0));
    auto d = std::make_unique<Definitions>();
    Saklayici saklayici(*d);
    AlimCozucu cozucu(*d, dispatch ? &saklayici : nullptr);
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (std::size_t at = 0; at < line.size(); at += chunk) {
            frames += cozucu.Al(line.data() + at, std::min(chunk, line.size() - at));
        }
        benchmark::DoNotOptimize(d->RdBuf.Kanal1);
    }
    if (frames != std::int64_t(state.iterations()) * FramesPerBatch) state.SkipWithError("frames lost");
    state.SetItemsProcessed(frames);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(line.size()));
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

void BM_DecodeOnly(benchmark::State& state) {
    run(state, false);
}
void BM_DecodeAndDispatch(benchmark::State& state) {
    run(state, true);
}

// Receive events of one frame, of a typical USB adapter read and of a large backlog.
BENCHMARK(BM_DecodeOnly)->Arg(43)->Arg(256)->Arg(4096);
BENCHMARK(BM_DecodeAndDispatch)->Arg(43)->Arg(256)->Arg(4096);

} // namespace

BENCHMARK_MAIN();
