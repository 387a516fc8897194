// The specimen computations and field readings, each against the worked examples.
#include "setup/specimen_math.h"

#include <gtest/gtest.h>

using namespace kts;
using namespace kts::setup;

TEST(SpecimenMath, WorkedExamples) {
    struct Durum {
        const char* ne;
        double sonuc, beklenen, tolerans;
    };
    const Durum durumlar[] = {
        {"mass 0.617 -> equivalent diameter", KutledenCap(0.617), 10.0072, 1e-4},
        {"nominal 12 -> section with 3.14159", DaireKesiti(12), 113.09724, 1e-9},
        {"rectangle 20 x 5 -> mass", DortgenKutle(20, 5), 0.785, 1e-12},
        {"anchor bolt outer 20 -> section", DaireKesiti(20), 314.159, 1e-9},
        {"tube 20 / 16 -> ring", HalkaKesiti(20, 16), 3.14159 / 4 * (400 - 256), 1e-9},
        {"mesh wire 8 -> section", HasirKesiti(8), 50.265482448, 1e-8},
        {"mesh wire 8 at 50 -> force rate", HasirYuklemeKuvveti(HasirKesiti(8), 50), 41.88790204, 1e-8},
    };
    for (const Durum& d : durumlar)
        EXPECT_NEAR(d.sonuc, d.beklenen, d.tolerans) << d.ne;
    EXPECT_EQ(FormatFloat("0.00", KutledenCap(0.617), {}), "10.01");
}

TEST(SpecimenMath, BreakRatioItems) {
    struct Durum {
        Cardinal kirilma;
        int enAz, enCok, adim;
        Cardinal beklenen;
        int oge;
    };
    const Durum durumlar[] = {
        {7, 10, 95, 5, 30, 4}, // outside the list: 30
        {10, 10, 95, 5, 10, 0},  {95, 10, 95, 5, 95, 17},
        {96, 10, 95, 5, 30, 4},  {90, 10, 80, 10, 30, 2}, // mesh weld list 10..80
        {80, 10, 80, 10, 80, 7},
    };
    for (const Durum& d : durumlar) {
        const KirilmaSecimi s = KirilmaOgesi(d.kirilma, d.enAz, d.enCok, d.adim);
        EXPECT_EQ(s.kirilma, d.beklenen) << d.kirilma;
        EXPECT_EQ(s.oge, d.oge) << d.kirilma;
    }
}

TEST(SpecimenMath, DescriptionAndCodes) {
    const Ayiraclar nokta{u'.', u','};
    EXPECT_EQ(TanimdanIlkBoy("M12x80", nokta), 80.0);
    EXPECT_EQ(TanimdanIlkBoy("M8x1x40", nokta), std::nullopt); // "1x40" after the first x
    EXPECT_EQ(TanimdanIlkBoy("M12", nokta), std::nullopt);
    EXPECT_EQ(TanimdanBoyMetni("M12"), "M12");

    struct Kod {
        QString kod, bir, iki;
    };
    const Kod kodlar[] = {
        {"ABCDEFGHIJK", "ABCDEFGHIJ", "K"},
        {"ABCDEFGHIJ", "ABCDEFGHIJ", ""},
        {"", "", ""},
        {"12345678901234567890XYZ", "1234567890", "1234567890"},
    };
    for (const Kod& k : kodlar) {
        const auto [a, b] = KodBol(k.kod);
        EXPECT_EQ(a, k.bir) << k.kod.toStdString();
        EXPECT_EQ(b, k.iki) << k.kod.toStdString();
    }
}

TEST(SpecimenMath, FieldReadings) {
    const Ayiraclar virgul{u',', u'.'};
    struct Durum {
        QString metin;
        bool pozitif;
        AlanDurumu durum;
        double deger;
    };
    const Durum durumlar[] = {
        {"12,5", true, AlanDurumu::Tamam, 12.5},
        {"", true, AlanDurumu::Bos, 0},
        {"   ", false, AlanDurumu::Bos, 0},
        {"12.5", true, AlanDurumu::Gecersiz, 0},
        {"abc", false, AlanDurumu::Gecersiz, 0},
        {"0", true, AlanDurumu::PozitifDegil, 0},
        {"-0,617", true, AlanDurumu::PozitifDegil, -0.617},
        {"0", false, AlanDurumu::Tamam, 0},
    };
    for (const Durum& d : durumlar) {
        const AlanOkumasi o = SayiAlani(d.metin, virgul, d.pozitif);
        EXPECT_EQ(o.durum, d.durum) << d.metin.toStdString();
        EXPECT_DOUBLE_EQ(o.deger, d.deger) << d.metin.toStdString();
    }
    EXPECT_EQ(SifirdanBuyukMesaji("Anma çapı", 1), "Anma çapı: sıfır´dan büyük olmalıdır");
}

// A diameter derived from the mass is plausible within 10 % of the nominal one. The derived values
// are 12.74 × √mass worked by hand: √99999 = 316.226 → 4028.72 mm; √0.994 = 0.99700 → 12.70 mm;
// √1.21 = 1.1 → 14.014 mm; √0.82 = 0.905539 → 11.5366 mm.
TEST(SpecimenMath, DerivedDiameterWithinATenthOfTheNominal) {
    struct Durum {
        const char* ne;
        double turetilen, anma;
        bool makul;
    };
    const Durum durumlar[] = {
        {"A615M No. 13 nominal mass", 12.70, 12.7, true},
        {"a mass typed as 99 999 kg/m", 4028.72, 12.7, false},
        {"12 mm bar weighed at 1.21 kg/m: 16.8 % over", 14.014, 12, false},
        {"12 mm bar weighed at 0.82 kg/m: 3.9 % under", 11.5366, 12, true},
        {"exactly 10 % over", 13.2, 12, true},
        {"just over 10 % under", 10.79, 12, false},
        {"no nominal diameter to compare with", 4028.72, 0, true},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(CapMakul(d.turetilen, d.anma), d.makul) << d.ne;
    EXPECT_NEAR(KutledenCap(99999), 4028.72, 0.005);
}
