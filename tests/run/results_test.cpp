// The curve helpers (peak, tail cut) and the one path that writes a slot's results.
#include "run/results.h"
#include "run/sonuclar.h"
#include "run/uygunluk.h"
#include "tests/eval/curves.h"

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

TEST(ResultsTest, FirstPeakAndStrengthQuotient) {
    Kayit k;
    k.ekle(1, 1000, 100);
    k.ekle(2, 5000, 2340);
    k.ekle(3, 3000, 3000);
    k.ekle(4, 5000, 4000); // an equal later peak: the first one counts
    const Tepe t = TepeBul(k.R);
    EXPECT_EQ(t.fmax, 5000);
    EXPECT_EQ(t.imax, 2);
    EXPECT_EQ(Dayanim(5000, 1, 50), std::optional<double>(100));
    EXPECT_FALSE(Dayanim(5000, 1, 0)); // no divisor: no strength, nothing undefined
    // A specimen's strength: N/mm² on a 113.1 mm² bar (56 550 N is 500 N/mm²), the force itself
    // for the anchor bolt (both factors 1), none without its divisor.
    KayitData& R = k.R;
    R.DayanimCarpani = 1;
    R.DayanimBoleni = 113.1;
    EXPECT_NEAR(*NumuneDayanimi(R, 56550), 500, 1e-9);
    R.DayanimBoleni = 1;
    EXPECT_EQ(NumuneDayanimi(R, 56550), std::optional<double>(56550));
    R.DayanimBoleni = 0;
    EXPECT_FALSE(NumuneDayanimi(R, 56550));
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

// A finished TS 708 test of a hot-rolled bar (ReH 470, plateau 455, Rm 540 N/mm² on 100 mm²,
// gauge 200 mm): the one path stores what the table, exports and reports read.
struct Sayfa {
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    KayitData& R = d->KTSKayit[1][1];
    explicit Sayfa(Byte tip = TestTipleri::TS708_Demir) {
        d->Cekme_Calisan.TestTipi = tip;
        d->DecimalSeparator = QLatin1Char('.');
        const eval::test::Samples s = eval::test::sample(eval::test::rebar({}));
        eval::test::intoRecord(R, s);
        R.KesitB = 100;
        R.IlkBoy = 200;
        R.SonBoy = 230;
        R.DayanimCarpani = 1;
        R.DayanimBoleni = 100;
        R.Mlz.Akma = QStringLiteral("420");
    }
};

TEST(ResultsTest, TheOnePathStoresTheEvaluatorsResults) {
    Sayfa s;
    SonuclariYaz(*s.d, 1, 1, AkmaPolitikasi::Otomatik);
    const KayitData& R = s.R;
    EXPECT_EQ(R.KKuvveti, 54000);
    EXPECT_NEAR(R.Dayanim, 540, 0.01);
    EXPECT_NEAR(R.Cekme, 54000, 1);        // Rm × 100
    EXPECT_NEAR(R.Akma, 470, 470 * 0.002); // the upper yield, not the plateau
    EXPECT_EQ(AkmaKaynagiOku(R), AkmaKaynagi::UstAkma);
    EXPECT_NEAR(R.CekmeAkma, 115, 1);                   // Rm/Re 540/470 = 1.149, × 100
    EXPECT_NEAR(R.DAkmaKakma, 112, 1);                  // 470/420 = 1.119, × 100
    EXPECT_DOUBLE_EQ(R.KopmaUzamasi, 15);               // (230 - 200)/200
    EXPECT_NEAR(R.MaxYukUzama, 0.11 * 200 * 1000, 200); // µm at the peak
}

TEST(ResultsTest, AManualOrOlderYieldStaysAnAutomaticOneFollowsTheData) {
    struct Case {
        const char* name;
        AkmaKaynagi kaynak;
        AkmaPolitikasi p;
        bool kalir; // the stored 444 stays
    } cases[] = {
        {"manual, kept", AkmaKaynagi::Elle, AkmaPolitikasi::Koru, true},
        {"older file, kept", AkmaKaynagi::Okunan, AkmaPolitikasi::Koru, true},
        {"automatic, recomputed", AkmaKaynagi::Rp02, AkmaPolitikasi::Koru, false},
        {"re-evaluation replaces a manual one", AkmaKaynagi::Elle, AkmaPolitikasi::Otomatik, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sayfa s;
        s.R.Akma = 444;
        AkmaKaynagiYaz(s.R, c.kaynak);
        SonuclariYaz(*s.d, 1, 1, c.p);
        if (c.kalir) {
            EXPECT_DOUBLE_EQ(s.R.Akma, 444);
            EXPECT_EQ(AkmaKaynagiOku(s.R), c.kaynak);
            EXPECT_NEAR(s.R.CekmeAkma, 122, 1); // the ratio follows the kept yield: 540/444
        } else {
            EXPECT_NEAR(s.R.Akma, 470, 1);
            EXPECT_EQ(AkmaKaynagiOku(s.R), AkmaKaynagi::UstAkma);
        }
    }
    // The operator's click: stored as manual, the ratios follow.
    Sayfa s;
    ElleAkmaYaz(*s.d, 1, 1, 450);
    EXPECT_DOUBLE_EQ(s.R.Akma, 450);
    EXPECT_EQ(AkmaKaynagiOku(s.R), AkmaKaynagi::Elle);
    EXPECT_NEAR(s.R.CekmeAkma, 120, 1);
}

TEST(ResultsTest, TheAnchorBoltsYieldIsAForceInKilonewtons) {
    Sayfa s(TestTipleri::TS708_IBOB);
    s.R.DayanimBoleni = 1;
    SonuclariYaz(*s.d, 1, 1, AkmaPolitikasi::Otomatik);
    EXPECT_NEAR(s.R.Akma, 47.0, 0.1); // 470 N/mm² on 100 mm²: 47 kN
    EXPECT_EQ(s.R.Cekme, 54000);      // its strength is the force
}

TEST(ResultsTest, AFinalLengthBelowTheFirstGivesNoElongation) {
    Sayfa s;
    s.R.KopmaUzamasi = 7;
    s.R.SonBoy = 150;
    SonuclariYaz(*s.d, 1, 1, AkmaPolitikasi::Koru);
    EXPECT_DOUBLE_EQ(s.R.KopmaUzamasi, 0);
}

// A grade without a minimum yield: the ratio D.Akma/K.Akma is taken over 400 as the table always
// took it, but the 400 is never written into the test's grade (a verdict would judge against it).
TEST(ResultsTest, AnEmptyGradeYieldStaysEmpty) {
    Sayfa s;
    s.R.Mlz.Akma.clear();
    SonuclariYaz(*s.d, 1, 1, AkmaPolitikasi::Otomatik);
    EXPECT_TRUE(s.R.Mlz.Akma.empty());
    EXPECT_NEAR(s.R.DAkmaKakma, 117.5, 1); // 470 / 400 = 1.175, × 100
    s.R.Mlz.DakmaKakma = QStringLiteral("1,10");
    const eval::TestVerdict t = TestUygunlugu(*s.d, 1, 1);
    EXPECT_EQ(t.find(eval::Property::ReActNom)->undecided, eval::Undecided::LimitEmpty);
}

// The mesh's wire tension page: its grade limits Rm/Re and Re,act/Re,nom, so they are worked out
// there as on a bar's page, and a passing wire conforms (540/470 = 1.149 stored 115; 470/420 = 1.119).
TEST(ResultsTest, AMeshWireGetsItsRatiosAndCanConform) {
    Sayfa s(TestTipleri::Hasir_Cekme);
    s.d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    s.R.TestTipi = TestTipleri::Hasir_Cekme;
    s.R.Mlz.Cekme_Akma = QStringLiteral("1,15");
    s.R.Mlz.DakmaKakma = QStringLiteral("1,30");
    SonuclariYaz(*s.d, 1, 1, AkmaPolitikasi::Otomatik);
    EXPECT_NEAR(s.R.CekmeAkma, 115, 1);
    EXPECT_NEAR(s.R.DAkmaKakma, 112, 1);
    const eval::TestVerdict t = TestUygunlugu(*s.d, 1, 1);
    EXPECT_EQ(t.find(eval::Property::RmRe)->verdict, eval::Verdict::Conforms);
    EXPECT_EQ(t.find(eval::Property::ReActNom)->verdict, eval::Verdict::Conforms);
    EXPECT_EQ(t.overall, eval::Verdict::Conforms);
}

// A test stopped while the force still rose (after the yield, before the maximum): the highest
// force it bore is no tensile strength. No Rm, no ratios, no extension at the maximum; what it did
// reach (the peak force, the yield) stays, and the stored values that do not exist read as empty.
TEST(ResultsTest, AStoppedTestHasNoTensileStrength) {
    Sayfa s;
    // Cut the curve where the hardening passes 497.5 N/mm² (halfway from 455 to 540), on 100 mm².
    int n = 1;
    while (n < s.R.SonIndex && s.R.Kuvvet[n] < 49750)
        ++n;
    for (int i = n + 1; i <= NumuneSayisi; ++i) {
        s.R.Kuvvet[i] = 0;
        s.R.Kanal2[i] = 0;
    }
    s.R.SonIndex = Word(n);
    s.R.KayitDolu = KayitKuruldu | KayitBasladi; // stopped: started, not finished
    SonuclariYaz(*s.d, 1, 1, AkmaPolitikasi::Otomatik);
    EXPECT_EQ(s.R.Cekme, 0);
    EXPECT_EQ(s.R.CekmeAkma, 0);
    EXPECT_EQ(s.R.DAkmaKakma, 0);
    EXPECT_GE(s.R.KKuvveti, 49750);
    EXPECT_NEAR(s.R.Akma, 470, 1); // the upper yield was reached
    const StoredResults r = ReadStoredResults(s.R);
    EXPECT_FALSE(r.tensile);
    EXPECT_FALSE(r.tensileYield);
    EXPECT_FALSE(r.yieldRatio);
    EXPECT_FALSE(r.extensionAtMax);
    ASSERT_TRUE(r.yield);
    EXPECT_NEAR(*r.yield, 470, 1);
    // The same curve, finished: its maximum is where it ends, and it keeps its Rm.
    Sayfa bitti;
    SonuclariYaz(*bitti.d, 1, 1, AkmaPolitikasi::Otomatik);
    EXPECT_NEAR(*ReadStoredResults(bitti.R).tensile, 540, 0.01);
}

// The verdicts of a page: each finished test against its grade, and its lots by diameter and grade.
TEST(UygunlukTest, APageOfTwoLotsAndAFailingBar) {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    d->DecimalSeparator = QLatin1Char('.');
    const eval::test::Samples ok = eval::test::sample(eval::test::rebar({}));
    eval::test::RebarShape zayif;
    zayif.ReH = 410; // below B420C's minimum yield
    zayif.ReL = 400;
    const eval::test::Samples dusuk = eval::test::sample(eval::test::rebar(zayif));
    auto kur = [&](int slot, double cap, const eval::test::Samples& s) {
        KayitData& R = d->KTSKayit[1][slot];
        eval::test::intoRecord(R, s);
        R.AnmaCapiB = cap;
        R.KesitB = 100;
        R.IlkBoy = 200;
        R.SonBoy = 230;
        R.DayanimCarpani = 1;
        R.DayanimBoleni = 100;
        R.KutleB = 0.9;
        R.Mlz.MalzemeAdi = QStringLiteral("B420C");
        R.Mlz.Akma = QStringLiteral("420");
        R.Mlz.Cekme_Akma = QStringLiteral("1,15");
        R.Mlz.MaxYukteUzama = QStringLiteral("7,5");
        SonuclariYaz(*d, 1, slot, AkmaPolitikasi::Otomatik);
    };
    kur(1, 12, ok);
    kur(2, 12, dusuk);
    kur(4, 16, ok);
    d->KTSKayit[1][3].KayitDolu = KayitKuruldu; // set up, not tested: no verdict
    const SayfaUygunlugu s = SayfaUygunlugunuBul(*d, 1);
    ASSERT_TRUE(s.testler[1] && s.testler[2] && s.testler[4]);
    EXPECT_FALSE(s.testler[3]);
    EXPECT_EQ(s.testler[2]->overall, eval::Verdict::DoesNotConform);
    EXPECT_EQ(s.testler[2]->find(eval::Property::Re)->verdict, eval::Verdict::DoesNotConform);
    // Limits the grade leaves empty cannot be decided, but ask nothing of the test.
    EXPECT_EQ(s.testler[1]->find(eval::Property::Rm)->undecided, eval::Undecided::LimitEmpty);
    EXPECT_EQ(s.testler[1]->overall, eval::Verdict::Conforms);
    EXPECT_EQ(s.testler[1]->find(eval::Property::Re)->verdict, eval::Verdict::Conforms);
    ASSERT_EQ(s.partiler.size(), 2u);
    EXPECT_EQ(s.partiler[0].slotlar, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.partiler[0].karar.overall, eval::Verdict::DoesNotConform);
    EXPECT_EQ(s.partiler[1].slotlar, (std::vector<int>{4}));
    EXPECT_FALSE(s.partiler[0].karar.statistical);
}

} // namespace

namespace kts::run {
namespace {

// "Did not finish" is read from the slot's flags: started and not finished. The nut test is never
// marked so, since earlier programs never set its finished flag.
TEST(ResultsTest, AStartedTestWithoutItsEndIsStoppedExceptTheNut) {
    const struct {
        Byte tip;
        Byte bayraklar;
        bool durduruldu;
    } durumlar[] = {
        {TestTipleri::TS708_Demir, KayitKuruldu, false},
        {TestTipleri::TS708_Demir, KayitKuruldu | KayitBasladi, true},
        {TestTipleri::TS708_Demir, KayitKuruldu | KayitBasladi | KayitBitti, false},
        {TestTipleri::Hasir_Kaynak, KayitKuruldu | KayitBasladi, true},
        {TestTipleri::ISO898_2, KayitKuruldu | KayitBasladi, false},
        {TestTipleri::ISO898_2, KayitKuruldu | KayitBasladi | KayitBitti, false},
    };
    for (const auto& c : durumlar) {
        auto R = std::make_unique<KayitData>();
        R->TestTipi = c.tip;
        R->KayitDolu = c.bayraklar;
        EXPECT_EQ(DeneyDurduruldu(*R), c.durduruldu) << char(c.tip) << int(c.bayraklar);
    }
}

} // namespace
} // namespace kts::run
