// Reference-data files: opening and grouping a full building file, opening and listing a full
// material file.
#include "refdata/malzeme.h"
#include "refdata/yapi.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>

using namespace kts;
using namespace kts::refdata;

namespace {

// Builds a building file in the temporary folder: one header record, then YapiKayitSiniri − 1
// filled records, each appended as the bytes of its struct. It returns the path, or an empty
// string if the write fails, in which case the open below reports "not opened".
QString binaDosyasi(const QTemporaryDir& dir) {
    QByteArray b;
    const YapiRecord h = YapiBaslikKaydi();
    b.append(reinterpret_cast<const char*>(&h), sizeof h);
    // Starts at 1 because the header takes the first slot, so the file holds YapiKayitSiniri
    // records in all.
    for (int i = 1; i < YapiKayitSiniri; ++i) {
        // About 1700 owners with one to five buildings each, in no particular order.
        YapiRecord r = BosYapi();
        // Owner numbers jump between neighbouring records: i = 1 gives owner 1119 and i = 2 gives
        // 538, so grouping cannot rely on the records' order.
        r.Sahibi = QStringLiteral("Yapı Sahibi %1").arg((i * 7919) % 1700);
        r.Adresi = QStringLiteral("Cumhuriyet Mah. %1. Sokak No %2").arg(i % 300).arg(i);
        r.Pafta = QStringLiteral("P%1").arg(i % 50);
        r.Muteahhit = QStringLiteral("Müteahhit %1").arg(i % 90);
        b.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    const QString yol = dir.filePath(QStringLiteral("binalar.dat"));
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) return {};
    return yol;
}

void BM_BinaDosyasiAcVeGrupla(benchmark::State& state) {
    QTemporaryDir dir;
    const QString yol = binaDosyasi(dir);
    std::size_t bayt = 0, sahip = 0;
    for (auto _ : state) {
        YapiDefteri y;
        const YapiAcmaSonucu s = y.Ac(yol, nullptr, 1);
        if (s.durum != YapiAcma::Acildi) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(y.sahipler().data());
        // What the owner index holds: one entry per owner with its slot list, one position per slot.
        bayt = std::size_t(y.DatKayitSayisi()) * (sizeof(YapiRecord) + 2 * sizeof(int));
        for (const SahipGrubu& g : y.sahipler())
            bayt += sizeof g + std::size_t(g.Sahibi.size()) * 2;
        sahip = y.sahipler().size();
    }
    state.counters["owners"] = double(sahip);
    state.counters["memory_kB"] = double(bayt) / 1024;
}
BENCHMARK(BM_BinaDosyasiAcVeGrupla)->Unit(benchmark::kMillisecond);

void BM_MalzemeDosyasiAcVeListele(benchmark::State& state) {
    QTemporaryDir dir;
    MalzemeDosyasi m;
    m.yol = dir.filePath(QStringLiteral("celik.mlz"));
    // A blank record goes ahead of the named ones, so the list holds MalzemeKayitSiniri records.
    m.kayitlar.push_back(BosMalzeme());
    for (int i = 1; i < MalzemeKayitSiniri; ++i) {
        MalzemeRecord r = BosMalzeme();
        // For example, i = 1 gives "B401C".
        r.MalzemeAdi = QStringLiteral("B%1C").arg(400 + i);
        for (int s = 1; s <= 13; ++s)
            r.Cap[s] = {6.0 + 2 * s, 0, 0.2 * s, 5 * (6.0 + 2 * s)};
        m.kayitlar.push_back(r);
    }
    // Written once, before the loop, so only reading the file and building the name list are
    // timed.
    if (!MalzemeDosyasiYaz(m, nullptr)) state.SkipWithError("not written");
    for (auto _ : state) {
        MalzemeDosyasi okunan;
        if (MalzemeDosyasiOku(m.yol, 1, &okunan, nullptr) != MalzemeOkuma::Okundu)
            state.SkipWithError("not read");
        QStringList liste;
        for (const MalzemeRecord& r : okunan.kayitlar)
            liste << r.MalzemeAdi.str();
        benchmark::DoNotOptimize(liste.data());
    }
}
BENCHMARK(BM_MalzemeDosyasiAcVeListele)->Unit(benchmark::kMicrosecond);

} // namespace

// A plain benchmark main: this file creates no Qt application object, unlike the drawing
// benchmarks, which go through QtBenchMain.
BENCHMARK_MAIN();
