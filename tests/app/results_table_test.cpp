// The results table's column routines: the texts of the cells from what the one path stored, the
// record left untouched by a redraw, and the curve points they hand to the chart.
#include "app/results_table.h"
#include "eval/equipment_file.h"
#include "run/sonuclar.h"
#include "tests/eval/curves.h"
#include "tests/support/presses.h"

#include <QDir>
#include <QTemporaryDir>

#include <QStringList>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

using namespace kts;
using namespace kts::app;

namespace {

struct Nokta {
    EgriTuru tur;
    int slot;
    double x, y;
};

struct KayitliBaglanti : TabloBaglantisi {
    std::array<QString, 6> bilgi;
    QStringList notlar;
    std::vector<Nokta> noktalar;
    void BilgiYaz(int satir, const QString& metin) override { bilgi.at(std::size_t(satir)) = metin; }
    void NotEkle(const QString& satir) override { notlar << satir; }
    void EgriNoktasi(EgriTuru tur, int slot, double x, double y) override {
        noktalar.push_back({tur, slot, x, y});
    }
};

class SonucTablosuTest : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    Izgara g;
    KayitliBaglanti b;
    SonucTablosu t{*d, g, b};

    void SetUp() override {
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        d->Hasir_Calisan.TestTipi = 0;
        d->Malzeme_Calisan.NumuneTip = 1;
        t.setSekmeBasligi(QStringLiteral("Sayfa A"));
    }

    // The slot's results as the program stores them (end of test, open, correction).
    void Sonuc(int sayfa, int slot) { run::SonuclariYaz(*d, sayfa, slot, run::AkmaPolitikasi::Koru); }

    // A finished round-steel test: forces rising to `fmax` at sample `tepe`, then falling.
    KayitData& Deney(int slot, const std::vector<Integer>& kuvvet, double kesit = 78.54) {
        KayitData& R = d->KTSKayit[1][slot];
        R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
        R.TestTab = 1;
        R.TestIndex = Byte(slot);
        R.KesitB = kesit;
        R.SonIndex = Word(kuvvet.size());
        for (std::size_t i = 0; i < kuvvet.size(); ++i) {
            R.Kuvvet[long(i) + 1] = kuvvet[i];
            R.Kanal2[long(i) + 1] = Integer(i + 1) * 1000; // 1 mm per sample
        }
        return R;
    }
};

TEST_F(SonucTablosuTest, TensileColumnShowsTheStoredStrengthAndRatios) {
    KayitData& R = Deney(1, {10000, 30000, 45000, 44000, 40000});
    R.Akma = 420;
    R.AnmaCapiB = 10;
    R.IlkBoy = 50;
    R.SonBoy = 60;
    R.Mlz.Akma.clear(); // no characteristic yield: the ratio is taken over 400
    R.NumunePaketNo = QStringLiteral("P-7");

    t.TMCelikCekme();
    Sonuc(1, 1);
    t.CelikCekmeTablosuYaz(1, 1);

    EXPECT_EQ(R.KKuvveti, 45000);
    EXPECT_EQ(R.Cekme, 57296);
    EXPECT_EQ(g(2, 1), "45.00");
    EXPECT_EQ(g(2, 12), "572.96");
    EXPECT_EQ(R.CekmeAkma, 136);
    EXPECT_EQ(g(2, 13), "1.36");
    EXPECT_TRUE(R.Mlz.Akma.empty()); // the 400 is never written into the grade
    EXPECT_EQ(R.DAkmaKakma, 105);
    EXPECT_EQ(g(2, 14), "1.05");
    EXPECT_DOUBLE_EQ(R.KopmaUzamasi, 20.0);
    EXPECT_EQ(g(2, 10), "20.00");
    EXPECT_EQ(R.MaxYukUzama, 3000); // channel 2 at the peak sample
    // Row 15 shows Agt in per cent from the curve: 3 mm at the peak over the 50 mm gauge.
    EXPECT_EQ(g(1, 15), "%");
    EXPECT_EQ(g(2, 15), "6.00");
    EXPECT_EQ(g(2, 16), "P-7");
    EXPECT_EQ(g(0, 0), "Sayfa A");
    EXPECT_EQ(g(0, 12), "Çekme dayanımı");
    EXPECT_EQ(g(1, 12), "N/mm2");
    EXPECT_EQ(b.bilgi[4], "Silindirik");
}

TEST_F(SonucTablosuTest, StoredStrengthAndRatiosRoundHalvesAsTheyRead) {
    // 25603 N over 200 mm² is 128.015 N/mm² (12801.499999999998 in binary): stored 12802.
    // 402 against the characteristic 400 is 1.005: stored 101.
    KayitData& R = Deney(1, {10000, 25603, 20000}, 200);
    R.Akma = 402;
    R.Mlz.Akma = QStringLiteral("400");
    Sonuc(1, 1);
    t.CelikCekmeTablosuYaz(1, 1);
    EXPECT_EQ(R.Cekme, 12802);
    EXPECT_EQ(g(2, 12), "128.02");
    EXPECT_EQ(R.DAkmaKakma, 101);
    EXPECT_EQ(g(2, 14), "1.01");
}

TEST_F(SonucTablosuTest, DecimalSeparatorOfTheLocaleIsUsed) {
    d->DecimalSeparator = u',';
    d->ThousandSeparator = u'.';
    Deney(1, {45000, 1});
    Sonuc(1, 1);
    t.CelikCekmeTablosuYaz(1, 1);
    EXPECT_EQ(g(2, 12), "572,96");
}

TEST_F(SonucTablosuTest, RedrawingNeverCutsTheSamples) {
    // The part after the fracture is cut once, when a test ends; viewing a workbook changes nothing.
    std::vector<Integer> k(40, 0);
    for (int i = 0; i < 15; ++i)
        k[std::size_t(i)] = 1000 * (i + 1); // peak 15000 at sample 15
    for (int i = 15; i < 40; ++i)
        k[std::size_t(i)] = 5000; // 25 samples below 10500
    KayitData& R = Deney(3, k);
    for (int n = 0; n < 2; ++n)
        t.CelikCekmeTablosuYaz(1, 3);
    EXPECT_EQ(R.SonIndex, 40);
    EXPECT_EQ(R.Kuvvet[40], 5000);

    d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    KayitData& M = Deney(2, {20000, 30000, 16000, 14000, 14000});
    Sonuc(1, 2);
    t.HCekmeTablosuYaz(1, 2);
    EXPECT_EQ(M.SonIndex, 5);
    EXPECT_EQ(M.MaxYukUzama, 2000); // µm, as every table and report reads it
    KayitData& W = d->KTSKayit[2][4];
    W.KayitDolu = 1;
    W.SonIndex = 3;
    W.Kuvvet[1] = 5000;
    W.Kuvvet[3] = 100;
    t.HKaynakTablosuYaz(2, 4);
    EXPECT_EQ(W.SonIndex, 3);
}

// Drawing a column only formats: whatever the type, the record's bytes are the same afterwards.
TEST_F(SonucTablosuTest, RedrawingWritesNoRecord) {
    const std::pair<Byte, Byte> tipler[] = {
        {TestTipleri::TS708_Demir, 0},
        {TestTipleri::ASTM_A615M, 0},
        {TestTipleri::TS708_IBOB, 0},
        {TestTipleri::ISO898_1, 0},
        {TestTipleri::ISO898_2, 0},
        {TestTipleri::Bukme, 0},
        {TestTipleri::Hasir_Cekme, TestTipleri::Hasir_Kaynak},
    };
    for (auto [tip, hasir] : tipler) {
        SCOPED_TRACE(int(tip));
        d->Cekme_Calisan.TestTipi = tip;
        d->Hasir_Calisan.TestTipi = hasir;
        for (int sayfa : {1, 2}) {
            KayitData& R = d->KTSKayit[sayfa][1];
            R = KayitData{};
            R.KayitDolu = 7;
            R.SonIndex = 4;
            for (int i = 1; i <= 4; ++i) {
                R.Kuvvet[i] = 10000 * i;
                R.Kanal2[i] = 500 * i;
            }
            R.KesitB = 78.54;
            R.IlkBoy = 50;
            R.SonBoy = 55;
            R.Akma = 420; // results never stored, an empty grade limit: all of it for the table to "fix"
            d->Test.Tab = Byte(sayfa);
            const auto once = std::make_unique<KayitData>(R);
            t.DeneyTablosuYaz(sayfa, 1);
            t.SayfaSutunlariniYaz(sayfa);
            EXPECT_EQ(std::memcmp(once.get(), &R, sizeof R), 0) << "page " << sayfa;
        }
    }
}

TEST_F(SonucTablosuTest, EmptySlotEmptiesItsColumn) {
    for (int r = 1; r <= 17; ++r)
        g(5, r) = QStringLiteral("eski");
    t.CelikCekmeTablosuYaz(1, 4);
    for (int r = 1; r <= 17; ++r)
        EXPECT_TRUE(g(5, r).isEmpty()) << r;
}

TEST_F(SonucTablosuTest, SampleLessTestShowsZeroForce) {
    KayitData& R = Deney(1, {});
    R.KKuvveti = 1234;
    Sonuc(1, 1);
    t.CelikCekmeTablosuYaz(1, 1);
    EXPECT_EQ(R.KKuvveti, 0);
    EXPECT_EQ(R.MaxYukUzama, 0);
    EXPECT_EQ(g(2, 1), "0.00");
    EXPECT_TRUE(b.noktalar.empty());
}

TEST_F(SonucTablosuTest, CurvePointsSkipTheLastSampleAndZeroForces) {
    Deney(2, {0, 7854, 15708, 12000}); // the last one is above the trimming threshold
    t.CelikCekmeTablosuYaz(1, 2);
    ASSERT_EQ(b.noktalar.size(), 2u); // sample 1 is zero, sample 4 is the last
    EXPECT_EQ(b.noktalar[0].tur, EgriTuru::Cetvel);
    EXPECT_EQ(b.noktalar[0].slot, 2);
    EXPECT_DOUBLE_EQ(b.noktalar[0].x, 2.0);
    EXPECT_DOUBLE_EQ(b.noktalar[0].y, 100.0);
    EXPECT_DOUBLE_EQ(b.noktalar[1].y, 200.0);
}

TEST_F(SonucTablosuTest, ExtensionCurvesAreDrawnInMillimetres) {
    // 2 mm and 3 mm at 100 and 200 N/mm2 (1 mm per sample on 78.54 mm2), for every type whose
    // curve runs over the extension axis "Uzama(mm)".
    for (const Byte tip : {TestTipleri::TS708_Demir, TestTipleri::ISO898_1}) {
        b.noktalar.clear();
        d->Cekme_Calisan.TestTipi = tip;
        Deney(2, {0, 7854, 15708, 12000});
        t.DeneyTablosuYaz(1, 2);
        ASSERT_EQ(b.noktalar.size(), 2u) << int(tip);
        EXPECT_DOUBLE_EQ(b.noktalar[0].x, 2.0) << int(tip);
        EXPECT_DOUBLE_EQ(b.noktalar[1].x, 3.0) << int(tip);
        EXPECT_DOUBLE_EQ(b.noktalar[1].y, 200.0) << int(tip);
    }
}

TEST_F(SonucTablosuTest, NoCrossSectionDrawsNoCurve) {
    Deney(2, {100, 200, 300}, 0.0);
    t.CelikCekmeTablosuYaz(1, 2);
    EXPECT_TRUE(b.noktalar.empty());
    EXPECT_EQ(g(3, 12), "0.00");
}

TEST_F(SonucTablosuTest, NoteLineGoesToTheMemo) {
    KayitData& R = Deney(1, {1, 2});
    R.NotSatiri = QStringLiteral("ilk not");
    t.CelikCekmeTablosuYaz(1, 1);
    EXPECT_EQ(b.notlar, QStringList{"ilk not"});
}

// The dispatcher picks the routine by the type pair; each routine leaves a mark of its own.
TEST_F(SonucTablosuTest, DispatcherChoosesTheRoutineOfTheType) {
    struct Durum {
        Byte tip, hasir;
        int tab;
        int satir; // a row that only this routine writes this way
        QString beklenen;
    };
    const std::vector<Durum> durumlar = {
        {TestTipleri::TS708_Demir, 0, 1, 12, "572.96"},
        {TestTipleri::ASTM_A615M, 0, 1, 12, "572.96"},
        {TestTipleri::TS708_IBOB, 0, 1, 11, "45.00"}, // force in kN from Cekme = KKuvveti
        {TestTipleri::ISO898_1, 0, 1, 9, "572.96"},
        {TestTipleri::ISO898_2, 0, 1, 3, "2.50"}, // test force DayanimBoleni / 1000
        {TestTipleri::Bukme, 0, 1, 3, "50"},      // first length "0"
        {TestTipleri::Hasir_Cekme, TestTipleri::Hasir_Kaynak, 1, 10, "572.96"},
        {TestTipleri::Hasir_Cekme, TestTipleri::Hasir_Kaynak, 2, 4, "8.0"}, // AnmaCapiE
    };
    for (const auto& c : durumlar) {
        g.Temizle();
        d->Cekme_Calisan.TestTipi = c.tip;
        d->Hasir_Calisan.TestTipi = c.hasir;
        d->Test.Tab = Byte(c.tab);
        KayitData& R = Deney(1, {45000, 100});
        R.TestTipi = c.tip; // a record carries its type (the anchor bolt's Cekme is in newtons)
        R.IlkBoy = 50;
        R.AnmaCapiE = 8;
        R.DayanimBoleni = 2500;
        R.KKuvveti = 45000;
        if (c.tab == 1) Sonuc(1, 1);
        t.DeneyTablosuYaz(1, 1);
        EXPECT_EQ(g(2, c.satir), c.beklenen) << "type " << int(c.tip) << " tab " << c.tab;
    }
}

TEST_F(SonucTablosuTest, BoltElongationNeedsBothLengthsAndNeverShowsAStaleCell) {
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_1;
    KayitData& R = Deney(1, {45000, 100});
    R.IlkBoy = 40;
    R.SonBoy = 46;
    R.KullanimYeri = QStringLiteral("M12x40");
    Sonuc(1, 1);
    t.DeneyTablosuYaz(1, 1);
    EXPECT_EQ(g(2, 12), "15.0");
    // The row captioned "Numune tanımı" shows the description the bolt window kept.
    EXPECT_EQ(g(2, 4), "M12x40");
    g(2, 12) = QStringLiteral("eski");
    R.SonBoy = 0; // no final length: the stored elongation stays, but there is none to show
    Sonuc(1, 1);
    t.DeneyTablosuYaz(1, 1);
    EXPECT_DOUBLE_EQ(R.KopmaUzamasi, 15.0);
    EXPECT_EQ(g(2, 12), QString());
}

TEST_F(SonucTablosuTest, WeldPageStoresRequiredStrengthAndKeepsForce) {
    d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    d->Test.Tab = 2;
    KayitData& R = d->KTSKayit[2][1];
    R.KayitDolu = 7;
    R.SonIndex = 3;
    R.Kuvvet[1] = 500;
    R.Kuvvet[2] = 900;
    R.Kuvvet[3] = 800;
    R.KKuvveti = 777;
    R.AnmaCapiE = 10;
    R.Mlz.Akma = QStringLiteral("500");
    R.NotSatiri = QStringLiteral("not");
    g(2, 9) = QStringLiteral("eski");
    t.TMHKaynak();
    Sonuc(2, 1);
    t.DeneyTablosuYaz(2, 1);
    EXPECT_EQ(R.KKuvveti, 777);
    // 0.35 × (π × 5² = 78.540 mm²) × 500 N/mm², worked by hand: 13 744.47 N.
    EXPECT_NEAR(R.KaynakDayanimi, 13744.47, 0.01);
    EXPECT_TRUE(g(2, 9).isEmpty());
    EXPECT_TRUE(b.notlar.isEmpty());
    ASSERT_EQ(b.noktalar.size(), 2u);
    EXPECT_EQ(b.noktalar[1].tur, EgriTuru::Zaman);
    EXPECT_DOUBLE_EQ(b.noktalar[1].x, 2);
    EXPECT_DOUBLE_EQ(b.noktalar[1].y, 900);
}

TEST_F(SonucTablosuTest, HeaderRowMarksTheSelectedColumn) {
    EXPECT_EQ(t.BaslikSatiriniYaz(0), QString());
    EXPECT_EQ(g(2, 0), "Test 1");
    EXPECT_EQ(g(31, 0), "Test 30");
    EXPECT_EQ(t.BaslikSatiriniYaz(5), "Test4 seçildi");
    EXPECT_EQ(g(5, 0), "[Test4]");
    EXPECT_EQ(g(4, 0), "Test3");
    d->DilSecenek = 2;
    EXPECT_EQ(t.BaslikSatiriniYaz(2), "Test1 selected");
}

TEST_F(SonucTablosuTest, SlotSetUpMarksDatesTagAndColumn) {
    KayitData& R = Deney(6, {100, 200, 50});
    R.KayitDolu = 0;
    t.DeneySetEt(1, 6, QStringLiteral("Çok uzun sayfa adı"), QStringLiteral("13.12.2026"));
    EXPECT_EQ(R.KayitDolu, KayitKuruldu);
    EXPECT_EQ(R.DeneyTarihi.str(), "13.12.2026");
    EXPECT_EQ(d->Cekme_Calisan.TestSekmeAdi.str(), "Çok uzun s");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(R.PVersion.data()), 15), "KTS812 V7.2.11_");
    EXPECT_EQ(g(7, 1), "0.20");

    R.KayitDolu = 7;
    t.DeneySetEt(1, 6, QStringLiteral("x"), QStringLiteral("01.01.2027"));
    EXPECT_EQ(R.DeneyTarihi.str(), "13.12.2026"); // a finished test keeps its date
}

TEST_F(SonucTablosuTest, HeaderRoutinesGiveTheirWindowSettings) {
    d->Cekme_Calisan.TSE_Standardi = QStringLiteral("TS 708");
    auto a = t.TMCelikCekme();
    EXPECT_TRUE(a.akmaTikla);
    EXPECT_EQ(a.bilgi[2], "TS 708");
    EXPECT_EQ(a.solEksen, "Dayanım(N/mm2)");
    EXPECT_EQ(t.TMIbobulon().solEksen, "Kuvvet (N)");
    // The value box under "Dayanım" shows what the type's strength is: a force in N for the anchor
    // bolt (both factors 1), a stress in N/mm2 for the others.
    EXPECT_EQ(t.TMIbobulon().dayanimBaslik.value_or("Dayanım(N/mm2)"), "Kuvvet (N)");
    EXPECT_EQ(t.TMCelikCekme().dayanimBaslik.value_or("Dayanım(N/mm2)"), "Dayanım(N/mm2)");
    EXPECT_EQ(t.TMISO8981().dayanimBaslik.value_or("Dayanım(N/mm2)"), "Dayanım(N/mm2)");
    // The bolt's extension axis is in mm, the nut's time axis in seconds (the press sends ten
    // samples a second and the nut curve's x is the sample number / 10).
    EXPECT_EQ(t.TMISO8981().altEksen, "Uzama(mm)");
    EXPECT_EQ(t.TMISO8982().altEksen, "Zaman(sn)");
    a = t.TMHKaynak();
    EXPECT_FALSE(a.akmaTikla);
    EXPECT_FALSE(a.dayanimGoster);
    EXPECT_EQ(a.altEksen, "Zaman(1/10 sn)");
    a = t.TMISO8982();
    EXPECT_TRUE(a.edit1Duzenlenebilir.value_or(false));
    EXPECT_FALSE(a.yapiVeNumune);
    EXPECT_EQ(d->Cekme_Calisan.TSE_Standardi.str(), "ISO 898-2 SOMUN");
    EXPECT_EQ(g(0, 2), "Yükleme hızı");
}

// The information labels: the main-form texts unless the type brings its own (bending) or keeps
// those of its specimen window (ISO 898-1).
TEST_F(SonucTablosuTest, HeaderRoutinesSetTheInformationLabels) {
    const std::array<QString, 5> ana{"Numune sahibi", "Numune adresi", "Standard", "Şekli",
                                     "Denetim firması"};
    struct Durum {
        const char* ad;
        BaslikAyarlari (SonucTablosu::*rutin)();
        std::optional<std::array<QString, 5>> beklenen;
    };
    const std::vector<Durum> durumlar = {
        {"TMCelikCekme", &SonucTablosu::TMCelikCekme, ana},
        {"TMIbobulon", &SonucTablosu::TMIbobulon, ana},
        {"TMHCekme", &SonucTablosu::TMHCekme, ana},
        {"TMHKaynak", &SonucTablosu::TMHKaynak, ana},
        {"TMISO8981", &SonucTablosu::TMISO8981, std::nullopt},
        {"TMISO8982", &SonucTablosu::TMISO8982, ana},
    };
    for (const auto& c : durumlar) {
        const BaslikAyarlari a = (t.*c.rutin)();
        EXPECT_EQ(a.etiketler, c.beklenen) << c.ad;
    }
}

TEST(YuzeyMetniTest, ProfiledRigReadsTheSameForBothCodes) {
    EXPECT_EQ(YuzeyMetni(1), "Düz");
    EXPECT_EQ(YuzeyMetni(2), "Nervürlü");
    EXPECT_EQ(YuzeyMetni(3), "Profilli");
    EXPECT_EQ(YuzeyMetni(4), "Profilli");
    EXPECT_EQ(YuzeyMetni(0), "");
    EXPECT_EQ(BirlesimMetni(2), "Kel. Bir.(KL)");
}

} // namespace

// ---- verdicts ------------------------------------------------------------------------------------

namespace {

// A finished hot-rolled bar of 100 mm², 200 mm gauge broken at 240 mm, with the curve of the
// evaluator's tests and the grade B420C's limits as its record carries them.
KayitData& Cubuk(Definitions& d, int slot, const eval::test::RebarShape& sekil) {
    KayitData& R = d.KTSKayit[1][slot];
    R = KayitData{};
    const eval::test::Samples s = eval::test::sample(eval::test::rebar(sekil));
    eval::test::intoRecord(R, s);
    R.TestTipi = TestTipleri::TS708_Demir;
    R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    R.KesitB = 100;
    R.AnmaCapiB = 12;
    R.IlkBoy = 200;
    R.SonBoy = 240;
    R.KutleB = 0.85;
    R.DayanimCarpani = 1;
    R.DayanimBoleni = 100;
    R.Mlz.MalzemeAdi = QStringLiteral("B420C");
    R.Mlz.Akma = QStringLiteral("420");
    R.Mlz.Cekme = QStringLiteral("500");
    R.Mlz.Cekme_Akma = QStringLiteral("1,08");
    R.Mlz.DakmaKakma = QStringLiteral("1.30");
    R.Mlz.KopmaUzama = QStringLiteral("14");
    R.Mlz.MaxYukteUzama = QStringLiteral("7.5");
    R.Mlz.Kutle = QStringLiteral("0.80");
    return R;
}

} // namespace

// Under the four-outcome rule a yield of 423 against 420 is within its U (2 · 0.597 % of 423 = 5.05
// on the nominal area, press 4711 as in tests/support/presses.h): the tooltip shows the value with
// its U, the sign of the plain comparison and the conditional verdict; the verdict line names the
// rule and the press's overdue verification.
TEST_F(SonucTablosuTest, TooltipsShowTheUTheRuleAndThePressMarks) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    ASSERT_TRUE(eval::writeEquipmentFile(eval::equipmentFileIn(klasor.path()),
                                         {fixtures::FineClassOnePress()}));
    d->CfgFileName = QDir(klasor.path()).filePath(QStringLiteral("kts812.cfg"));
    d->CfgKayit.DecisionRule = QStringLiteral("four");
    KayitData& R = Cubuk(*d, 1, {.ReH = 423, .ReL = 421, .Rm = 540});
    R.CSeriNo = 4711;
    R.Malzeme_KutleMin = QStringLiteral("G20");
    t.TMCelikCekme();
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Otomatik);
    t.DeneyTablosuYaz(1, 1);
    ASSERT_TRUE(g.karar(2, 11));
    EXPECT_EQ(g.karar(2, 11)->karar, eval::Verdict::ConditionallyConforms);
    const QString ipucu = g.karar(2, 11)->ipucu;
    EXPECT_TRUE(ipucu.startsWith(QString::fromUtf8("Sınır: en az 420 N/mm2 (B420C); 42"))) << ipucu.toStdString();
    EXPECT_TRUE(ipucu.endsWith(QString::fromUtf8(" ± 5.05 ≥ 420 → koşullu uygun"))) << ipucu.toStdString();
    ASSERT_TRUE(g.karar(2, KararSatiri));
    const QString satir = g.karar(2, KararSatiri)->ipucu;
    EXPECT_TRUE(satir.startsWith(QString::fromUtf8("⚠ Cihaz doğrulaması süresi geçmiş\n"))) << satir.toStdString();
    EXPECT_TRUE(satir.endsWith(eval::ruleText(eval::DecisionRule::FourOutcome, false))) << satir.toStdString();
}

TEST_F(SonucTablosuTest, VerdictsTintTheJudgedCellsAndFillTheVerdictLine) {
    using eval::Verdict;
    Cubuk(*d, 1, {});                                  // ReH 470, Rm 540: meets every limit
    Cubuk(*d, 2, {.ReH = 400, .ReL = 390, .Rm = 500}); // yield below 420; Rm right at 500 conforms
    KayitData& R3 = Cubuk(*d, 3, {});
    R3.Mlz.MaxYukteUzama.clear(); // the grade gives no Agt
    R3.Mlz.KopmaUzama = QStringLiteral("abc");
    t.TMCelikCekme();
    for (int k = 1; k <= 3; ++k) {
        run::SonuclariYaz(*d, 1, k, run::AkmaPolitikasi::Otomatik); // as at the end of a test
        t.DeneyTablosuYaz(1, k);
    }

    EXPECT_EQ(g(0, KararSatiri), "Uygunluk");
    EXPECT_EQ(g(2, KararSatiri), "UYGUN");
    EXPECT_EQ(g(3, KararSatiri), "UYGUN DEĞİL");
    EXPECT_EQ(g(4, KararSatiri), "KARAR VERİLEMEDİ");
    // Each judged row of the rebar table: mass 7, A 10, Re 11, Rm 12, Rm/Re 13, Re,act/Re,nom 14, Agt 15.
    struct Hucre {
        int sutun, satir;
        Verdict karar;
    };
    for (const Hucre& h :
         {Hucre{2, 7, Verdict::Conforms}, Hucre{2, 10, Verdict::Conforms}, Hucre{2, 11, Verdict::Conforms},
          Hucre{2, 12, Verdict::Conforms}, Hucre{2, 13, Verdict::Conforms}, Hucre{2, 14, Verdict::Conforms},
          Hucre{2, 15, Verdict::Conforms}, Hucre{3, 11, Verdict::DoesNotConform},
          Hucre{3, 12, Verdict::Conforms}, Hucre{3, KararSatiri, Verdict::DoesNotConform},
          Hucre{4, 10, Verdict::CannotDecide}, Hucre{4, 11, Verdict::Conforms},
          Hucre{4, 15, Verdict::CannotDecide}}) {
        SCOPED_TRACE(testing::Message() << h.sutun << "," << h.satir);
        ASSERT_TRUE(g.karar(h.sutun, h.satir));
        EXPECT_EQ(g.karar(h.sutun, h.satir)->karar, h.karar);
    }
    // Unjudged cells carry nothing: the force, the diameter, the packet number.
    for (int r : {1, 4, 16})
        EXPECT_FALSE(g.karar(2, r)) << r;
    // Agt in per cent near the curve's own: Rm reached at 11 % total strain (the flat top is read a
    // little early).
    EXPECT_NEAR(g(2, 15).toDouble(), 11.0, 0.3);

    // The tooltips: the limit and the rule, or why nothing was decided.
    EXPECT_EQ(g(3, 11), "400.00");
    EXPECT_EQ(g.karar(3, 11)->ipucu, "Sınır: en az 420 N/mm2 (B420C); 400.00 < 420 → uygun değil");
    EXPECT_EQ(g.karar(3, 12)->ipucu, "Sınır: en az 500 N/mm2 (B420C); 500.00 ≥ 500 → uygun");
    EXPECT_EQ(g.karar(4, 15)->ipucu,
              "Sınır yok: malzeme (B420C) bunun için sınır vermiyor → karar verilemedi");
    EXPECT_EQ(g.karar(4, 10)->ipucu, "Sınır \"abc\" okunamadı (B420C) → karar verilemedi");
    d->DilSecenek = 2;
    t.DeneyTablosuYaz(1, 2);
    EXPECT_EQ(g(3, KararSatiri), "DOES NOT CONFORM");
    EXPECT_EQ(g.karar(3, 14)->ipucu.section(';', 0, 0), "Limit: at most 1.30 (B420C)");
    EXPECT_TRUE(g.karar(3, 11)->ipucu.endsWith("400.00 < 420 → does not conform"))
        << g.karar(3, 11)->ipucu.toStdString();

    // An emptied slot takes its verdicts away with its texts.
    d->KTSKayit[1][2].KayitDolu = 0;
    t.DeneyTablosuYaz(1, 2);
    EXPECT_TRUE(g(3, KararSatiri).isEmpty());
    EXPECT_FALSE(g.karar(3, 11));
}

namespace {

// A yield read on a coarse rise says so under its verdict: the bar sampled once a second rises by
// 10 N/mm² (2.1 % of its upper yield of 470) into the peak. The strength carries no warning.
TEST_F(SonucTablosuTest, AJudgedValueWithAWarningSaysSoInItsTooltip) {
    KayitData& R = Cubuk(*d, 1, {});
    for (long i = 1; i <= NumuneSayisi; ++i) {
        R.Kuvvet[i] = 0;
        R.Kanal2[i] = 0;
    }
    eval::test::CurveShape s = eval::test::rebar({});
    s.hz = 1;
    eval::test::intoRecord(R, eval::test::sample(s));
    t.TMCelikCekme();
    run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Otomatik);
    t.DeneyTablosuYaz(1, 1);
    ASSERT_TRUE(g.karar(2, 11));
    EXPECT_TRUE(g.karar(2, 11)->ipucu.endsWith(
        QString::fromUtf8("\n⚠ seyrek ölçüm: değer %2,1'e kadar eksik okunmuş olabilir")))
        << g.karar(2, 11)->ipucu.toStdString();
    ASSERT_TRUE(g.karar(2, 12));
    EXPECT_FALSE(g.karar(2, 12)->ipucu.contains(QStringLiteral("⚠")));
}

} // namespace

// The anchor-bolt table: the extension at the maximum force and Agt come from the curve as the
// evaluation window reads them, not from a stored copy, and rows another layout filled are gone.
TEST_F(SonucTablosuTest, AnchorBoltTableReadsAgtAndTheExtensionAtFmFromTheCurve) {
    for (const int dil : {1, 2}) {
        SCOPED_TRACE(dil);
        d->DilSecenek = dil;
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_IBOB;
        KayitData& R = Cubuk(*d, 1, {}); // Rm at 11 % strain on a 200 mm gauge length
        R.TestTipi = TestTipleri::TS708_IBOB;
        R.DayanimBoleni = 1;
        R.NumunePaketNo = QStringLiteral("A-1");
        R.KullanimYeri = QStringLiteral("Temel");
        t.TMCelikCekme(); // the rebar layout first: its rows 15 to 17 must not stay
        t.TMIbobulon();
        run::SonuclariYaz(*d, 1, 1, run::AkmaPolitikasi::Otomatik);
        R.MaxYukUzama = 3970; // a stored copy that disagrees with the curve
        t.DeneyTablosuYaz(1, 1);

        EXPECT_EQ(g(0, 13), "Agt");
        EXPECT_EQ(g(1, 13), "%");
        EXPECT_EQ(g(0, 14), dil == 1 ? "Numune numarası" : "Specimen label");
        EXPECT_EQ(g(0, 15), dil == 1 ? "Kullanım yeri" : "Place of use");
        for (int r = 16; r < KararSatiri; ++r)
            EXPECT_TRUE(g(0, r).isEmpty()) << r << " " << g(0, r).toStdString();
        int numuneSatirlari = 0;
        for (int r = 1; r < KararSatiri; ++r)
            numuneSatirlari += g(0, r) == (dil == 1 ? "Numune numarası" : "Specimen label");
        EXPECT_EQ(numuneSatirlari, 1);
        EXPECT_EQ(g(2, 14), "A-1");
        EXPECT_EQ(g(2, 15), "Temel");

        // By construction the force peaks at 11 % strain, 22 mm on 200 mm; the flat top around
        // the peak (Fm within 0.05 %) runs from 10.48 % to 11.25 %, so its middle lies 0.13 %
        // lower: Agt 10.87 %, 21.7 mm.
        bool ok = false;
        const double agt = QString(g(2, 13)).replace(u',', u'.').toDouble(&ok);
        ASSERT_TRUE(ok) << g(2, 13).toStdString();
        EXPECT_NEAR(agt, 10.87, 0.1);
        const double uzama = QString(g(2, 12)).replace(u',', u'.').toDouble(&ok);
        ASSERT_TRUE(ok) << g(2, 12).toStdString();
        EXPECT_NEAR(uzama, 21.74, 0.2);
    }
}
