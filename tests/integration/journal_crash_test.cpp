// The journal against a real crash: kts-press-sim on a pseudo-terminal, the real kts812 process with
// a workbook whose slot 1 is set up, BAŞLA, the test running on the press; the process is killed
// with SIGKILL in the middle of the test, started again, answers yes to the question about the
// unsaved tests and saves. The saved test must hold every sample the journal held at the kill, byte
// for byte, and those samples must be the simulator's; the journal must have been at most about a
// second behind the press.
//
// The operator's clicks come from the program's test actions (app/testhooks/test_actions.h):
// KTS812_TEST_ACTIONS=start clicks slot 1 and BAŞLA once the workbook is open and the port connected;
// yes,save,quit answers the start-up question with "Evet", saves and closes the window.
#include "model/config.h"
#include "model/journal.h"
#include "model/workbook.h"
#include "run/results.h"
#include "sim/pty_server.h"
#include "tests/integration/kurulu_demir.h"
#include "tools/record_command.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

using namespace kts;

namespace {

// The press as the test runs it: 20 samples a second of real time (10 per second of test time,
// twice as fast), a fixed seed, a second of slack take-up. A 12 mm bar breaks after about 16 s.
constexpr double Hiz = 2;
constexpr double OrnekPerSaniye = 10 * Hiz;
constexpr int Tohum = 23;
constexpr double Bosluk = 1;
// The journal must hold this many samples before the kill: well into the test, far from its end.
constexpr int EnAzOrnek = 60;
// Limits of the waits: generous, for a loaded machine and the sanitizer build.
constexpr int SinirMs = 40000;

template <typename F> bool bekle(F kosul, int ms) {
    QElapsedTimer t;
    t.start();
    while (!kosul()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// The journal on disk, restored into a state object of its own.
std::unique_ptr<Definitions> diskteki(const QString& yol) {
    auto d = std::make_unique<Definitions>();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return d;
    Journal j(*d, QStringLiteral("/nonexistent/okuma.journal"));
    j.restore(readJournal(f.readAll()));
    return d;
}

// A workbook with a set-up TS 708 rebar (12 mm) in slot 1 of page 1, as the specimen window
// leaves it.
void kitapYaz(const QString& dosya) {
    auto d = test::KuruluDemirKitabi();
    DosyaHatasi hata;
    ASSERT_TRUE(Dosyakaydet(*d, dosya, {}, &hata)) << hata.metin().toStdString();
}

std::unique_ptr<Definitions> ac(const QString& dosya) {
    auto d = std::make_unique<Definitions>();
    const AcmaSonucu s = DosyaAc(*d, dosya);
    EXPECT_TRUE(s.ok()) << dosya.toStdString() << ": " << s.mesaj.toStdString();
    return d;
}

// The same test on a simulator of the same seed, run by kts-tool record: the samples the press
// sends, whatever the program that receives them.
std::unique_ptr<Definitions> referans(const QString& klasor, const QString& kitap) {
    sim::ServerOptions o;
    o.linkPath = (klasor + QStringLiteral("/press-ref")).toStdString();
    o.speed = 40;
    o.controller.seed = Tohum;
    o.controller.slackSeconds = Bosluk;
    sim::PtyServer server(o);
    std::string hata;
    if (!server.open(&hata)) {
        ADD_FAILURE() << hata;
        return std::make_unique<Definitions>();
    }
    std::atomic<bool> dur{false};
    std::thread t([&] { server.run(dur); });
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int rc = tools::RecordCommand({kitap, "--port", QString::fromStdString(o.linkPath), "--page", "1",
                                         "--slot", "1", "--final-length", "140"},
                                        out, err);
    dur = true;
    t.join();
    EXPECT_EQ(rc, 0) << err.data().toStdString();
    return ac(kitap);
}

TEST(JournalCrash, RealRunKilledMidTestRestartedAnsweredYesHoldsThePressSamplesUpToTheLastFlush) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath(QStringLiteral("press"));
    const QString kitap = dir.filePath(QStringLiteral("deney.kts"));
    const QString gunluk = dir.filePath(QString::fromLatin1(JournalFileName));
    kitapYaz(kitap);
    ASSERT_TRUE(QFile::copy(kitap, dir.filePath(QStringLiteral("referans.kts"))));
    {
        // The configuration names the simulator's port; the program connects to it at start.
        Definitions c;
        c.CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
        c.CfgKayit.CommPort = link;
        ASSERT_TRUE(CfgFileWrite(c));
    }

    QProcess sim;
    sim.start(QStringLiteral(KTS_PRESS_SIM), {"--link", link, "--speed", QString::number(Hiz), "--seed",
                                              QString::number(Tohum), "--slack", QString::number(Bosluk)});
    ASSERT_TRUE(sim.waitForStarted(SinirMs));
    ASSERT_TRUE(bekle([&] { return sim.canReadLine(); }, SinirMs))
        << sim.readAllStandardError().toStdString();
    ASSERT_EQ(QString::fromLocal8Bit(sim.readLine()).trimmed(), link);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess app;
    app.setWorkingDirectory(dir.path());
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    // The first run: the workbook opened from the command line, BAŞLA, killed in the middle.
    env.insert(QStringLiteral("KTS812_TEST_ACTIONS"), QStringLiteral("start"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(KTS812_APP), {kitap});
    ASSERT_TRUE(app.waitForStarted(SinirMs));
    const bool tuttu = bekle(
        [&] {
            return app.state() != QProcess::Running || diskteki(gunluk)->KTSKayit[1][1].SonIndex >= EnAzOrnek;
        },
        SinirMs);
    ASSERT_EQ(app.state(), QProcess::Running) << "kts812 ended, exit code " << app.exitCode();
    ASSERT_TRUE(tuttu) << "the journal never held " << EnAzOrnek << " samples";
    // The kill comes 1.4 s after a flush seen on the disk: a journal written at least once a second
    // has been flushed again since, one written less often loses more than a second of samples.
    const int gorulen = diskteki(gunluk)->KTSKayit[1][1].SonIndex;
    ASSERT_TRUE(bekle([&] { return diskteki(gunluk)->KTSKayit[1][1].SonIndex > gorulen; }, SinirMs))
        << "the journal stopped growing at " << gorulen << " samples";
    QThread::msleep(1400);
    app.kill(); // SIGKILL: nothing of the program runs any more
    // The press stops at once too: what it sent up to here is what the program could have had.
    sim.terminate();
    ASSERT_TRUE(app.waitForFinished(SinirMs));
    EXPECT_EQ(app.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(sim.waitForFinished(SinirMs));
    const QString simGunlugu = QString::fromLocal8Bit(sim.readAllStandardError());
    static const QRegularExpression sonTest(QStringLiteral("last test: (\\d+) samples"));
    const auto m = sonTest.match(simGunlugu);
    ASSERT_TRUE(m.hasMatch()) << simGunlugu.toStdString();
    const int gonderilen = m.captured(1).toInt();

    // What the last flush left on the disk; the workbook itself was never saved. It names the test
    // the run was running.
    {
        QFile f(gunluk);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(readJournal(f.readAll()).running, (SlotAdresi{1, 1}));
    }
    const auto oncesi = diskteki(gunluk);
    const KayitData& O = oncesi->KTSKayit[1][1];
    const int son = O.SonIndex;
    ASSERT_GE(son, EnAzOrnek);
    EXPECT_EQ(ac(kitap)->KTSKayit[1][1].SonIndex, 0);
    // A crash loses at most about the last second of the test (a few samples more for the line and
    // a busy machine).
    EXPECT_LE(gonderilen - son, OrnekPerSaniye * 1.0 + 4)
        << "the press sent " << gonderilen << " samples, the journal held " << son;

    // The second run: started again as the operator starts it, "Evet" to the question, saved, closed.
    env.insert(QStringLiteral("KTS812_TEST_ACTIONS"), QStringLiteral("yes,save,quit"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(KTS812_APP), {});
    ASSERT_TRUE(app.waitForStarted(SinirMs));
    if (!app.waitForFinished(SinirMs)) {
        app.kill();
        app.waitForFinished(SinirMs);
        FAIL() << "the second run did not end";
    }
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(app.exitCode(), 0) << "the program did not bring the tests back and save them";
    EXPECT_FALSE(QFile::exists(gunluk)) << "the save leaves no journal";

    // Every sample up to the last flush, byte for byte, the test stopped: started, not finished.
    const auto geri = ac(kitap);
    const KayitData& R = geri->KTSKayit[1][1];
    EXPECT_EQ(R.SonIndex, son);
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi);
    EXPECT_EQ(R.TestTipi, TestTipleri::TS708_Demir);
    EXPECT_EQ(std::memcmp(R.Kuvvet.data(), O.Kuvvet.data(), sizeof R.Kuvvet), 0);
    EXPECT_EQ(std::memcmp(R.Kanal2.data(), O.Kanal2.data(), sizeof R.Kanal2), 0);
    EXPECT_EQ(std::memcmp(R.Kanal3.data(), O.Kanal3.data(), sizeof R.Kanal3), 0);
    EXPECT_EQ(std::memcmp(R.Kanal4.data(), O.Kanal4.data(), sizeof R.Kanal4), 0);
    EXPECT_EQ(R.KKuvveti, O.KKuvveti);
    EXPECT_EQ(R.KKuvveti, run::TepeBul(R).fmax);
    EXPECT_EQ(geri->KTSKayit[1][2].KayitDolu, 0);

    // The samples are the press's: the same seed recorded again gives them at the same numbers.
    const auto ref = referans(dir.path(), dir.filePath(QStringLiteral("referans.kts")));
    const KayitData& F = ref->KTSKayit[1][1];
    ASSERT_GT(F.SonIndex, son) << "the reference test is shorter than the killed one";
    int farkli = 0;
    for (int i = 1; i <= son; ++i) {
        if (R.Kuvvet[i] != F.Kuvvet[i] || R.Kanal2[i] != F.Kanal2[i] || R.Kanal3[i] != F.Kanal3[i] ||
            R.Kanal4[i] != F.Kanal4[i]) {
            if (++farkli <= 5)
                ADD_FAILURE() << "sample " << i << ": " << R.Kuvvet[i] << " N " << R.Kanal2[i]
                              << " um, the press " << F.Kuvvet[i] << " N " << F.Kanal2[i] << " um";
        }
    }
    EXPECT_EQ(farkli, 0);
    EXPECT_GT(R.Kuvvet[son], 1000); // loaded: past the slack
}

} // namespace
