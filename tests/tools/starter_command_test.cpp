// kts-tool starter-files: a fresh working folder gets the material file, an example building file and
// example company texts; a laboratory's own files and texts are never touched.
#include "../model/workbook_fixtures.h"
#include "model/config.h"
#include "refdata/yapi.h"
#include "tools/kts_tool.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;
using kts::test::dosyaOku;
using kts::test::dosyaYaz;

namespace {

int calistir(const QStringList& args, QByteArray* out = nullptr) {
    QBuffer o, e;
    o.open(QIODevice::WriteOnly);
    e.open(QIODevice::WriteOnly);
    const int rc = tools::KtsTool(args, o, e);
    EXPECT_TRUE(rc == 0 || !e.data().isEmpty()) << "a failure says why";
    if (out) *out = o.data();
    return rc;
}

ConfigData ayarOku(const QString& cfg) {
    Definitions d;
    EXPECT_TRUE(CfgFileRead(d, cfg));
    return d.CfgKayit;
}

} // namespace

TEST(StarterFilesTest, AFreshFolderGetsEverythingForAFirstTest) {
    QTemporaryDir dir;
    ASSERT_EQ(calistir({"starter-files", dir.path()}), 0);
    const ConfigData c = ayarOku(dir.filePath("kts812.cfg"));
    EXPECT_EQ(c.MalzemeDosyaAdi.str(), QStringLiteral("celik.mlz"));
    EXPECT_EQ(c.DatDosyaAdi.str(), QStringLiteral("ornek_yapilar.dat"));
    EXPECT_EQ(c.FirmaAdi1.str(), QStringLiteral("ÖRNEK LABORATUVARI"));
    for (const auto* f :
         {&c.FirmaAdi2, &c.FirmaAdres, &c.FirmaTelefon, &c.FirmaWebMail, &c.Yetkili1_Adi, &c.Yetkili3_Adi})
        EXPECT_TRUE(f->str().contains(QStringLiteral("rnek"))) << f->str().toStdString() << " is marked";

    QByteArray json;
    ASSERT_EQ(calistir({"materials", dir.filePath("celik.mlz")}, &json), 0);
    EXPECT_EQ(QJsonDocument::fromJson(json).object()["grades"].toArray().size(), 3);

    // The building file is the current format (header record, 207-byte records) and reads back.
    const QByteArray dat = dosyaOku(dir.filePath("ornek_yapilar.dat"));
    ASSERT_EQ(dat.size(), 3 * 207);
    EXPECT_EQ(refdata::YapiDosyaTuruBul(dat), refdata::YapiDosyaTuru::Yeni);
    refdata::YapiDefteri y;
    ASSERT_EQ(y.Ac(dir.filePath("ornek_yapilar.dat"), nullptr, 1).durum, refdata::YapiAcma::Acildi);
    ASSERT_EQ(y.DatKayitSayisi(), 3);
    EXPECT_EQ(y.kayit(1).Sahibi.str(), QStringLiteral("Örnek Yapı Sahibi"));
    EXPECT_FALSE(y.saltOkunur());

    // A second run changes nothing.
    const QByteArray cfgOnce = dosyaOku(dir.filePath("kts812.cfg"));
    ASSERT_EQ(calistir({"starter-files", dir.path()}), 0);
    EXPECT_EQ(dosyaOku(dir.filePath("kts812.cfg")), cfgOnce);
    EXPECT_EQ(dosyaOku(dir.filePath("ornek_yapilar.dat")), dat);
}

TEST(StarterFilesTest, ALaboratorysOwnFilesAndTextsAreKept) {
    struct Durum {
        const char* ad;
        bool firma;    // the laboratory has entered one company text
        bool yetkili;  // ... one signatory text
        bool dosyalar; // ... names its own material and building files
    };
    const Durum durumlar[] = {
        {"company text only", true, false, false},
        {"signatory only", false, true, false},
        {"own files only", false, false, true},
        {"everything", true, true, true},
    };
    for (const Durum& t : durumlar) {
        SCOPED_TRACE(t.ad);
        QTemporaryDir dir;
        const QString cfg = dir.filePath("kts812.cfg");
        Definitions d;
        d.CfgFileName = cfg;
        if (t.firma) d.CfgKayit.FirmaTelefon = QStringLiteral("0312 123 45 67");
        if (t.yetkili) d.CfgKayit.Yetkili2_Adi = QStringLiteral("Ayşe Kaya");
        if (t.dosyalar) {
            d.CfgKayit.MalzemeDosyaAdi = QStringLiteral("lab.mlz");
            d.CfgKayit.DatDosyaAdi = QStringLiteral("lab.dat");
        }
        ASSERT_TRUE(CfgFileWrite(d));
        // A file of the example's name that is the laboratory's own stays as it is.
        ASSERT_TRUE(dosyaYaz(dir.filePath("celik.mlz"), "kendi"));
        ASSERT_TRUE(dosyaYaz(dir.filePath("ornek_yapilar.dat"), "kendi"));
        const QByteArray once = dosyaOku(cfg);

        ASSERT_EQ(calistir({"starter-files", dir.path()}), 0);
        EXPECT_EQ(dosyaOku(dir.filePath("celik.mlz")), QByteArray("kendi"));
        EXPECT_EQ(dosyaOku(dir.filePath("ornek_yapilar.dat")), QByteArray("kendi"));
        const ConfigData c = ayarOku(cfg);
        if (t.firma) {
            EXPECT_EQ(c.FirmaTelefon.str(), QStringLiteral("0312 123 45 67"));
            EXPECT_TRUE(c.FirmaAdi1.empty() && c.FirmaAdres.empty()) << "no example beside the lab's own";
        } else {
            EXPECT_EQ(c.FirmaAdi1.str(), QStringLiteral("ÖRNEK LABORATUVARI"));
        }
        if (t.yetkili) {
            EXPECT_EQ(c.Yetkili2_Adi.str(), QStringLiteral("Ayşe Kaya"));
            EXPECT_TRUE(c.Yetkili1_Adi.empty());
        } else {
            EXPECT_EQ(c.Yetkili1_Adi.str(), QStringLiteral("Örnek Teknisyen"));
        }
        EXPECT_EQ(c.MalzemeDosyaAdi.str(),
                  t.dosyalar ? QStringLiteral("lab.mlz") : QStringLiteral("celik.mlz"));
        EXPECT_EQ(c.DatDosyaAdi.str(),
                  t.dosyalar ? QStringLiteral("lab.dat") : QStringLiteral("ornek_yapilar.dat"));
        if (t.firma && t.yetkili && t.dosyalar) {
            EXPECT_EQ(dosyaOku(cfg), once) << "nothing to add: the configuration is not rewritten";
        }
    }

    // A file that is not a configuration is left alone, and the command says so.
    QTemporaryDir dir;
    ASSERT_TRUE(dosyaYaz(dir.filePath("kts812.cfg"), QByteArray("\x01\x02garbage", 9)));
    EXPECT_EQ(calistir({"starter-files", dir.path()}), 1);
    EXPECT_EQ(dosyaOku(dir.filePath("kts812.cfg")), QByteArray("\x01\x02garbage", 9));
    EXPECT_EQ(calistir({"starter-files", dir.filePath("yok")}), 1);
    EXPECT_EQ(calistir({"starter-files"}), 2);
}
