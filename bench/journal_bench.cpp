// The journal's cost, all of it on the timer and none in the sample path:
//  - one second of a running test at the line's sample rate (10 samples a second, two journal
//    updates), beside an empty workbook and beside a full one (89 finished tests);
//  - an update when nothing changed (the comparison alone), on a full workbook, also with the notes
//    memo full (90 lines of 110 characters) handed over as the keeper does at each tick;
//  - a finished 5000-sample slot going into the journal, and a journal beginning with a full
//    workbook (the first change after a save).
// Each update that writes ends with fdatasync on the folder's disk (the working folder: the current
// folder, as in the workbook benchmark).
#include "model/journal.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kts;

constexpr int OrnekHizi = 10;     // sample frames per second on the line
constexpr int GuncellemeHizi = 2; // journal updates per second

struct Ortam {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/kts-bench-XXXXXX")};
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    Journal j{*d, dir.filePath(QString::fromLatin1(JournalFileName))};

    void doldur(KayitData& r, int p, int t, int n) {
        r.KayitDolu = 7;
        r.TestTab = Byte(p);
        r.TestIndex = Byte(t);
        r.TestTipi = '@';
        r.SonIndex = Word(n);
        for (int k = 1; k <= n; ++k) {
            r.Kuvvet[k] = k * 31 + t;
            r.Kanal2[k] = k * 7;
            r.Kanal3[k] = k * 3;
            r.Kanal4[k] = k;
        }
    }
    explicit Ortam(bool dolu) {
        if (dolu)
            for (int p = 1; p <= SayfaSayisi; ++p)
                for (int t = 1; t <= KullanilanSlot; ++t)
                    doldur(d->KTSKayit[p][t], p, t, NumuneSayisi);
        calistir();
    }
    // A running test in slot 1 of page 1, from its first sample.
    void calistir() {
        KayitData& r = d->KTSKayit[1][1];
        r = KayitData{};
        r.KayitDolu = 3;
        r.TestTab = 1;
        r.TestIndex = 1;
        j.setRunning({1, 1});
        d->DosyaDegisti = true;
        if (!j.update() || !j.sync()) std::abort();
    }
    void ornek() {
        KayitData& r = d->KTSKayit[1][1];
        const int i = r.SonIndex + 1;
        r.Kuvvet[i] = 20000 + 37 * i;
        r.Kanal2[i] = 50 * i;
        r.Kanal3[i] = 48 * i;
        r.Kanal4[i] = 0;
        r.SonIndex = Word(i);
        r.KKuvveti = std::max(r.KKuvveti, r.Kuvvet[i]);
    }
};

void BM_JournalSecondOfTest(benchmark::State& state) {
    Ortam o(state.range(0) != 0);
    qint64 yazilan = 0;
    for (auto _ : state) {
        if (o.d->KTSKayit[1][1].SonIndex + OrnekHizi > NumuneSayisi) {
            state.PauseTiming();
            o.calistir();
            state.ResumeTiming();
        }
        for (int u = 0; u < GuncellemeHizi; ++u) {
            for (int k = 0; k < OrnekHizi / GuncellemeHizi; ++k)
                o.ornek();
            if (!o.j.update()) state.SkipWithError("journal update failed");
            yazilan += o.j.lastWritten();
            // window_share: only the window's part (the comparison and the hand-over) is timed; the
            // writer thread's write and fdatasync run outside the timing. Otherwise both.
            if (state.range(1)) state.PauseTiming();
            if (!o.j.sync()) state.SkipWithError("journal write failed");
            if (state.range(1)) state.ResumeTiming();
        }
    }
    state.counters["bytes_per_s_of_test"] = benchmark::Counter(double(yazilan) / double(state.iterations()));
    state.counters["per_sample"] = benchmark::Counter(
        double(state.iterations()) * OrnekHizi, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_JournalIdleUpdate(benchmark::State& state) {
    Ortam o(true);
    for (auto _ : state) {
        if (!o.j.update()) state.SkipWithError("journal update failed");
        if (o.j.lastWritten() != 0) state.SkipWithError("an idle update wrote");
    }
}

void BM_JournalIdleUpdateWithFullMemo(benchmark::State& state) {
    Ortam o(true);
    // The window reads its memo afresh at every tick: the lines compared share no data with the
    // lines the journal holds.
    auto memo = [] {
        QStringList m;
        for (int i = 0; i < SayfaSayisi * KullanilanSlot; ++i)
            m << QStringLiteral("%1 ").arg(i, 3, 10, QLatin1Char('0')) + QString(106, u'ş');
        return m;
    };
    o.j.setNotes(memo());
    if (!o.j.update() || !o.j.sync()) std::abort();
    const QStringList okunan = memo();
    for (auto _ : state) {
        o.j.setNotes(okunan);
        if (!o.j.update()) state.SkipWithError("journal update failed");
        if (o.j.lastWritten() != 0) state.SkipWithError("an idle update wrote");
    }
}

void BM_JournalFinishedSlot(benchmark::State& state) {
    Ortam o(false);
    int t = 2;
    for (auto _ : state) {
        state.PauseTiming();
        if (t > KullanilanSlot) {
            // A new journal with the running test alone: the slots are empty again.
            for (int k = 2; k <= KullanilanSlot; ++k)
                o.d->KTSKayit[1][k] = KayitData{};
            o.j.remove();
            o.calistir();
            t = 2;
        }
        o.doldur(o.d->KTSKayit[1][t], 1, t, NumuneSayisi);
        ++t;
        state.ResumeTiming();
        if (!o.j.update() || !o.j.sync()) state.SkipWithError("journal update failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(KayitDataSize));
}

void BM_JournalBeginFullWorkbook(benchmark::State& state) {
    Ortam o(true);
    for (auto _ : state) {
        state.PauseTiming();
        o.j.remove();
        o.d->DosyaDegisti = true;
        state.ResumeTiming();
        if (!o.j.update() || !o.j.sync()) state.SkipWithError("journal update failed");
    }
    state.SetBytesProcessed(state.iterations() * qint64(sizeof(Kitap)));
}

BENCHMARK(BM_JournalSecondOfTest)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"full_workbook", "window_share"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalIdleUpdate)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalIdleUpdateWithFullMemo)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalFinishedSlot)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JournalBeginFullWorkbook)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
