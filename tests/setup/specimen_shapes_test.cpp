// Each specimen shape's record values and refusals against hand-computed sections.
#include "setup/specimen_shapes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kts;
using namespace kts::setup;

namespace {

struct Beklenen {
    const char* ne;
    NumuneSonucu sonuc;
    Integer numuneSekli;
    std::optional<Byte> silindir;
    double kesit, bolen;
    std::optional<double> kutle, kuvvet;
    double carpan = 1.0;
};

} // namespace

TEST(SpecimenShapes, RecordValuesOfEachShape) {
    // Sections by hand: π is 3.14159 for the round and ring shapes, 3.141592653 for the mesh wire.
    const Beklenen durumlar[] = {
        {"tensile round 12", CekmeNumunesi(false, 12, 0), 1, Byte(1), 113.09724, 113.09724, {}, {}},
        {"tensile rectangle 20 x 5", CekmeNumunesi(true, 20, 5), 2, {}, 100, 100, 0.785, {}},
        // ASTM A615M: the nominal area of the bar designation (its table of bar sizes), not π·d²/4
        // (No. 13: 126.68 mm², 1.8 % less than 129).
        {"ASTM No. 13 (12.7 mm)", CekmeNumunesi(false, 12.7, 0, true), 1, Byte(1), 129, 129, {}, {}},
        {"ASTM No. 10 (9.5 mm)", CekmeNumunesi(false, 9.5, 0, true), 1, Byte(1), 71, 71, {}, {}},
        {"ASTM No. 16 (15.9 mm)", CekmeNumunesi(false, 15.9, 0, true), 1, Byte(1), 199, 199, {}, {}},
        {"ASTM No. 19 (19.1 mm)", CekmeNumunesi(false, 19.1, 0, true), 1, Byte(1), 284, 284, {}, {}},
        {"ASTM No. 22 (22.2 mm)", CekmeNumunesi(false, 22.2, 0, true), 1, Byte(1), 387, 387, {}, {}},
        {"ASTM No. 25 (25.4 mm)", CekmeNumunesi(false, 25.4, 0, true), 1, Byte(1), 510, 510, {}, {}},
        {"ASTM No. 29 (28.7 mm)", CekmeNumunesi(false, 28.7, 0, true), 1, Byte(1), 645, 645, {}, {}},
        {"ASTM No. 32 (32.3 mm)", CekmeNumunesi(false, 32.3, 0, true), 1, Byte(1), 819, 819, {}, {}},
        {"ASTM No. 36 (35.8 mm)", CekmeNumunesi(false, 35.8, 0, true), 1, Byte(1), 1006, 1006, {}, {}},
        {"ASTM designation typed: 13", CekmeNumunesi(false, 13, 0, true), 1, Byte(1), 129, 129, {}, {}},
        // 12 mm is no ASTM bar size: its circle, 3.14159 · 36.
        {"ASTM 12 mm, no bar size",
         CekmeNumunesi(false, 12, 0, true),
         1,
         Byte(1),
         113.09724,
         113.09724,
         {},
         {}},
        {"anchor bolt 20: strength is the force", IboNumunesi(false, 20, 0), 1, Byte(1), 314.159, 1, {}, {}},
        {"anchor bolt ignores an inner size", IboNumunesi(false, 20, 25), 1, Byte(1), 314.159, 1, {}, {}},
        {"tube 20 / 16", IboNumunesi(true, 20, 16), 1, Byte(1), 113.09724, 113.09724, {}, {}},
        {"solid tube 20 / 0", IboNumunesi(true, 20, 0), 1, Byte(1), 314.159, 314.159, {}, {}},
        {"bend round 10", BukmeNumunesi(false, 10, 0), 1, {}, 78.53975, 78.53975, {}, {}},
        {"bend rectangle 10 x 4", BukmeNumunesi(true, 10, 4), 1, {}, 40, 40, {}, {}},
        {"nut 12 under 80 kN for 15 s", SomunNumunesi(12, 80, 15), 1, Byte(1), 113.09724, 80000, {}, {}, 15},
        {"mesh weld 8 at 50, joint 2",
         HasirKaynakNumunesi(2, 8, 50),
         2,
         {},
         50.265482448,
         1,
         {},
         41.88790204},
    };
    for (const Beklenen& b : durumlar) {
        SCOPED_TRACE(b.ne);
        const auto* v = std::get_if<NumuneDegerleri>(&b.sonuc);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->NumuneSekli, b.numuneSekli);
        EXPECT_EQ(v->SilindirBoyutlari, b.silindir);
        EXPECT_NEAR(v->KesitB, b.kesit, 1e-8);
        EXPECT_DOUBLE_EQ(v->DayanimCarpani, b.carpan);
        EXPECT_NEAR(v->DayanimBoleni, b.bolen, 1e-8);
        ASSERT_EQ(v->KutleB.has_value(), b.kutle.has_value());
        if (b.kutle) {
            EXPECT_NEAR(*v->KutleB, *b.kutle, 1e-12);
        }
        ASSERT_EQ(v->YuklemeKuvveti.has_value(), b.kuvvet.has_value());
        if (b.kuvvet) {
            EXPECT_NEAR(*v->YuklemeKuvveti, *b.kuvvet, 1e-8);
        }
    }
}

TEST(SpecimenShapes, ATubeWhoseBoreIsNotInsideItsWallIsRefused) {
    for (const double ic : {20.0, 25.0, -1.0}) {
        SCOPED_TRACE(ic);
        const NumuneSonucu s = IboNumunesi(true, 20, ic);
        ASSERT_TRUE(std::holds_alternative<NumuneReddi>(s));
        EXPECT_EQ(std::get<NumuneReddi>(s), NumuneReddi::IcCapBuyuk);
    }
    EXPECT_EQ(RedMesaji(NumuneReddi::IcCapBuyuk, "İç çap", 1),
              QString::fromUtf8("İç çap: dış çaptan küçük olmalıdır"));
    EXPECT_EQ(RedMesaji(NumuneReddi::IcCapBuyuk, "Inner", 2),
              "Inner: must be smaller than the outer diameter");
}

TEST(SpecimenShapes, ApplyingWritesOnlyWhatTheShapeGives) {
    auto T = std::make_unique<KayitData>();
    T->KutleB = 0.617;
    T->YuklemeKuvveti = 7;
    T->SilindirBoyutlari = 0;
    Uygula(*T, BukmeNumunesi(true, 10, 4));
    EXPECT_EQ(T->NumuneSekli, 1);
    EXPECT_EQ(T->SilindirBoyutlari, 0); // the bend never names it
    EXPECT_DOUBLE_EQ(T->KesitB, 40);
    EXPECT_DOUBLE_EQ(T->DayanimBoleni, 40);
    EXPECT_DOUBLE_EQ(T->KutleB, 0.617);
    EXPECT_DOUBLE_EQ(T->YuklemeKuvveti, 7);
    Uygula(*T, CekmeNumunesi(true, 20, 5));
    EXPECT_EQ(T->NumuneSekli, 2);
    EXPECT_DOUBLE_EQ(T->KutleB, 0.785);
}

TEST(SpecimenShapes, UnfinishedTestsLoseEveryResultFinishedOnesKeepThem) {
    auto T = std::make_unique<KayitData>();
    const auto sonuclu = [&](Byte dolu) {
        T->KayitDolu = dolu;
        T->KKuvveti = 50000;
        T->SonBoy = 60;
        T->KopmaUzamasi = 20;
        T->Akma = 450;
        T->Cekme = 600;
        T->DAkmaKakma = 1.1;
        T->CekmeAkma = 1.3;
        T->MaxYukUzama = 12;
    };
    for (const Byte dolu : {Byte(0), Byte(KayitKuruldu), Byte(KayitKuruldu | KayitBasladi)}) {
        SCOPED_TRACE(int(dolu));
        sonuclu(dolu);
        BitmemisSonuclariSil(*T);
        for (const double v : {double(T->KKuvveti), T->SonBoy, T->KopmaUzamasi, T->Akma, T->Cekme,
                               T->DAkmaKakma, T->CekmeAkma, T->MaxYukUzama})
            EXPECT_EQ(v, 0);
    }
    sonuclu(KayitKuruldu | KayitBitti);
    BitmemisSonuclariSil(*T);
    EXPECT_EQ(T->KKuvveti, 50000);
    EXPECT_DOUBLE_EQ(T->Akma, 450);
    EXPECT_DOUBLE_EQ(T->MaxYukUzama, 12);
}

TEST(SpecimenShapes, TheThreeRefusalsOfANumberField) {
    const SayiMesajlari tr = AlanMesajlari("Dış çap", 1);
    EXPECT_EQ(tr.bos, QString::fromUtf8("Dış çap: boş bırakılamaz"));
    EXPECT_EQ(tr.gecersiz, QString::fromUtf8("Dış çap: Geçersiz Sayı"));
    EXPECT_EQ(tr.pozitifDegil, QString::fromUtf8("Dış çap: sıfır´dan büyük olmalıdır"));
    const SayiMesajlari en = AlanMesajlari("Outer", 2);
    EXPECT_EQ(en.bos, "Outer: cannot be blank");
    EXPECT_EQ(en.gecersiz, "Outer: invalid number");
    EXPECT_EQ(en.pozitifDegil, "Outer: must be bigger than zero");
}
