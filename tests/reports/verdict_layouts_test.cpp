// The conformity verdicts on the anchor-bolt, ISO 898-1, ISO 898-2 and mesh pages: a mark per row in
// a column titled "Karar", the legend and the lots' lines under the table where lots make sense; the
// option off prints none of it; thirty tests (the mesh page: thirty of each) still fit.
#include "eval/equipment_file.h"
#include "platform/ui/painter_canvas.h"
#include "reports/verdict_lines.h"
#include "run/sonuclar.h"
#include "tests/reports/report_fixtures.h"
#include "tests/support/presses.h"
#include "typed_report_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>

namespace kts::reports {
namespace {

using platform::CanvasOp;
using RaporOrtami = test::RaporOrtami;

// A nut in slot k of page 1: the force rises to 50 kN and holds there; `deneme` is the proof load
// in N it is tried against.
void Somun(Definitions& d, int k, double deneme) {
    KayitData& R = d.KTSKayit[1][k];
    R = d.Cekme_Calisan;
    R.KayitDolu = 7;
    R.TestTab = 1;
    R.TestIndex = Byte(k);
    R.AnmaCapiB = 12;
    R.Mlz.MalzemeAdi = QStringLiteral("8");
    R.NumunePaketNo = QStringLiteral("S-%1").arg(k);
    R.DayanimBoleni = deneme;
    R.DayanimCarpani = 15;
    for (int i = 1; i <= 200; ++i) {
        R.Kuvvet[i] = Integer(i <= 100 ? 500 * i : 50000);
        R.Kanal2[i] = 10 * i;
    }
    R.SonIndex = 200;
    run::SonuclariYaz(d, 1, k, run::AkmaPolitikasi::Otomatik);
}

// A weld joint in slot k of page 2 of a 6 mm wire of B500A: it must bear 0.35 x 28.27 mm² x 500
// N/mm² = 4.95 kN; `tepe` is the force it broke at.
void Kaynak(Definitions& d, int k, Integer tepe) {
    KayitData& R = d.KTSKayit[2][k];
    R.KayitDolu = 7;
    R.TestTab = 2;
    R.TestIndex = Byte(k);
    R.AnmaCapiB = 6;
    R.AnmaCapiE = 6;
    R.Mlz.MalzemeAdi = QStringLiteral("B500A");
    R.Mlz.Akma = QStringLiteral("500");
    for (int i = 1; i <= 100; ++i)
        R.Kuvvet[i] = Integer((long long)tepe * i / 100);
    R.SonIndex = 100;
    R.KKuvveti = tepe;
    run::SonuclariYaz(d, 2, k, run::AkmaPolitikasi::Otomatik);
}

struct Duzen {
    const char* ad;
    Byte tip;
    // Fills test k of the page(s): `uygun` false makes it fail its grade.
    std::function<void(Definitions&, int k, bool uygun)> doldur;
    int punto;           // the table's type size
    int sayiBolen;       // the test numbers stand XGen / sayiBolen right of the frame
    bool hasir;          // the weld page too
    const char* partiTr; // the line of the lot of slots 1 and 2 (slot 2 failing); null: no lots
    const char* partiEn;
};

const Duzen Duzenler[] = {
    // Anchor bolts of 12 mm yield at 51.3 or 45.2 kN (453.6 or 400 N/mm² over 113.1 mm²), judged over
    // that section against the grade's 420 N/mm².
    {"anchor", TestTipleri::TS708_IBOB,
     [](Definitions& d, int k, bool uygun) {
         kts::test::DemirTesti(d, k, 12, 552.62, uygun ? 453.6 : 400, 14.2);
         d.KTSKayit[1][k].Mlz.Akma = QStringLiteral("420");
         d.KTSKayit[1][k].Mlz.Cekme = QStringLiteral("500");
         run::SonuclariYaz(d, 1, k, run::AkmaPolitikasi::Otomatik);
     },
     6, 400, false, "Ø12 B420C: 2 numune, UYGUN DEĞİL (Re: 1 numune sınırın altında)",
     "Ø12 B420C: 2 specimens, DOES NOT CONFORM (Re: 1 specimen below the limit)"},
    // Bolts of grade 420 / 500 N/mm², A 10 %: the failing one yields at 400.
    {"iso898-1", TestTipleri::ISO898_1,
     [](Definitions& d, int k, bool uygun) {
         kts::test::DemirTesti(d, k, 12, 552.62, uygun ? 453.6 : 400, 14.2, "8.8");
         run::SonuclariYaz(d, 1, k, run::AkmaPolitikasi::Otomatik);
     },
     8, 200, false, "Ø12 8.8: 2 numune, UYGUN DEĞİL (Re: 1 numune sınırın altında)",
     "Ø12 8.8: 2 specimens, DOES NOT CONFORM (Re: 1 specimen below the limit)"},
    // Nuts holding 50 kN, tried at 45 kN, or at 60 kN that they never reach.
    {"iso898-2", TestTipleri::ISO898_2,
     [](Definitions& d, int k, bool uygun) { Somun(d, k, uygun ? 45000 : 60000); }, 8, 200, false, nullptr,
     nullptr},
    // Mesh wires as the rebar; weld joints breaking at 6 kN or at 4 kN, against 4.95 kN.
    {"mesh", TestTipleri::Hasir_Cekme,
     [](Definitions& d, int k, bool uygun) {
         kts::test::DemirTesti(d, k, 8 + 2 * ((k - 1) / 15), 552.62, uygun ? 453.6 : 400, 14.2);
         d.KTSKayit[1][k].Mlz.MaxYukteUzama = QStringLiteral("2.5");
         run::SonuclariYaz(d, 1, k, run::AkmaPolitikasi::Otomatik);
         Kaynak(d, k, uygun ? 6000 : 4000);
     },
     6, 200, true, "Ø8 B420C: 2 numune, UYGUN DEĞİL (Re: 1 numune sınırın altında)",
     "Ø8 B420C: 2 specimens, DOES NOT CONFORM (Re: 1 specimen below the limit)"},
};

class KararDuzenleri : public ::testing::Test, public RaporOrtami {
protected:
    // A fresh workbook of the layout's type.
    void Kur(const Duzen& z) {
        d = std::make_unique<Definitions>();
        d->KtsDosyaAdi = QStringLiteral("/tmp/is.kts");
        kts::test::Laboratuvar(*d, z.tip);
        if (z.hasir) {
            d->Hasir_Calisan.TestTipi = TestTipleri::Hasir_Kaynak;
            d->Hasir_Calisan.TechizatTipi = 2;
        }
        d->Cekme_Calisan.Y1_Unvan = QStringLiteral("Deneyi yapan");
    }
    RaporSonucu Bas(const Duzen& z, Secim s, bool kararlar) { return Ciz(s, z.hasir ? s : 0, kararlar); }

    // Each verdict column (its title "Karar" or "Verdict"), top to bottom, as "slot:mark" of the rows
    // whose number stands beside it: the mark must stand on its test's row.
    std::string Sutunlar(const Duzen& z, const QString& baslik) const {
        QVector<CanvasOp> basliklar = c.textsEqual(baslik);
        std::sort(basliklar.begin(), basliklar.end(),
                  [](const CanvasOp& a, const CanvasOp& b) { return a.rect.y() < b.rect.y(); });
        QStringList sonuc;
        for (int i = 0; i < basliklar.size(); ++i) {
            const CanvasOp& b = basliklar[i];
            EXPECT_LE(b.rect.right(), Cerceve().right());
            const int alt = i + 1 < basliklar.size() ? basliklar[i + 1].rect.y() : Cerceve().bottom();
            std::map<int, QString> satirlar; // y -> "slot:mark"
            for (const CanvasOp& op : c.texts())
                if (op.rect.x() == X0() + XGen() / z.sayiBolen && op.fontSize == z.punto && !op.fontBold &&
                    op.rect.y() > b.rect.y() && op.rect.y() < alt)
                    satirlar[op.rect.y()] = op.text + QLatin1Char(':');
            for (const CanvasOp& op : c.texts())
                if (op.rect.x() == b.rect.x() && !op.fontBold && satirlar.count(op.rect.y()))
                    satirlar[op.rect.y()] += op.text;
            QStringList s;
            for (const auto& [y, m] : satirlar)
                s << m;
            sonuc << s.join(QLatin1Char(' '));
        }
        return sonuc.join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_F(KararDuzenleri, MarksOnTheirRowsTheLegendAndTheLots) {
    for (const Duzen& z : Duzenler) {
        for (const int dil : {1, 2}) {
            SCOPED_TRACE(testing::Message() << z.ad << " language " << dil);
            Kur(z);
            d->DilSecenek = Byte(dil);
            z.doldur(*d, 1, true);
            z.doldur(*d, 2, false);
            const bool en = dil == 2;
            const RaporSonucu r = Bas(z, 0b11, true);
            ASSERT_TRUE(r.cizildi) << r.hata.toStdString();

            const std::string beklenen = en ? "1:C 2:NC" : "1:U 2:UD";
            EXPECT_EQ(Sutunlar(z, en ? QStringLiteral("Verdict") : QStringLiteral("Karar")),
                      z.hasir ? beklenen + " | " + beklenen : beklenen)
                << c.allText().toStdString();

            // One legend, under the (last) table's rows and above the charts, naming the decision rule.
            const QVector<CanvasOp> aciklama = c.textsEqual(
                KararAciklamasi(en) + QStringLiteral(". ") + eval::ruleText(eval::DecisionRule::Simple, en));
            ASSERT_EQ(aciklama.size(), 1);
            for (const CanvasOp& op : c.ops())
                if (op.kind == CanvasOp::Kind::Polyline) {
                    EXPECT_GT(op.bounds().top(), aciklama[0].rect.bottom());
                }
            if (z.partiTr) {
                const QVector<CanvasOp> parti = c.textsEqual(QString::fromUtf8(en ? z.partiEn : z.partiTr));
                ASSERT_EQ(parti.size(), 1) << c.allText().toStdString();
                EXPECT_GT(parti[0].rect.top(), aciklama[0].rect.bottom());
            }
            // The nuts and the weld joints are judged one by one: no lot lines of theirs.
            int partiSatiri = 0;
            for (const CanvasOp& op : c.texts())
                partiSatiri += op.text.startsWith(QStringLiteral("Ø"));
            EXPECT_EQ(partiSatiri, z.partiTr ? 1 : 0);
            CerceveIcinde();
        }
    }
}

TEST_F(KararDuzenleri, TheOptionOffPrintsNoVerdict) {
    for (const Duzen& z : Duzenler) {
        SCOPED_TRACE(z.ad);
        Kur(z);
        z.doldur(*d, 1, true);
        z.doldur(*d, 2, false);
        ASSERT_TRUE(Bas(z, 0b11, false).cizildi);
        for (const char* yok : {"Karar", "U", "UD", "KV"})
            EXPECT_TRUE(c.textsEqual(QString::fromLatin1(yok)).isEmpty()) << yok;
        EXPECT_EQ(c.findText(QStringLiteral("Ø")), nullptr);
        EXPECT_EQ(c.findText(QStringLiteral("UYGUN")), nullptr);
    }
}

// Thirty tests (the mesh page: thirty wires and thirty joints) with the verdicts: every row has its
// mark, nothing leaves the frame and the signatories keep their line.
TEST_F(KararDuzenleri, ThirtyTestsWithVerdictsStillFitThePage) {
    for (const Duzen& z : Duzenler) {
        SCOPED_TRACE(z.ad);
        Kur(z);
        for (int k = 1; k <= 30; ++k)
            z.doldur(*d, k, k != 7);
        ASSERT_TRUE(Bas(z, 0x3FFFFFFF, false).cizildi);
        const CanvasOp imzaKapali = Tek(QStringLiteral("Deneyi yapan"));
        ASSERT_TRUE(Bas(z, 0x3FFFFFFF, true).cizildi);
        EXPECT_EQ(Tek(QStringLiteral("Deneyi yapan")).rect.top(), imzaKapali.rect.top());
        CerceveIcinde();
        QStringList satirlar;
        for (int k = 1; k <= 30; ++k)
            satirlar << QStringLiteral("%1:%2").arg(k).arg(k == 7 ? "UD" : "U");
        const std::string beklenen = satirlar.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(Sutunlar(z, QStringLiteral("Karar")), z.hasir ? beklenen + " | " + beklenen : beklenen);
        for (const CanvasOp& op : c.texts())
            if (op.text.startsWith(QStringLiteral("Ø")) || op.text.startsWith(KararAciklamasi(false))) {
                EXPECT_LT(op.rect.bottom(), imzaKapali.rect.top()) << op.text.toStdString();
            }
    }
}

// Every cell that holds a value with its U, top to bottom and left to right.
QStringList UluHucreler(const platform::RecordingCanvas& c) {
    QVector<CanvasOp> v;
    for (const CanvasOp& op : c.texts())
        if (op.text.contains(QStringLiteral(" ±"))) v.append(op);
    std::sort(v.begin(), v.end(), [](const CanvasOp& a, const CanvasOp& b) {
        return a.rect.y() != b.rect.y() ? a.rect.y() < b.rect.y() : a.rect.x() < b.rect.x();
    });
    QStringList s;
    for (const CanvasOp& op : v)
        s << op.text;
    return s;
}

// "Belirsizlikleri yazdır" on every layout: ± U (k = 2) beside each value its verdict judges, from
// the record of the press that ran the test; a test on a press without a record prints its values
// bare; the option off prints no U. The press: FineClassOnePress, U(F) = 1.19304 % of the reading
// (worked out in tests/support/presses.h), typed lengths read to ± 0.5 mm, masses to ± 0.001 kg/m.
TEST_F(KararDuzenleri, UncertaintiesStandBesideTheJudgedValues) {
    // By hand, U = 2·u:
    // - a stress on the nominal area: 1.19304 % of it (453.6 -> 5.41, 552.62 -> 6.59);
    // - A = (Lu - L0)/L0 with both lengths within ± 0.5 mm (u = 0.5/√3 = 0.2887 mm): on L0 = 120,
    //   Lu = 137.04: 100/120 · √(1 + 1.142²) · 0.2887 · 2 = 0.73; on L0 = 80 (the 8 mm wire): 1.10;
    // - the mass per metre: 2 · 0.001/√3 = 0.001;
    // - the nut's highest force, 50 kN: 0.60 kN; the weld's 6 kN: 0.07 kN.
    const std::map<std::string, QStringList> Beklenen = {
        {"anchor", {QStringLiteral("14.20 ±0.73"), QStringLiteral("453.60 ±5.41"), QStringLiteral("552.62 ±6.59")}},
        {"iso898-1", {QStringLiteral("453.60 ±5.41"), QStringLiteral("552.62 ±6.59"), QStringLiteral("14.2 ±0.7")}},
        {"iso898-2", {QStringLiteral("50.00 ±0.60")}},
        {"mesh",
         {QStringLiteral("0.888 ±0.001"), QStringLiteral("453.59 ±5.41"), QStringLiteral("552.62 ±6.59"),
          QStringLiteral("14.20 ±1.10"), QStringLiteral("6.00 ±0.07")}},
    };
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    ASSERT_TRUE(eval::writeEquipmentFile(eval::equipmentFileIn(klasor.path()),
                                         {fixtures::FineClassOnePress()}));
    for (const Duzen& z : Duzenler) {
        SCOPED_TRACE(z.ad);
        Kur(z);
        d->CfgFileName = QDir(klasor.path()).filePath(QStringLiteral("kts812.cfg"));
        z.doldur(*d, 1, true);
        z.doldur(*d, 2, false);
        for (int s = 1; s <= 2; ++s)
            for (int k = 1; k <= 2; ++k)
                d->KTSKayit[s][k].CSeriNo = k == 1 ? 4711 : 99; // slot 2: a press without a record
        RaporIstegi istek;
        istek.kararlar = false;
        istek.belirsizlikler = true;
        istek.secim[1] = 0b11;
        istek.secim[2] = z.hasir ? 0b11 : 0;
        c.clear();
        ASSERT_TRUE(RaporCiz(c, *d, istek).cizildi);
        // Test 1 only: its press has a record.
        EXPECT_EQ(UluHucreler(c), Beklenen.at(z.ad)) << c.allText().toStdString();
        CerceveIcinde();

        istek.belirsizlikler = false;
        c.clear();
        ASSERT_TRUE(RaporCiz(c, *d, istek).cizildi);
        EXPECT_EQ(c.findText(QStringLiteral("±")), nullptr);
    }
}

// Thirty tests (the mesh page: thirty of each) with their verdicts and uncertainties: every row
// has its value with ± U, set no smaller than 4 pt, nothing leaves the frame and the signatories
// keep their line. KTS_KEEP_REPORTS names a folder to keep each page as a PNG, to look at.
TEST_F(KararDuzenleri, ThirtyTestsWithUncertaintiesStillFitThePage) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    ASSERT_TRUE(eval::writeEquipmentFile(eval::equipmentFileIn(klasor.path()),
                                         {fixtures::FineClassOnePress()}));
    // The cells with U per row: anchor A, Re, Rm; bolt Re, Rm, A; nut the force; mesh mass, Re, Rm, A
    // and the weld's force.
    const std::map<std::string, int> HucreSayisi = {{"anchor", 3}, {"iso898-1", 3}, {"iso898-2", 1}, {"mesh", 5}};
    for (const Duzen& z : Duzenler) {
        for (const int dil : {1, 2}) {
            SCOPED_TRACE(testing::Message() << z.ad << " language " << dil);
            Kur(z);
            d->DilSecenek = Byte(dil);
            d->CfgFileName = QDir(klasor.path()).filePath(QStringLiteral("kts812.cfg"));
            d->CfgKayit.DecisionRule = QStringLiteral("four");
            d->Cekme_Calisan.Y1_Unvan = QStringLiteral("Deneyi yapan");
            for (int k = 1; k <= 30; ++k) {
                z.doldur(*d, k, k != 7);
                d->KTSKayit[1][k].CSeriNo = 4711;
                d->KTSKayit[2][k].CSeriNo = 4711;
            }
            // The signatory's title as typed stands on the Turkish page (the English one prints its own).
            const QString imzaMetni = dil == 1 ? QStringLiteral("Deneyi yapan") : QStringLiteral("Tested by");
            ASSERT_TRUE(Bas(z, 0x3FFFFFFF, true).cizildi);
            const CanvasOp imza = Tek(imzaMetni);
            RaporIstegi istek;
            istek.belirsizlikler = true;
            istek.secim[1] = 0x3FFFFFFF;
            istek.secim[2] = z.hasir ? 0x3FFFFFFF : 0;
            c.clear();
            ASSERT_TRUE(RaporCiz(c, *d, istek).cizildi);
            EXPECT_EQ(Tek(imzaMetni).rect.top(), imza.rect.top());
            CerceveIcinde();
            int ulu = 0;
            for (const CanvasOp& op : c.texts())
                if (op.text.contains(QStringLiteral(" ±"))) {
                    ++ulu;
                    EXPECT_GE(op.fontSize, 4) << op.text.toStdString();
                    EXPECT_LT(op.rect.bottom(), imza.rect.top()) << op.text.toStdString();
                }
            EXPECT_EQ(ulu, 30 * HucreSayisi.at(z.ad));
            const QString sakla = qEnvironmentVariable("KTS_KEEP_REPORTS");
            if (!sakla.isEmpty()) {
                platform::ui::ImageCanvas resim(150);
                ASSERT_TRUE(RaporCiz(resim, *d, istek).cizildi);
                resim.image().save(QDir(sakla).filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(z.ad)).arg(dil)));
            }
        }
    }
}

// The press's verification as each test's start found it (here overdue for test 1) is marked beside
// the test's number and named under its table on every layout; the mesh page's weld table too.
TEST_F(KararDuzenleri, ThePressMarksStandOnEveryLayout) {
    for (const Duzen& z : Duzenler) {
        SCOPED_TRACE(z.ad);
        Kur(z);
        z.doldur(*d, 1, true);
        z.doldur(*d, 2, true);
        for (int s = 1; s <= (z.hasir ? 2 : 1); ++s)
            d->KTSKayit[s][1].Malzeme_KutleMin = QStringLiteral("G20");
        ASSERT_TRUE(Bas(z, 0b11, true).cizildi);
        const int sayfalar = z.hasir ? 2 : 1;
        EXPECT_EQ(Sayi(QStringLiteral("1*")), sayfalar) << c.allText().toStdString();
        EXPECT_EQ(Sayi(QStringLiteral("2*")), 0);
        // "G20": overdue, and verified in its class from 20 kN; the 6 kN weld joint lies below that.
        int dipnot = 0;
        for (const CanvasOp& op : c.texts())
            dipnot += op.text.startsWith(QString::fromUtf8("* Deney 1 — Cihaz doğrulaması süresi geçmiş"));
        EXPECT_EQ(dipnot, sayfalar) << c.allText().toStdString();
        if (z.hasir) {
            EXPECT_EQ(Sayi(QString::fromUtf8("* Deney 1 — Cihaz doğrulaması süresi geçmiş; En büyük kuvvet "
                                             "doğrulanmış alt sınırın (20 kN) altında")),
                      1);
        }
        CerceveIcinde();
    }
}

} // namespace
} // namespace kts::reports
