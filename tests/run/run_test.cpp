// The test run over the in-memory port: start checks, samples, break, completion, stop, the lost
// line, the end-of-test question outside the receive handler, and the nut-test hold.
#include "model/bukme_muayenesi.h"
#include "run_fixture.h"

#include "link/serial_session.h"
#include "platform/chart.h"
#include "platform/scripted_dialogs.h"
#include "run/results.h"

#include <functional>

using namespace kts;
using namespace kts::runtest;
using run::KosuDurumu;
namespace VT = kts::link::VeriTipleri;

namespace {

TEST_F(KosuTest, TheStartChecksRefuseWithTheirTexts) {
    struct Durum {
        const char* ad;
        std::function<void(KosuTest&)> hazirla;
        const char* tr;
        const char* en;
    };
    const std::vector<Durum> durumlar = {
        {"no slot",
         [](KosuTest& t) {
             t.demir();
             t.d->Test.Index = 0;
         },
         "Bilgi: Test seçilmedi", "Bilgi: Test not selected"},
        {"slot 31",
         [](KosuTest& t) {
             t.demir();
             t.d->Test.Index = 31;
         },
         "Bilgi: Test seçilmedi", "Bilgi: Test not selected"},
        {"finished", [](KosuTest& t) { t.demir(5).KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti; },
         "Bilgi: Test 5\rKırılmış bir deney içeriyor", "Bilgi: Test 5\r is completed"},
        {"not set up", [](KosuTest& t) { t.demir().KayitDolu = 0; }, "Bilgi: Numune bilgileri seçilmedi",
         "Bilgi: Sample Data is not entered"},
        {"port closed",
         [](KosuTest& t) {
             t.demir();
             t.port.close();
         },
         "Uyari: Uyarı|Cihaza bağlı değil: \"Bağlantı noktası\" düğmesiyle bağlanın.",
         "Uyari: Warning|Not connected to the press: connect with the \"Communication port\" button."},
        {"no cross-section", [](KosuTest& t) { t.demir().KesitB = 0; },
         "Uyari: Uyarı|Numunenin kesit alanı sıfır: numune bilgilerini kontrol edin",
         "Uyari: Warning|The sample's cross-section is zero: check the sample data"},
        {"nut without hold", [](KosuTest& t) { t.demir(1, TestTipleri::ISO898_2).DayanimCarpani = 0; },
         "Uyari: Uyarı|Somun testi için deney kuvveti ve bekleme süresi girilmeli",
         "Uyari: Warning|The nut test needs a proof load and a hold time"},
        {"write fails",
         [](KosuTest& t) {
             t.demir();
             t.port.writeFails = true;
         },
         "Uyari: Uyarı|Başlatma komutu cihaza gönderilemedi; test başlamadı\r(port yazmayı reddetti: "
         "Input/output error)",
         "Uyari: Warning|The start command could not be sent; the test did not start\r(the port refused the "
         "write: Input/output error)"},
    };
    for (int dil = 1; dil <= 2; ++dil) {
        for (const Durum& c : durumlar) {
            SCOPED_TRACE(c.ad);
            d = std::make_unique<Definitions>();
            d->DilSecenek = dil;
            pencere = KayitliPencere{};
            port.close();
            ASSERT_TRUE(port.open({}));
            port.writeFails = false;
            port.writes.clear();
            yeniKosu();
            c.hazirla(*this);
            const int slot = std::clamp<int>(d->Test.Index, 1, 30);
            const Byte onceki = d->KTSKayit[1][slot].KayitDolu;
            EXPECT_FALSE(basla());
            EXPECT_EQ(pencere.mesajlar, QStringList{QString::fromUtf8(dil == 1 ? c.tr : c.en)});
            EXPECT_EQ(d->KTSKayit[1][slot].KayitDolu, onceki);
            EXPECT_EQ(kosu->durum(), KosuDurumu::Bosta);
            EXPECT_TRUE(pencere.kontrol.empty());
        }
    }
}

// A rebar test to its break, found by the program: every sample stored, slack before the load
// not taken for a break, the stop before the evaluation, one question, the tail cut once.
TEST_F(KosuTest, ARebarTestEndsByTheProgramsBreakAndIsEvaluatedOnce) {
    KayitData& R = demir(3);
    R.KKuvveti = 70000; // left from an earlier, stopped run: the start clears it
    R.SonIndex = 900;
    R.KayitDolu |= KayitBasladi;
    ASSERT_TRUE(basla());
    EXPECT_EQ(R.KKuvveti, 0);
    EXPECT_EQ(R.SonIndex, 0);
    EXPECT_TRUE(pencere.bosaltilan.contains(3));
    EXPECT_EQ(R.DeneyTarihi.str(), QStringLiteral("13.12.2026"));
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi);
    EXPECT_EQ(pencere.durumlar.back(), QStringLiteral("TEST BAŞLATILDI"));
    d->Test.Index = 7; // the window selects another slot: the run keeps its own
    gonder(cerceve(VT::TestBasladi, 300, 600000));
    EXPECT_EQ(R.Testsuresi, 300u);
    EXPECT_EQ(R.PresKapasite, 600000);

    // Slack: a few samples at 0 and slightly below, then elastic, a yield plateau, hardening.
    int no = 0;
    for (int f : {0, -1, -3, 2})
        ornek(++no, f, 0);
    for (int i = 1; i <= 25; ++i)
        ornek(++no, 2262 * i, 20 * i);
    const int e0 = 20 * 25;
    for (int i = 1; i <= 40; ++i)
        ornek(++no, 56550, e0 + 50 * i);
    for (int i = 1; i <= 40; ++i)
        ornek(++no, 56550 + 250 * i, e0 + 2000 + 100 * i);
    const int tepeNo = no; // 66550 N
    const int tepeUzama = e0 + 2000 + 4000;
    for (int i = 1; i <= 5; ++i)
        ornek(++no, 66550 - 3000 * i, tepeUzama + 50 * i); // necking, all above 40 %
    EXPECT_EQ(kosu->durum(), KosuDurumu::Calisiyor);
    EXPECT_EQ(R.SonIndex, no);
    ornek(++no, 20000, tepeUzama + 400); // below 40 % of the peak: the break
    EXPECT_EQ(kosu->durum(), KosuDurumu::Degerlendiriyor);
    EXPECT_EQ(komutlar(), (QStringList{"01", "07"})); // the stop went out at once
    EXPECT_TRUE(pencere.oneriler.isEmpty());          // the question waits for the handler to return
    EXPECT_EQ(pencere.durumlar.back(), QStringLiteral("TEST BİTTİ - KIRILDI-P"));
    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    // The device answers our stop with its completion: no second evaluation.
    gonder(cerceve(VT::TestBitti, 0, 66550, tepeUzama));
    olaylariIsle();
    gonder(cerceve(VT::TestBitti, 0, 66550, tepeUzama));
    olaylariIsle();
    ASSERT_EQ(pencere.oneriler.size(), 1);
    // The proposal: the extension at the last sample kept (the fracture), 6.75 mm, less its elastic
    // part, 200 mm × (51550 N / 113.1 mm²) / 200000 N/mm² (the slope of the rise, 20 N/mm² per
    // 20 µm on 200 mm).
    const double oneri = 200 + (tepeUzama + 250) / 1000.0 - 200 * (51550 / 113.1) / 200000;
    EXPECT_NEAR(pencere.oneriler[0], oneri, 1e-6);
    EXPECT_EQ(kosu->sonuc(), run::TestKosusu::Sonuc::Degerlendi);
    EXPECT_EQ(kosu->durum(), KosuDurumu::Bosta);
    EXPECT_EQ(komutlar(), (QStringList{"01", "07", "08"}));

    // Results: the peak, its strength, the yield on the plateau, the final length.
    EXPECT_EQ(R.KKuvveti, 66550);
    EXPECT_NEAR(R.Dayanim, 66550 / 113.1, 1e-9);
    EXPECT_EQ(R.MaxYukUzama, tepeUzama);
    EXPECT_NEAR(R.Akma, 500, 1);
    EXPECT_EQ(pencere.akmaCizgisi, 1);
    EXPECT_DOUBLE_EQ(R.SonBoy, pencere.oneriler[0]);
    EXPECT_TRUE(d->Dosya_CekmeKirilma);
    // The break sample (below 70 %) was cut; the necking above it stays.
    EXPECT_EQ(R.SonIndex, no - 1);
    EXPECT_EQ(R.Kuvvet[no], 0);
    EXPECT_EQ(pencere.sutunlar, (QList<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(pencere.kontrol,
              (std::vector{KosuDurumu::Calisiyor, KosuDurumu::Degerlendiriyor, KosuDurumu::Bosta}));
    // Live curve in mm and N/mm² rounded up, for the run's slot.
    ASSERT_FALSE(pencere.noktalar.empty());
    const auto& p = pencere.noktalar[4 + 24]; // sample 29: 25th elastic sample
    EXPECT_EQ(p.slot, 3);
    EXPECT_DOUBLE_EQ(p.x, 0.5);
    EXPECT_DOUBLE_EQ(p.y, std::ceil(56550 / 113.1));
    (void)tepeNo;
}

// The device's completion: stop first, then the evaluation after the handler; frames, ticks and a
// lost line during the open question are handled without a second question and without losing one.
TEST_F(KosuTest, CompletionStopsFirstAndTheOpenQuestionSurvivesFramesTicksAndALostLine) {
    KayitData& R = demir(2);
    ASSERT_TRUE(basla());
    for (int i = 1; i <= 30; ++i)
        ornek(i, 2000 * i, 100 * i);
    const auto gecerliOnce = kosu->cozucu().GecerliCerceve();
    gonder(cerceve(VT::TestBitti, 0, 60000, 3000));
    EXPECT_EQ(komutlar(), (QStringList{"01", "07"}));
    EXPECT_EQ(pencere.durumlar.back(), QStringLiteral("TEST BİTTİ - KIRILDI-C"));
    bool sorudaDurmustu = false;
    pencere.soruAcikken = [&] {
        sorudaDurmustu = komutlar().contains(QStringLiteral("07"));
        ornek(31, 99999, 5);                      // a late sample: not stored
        gonder(cerceve(VT::TestBitti, 0, 99999)); // no second evaluation
        gonder(cerceve(VT::CanliDegerler, 0, 1234, 5678) + cerceve(VT::CanliDegerler, 0, 1234, 5678) +
               cerceve(VT::CanliDegerler, 0, 1234, 5678) + cerceve(VT::CanliDegerler, 0, 4321, 5678));
        kosu->Timer1Timer();
        olaylariIsle();
    };
    pencere.cevap = 212.5;
    olaylariIsle();
    ASSERT_EQ(pencere.oneriler.size(), 1);
    EXPECT_TRUE(sorudaDurmustu);
    EXPECT_EQ(kosu->cozucu().GecerliCerceve(), gecerliOnce + 7); // every frame decoded
    EXPECT_EQ(pencere.gostergeler[std::size_t(run::Gosterge::Kanal1)], QStringLiteral("4.32"));
    EXPECT_EQ(R.SonIndex, 30);
    EXPECT_EQ(R.KKuvveti, 60000);
    EXPECT_DOUBLE_EQ(R.SonBoy, 212.5);
    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    EXPECT_EQ(komutlar(), (QStringList{"01", "07", "08"}));

    // A declined question keeps the final length; a lost line during it leaves the run's word on
    // the release that cannot be sent to the session's message (the run shows none of its own).
    KayitData& S = demir(4);
    S.SonBoy = 7;
    ASSERT_TRUE(basla());
    // Up to 265 N/mm²: a strength the run does not warn about as unusual for steel.
    for (int i = 1; i <= 10; ++i)
        ornek(i, 3000 * i, 100 * i);
    gonder(cerceve(VT::TestBitti, 0, 30000, 1000));
    pencere.cevap.reset();
    pencere.soruAcikken = [&] { port.hangUp(); };
    pencere.mesajlar.clear();
    olaylariIsle();
    EXPECT_DOUBLE_EQ(S.SonBoy, 7);
    EXPECT_EQ(kosu->durum(), KosuDurumu::Bosta);
    EXPECT_TRUE(pencere.mesajlar.isEmpty());
    EXPECT_TRUE(kosu->HatKopmaNotu().contains(QStringLiteral("Pistonu serbest")));
}

// A recorded curve whose force channel reads in kN gives a strength a thousand times too low
// (60 "N" on 113.1 mm²: 0.53 N/mm²): the run says so, with the likely cause, when it evaluates it.
TEST_F(KosuTest, ARecordedCurveNoSteelGivesIsSaid) {
    demir(3);
    ASSERT_TRUE(basla());
    for (int i = 1; i <= 30; ++i)
        ornek(i, 2 * i, 100 * i);
    gonder(cerceve(VT::TestBitti, 0, 60, 3000));
    pencere.cevap = 212.5;
    olaylariIsle();
    EXPECT_TRUE(pencere.mesajlar.join(QLatin1Char('\n'))
                    .contains(QString::fromUtf8("kuvvet kN olarak mı kaydedildi?")))
        << pencere.mesajlar.join(QLatin1Char('\n')).toStdString();
}

// The press was verified in class 1 from 20 kN (the mark its start kept): a bar that broke at 15 kN
// is told at the end of its test; with the class from 10 kN nothing is said.
TEST_F(KosuTest, AMaximumForceBelowTheVerifiedRangeIsToldAtTheEnd) {
    for (const char* isaret : {"-20", "-10"}) {
        SCOPED_TRACE(isaret);
        pencere.mesajlar.clear();
        KayitData& R = demir(3);
        R.Malzeme_KutleMin = QString::fromLatin1(isaret);
        ASSERT_TRUE(basla());
        for (int i = 1; i <= 30; ++i)
            ornek(i, 500 * i, 100 * i);
        gonder(cerceve(VT::TestBitti, 0, 15000, 3000));
        pencere.cevap = 212.5;
        olaylariIsle();
        const QString m = pencere.mesajlar.join(QLatin1Char('\n'));
        EXPECT_EQ(m.contains(QString::fromUtf8(
                      "En büyük kuvvet doğrulanmış alt sınırın (20 kN) altında: sonuçlar sertifikada işaretlenir.")),
                  QByteArray(isaret) == "-20")
            << m.toStdString();
        EXPECT_FALSE(m.contains(QString::fromUtf8("(10 kN)"))) << m.toStdString();
        d = std::make_unique<Definitions>();
        yeniKosu();
    }
}

// A start at the press's panel into the selected slot is handed to the window, as BAŞLA's start is,
// and what the window has to tell is said once the frame is handled; one recorded aside is not.
TEST_F(KosuTest, APanelStartIsHandedToTheWindowAndItsTextSaid) {
    demir(3);
    pencere.panelMetni = QStringLiteral("press overdue");
    gonder(cerceve(VT::TestBasladi, 300, 600000));
    olaylariIsle();
    EXPECT_EQ(pencere.paneldenBaslayanlar, (QList<std::pair<int, int>>{{1, 3}}));
    EXPECT_TRUE(pencere.mesajlar.join(QLatin1Char('\n')).contains(QStringLiteral("|press overdue")))
        << pencere.mesajlar.join(QLatin1Char('\n')).toStdString();
    kosu->NDurClick();
    olaylariIsle();

    d = std::make_unique<Definitions>();
    yeniKosu();
    pencere.paneldenBaslayanlar.clear();
    d->Test.Index = 0; // nothing selected: recorded aside
    gonder(cerceve(VT::TestBasladi, 300, 600000));
    olaylariIsle();
    EXPECT_TRUE(pencere.paneldenBaslayanlar.isEmpty());
}

TEST_F(KosuTest, SampleNumbersZeroAndBeyond5000AndReportsWithoutOurRun) {
    KayitData& R = demir(1);
    // No run of ours: a completion report or a sample marks nothing (the completion is told; a
    // start at the press's panel is recorded, see the integration tests).
    gonder(cerceve(VT::TestBitti, 0, 50000) + cerceve(VT::Ornek, 1, 5000));
    olaylariIsle();
    EXPECT_EQ(pencere.mesajlar.size(), 1);
    EXPECT_EQ(R.KayitDolu, KayitKuruldu);
    EXPECT_EQ(R.Testsuresi, 0u);
    EXPECT_EQ(R.SonIndex, 0);
    EXPECT_TRUE(pencere.oneriler.isEmpty());
    EXPECT_TRUE(port.writes.isEmpty());

    ASSERT_TRUE(basla());
    ornek(1, 1000);
    ornek(0, 777);
    EXPECT_EQ(kosu->sifirNumaraliOrnek(), 1);
    EXPECT_EQ(R.SonIndex, 1);
    EXPECT_EQ(R.Kuvvet[1], 1000);
    ornek(6000, 2000);
    EXPECT_EQ(R.SonIndex, 5000);
    EXPECT_EQ(R.Kuvvet[5000], 2000);
    // A negative first force with a peak of 0 is no break.
    KayitData& T = demir(2);
    kosu->NDurClick();
    ASSERT_TRUE(basla());
    ornek(1, -1);
    ornek(2, 400);
    ornek(3, 100); // below 40 % of a peak under the minimum force: no break yet
    EXPECT_TRUE(kosu->calisiyor());
    ornek(4, 5000);
    ornek(5, 1000);
    EXPECT_FALSE(kosu->calisiyor());
    EXPECT_EQ(T.SonIndex, 5);
    olaylariIsle();
}

TEST_F(KosuTest, TheWeldPageEndsAtTheFifteenthLowSample) {
    d->Cekme_Calisan.TestTipi = TestTipleri::Hasir_Cekme;
    d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
    d->Test.Tab = 2;
    d->Test.Index = 1;
    KayitData& R = d->KTSKayit[2][1];
    R.KayitDolu = KayitKuruldu;
    R.Kirilma = 40;
    R.NumuneCapiB = 6;
    ASSERT_TRUE(basla());
    EXPECT_EQ(kosu->kirilmaSayaci(), run::KaynakKirilmaSayisi);
    int no = 0;
    for (int i = 1; i <= 10; ++i)
        ornek(++no, 1000 * i);
    for (int k = 1; k <= 14; ++k) {
        ornek(++no, 1000); // low
        ornek(++no, 6000); // not low: the count is never reset
    }
    EXPECT_TRUE(kosu->calisiyor());
    ornek(++no, 1000);
    EXPECT_FALSE(kosu->calisiyor());
    olaylariIsle();
    EXPECT_TRUE(pencere.oneriler.isEmpty()); // the weld asks no final length
    EXPECT_TRUE(d->Dosya_KaynakKirilma);
    EXPECT_EQ(komutlar(), (QStringList{"01", "07", "08"}));
    EXPECT_EQ(pencere.noktalar.front().tur, run::Egri::Zaman);
    EXPECT_EQ(R.KKuvveti, 10000);
}

TEST_F(KosuTest, StopsKeepTheSamplesAndSayWhy) {
    struct Durum {
        const char* ad;
        std::function<void(KosuTest&)> son;
        const char* durum;
        bool uyari;
    };
    const std::vector<Durum> durumlar = {
        {"operator", [](KosuTest& t) { t.kosu->NDurClick(); }, "TEST DURDURULDU", false},
        {"overload then operator",
         [](KosuTest& t) {
             t.gonder(cerceve(VT::AsiriYuk, 0, 40000)); // stops the test, with its message
             t.kosu->NDurClick();
         },
         "AŞIRI YÜK", true},
        {"device stop", [](KosuTest& t) { t.gonder(cerceve(VT::CihazDurdu, 0, 0)); },
         "KTS812 CİHAZ DURDURULDU", false},
        {"port closed",
         [](KosuTest& t) {
             t.port.close();
             t.kosu->NDurClick();
         },
         "TEST DURDURULDU", true},
        // The session's line-lost message tells it (see run_safety_test).
        {"line lost", [](KosuTest& t) { t.port.hangUp(); }, "TEST DURDURULDU", false},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        if (!port.isOpen()) {
            ASSERT_TRUE(port.open({}));
        }
        pencere.mesajlar.clear();
        KayitData& R = demir(6);
        R.KayitDolu = KayitKuruldu;
        ASSERT_TRUE(basla());
        for (int i = 1; i <= 20; ++i)
            ornek(i, 1500 * i);
        c.son(*this);
        olaylariIsle();
        EXPECT_EQ(kosu->durum(), KosuDurumu::Bosta);
        EXPECT_EQ(kosu->sonuc(), run::TestKosusu::Sonuc::Durdu);
        EXPECT_EQ(pencere.durumlar.back(), QString::fromUtf8(c.durum));
        EXPECT_EQ(R.SonIndex, 20);
        EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi);
        EXPECT_EQ(pencere.mesajlar.size(), c.uyari ? 1 : 0);
        EXPECT_TRUE(pencere.oneriler.isEmpty());
        EXPECT_EQ(pencere.kontrol.back(), KosuDurumu::Bosta);
    }
}

TEST_F(KosuTest, TheNutHoldUsesTheSlotsProofLoadAndEndsAfterItsTime) {
    KayitData& R = demir(1, TestTipleri::ISO898_2);
    R.DayanimBoleni = 50000;            // proof load, N
    R.DayanimCarpani = 15;              // hold, s
    d->Cekme_Calisan.DayanimBoleni = 1; // the working record's values are not the slot's
    d->Cekme_Calisan.DayanimCarpani = 1;
    ASSERT_TRUE(basla());
    int no = 0;
    for (int f : {10000, 30000, 49999})
        ornek(++no, f);
    olaylariIsle();
    EXPECT_FALSE(kosu->Timer1().isActive());
    ornek(++no, 50000);
    olaylariIsle();
    EXPECT_TRUE(kosu->Timer1().isActive());
    for (int t = 1; t <= 15; ++t) {
        EXPECT_TRUE(kosu->calisiyor()) << t;
        kosu->Timer1Timer();
        if (t < 15) {
            ornek(++no, 50100);
            olaylariIsle();
        }
    }
    EXPECT_TRUE(kosu->calisiyor()); // the hold is checked when a sample arrives
    ornek(++no, 50100);
    olaylariIsle();
    EXPECT_FALSE(kosu->calisiyor());
    EXPECT_FALSE(kosu->Timer1().isActive());
    // Held for its time: a finished test, and the operator is told it held.
    EXPECT_EQ(pencere.durumlar.back(), QStringLiteral("TEST TAMAMLANDI - YÜK TAŞINDI"));
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi | KayitBitti);
    EXPECT_EQ(R.SonIndex, no);
    EXPECT_EQ(R.KKuvveti, 50100);
    EXPECT_EQ(kosu->sonuc(), run::TestKosusu::Sonuc::Degerlendi);
    EXPECT_EQ(pencere.sutunlar.size(), 1);
    EXPECT_EQ(pencere.noktalar.back().tur, run::Egri::ISO8982);
    EXPECT_DOUBLE_EQ(pencere.noktalar.back().x, no / 10.0);

    // The device's completion during a hold ends the run (the nut let go): finished, its curve
    // tells the verdict. A finished slot is not started again: the test runs on a cleared one.
    R.KayitDolu = KayitKuruldu;
    ASSERT_TRUE(basla());
    ornek(1, 50000);
    olaylariIsle();
    gonder(cerceve(VT::TestBitti, 0, 50000));
    olaylariIsle();
    EXPECT_FALSE(kosu->calisiyor());
    EXPECT_EQ(kosu->sonuc(), run::TestKosusu::Sonuc::Durdu);
    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    EXPECT_FALSE(kosu->Timer1().isActive());
}

// The live point of each type is in the units of its stored curve.
TEST_F(KosuTest, LivePointsPerType) {
    struct Durum {
        Byte tip, hasir;
        run::Egri tur;
        double x, y; // for a sample of 22620 N at 1500 µm on 113.1 mm²
    };
    const Durum durumlar[] = {
        {TestTipleri::TS708_Demir, 0, run::Egri::Cetvel, 1.5, 200},
        {TestTipleri::ASTM_A615M, 0, run::Egri::Cetvel, 1.5, 200},
        {TestTipleri::ISO898_1, 0, run::Egri::Cetvel, 1.5, 200}, // mm, as the axis says
        {TestTipleri::TS708_IBOB, 0, run::Egri::Cetvel, 1.5, 22620},
        {TestTipleri::Hasir_Cekme, TestTipleri::Hasir_Kaynak, run::Egri::Cetvel, 1.5, 200},
    };
    int slot = 0;
    for (const Durum& c : durumlar) {
        KayitData& R = demir(++slot, c.tip);
        if (c.tip == TestTipleri::TS708_IBOB) R.DayanimBoleni = 1;
        d->Hasir_Calisan.TestTipi = c.hasir;
        pencere.noktalar.clear();
        ASSERT_TRUE(basla());
        ornek(1, 22620, 1500);
        kosu->NDurClick();
        ASSERT_EQ(pencere.noktalar.size(), 1u) << c.tip;
        EXPECT_EQ(pencere.noktalar[0].tur, c.tur) << c.tip;
        EXPECT_DOUBLE_EQ(pencere.noktalar[0].x, c.x) << c.tip;
        EXPECT_DOUBLE_EQ(pencere.noktalar[0].y, c.y) << c.tip;
    }
    // The bend test draws nothing live; its end is cut and its column rebuilt, nothing evaluated.
    KayitData& B = demir(9, TestTipleri::Bukme);
    d->Hasir_Calisan.TestTipi = 0;
    pencere.noktalar.clear();
    ASSERT_TRUE(basla());
    ornek(1, 22620, 1500);
    ornek(2, 1000, 1600);
    olaylariIsle();
    EXPECT_TRUE(pencere.noktalar.empty());
    EXPECT_EQ(B.SonIndex, 1);
    EXPECT_EQ(kosu->sonuc(), run::TestKosusu::Sonuc::Degerlendi);
    EXPECT_TRUE(pencere.oneriler.isEmpty());
}

// The bend is judged by eye: at its end the operator is asked about cracks, with the angle set in
// the bend window, and the answer is kept with the test; no answer keeps no verdict.
TEST_F(KosuTest, TheBendsEndAsksForTheVisualVerdictAndKeepsIt) {
    struct Durum {
        std::optional<bool> cevap;
        BukmeSonucu sonuc;
        const char* saklanan;
    } const durumlar[] = {
        {false, BukmeSonucu::Catlaksiz, "yok;180"},
        {true, BukmeSonucu::Catlakli, "var;180"},
        {std::nullopt, BukmeSonucu::Yok, ";180"},
    };
    int slot = 0;
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.saklanan);
        KayitData& B = demir(++slot, TestTipleri::Bukme);
        d->Hasir_Calisan.TestTipi = 0;
        BukmeMuayenesiYaz(B, {BukmeSonucu::Yok, 180.0});
        pencere.bukmeCevap = c.cevap;
        pencere.bukmeSorulari.clear();
        ASSERT_TRUE(basla());
        ornek(1, 22620, 1500);
        ornek(2, 1000, 1600);
        olaylariIsle();
        ASSERT_EQ(kosu->sonuc(), run::TestKosusu::Sonuc::Degerlendi);
        ASSERT_EQ(pencere.bukmeSorulari.size(), 1);
        EXPECT_EQ(pencere.bukmeSorulari[0].first, slot);
        EXPECT_EQ(pencere.bukmeSorulari[0].second, 180.0);
        EXPECT_EQ(B.Malzeme_yedek3.str(), QString::fromLatin1(c.saklanan));
        EXPECT_EQ(BukmeMuayenesiOku(B).sonuc, c.sonuc);
    }
    // A tension test is not asked.
    pencere.bukmeSorulari.clear();
    demir(slot + 1);
    ASSERT_TRUE(basla());
    ornek(1, 22620, 1500);
    ornek(2, 1000, 1600);
    olaylariIsle();
    EXPECT_TRUE(pencere.bukmeSorulari.isEmpty());
}

TEST_F(KosuTest, TareAndRefresh) {
    EXPECT_EQ(kosu->NDaraClick(), 17);
    port.writeFails = true;
    EXPECT_EQ(kosu->NDaraClick(), -1);
    EXPECT_EQ(pencere.mesajlar, QStringList{QStringLiteral(
                                    "Uyari: Uyarı|Dara komutu cihaza gönderilemedi\r(port yazmayı reddetti: "
                                    "Input/output error)")});
    port.writeFails = false;
    port.close();
    EXPECT_EQ(kosu->NDaraClick(), -1); // a closed port: nothing, as before
    EXPECT_EQ(pencere.mesajlar.size(), 1);

    // Refresh: the yield line emptied, the port reopened, the ram released.
    platform::ScriptedDialogs dialogs;
    link::SerialSession oturum(*d, port, dialogs);
    port.writes.clear();
    kosu->BYenileClick(oturum);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(pencere.akmaCizgisiSilindi, 1);
    EXPECT_EQ(komutlar(), QStringList{QStringLiteral("08")});
    port.systemPorts.clear();
    kosu->BYenileClick(oturum);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(pencere.mesajlar.back(), QStringLiteral("Uyari: Uyarı|COM1 Bulunamadı"));
}

// The load cell's reading before a test, above 0.5 % of the expected peak, is told at BAŞLA (tare
// with DARA); the operator may start anyway. An 8 mm B420C bar: 50.27 mm² · 420 · 1.15 = 24 280 N
// expected, 0.5 % of it 121.4 N; by hand.
TEST_F(KosuTest, AnUntaredForceIsToldAtTheStart) {
    KayitData& R = demir();
    R.KesitB = 50.27;
    R.DayanimBoleni = 50.27;
    R.Mlz.Akma = QStringLiteral("420");
    R.Mlz.Cekme_Akma = QStringLiteral("1.15");
    QStringList sorular;
    bool cevap = false;
    pencere.evetHayir = [&](const QString& b, const QString& m) {
        sorular << b + QLatin1Char('|') + m;
        return cevap;
    };
    const struct {
        const char* ne;
        int kuvvet; // N, the live reading before the start
        bool dara;  // DARA pressed after it
        bool evet;  // the answer
        bool soruldu, basladi;
    } durumlar[] = {
        {"150 N, No: not started", 150, false, false, true, false},
        {"150 N, Yes: started", 150, false, true, true, true},
        {"-150 N counts as well", -150, false, false, true, false},
        {"121 N: within the share", 121, false, false, false, true},
        {"150 N, tared: nothing to tell", 150, true, false, false, true},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ne);
        sorular.clear();
        cevap = c.evet;
        gonder(cerceve(link::VeriTipleri::CanliDegerler, 0, c.kuvvet));
        if (c.dara) kosu->NDaraClick();
        EXPECT_EQ(basla(), c.basladi);
        ASSERT_EQ(sorular.size(), c.soruldu ? 1 : 0);
        if (c.soruldu) {
            EXPECT_EQ(sorular[0],
                      QStringLiteral("Sıfır kuvvet|Kuvvet göstergesi yüksüz %1 kN okuyor (beklenen kopma "
                                     "kuvveti 24.28 kN, sınır 0.12 kN).\rNumuneyi çenelere takmadan önce "
                                     "DARA ile sıfırlayın.\rYine de başlatılsın mı?")
                          .arg(c.kuvvet > 0 ? QStringLiteral("0.15") : QStringLiteral("-0.15")));
        }
        if (kosu->calisiyor()) kosu->NDurClick();
        R.KayitDolu = KayitKuruldu;
    }
}

// A refresh that cannot open the port says why: a missing port in its own words, any other cause
// (held by another program, no permission) named, not called missing.
TEST_F(KosuTest, ARefreshThatCannotOpenThePortNamesTheCause) {
    struct Durum {
        const char* ad;
        std::function<void(platform::MemoryPort&)> hazirla;
        QString tr, en;
    };
    const Durum durumlar[] = {
        {"missing", [](platform::MemoryPort& p) { p.systemPorts.clear(); }, "COM1 Bulunamadı",
         "COM1 not found"},
        {"busy", [](platform::MemoryPort& p) { p.busy << "COM1"; },
         "COM1 başka bir program tarafından kullanılıyor", "COM1 is in use by another program"},
        {"denied", [](platform::MemoryPort& p) { p.denied << "COM1"; }, "COM1 için erişim izni yok",
         "COM1: permission denied"},
        {"taken after the probe", [](platform::MemoryPort& p) { p.failOpen = true; },
         "COM1 başka bir program tarafından kullanılıyor", "COM1 is in use by another program"},
    };
    for (const Durum& c : durumlar) {
        for (int dil : {1, 2}) {
            SCOPED_TRACE(std::string(c.ad) + (dil == 1 ? " tr" : " en"));
            platform::MemoryPort p;
            p.systemPorts = {QStringLiteral("COM1")};
            c.hazirla(p);
            d->DilSecenek = dil;
            KayitliPencere w;
            run::TestKosusu k(*d, p, w);
            platform::ScriptedDialogs dialogs;
            link::SerialSession oturum(*d, p, dialogs);
            k.BYenileClick(oturum);
            EXPECT_FALSE(p.isOpen());
            ASSERT_FALSE(w.mesajlar.isEmpty());
            EXPECT_EQ(w.mesajlar.back(),
                      (dil == 1 ? QStringLiteral("Uyari: Uyarı|") : QStringLiteral("Uyari: Warning|")) +
                          (dil == 1 ? c.tr : c.en));
        }
    }
}

} // namespace

// A warning raised by a frame (the stop after a break could not be sent, the stop after the
// press's own stop report could not be sent) waits until the receive handler has returned, as the
// end-of-test question does: a modal box must not open inside it.
TEST_F(KosuTest, AWarningRaisedByAFrameWaitsForTheReceiveHandlerToReturn) {
    const std::pair<const char*, std::function<void(KosuTest&)>> durumlar[] = {
        {"break, stop not sent",
         [](KosuTest& t) {
             t.ornek(1, 50000, 100);
             t.ornek(2, 10000, 200);
         }},
        {"device stop, stop not sent", [](KosuTest& t) { t.gonder(cerceve(VT::CihazDurdu, 0, 0)); }},
    };
    for (const auto& [ad, olay] : durumlar) {
        SCOPED_TRACE(ad);
        d = std::make_unique<Definitions>();
        pencere = KayitliPencere{};
        yeniKosu();
        demir();
        ASSERT_TRUE(basla());
        port.writeFails = true;
        olay(*this);
        port.writeFails = false;
        EXPECT_NE(kosu->durum(), KosuDurumu::Calisiyor);
        EXPECT_TRUE(pencere.mesajlar.isEmpty()) << pencere.mesajlar.join(u'\n').toStdString();
        olaylariIsle();
        EXPECT_TRUE(pencere.mesajlar.contains(QStringLiteral(
            "Uyari: Uyarı|Durdurma komutu cihaza gönderilemedi. Presi cihazın kendi düğmesiyle durdurun.\r(port "
            "yazmayı reddetti: Input/output error)")))
            << pencere.mesajlar.join(u'\n').toStdString();
    }
}
