// Signed certificates end to end: kts-tool report signs the page with the laboratory key, the QR
// code on the page is read by ZBar from the page rendered at 200 dpi, and kts-tool verify checks the
// code, a scan of it and the PDF, which fails when the page no longer prints what was signed.
#include "model/config.h"
#include "model/workbook.h"
#include "platform/ui/painter_canvas.h"
#include "reports/signed_qr.h"
#include "sign/key.h"
#include "tests/reports/report_fixtures.h"
#include "tests/reports/typed_report_fixture.h"
#include "tests/tools/tool_run.h"
#include "tools/sign_commands.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kts {
namespace {

// Exit code and both output streams of one run; rc -1 means the tool did not finish within the
// wait or did not exit normally.
struct Calisma {
    int rc = -1;
    QString out, err;
};

// Runs program in klasor with an English UTF-8 locale and without LC_ALL or LC_NUMERIC, so
// messages and decimal separators do not depend on the machine. It also drops KTS_WORKDIR and
// QT_QPA_PLATFORM so that neither carries over from the test's own environment.
Calisma Calistir(const QString& program, const QString& klasor, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KTS_WORKDIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(klasor);
    p.start(program, args);
    Calisma c;
    // After 120 seconds the result goes back with rc -1 and empty outputs.
    if (!p.waitForFinished(120000)) return c;
    c.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.out = QString::fromUtf8(p.readAllStandardOutput());
    c.err = QString::fromUtf8(p.readAllStandardError());
    return c;
}

// KTS_TOOL_PATH is a compile-time definition giving the path of the built kts-tool.
Calisma Tool(const QString& klasor, const QStringList& args) {
    return Calistir(QStringLiteral(KTS_TOOL_PATH), klasor, args);
}

// A workbook of 30 TS 708 tests (eight diameters, every value different) and its configuration,
// Turkish or English.
void CalismaKlasoru(const QString& klasor, bool english) {
    // Builds the laboratory and thirty tests in memory, then saves them as kts812.cfg and is.kts
    // in klasor.
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    // Diameters cycle 8, 10, …, 22 and start again at k = 9. Strength is 540.37 + k, so test 30
    // prints 570.37, which the verify output is checked for later.
    for (int k = 1; k <= 30; ++k)
        test::DemirTesti(*d, k, 8 + 2 * ((k - 1) % 8), 540.37 + k, 450.11 + k / 3.0, 14 + k / 7.0);
    // The language is stored as text: "2" selects English, "1" Turkish.
    d->CfgKayit.DilSecStr = english ? QStringLiteral("2") : QStringLiteral("1");
    d->CfgFileName = QDir(klasor).filePath(QStringLiteral("kts812.cfg"));
    ASSERT_TRUE(CfgFileWrite(*d));
    DosyaHatasi h;
    ASSERT_TRUE(Dosyakaydet(*d, QDir(klasor).filePath(QStringLiteral("is.kts")), {}, &h))
        << h.metin().toStdString();
}

// The page rendered at 200 dpi as PNG (poppler's pdftoppm), its path.
QString Png200(const QString& pdf) {
    // chopped(4) drops ".pdf". With -singlefile, pdftoppm writes the one page to the prefix plus
    // ".png", so c.pdf gives c-200dpi.png.
    const QString onEk = pdf.chopped(4) + QStringLiteral("-200dpi");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, onEk});
    // Empty on timeout or a non-zero exit; callers assert a non-empty path.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return onEk + QStringLiteral(".png");
}

// Turns off every symbology, then turns on QR only. Raw and quiet output leaves only the decoded
// text on standard output, and the result is empty on timeout.
QString Zbar(const QString& png) {
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                        QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"), png});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The parameter is english: false runs the configuration in Turkish, true in English.
class SignedReport : public ::testing::TestWithParam<bool> {};

TEST_P(SignedReport, ThirtyTestsSignedReadByZbarAt200DpiAndVerified) {
    const bool english = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CalismaKlasoru(dir.path(), english);

    const Calisma r =
        Tool(dir.path(), {QStringLiteral("report"), QStringLiteral("is.kts"), QStringLiteral("c.pdf")});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // No "QR" on standard error means the code fitted on the page. Since no key exists yet, the
    // first report must say it made the laboratory key.
    EXPECT_FALSE(r.err.contains(QStringLiteral("QR"))) << r.err.toStdString(); // no "did not fit"
    EXPECT_TRUE(r.err.contains(QStringLiteral("made the laboratory key")));
    const QString anahtar = dir.filePath(QStringLiteral("kts812.key"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(anahtar).constData(), &st), 0);
    // The key file must be readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The public key exported here, lab.pub, is what each verify run below is given.
    const Calisma ex =
        Tool(dir.path(), {QStringLiteral("keys"), QStringLiteral("export"), QStringLiteral("lab.pub")});
    ASSERT_EQ(ex.rc, 0) << ex.err.toStdString();

    // ZBar reads the code from the page at 200 dpi; it is the text the PDF carries.
    const QString png = Png200(dir.filePath(QStringLiteral("c.pdf")));
    ASSERT_FALSE(png.isEmpty());
    // Keeps a copy of the rendered page in the system temporary folder under a per-language name,
    // where it outlives this test's folder.
    QFile::copy(png, QDir::temp().filePath(english ? QStringLiteral("kts-signed-en.png")
                                                   : QStringLiteral("kts-signed-tr.png")));
    const QString kod = Zbar(png);
    // The decoded text must begin with KTS1:, which shows ZBar read the certificate's code rather
    // than nothing.
    ASSERT_TRUE(kod.startsWith(QStringLiteral("KTS1:"))) << "zbarimg read: " << kod.left(80).toStdString();

    const Calisma qr = Tool(dir.path(), {QStringLiteral("verify"), QStringLiteral("--qr"), kod,
                                         QStringLiteral("--key"), QStringLiteral("lab.pub")});
    EXPECT_EQ(qr.rc, 0) << qr.out.toStdString() << qr.err.toStdString();
    // What the signature covers, in the configuration's language: the owner and the rows as printed.
    EXPECT_TRUE(qr.out.contains(english ? QStringLiteral("Owner: Yılmaz İnşaat A.Ş.")
                                        : QStringLiteral("Yapı sahibi: Yılmaz İnşaat A.Ş.")))
        << qr.out.toStdString();
    // The last test's row, as printed, is part of what was signed.
    EXPECT_TRUE(qr.out.contains(QStringLiteral(": P-30 | B420C")));
    // 540.37 + 30 = 570.37 as the page prints it, in the locale's separator (English: a point).
    EXPECT_TRUE(qr.out.contains(QStringLiteral("570.37"))) << qr.out.toStdString();

    // The same certificate is verified three ways: as the code's text above, from the PDF here,
    // and from the scanned image next. Each must exit 0, and the image run, asked for English,
    // ends with VALID.
    const Calisma pdf = Tool(dir.path(), {QStringLiteral("verify"), QStringLiteral("c.pdf"),
                                          QStringLiteral("--key"), QStringLiteral("lab.pub")});
    EXPECT_EQ(pdf.rc, 0) << pdf.out.toStdString() << pdf.err.toStdString();
    const Calisma img =
        Tool(dir.path(), {QStringLiteral("verify"), QStringLiteral("--image"), png, QStringLiteral("--key"),
                          QStringLiteral("lab.pub"), QStringLiteral("--lang"), QStringLiteral("en")});
    EXPECT_EQ(img.rc, 0) << img.out.toStdString() << img.err.toStdString();
    EXPECT_TRUE(img.out.trimmed().endsWith(QStringLiteral("VALID")));

    // A corrected certificate names the one it replaces, under its own id.
    const QString ilkId =
        qr.out.section(english ? QStringLiteral("Certificate id: ") : QStringLiteral("Sertifika no: "), 1)
            .section(u'\n', 0, 0);
    ASSERT_TRUE(ilkId.startsWith(QStringLiteral("2026/117/"))) << qr.out.toStdString();
    // A second report over the same workbook names the first certificate through --replaces.
    const Calisma d2 = Tool(dir.path(), {QStringLiteral("report"), QStringLiteral("is.kts"),
                                         QStringLiteral("c2.pdf"), QStringLiteral("--replaces"), ilkId});
    ASSERT_EQ(d2.rc, 0) << d2.err.toStdString();
    const Calisma v2 =
        Tool(dir.path(), {QStringLiteral("verify"), QStringLiteral("c2.pdf"), QStringLiteral("--key"),
                          QStringLiteral("lab.pub"), QStringLiteral("--lang"), QStringLiteral("en")});
    EXPECT_EQ(v2.rc, 0) << v2.out.toStdString();
    EXPECT_TRUE(v2.out.contains(QStringLiteral("Replaces certificate: ") + ilkId)) << v2.out.toStdString();
    // The new id is the first one with its last character changed to 2, e.g. …/1 becomes …/2.
    EXPECT_TRUE(v2.out.contains(QStringLiteral("Certificate id: ") + ilkId.chopped(1) + u'2'))
        << v2.out.toStdString();

    // One changed character of the code: INVALID, exit 1.
    QString bozuk = kod;
    // Sets the middle character to A, or to B if it is already A, so the text always changes.
    bozuk[kod.size() / 2] = bozuk[kod.size() / 2] == u'A' ? u'B' : u'A';
    const Calisma kotu =
        Tool(dir.path(), {QStringLiteral("verify"), QStringLiteral("--qr"), bozuk, QStringLiteral("--key"),
                          QStringLiteral("lab.pub"), QStringLiteral("--lang"), QStringLiteral("en")});
    // A bad signature exits 1, apart from the usage errors that exit 2.
    EXPECT_EQ(kotu.rc, 1);
    EXPECT_TRUE(kotu.out.contains(QStringLiteral("INVALID"))) << kotu.out.toStdString();

    // The secret key is in no other file the program wrote (raw, hex or base64).
    QFile kf(anahtar);
    ASSERT_TRUE(kf.open(QIODevice::ReadOnly));
    // Skips the key file's first 8 bytes and takes the next 32 as the secret seed.
    const QByteArray tohum = kf.readAll().mid(8);
    ASSERT_EQ(tohum.size(), 32);
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int dosyalar = 0;
    while (it.hasNext()) {
        const QString f = it.next();
        if (f == anahtar) continue;
        QFile g(f);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        const QByteArray b = g.readAll();
        ++dosyalar;
        // Each file is searched for the seed raw, as hex, as base64, and for its first 16 bytes
        // raw, so a partial copy also fails.
        for (const QByteArray& bicim : {tohum, tohum.toHex(), tohum.toBase64(), tohum.left(16)})
            EXPECT_FALSE(b.contains(bicim)) << f.toStdString();
    }
    // Counts every file other than the key, so a walk that read nothing cannot pass.
    EXPECT_GE(dosyalar, 5); // workbook, configuration, PDF, PNG, public key
}

INSTANTIATE_TEST_SUITE_P(Languages, SignedReport, ::testing::Values(false, true));

TEST(SignedReportKey, KeyFileOthersMayReadIsRefusedAndNothingIsPrinted) {
    QTemporaryDir dir;
    CalismaKlasoru(dir.path(), false);
    const Calisma k = Tool(dir.path(), {QStringLiteral("keys"), QStringLiteral("create")});
    ASSERT_EQ(k.rc, 0) << k.err.toStdString();
    const QString anahtar = dir.filePath(QStringLiteral("kts812.key"));
    ::chmod(QFile::encodeName(anahtar).constData(), 0644);
    const Calisma r =
        Tool(dir.path(), {QStringLiteral("report"), QStringLiteral("is.kts"), QStringLiteral("c.pdf")});
    EXPECT_EQ(r.rc, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("chmod 600"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("c.pdf"))));
    const Calisma ex =
        Tool(dir.path(), {QStringLiteral("keys"), QStringLiteral("export"), QStringLiteral("lab.pub")});
    EXPECT_EQ(ex.rc, 1);
    // Creating again never replaces the key.
    const Calisma again = Tool(dir.path(), {QStringLiteral("keys"), QStringLiteral("create")});
    // A key already exists, so a second create exits 1 and reports that it was not overwritten.
    EXPECT_EQ(again.rc, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("not overwritten")));
}

// A key file named in the configuration is the one keys, report and the program use.
TEST(SignedReportKey, TheConfigurationNamesTheKeyFile) {
    QTemporaryDir dir;
    CalismaKlasoru(dir.path(), false);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("imza")));
    auto d = std::make_unique<Definitions>();
    d->CfgFileName = dir.filePath(QStringLiteral("kts812.cfg"));
    // Reads the configuration back, points KeyFile into the imza subfolder and writes it again.
    ASSERT_TRUE(CfgFileRead(*d, d->CfgFileName));
    d->CfgKayit.KeyFile = dir.filePath(QStringLiteral("imza/laboratuvar.key"));
    ASSERT_TRUE(CfgFileWrite(*d));

    const Calisma k = Tool(dir.path(), {QStringLiteral("keys"), QStringLiteral("create")});
    ASSERT_EQ(k.rc, 0) << k.err.toStdString();
    // keys create reports the configured path it wrote.
    EXPECT_TRUE(k.out.contains(QStringLiteral("imza/laboratuvar.key"))) << k.out.toStdString();
    const Calisma r =
        Tool(dir.path(), {QStringLiteral("report"), QStringLiteral("is.kts"), QStringLiteral("c.pdf")});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // No message about making a key, and no kts812.key in the working folder, show the configured
    // key signed the report.
    EXPECT_FALSE(r.err.contains(QStringLiteral("made the laboratory key"))); // the configured one was used
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kts812.key"))));
    const Calisma ex =
        Tool(dir.path(), {QStringLiteral("keys"), QStringLiteral("export"), QStringLiteral("lab.pub")});
    ASSERT_EQ(ex.rc, 0) << ex.err.toStdString();
    const Calisma v = Tool(dir.path(), {QStringLiteral("verify"), QStringLiteral("c.pdf"),
                                        QStringLiteral("--key"), QStringLiteral("lab.pub")});
    EXPECT_EQ(v.rc, 0) << v.out.toStdString();
}

// The four argument lists are: bare verify, --qr without --key, a PDF together with --qr, and
// --lang de. Each must end with exit code 2.
TEST(SignedReportVerify, UsageErrorsExitTwo) {
    for (const QStringList& a :
         {QStringList{QStringLiteral("verify")},
          QStringList{QStringLiteral("verify"), QStringLiteral("--qr"), QStringLiteral("X")},
          QStringList{QStringLiteral("verify"), QStringLiteral("a.pdf"), QStringLiteral("--qr"),
                      QStringLiteral("X"), QStringLiteral("--key"), QStringLiteral("k.pub")},
          QStringList{QStringLiteral("verify"), QStringLiteral("--qr"), QStringLiteral("X"),
                      QStringLiteral("--key"), QStringLiteral("k.pub"), QStringLiteral("--lang"),
                      QStringLiteral("de")}})
        EXPECT_EQ(test::calistir(a).rc, 2) << a.join(u' ').toStdString();
}

// A PDF whose page prints an edited value but still carries the signed content fails; the same
// page unedited passes.
TEST(SignedReportPdf, PdfWhosePrintedValueWasEditedFails) {
    QTemporaryDir dir;
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    for (int k = 1; k <= 5; ++k)
        test::DemirTesti(*d, k, 12, 552.62 + k, 453.6, 14.20);
    // Makes the key through the signing library itself and writes lab.pub from its public key and
    // id, with the last two fields left empty.
    const auto key = sign::SigningKey::Create(dir.filePath(QStringLiteral("kts812.key")));
    ASSERT_TRUE(key.key);
    QFile pub(dir.filePath(QStringLiteral("lab.pub")));
    ASSERT_TRUE(pub.open(QIODevice::WriteOnly));
    pub.write(sign::PublicKeyFileText({key.key->publicKey(), key.key->keyId(), {}, {}}));
    pub.close();

    // veren signs the report drawn with it; son() gives the last certificate, whose payload is the
    // code's text.
    reports::AnahtarlaVeren veren(*key.key);
    reports::RaporIstegi istek = test::Secili({1, 2, 3, 4, 5});
    istek.veren = &veren;
    {
        // The canvas lives only inside this block, so it is destroyed before the file is read
        // later.
        platform::ui::PdfCanvas pdf(dir.filePath(QStringLiteral("imzali.pdf")));
        ASSERT_TRUE(reports::RaporCiz(pdf, *d, istek).cizildi);
    }
    ASSERT_TRUE(veren.son());
    const QByteArray kod = veren.son()->payload().toLatin1();

    // Draws the same five tests without a signer but stores the signed payload under
    // KarekodAnahtari. The PDF then carries the signed content whatever its page prints.
    auto sayfa = [&](const QString& ad) {
        reports::RaporIstegi duz = test::Secili({1, 2, 3, 4, 5});
        platform::ui::PdfCanvas pdf(dir.filePath(ad));
        pdf.setDocumentText(reports::KarekodAnahtari, kod);
        return reports::RaporCiz(pdf, *d, duz).cizildi;
    };
    ASSERT_TRUE(sayfa(QStringLiteral("ayni.pdf")));
    // Changed only after ayni.pdf is drawn: ayni.pdf prints what was signed and duzeltilmis.pdf
    // prints a different value for slot 4 of table 1.
    d->KTSKayit[1][4].Akma = 475.25; // 453.60 printed as 475.25
    ASSERT_TRUE(sayfa(QStringLiteral("duzeltilmis.pdf")));

    auto dogrula = [&](const QString& ad) {
        return Tool(dir.path(), {QStringLiteral("verify"), ad, QStringLiteral("--key"),
                                 QStringLiteral("lab.pub"), QStringLiteral("--lang"), QStringLiteral("en")});
    };
    const Calisma a = dogrula(QStringLiteral("imzali.pdf"));
    EXPECT_EQ(a.rc, 0) << a.out.toStdString() << a.err.toStdString();
    const Calisma b = dogrula(QStringLiteral("ayni.pdf"));
    EXPECT_EQ(b.rc, 0) << b.out.toStdString();
    // imzali.pdf and ayni.pdf pass; the edited page exits 1 and names test 4 as the row that
    // differs.
    const Calisma c = dogrula(QStringLiteral("duzeltilmis.pdf"));
    EXPECT_EQ(c.rc, 1);
    EXPECT_TRUE(c.out.contains(QStringLiteral("INVALID: the content differs from the page")))
        << c.out.toStdString();
    EXPECT_TRUE(c.out.contains(QStringLiteral("test 4"))) << c.out.toStdString();
}

// Every layout: the page is signed, its content holds each printed test's row as the page drew it,
// the signature verifies, and the QR code drawn through the canvas lies in free room of the frame
// and reads back (zxing-cpp) as the certificate's text.
struct Duzen {
    // Name of the case; with spaces and hyphens removed it also becomes the parameter's test name.
    const char* ad;
    // tip is the type given to every page-1 test; hasir is the mesh's second test type, 0
    // otherwise.
    Byte tip, hasir;
    // Passed to test::Laboratuvar together with tip.
    Cardinal numuneTip;
    int sayfa2; // tests on page 2 (the mesh's weld page)
};

// RaporOrtami supplies the definitions d, the canvas c and the helpers Slot, Satir, Metinler and
// Cerceve used below.
class SignedLayouts : public ::testing::TestWithParam<Duzen>, public reports::test::RaporOrtami {};

TEST_P(SignedLayouts, EveryLayoutIsSignedWithItsRowsAndItsCodeReadsBack) {
    const Duzen z = GetParam();
    test::Laboratuvar(*d, z.tip, z.numuneTip);
    d->Hasir_Calisan.TestTipi = z.hasir;
    if (z.hasir) d->Hasir_Calisan.TechizatTipi = 2;
    // A layout with a second page gets 12 tests on page 1, every other layout 30.
    const int n1 = z.sayfa2 ? 12 : 30;
    for (int k = 1; k <= n1; ++k) {
        // Diameters cycle 8, 10, 12, 14, and every other value differs per slot, so a row matched
        // to the wrong test shows up.
        KayitData& r = Slot(1, k, 8 + 2 * ((k - 1) % 4), 20000 + 731 * k, 9000);
        r.TestTipi = z.tip;
        r.NumunePaketNo = QStringLiteral("N-%1").arg(k);
        r.KesitB = 50.27 + k;
        r.Cekme = 50000 + 37 * k;
        r.Akma = 400 + k / 4.0;
        r.IlkBoy = 100;
        r.SonBoy = 110 + k / 10.0;
        r.Mlz.MalzemeAdi = QStringLiteral("B500A");
    }
    for (int k = 1; k <= z.sayfa2; ++k) {
        KayitData& r = Slot(2, k, 8, 5000 + 10 * k, 0, 120);
        r.NumunePaketNo = QStringLiteral("K-%1").arg(k);
        r.AnmaCapiE = 6;
        r.KaynakDayanimi = 4947.8 + k;
    }
    QTemporaryDir dir;
    const auto key = sign::SigningKey::Create(dir.filePath(QStringLiteral("kts812.key")));
    ASSERT_TRUE(key.key);
    reports::AnahtarlaVeren veren(*key.key);
    int sayac = 6;
    // A counter starting at 6 and a fixed clock make the certificate's id and issue time the same
    // on every run; the first certificate takes number 6.
    veren.sayac = [&](const QString&) { return sayac++; };
    veren.saat = [] { return QDateTime(QDate(2026, 12, 13), QTime(20, 30), Qt::UTC); };
    reports::RaporIstegi istek;
    // Shifting 1 left by n and subtracting 1 sets the low n bits, which selects slots 1 to n: n1 =
    // 12 gives 0xFFF, and sayfa2 = 0 selects nothing on table 2.
    istek.secim[1] = (reports::Secim(1) << n1) - 1;
    istek.secim[2] = (reports::Secim(1) << z.sayfa2) - 1;
    istek.veren = &veren;
    // Clears the canvas so its operations come from this report alone.
    c.clear();
    const reports::RaporSonucu r = reports::RaporCiz(c, *d, istek);
    ASSERT_TRUE(r.cizildi) << r.hata.toStdString();
    for (const QString& u : r.uyarilar)
        EXPECT_FALSE(u.contains(QStringLiteral("karekod"))) << u.toStdString();
    ASSERT_TRUE(veren.son());
    const sign::CertificateContent& ic = veren.son()->content;
    EXPECT_EQ(ic.id, QStringLiteral("2026/117/20261213/6"));
    EXPECT_EQ(ic.issued, QStringLiteral("2026-12-13T20:30:00Z"));
    EXPECT_EQ(ic.owner, QStringLiteral("Yılmaz İnşaat A.Ş."));
    ASSERT_EQ(ic.tests.size(), n1 + z.sayfa2);
    // The certificate lists table 1's slots 1 to n1 first, then table 2's from 1; for the mesh
    // layout, i = 12 is table 2, slot 1.
    for (int i = 0; i < ic.tests.size(); ++i) {
        const sign::CertificateTest& t = ic.tests[i];
        const bool kaynak = i >= n1;
        EXPECT_EQ(t.table, kaynak ? 2 : 1);
        EXPECT_EQ(t.slot, kaynak ? i - n1 + 1 : i + 1);
        // The row as the page drew it: the slot's number, then its cells left to right.
        const QStringList satir = Metinler(Satir(c.textsEqual(QString::number(t.slot))[kaynak ? 1 : 0]));
        EXPECT_EQ(QStringList(satir.mid(1)), t.values) << z.ad << " test " << t.slot;
        EXPECT_EQ(t.specimen, (kaynak ? QStringLiteral("K-%1") : QStringLiteral("N-%1")).arg(t.slot));
    }
    sign::PublicKeyFile pub{key.key->publicKey(), key.key->keyId(), {}, {}};
    // The payload must verify against the key that signed it.
    EXPECT_TRUE(sign::VerifyPayload(veren.son()->payload(), pub, true).valid());

    // The code: the filled rectangles drawn after the frame, clear of everything else on the page.
    QVector<QRect> moduller;
    QVector<platform::CanvasOp> digerleri;
    // Filled rectangles are taken as the code's modules. Every other operation except page begin
    // and end is kept to be checked for overlap with the code.
    for (const auto& op : c.ops()) {
        if (op.kind == platform::CanvasOp::Kind::Rectangle)
            moduller << op.rect;
        else if (op.kind != platform::CanvasOp::Kind::BeginPage &&
                 op.kind != platform::CanvasOp::Kind::EndPage)
            digerleri << op;
    }
    // More than 100 modules are needed, and their union is the code's bounding box, which must lie
    // inside the frame.
    ASSERT_GT(moduller.size(), 100);
    QRect kod;
    for (const QRect& m : moduller)
        kod |= m;
    EXPECT_TRUE(Cerceve().contains(kod));
    for (const auto& op : digerleri) {
        const QRect b = op.bounds();
        // The frame's own lines run round the whole page.
        if (op.kind == platform::CanvasOp::Kind::Line && (b.width() <= 2 || b.height() <= 2) &&
            (b.left() <= Cerceve().left() + 1 || b.right() >= Cerceve().right() - 1 ||
             b.top() <= Cerceve().top() + 1 || b.bottom() >= Cerceve().bottom() - 1))
            continue;
        EXPECT_FALSE(b.intersects(kod))
            << z.ad << ": " << op.text.toStdString() << " at " << b.x() << "," << b.y();
    }
    // Drawn one dot a pixel with a quiet zone, the symbol reads back as the certificate's text.
    const int kenar = 40;
    // Redraws the modules on white with a 40-unit margin as the quiet zone; zxing-cpp, through
    // tools::QrOfImage, must decode exactly the signed payload.
    QImage img(kod.width() + 2 * kenar, kod.height() + 2 * kenar, QImage::Format_Grayscale8);
    img.fill(255);
    QPainter p(&img);
    for (const QRect& m : moduller)
        p.fillRect(m.translated(-kod.left() + kenar, -kod.top() + kenar).adjusted(0, 0, 1, 1), Qt::black);
    p.end();
    EXPECT_EQ(tools::QrOfImage(img), veren.son()->payload()) << z.ad;
}

// Only the mesh layout has a second page, with 12 weld tests; the rest print page 1 only.
INSTANTIATE_TEST_SUITE_P(Layouts, SignedLayouts,
                         ::testing::Values(Duzen{"tensile", TestTipleri::TS708_Demir, 0, 1, 0},
                                           Duzen{"rectangular", TestTipleri::TS708_Demir, 0, 2, 0},
                                           Duzen{"anchor bolt", TestTipleri::TS708_IBOB, 0, 1, 0},
                                           Duzen{"mesh", TestTipleri::Hasir_Cekme, TestTipleri::Hasir_Kaynak,
                                                 1, 12},
                                           Duzen{"ISO 898-1", TestTipleri::ISO898_1, 0, 1, 0},
                                           Duzen{"ISO 898-2", TestTipleri::ISO898_2, 0, 1, 0}),
                         [](const auto& info) {
                             // gtest names allow only letters, digits and underscores, so spaces
                             // and hyphens are removed: "anchor bolt" becomes anchorbolt and "ISO
                             // 898-1" becomes ISO8981.
                             QString s = QString::fromLatin1(info.param.ad);
                             s.remove(u' ').remove(u'-');
                             return s.toStdString();
                         });

} // namespace
} // namespace kts
