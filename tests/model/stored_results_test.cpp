// The one reader of a record's stored results: each value in its unit, from the scaled fields the
// file format keeps, and nothing where a value does not exist.
#include "model/stored_results.h"

#include <gtest/gtest.h>
#include <memory>

using namespace kts;

namespace {

TEST(StoredResultsTest, EachValueInItsUnit) {
    auto r = std::make_unique<KayitData>();
    KayitData& R = *r;
    R.TestTipi = TestTipleri::TS708_Demir;
    R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    R.KKuvveti = 45000; // N
    R.Cekme = 57296;    // round(100 · 45000 / 78.54): 572.96 N/mm²
    R.Akma = 420;
    R.CekmeAkma = 136;  // 1.36
    R.DAkmaKakma = 105; // 1.05
    R.IlkBoy = 200;
    R.SonBoy = 230;
    R.KopmaUzamasi = 15;
    R.MaxYukUzama = 22000; // µm
    R.KutleB = 0.617;
    const StoredResults s = ReadStoredResults(R);
    struct Case {
        const char* name;
        const StoredValue& v;
        double value;
        ResultUnit unit;
    } cases[] = {
        {"Fm", s.maxForce, 45.0, ResultUnit::KiloNewton},
        {"Rm", s.tensile, 572.96, ResultUnit::NewtonPerMm2},
        {"Re", s.yield, 420, ResultUnit::NewtonPerMm2},
        {"Rm/Re", s.tensileYield, 1.36, ResultUnit::Ratio},
        {"Re,act/Re,nom", s.yieldRatio, 1.05, ResultUnit::Ratio},
        {"A", s.elongation, 15, ResultUnit::Percent},
        {"extension at Fm", s.extensionAtMax, 22.0, ResultUnit::Millimetre},
        {"mass", s.massPerMetre, 0.617, ResultUnit::KilogramPerMetre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.v);
        EXPECT_DOUBLE_EQ(*c.v, c.value);
        EXPECT_EQ(c.v.unit, c.unit);
    }

    // The anchor bolt keeps its peak force in newtons where a bar keeps its strength in hundredths.
    R.TestTipi = TestTipleri::TS708_IBOB;
    R.Cekme = 54000;
    R.Akma = 47.5;
    const StoredResults b = ReadStoredResults(R);
    EXPECT_DOUBLE_EQ(*b.tensile, 54.0);
    EXPECT_EQ(b.tensile.unit, ResultUnit::KiloNewton);
    EXPECT_EQ(b.yield.unit, ResultUnit::KiloNewton);
}

// An unmeasured final length has no elongation (not -100 %); a value a stopped test never reached
// is empty, while a finished test's 0 is a value.
TEST(StoredResultsTest, WhatDoesNotExistIsEmpty) {
    auto r = std::make_unique<KayitData>();
    KayitData& R = *r;
    R.TestTipi = TestTipleri::TS708_Demir;
    R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    R.IlkBoy = 200;
    R.SonBoy = 0;
    R.KopmaUzamasi = 0;
    EXPECT_FALSE(ReadStoredResults(R).elongation);
    EXPECT_TRUE(ReadStoredResults(R).tensile); // finished: 0.00 is its value
    EXPECT_EQ(FormatStored("0.00", ReadStoredResults(R).tensile, Ayiraclar{QLatin1Char(','), QChar()}),
              QStringLiteral("0,00"));

    R.KayitDolu = KayitKuruldu | KayitBasladi; // stopped
    R.KKuvveti = 30000;
    const StoredResults s = ReadStoredResults(R);
    EXPECT_FALSE(s.tensile);
    EXPECT_FALSE(s.tensileYield);
    EXPECT_EQ(FormatStored("0.00", s.tensile, Ayiraclar{QLatin1Char(','), QChar()}), QString());
    ASSERT_TRUE(s.maxForce);
    EXPECT_DOUBLE_EQ(*s.maxForce, 30.0);
    EXPECT_TRUE(StoppedTest(R));
    R.TestTipi = TestTipleri::ISO898_2; // the nut is never marked finished: not stopped
    EXPECT_FALSE(StoppedTest(R));
}

} // namespace
