// Saving and opening a full workbook (90 records of 5000 samples, about 7.5 MB) against a plain
// write and read of the same bytes, in the same folder and the same run.
#include "model/workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

using namespace kts;

struct Ortam {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/kts-bench-XXXXXX")};
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    QString kitap = dir.filePath(QStringLiteral("dolu.kts"));
    QString duz = dir.filePath(QStringLiteral("duz.bin"));
    QByteArray bayt;
    QStringList notlar{QStringLiteral("birinci not"), QStringLiteral("ikinci not")};

    Ortam() {
        for (int p = 1; p <= SayfaSayisi; ++p) {
            for (int t = 1; t <= KullanilanSlot; ++t) {
                KayitData& r = d->KTSKayit[p][t];
                r.KayitDolu = 7;
                r.TestTab = Byte(p);
                r.TestIndex = Byte(t);
                r.TestTipi = '@';
                r.NumunePaketNo = QStringLiteral("N-%1").arg(t);
                r.Mlz.MalzemeAdi = QStringLiteral("B420C");
                r.SonIndex = NumuneSayisi;
                for (int k = 1; k <= NumuneSayisi; ++k) {
                    r.Kuvvet[k] = k * 31 + t;
                    r.Kanal2[k] = k * 7;
                    r.Kanal3[k] = k * 3;
                    r.Kanal4[k] = k;
                }
            }
        }
        if (!Dosyakaydet(*d, kitap, notlar, nullptr)) std::abort();
        QFile f(kitap);
        if (!f.open(QIODevice::ReadOnly)) std::abort();
        bayt = f.readAll();
    }
};

Ortam& ortam() {
    static Ortam o;
    return o;
}

void BM_Kaydet(benchmark::State& state) {
    Ortam& o = ortam();
    for (auto _ : state) {
        DosyaHatasi h;
        if (!Dosyakaydet(*o.d, o.kitap, o.notlar, &h)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * o.bayt.size());
}

void BM_Ac(benchmark::State& state) {
    Ortam& o = ortam();
    auto d = std::make_unique<Definitions>();
    for (auto _ : state) {
        const AcmaSonucu s = DosyaAc(*d, o.kitap);
        if (!s.ok()) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(d->KTSKayit[3][30].Kuvvet[5000]);
    }
    state.SetBytesProcessed(state.iterations() * o.bayt.size());
}

// The same bytes written with one plain QFile write (no temporary file, no sync).
void BM_DuzYaz(benchmark::State& state) {
    Ortam& o = ortam();
    for (auto _ : state) {
        QFile f(o.duz);
        if (!f.open(QIODevice::WriteOnly) || f.write(o.bayt) != o.bayt.size())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * o.bayt.size());
}

// A plain write followed by a sync to disk, as the safe save ends with one.
void BM_DuzYazSync(benchmark::State& state) {
    Ortam& o = ortam();
    for (auto _ : state) {
        QFile f(o.duz);
        if (!f.open(QIODevice::WriteOnly) || f.write(o.bayt) != o.bayt.size())
            state.SkipWithError("write failed");
        f.flush();
        ::fsync(f.handle());
    }
    state.SetBytesProcessed(state.iterations() * o.bayt.size());
}

// The same bytes through the safe write (temporary file, sync, rename): the floor of a safe save.
void BM_GuvenliDuzYaz(benchmark::State& state) {
    Ortam& o = ortam();
    for (auto _ : state) {
        if (!GuvenliYaz(o.duz, o.bayt, nullptr)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * o.bayt.size());
}

void BM_DuzOku(benchmark::State& state) {
    Ortam& o = ortam();
    for (auto _ : state) {
        QFile f(o.kitap);
        if (!f.open(QIODevice::ReadOnly)) state.SkipWithError("read failed");
        const QByteArray b = f.readAll();
        benchmark::DoNotOptimize(b.constData());
    }
    state.SetBytesProcessed(state.iterations() * o.bayt.size());
}

BENCHMARK(BM_Kaydet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuzYaz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuzYazSync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuvenliDuzYaz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ac)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DuzOku)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
