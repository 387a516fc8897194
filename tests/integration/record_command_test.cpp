// kts-tool record against the simulator over a pseudo-terminal: a whole test saved, a slot that
// cannot start leaves the file alone, a stopped test keeps its samples, usage errors.
#include "archive/archive.h"
#include "model/workbook.h"
#include "sim/pty_server.h"
#include "tests/integration/kurulu_demir.h"
#include "tools/record_command.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace kts;

namespace {

class Sim {
public:
    Sim(const QString& link, const char* faults) {
        sim::ServerOptions o;
        o.linkPath = link.toStdString();
        o.speed = 40;
        EXPECT_TRUE(sim::parseFaults(faults, o.controller.faults));
        server_ = std::make_unique<sim::PtyServer>(o);
        std::string hata;
        ok_ = server_->open(&hata);
        EXPECT_TRUE(ok_) << hata;
        if (ok_) thread_ = std::thread([this] { server_->run(stop_); });
    }
    ~Sim() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    bool ok() const { return ok_; }

private:
    std::unique_ptr<sim::PtyServer> server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    bool ok_ = false;
};

// A workbook with a set-up TS 708 rebar in slot 1 of page 1 (slot 2 is empty).
QString kitapYaz(const QString& dosya) {
    auto d = test::KuruluDemirKitabi();
    DosyaHatasi hata;
    EXPECT_TRUE(Dosyakaydet(*d, dosya, {QStringLiteral("not")}, &hata)) << hata.metin().toStdString();
    return dosya;
}

struct Sonuc {
    int rc;
    QString err;
};
Sonuc kaydet(const QStringList& args) {
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int rc = tools::RecordCommand(args, out, err);
    return {rc, QString::fromUtf8(err.data())};
}

TEST(RecordCommandTest, AWholeTestIsSavedWithTheGivenFinalLength) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press"));
    Sim s(link, "");
    ASSERT_TRUE(s.ok());
    const QString dosya = kitapYaz(dir.filePath(QStringLiteral("seri.kts")));
    // The working folder's archive records the save, as the window's save does.
    const QString onceki = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const Sonuc r = kaydet({dosya, "--port", link, "--page", "1", "--slot", "1", "--final-length", "141.25"});
    QDir::setCurrent(onceki);
    EXPECT_EQ(r.rc, 0) << r.err.toStdString();
    {
        QString hata;
        auto arsiv = archive::Archive::open(
            *archive::Connection::parse(dir.filePath(archive::DefaultFileName), {}, nullptr), &hata);
        ASSERT_TRUE(arsiv) << hata.toStdString();
        const auto bulunan = arsiv->search({}, &hata);
        ASSERT_TRUE(bulunan) << hata.toStdString();
        ASSERT_EQ(bulunan->size(), 1u);
        EXPECT_EQ(bulunan->front().values.value("final-length"), "141.25");
    }
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString(); // no progress lines when stderr is no terminal
    auto d = std::make_unique<Definitions>();
    ASSERT_TRUE(DosyaAc(*d, dosya).ok());
    const KayitData& R = d->KTSKayit[1][1];
    EXPECT_EQ(R.KayitDolu & (KayitBasladi | KayitBitti), KayitBasladi | KayitBitti);
    EXPECT_GT(R.SonIndex, 100);
    EXPECT_DOUBLE_EQ(R.SonBoy, 141.25);
    EXPECT_GT(R.Akma, 400);
    EXPECT_GT(R.KKuvveti, 50000);
    EXPECT_GT(R.Cekme, 0); // the table's own results are stored as the window stores them
}

TEST(RecordCommandTest, RefusalsStopsAndUsage) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("press-stop"));
    Sim s(link, "devstop=40");
    ASSERT_TRUE(s.ok());
    const QString dosya = kitapYaz(dir.filePath(QStringLiteral("seri.kts")));
    QFile f(dosya);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray once = f.readAll();
    f.close();

    // Slot 2 is not set up: one line, nothing written.
    Sonuc r = kaydet({dosya, "--port", link, "--page", "1", "--slot", "2"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, QStringLiteral("kts-tool: Numune bilgileri seçilmedi\n"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), once);
    f.close();
    // A port that cannot be opened: one line naming the port and the cause.
    const QString yok = dir.filePath(QStringLiteral("nothing"));
    r = kaydet({dosya, "--port", yok, "--page", "1", "--slot", "1"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("kts-tool: cannot open the port: ") + yok + QStringLiteral(" not found\n"));
    r = kaydet({dosya, "--port", dir.path(), "--page", "1", "--slot", "1"}); // a folder, not a device
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("kts-tool: cannot open the port: ") + dir.path() +
                                 QStringLiteral(" cannot be opened: ")))
        << r.err.toStdString();
    EXPECT_EQ(r.err.count(u'\n'), 1);

    // The device stops the test: exit 1, the samples saved, the slot started but not finished.
    r = kaydet({dosya, "--port", link, "--page", "1", "--slot", "1"});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("KTS812 CİHAZ DURDURULDU"))) << r.err.toStdString();
    auto d = std::make_unique<Definitions>();
    ASSERT_TRUE(DosyaAc(*d, dosya).ok());
    EXPECT_EQ(d->KTSKayit[1][1].SonIndex, 40);
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, KayitKuruldu | KayitBasladi);

    for (const QStringList& a :
         {QStringList{dosya, "--page", "1", "--slot", "1"},
          QStringList{dosya, "--port", link, "--page", "4", "--slot", "1"},
          QStringList{dosya, "--port", link, "--page", "1", "--slot", "1", "--final-length", "0"},
          QStringList{dosya, "--port", link, "--page", "1", "--slot", "x"}})
        EXPECT_EQ(kaydet(a).rc, 2) << a.join(u' ').toStdString();
}

} // namespace
