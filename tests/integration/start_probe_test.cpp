// The start-up probe of the benchmarks in the real program: with KTS812_START_PROBE=quit a kts812
// process says when its main window's first frame is shown and when the window, with the workbook
// named on its command line, has been drawn, then ends normally.
#include "model/config.h"
#include "model/workbook.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kts {
namespace {

TEST(StartProbe, TheProgramReportsItsFirstFrameAndTheDrawnWorkbookThenQuits) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        Definitions c;
        c.CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
        c.CfgKayit.CommPort = QStringLiteral("/nonexistent/press");
        ASSERT_TRUE(CfgFileWrite(c));
    }
    const QString kitap = dir.filePath(QStringLiteral("bir_test.kts"));
    {
        auto d = std::make_unique<Definitions>();
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        KayitData& r = d->KTSKayit[1][1];
        r.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
        r.TestTab = 1;
        r.TestIndex = 1;
        r.TestTipi = TestTipleri::TS708_Demir;
        r.AnmaCapiB = 12;
        r.SonIndex = 3;
        for (int i = 1; i <= 3; ++i)
            r.Kuvvet[i] = 1000 * i;
        ASSERT_TRUE(Dosyakaydet(*d, kitap, {}, nullptr));
    }

    const struct {
        QStringList argumanlar;
        QString baslikSonu;
    } durumlar[] = {{{}, QStringLiteral("/Yeni.kts")}, {{kitap}, QStringLiteral("/bir_test.kts")}};
    for (const auto& c : durumlar) {
        QProcess app;
        app.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KTS812_START_PROBE"), QStringLiteral("quit"));
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(KTS812_APP), c.argumanlar);
        ASSERT_TRUE(app.waitForFinished(60000)) << "the program did not quit after its probe";
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);

        const QStringList satirlar = QString::fromLocal8Bit(app.readAllStandardOutput()).split(u'\n');
        static const QRegularExpression bicim(QStringLiteral(
            "^kts812-probe (shown|drawn) cpu_ms=([0-9.]+) hwm_kb=(\\d+) rss_kb=(\\d+) ?(.*)$"));
        QStringList olaylar;
        for (const QString& s : satirlar) {
            const auto m = bicim.match(s);
            if (!m.hasMatch()) continue;
            olaylar << m.captured(1);
            EXPECT_GT(m.captured(2).toDouble(), 0) << s.toStdString();
            const long hwm = m.captured(3).toLong(), rss = m.captured(4).toLong();
            EXPECT_GT(rss, 1000) << s.toStdString();
            EXPECT_GE(hwm, rss) << s.toStdString();
            if (m.captured(1) == u"drawn") {
                EXPECT_TRUE(m.captured(5).endsWith(c.baslikSonu)) << s.toStdString();
            }
        }
        EXPECT_EQ(olaylar, (QStringList{QStringLiteral("shown"), QStringLiteral("drawn")}))
            << satirlar.join(u'|').toStdString();
    }
}

} // namespace
} // namespace kts

namespace kts {
namespace {

// The program a laboratory runs carries neither test hook: the names of their environment
// variables, which the hooks' program holds, are not in it.
TEST(StartProbe, TheShippedProgramHasNoTestHooks) {
    auto oku = [](const char* yol) {
        QFile f(QString::fromUtf8(yol));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << yol;
        return f.readAll();
    };
    const QByteArray kancali = oku(KTS812_APP);
    const QByteArray sevk = oku(KTS812_SHIPPED);
    ASSERT_FALSE(sevk.isEmpty());
    for (const char* ad : {"KTS812_TEST_ACTIONS", "KTS812_START_PROBE"}) {
        EXPECT_TRUE(kancali.contains(ad)) << ad;
        EXPECT_FALSE(sevk.contains(ad)) << ad;
    }
}

} // namespace
} // namespace kts
