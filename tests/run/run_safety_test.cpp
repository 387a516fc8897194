// The run's guards with scripted frames: the break threshold on both sides, the press's capacity
// (a force that passes it, an overload report, a proof load above it), and the one message of a
// lost line.
#include "run_fixture.h"

#include "link/serial_session.h"
#include "platform/scripted_dialogs.h"
#include "run/kapasite.h"
#include "run/kosu_etiketleri.h"
#include "run/results.h"

using namespace kts;
using namespace kts::runtest;
using run::KosuDurumu;
namespace VT = kts::link::VeriTipleri;

namespace {

// Kirilma 40 and a peak of 50 000 N: the threshold is 20 000 N; a sample at it survives, one below
// it ends the test.
TEST_F(KosuTest, TheBreakThresholdOnBothSides) {
    struct Durum {
        int kuvvet;
        bool biter;
    };
    for (const Durum c : {Durum{20000, false}, Durum{19999, true}, Durum{20001, false}}) {
        SCOPED_TRACE(c.kuvvet);
        KayitData& R = demir(1);
        R.KayitDolu = KayitKuruldu;
        ASSERT_TRUE(basla());
        ornek(1, 25000, 100);
        ornek(2, 50000, 200);
        ornek(3, c.kuvvet, 300);
        EXPECT_EQ(kosu->calisiyor(), !c.biter);
        EXPECT_EQ((R.KayitDolu & KayitBitti) != 0, c.biter);
        if (kosu->calisiyor()) kosu->NDurClick();
        olaylariIsle();
    }
}

// A press that loads on past the capacity it reported: the run stops at the first sample above
// it, keeps what it measured and says why; an overload report stops it the same way.
TEST_F(KosuTest, AForcePastTheCapacityOrAnOverloadReportStopsTheTest) {
    struct Durum {
        const char* ad;
        std::function<void(KosuTest&)> son;
        int satir;
        const char* kN; // the force in the message
        int ornekler;
    };
    const std::vector<Durum> durumlar = {
        {"sample past the capacity", [](KosuTest& t) { t.ornek(21, 600001, 2100); },
         run::KosuEtiketi::KuvvetKapasiteyiAsti, "600.00", 21},
        {"sample at the capacity, then past it",
         [](KosuTest& t) {
             t.ornek(21, 600000, 2100);
             t.ornek(22, 612346, 2200);
         },
         run::KosuEtiketi::KuvvetKapasiteyiAsti, "612.35", 22},
        {"overload report", [](KosuTest& t) { t.gonder(cerceve(VT::AsiriYuk, 21, 598000)); },
         run::KosuEtiketi::AsiriYukDurdu, "598.00", 20},
    };
    for (int dil = 1; dil <= 2; ++dil) {
        for (const Durum& c : durumlar) {
            SCOPED_TRACE(std::string(c.ad) + (dil == 1 ? " tr" : " en"));
            d = std::make_unique<Definitions>();
            d->DilSecenek = dil;
            pencere = KayitliPencere{};
            yeniKosu();
            port.writes.clear();
            KayitData& R = demir(2);
            R.KesitB = R.DayanimBoleni = 1000; // a bar the press can break: no start check refuses it
            ASSERT_TRUE(basla());
            gonder(cerceve(VT::TestBasladi, 300, 600000));
            for (int i = 1; i <= 20; ++i)
                ornek(i, 29000 * i, 100 * i);
            EXPECT_TRUE(kosu->calisiyor());
            c.son(*this);
            EXPECT_FALSE(kosu->calisiyor());
            EXPECT_EQ(komutlar(), (QStringList{"01", "07"}));
            olaylariIsle();
            EXPECT_EQ(kosu->sonuc(), run::TestKosusu::Sonuc::Durdu);
            EXPECT_EQ(pencere.durumlar.back(), QString::fromUtf8(dil == 1 ? "AŞIRI YÜK" : "OVER LOAD"));
            ASSERT_EQ(pencere.mesajlar.size(), 1);
            const QString metin = c.satir == run::KosuEtiketi::AsiriYukDurdu
                                      ? run::KosuEtiketleri(c.satir, dil).arg(QString::fromLatin1(c.kN))
                                      : run::KosuEtiketleri(c.satir, dil)
                                            .arg(QString::fromLatin1(c.kN), QStringLiteral("600.00"));
            EXPECT_EQ(
                pencere.mesajlar[0],
                QStringLiteral("Uyari: %1|%2").arg(run::KosuEtiketleri(run::KosuEtiketi::Uyari, dil), metin));
            EXPECT_EQ(R.SonIndex, c.ornekler);
            EXPECT_EQ(R.KayitDolu, KayitKuruldu | KayitBasladi);
            // The values of what it measured, as every later reading shows them.
            EXPECT_EQ(R.KKuvveti, c.ornekler == 22 ? 612346 : c.ornekler == 21 ? 600001 : 580000);
            EXPECT_EQ(pencere.sutunlar, (QList<std::pair<int, int>>{{1, 2}}));
        }
    }
}

// The capacity comes from the last start report of the session, or from the configuration; the
// nut window and the start refuse a force above it.
// A grade without a tensile strength (B420C, B500C state the yield and Rm/Re): the expected force is
// its section times Re min times Rm/Re min, or times TahminiCekmeAkma (1.08) without a ratio. By
// hand, a 12 mm bar of 113.1 mm²: 113.1 · 420 · 1.15 = 54 627 N, above a 50 kN press.
TEST(Kapasite, AGradeWithoutTensileStrengthIsEstimatedFromItsYield) {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    d->DecimalSeparator = QLatin1Char('.');
    KayitData& R = d->KTSKayit[1][1];
    R.KesitB = 113.1;
    const struct {
        const char* ne;
        const char *cekme, *akma, *oran;
        std::optional<double> beklenen;
    } durumlar[] = {
        {"B420C: Re · Rm/Re", "", "420", "1.15", 113.1 * 420 * 1.15},
        {"B500C: Re · Rm/Re", "", "500", "1,15", 113.1 * 500 * 1.15},
        {"yield without a ratio", "", "420", "", 113.1 * 420 * 1.08},
        {"a stated Rm wins", "620", "420", "1.15", 113.1 * 620},
        {"no limit at all", "", "", "", std::nullopt},
    };
    for (const auto& c : durumlar) {
        SCOPED_TRACE(c.ne);
        R.Mlz.Cekme = QString::fromLatin1(c.cekme);
        R.Mlz.Akma = QString::fromLatin1(c.akma);
        R.Mlz.Cekme_Akma = QString::fromLatin1(c.oran);
        const auto b = run::BeklenenKuvvet(*d, 1, R);
        ASSERT_EQ(b.has_value(), c.beklenen.has_value());
        if (b) {
            EXPECT_NEAR(*b, *c.beklenen, 0.01);
        }
    }
    R.Mlz.Cekme.clear();
    R.Mlz.Akma = QStringLiteral("420");
    R.Mlz.Cekme_Akma = QStringLiteral("1.15");
    EXPECT_GT(*run::BeklenenKuvvet(*d, 1, R), 50000); // a 50 kN press refuses it
}

TEST(Kapasite, KnownFromTheStartReportOrTheConfigurationAndChecked) {
    struct Durum {
        const char* ad;
        Integer rapor;    // Graph.Kapasite (N), as a start report left it
        const char* ayar; // Kapasite1 (kN)
        double kuvvet;    // N
        bool reddedilir;
    };
    const Durum durumlar[] = {
        {"nothing known", 0, "", 9999999e3, false},
        {"configuration, above", 0, "600", 600001, true},
        {"configuration, at it", 0, "600", 600000, false},
        {"configuration unreadable", 0, "yok", 9999999e3, false},
        {"start report wins", 300000, "600", 300001, true},
        {"start report, below", 300000, "600", 299999, false},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        Definitions d;
        d.Graph.Kapasite = c.rapor;
        d.CfgKayit.Kapasite1 = QString::fromLatin1(c.ayar);
        const QString m = run::DeneyKuvvetiKontrolu(d, c.kuvvet);
        EXPECT_EQ(!m.isEmpty(), c.reddedilir) << m.toStdString();
    }
    Definitions d;
    d.CfgKayit.Kapasite1 = QStringLiteral("600");
    EXPECT_EQ(run::DeneyKuvvetiKontrolu(d, 9999999e3),
              QStringLiteral("Deney kuvveti (9999999.00 kN) presin kapasitesini (600.00 kN) aşıyor."));
    d.DilSecenek = 2;
    EXPECT_EQ(run::DeneyKuvvetiKontrolu(d, 700e3),
              QStringLiteral("The proof load (700.00 kN) exceeds the press's capacity (600.00 kN)."));
    // A start report's capacity is kept for the next start of the program, never rounded up.
    run::KapasiteyiHatirla(d, 612999);
    EXPECT_EQ(d.CfgKayit.Kapasite1.str(), QStringLiteral("612"));
    EXPECT_EQ(d.Graph.Kapasite, 612999);
}

// A line lost during a run, or while its end-of-test question is open: the operator reads one
// message, the session's, which says what became of the test.
TEST_F(KosuTest, ALostLineGivesOneMessage) {
    struct Durum {
        const char* ad;
        std::function<void(KosuTest&)> kopar;
        int satir;
    };
    const std::vector<Durum> durumlar = {
        {"running", [](KosuTest& t) { t.port.hangUp(); }, run::KosuEtiketi::HatKoptuKosuyordu},
        {"question open",
         [](KosuTest& t) {
             t.gonder(cerceve(VT::TestBitti, 0, 30000, 2000));
             t.pencere.soruAcikken = [&t] { t.port.hangUp(); };
         },
         run::KosuEtiketi::HatKoptuDegerlendirme},
    };
    for (int dil = 1; dil <= 2; ++dil) {
        for (const Durum& c : durumlar) {
            SCOPED_TRACE(std::string(c.ad) + (dil == 1 ? " tr" : " en"));
            d = std::make_unique<Definitions>();
            d->DilSecenek = dil;
            pencere = KayitliPencere{};
            if (!port.isOpen()) {
                ASSERT_TRUE(port.open({}));
            }
            platform::ScriptedDialogs dialogs;
            link::SerialSession oturum(*d, port, dialogs);
            yeniKosu();
            oturum.setHatKopmaEki([this] { return kosu->HatKopmaNotu(); });
            KayitData& R = demir(1);
            R.KayitDolu = KayitKuruldu;
            ASSERT_TRUE(basla());
            for (int i = 1; i <= 15; ++i)
                ornek(i, 2000 * i, 100 * i);
            c.kopar(*this);
            olaylariIsle();
            EXPECT_EQ(kosu->durum(), KosuDurumu::Bosta);
            EXPECT_TRUE(pencere.mesajlar.isEmpty()) << pencere.mesajlar.join(u'\n').toStdString();
            ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join(u'\n').toStdString();
            EXPECT_TRUE(dialogs.shown[0].startsWith(QStringLiteral("Hata: COM1\r")));
            EXPECT_TRUE(dialogs.shown[0].endsWith(QStringLiteral("\r") + run::KosuEtiketleri(c.satir, dil)))
                << dialogs.shown[0].toStdString();
            EXPECT_EQ(R.SonIndex, 15);
        }
    }
    // A line lost with no test running: the session's message alone.
    platform::ScriptedDialogs dialogs;
    ASSERT_TRUE(port.open({}));
    link::SerialSession oturum(*d, port, dialogs);
    oturum.setHatKopmaEki([this] { return kosu->HatKopmaNotu(); });
    port.hangUp();
    olaylariIsle();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].endsWith(QStringLiteral("\"Communication port\" button.")) ||
                dialogs.shown[0].endsWith(QStringLiteral("düğmesiyle yeniden bağlanın.")))
        << dialogs.shown[0].toStdString();
}

} // namespace
