// kts-tool on files built here: the JSON dump, conversion, both exports and the failures.
#include "../model/workbook_fixtures.h"
#include "model/config.h"
#include "model/workbook.h"
#include "tests/tools/tool_run.h"
#include "tools/kts_tool.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;
using namespace kts::test;

namespace {

// A version 6.h record (only the fields the tests look at).
KayitBayt v6hKayit(int tab, int index, char tip, std::string_view not_) {
    // Only the bytes at these offsets are set and the rest stay zero. The dump test expects this
    // record to come out as code 64, with Cekme 45678 and Kanal2 {3, 6}.
    KayitBayt r(81544);
    r.ham(0, "KTS812 V6.h.01_").u8(15, 7).u8(16, std::uint8_t(tab)).u8(17, std::uint8_t(index));
    r.str(18, "ESK\xDD").u8(1228, std::uint8_t(tip)).f64(1272, 12.0).f64(1296, 100.0).f64(1304, 112.0);
    r.i32(1344, 45678).u16(1424, 2).i32(1428, 500).i32(1432, 900).i32(21428, 3).i32(21432, 6);
    // The note text goes at the record's tail. An empty note, as in the convert test's third
    // record, still leaves a record that converts to its own slot.
    r.str(81428, not_);
    return r;
}

// Each test gets its own QTemporaryDir, so every path made with yol lies in a fresh folder that is
// removed after the test.
class KtsToolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString yol(const QString& ad) const { return dir.filePath(ad); }
    // A failed write is only a non-fatal expectation failure here. The path is still returned, so
    // the test goes on and fails later on the tool's output.
    QString yaz(const QString& ad, const QByteArray& b) {
        EXPECT_TRUE(dosyaYaz(yol(ad), b));
        return yol(ad);
    }
};

} // namespace

// Slot 1/5 is written twice and slot 2/1 once, so the dump must show one object per slot in the
// order slots first appear. Each object must carry the content of that slot's last record in the
// file.
TEST_F(KtsToolTest, DumpPrintsTheSlotsInFileOrderWithEveryField) {
    KayitBayt a = v72Kayit(1, 5, 'A', 7);
    a.str(v72::NumunePaketNo, "\xDE"
                              "ube \"3\"")
        .str(v72::MalzemeAdi, "Q257")
        .f64(v72::AnmaCapiB, 6.5);
    // SonIndex 3 bounds every sample array in the dump. Of the four Kuvvet values written (100,
    // 200, 300, 400), the single-record dump shows only 100, 200 and 300. Kanal2, never written,
    // still shows three zeros.
    a.u16(v72::SonIndex, 3).numuneler(v72::Kuvvet, 4, [](int k) { return 100 * k; });
    // The second offset steps over 39 entries of 32 bytes to reach the last of the 40 Cap entries.
    // The dump reads it back as Mlz.Cap[39].Boy = 7.5, and the first offset as
    // Malzeme_Boyut.Boyut2 = 2.25.
    a.numuneler(v72::Kanal4, 3, [](int k) { return -k; })
        .f64(1840 + 8, 2.25)
        .f64(1872 + 136 + 39 * 32 + 24, 7.5);
    KayitBayt p = v72Kayit(2, 1, 'P', 3);
    // The third record is a fresh copy of slot 1/5 without the extra fields. It replaces the first
    // record's content, which is why NumunePaketNo is empty and Kuvvet has no samples below.
    const QString f = yaz("mesh.kts", a.bytes() + p.bytes() + v72Kayit(1, 5, 'A', 7).bytes());

    // calistir returns the exit code and the captured stdout and stderr of one run of the tool
    // with these arguments.
    const Cikti c = calistir({QStringLiteral("dump"), f});
    ASSERT_EQ(c.rc, 0) << c.err.toStdString();
    QJsonParseError pe;
    const QJsonObject j = QJsonDocument::fromJson(c.out, &pe).object();
    ASSERT_EQ(pe.error, QJsonParseError::NoError);
    EXPECT_EQ(j[u"code"].toInt(), 72);
    const QJsonArray recs = j[u"records"].toArray();
    ASSERT_EQ(recs.size(), 2); // slot 1/5 twice in the file: one object, its last content
    EXPECT_EQ(recs[0][u"page"].toInt(), 1);
    EXPECT_EQ(recs[0][u"slot"].toInt(), 5);
    EXPECT_EQ(recs[1][u"page"].toInt(), 2);
    const QJsonObject f0 = recs[0][u"fields"].toObject();
    // The field count pins down the whole set of keys the dump writes for a version 7.2 record, so
    // adding or dropping a field breaks this line.
    EXPECT_EQ(f0.size(), 91);
    EXPECT_EQ(f0[u"PVersion"].toString(), QStringLiteral("KTS812 V7.2.11_"));
    EXPECT_EQ(f0[u"NumunePaketNo"].toString(), QString()); // the later record replaced it
    EXPECT_EQ(f0[u"TestTipi"].toInt(), 'A');
    EXPECT_EQ(recs[0][u"samples"][u"Kuvvet"].toArray().size(), 0);
    // These top-level objects follow the test type of the records. They show 'A' from slot 1/5 and
    // 'P' from slot 2/1, and the flags below are file-wide as well.
    EXPECT_EQ(j[u"Cekme_Calisan"][u"TestTipi"].toInt(), 'A');
    EXPECT_EQ(j[u"Hasir_Calisan"][u"TestTipi"].toInt(), 'P');
    EXPECT_TRUE(j[u"Dosya_CekmeKirilma"].toBool());
    EXPECT_FALSE(j[u"Dosya_KaynakKirilma"].toBool());
    EXPECT_FALSE(j[u"YapiBilgisiAlindi"].toBool());

    // Without the later copy the first record's fields and samples show.
    const QString g = yaz("tek.kts", a.bytes());
    // The exit code is not checked here. If the dump fails, the parsed object is empty and each
    // expectation below fails on its own.
    const QJsonObject k = QJsonDocument::fromJson(calistir({QStringLiteral("dump"), g}).out).object();
    const QJsonObject r = k[u"records"][0].toObject();
    const QJsonObject fields = r[u"fields"].toObject();
    EXPECT_EQ(fields[u"NumunePaketNo"].toString(), QStringLiteral("Şube \"3\""));
    EXPECT_EQ(fields[u"AnmaCapiB"].toDouble(), 6.5);
    EXPECT_EQ(fields[u"Mlz"][u"MalzemeAdi"].toString(), QStringLiteral("Q257"));
    EXPECT_EQ(fields[u"Mlz"][u"Cap"].toArray().size(), 40);
    EXPECT_EQ(fields[u"Mlz"][u"Cap"][39][u"Boy"].toDouble(), 7.5);
    EXPECT_EQ(fields[u"Malzeme_Boyut"][u"Boyut2"].toDouble(), 2.25);
    EXPECT_EQ(fields[u"SonIndex"].toInt(), 3);
    EXPECT_EQ(r[u"samples"][u"Kuvvet"].toArray(), (QJsonArray{100, 200, 300}));
    EXPECT_EQ(r[u"samples"][u"Kanal4"].toArray(), (QJsonArray{-1, -2, -3}));
    EXPECT_EQ(r[u"samples"][u"Kanal2"].toArray(), (QJsonArray{0, 0, 0}));
    // The material and sample flags are true for this single record. The dump of the earlier
    // version below expects MalzemeBilgisiAlindi to be false.
    EXPECT_TRUE(k[u"MalzemeBilgisiAlindi"].toBool());
    EXPECT_TRUE(k[u"NumuneBilgisiAlindi"].toBool());
}

// A v6.h file is dumped with the layout of its own version, which is read at the offsets v6hKayit
// writes.
TEST_F(KtsToolTest, DumpOfAnEarlierVersion) {
    const QString f = yaz("eski.kts", v6hKayit(1, 2, '@', "eski not"));
    const Cikti c = calistir({QStringLiteral("dump"), f});
    ASSERT_EQ(c.rc, 0);
    const QJsonObject j = QJsonDocument::fromJson(c.out).object();
    EXPECT_EQ(j[u"code"].toInt(), 64);
    const QJsonObject r = j[u"records"][0].toObject();
    // PVersion comes out as fifteen NUL characters although the record starts with its version
    // text. The header is only used to pick the layout and is not copied into this field.
    EXPECT_EQ(r[u"fields"][u"PVersion"].toString(), QString(15, QChar(0)));
    EXPECT_EQ(r[u"fields"][u"NumunePaketNo"].toString(), QStringLiteral("ESKİ"));
    EXPECT_EQ(r[u"fields"][u"Cekme"].toDouble(), 45678.0);
    EXPECT_EQ(r[u"samples"][u"Kanal2"].toArray(), (QJsonArray{3, 6}));
    EXPECT_EQ(j[u"Cekme_Calisan"][u"TestTipi"].toInt(), '@');
    EXPECT_TRUE(j[u"Dosya_CekmeKirilma"].toBool());
    EXPECT_FALSE(j[u"MalzemeBilgisiAlindi"].toBool());
}

// Three kinds of input cannot be opened: a missing file, 200 bytes of 'x', and a header naming
// version 4.0. Both dump and export-dru must exit with 1 for each, write nothing to stdout and
// write exactly one stderr line that names the file.
TEST_F(KtsToolTest, FilesThatCannotBeOpenedExitWithOneLine) {
    const QString missing = yol("yok.kts");
    const QString garip = yaz("garip.kts", QByteArray(200, 'x'));
    // The explicit size keeps the five trailing NUL bytes, which a plain C string would cut off.
    const QString v40 = yaz("v40.kts", QByteArray("KTS812 V4.0\0\0\0\0\0", 16));
    for (const QString& f : {missing, garip, v40}) {
        for (const char* komut : {"dump", "export-dru"}) {
            const Cikti c = calistir({QString::fromLatin1(komut), f});
            EXPECT_EQ(c.rc, 1) << komut;
            EXPECT_TRUE(c.out.isEmpty());
            EXPECT_EQ(c.err.count('\n'), 1) << c.err.toStdString();
            EXPECT_TRUE(c.err.contains(QFileInfo(f).fileName().toUtf8()));
        }
    }
}

// The input has three v6.h records in this order: slot 1 with a note, a record holding only a note
// line, and slot 4 with an empty note. Conversion keeps that order and writes each record in the
// 7.2 layout.
TEST_F(KtsToolTest, ConvertWritesTheCurrentVersionWithTheNoteLinesAsRead) {
    QByteArray eski = v6hKayit(1, 1, '@', "birinci").bytes();
    KayitBayt notlu(81544); // a record that only carries a note line
    notlu.ham(0, "KTS812 V6.h.01_").str(81428, "ikinci");
    eski += notlu.bytes();
    eski += v6hKayit(1, 4, '@', "").bytes();
    const QString in = yaz("eski.kts", eski);
    const QString out = yol("yeni.kts");
    const Cikti c = calistir({QStringLiteral("convert"), in, out});
    ASSERT_EQ(c.rc, 0) << c.err.toStdString();

    const QByteArray f = dosyaOku(out);
    ASSERT_EQ(f.size(), 3 * v72::Boy); // slot 1 with line 1, slot 2 with line 2, slot 4
    const auto rec = [&](int i) { return f.mid(i * v72::Boy, v72::Boy); };
    EXPECT_EQ(rec(0).left(15), QByteArray("KTS812 V7.2.11_"));
    // The note is stored as a length byte followed by its text. "birinci" has 7 characters, so the
    // 8 bytes read start with 7. "ikinci" gives a 6 and 7 bytes.
    EXPECT_EQ(rec(0).mid(v72::NotSatiri, 8), QByteArray("\x07"
                                                        "birinci"));
    EXPECT_EQ(rec(1).mid(v72::NotSatiri, 7), QByteArray("\x06"
                                                        "ikinci"));
    // The note-only record has a zero TestTab in the input, and it keeps that zero after
    // conversion.
    EXPECT_EQ(rec(1)[v72::TestTab], '\0');
    EXPECT_EQ(rec(2)[v72::TestIndex], '\4');

    // Reading the output back with DosyaAc shows that the v6.h values were carried into the model.
    // Cekme lands in slot 1/1, and the 6 written as the second Kanal2 value appears at Kanal2[2]
    // of slot 1/4.
    Definitions d;
    ASSERT_TRUE(DosyaAc(d, out).ok());
    EXPECT_EQ(d.KTSKayit[1][1].Cekme, 45678.0);
    EXPECT_EQ(d.KTSKayit[1][4].Kanal2[2], 6);

    // The output path lies in a folder that does not exist, so the write fails and convert exits
    // with 1.
    EXPECT_EQ(calistir({QStringLiteral("convert"), in, yol("yok/klasor.kts")}).rc, 1);
}

// Without an output name, export-dru writes the workbook's name with ".dru" beside it. With one,
// it writes the same bytes to that path.
TEST_F(KtsToolTest, ExportsBesideTheWorkbookOrWhereTold) {
    KayitBayt r = v72Kayit(1, 2, '@', 7);
    r.u16(v72::SonIndex, 1).i32(v72::Kuvvet, 1234).i32(v72::NumuneSekli, 1).f64(v72::AnmaCapiB, 10);
    const QString f = yaz("is.kts", r);
    ASSERT_EQ(calistir({QStringLiteral("export-dru"), f}).rc, 0);
    const QByteArray dru = dosyaOku(yol("is.dru"));
    EXPECT_TRUE(dru.contains("\r\n1 / 2\t"));
    EXPECT_TRUE(dru.endsWith("1 / 2\t0.1\t1234\t0\t0\t0\r\n"));
    ASSERT_EQ(calistir({QStringLiteral("export-dru"), f, yol("baska.dru")}).rc, 0);
    EXPECT_EQ(dosyaOku(yol("baska.dru")), dru);
    // A workbook whose own name ends in ".dru" is never overwritten by its export.
    const QString druAdli = yaz("kitap.dru", r);
    const Cikti kendisi = calistir({QStringLiteral("export-dru"), druAdli});
    EXPECT_EQ(kendisi.rc, 1);
    EXPECT_TRUE(kendisi.err.contains("workbook itself"));
    EXPECT_EQ(dosyaOku(druAdli), QByteArray(r));

    // Slots 2 and 3 are exported side by side. The first line holds one tab-separated header group
    // per slot, and each line ends in CRLF.
    ASSERT_EQ(calistir({QStringLiteral("export-text"), f, QStringLiteral("--slots"), QStringLiteral("2,3"),
                        yol("e.txt")})
                  .rc,
              0);
    const QByteArray txt = dosyaOku(yol("e.txt"));
    // Slot 2 is finished but its grade names no limits: it cannot be decided; slot 3 holds no test.
    EXPECT_TRUE(txt.startsWith("Test[,2]\t" + toCp1254(QStringLiteral("KARAR VERİLEMEDİ")) +
                               "\t\t--\tTest[,3]\t\t\t--\t\r\n"));
    EXPECT_TRUE(txt.endsWith("\r\n0.1\t1234\t0\t0.0\t0.0\t--\t\t\t\t\t\t--\t\r\n"));
}

// Each of these argument lists must exit with 2 and print a usage message. The slot list rejects
// 0, 31, a non-number, an empty item, a leading '+' and a leading space.
TEST_F(KtsToolTest, UsageErrors) {
    const QString f = yaz("is.kts", v72Kayit(1, 1, '@'));
    const QList<QStringList> durumlar = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("dump")},
        {QStringLiteral("convert"), f},
        {QStringLiteral("export-text"), f, yol("o.txt")},
        {QStringLiteral("export-text"), f, QStringLiteral("--slots"), QStringLiteral("0,31"), yol("o.txt")},
        {QStringLiteral("export-text"), f, QStringLiteral("--slots"), QStringLiteral("x"), yol("o.txt")},
        {QStringLiteral("export-text"), f, QStringLiteral("--slots"), QStringLiteral("1,,3"), yol("o.txt")},
        {QStringLiteral("export-text"), f, QStringLiteral("--slots"), QStringLiteral("+2"), yol("o.txt")},
        {QStringLiteral("export-text"), f, QStringLiteral("--slots"), QStringLiteral(" 3"), yol("o.txt")},
    };
    for (const QStringList& a : durumlar) {
        const Cikti c = calistir(a);
        EXPECT_EQ(c.rc, 2) << a.join(u' ').toStdString();
        EXPECT_TRUE(c.err.contains("usage:"));
    }
    // No usage error may create the output file, so checking the value happens before anything is
    // written.
    EXPECT_FALSE(QFileInfo::exists(yol("o.txt")));
}

// The program itself: numbers follow LANG, and the page name comes from kts812.cfg of the folder.
TEST_F(KtsToolTest, TheProgramFollowsTheLocaleAndTheConfigurationOfTheFolder) {
    // This test runs the built binary rather than calling tools::KtsTool, so LANG and the working
    // folder act as they would for a user.
    KayitBayt r = v72Kayit(1, 1, '@', 7);
    r.u16(v72::SonIndex, 1).f64(v72::AnmaCapiB, 12.5).i32(v72::Kanal3, 15);
    yaz("is.kts", r);
    QByteArray cfg;
    for (int i = 0; i < 62; ++i) {
        QByteArray line(51, '\0');
        const QByteArray text = i == 2 ? QByteArray("Sayfa A") : i == 52 ? QByteArray("2") : QByteArray();
        line[0] = char(text.size());
        line.replace(1, text.size(), text);
        cfg += line;
    }
    yaz("kts812.cfg", cfg);

    // LC_ALL and LC_NUMERIC are removed so that LANG alone decides the number format. The working
    // folder is the temporary one, so "is.kts" and kts812.cfg are found there.
    const auto run = [&](const QString& lang, const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_NUMERIC"));
        env.insert(QStringLiteral("LANG"), lang);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(KTS_TOOL_PATH), args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return p.exitCode();
    };
    ASSERT_EQ(run(QStringLiteral("tr_TR.UTF-8"),
                  {QStringLiteral("export-dru"), QStringLiteral("is.kts"), QStringLiteral("tr.dru")}),
              0);
    // AnmaCapiB 12.5 is printed with two decimals: "12,50" under tr_TR and "12.50" under en_US.
    EXPECT_TRUE(dosyaOku(yol("tr.dru")).contains("\t12,50\t"));
    ASSERT_EQ(run(QStringLiteral("en_US.UTF-8"),
                  {QStringLiteral("export-dru"), QStringLiteral("is.kts"), QStringLiteral("en.dru")}),
              0);
    EXPECT_TRUE(dosyaOku(yol("en.dru")).contains("\t12.50\t"));

    ASSERT_EQ(run(QStringLiteral("tr_TR.UTF-8"),
                  {QStringLiteral("export-text"), QStringLiteral("is.kts"), QStringLiteral("--slots"),
                   QStringLiteral("1"), QStringLiteral("t.txt")}),
              0);
    const QByteArray t = dosyaOku(yol("t.txt"));
    // The words on this line are English, while the numbers below still use the Turkish comma from
    // LANG.
    EXPECT_TRUE(t.startsWith("Test[Sayfa A,1]\tCANNOT DECIDE\t\t--\t\r\nSteel grade\t"))
        << t.left(60).toStdString();
    EXPECT_TRUE(t.endsWith("0,1\t0\t0\t1,5\t0,0\t--\t\r\n"));
    // A missing workbook still exits with 1 under the C locale.
    EXPECT_EQ(run(QStringLiteral("C"), {QStringLiteral("dump"), QStringLiteral("yok.kts")}), 1);
}

TEST_F(KtsToolTest, SetPortNamesThePortAndKeepsTheRestOfTheConfiguration) {
    const QString cfg = yol("kts812.cfg");
    // No configuration yet: one is made, when asked for, with the port and nothing else.
    const Cikti yok = calistir({"set-port", cfg, "/tmp/kts-sim/press", "--if-unusable"});
    EXPECT_EQ(yok.rc, 1);
    EXPECT_TRUE(yok.err.contains("--create")) << yok.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cfg));
    ASSERT_EQ(calistir({"set-port", cfg, "/tmp/kts-sim/press", "--if-unusable", "--create"}).rc, 0);
    Definitions d;
    ASSERT_TRUE(CfgFileRead(d, cfg));
    EXPECT_EQ(d.CfgKayit.CommPort.str(), "/tmp/kts-sim/press");

    // A configuration naming a port that does not exist is changed; its other lines stay.
    d.CfgKayit.CommPort = QString("COM1");
    d.CfgKayit.FirmaAdi1 = QString::fromUtf8("Deney Lab. Şti.");
    d.CfgKayit.ayar = QString("5");
    d.ayarsayisi = 5;
    ASSERT_TRUE(CfgFileWrite(d));
    ASSERT_EQ(calistir({"set-port", cfg, yol("press"), "--if-unusable"}).rc, 0);
    Definitions e;
    ASSERT_TRUE(CfgFileRead(e, cfg));
    EXPECT_EQ(e.CfgKayit.CommPort.str(), yol("press"));
    EXPECT_EQ(e.CfgKayit.FirmaAdi1.str(), QString::fromUtf8("Deney Lab. Şti."));
    EXPECT_EQ(e.CfgKayit.ayar.str(), "5") << "the start counter is not a program start";

    // A port that exists is kept with --if-unusable, replaced without it.
    ASSERT_TRUE(dosyaYaz(yol("press"), QByteArray("x")));
    ASSERT_EQ(calistir({"set-port", cfg, "/dev/ttyUSB9", "--if-unusable"}).rc, 0);
    ASSERT_TRUE(CfgFileRead(e, cfg));
    EXPECT_EQ(e.CfgKayit.CommPort.str(), yol("press"));
    ASSERT_EQ(calistir({"set-port", cfg, "/dev/ttyUSB9"}).rc, 0);
    ASSERT_TRUE(CfgFileRead(e, cfg));
    EXPECT_EQ(e.CfgKayit.CommPort.str(), "/dev/ttyUSB9");

    // set-port without a port name is a usage error and exits with 2.
    EXPECT_EQ(calistir({"set-port", cfg}).rc, 2);

    // A port name the configuration cannot hold whole is refused, and the file stays as it was.
    const QByteArray once = dosyaOku(cfg);
    // The name is 61 characters, more than the 50 a configuration line can hold, so it is refused
    // with 1. The Cyrillic name is refused in the same way, and the file must stay byte for byte
    // what it was before both runs.
    const Cikti uzun = calistir({"set-port", cfg, "/" + QString(60, u'p')});
    EXPECT_EQ(uzun.rc, 1);
    EXPECT_TRUE(uzun.err.contains("50 characters"));
    EXPECT_EQ(calistir({"set-port", cfg, QString::fromUtf8("/tmp/пресс")}).rc, 1);
    EXPECT_EQ(dosyaOku(cfg), once);

    // An empty (or cut short) configuration is unusable: it is written anew with the port.
    ASSERT_TRUE(dosyaYaz(cfg, QByteArray()));
    const Cikti bos = calistir({"set-port", cfg, yol("press"), "--if-unusable"});
    EXPECT_EQ(bos.rc, 0);
    Definitions g;
    ASSERT_TRUE(CfgFileRead(g, cfg));
    EXPECT_EQ(g.CfgKayit.CommPort.str(), yol("press"));
}

// Three files that are not configurations are each tried with no option, --create and
// --if-unusable, nine runs in all. Each run must exit with 1, print one line saying "not a
// configuration" and leave the file's bytes unchanged.
TEST_F(KtsToolTest, SetPortNeverRewritesAFileThatIsNotAConfiguration) {
    // A workbook named by mistake, or any other file, stays as it was, with or without --create.
    QByteArray kitap = v72Kayit(1, 1, '@');
    const QString kts = yaz("is.kts", kitap);
    const QString metin = yaz("notlar.txt", QByteArray(80, 'x') + "\n");
    const QString kisa = yaz("kisa.txt", "garbage"); // shorter than one line of a configuration
    for (const QString& f : {kts, metin, kisa}) {
        for (const QStringList& ek : {QStringList{}, QStringList{"--create"}, QStringList{"--if-unusable"}}) {
            SCOPED_TRACE((QFileInfo(f).fileName() + " " + ek.join(' ')).toStdString());
            const QByteArray once = dosyaOku(f);
            const Cikti c = calistir(QStringList{"set-port", f, "/dev/ttyUSB0"} + ek);
            EXPECT_EQ(c.rc, 1);
            EXPECT_TRUE(c.err.contains("not a configuration")) << c.err.toStdString();
            EXPECT_EQ(c.err.count('\n'), 1);
            EXPECT_EQ(dosyaOku(f), once);
        }
    }
}

// The input is a 7.2 header followed by 500 zero bytes, which holds no whole record. convert exits
// with 1 and must not create the output file.
TEST_F(KtsToolTest, ConvertRefusesAFileWithoutAWholeRecord) {
    const QString kesik = yaz("kesik.kts", QByteArray("KTS812 V7.2.11_\x07", 16) + QByteArray(500, '\0'));
    const QString out = yol("cikti.kts");
    const Cikti c = calistir({QStringLiteral("convert"), kesik, out});
    EXPECT_EQ(c.rc, 1);
    EXPECT_TRUE(c.err.contains("no whole record")) << c.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));
}

// A workbook saved with three note lines, one with quotes and two with non-ASCII letters, must
// list them in the dump's "notes" array unchanged and in order.
TEST_F(KtsToolTest, DumpShowsEveryNoteLine) {
    Definitions d;
    KayitData& r = d.KTSKayit[1][2];
    r.KayitDolu = 7;
    r.TestTab = 1;
    r.TestIndex = 2;
    r.TestTipi = '@';
    const QStringList notlar{QStringLiteral("birinci"), QStringLiteral("ikinci \"tırnaklı\""),
                             QStringLiteral("üçüncü")};
    ASSERT_TRUE(Dosyakaydet(d, yol("not.kts"), notlar, nullptr));
    const Cikti c = calistir({QStringLiteral("dump"), yol("not.kts")});
    ASSERT_EQ(c.rc, 0) << c.err.toStdString();
    const QJsonArray json = QJsonDocument::fromJson(c.out).object().value("notes").toArray();
    QStringList okunan;
    for (const auto& v : json)
        okunan << v.toString();
    EXPECT_EQ(okunan, notlar);
}

// The message is matched exactly: a prefix, the path and the reason, with nothing of the file's
// bytes in it.
TEST_F(KtsToolTest, AnUnrecognisedFileIsNamedWithoutItsBytes) {
    const QString f = yaz("resim.kts", QByteArray("GIF89a\x01\x02zzzzzzzzzz", 18));
    const Cikti c = calistir({QStringLiteral("dump"), f});
    EXPECT_EQ(c.rc, 1);
    EXPECT_EQ(c.err, ("kts-tool: " + f + ": unrecognised file format\n").toUtf8());
}

// One whole record plus the first 300 bytes of a second. The dump still succeeds with 0, warns
// about the trailing 300 bytes and lists only the whole record.
TEST_F(KtsToolTest, AFileCutShortIsDumpedWithAWarning) {
    QByteArray b = v72Kayit(1, 1, '@');
    b += QByteArray(v72Kayit(1, 2, '@')).left(300);
    const Cikti c = calistir({QStringLiteral("dump"), yaz("kesik.kts", b)});
    EXPECT_EQ(c.rc, 0);
    EXPECT_TRUE(c.err.contains("cut short; the last 300 bytes")) << c.err.toStdString();
    const QJsonArray kayitlar = QJsonDocument::fromJson(c.out).object().value("records").toArray();
    EXPECT_EQ(kayitlar.size(), 1);
}

// This calls tools::KtsTool in-process with a read-only QFile as stdout. A dump that cannot be
// written must exit with 1 and report it on the error device.
TEST_F(KtsToolTest, DumpThatCannotBeWrittenFails) {
    const QString f = yaz("is.kts", v72Kayit(1, 1, '@'));
    QFile salt(yaz("salt.txt", "x"));
    ASSERT_TRUE(salt.open(QIODevice::ReadOnly)); // every write fails
    QBuffer err;
    err.open(QIODevice::WriteOnly);
    EXPECT_EQ(tools::KtsTool({QStringLiteral("dump"), f}, salt, err), 1);
    EXPECT_TRUE(err.data().contains("cannot write the output"));
}
