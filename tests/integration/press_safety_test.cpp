// The run against the simulated press in this process, with no line in between: what keeps the
// press within its capacity and the bend within its set displacement, a test started at the press's
// own panel, and a stopped test whose values read the same live, after reopening and after a
// restore from the journal.
#include "app/results_table.h"
#include "link/command_frames.h"
#include "model/journal.h"
#include "model/workbook.h"
#include "reports/verdict_lines.h"
#include "run/kosu_etiketleri.h"
#include "run/results.h"
#include "run/sonuclar.h"
#include "run/uygunluk.h"
#include "sim/press_controller.h"
#include "tests/integration/kurulu_demir.h"
#include "tests/run/run_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kts;
using kts::runtest::KayitliPencere;
using Sonuc = kts::run::TestKosusu::Sonuc;
namespace VT = kts::link::VeriTipleri;

namespace {

// The controller and the program's run joined in memory: what the run writes reaches the
// controller, what the controller reports is delivered to the run, test time passes by steps.
struct Pres {
    std::unique_ptr<Definitions> d;
    platform::MemoryPort port;
    KayitliPencere pencere;
    sim::PressController pres;
    std::unique_ptr<run::TestKosusu> kosu;
    qsizetype okunan = 0;
    double enBuyukKuvvet = 0; // of every sample the controller sent, N

    explicit Pres(std::unique_ptr<Definitions> defs, sim::ControllerOptions o = {})
        : d(std::move(defs)), pres(std::move(o)) {
        port.systemPorts = {QStringLiteral("COM1")};
        port.setPortName(QStringLiteral("COM1"));
        EXPECT_TRUE(port.open({}));
        pencere.d = d.get();
        kosu = std::make_unique<run::TestKosusu>(*d, port, pencere);
    }
    // Commands written by the run go to the controller; `saniye` of test time pass; the reports go
    // to the run, and the events it queued run.
    void adim(double saniye = 0.5) {
        for (; okunan < port.writes.size(); ++okunan)
            pres.receive(port.writes[okunan].toStdString());
        pres.advance(saniye);
        for (const std::string& f : pres.takeFrames()) {
            if (f.substr(3, 2) == "02") {
                std::uint8_t tip = 0, veri[32];
                if (link::parseFrame(f, tip, veri, sizeof veri) == 18)
                    enBuyukKuvvet =
                        std::max<double>(enBuyukKuvvet, std::int32_t((veri[2] << 24) | (veri[3] << 16) |
                                                                     (veri[4] << 8) | veri[5]));
            }
            if (port.isOpen()) port.deliver(QByteArray::fromStdString(f));
        }
        runtest::olaylariIsle();
    }
    // Until the run is idle again (and the controller has heard its last command), or `sinir` s.
    bool sonunaKadar(double sinir = 3000) {
        for (double t = 0; t < sinir; t += 0.5) {
            adim();
            if (kosu->durum() == run::KosuDurumu::Bosta && okunan == port.writes.size()) return true;
        }
        return false;
    }
};

// A rebar whose grade asks at least `rm` N/mm² of it, in slot 1 (the integration tests' bar).
std::unique_ptr<Definitions> demir(double cap, const char* rm = "500") {
    auto d = test::KuruluDemirKitabi();
    KayitData& R = d->KTSKayit[1][1];
    R.AnmaCapiB = R.NumuneCapiB = cap;
    R.KesitB = R.DayanimBoleni = 3.14159265358979 * cap * cap / 4;
    R.Mlz.Cekme = QString::fromLatin1(rm);
    R.Mlz.MalzemeAdi = QStringLiteral("B420C");
    d->Test.Tab = 1;
    d->Test.Index = 1;
    return d;
}

// A nut of proof load `kN` in slot 1.
std::unique_ptr<Definitions> somun(double kN) {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_2;
    KayitData& R = d->KTSKayit[1][1];
    R.KayitDolu = KayitKuruldu;
    R.DayanimBoleni = kN * 1000;
    R.DayanimCarpani = 15;
    R.YuklemeHizi = 3;
    R.Kirilma = 40;
    R.AnmaCapiB = 1;
    d->Test.Tab = 1;
    d->Test.Index = 1;
    return d;
}

// Nothing the press measures passes its capacity: the simulator stops at it with an overload
// report; the program refuses what it knows is too much and stops what passes it.
TEST(PressSafety, NoTestLoadsThePressPastItsCapacity) {
    struct Durum {
        const char* ad;
        std::function<std::unique_ptr<Definitions>()> kur;
        bool kapasiteBiliniyor; // a start report of this session told it before the start
        bool baslar;            // BAŞLA starts it
        int satir;              // the message's row in KosuEtiketleri
    };
    const std::vector<Durum> durumlar = {
        // 50 mm: at least 982 kN; the capacity comes with the first start report and stops it.
        {"bar over, capacity unknown", [] { return demir(50); }, false, true,
         run::KosuEtiketi::BaslayanKapasiteyiAsar},
        {"bar over, capacity known", [] { return demir(50); }, true, false,
         run::KosuEtiketi::BeklenenKapasiteyiAsar},
        // A grade with a limit far too low for the bar (the bar is a 40 mm, its grade says
        // 100 N/mm²): the expected force passes, the press stops at its capacity.
        {"bar the grade underrates", [] { return demir(40, "100"); }, false, true,
         run::KosuEtiketi::AsiriYukDurdu},
        {"nut 9 999 999 kN", [] { return somun(9999999); }, true, false,
         run::KosuEtiketi::BeklenenKapasiteyiAsar},
        {"nut 1000 kN, capacity unknown", [] { return somun(1000); }, false, true,
         run::KosuEtiketi::BaslayanKapasiteyiAsar},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        sim::ControllerOptions o;
        o.capacity = 600000;
        Pres p(c.kur(), o);
        if (c.kapasiteBiliniyor) p.d->CfgKayit.Kapasite1 = QStringLiteral("600");
        const KayitData& R = p.d->KTSKayit[1][1];
        ASSERT_EQ(p.kosu->NBaslaClick(p.d->Test.Tab, p.d->Test.Index), c.baslar);
        if (c.baslar) {
            ASSERT_TRUE(p.sonunaKadar());
        }
        EXPECT_LE(p.enBuyukKuvvet, 600000.0);
        for (int i = 1; i <= run::OkunabilirSonIndex(R); ++i)
            ASSERT_LE(R.Kuvvet[i], 600000) << i;
        EXPECT_EQ(p.pres.state(), sim::PressController::State::Idle);
        ASSERT_EQ(p.pencere.mesajlar.size(), 1) << p.pencere.mesajlar.join(u'\n').toStdString();
        const QString beklenen = run::KosuEtiketleri(c.satir, 1).section(u'%', 0, 0);
        EXPECT_TRUE(p.pencere.mesajlar[0].contains(beklenen)) << p.pencere.mesajlar[0].toStdString();
        EXPECT_EQ(R.KayitDolu & KayitBitti, 0);
        if (c.baslar) {
            EXPECT_EQ(p.kosu->sonuc(), Sonuc::Durdu);
            // The capacity of the start report is remembered for the next start of the program.
            EXPECT_EQ(p.d->CfgKayit.Kapasite1.str(), QStringLiteral("600"));
        } else {
            EXPECT_TRUE(p.port.writes.isEmpty());
        }
    }
}

// The simulated press on its own: a test that would pass the capacity ends with one overload
// report carrying the capacity, and no sample above it.
TEST(PressSafety, TheSimulatorStopsAtItsCapacity) {
    struct Durum {
        const char* ad;
        std::function<std::unique_ptr<Definitions>()> kur;
    };
    const std::vector<Durum> durumlar = {{"nut 1000 kN", [] { return somun(1000); }},
                                         {"bar 50 mm", [] { return demir(50); }}};
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        auto d = c.kur();
        sim::ControllerOptions o;
        o.capacity = 600000;
        sim::PressController pres(o);
        pres.receive(link::BaslatmaCercevesiHazirla(*d, 1, 1).toStdString());
        std::vector<std::pair<int, std::int32_t>> raporlar; // type, force
        for (double t = 0; t < 3000 && pres.state() == sim::PressController::State::Running; t += 0.5) {
            pres.advance(0.5);
            for (const std::string& f : pres.takeFrames()) {
                std::uint8_t tip = 0, v[32];
                ASSERT_EQ(link::parseFrame(f, tip, v, sizeof v), 18);
                raporlar.push_back({tip, std::int32_t((v[2] << 24) | (v[3] << 16) | (v[4] << 8) | v[5])});
            }
        }
        ASSERT_FALSE(raporlar.empty());
        for (const auto& [tip, kuvvet] : raporlar)
            if (tip == VT::Ornek) {
                ASSERT_LE(kuvvet, 600000);
            }
        EXPECT_EQ(raporlar.back(), (std::pair<int, std::int32_t>{VT::AsiriYuk, 600000}));
        EXPECT_EQ(pres.stats().overloads, 1);
        EXPECT_EQ(pres.state(), sim::PressController::State::Idle);
    }
}

// A bend set to 30 mm on a press that bends on to its stroke (96 mm for 12 mm): the program ends
// it at 30 mm as a finished test.
TEST(PressSafety, TheBendStopsAtItsSetDisplacement) {
    auto d = test::KuruluDemirKitabi();
    d->Cekme_Calisan.TestTipi = TestTipleri::Bukme;
    KayitData& R = d->KTSKayit[1][1];
    R.IlkBoy = 30;
    R.KullanimYeri = QStringLiteral("30");
    d->Test.Tab = 1;
    d->Test.Index = 1;
    Pres p(std::move(d));
    ASSERT_TRUE(p.kosu->NBaslaClick(p.d->Test.Tab, p.d->Test.Index));
    ASSERT_TRUE(p.sonunaKadar());
    const int n = run::OkunabilirSonIndex(R);
    ASSERT_GT(n, 10);
    // 500 µm/s at 10 samples a second: the last sample is the first at or past 30 mm.
    EXPECT_GE(R.Kanal2[n], 30000);
    EXPECT_LT(R.Kanal2[n - 1], 30000);
    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    EXPECT_EQ(p.kosu->sonuc(), Sonuc::Degerlendi);
    EXPECT_EQ(p.pencere.durumlar.back(), run::KosuEtiketleri(run::KosuEtiketi::MaksDeplasman, 1));
    EXPECT_EQ(p.pres.stats().stops, 1);
}

// A test started at the press's own panel: recorded into the selected slot when BAŞLA could have
// started it there, otherwise aside and offered to a free slot at its end.
TEST(PressSafety, ATestStartedAtThePanelIsRecordedAndTheOperatorTold) {
    struct Durum {
        const char* ad;
        std::function<void(Definitions&)> hazirla;
        std::optional<bool> teklifCevabi; // the offer's answer; none: no offer
        int kayitSlotu;                   // where the readings end; 0: nowhere
        int satir;
    };
    const std::vector<Durum> durumlar = {
        {"selected slot set up", [](Definitions&) {}, std::nullopt, 1, run::KosuEtiketi::PanelBaslatti},
        {"selected slot finished, kept",
         [](Definitions& d) { d.KTSKayit[1][1].KayitDolu |= KayitBasladi | KayitBitti; }, true, 2,
         run::KosuEtiketi::PanelAyriKayit},
        {"no slot selected, declined", [](Definitions& d) { d.Test.Index = 0; }, false, 0,
         run::KosuEtiketi::PanelAyriKayit},
    };
    for (int dil = 1; dil <= 2; ++dil) {
        for (const Durum& c : durumlar) {
            SCOPED_TRACE(std::string(c.ad) + (dil == 1 ? " tr" : " en"));
            auto d = demir(12);
            d->DilSecenek = dil;
            c.hazirla(*d);
            // The start frame the press's panel would run: the same bar, set up at the press.
            auto panel = demir(12);
            const std::string baslat = link::BaslatmaCercevesiHazirla(*panel, 1, 1).toStdString();
            Pres p(std::move(d));
            std::optional<bool> cevap = c.teklifCevabi;
            int teklifler = 0;
            p.pencere.evetHayir = [&](const QString&, const QString&) {
                ++teklifler;
                return cevap.value_or(false);
            };
            p.pres.receive(baslat);
            ASSERT_TRUE(p.sonunaKadar());
            const QString mesaj = run::KosuEtiketleri(c.satir, dil).section(u'%', 0, 0);
            ASSERT_FALSE(p.pencere.mesajlar.isEmpty());
            EXPECT_TRUE(p.pencere.mesajlar[0].contains(mesaj)) << p.pencere.mesajlar[0].toStdString();
            EXPECT_EQ(teklifler, c.teklifCevabi ? 1 : 0);
            for (int k = 1; k <= 3; ++k) {
                const KayitData& R = p.d->KTSKayit[1][k];
                if (k == c.kayitSlotu) {
                    // The whole test: its readings to the fracture, finished and evaluated.
                    EXPECT_GT(run::OkunabilirSonIndex(R), 100) << k;
                    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
                    EXPECT_NEAR(R.KKuvveti, p.pres.stats().peak, 10);
                    EXPECT_EQ(p.pencere.oneriler.size(), 1);
                } else if (k != 1) {
                    EXPECT_EQ(R.KayitDolu, 0) << k;
                }
            }
            if (c.kayitSlotu != 1) {
                EXPECT_EQ(run::OkunabilirSonIndex(p.d->KTSKayit[1][1]), 0);
            }
            if (c.kayitSlotu == 0) {
                EXPECT_EQ(p.kosu->sonuc(), Sonuc::Durdu);
            }
        }
    }
}

// A completion report without any test of ours: the operator is told, nothing is marked.
TEST(PressSafety, ACompletionWithoutOurTestIsTold) {
    Pres p(demir(12));
    p.port.deliver(QByteArray::fromStdString(runtest::cerceve(VT::TestBitti, 0, 61234, 5000)));
    runtest::olaylariIsle();
    ASSERT_EQ(p.pencere.mesajlar.size(), 1);
    EXPECT_TRUE(p.pencere.mesajlar[0].contains(
        run::KosuEtiketleri(run::KosuEtiketi::SahipsizBitis, 1).arg(QStringLiteral("61.23"))))
        << p.pencere.mesajlar[0].toStdString();
    EXPECT_EQ(p.d->KTSKayit[1][1].KayitDolu, KayitKuruldu);
}

struct SutunBaglantisi : app::TabloBaglantisi {
    void BilgiYaz(int, const QString&) override {}
    void NotEkle(const QString&) override {}
    void EgriNoktasi(app::EgriTuru, int, double, double) override {}
};

struct Degerler {
    Integer KKuvveti;
    double Dayanim, Cekme, Akma;
    double MaxYukUzama;
    QString kaynak;
    bool operator==(const Degerler&) const = default;
};
Degerler degerler(const KayitData& R) {
    return {R.KKuvveti, R.Dayanim, R.Cekme, R.Akma, R.MaxYukUzama, R.Malzeme_yedek2.str()};
}
std::ostream& operator<<(std::ostream& o, const Degerler& v) {
    return o << "F=" << v.KKuvveti << " S=" << v.Dayanim << " Rm=" << v.Cekme << " Re=" << v.Akma
             << " e=" << v.MaxYukUzama << " src=" << v.kaynak.toStdString();
}

// A test stopped past its yield, before the fracture: its values are those of its readings, the
// same live, after reopening the saved workbook and after a restore from the journal written while
// it ran; its column and its certificate say it was stopped.
TEST(PressSafety, AStoppedTestReadsTheSameEverywhereAndIsMarked) {
    QTemporaryDir dir;
    Pres p(demir(12));
    Definitions& d = *p.d;
    d.DecimalSeparator = u'.';
    Journal gunluk(d, dir.filePath(QStringLiteral("kts812.journal")));
    ASSERT_TRUE(p.kosu->NBaslaClick(p.d->Test.Tab, p.d->Test.Index));
    for (int i = 0; i < 120; ++i) // 60 s: past the yield plateau, far from the fracture
        p.adim();
    ASSERT_TRUE(p.kosu->calisiyor());
    ASSERT_TRUE(gunluk.update());
    ASSERT_TRUE(gunluk.sync());
    p.kosu->NDurClick();
    runtest::olaylariIsle();
    const KayitData& R = d.KTSKayit[1][1];
    EXPECT_EQ(p.kosu->sonuc(), Sonuc::Durdu);
    EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi);
    const Degerler canli = degerler(R);
    // The simulator's own bar: its peak so far, and a yield (no fracture, so no elongation).
    EXPECT_NEAR(canli.KKuvveti, p.pres.stats().peak, 10);
    // Stopped on the rising curve: the highest force so far is no tensile strength, when the
    // evaluator's cut-off rule finds the curve ended before its maximum.
    if (run::MaksimumaUlasmadi(R, run::Degerlendir(d, 1, R))) {
        EXPECT_EQ(canli.Cekme, 0);
    } else {
        EXPECT_NEAR(canli.Cekme / 100, p.pres.stats().peak / 113.1, 0.1);
    }
    EXPECT_GT(canli.Akma, 400);

    // Reopened.
    const QString dosya = dir.filePath(QStringLiteral("durdu.kts"));
    DosyaHatasi hata;
    ASSERT_TRUE(Dosyakaydet(d, dosya, {}, &hata)) << hata.metin().toStdString();
    auto acilan = std::make_unique<Definitions>();
    acilan->DecimalSeparator = u'.';
    ASSERT_TRUE(DosyaAc(*acilan, dosya).ok());
    run::TumSonuclariYaz(*acilan);
    EXPECT_EQ(degerler(acilan->KTSKayit[1][1]), canli);

    // Restored from the journal as it stood while the test ran (the program died then).
    QFile f(gunluk.path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const JournalContents icerik = readJournal(f.readAll());
    auto geri = std::make_unique<Definitions>();
    geri->DecimalSeparator = u'.';
    Journal(*geri, dir.filePath(QStringLiteral("ikinci.journal"))).restore(icerik);
    run::TumSonuclariYaz(*geri);
    EXPECT_EQ(geri->KTSKayit[1][1].KayitDolu, KayitKuruldu | KayitBasladi);
    EXPECT_EQ(degerler(geri->KTSKayit[1][1]), canli);

    // Marked on screen (the verdict line) and on the certificate (the verdict mark), in both
    // languages; a finished test keeps its verdict.
    for (int dil = 1; dil <= 2; ++dil) {
        d.DilSecenek = dil;
        app::Izgara izgara;
        SutunBaglantisi b;
        app::SonucTablosu tablo(d, izgara, b);
        tablo.TMCelikCekme();
        tablo.DeneyTablosuYaz(1, 1);
        const QString isaret = dil == 1 ? QStringLiteral("DURDURULDU") : QStringLiteral("STOPPED");
        EXPECT_EQ(izgara(2, app::KararSatiri), isaret);
        EXPECT_EQ(izgara(2, 1), FormatFloat(QStringLiteral("0.00"), canli.KKuvveti / 1000.0, {}));
        const run::SayfaUygunlugu u = run::SayfaUygunlugunuBul(d, 1, {1});
        // On the certificate in capitals, as the verdicts are.
        EXPECT_EQ(reports::KararIsareti(u, 1, dil == 2), isaret.toUpper());
    }
    KayitData& B = d.KTSKayit[1][2];
    B = R;
    B.KayitDolu |= KayitBitti;
    const run::SayfaUygunlugu u = run::SayfaUygunlugunuBul(d, 1, {2});
    EXPECT_NE(reports::KararIsareti(u, 2, false), QStringLiteral("DURDURULDU"));
    EXPECT_FALSE(u.durdurulan[2]);
}

} // namespace
