// kts-tool report: the printed page of a workbook as a PDF, read back with pdftotext.
#include "eval/equipment_file.h"
#include "model/config.h"
#include "model/short_string.h"
#include "model/workbook.h"
#include "run/sonuclar.h"
#include "sign/payload.h"
#include "tests/reports/report_fixtures.h"
#include "tests/support/presses.h"
#include "tools/sign_commands.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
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

// Every command, the report too, without a runtime folder in the environment (a cron job, su):
// stderr carries the tool's own messages only, not Qt's warning about the folder.
TEST(ReportPdf, NoQtWarningWithoutARuntimeFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QStringList& args :
         {QStringList{"report", "yok.kts", "yok.pdf"}, QStringList{"dump", "yok.kts"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(KTS_TOOL_PATH), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("yok.kts"))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("QStandardPaths"))) << err.toStdString();
    }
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
}

// Thirty tests with their verdicts still make one page; the verdict words are on it and in the text
// export.
TEST(ReportPdf, ThirtyTestsWithTheirVerdictsOnOnePage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    d->DilSecenek = 1;
    d->CfgKayit.DilSecStr = QStringLiteral("1");
    for (int k = 1; k <= 30; ++k) {
        // Slot 7 yields at 400, below the grade's 420.
        const double cap = 8 + 2 * ((k - 1) % 10);
        test::DemirTesti(*d, k, cap, 552.62, k == 7 ? 400 : 453.6, 14.2);
        d->KTSKayit[1][k].Mlz.MaxYukteUzama = QStringLiteral("2.5"); // the thick bars' Agt stays inside
        // Each bar of its own size's mass (EN 10080's 0.00617 · d² kg/m), which a TS 708 bar must
        // not exceed by more than a few per cent.
        d->KTSKayit[1][k].KutleB = std::round(0.00617 * cap * cap * 1000) / 1000;
        d->KTSKayit[1][k].Mlz.Kutle = QStringLiteral("0.300");
        run::SonuclariYaz(*d, 1, k, run::AkmaPolitikasi::Otomatik);
    }
    d->CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
    ASSERT_TRUE(CfgFileWrite(*d));
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*d, dir.filePath(QStringLiteral("otuz.kts")), {QStringLiteral("Not.")}, &h))
        << h.metin().toStdString();

    const Calisma c =
        KtsTool(dir.path(), QStringLiteral("tr_TR.UTF-8"),
                {QStringLiteral("report"), QStringLiteral("otuz.kts"), QStringLiteral("otuz.pdf")});
    ASSERT_EQ(c.rc, 0) << c.err.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("otuz.pdf"))});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString t = PdfMetni(dir.filePath(QStringLiteral("otuz.pdf")));
    EXPECT_TRUE(t.contains(QStringLiteral("UD = UYGUN DEĞİL"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ø20 B420C: 3 numune, UYGUN DEĞİL (Re: 1 numune sınırın altında)")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ø8 B420C: 3 numune, UYGUN"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Deneyi yapan")));

    ASSERT_EQ(KtsTool(dir.path(), QStringLiteral("tr_TR.UTF-8"),
                      {QStringLiteral("export-text"), QStringLiteral("otuz.kts"), QStringLiteral("--slots"),
                       QStringLiteral("1,7"), QStringLiteral("o.txt")})
                  .rc,
              0);
    QFile f(dir.filePath(QStringLiteral("o.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString satir = fromCp1254(f.readLine());
    EXPECT_TRUE(satir.contains(QStringLiteral(",1]\tUYGUN\t\t--\t"))) << satir.toStdString();
    EXPECT_TRUE(satir.contains(QStringLiteral(",7]\tUYGUN DEĞİL\t\t--\t"))) << satir.toStdString();
}

// Thirty tests judged by the four-outcome rule with their uncertainties printed: still one page, in
// both languages, the rule named, the conditional verdicts marked and explained, ± U beside the values.
TEST(ReportPdf, ThirtyTestsWithUncertaintiesAndFourOutcomesOnOnePage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    // Slot 7 yields at 400 (does not conform), slot 13 at 423 (within U ≈ 5.05 above 420: conditionally
    // conforms), slot 19 at 417 (within U below: conditionally does not conform).
    for (int k = 1; k <= 30; ++k) {
        const double cap = 8 + 2 * ((k - 1) % 10);
        test::DemirTesti(*d, k, cap, 552.62, k == 7 ? 400 : k == 13 ? 423 : k == 19 ? 417 : 453.6, 14.2);
        KayitData& R = d->KTSKayit[1][k];
        R.Mlz.MaxYukteUzama = QStringLiteral("2.5");
        R.KutleB = std::round(0.00617 * cap * cap * 1000) / 1000;
        R.Mlz.Kutle = QStringLiteral("0.300");
        R.CSeriNo = 4711;
        run::AkmaKaynagiYaz(R, run::AkmaKaynagi::Elle); // the yields as set, at the edges
        run::SonuclariYaz(*d, 1, k, run::AkmaPolitikasi::Koru);
    }
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*d, dir.filePath(QStringLiteral("otuz.kts")), {QStringLiteral("Not.")}, &h))
        << h.metin().toStdString();
    // Press 4711: class 1 read to 1 N, verified with U = 0.3 %: U(F) = 1.19304 % of the reading, so
    // U(Rm) = 6.59 at 552.62 on every size.
    ASSERT_TRUE(eval::writeEquipmentFile(eval::equipmentFileIn(dir.path()),
                                         {fixtures::FineClassOnePress()}));

    for (const bool en : {false, true}) {
        SCOPED_TRACE(en ? "en" : "tr");
        d->DilSecenek = en ? 2 : 1;
        d->CfgKayit.DilSecStr = en ? QStringLiteral("2") : QStringLiteral("1");
        d->CfgKayit.DecisionRule = QStringLiteral("four");
        d->CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
        ASSERT_TRUE(CfgFileWrite(*d));
        const QString pdf = en ? QStringLiteral("en.pdf") : QStringLiteral("tr.pdf");
        const Calisma c = KtsTool(
            dir.path(), QStringLiteral("tr_TR.UTF-8"),
            {QStringLiteral("report"), QStringLiteral("otuz.kts"), pdf, QStringLiteral("--uncertainties")});
        ASSERT_EQ(c.rc, 0) << c.err.toStdString();
        // Everything on the page: no note left off (the chart may be made smaller).
        EXPECT_FALSE(c.err.contains(QStringLiteral("Notların")) ||
                     c.err.contains(QStringLiteral("note line")))
            << c.err.toStdString();
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {dir.filePath(pdf)});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        const QString t = PdfMetni(dir.filePath(pdf));
        const QStringList beklenen =
            en ? QStringList{QStringLiteral("Decision rule: four outcomes of ILAC-G8"),
                             QStringLiteral("CC = CONDITIONALLY CONFORMS"),
                             QStringLiteral("CNC = CONDITIONALLY DOES NOT CONFORM"), QStringLiteral("±6,59")}
               : QStringList{QStringLiteral("Karar kuralı: ILAC-G8 dört sonuç"),
                             QStringLiteral("KU = KOŞULLU UYGUN"),
                             QStringLiteral("KUD = KOŞULLU UYGUN DEĞİL"), QStringLiteral("±6,59")};
        for (const QString& b : beklenen)
            EXPECT_TRUE(t.contains(b)) << b.toStdString() << "\n" << t.toStdString();
        const QRegularExpression kosullu(en ? QStringLiteral("\\bCNC\\b") : QStringLiteral("\\bKUD\\b"));
        EXPECT_GE(t.count(kosullu), 2) << "the mark in the row and in the legend";
        // The signed content holds the values as printed, ± U with them: the page still verifies.
        ASSERT_EQ(KtsTool(dir.path(), QStringLiteral("tr_TR.UTF-8"),
                          {QStringLiteral("keys"), QStringLiteral("export"), QStringLiteral("lab.pub")})
                      .rc,
                  0);
        const Calisma v =
            KtsTool(dir.path(), QStringLiteral("tr_TR.UTF-8"),
                    {QStringLiteral("verify"), pdf, QStringLiteral("--key"), QStringLiteral("lab.pub")});
        EXPECT_EQ(v.rc, 0) << v.err.toStdString();
        // To look at the page: KTS_KEEP_REPORTS names a folder the PDFs are copied to.
        const QString sakla = qEnvironmentVariable("KTS_KEEP_REPORTS");
        if (!sakla.isEmpty()) {
            QFile::remove(QDir(sakla).filePath(pdf));
            QFile::copy(dir.filePath(pdf), QDir(sakla).filePath(pdf));
        }
    }
}

// The three-bar workbook books/is.kts with its configuration in a folder of its own, imported into
// the archive archive.sqlite there.
struct ArsivliKitap : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<Definitions> d = test::UcDemirTesti();
    DosyaHatasi h;
    const QString db = dir.filePath(QStringLiteral("archive.sqlite"));
    const QString lang = QStringLiteral("tr_TR.UTF-8");

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        d->CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
        ASSERT_TRUE(CfgFileWrite(*d));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("books")));
        ASSERT_TRUE(Dosyakaydet(*d, dir.filePath(QStringLiteral("books/is.kts")), {}, &h))
            << h.metin().toStdString();
        ASSERT_EQ(KtsTool(dir.path(), lang, {"archive", "import", "--db", db, dir.filePath("books")}).rc, 0);
    }

    // The identity of the test in slot 2, as a search lists it ("" when none is listed).
    QString slot2() {
        QProcess search;
        search.setWorkingDirectory(dir.path());
        search.start(QStringLiteral(KTS_TOOL_PATH), {"archive", "search", "--db", db});
        if (!search.waitForFinished(60000)) return {};
        QString id;
        for (const QJsonValue& v : QJsonDocument::fromJson(search.readAllStandardOutput()).array())
            if (v.toObject().value("slot").toInt() == 2) id = v.toObject().value("identity").toString();
        return id;
    }
};

// A found test's certificate from the archive alone: the page the workbook prints for that test.
TEST_F(ArsivliKitap, TheCertificateOfAnArchivedTestIsTheWorkbooksPage) {
    const QString id = slot2();
    ASSERT_FALSE(id.isEmpty());

    ASSERT_TRUE(QFile::rename(dir.filePath("books/is.kts"), dir.filePath("moved.kts")));
    const Calisma fromArchive =
        KtsTool(dir.path(), lang, {"archive", "certificate", "--db", db, id.left(12), "archived.pdf"});
    ASSERT_EQ(fromArchive.rc, 0) << fromArchive.err.toStdString();
    const Calisma fromWorkbook =
        KtsTool(dir.path(), lang, {"report", "moved.kts", "book.pdf", "--slots", "2"});
    ASSERT_EQ(fromWorkbook.rc, 0) << fromWorkbook.err.toStdString();
    const QString archived = PdfMetni(dir.filePath("archived.pdf"));
    EXPECT_TRUE(archived.contains(QStringLiteral("KTS YAPI MALZEMELERİ LABORATUVARI")))
        << archived.toStdString();
    EXPECT_EQ(archived, PdfMetni(dir.filePath("book.pdf")));
}

// A certificate issued through the archive is kept there: printing the page again gives the same
// certificate, the archive reprints it from its records alone with the same id, content and
// signature, a correction gets the next counter and names the one it replaces, and the archive's
// chain is whole.
TEST_F(ArsivliKitap, AnIssuedCertificateIsKeptAndReprintedFromTheArchive) {
    auto payload = [&](const QString& pdf) {
        tools::PdfIcerigi c;
        QString e;
        EXPECT_TRUE(tools::PdfOku(dir.filePath(pdf), &c, &e)) << e.toStdString();
        return c.karekod;
    };
    auto contentOf = [](const QString& qr) {
        QString e;
        const auto p = sign::ParsePayload(qr, &e);
        EXPECT_TRUE(p) << e.toStdString();
        return p ? *sign::CertificateContent::parse(p->canonical) : sign::CertificateContent{};
    };
    const QStringList report = {"report", "books/is.kts", "first.pdf", "--key", "lab.key", "--db", db};
    auto r = KtsTool(dir.path(), lang, report);
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QString first = payload("first.pdf");
    const sign::CertificateContent issued = contentOf(first);
    EXPECT_TRUE(issued.id.endsWith(QStringLiteral("/1"))) << issued.id.toStdString();

    // Printed again: the same certificate.
    r = KtsTool(dir.path(), lang, {"report", "books/is.kts", "again.pdf", "--key", "lab.key", "--db", db});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(payload("again.pdf"), first);

    // From the archive alone, the workbook gone.
    ASSERT_TRUE(QFile::remove(dir.filePath("books/is.kts")));
    const QString id = slot2();
    ASSERT_FALSE(id.isEmpty());
    r = KtsTool(dir.path(), lang, {"archive", "certificate", "--db", db, id.left(12), "reprint.pdf"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(payload("reprint.pdf"), first);

    // A correction: the next counter, naming the one it replaces.
    ASSERT_TRUE(Dosyakaydet(*d, dir.filePath(QStringLiteral("books/is.kts")), {}, &h));
    r = KtsTool(
        dir.path(), lang,
        {"report", "books/is.kts", "fixed.pdf", "--key", "lab.key", "--db", db, "--replaces", issued.id});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const sign::CertificateContent fixed = contentOf(payload("fixed.pdf"));
    EXPECT_EQ(fixed.replaces, issued.id);
    EXPECT_EQ(fixed.id, issued.id.left(issued.id.lastIndexOf(u'/')) + QStringLiteral("/2"));

    // Both in the chain, whole; the test's newest certificate is now the correction.
    QProcess verify;
    verify.setWorkingDirectory(dir.path());
    verify.start(QStringLiteral(KTS_TOOL_PATH), {"archive", "verify", "--db", db});
    ASSERT_TRUE(verify.waitForFinished(60000));
    const QString said = QString::fromUtf8(verify.readAllStandardOutput());
    EXPECT_EQ(verify.exitCode(), 0) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("certificates: 2"))) << said.toStdString();
    r = KtsTool(dir.path(), lang, {"archive", "certificate", "--db", db, id.left(12), "reprint2.pdf"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(contentOf(payload("reprint2.pdf")).id, fixed.id);
    r = KtsTool(dir.path(), lang,
                {"archive", "certificate", "--db", db, "--id", issued.id, id.left(12), "reprint1.pdf"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_EQ(payload("reprint1.pdf"), first);
}

} // namespace
} // namespace kts
