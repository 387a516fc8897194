// kts-tool materials, buildings and starter-materials: what they print, that they never write the
// files they read, and their exit codes.
#include "../model/workbook_fixtures.h"
#include "model/config.h"
#include "tools/kts_tool.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;
using kts::test::dosyaOku;
using kts::test::dosyaYaz;
using kts::test::KayitBayt;

namespace {

// Holds one in-process run: the exit code and everything written to the two output devices.
struct Sonuc {
    int rc;
    QByteArray out, err;
};

// Runs tools::KtsTool in this process with two QBuffers for its output. No working folder or
// locale is set, so every path passed must be absolute.
Sonuc calistir(const QStringList& args) {
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int rc = tools::KtsTool(args, out, err);
    return {rc, out.data(), err.data()};
}

} // namespace

// The material file has two 1416-byte records. Both count in "records", but grades[0] comes from
// the second one, whose name, NumuneTip, CeneUzunlugu and first Cap Boyut1 are set at offsets 0,
// 100, 128 and 136.
TEST(RefdataKomutlariTest, MaterialsAndBuildingsPrintTheFilesAndChangeNothing) {
    QTemporaryDir dir;
    const QString mlz = dir.filePath("c.mlz");
    const QByteArray m = KayitBayt(1416).str(0, "Malzeme V1").bytes() + KayitBayt(1416)
                                                                            .str(0, "\xC7"
                                                                                    "elik")
                                                                            .str(31, "420")
                                                                            .u32(100, 0x8001)
                                                                            .f64(128, 55)
                                                                            .f64(136, 8)
                                                                            .bytes();
    ASSERT_TRUE(dosyaYaz(mlz, m));
    Sonuc s = calistir({"materials", mlz});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    const QJsonObject j = QJsonDocument::fromJson(s.out).object();
    EXPECT_EQ(j["records"].toInt(), 2);
    const QJsonObject g = j["grades"].toArray()[0].toObject();
    EXPECT_EQ(g["MalzemeAdi"].toString(), QStringLiteral("Çelik"));
    EXPECT_EQ(g["NumuneTip"].toInt(), 0x8001);
    EXPECT_EQ(g["CeneUzunlugu"].toDouble(), 55.0);
    ASSERT_EQ(g["Cap"].toArray().size(), 40);
    EXPECT_EQ(g["Cap"].toArray()[0].toObject()["Boyut1"].toDouble(), 8.0);
    // Field order is the record's.
    EXPECT_TRUE(s.out.indexOf("\"MalzemeAdi\"") < s.out.indexOf("\"Akma\"") &&
                s.out.indexOf("\"Kutle\"") < s.out.indexOf("\"Cap\""));

    // Two identical 156-byte records are read as the "old" building format. The second building's
    // Muteahhit is "Beton", and owners[1] lists buildings 0 and 1.
    const QString dat = dir.filePath("eski.dat");
    KayitBayt e(156);
    e.str(0, "Ahmet").str(51, "Yol").str(135, "Beton");
    ASSERT_TRUE(dosyaYaz(dat, e.bytes() + e.bytes()));
    s = calistir({"buildings", dat});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    const QJsonObject b = QJsonDocument::fromJson(s.out).object();
    EXPECT_EQ(b["format"].toString(), QStringLiteral("old"));
    EXPECT_EQ(b["buildings"].toArray()[1].toObject()["Muteahhit"].toString(), QStringLiteral("Beton"));
    EXPECT_EQ(b["owners"].toArray()[1].toObject()["buildings"].toArray(), (QJsonArray{0, 1}));
    EXPECT_EQ(dosyaOku(dat), e.bytes() + e.bytes()); // never converted

    // A material file given to buildings, and a missing file given to materials, exit with 1. A
    // missing file argument exits with 2.
    EXPECT_EQ(calistir({"buildings", mlz}).rc, 1); // not a building file
    EXPECT_EQ(calistir({"materials", dir.filePath("yok.mlz")}).rc, 1);
    EXPECT_EQ(calistir({"materials"}).rc, 2);
    // A file with no whole material record is no material file: refused, nothing printed.
    for (const QByteArray& yabanci : {QByteArray("7 bytes"), QByteArray(1415, '\1')}) {
        const QString f = dir.filePath("yabanci.mlz");
        ASSERT_TRUE(dosyaYaz(f, yabanci));
        const Sonuc r = calistir({"materials", f});
        EXPECT_EQ(r.rc, 1) << yabanci.size();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("not a material file")) << r.err.toStdString();
    }
}

TEST(RefdataKomutlariTest, StarterMaterialsFillAFreshFolderAndKeepALaboratorysOwnFile) {
    QTemporaryDir dir;
    ASSERT_EQ(calistir({"starter-materials", dir.path()}).rc, 0);
    Definitions d;
    ASSERT_TRUE(CfgFileRead(d, dir.filePath("kts812.cfg")));
    EXPECT_EQ(d.CfgKayit.MalzemeDosyaAdi.str(), QStringLiteral("celik.mlz"));
    const Sonuc s = calistir({"materials", dir.filePath("celik.mlz")});
    EXPECT_EQ(QJsonDocument::fromJson(s.out).object()["grades"].toArray().size(), 3);

    // A configured file of the laboratory's own stays named; an existing file is not replaced.
    d.CfgKayit.MalzemeDosyaAdi = QStringLiteral("lab.mlz");
    ASSERT_TRUE(CfgFileWrite(d));
    ASSERT_TRUE(dosyaYaz(dir.filePath("celik.mlz"), "kendi"));
    ASSERT_EQ(calistir({"starter-materials", dir.path()}).rc, 0);
    Definitions e;
    ASSERT_TRUE(CfgFileRead(e, dir.filePath("kts812.cfg")));
    EXPECT_EQ(e.CfgKayit.MalzemeDosyaAdi.str(), QStringLiteral("lab.mlz"));
    EXPECT_EQ(dosyaOku(dir.filePath("celik.mlz")), QByteArray("kendi"));
}
