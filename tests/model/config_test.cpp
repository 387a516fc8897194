#include "model/config.h"
#include "model/safe_file.h"

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace kts;

namespace {

// A configuration file written record by record: a length byte and up to 50 characters, 51 bytes each.
QByteArray cfgFile(const std::map<int, QByteArray>& lines, int count) {
    // Zero-filled, so every line not given reads as length 0, that is, empty.
    QByteArray out(count * 51, '\0');
    for (const auto& [line, text] : lines) {
        // Lines at or past count are dropped, so a file can be built shorter than the lines
        // listed.
        if (line >= count) continue;
        // Callers keep text within 50 bytes so it stays inside its own record.
        out[line * 51] = char(text.size());
        std::memcpy(out.data() + line * 51 + 1, text.constData(), std::size_t(text.size()));
    }
    return out;
}

class Config : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Inside the temporary folder, which is removed together with the fixture.
    QString path() const { return dir.filePath("kts812.cfg"); }
    void write(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read() {
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

} // namespace

TEST_F(Config, NumericLinesAndTheirLimits) {
    struct Case {
        QByteArray l0, l1, l15, l18, dil;
        int testTipi, commByte, kirilma, ayarsayisi, dilSecenek;
    };
    const Case cases[] = {
        {"7", "9", "", "5", "3", 1, 0, 30, 6, 1},
        {"2", "8", "25", "22", "2", 2, 8, 25, 22, 2},
        {"3", "0", "40", "30", "1", 3, 0, 40, 30, 1},
        {"", "", "abc", "", "", 0, 0, 30, 1, 1},           // empty lines
        {"x", "?", "12.5", "yy", "en", 0, 0, 30, 1, 1},    // not decimal text: as if empty
        {"259", "264", "35", "21", "2", 3, 8, 35, 22, 2},  // one byte, low 8 bits
    };
    for (const Case& c : cases) {
        write(cfgFile({{0, c.l0}, {1, c.l1}, {15, c.l15}, {18, c.l18}, {52, c.dil}}, 62));
        Definitions d;
        EXPECT_TRUE(CfgDosyaOku(d, path()));
        EXPECT_EQ(d.CfgKayit.TestTipi, c.testTipi) << c.l0.constData();
        EXPECT_EQ(d.CfgKayit.CommByte, c.commByte) << c.l1.constData();
        EXPECT_EQ(d.Cekme_Calisan.Kirilma, Cardinal(c.kirilma)) << c.l15.constData();
        EXPECT_EQ(d.ayarsayisi, c.ayarsayisi) << c.l18.constData();
        EXPECT_EQ(d.DilSecenek, c.dilSecenek) << c.dil.constData();
    }
}

TEST_F(Config, ShortFileKeepsLaterFieldsAndLaterLinesWin) {
    Definitions d;
    d.CfgKayit.CommPort = QString("COM3");
    d.CfgKayit.ISO8981DosyaAdi = QString("eski.txt");
    write(cfgFile({{2, "Sayfa"}, {5, "Lab A.Ş."}, {16, ""}, {19, "grup"}, {20, "COM9"}}, 20));
    ASSERT_TRUE(CfgFileRead(d, path()));
    EXPECT_EQ(d.KayitSayisi, 20);
    EXPECT_EQ(d.CfgKayit.TestSekme0.str(), "Sayfa");
    EXPECT_EQ(d.CfgKayit.Kapasite1.str(), "0");
    EXPECT_EQ(d.CfgKayit.SecilenTestGrubu.str(), "grup");
    EXPECT_EQ(d.CfgKayit.CommPort.str(), "COM3") << "line 20 is missing from a 20-line file";
    EXPECT_EQ(d.CfgKayit.ISO8981DosyaAdi.str(), "eski.txt");

    // Line 59 overrides 57; lines past 61 are ignored; the material file loses its folder.
    write(cfgFile({{53, "C:\\KTS\\veri\\celik.mlz"}, {57, "LAB-1"}, {59, "LAB-2"}, {61, "iso.txt"},
                   {62, "fazla"}, {63, "fazla"}},
                  64));
    ASSERT_TRUE(CfgFileRead(d, path()));
    EXPECT_EQ(d.CfgKayit.LABKODNU.str(), "LAB-2");
    EXPECT_EQ(d.CfgKayit.MalzemeDosyaAdi.str(), "celik.mlz");
    EXPECT_EQ(d.MalzemeDosyaAdi, "celik.mlz");
    EXPECT_EQ(d.CfgKayit.ISO8981DosyaAdi.str(), "iso.txt");
}

// Each failure returns a false result with its cause and message, and FirmaAdi1 keeps its earlier
// value.
TEST_F(Config, MissingUnreadableAndEmptyFilesSayWhyAndChangeNothing) {
    Definitions d;
    d.CfgKayit.FirmaAdi1 = QString("Önceki");
    CfgOkuma r = CfgFileRead(d, path());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.durum, CfgOkuma::Durum::Bulunamadi);
    EXPECT_EQ(r.mesaj, QString::fromUtf8("               kts812.cfg\r       Dosyası bulunamadı   "));

    // 50 bytes are less than one 51-byte record, so the file counts as empty.
    write(QByteArray(50, 'x'));  // less than one record
    r = CfgFileRead(d, path());
    EXPECT_EQ(r.durum, CfgOkuma::Durum::Bos);
    EXPECT_EQ(r.mesaj, QString::fromUtf8("kts812.cfg\rDosya Boş"));
    EXPECT_EQ(d.CfgKayit.FirmaAdi1.str(), QString::fromUtf8("Önceki"));

    // A folder by the name cannot be opened as a file: the error names it and the cause.
    ASSERT_TRUE(QDir(dir.path()).mkdir("klasor.cfg"));
    r = CfgFileRead(d, dir.filePath("klasor.cfg"));
    EXPECT_EQ(r.durum, CfgOkuma::Durum::Acilamadi);
    EXPECT_TRUE(r.mesaj.startsWith(dir.filePath("klasor.cfg") + ": ")) << r.mesaj.toStdString();
    EXPECT_GT(r.mesaj.size(), dir.filePath("klasor.cfg").size() + 2);
    EXPECT_EQ(d.CfgKayit.FirmaAdi1.str(), QString::fromUtf8("Önceki"));

    // Even after a failed read, Kirilma is 30.
    EXPECT_EQ(CfgDosyaOku(d, dir.filePath("yok.cfg")).durum, CfgOkuma::Durum::Bulunamadi);
    EXPECT_EQ(d.Cekme_Calisan.Kirilma, 30u) << "no file: the default break ratio";
}

TEST_F(Config, WriteReadRoundTripWith62Lines) {
    Definitions d;
    d.CfgFileName = path();
    d.CfgKayit.TestTipi = 2;
    d.CfgKayit.CommByte = 5;
    d.CfgKayit.FirmaAdi1 = QString::fromUtf8("Çekme Laboratuvarı Şişli");
    d.CfgKayit.LABKODNU = QString("LK-77");
    d.CfgKayit.Beton[15] = QString("b15");
    d.CfgKayit.Katki[0] = QString("k0");
    d.CfgKayit.FirmaWebMail = QString(QString(60, u'w'));  // cut at 50
    d.ayarsayisi = 6;
    d.Cekme_Calisan.Kirilma = 45;
    ASSERT_TRUE(CfgDosyaYaz(d));

    const QByteArray bytes = read();
    ASSERT_EQ(bytes.size(), 62 * 51);
    // The literal is split so that "\x01" is not read together with the digit as one longer hex
    // escape.
    EXPECT_EQ(bytes.mid(0, 2), QByteArray("\x01" "2", 2));
    EXPECT_EQ(bytes.mid(15 * 51, 3), QByteArray("\x02" "45", 3));
    EXPECT_EQ(bytes.mid(18 * 51, 2), QByteArray("\x01" "6", 2));
    EXPECT_EQ(bytes.mid(57 * 51, 6), QByteArray("\x05" "LK-77", 6));
    EXPECT_EQ(bytes.mid(59 * 51, 6), QByteArray("\x05" "LK-77", 6));
    EXPECT_EQ(static_cast<unsigned char>(bytes[51 * 51]), 50);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5 * 51 + 1]), 0xC7);  // Ç in Windows-1254

    Definitions e;
    CfgDosyaOku(e, path());
    EXPECT_EQ(e.CfgKayit.FirmaAdi1.str(), QString::fromUtf8("Çekme Laboratuvarı Şişli"));
    EXPECT_EQ(e.CfgKayit.Beton[15].str(), "b15");
    EXPECT_EQ(e.CfgKayit.Katki[0].str(), "k0");
    EXPECT_EQ(e.CfgKayit.TestTipi, 2);
    EXPECT_EQ(e.CfgKayit.CommByte, 5);
    EXPECT_EQ(e.Cekme_Calisan.Kirilma, 45u);
    // Written as 6, the value is expected back as 7.
    EXPECT_EQ(e.ayarsayisi, 7);
}

// The signing key's file is kept in lines 66..69, after the archive connection's four, and only
// when it is set: a file without one stays as it was, with or without an archive connection.
TEST_F(Config, TheKeyFileIsKeptAfterTheArchiveLines) {
    // Longer than 50 characters, so the key file name takes two records.
    const QString uzun =
        QStringLiteral("/srv/laboratuvar/anahtarlar/") + QString(40, u'k') + QStringLiteral(".key");
    ASSERT_GT(uzun.size(), 50);
    const struct {
        QString arsiv, anahtar;
        int satirlar;
    } cases[] = {
        {QString(), QString(), 62},
        {QStringLiteral("lab.sqlite"), QString(), 63},
        {QString(), QStringLiteral("imza.key"), 67}, // four empty archive lines, then the key
        {QStringLiteral("lab.sqlite"), uzun, 68},    // 73 characters: two lines
    };
    for (const auto& c : cases) {
        Definitions d;
        d.CfgFileName = path();
        d.CfgKayit.ArchiveConnection = c.arsiv;
        d.CfgKayit.KeyFile = c.anahtar;
        ASSERT_TRUE(CfgDosyaYaz(d));
        const QByteArray bytes = read();
        EXPECT_EQ(bytes.size(), c.satirlar * 51) << c.anahtar.toStdString();
        if (!c.anahtar.isEmpty()) {
            // The key's first record holds min(50, length) as its length byte, then the first 50
            // characters.
            EXPECT_EQ(bytes.mid(66 * 51, 1 + std::min<int>(50, c.anahtar.size())),
                      char(std::min<int>(50, c.anahtar.size())) + c.anahtar.left(50).toLatin1());
        }
        Definitions e;
        ASSERT_TRUE(CfgFileRead(e, path()));
        EXPECT_EQ(e.CfgKayit.ArchiveConnection, c.arsiv);
        EXPECT_EQ(e.CfgKayit.KeyFile, c.anahtar);
    }
}

// The decision rule is kept in line 70, after the key file's four, and only when it is not the
// default (simple acceptance): a file of a laboratory that keeps the default stays as it was.
TEST_F(Config, TheDecisionRuleIsKeptAfterTheKeyLinesWhenNotTheDefault) {
    const struct {
        QString anahtar, kural, okunan;
        int satirlar;
    } cases[] = {
        {QString(), QStringLiteral("simple"), QString(), 62}, // the default writes no line
        {QString(), QStringLiteral("four"), QStringLiteral("four"), 71},
        {QStringLiteral("imza.key"), QStringLiteral("guarded"), QStringLiteral("guarded"), 71},
        {QStringLiteral("imza.key"), QString(), QString(), 67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kural.toStdString());
        Definitions d;
        d.CfgFileName = path();
        d.CfgKayit.KeyFile = c.anahtar;
        d.CfgKayit.DecisionRule = c.kural;
        ASSERT_TRUE(CfgDosyaYaz(d));
        const QByteArray bytes = read();
        EXPECT_EQ(bytes.size(), c.satirlar * 51);
        if (!c.okunan.isEmpty()) {
            EXPECT_EQ(bytes.mid(70 * 51, 1 + c.okunan.size()), char(c.okunan.size()) + c.okunan.toLatin1());
        }
        Definitions e;
        ASSERT_TRUE(CfgFileRead(e, path()));
        EXPECT_EQ(e.CfgKayit.DecisionRule, c.okunan);
        EXPECT_EQ(e.CfgKayit.KeyFile, c.anahtar) << "the key's lines are untouched by the rule's";
    }
}

// Writing to a folder that does not exist fails, and the error names the file.
TEST_F(Config, FailedWriteKeepsTheOldFile) {
    const QByteArray old = cfgFile({{5, "eski firma"}}, 62);
    write(old);
    Definitions d;
    d.CfgFileName = dir.filePath("yok-klasor/kts812.cfg");  // a folder that does not exist
    QString err;
    EXPECT_FALSE(CfgFileWrite(d, &err));
    EXPECT_TRUE(err.contains("kts812.cfg"));

    // A write that fails half-way (disk full, say) leaves the previous file as it was.
    d.CfgFileName = path();
    DosyaHatasi hata;
    // The writer writes part of its data, then reports failure. The old bytes must remain,
    // hata.dosya must be the absolute path, and no other file may be left in the folder.
    const bool ok = GuvenliYaz(
        path(),
        [](QIODevice& dev) {
            dev.write("yarim");
            return false;
        },
        &hata);
    EXPECT_FALSE(ok);
    EXPECT_EQ(hata.dosya, QFileInfo(path()).absoluteFilePath());
    EXPECT_EQ(read(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kts812.cfg"}) << "no temporary left";
}
