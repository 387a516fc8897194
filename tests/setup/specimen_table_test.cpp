// The ISO 898-1 specimen table file: round trip, the stored line, refusals, and taking a row.
#include "setup/specimen_table.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;
using namespace kts::setup;

namespace {

NumuneSatiri Satir(const QString& tanim, const QString& anma, const QString& kesit) {
    NumuneSatiri s;
    s[0] = "1";
    s[1] = tanim;
    s[2] = "8.8";
    s[5] = anma;
    s[6] = kesit;
    s[8] = "80";
    s[9] = "0,888";
    s[13] = "12";
    s[14] = "Ağ 5";
    return s;
}

QByteArray Oku(const QString& yol) {
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SpecimenTable, RoundTripKeepsEveryRowAndTheStoredLayout) {
    QTemporaryDir klasor;
    const QString yol = klasor.filePath("tablo.nmt");
    NumuneTablosu t;
    t.satirlar[0] = Satir("M12x80", "12", "84,3");
    t.satirlar[498] = Satir("M16x100", "16", "157"); // the rows the table once dropped on save
    t.satirlar[499] = Satir("M20x120", "20", "245");
    ASSERT_TRUE(NumuneTablosuYaz(yol, t).ok());

    const QByteArray veri = Oku(yol);
    ASSERT_EQ(veri.size(), 500 * 101);
    // Record 1: length byte, then the 16 cells each with its tab, then six tabs.
    const QByteArray beklenen =
        "1\tM12x80\t8.8\t\t\t12\t84,3\t\t80\t0,888\t\t\t\t12\tA\xF0 5\t\t\t\t\t\t\t\t";
    EXPECT_EQ(int(static_cast<unsigned char>(veri[0])), beklenen.size());
    EXPECT_EQ(veri.mid(1, beklenen.size()), beklenen);

    NumuneTablosu geri;
    geri.satirlar[3][1] = "silinecek";
    const NumuneOkumaSonucu s = NumuneTablosuOku(yol, geri);
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.kayitSayisi, 500);
    EXPECT_EQ(geri.satirlar, t.satirlar);
}

TEST(SpecimenTable, LongRowsAreRefusedNotCut) {
    QTemporaryDir klasor;
    const QString yol = klasor.filePath("tablo.nmt");
    NumuneTablosu t;
    t.satirlar[0] = Satir("M12x80", "12", "84,3");
    ASSERT_TRUE(NumuneTablosuYaz(yol, t).ok());
    const QByteArray once = Oku(yol);

    // 85 characters of cells: too long with the trailing tabs, stored without them.
    t.satirlar[1] = Satir(QString(64, u'a'), "12", "84");
    ASSERT_TRUE(SatirMetni(t.satirlar[1]));
    ASSERT_EQ(SatirMetni(t.satirlar[1])->size(), 100);
    EXPECT_EQ(SatiriAyir(*SatirMetni(t.satirlar[1])), t.satirlar[1]);
    t.satirlar[4][1] = QString(90, u'b');
    const NumuneYazmaSonucu s = NumuneTablosuYaz(yol, t);
    EXPECT_EQ(s.durum, NumuneYazma::UzunSatir);
    EXPECT_EQ(s.uzunSatirlar, QList<int>{5});
    EXPECT_EQ(Oku(yol), once);
}

TEST(SpecimenTable, OtherFilesAreNeitherReadNorOverwritten) {
    QTemporaryDir klasor;
    // A material file: 1416-byte records, the first named "Malzeme V1".
    QByteArray malzeme(2 * 1416, '\0');
    malzeme[0] = 10;
    malzeme.replace(1, 10, "Malzeme V1");
    const QString yol = klasor.filePath("celik.mlz");
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(malzeme);
    }
    NumuneTablosu t;
    t.satirlar[0] = Satir("M12x80", "12", "84,3");
    const NumuneTablosu once = t;
    EXPECT_EQ(NumuneTablosuOku(yol, t).durum, NumuneOkuma::BaskaTurDosya);
    EXPECT_EQ(t.satirlar, once.satirlar);
    EXPECT_EQ(NumuneTablosuYaz(yol, t).durum, NumuneYazma::BaskaTurDosya);
    EXPECT_EQ(Oku(yol), malzeme);

    // 101 bytes of text without a tab is not a table either; a missing file is reported as such.
    QByteArray metin(101, 'x');
    metin[0] = 100;
    EXPECT_FALSE(NumuneDosyasiMi(metin));
    EXPECT_TRUE(NumuneDosyasiMi(QByteArray()));
    EXPECT_EQ(NumuneTablosuOku(klasor.filePath("yok.nmt"), t).durum, NumuneOkuma::Bulunamadi);
}

TEST(SpecimenTable, TakingARowChecksEveryValueThatFeedsTheTest) {
    const Ayiraclar virgul{u',', u'.'};
    auto TC = std::make_unique<KayitData>();
    TC->KesitB = 99;
    NumuneSatiri satir = Satir("M12x80", "12", "84,3");
    satir[10] = "640";
    satir[11] = "800";
    satir[12] = "1,25";
    EXPECT_EQ(SatiriAl(satir, *TC, virgul, 1), "");
    EXPECT_EQ(TC->AnmaCapiB, 12);
    EXPECT_DOUBLE_EQ(TC->KesitB, 84.3);
    EXPECT_DOUBLE_EQ(TC->DayanimBoleni, 84.3);
    EXPECT_EQ(TC->DayanimCarpani, 1.0);
    EXPECT_EQ(TC->IlkBoy, 80);
    EXPECT_DOUBLE_EQ(TC->KutleB, 0.888);
    EXPECT_EQ(TC->Malzeme_KopmaUzama.str(), "12");
    EXPECT_EQ(TC->Malzeme_MaxYukteUzama.str(), "Ağ 5");
    // The bolt's description, property class and limits go with the test: its certificate names
    // them and its verdict judges against them.
    EXPECT_EQ(TC->KullanimYeri.str(), "M12x80");
    EXPECT_EQ(TC->Mlz.MalzemeAdi.str(), "8.8");
    EXPECT_EQ(TC->Mlz.Akma.str(), "640");
    EXPECT_EQ(TC->Mlz.Cekme.str(), "800");
    EXPECT_EQ(TC->Mlz.Cekme_Akma.str(), "1,25");

    struct Durum {
        NumuneSatiri satir;
        QString mesaj;
    };
    const Durum durumlar[] = {
        {Satir("M12x80", "12", ""), "Kesit: boş bırakılamaz"}, // no longer keeps the last area
        {Satir("M12x80", "0", "84"), "Anma çapı: sıfır´dan büyük olmalıdır"},
        {Satir("M12", "12", "84"), "İlk boy (M12): Geçersiz Sayı"},
        {Satir("M12x80", "12", "8.4"), "Kesit: Geçersiz Sayı"},
    };
    for (const Durum& d : durumlar) {
        auto once = std::make_unique<KayitData>(*TC);
        EXPECT_EQ(SatiriAl(d.satir, *TC, virgul, 1), d.mesaj);
        EXPECT_EQ(std::memcmp(once.get(), TC.get(), sizeof(KayitData)), 0);
    }
    EXPECT_EQ(SatiriAl(Satir("M12x80", "", "84"), *TC, virgul, 2), "Nominal diameter: cannot be blank");
}
