// The evaluator on one full curve of 5000 samples (a hot-rolled bar with its yield drop, and a
// cold-worked one read at Rp0.2), and the re-evaluation of a whole workbook of 90 finished tests
// of 5000 samples each through the one path that writes results, as opening a workbook does.
#include "bench/full_workbook.h"
#include "eval/evaluation.h"
#include "run/sonuclar.h"
#include "tests/eval/curves.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace kts;

namespace {

constexpr std::size_t Ornekler = NumuneSayisi;

// The record holds 5000 samples: the last few of the necking past them are left off, as the
// record would. Empty when the curve falls short of a full record.
eval::test::Samples tamKayit(eval::test::Samples c) {
    if (c.force.size() < Ornekler) return {};
    c.force.resize(Ornekler);
    c.extension.resize(Ornekler);
    return c;
}

// A hot-rolled bar of 100 mm² on 200 mm sampled densely enough to fill the record: the curve runs
// for about 110 s of test time, so 46 samples a second give a little over 5000.
eval::test::Samples sicakHaddelenmis() {
    eval::test::CurveShape s = eval::test::rebar({});
    s.hz = 46;
    return tamKayit(eval::test::sample(s));
}

// A cold-worked bar without a yield point: some 4850 steps of stress up to Rm, then the necking
// to 8 % strain in steps of 0.025 %.
eval::test::Samples soguk() {
    eval::test::RoundedShape r;
    r.epsFracture = 0.08;
    return tamKayit(eval::test::roundedCurve(r, 100, 200, 200000, 0.1237));
}

void degerlendir(benchmark::State& state, const eval::test::Samples& c) {
    eval::Input in;
    in.force = c.force;
    in.extension = c.extension;
    in.S0 = 100;
    in.L0 = 200;
    in.broke = true;
    in.kind = eval::Kind::Rebar;
    const eval::Evaluation ev = eval::evaluate(in);
    if (c.force.size() != Ornekler || !ev.Re || !ev.Agt || !ev.proposedLu)
        state.SkipWithError("the curve does not fill the record or does not evaluate fully");
    for (auto _ : state) {
        const eval::Evaluation e = eval::evaluate(in);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(c.force.size()));
}

void BM_EvaluateHotRolled(benchmark::State& state) {
    degerlendir(state, sicakHaddelenmis());
}

void BM_EvaluateColdWorked(benchmark::State& state) {
    degerlendir(state, soguk());
}

// The full mesh workbook: page 1 wire tension, pages 2 and 3 weld shear, 90 curves of 5000
// samples. Re-evaluating it stores the same results again, so every iteration does the same work.
void BM_TumSonuclariYaz(benchmark::State& state) {
    auto d = std::make_unique<Definitions>();
    bench::TamHasirKitabi(*d);
    for (auto _ : state) {
        run::TumSonuclariYaz(*d);
        benchmark::DoNotOptimize(d->KTSKayit[1][1].Akma);
    }
}

} // namespace

BENCHMARK(BM_EvaluateHotRolled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateColdWorked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TumSonuclariYaz)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
