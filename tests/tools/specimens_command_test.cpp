// kts-tool specimens: the records of a specimen table in file order with the gauge length.
#include "setup/specimen_table.h"
#include "tools/kts_tool.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;

TEST(SpecimensCommand, PrintsTheRecordsWithTheirGaugeLength) {
    QTemporaryDir dir;
    // Two records as the table stores them: a length byte and a tab-separated line.
    QByteArray veri;
    for (const QByteArray& satir :
         {QByteArray("1\tM12x80\t8.8\t\t\t12\t84.3\t\t\t\t\t\t\t12\t\t\t\t\t\t\t\t\t"),
          QByteArray("2\tM\xDD\t10.9\t")}) {
        QByteArray kayit(101, '\0');
        kayit[0] = char(satir.size());
        kayit.replace(1, satir.size(), satir);
        veri += kayit;
    }
    const QString yol = dir.filePath("tablo.nmt");
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(veri) == veri.size());
    f.close();

    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    ASSERT_EQ(tools::KtsTool({"specimens", yol}, out, err), 0) << err.data().toStdString();
    QJsonParseError hata;
    const QJsonObject j = QJsonDocument::fromJson(out.data(), &hata).object();
    ASSERT_EQ(hata.error, QJsonParseError::NoError) << out.data().toStdString();
    EXPECT_EQ(j["records"].toInt(), 2);
    const QJsonArray rows = j["rows"].toArray();
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject a = rows[0].toObject(), b = rows[1].toObject();
    EXPECT_EQ(a.size(), 16);
    EXPECT_EQ(a["Nu"].toString(), "1");
    EXPECT_EQ(a["Numune tanımı"].toString(), "M12x80");
    EXPECT_EQ(a["Kesit"].toString(), "84.3");
    EXPECT_EQ(a["Kopma uzama"].toString(), "12");
    EXPECT_EQ(a["Boy_L0"].toDouble(), 80.0);
    EXPECT_EQ(b["Numune tanımı"].toString(), "Mİ");
    EXPECT_EQ(b["Sınıfı"].toString(), "10.9");
    EXPECT_TRUE(b["Boy_L0"].isNull());

    // A material file is not a table: refused, nothing printed.
    QFile m(dir.filePath("celik.mlz"));
    ASSERT_TRUE(m.open(QIODevice::WriteOnly) && m.write(QByteArray(1416, '\1')) == 1416);
    m.close();
    QBuffer out2, err2;
    out2.open(QIODevice::WriteOnly);
    err2.open(QIODevice::WriteOnly);
    EXPECT_EQ(tools::KtsTool({"specimens", m.fileName()}, out2, err2), 1);
    EXPECT_TRUE(out2.data().isEmpty());
    EXPECT_TRUE(err2.data().contains("not a specimen table")) << err2.data().toStdString();
    // A missing file is named in the tool's language too.
    QBuffer out3, err3;
    out3.open(QIODevice::WriteOnly);
    err3.open(QIODevice::WriteOnly);
    EXPECT_EQ(tools::KtsTool({"specimens", dir.filePath("yok.txt")}, out3, err3), 1);
    EXPECT_TRUE(err3.data().contains("yok.txt: not found")) << err3.data().toStdString();
}
