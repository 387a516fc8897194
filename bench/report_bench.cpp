// A full report page to PDF: 30 tests, 30 curves of 5000 points, the grid of eight charts (and the
// single chart), beside a blank QPdfWriter page in the same run.
//
//   bench_report_bench [benchmark flags]
#include "archive/archive.h"
#include "bench/qt_main.h"
#include "platform/ui/painter_canvas.h"
#include "reports/report_dispatch.h"
#include "reports/signed_qr.h"
#include "sign/key.h"
#include "sign/payload.h"
#include "tests/reports/report_fixtures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<kts::Definitions> tamSayfa(bool coklu) {
    auto d = std::make_unique<kts::Definitions>();
    kts::test::Laboratuvar(*d);
    for (int k = 1; k <= 30; ++k) {
        kts::test::DemirTesti(*d, k, 8 + 2 * ((k - 1) % 8), 540 + k, 450, 14);
        kts::test::CekmeEgrisi(d->KTSKayit[1][k], d->KTSKayit[1][k].KesitB, 450, 540 + k, 14 + 0.2 * k, 5000);
    }
    d->CfgKayit.CokluGrafik = coklu ? QStringLiteral("1") : QStringLiteral("0");
    return d;
}

// A request for the whole of page 1 with a line of notes.
kts::reports::RaporIstegi tamIstek() {
    kts::reports::RaporIstegi istek;
    istek.secim[1] = 0x3FFFFFFF;
    istek.notlar = QStringList{QStringLiteral("Numuneler 10.12.2026 tarihinde teslim edildi.")};
    return istek;
}

void BM_ReportPdf(benchmark::State& state) {
    auto d = tamSayfa(state.range(0) == 1);
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("r.pdf"));
    kts::reports::RaporIstegi istek = tamIstek();
    for (auto _ : state) {
        kts::platform::ui::PdfCanvas pdf(yol);
        const auto r = kts::reports::RaporCiz(pdf, *d, istek);
        if (!r.cizildi) state.SkipWithError("report not written");
    }
    state.SetLabel(state.range(0) == 1 ? "grid of eight charts" : "one chart");
}
BENCHMARK(BM_ReportPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same page issued as a signed certificate: its content read from the page, signed, and the QR
// code placed and drawn (the target: at most 200 ms a page).
void BM_SignedReportPdf(benchmark::State& state) {
    auto d = tamSayfa(state.range(0) == 1);
    QTemporaryDir dir;
    const auto anahtar = kts::sign::SigningKey::Create(dir.filePath(QStringLiteral("kts812.key")));
    if (!anahtar.key) {
        state.SkipWithError("no key");
        return;
    }
    kts::reports::AnahtarlaVeren veren(*anahtar.key);
    const QString yol = dir.filePath(QStringLiteral("r.pdf"));
    kts::reports::RaporIstegi istek = tamIstek();
    istek.veren = &veren;
    for (auto _ : state) {
        kts::platform::ui::PdfCanvas pdf(yol);
        const auto r = kts::reports::RaporCiz(pdf, *d, istek);
        if (!r.cizildi || !veren.son()) state.SkipWithError("certificate not written");
    }
    state.SetLabel(state.range(0) == 1 ? "signed, grid of eight charts" : "signed, one chart");
}
BENCHMARK(BM_SignedReportPdf)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same signed page as the program prints it with an archive: the id's counter from the archive
// and the new certificate kept there as a link of its chain, its head signed (a SQLite archive in a
// temporary folder; every print a new certificate, as a first print is).
void BM_SignedReportPdfKept(benchmark::State& state) {
    auto d = tamSayfa(true);
    QTemporaryDir dir;
    auto anahtar = kts::sign::SigningKey::Create(dir.filePath(QStringLiteral("kts812.key")));
    if (!anahtar.key) {
        state.SkipWithError("no key");
        return;
    }
    std::shared_ptr<const kts::sign::SigningKey> key(std::move(anahtar.key));
    QString error;
    auto arsiv = kts::archive::Archive::open(
        *kts::archive::Connection::parse(dir.filePath(QStringLiteral("a.sqlite")), {}, nullptr), &error,
        kts::archive::Archive::Access::Write);
    if (!arsiv) {
        state.SkipWithError("no archive");
        return;
    }
    arsiv->setSigner(kts::archive::signerOf(key));
    kts::reports::AnahtarlaVeren veren(*key);
    const kts::archive::CertificateBook book = kts::archive::certificateBook(*arsiv, *d, key->publicKey());
    veren.sayac = book.counter;
    veren.sakla = book.keep; // no search for an earlier one: each print issues and keeps a new one
    const QString yol = dir.filePath(QStringLiteral("r.pdf"));
    kts::reports::RaporIstegi istek = tamIstek();
    istek.veren = &veren;
    for (auto _ : state) {
        kts::platform::ui::PdfCanvas pdf(yol);
        const auto r = kts::reports::RaporCiz(pdf, *d, istek);
        if (!r.cizildi || !veren.son()) state.SkipWithError("certificate not kept");
    }
    state.SetLabel("signed and kept, grid of eight charts");
}
BENCHMARK(BM_SignedReportPdfKept)->Unit(benchmark::kMillisecond);

void BM_BlankPdfPage(benchmark::State& state) {
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("b.pdf"));
    for (auto _ : state) {
        QPdfWriter w(yol);
        w.setResolution(600);
        QPainter p(&w);
        p.end();
    }
}
BENCHMARK(BM_BlankPdfPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kts::bench::QtBenchMain<QGuiApplication>(argc, argv); }
