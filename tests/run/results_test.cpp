// The result formulas: peak, strength, tail cut and the automatic yield search.
#include "run/results.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kts;
using namespace kts::run;

namespace {

struct Kayit {
    std::unique_ptr<KayitData> r = std::make_unique<KayitData>();
    KayitData& R = *r;
    void ekle(int i, Integer f, Integer e = 0) {
        R.Kuvvet[i] = f;
        R.Kanal2[i] = e;
        if (i > R.SonIndex) R.SonIndex = Word(i);
    }
};

TEST(ResultsTest, PeakStrengthAndExtensionAtThePeak) {
    Kayit k;
    k.R.DayanimCarpani = 1;
    k.R.DayanimBoleni = 50;
    k.ekle(1, 1000, 100);
    k.ekle(2, 5000, 2340);
    k.ekle(3, 3000, 3000);
    k.ekle(4, 5000, 4000); // an equal later peak: the first one counts
    const DayanimSonucu s = DayanimHesapla(k.R, false);
    EXPECT_EQ(k.R.KKuvveti, 5000);
    EXPECT_EQ(s.tepe.imax, 2);
    EXPECT_DOUBLE_EQ(k.R.Dayanim, 100);
    EXPECT_EQ(k.R.MaxYukUzama, 2340); // µm, as the tables and reports read it
    EXPECT_DOUBLE_EQ(s.tepeUzama, 2.34);

    // No divisor: no strength, nothing undefined.
    Kayit z;
    z.ekle(1, 4000, 10);
    EXPECT_FALSE(DayanimHesapla(z.R, false).dayanim.has_value());
    EXPECT_EQ(z.R.Dayanim, 0);
    EXPECT_FALSE(Dayanim(1, 1, 0).has_value());
    // A record without positive force: peak 0, no strength.
    Kayit n;
    n.ekle(1, -5);
    EXPECT_EQ(DayanimHesapla(n.R, false).tepe.fmax, 0);
    // The weld page: peak only.
    Kayit w;
    w.R.DayanimBoleni = 1;
    w.ekle(1, 3000, 777);
    DayanimHesapla(w.R, true);
    EXPECT_EQ(w.R.KKuvveti, 3000);
    EXPECT_EQ(w.R.MaxYukUzama, 0);
}

TEST(ResultsTest, TailCutAtMostTwentyBelowThePercentage) {
    Kayit k;
    k.ekle(1, 50000);
    for (int i = 2; i <= 31; ++i)
        k.ekle(i, 30000); // 30 samples below 70 % of 50000
    EXPECT_EQ(KuyrukKirp(k.R, 50000, 70), 20);
    EXPECT_EQ(k.R.SonIndex, 11);
    EXPECT_EQ(k.R.Kuvvet[12], 0);
    EXPECT_EQ(k.R.Kuvvet[11], 30000);
    // At 50 % nothing of that is below.
    Kayit m;
    m.ekle(1, 50000);
    m.ekle(2, 30000);
    EXPECT_EQ(KuyrukKirp(m.R, 50000, 50), 0);
    // A damaged count beyond the channels cuts nothing.
    m.R.SonIndex = 6000;
    EXPECT_EQ(KuyrukKirp(m.R, 50000, 70), 0);
    EXPECT_EQ(OkunabilirSonIndex(m.R), 5000);
}

// Feeds samples 1..20 steep, then a flat stretch from 21: the yield is the smoothed force after
// the 11th flat step (sample 31) over the cross-section.
TEST(ResultsTest, YieldAtTheEleventhFlatStepAndOnlyUpToThePeak) {
    Kayit k;
    for (int i = 1; i <= 20; ++i)
        k.ekle(i, 8000 + 2000 * i, i);
    for (int i = 21; i <= 60; ++i)
        k.ekle(i, 48000, 20 + 10000 * (i - 20));
    k.ekle(61, 60000, 500000); // the peak
    double ort = 0;
    for (int i = 1; i <= 31; ++i)
        ort = (3 * ort + k.R.Kuvvet[i]) / 4;
    TAkma a;
    const auto akma = OtomatikAkma(k.R, 61, 100, a);
    ASSERT_TRUE(akma.has_value());
    EXPECT_DOUBLE_EQ(*akma, ort / 100);
    EXPECT_EQ(a.T0_Ok, AkmaBulundu);

    // Past the peak a falling curve would count as flat: the search stops at the peak.
    Kayit d;
    for (int i = 1; i <= 30; ++i)
        d.ekle(i, 8000 + 2000 * i, i); // steep up to the peak at 30
    for (int i = 31; i <= 60; ++i)
        d.ekle(i, 68000 - 1000 * (i - 30), 30 + 1000 * (i - 30)); // falling after it
    TAkma b;
    EXPECT_FALSE(OtomatikAkma(d.R, TepeBul(d.R).imax, 100, b).has_value());
    EXPECT_TRUE(OtomatikAkma(d.R, 60, 100, b).has_value()); // fed past the peak it would "find" one

    // Forces of 7500 N or less are not fed; no cross-section, no yield.
    Kayit s;
    for (int i = 1; i <= 100; ++i)
        s.ekle(i, 7500, 100 * i);
    EXPECT_FALSE(OtomatikAkma(s.R, 100, 100, b).has_value());
    EXPECT_FALSE(OtomatikAkma(k.R, 61, 0, b).has_value());
}

TEST(ResultsTest, AStepWithoutExtensionChangeIsNeverADivisionByZero) {
    TAkma a;
    a.Kesit = 1;
    Bakma_Init(a);
    EXPECT_EQ(a.Kesit, 1);
    AkmaNoktasiBul(a, 10000, 100, 1);
    for (int i = 2; i <= 30; ++i)
        AkmaNoktasiBul(a, 10000 + 10 * i, 100, i); // the extension does not move, the force rises
    EXPECT_EQ(a.T0_Ok, 0);
    EXPECT_EQ(a.T0_Count, 0);
}

} // namespace
