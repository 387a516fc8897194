// The test archive's speed: a free-text search among 100,000 archived tests (SQLite and PostgreSQL),
// the tests of one press between two dates,
// what recording a save of 30 finished tests adds to the save, and importing workbooks.
// The PostgreSQL cases start their own server (scripts/archive-pg) in the build folder.
#include "archive/archive.h"
#include "model/workbook.h"
#include "run/sonuclar.h"
#include "tests/eval/curves.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kts;
using namespace kts::archive;

constexpr int ArchivedTests = 100000;

// A finished rebar test in page 1, slot `slot`, measured by press `serial`.
void finishedTest(Definitions& d, int slot, int serial) {
    d.Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    KayitData& R = d.KTSKayit[1][slot];
    eval::test::RebarShape shape;
    shape.ReH = 460 + slot;
    eval::test::CurveShape c = eval::test::rebar(shape);
    c.residualAfterEnd = true;
    eval::test::intoRecord(R, eval::test::sample(c));
    VersionTagYaz(R);
    R.TestTab = 1;
    R.TestIndex = Byte(slot);
    R.TestTipi = TestTipleri::TS708_Demir;
    R.TSE_Standardi = QStringLiteral("TS 708 DEMİR ÇEKME");
    R.NumunePaketNo = QStringLiteral("N-%1").arg(slot);
    R.CSeriNo = serial;
    R.CTarih = QStringLiteral("12.03.2024");
    R.CZaman = QStringLiteral("10:%1:00").arg(slot, 2, 10, QLatin1Char('0'));
    R.KesitB = 100;
    R.AnmaCapiB = 12;
    R.IlkBoy = 200;
    R.SonBoy = 240;
    R.Sahibi = QStringLiteral("Örnek Yapı Sahibi %1").arg(serial);
    R.Adresi = QStringLiteral("Cumhuriyet Cad. %1").arg(slot);
    R.YIBF_NU = QString::number(900000 + serial);
    R.Mlz.MalzemeAdi = QStringLiteral("B420C");
    R.Mlz.Akma = QStringLiteral("420");
    R.Mlz.Cekme = QStringLiteral("500");
    run::SonuclariYaz(d, 1, slot, run::AkmaPolitikasi::Otomatik, ResultCause::TestEnd);
}

std::unique_ptr<Definitions> workbook(int tests, int serial) {
    auto d = std::make_unique<Definitions>();
    for (int k = 1; k <= tests; ++k)
        finishedTest(*d, k, serial);
    return d;
}

// The PostgreSQL server of the benchmark, started once and stopped at exit.
struct Server {
    QString dir = QStringLiteral(KTS_BENCH_PG_DIR);
    QString uri;
    Server() {
        if (QProcess::execute(QStringLiteral(KTS_ARCHIVE_PG_SCRIPT), {dir, QStringLiteral("start")}) != 0)
            return;
        QFile f(dir + QStringLiteral("/uri"));
        if (f.open(QIODevice::ReadOnly)) uri = QString::fromUtf8(f.readAll()).trimmed();
    }
    ~Server() { QProcess::execute(QStringLiteral(KTS_ARCHIVE_PG_SCRIPT), {dir, QStringLiteral("stop")}); }
};

Server& server() {
    static Server s;
    return s;
}

std::optional<Connection> connectionOf(int engine, const QString& sqliteFile) {
    if (engine == 0) return Connection::parse(sqliteFile, {}, nullptr);
    if (server().uri.isEmpty()) return std::nullopt;
    return Connection::parse(server().uri, {}, nullptr);
}

// 100,000 tests in one archive per engine, made once (one transaction), from one real test's entry
// with its own identity, specimen, owner, address and date; the compressed records are left out to
// keep the set-up affordable (the search does not read them).
struct Filled {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/kts-bench-XXXXXX")};
    std::unique_ptr<Archive> archive;
    QString error;
    explicit Filled(int engine) {
        auto c = connectionOf(engine, dir.filePath(QStringLiteral("archive.sqlite")));
        if (!c) {
            error = QStringLiteral("no PostgreSQL server");
            return;
        }
        archive = Archive::open(*c, &error, Archive::Access::Write);
        if (!archive) return;
        auto d = workbook(1, 1);
        const WorkbookUpdate one = collectUpdate(*d, dir.filePath(QStringLiteral("template.kts")));
        WorkbookUpdate u = one;
        u.import = true;
        u.tests.clear();
        u.tests.reserve(ArchivedTests);
        const QStringList names = {QStringLiteral("Ahmet"),   QStringLiteral("Ayşe"),
                                   QStringLiteral("Mehmet"),  QStringLiteral("Fatma"),
                                   QStringLiteral("Hüseyin"), QStringLiteral("Zeynep"),
                                   QStringLiteral("İsmail"),  QStringLiteral("Gülşen")};
        const QStringList surnames = {QStringLiteral("Yılmaz"), QStringLiteral("Kaya"),
                                      QStringLiteral("Demir"),  QStringLiteral("Şahin"),
                                      QStringLiteral("Çelik"),  QStringLiteral("Öztürk")};
        for (int i = 0; i < ArchivedTests; ++i) {
            TestEntry e = one.tests.front();
            e.record.clear();
            e.identity = QStringLiteral("%1").arg(i, 40, 16, QLatin1Char('0'));
            e.specimen = QStringLiteral("N-%1").arg(i);
            e.owner = names[i % names.size()] + u' ' + surnames[(i / 7) % surnames.size()] + u' ' +
                      QString::number(i / 30);
            e.address = QStringLiteral("Atatürk Mah. %1. Sokak No %2").arg(i % 500).arg(i % 37);
            e.yibf = QString::number(100000 + i / 30);
            e.workbook = QStringLiteral("/lab/%1/job-%2.kts").arg(2015 + i % 10).arg(i / 30);
            e.testDate = QDate(2015, 1, 1).addDays(i / 30);
            e.diameter = 8 + 2 * (i % 8);
            e.pressSerial = 1 + i % 5; // five presses in the laboratory
            u.tests.push_back(std::move(e));
        }
        RecordSummary s;
        if (!archive->apply(u, &s, &error))
            archive.reset();
        else
            archive->refreshStatistics();
    }
};

Filled& filled(int engine) {
    static Filled sqlite(0);
    if (engine == 0) return sqlite;
    static Filled pg(1);
    return pg;
}

// Free text typed in the archive window: a rare text (one building owner's number) and a common one
// (a grade every test has; the first 1000 by date).
// Times one search over and over; the count found goes to the counters.
void searchLoop(benchmark::State& state, Archive& archive, const SearchFilter& filter) {
    std::size_t found = 0;
    for (auto _ : state) {
        QString error;
        const auto r = archive.search(filter, &error);
        if (!r) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        found = r->size();
    }
    state.counters["found"] = double(found);
}

void BM_ArchiveSearch(benchmark::State& state) {
    Filled& f = filled(int(state.range(0)));
    if (!f.archive) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    SearchFilter filter;
    filter.text = state.range(1) == 0 ? QStringLiteral("sahin 1234") : QStringLiteral("b420c");
    filter.limit = 1000;
    searchLoop(state, *f.archive, filter);
}
BENCHMARK(BM_ArchiveSearch)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"postgres", "common"})
    ->Unit(benchmark::kMillisecond);

// The window's part of a save of a workbook of 30 finished tests: the update collected (the
// entries of unchanged tests come from the cache) and handed to the recorder's thread. Nothing
// changed since the last save (the usual save), or all 30 new to the archive (the first save of a
// day's work). The recorder's thread empties its queue between iterations, outside the timing.
void BM_ArchiveSave30(benchmark::State& state) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/kts-bench-XXXXXX"));
    auto c = connectionOf(int(state.range(0)), dir.filePath(QStringLiteral("archive.sqlite")));
    if (!c) {
        state.SkipWithError("no PostgreSQL server");
        return;
    }
    const bool fresh = state.range(1) != 0;
    auto d = workbook(30, fresh ? 7000 : 8000);
    const QString file = dir.filePath(QStringLiteral("job.kts"));
    ArchiveRecorder recorder(
        dir.path(), [&] { return *c; },
        [&](const QString& m) { state.SkipWithError(m.toStdString().c_str()); });
    recorder.workbookSaved(*d, file);
    recorder.waitIdle();
    int serial = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        recorder.waitIdle();
        if (fresh) {
            ++serial;
            for (int k = 1; k <= 30; ++k)
                d->KTSKayit[1][k].CSeriNo = serial;
        }
        state.ResumeTiming();
        recorder.workbookSaved(*d, file);
    }
    recorder.waitIdle();
}
BENCHMARK(BM_ArchiveSave30)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"postgres", "new"})
    ->Unit(benchmark::kMillisecond);

// The recorder thread's part: one transaction adding 30 tests new to an archive of 100,000.
void BM_ArchiveCommit30(benchmark::State& state) {
    Filled& f = filled(int(state.range(0)));
    if (!f.archive) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    auto d = workbook(30, 30000);
    const WorkbookUpdate base = collectUpdate(*d, QStringLiteral("/lab/commit.kts"));
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkbookUpdate u = base;
        u.workbook = QStringLiteral("/lab/commit-%1.kts").arg(++run);
        u.at = QDateTime::currentDateTimeUtc();
        for (std::size_t k = 0; k < u.tests.size(); ++k) {
            u.tests[k].identity = QStringLiteral("c%1-%2").arg(run).arg(k).leftJustified(40, u'0');
            u.tests[k].workbook = u.workbook;
        }
        state.ResumeTiming();
        QString error;
        if (!f.archive->apply(u, nullptr, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_ArchiveCommit30)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

// A grade and a diameter chosen in the archive window: the newest 1000 of 12,500.
void BM_ArchiveGradeDiameterSearch(benchmark::State& state) {
    Filled& f = filled(int(state.range(0)));
    if (!f.archive) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    SearchFilter filter;
    filter.grade = QStringLiteral("B420C");
    filter.diameter = 12;
    filter.limit = 1000;
    searchLoop(state, *f.archive, filter);
}
BENCHMARK(BM_ArchiveGradeDiameterSearch)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

// A press failed its check: every test it made since its last good verification, two years of
// one press of five (about 4,400 of the 100,000), listed whole as the archive window and
// `kts-tool archive search --press` list them.
void BM_ArchivePressSearch(benchmark::State& state) {
    Filled& f = filled(int(state.range(0)));
    if (!f.archive) {
        state.SkipWithError(f.error.toStdString().c_str());
        return;
    }
    SearchFilter filter;
    filter.pressSerial = 3;
    filter.from = QDate(2017, 1, 1);
    filter.to = QDate(2018, 12, 31);
    filter.limit = ArchivedTests;
    searchLoop(state, *f.archive, filter);
}
BENCHMARK(BM_ArchivePressSearch)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

// One more update for an outbox that already holds 200 (an archive unreachable for a long day):
// appended, not the whole file written again.
void BM_ArchiveOutboxAppend(benchmark::State& state) {
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/kts-bench-XXXXXX"));
    auto d = workbook(30, 40000);
    const WorkbookUpdate u = collectUpdate(*d, QStringLiteral("/lab/outbox.kts"));
    const QString box = dir.filePath(QString::fromLatin1(OutboxFileName));
    QString error;
    if (!writeOutbox(box, std::vector<WorkbookUpdate>(200, u), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    state.counters["MB"] = double(QFileInfo(box).size()) / 1e6;
    for (auto _ : state) {
        if (!appendOutbox(box, {u}, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_ArchiveOutboxAppend)->Unit(benchmark::kMillisecond)->Iterations(20);

// The part of it that needs no database: the entries of the 30 tests (evaluation, verdict,
// compressed record).
void BM_ArchiveCollect30(benchmark::State& state) {
    auto d = workbook(30, 9000);
    for (auto _ : state)
        benchmark::DoNotOptimize(collectUpdate(*d, QStringLiteral("/tmp/job.kts")));
}
BENCHMARK(BM_ArchiveCollect30)->Unit(benchmark::kMillisecond);

// Importing a folder of workbooks of 10 finished tests each into an empty SQLite archive; the time
// per workbook times 1,000 is the figure for a thousand.
void BM_ArchiveImport(benchmark::State& state) {
    const int books = int(state.range(0));
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/kts-bench-XXXXXX"));
    QDir().mkpath(dir.filePath(QStringLiteral("books")));
    for (int b = 0; b < books; ++b) {
        auto d = workbook(10, 20000 + b);
        if (!Dosyakaydet(*d, dir.filePath(QStringLiteral("books/%1.kts").arg(b)), {}, nullptr)) {
            state.SkipWithError("workbook not written");
            return;
        }
    }
    int run = 0;
    for (auto _ : state) {
        auto c = Connection::parse(dir.filePath(QStringLiteral("archive-%1.sqlite").arg(run++)), {}, nullptr);
        QString error;
        auto a = Archive::open(*c, &error);
        if (!a) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const auto r = a->importFolders({dir.filePath(QStringLiteral("books"))});
        if (r.workbooks != books) state.SkipWithError("not every workbook imported");
    }
    state.SetItemsProcessed(state.iterations() * books);
}
BENCHMARK(BM_ArchiveImport)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
