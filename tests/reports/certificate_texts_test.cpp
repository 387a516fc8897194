// What the printed certificates say and in which unit: the grid's strength scale when a test has no
// cross-section, the specimen number on every rebar row, English pages without Turkish captions, the
// anchor-bolt, mesh and ISO 898 captions and cells, and empty charts without a scale.
#include "platform/recording_canvas.h"
#include "reports/anchor_bolt_report.h"
#include "reports/mesh_report.h"
#include "reports/report_dispatch.h"
#include "tests/reports/report_fixtures.h"
#include "tests/reports/typed_report_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kts {
namespace {

using platform::CanvasOp;
using platform::RecordingCanvas;
using reports::RaporIstegi;
using reports::RaporSonucu;
using test::Secili;
using test::X0;
using test::XMax;
using test::YMax;

// The polyline drawn in the colour of slot `k`.
const CanvasOp* Egri(const RecordingCanvas& c, const Definitions& d, int k) {
    for (const CanvasOp& op : c.ops())
        if (op.kind == CanvasOp::Kind::Polyline && op.penColor == d.Graph.Renk[k]) return &op;
    return nullptr;
}

TEST(CertificateGrid, AGroupWhoseLastTestHasNoCrossSectionIsScaledOnTheOthers) {
    // Three 12 mm bars of 552.62 N/mm2; the last one's cross-section was never entered. The strength
    // scale is that of the bars that have one: 552.62 up to the next 50 is 600.
    auto d = test::UcDemirTesti();
    d->KTSKayit[1][3].KesitB = 0;
    d->CfgKayit.CokluGrafik = QStringLiteral("1");
    RecordingCanvas c;
    ASSERT_TRUE(reports::RaporCiz(c, *d, Secili({1, 2, 3}, false)).cizildi);
    EXPECT_EQ(c.textsEqual(QStringLiteral("600.0")).size(), 1u);
    EXPECT_EQ(c.textsEqual(QStringLiteral("50.0")).size(), 0u);
    // The valid curves climb most of the plot (552.62 of 600), not a dot at its foot.
    for (int k : {1, 2}) {
        const CanvasOp* e = Egri(c, *d, k);
        ASSERT_NE(e, nullptr) << k;
        const QRect b = e->bounds();
        EXPECT_GT(b.height(), 3 * b.width() / 4) << k; // the small charts are 1.5 times taller than wide
    }
}

// The cells of the row whose test number is `k`, left to right.
QStringList Satir(const RecordingCanvas& c, int k) {
    const int x = X0 + test::XGen / 200;
    for (const CanvasOp& op : c.texts())
        if (op.text == QString::number(k) && op.rect.x() == x && op.fontSize <= 6) {
            QVector<CanvasOp> s;
            for (const CanvasOp& o : c.texts())
                if (o.rect.y() == op.rect.y() && o.rect.x() > x) s.append(o);
            std::sort(s.begin(), s.end(),
                      [](const auto& a, const auto& b) { return a.rect.x() < b.rect.x(); });
            QStringList l;
            for (const CanvasOp& o : s)
                l << o.text;
            return l;
        }
    return {};
}
TEST(CertificateRows, EveryRowCarriesItsSpecimenNumberAndThirtyStillFit) {
    for (const bool kararlar : {false, true}) {
        auto d = std::make_unique<Definitions>();
        test::Laboratuvar(*d, 'S');
        for (int k = 1; k <= 30; ++k) {
            test::DemirTesti(*d, k, 8 + 2 * ((k - 1) % 8), 620, 450, 14, "A615M Grade 420");
            d->KTSKayit[1][k].NumunePaketNo = QStringLiteral("2026-117/%1").arg(k);
        }
        RecordingCanvas c;
        RaporIstegi istek;
        istek.secim[1] = 0x3FFFFFFF;
        istek.kararlar = kararlar;
        const RaporSonucu r = reports::RaporCiz(c, *d, istek);
        ASSERT_TRUE(r.cizildi);
        for (int k = 1; k <= 30; ++k) {
            const QStringList s = Satir(c, k);
            ASSERT_GE(s.size(), 2) << k;
            // The specimen number first, then the grade, both whole.
            EXPECT_EQ(s[0], QStringLiteral("2026-117/%1").arg(k)) << kararlar;
            EXPECT_EQ(s[1], QStringLiteral("A615M Grade 420")) << kararlar;
        }
        // The last row lies above the signatures, inside the frame.
        const CanvasOp* imza = c.findText(QStringLiteral("Deneyi yapan"));
        ASSERT_NE(imza, nullptr);
        for (const CanvasOp& op : c.textsEqual(QStringLiteral("2026-117/30"))) {
            EXPECT_LT(op.rect.bottom(), imza->rect.top());
            EXPECT_LE(op.rect.right(), XMax);
        }
        EXPECT_FALSE(r.uyarilar.join(u' ').contains(QStringLiteral("kısaltıldı")))
            << kararlar << " " << r.uyarilar.join(u'|').toStdString();
    }
}

TEST(CertificateEnglish, AnEnglishPageHasNoTurkishCaptionsAndNoCutTitles) {
    for (const bool kararlar : {false, true}) {
        auto d = test::UcDemirTesti();
        d->DilSecenek = 2;
        // The titles a new laboratory starts with.
        d->Cekme_Calisan.Y1_Unvan = QStringLiteral("Deneyi Yapan");
        d->Cekme_Calisan.Y2_Unvan = QStringLiteral("Kontrol Eden");
        d->Cekme_Calisan.Y3_Unvan = QStringLiteral("Laboratuvar Müdürü");
        RecordingCanvas c;
        const RaporSonucu r = reports::RaporCiz(c, *d, Secili({1, 2, 3}, kararlar));
        ASSERT_TRUE(r.cizildi);
        for (const char* turkce : {"Denetim firması", "Pafta", "D.Akma", "K.Akma", "Deneyi Yapan",
                                   "Kontrol Eden", "Laboratuvar Müdürü", "Bu program kullanıcı"})
            for (const CanvasOp& op : c.texts())
                EXPECT_FALSE(op.text.contains(QString::fromUtf8(turkce)))
                    << turkce << " in " << op.text.toStdString();
        for (const char* ingilizce :
             {"Inspection firm", "Map ref.", "E.Yield", "C.Yield", "Tested by", "Checked by",
              "Laboratory manager", "Ult. Str.", "This program produces"})
            EXPECT_NE(c.findText(QString::fromUtf8(ingilizce)), nullptr) << ingilizce;
        // Every caption and cell whole: nothing ends in "…".
        for (const CanvasOp& op : c.texts())
            EXPECT_FALSE(op.text.endsWith(QStringLiteral("…"))) << op.text.toStdString();
    }
}

TEST(CertificateSignatories, OnlyTheProposedTitlesAreTranslated) {
    struct {
        const char *unvan, *dil1, *dil2;
    } const durumlar[] = {
        {"Deneyi Yapan", "Deneyi Yapan", "Tested by"},
        {"KONTROL EDEN", "KONTROL EDEN", "Checked by"},
        {" laboratuvar  müdürü ", " laboratuvar  müdürü ", "Laboratory manager"},
        {"Kalite Sorumlusu", "Kalite Sorumlusu", "Kalite Sorumlusu"}, // the laboratory's own words
    };
    for (const auto& t : durumlar) {
        EXPECT_EQ(reports::ReportPage::imzaUnvani(QString::fromUtf8(t.unvan), 1), QString::fromUtf8(t.dil1));
        EXPECT_EQ(reports::ReportPage::imzaUnvani(QString::fromUtf8(t.unvan), 2), QString::fromUtf8(t.dil2));
    }
}

using reports::test::RaporOrtami;

class CertificateTypes : public ::testing::Test, public RaporOrtami {};

TEST_F(CertificateTypes, TheAnchorBoltPageSaysIbobulonAndCaptionsTheGradesLimitsAsStrengths) {
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_IBOB;
    d->Cekme_Calisan.Mlz.NumuneTip = 1; // a grade whose record says cylindrical
    KayitData& r = Slot(1, 1, 20, 180000, 9000);
    r.Mlz.Akma = QStringLiteral("420");
    r.Mlz.Cekme = QStringLiteral("500");
    ASSERT_TRUE(Ciz(0b1).cizildi);
    EXPECT_EQ(Sayi(QStringLiteral(": TS 708 Metalik çekme - IBOBulon")), 1);
    EXPECT_EQ(Sayi(QStringLiteral(": TS 708 Metalik çekme - Silindirik")), 0);
    // Measured yield and peak in kN; the strengths compared and the grade's limits (as its record
    // keeps them) in N/mm2.
    const auto b = reports::IBBasliklari(1);
    for (int i : {9, 10})
        EXPECT_EQ(b[std::size_t(i)][2], QStringLiteral("kN")) << i;
    for (int i : {11, 12, 14, 15})
        EXPECT_EQ(b[std::size_t(i)][2], QStringLiteral("N/mm2")) << i;
}

TEST_F(CertificateTypes, MeshStrengthColumnsAreCaptionedAsStrengths) {
    for (const int dil : {1, 2}) {
        const auto b = reports::HasirCekmeBasliklari(dil);
        const QString dayanim = dil == 2 ? QStringLiteral("Strength") : QStringLiteral("Dayanım");
        // Measured yield and tensile strength, and the grade's: N/mm2 under "Dayanım".
        for (int i : {8, 9, 11, 12}) {
            EXPECT_EQ(b[std::size_t(i)][1], dayanim) << i;
            EXPECT_EQ(b[std::size_t(i)][2], QStringLiteral("(N/mm2)")) << i;
        }
    }
}

TEST_F(CertificateTypes, AnEmptyChartHasAxesButNoScaleValues) {
    // Weld tests only: both tension charts of the mesh page are empty.
    d->Cekme_Calisan.TestTipi = 'A';
    d->Hasir_Calisan.TestTipi = 'P';
    Slot(2, 1, 8, 9000, 0, 200);
    ASSERT_TRUE(Ciz(0, 0b1).cizildi);
    EXPECT_EQ(Sayi(QStringLiteral("0.0")), 0) << c.allText().toStdString();
    EXPECT_EQ(Sayi(QStringLiteral("(N/mm2)")), 2); // the empty charts keep their captions
    // The weld chart keeps its scale: 9000 N up to the next 50.
    EXPECT_EQ(Sayi(QStringLiteral("9050.0")), 1);
}

TEST_F(CertificateTypes, TheGridsEmptyChartsOfTheRebarPageHaveNoScaleValues) {
    auto t = test::UcDemirTesti();
    d = std::move(t);
    d->CfgKayit.CokluGrafik = QStringLiteral("1");
    ASSERT_TRUE(Ciz(0b111).cizildi);
    // One used chart of eight: its scale (600 at the top) once, no "0.0" of the seven empty ones.
    EXPECT_EQ(Sayi(QStringLiteral("600.0")), 1);
    EXPECT_EQ(Sayi(QStringLiteral("0.0")), 0);
    EXPECT_EQ(Sayi(QStringLiteral("(N/mm2)")), 8);
}

TEST_F(CertificateTypes, IsoRowsNameTheSpecimen) {
    struct Durum {
        Byte tip;
        QStringList beklenen; // after the test number
    };
    const Durum durumlar[] = {
        // Bolt: number, description, class, rate, nominal diameter, stress area, Re, Rm, limits.
        {TestTipleri::ISO898_1,
         {"B-1", "M12x80", "8.8", "10.0", "12.00", "84.30", "652.40", "834.12", "640", "800"}},
        // Nut: number, the description typed in its window, rate, proof load, hold, peak.
        {TestTipleri::ISO898_2, {"B-1", "M12x80", "10.0", "45.3", "15.0", "46.01"}},
    };
    for (const Durum& t : durumlar) {
        d->Cekme_Calisan.TestTipi = t.tip;
        KayitData& r = Slot(1, 1, 12, 46012, 3000);
        r.NumunePaketNo = QStringLiteral("B-1");
        r.KullanimYeri = QStringLiteral("M12x80");
        r.Mlz.MalzemeAdi = QStringLiteral("8.8");
        r.Mlz.Akma = QStringLiteral("640");
        r.Mlz.Cekme = QStringLiteral("800");
        r.YuklemeHizi = 10;
        r.KesitB = 84.3;
        r.Akma = 652.4;
        r.Cekme = 83412;
        r.DayanimBoleni = 45250;
        r.DayanimCarpani = 15;
        ASSERT_TRUE(Ciz(0b1).cizildi);
        const auto satir = SlotSatiri(1, X0() + XGen() / 200, 8);
        QStringList metinler = Metinler(satir);
        ASSERT_FALSE(metinler.isEmpty());
        metinler.removeFirst();
        EXPECT_EQ(metinler, t.beklenen) << int(t.tip);
        CerceveIcinde();
    }
}

} // namespace
} // namespace kts
