// kts-tool report: the printed page of a workbook as a PDF, read back with pdftotext.
#include "model/config.h"
#include "model/workbook.h"
#include "tests/reports/report_fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kts {
namespace {

struct Calisma {
    int rc = -1;
    QString err;
};

Calisma KtsTool(const QString& klasor, const QString& lang, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LANG"), lang);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(klasor);
    p.start(QStringLiteral(KTS_TOOL_PATH), args);
    Calisma c;
    if (!p.waitForFinished(60000)) return c;
    c.rc = p.exitCode();
    c.err = QString::fromUtf8(p.readAllStandardError());
    return c;
}

QString PdfMetni(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(ReportPdf, TheTensileReportOfAWorkbookInBothDecimalSeparators) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto d = test::UcDemirTesti();
    d->CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
    ASSERT_TRUE(CfgFileWrite(*d));
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*d, dir.filePath(QStringLiteral("is.kts")),
                            {QStringLiteral("Numuneler laboratuvara 10.12.2026 tarihinde teslim edildi.")},
                            &h))
        << h.metin().toStdString();

    const Calisma tr =
        KtsTool(dir.path(), QStringLiteral("tr_TR.UTF-8"),
                {QStringLiteral("report"), QStringLiteral("is.kts"), QStringLiteral("tr.pdf")});
    ASSERT_EQ(tr.rc, 0) << tr.err.toStdString();
    const QString t = PdfMetni(dir.filePath(QStringLiteral("tr.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("KTS YAPI MALZEMELERİ LABORATUVARI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("552,62")));
    EXPECT_TRUE(t.contains(QStringLiteral("1,22")));
    EXPECT_TRUE(t.contains(QStringLiteral("1,08")));
    EXPECT_TRUE(t.contains(QStringLiteral("14,20")));
    EXPECT_TRUE(t.contains(QStringLiteral("600,0")));
    EXPECT_TRUE(t.contains(QStringLiteral("12 - 5")));
    EXPECT_TRUE(t.contains(QStringLiteral("teslim edildi")));
    EXPECT_FALSE(t.contains(QStringLiteral("552.62")));

    const Calisma en = KtsTool(dir.path(), QStringLiteral("en_US.UTF-8"),
                               {QStringLiteral("report"), QStringLiteral("is.kts"), QStringLiteral("en.pdf"),
                                QStringLiteral("--slots"), QStringLiteral("2")});
    ASSERT_EQ(en.rc, 0) << en.err.toStdString();
    const QString e = PdfMetni(dir.filePath(QStringLiteral("en.pdf")));
    EXPECT_TRUE(e.contains(QStringLiteral("552.62")));
    EXPECT_TRUE(e.contains(QStringLiteral("600.0")));
    EXPECT_FALSE(e.contains(QStringLiteral("552,62")));

    // Usage and failures: a bad slot list, a missing workbook, an unwritable output.
    EXPECT_EQ(KtsTool(dir.path(), QStringLiteral("C"),
                      {QStringLiteral("report"), QStringLiteral("is.kts"), QStringLiteral("x.pdf"),
                       QStringLiteral("--slots"), QStringLiteral("31")})
                  .rc,
              2);
    EXPECT_EQ(KtsTool(dir.path(), QStringLiteral("C"),
                      {QStringLiteral("report"), QStringLiteral("yok.kts"), QStringLiteral("x.pdf")})
                  .rc,
              1);
    const Calisma yazilamaz =
        KtsTool(dir.path(), QStringLiteral("C"),
                {QStringLiteral("report"), QStringLiteral("is.kts"), QStringLiteral("yok/klasor/x.pdf")});
    EXPECT_EQ(yazilamaz.rc, 1);
    EXPECT_TRUE(yazilamaz.err.contains(QStringLiteral("x.pdf"))) << yazilamaz.err.toStdString();
    if (qEnvironmentVariableIsSet("KTS_KEEP_REPORT_PDF"))
        QFile::copy(dir.filePath(QStringLiteral("tr.pdf")), qEnvironmentVariable("KTS_KEEP_REPORT_PDF"));
}

} // namespace
} // namespace kts
