// The journal against a real crash: a kts812 process with a running test is killed with SIGKILL,
// started again, answers yes to the question about the unsaved tests and holds every sample up to
// the journal's last flush.
//
// The program runs offscreen through the journal's test seam (app/journal_keeper.cpp): with
// KTS812_JOURNAL_TEST=feed slot 1 of page 1 runs a test that gets one sample every 10 ms, sample i
// having the values below; with KTS812_JOURNAL_TEST=restore-to:FILE the start-up question is
// answered yes and the restored workbook is saved to FILE by the program's own save, then the
// program ends.
#include "model/config.h"
#include "model/journal.h"
#include "model/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using namespace kts;

namespace {

Integer kuvvet(int i) {
    return 1000 + 37 * i;
}
Integer uzama(int i) {
    return 11 * i;
}

template <typename F> bool waitFor(F done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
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

void ornekleriDenetle(const KayitData& R, int n, const char* ne) {
    for (int i = 1; i <= n; ++i) {
        ASSERT_EQ(R.Kuvvet[i], kuvvet(i)) << ne << ": sample " << i;
        ASSERT_EQ(R.Kanal2[i], uzama(i)) << ne << ": sample " << i;
        ASSERT_EQ(R.Kanal3[i], -i) << ne << ": sample " << i;
        ASSERT_EQ(R.Kanal4[i], (i * i) % 9973) << ne << ": sample " << i;
    }
}

TEST(JournalCrash, KilledMidTestRestartedAnsweredYesHoldsEverySampleUpToTheLastFlush) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // A configuration, so that the program starts without a notice; no press is attached.
        Definitions c;
        c.CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
        c.CfgKayit.CommPort = QStringLiteral("/nonexistent/press");
        ASSERT_TRUE(CfgFileWrite(c));
    }
    const QString gunluk = dir.filePath(QString::fromLatin1(JournalFileName));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // The first run: a test running, killed in the middle.
    QProcess app;
    app.setWorkingDirectory(dir.path());
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    env.insert(QStringLiteral("KTS812_JOURNAL_TEST"), QStringLiteral("feed"));
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(KTS812_APP), {});
    ASSERT_TRUE(app.waitForStarted(20000));
    ASSERT_TRUE(waitFor([&] { return diskteki(gunluk)->KTSKayit[1][1].SonIndex >= 250; }, 60000))
        << "the journal never held 250 samples";
    QThread::msleep(330); // somewhere between two flushes
    app.kill();           // SIGKILL: nothing of the program runs any more
    ASSERT_TRUE(app.waitForFinished(20000));
    EXPECT_EQ(app.exitStatus(), QProcess::CrashExit);

    // What the last flush left on the disk.
    const auto oncesi = diskteki(gunluk);
    const KayitData& O = oncesi->KTSKayit[1][1];
    const int son = O.SonIndex;
    ASSERT_GE(son, 250);
    ornekleriDenetle(O, son, "journal");

    // The second run answers yes and saves what it brought back.
    const QString kayit = dir.filePath(QStringLiteral("geri.kts"));
    env.insert(QStringLiteral("KTS812_JOURNAL_TEST"), QStringLiteral("restore-to:") + kayit);
    app.setProcessEnvironment(env);
    app.start(QStringLiteral(KTS812_APP), {});
    ASSERT_TRUE(app.waitForStarted(20000));
    ASSERT_TRUE(app.waitForFinished(60000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(app.exitCode(), 0) << "the program did not bring the tests back";
    EXPECT_FALSE(QFile::exists(gunluk)) << "the save leaves no journal";

    auto d = std::make_unique<Definitions>();
    const AcmaSonucu s = DosyaAc(*d, kayit);
    ASSERT_TRUE(s.ok()) << s.mesaj.toStdString();
    EXPECT_EQ(s.slotlar, (QList<SlotAdresi>{{1, 1}}));
    const KayitData& R = d->KTSKayit[1][1];
    EXPECT_EQ(R.SonIndex, son);
    ornekleriDenetle(R, son, "restored");
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi); // stopped: started, not finished
    EXPECT_EQ(R.KKuvveti, kuvvet(son));
    EXPECT_EQ(R.TestTipi, TestTipleri::TS708_Demir);
}

} // namespace
