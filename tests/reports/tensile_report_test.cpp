// The tensile and rectangular-specimen reports on the recording canvas: texts and values in their
// cells, everything inside the frame, the charts, stale selections and zero cross-sections.
#include "eval/equipment_file.h"
#include "platform/recording_canvas.h"
#include "platform/ui/painter_canvas.h"
#include "reports/report_dispatch.h"
#include "tests/reports/report_fixtures.h"
#include "tests/support/presses.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kts {
namespace {

using platform::Canvas;
using platform::CanvasOp;
using platform::RecordingCanvas;
using reports::RaporIstegi;
using reports::RaporSonucu;

using test::Secili;
using test::U;
using test::X0;
using test::XGen;
using test::XMax;
using test::Y0;
using test::YMax;

// Every drawn element lies inside the frame; the version tag sits on its bottom edge.
void CerceveIcinde(const RecordingCanvas& c) {
    for (const CanvasOp& op : c.ops()) {
        if (op.kind == CanvasOp::Kind::BeginPage || op.kind == CanvasOp::Kind::EndPage) continue;
        const QRect b = op.bounds();
        const bool etiket = op.kind == CanvasOp::Kind::Text && op.text == QLatin1String(ProgramKimligi);
        const int alt = etiket ? YMax + b.height() / 2 : YMax;
        EXPECT_TRUE(b.left() >= X0 && b.right() <= XMax && b.top() >= Y0 && b.bottom() <= alt)
            << "outside the frame: \"" << op.text.toStdString() << "\" at " << b.x() << "," << b.y() << " "
            << b.width() << "x" << b.height() << " kind " << int(op.kind);
    }
}

// The text at column left `x` on the row of `y`.
QString Hucre(const RecordingCanvas& c, int x, int y) {
    for (const CanvasOp& op : c.texts())
        if (op.rect.x() == x && op.rect.y() == y) return op.text;
    return QStringLiteral("<none>");
}

int Sayi(const RecordingCanvas& c, CanvasOp::Kind kind) {
    int n = 0;
    for (const CanvasOp& op : c.ops())
        n += op.kind == kind;
    return n;
}

TEST(TensileReport, ThreeTestsOf12mmB420CInTheirCells) {
    for (const QChar ayirac : {QChar(u'.'), QChar(u',')}) {
        auto d = test::UcDemirTesti();
        d->DecimalSeparator = ayirac;
        d->KtsDosyaAdi = QStringLiteral("/data/is.kts");
        RaporIstegi istek = Secili({1, 2, 3});
        istek.notlar = {QStringLiteral("Numuneler 10.12.2026 tarihinde teslim edildi.")};
        const Integer oncekiOlcek = d->Graph.MaxKuvvet;
        RecordingCanvas c;
        const RaporSonucu r = reports::RaporCiz(c, *d, istek);
        ASSERT_TRUE(r.cizildi) << r.hata.toStdString();
        EXPECT_TRUE(r.uyarilar.isEmpty()) << r.uyarilar.join(u'|').toStdString();
        EXPECT_EQ(c.ops().front().text, QStringLiteral("is.kts Rapor sayfası"));
        auto s = [&](const char* v) { return QString::fromLatin1(v).replace(u'.', ayirac); };

        // One row per test: the slot number and the values at their column lefts.
        const QVector<CanvasOp> dayanim = c.textsEqual(s("552.62"));
        ASSERT_EQ(dayanim.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const int y = dayanim[i].rect.y();
            if (i > 0) {
                EXPECT_EQ(y - dayanim[i - 1].rect.y(),
                          c.textsEqual(QStringLiteral("B420C"))[0].rect.height());
            }
            EXPECT_EQ(dayanim[i].rect.x(), X0 + 162 * U);
            EXPECT_EQ(Hucre(c, X0 + XGen / 200, y), QString::number(i + 1));
            EXPECT_EQ(Hucre(c, X0 + 7 * U, y), QStringLiteral("P-%1").arg(i + 1)); // the bar's own number
            EXPECT_EQ(Hucre(c, X0 + 27 * U, y), QStringLiteral("B420C"));
            EXPECT_EQ(Hucre(c, X0 + 64 * U, y), s("12.00"));
            EXPECT_EQ(Hucre(c, X0 + 86 * U, y), s("113.10"));
            // The first length with two decimals, as the last length beside it.
            EXPECT_EQ(Hucre(c, X0 + 99 * U, y), s("120.00"));
            // Agt in per cent, beside the grade's limit in per cent: the fixture's curve peaks at
            // 0.7 × its last extension of 14.3, 14.6, 14.9 mm, on 120 mm (within the flat-top band).
            const double agt = 0.7 * (14.0 + (i + 1) * 0.3) / 120 * 100;
            EXPECT_NEAR(Hucre(c, X0 + 124 * U, y).replace(ayirac, u'.').toDouble(), agt, 0.1);
            EXPECT_EQ(Hucre(c, X0 + 137 * U, y), s("14.20"));
            EXPECT_EQ(Hucre(c, X0 + 149 * U, y), s("453.60"));
            EXPECT_EQ(Hucre(c, X0 + 175 * U, y), s("1.22"));
            EXPECT_EQ(Hucre(c, X0 + 185 * U, y), s("1.08"));
            EXPECT_EQ(Hucre(c, X0 + 195 * U, y), QStringLiteral("420"));
            // Material text as stored; the limit columns are narrower beside the verdict column.
            EXPECT_EQ(Hucre(c, X0 + 263 * U, y), QStringLiteral("0.888"));
        }
        // Header and sample block.
        ASSERT_NE(c.findText(QStringLiteral("KTS YAPI MALZEMELERİ LABORATUVARI")), nullptr);
        ASSERT_NE(c.findText(QStringLiteral(":  2026/117 / 12.12.2026")), nullptr);
        ASSERT_NE(c.findText(QStringLiteral(": 12 - 5")), nullptr);
        ASSERT_NE(c.findText(QStringLiteral(": TS 708 Metalik çekme - Silindirik")), nullptr);
        // The chart's strength scale runs to 600 (552.62 rounded up to the next 50).
        ASSERT_EQ(c.textsEqual(s("600.0")).size(), 1u);
        EXPECT_EQ(c.textsEqual(s("450.0")).size(), 1u);
        EXPECT_EQ(c.textsEqual(QStringLiteral("12.0mm").replace(u'.', ayirac)).size(), 1u);
        // Drawn from the records alone: the chart state is as before.
        EXPECT_EQ(d->Graph.MaxKuvvet, oncekiOlcek);
        EXPECT_EQ(Sayi(c, CanvasOp::Kind::Polyline), 3);
        // Notes below the chart, signatories above the disclaimer, names under their titles.
        const CanvasOp* not_ = c.findText(QStringLiteral("teslim edildi"));
        const CanvasOp* unvan = c.findText(QStringLiteral("Kontrol eden"));
        const CanvasOp* adi = c.findText(QStringLiteral("Ayşe Kaya"));
        const CanvasOp* feragat = c.findText(QStringLiteral("Bu program kullanıcı"));
        ASSERT_TRUE(not_ && unvan && adi && feragat);
        EXPECT_LT(not_->rect.bottom(), unvan->rect.top());
        EXPECT_EQ(adi->rect.x(), unvan->rect.x());
        EXPECT_EQ(adi->rect.y() - unvan->rect.y(), (5 * unvan->rect.height()) / 4);
        EXPECT_LT(adi->rect.bottom(), feragat->rect.top());
        EXPECT_LE(feragat->fontSize, 8);
        EXPECT_FALSE(feragat->text.endsWith(QStringLiteral("…"))); // whole, in a size that fits
        EXPECT_TRUE(c.findText(QString::fromLatin1(ProgramKimligi)));
        CerceveIcinde(c);
    }
}

TEST(TensileReport, TheGridDrawsEightChartsWithEachGroupsCurves) {
    auto d = test::UcDemirTesti();
    test::DemirTesti(*d, 4, 16, 560.00, 460.0, 13.0);
    test::DemirTesti(*d, 5, 20, 580.00, 470.0, 12.0);
    d->CfgKayit.CokluGrafik = QStringLiteral("1");
    RecordingCanvas c;
    const RaporSonucu r = reports::RaporCiz(c, *d, Secili({1, 2, 3, 4, 5}));
    ASSERT_TRUE(r.cizildi);
    EXPECT_EQ(c.textsEqual(QStringLiteral("(N/mm2)")).size(), 8u);
    for (const char* t : {"12.0mm", "16.0mm", "20.0mm"})
        EXPECT_EQ(c.textsEqual(QString::fromLatin1(t)).size(), 1u) << t;
    EXPECT_EQ(Sayi(c, CanvasOp::Kind::Polyline), 5);
    // Two rows of four: the second row's titles lie lower than the first's.
    const QVector<CanvasOp> eksen = c.textsEqual(QStringLiteral("(N/mm2)"));
    EXPECT_EQ(eksen[0].rect.y(), eksen[3].rect.y());
    EXPECT_GT(eksen[4].rect.y(), eksen[3].rect.bottom());
    EXPECT_EQ(eksen[4].rect.x(), eksen[0].rect.x());
    CerceveIcinde(c);
}

TEST(TensileReport, AStaleSelectionPrintsOnlyTheTestsThatExist) {
    auto d = test::UcDemirTesti();
    RaporIstegi istek = Secili({1, 2, 3, 5, 30});
    istek.secim[1] |= 0xC0000000u; // bits beyond slot 30
    RecordingCanvas c;
    ASSERT_TRUE(reports::RaporCiz(c, *d, istek).cizildi);
    EXPECT_EQ(c.textsEqual(QStringLiteral("B420C")).size(), 3u);
    for (const QString& no : {QStringLiteral("5"), QStringLiteral("30"), QStringLiteral("0")})
        for (const CanvasOp& op : c.textsEqual(no))
            EXPECT_NE(op.rect.x(), X0 + XGen / 200) << no.toStdString();
    EXPECT_EQ(reports::GecerliSecim(*d, 1, 0xFFFFFFFFu), 0x7u);
}

TEST(TensileReport, AZeroCrossSectionDrawsNoCurveAndSaysSo) {
    for (const char* coklu : {"0", "1"}) {
        auto d = test::UcDemirTesti();
        d->KTSKayit[1][2].KesitB = 0;
        d->KTSKayit[1][3].KesitB = 0; // the last test of the group: the grid's scale divides by it
        d->CfgKayit.CokluGrafik = QString::fromLatin1(coklu);
        RecordingCanvas c;
        const RaporSonucu r = reports::RaporCiz(c, *d, Secili({1, 2, 3}));
        ASSERT_TRUE(r.cizildi);
        EXPECT_EQ(Sayi(c, CanvasOp::Kind::Polyline), 1) << coklu;
        EXPECT_TRUE(r.uyarilar.join(u' ').contains(QStringLiteral("Test 2")))
            << r.uyarilar.join(u'|').toStdString();
        EXPECT_EQ(c.textsEqual(QStringLiteral("0.00")).size() >= 2u, true); // the cross-section cells
        CerceveIcinde(c);
    }
}

TEST(TensileReport, ADamagedRecordCannotOverflowTheScales) {
    for (const char* coklu : {"0", "1"}) {
        auto d = test::UcDemirTesti();
        d->KTSKayit[1][1].Cekme = 1e300;
        d->KTSKayit[1][3].KesitB = 1e-300;
        d->CfgKayit.CokluGrafik = QString::fromLatin1(coklu);
        RecordingCanvas c;
        ASSERT_TRUE(reports::RaporCiz(c, *d, Secili({1, 2, 3})).cizildi);
        CerceveIcinde(c);
    }
}

TEST(TensileReport, ACrowdedPageKeepsEverythingInsideAndAboveTheSignatures) {
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    d->Cekme_Calisan.DenetimFirmasi = QString(75, u'D');
    d->Cekme_Calisan.Y2_Adi = QString(75, u'A');
    d->Cekme_Calisan.Pafta = QString(40, u'P');
    d->CfgKayit.FirmaAdres = QString(50, u'W');
    for (int k = 1; k <= 30; ++k)
        test::DemirTesti(*d, k, 8 + 2 * ((k - 1) % 10), 550 + k, 450, 14);
    d->KTSKayit[1][7].Mlz.MalzemeAdi = QStringLiteral("B420C-ÖZEL-NERVÜRLÜ-UZUN");
    d->KTSKayit[1][8].Mlz.MalzemeAdi = QStringLiteral("S420-A");
    QStringList notlar;
    for (int i = 0; i < 20; ++i)
        notlar << QStringLiteral("Not satırı %1: ").arg(i + 1) + QString(90, u'n');
    for (const char* coklu : {"0", "1"}) {
        d->CfgKayit.CokluGrafik = QString::fromLatin1(coklu);
        RecordingCanvas c;
        RaporIstegi istek;
        istek.secim[1] = 0x3FFFFFFF;
        istek.notlar = notlar;
        const RaporSonucu r = reports::RaporCiz(c, *d, istek);
        ASSERT_TRUE(r.cizildi);
        CerceveIcinde(c);
        const QString uyari = r.uyarilar.join(u'|');
        EXPECT_TRUE(uyari.contains(QStringLiteral("küçültüldü"))) << uyari.toStdString();
        EXPECT_TRUE(uyari.contains(QStringLiteral("Notların"))) << uyari.toStdString();
        EXPECT_TRUE(uyari.contains(QStringLiteral("kısaltıldı"))) << uyari.toStdString();
        EXPECT_TRUE(uyari.contains(QStringLiteral("sekiz"))) << uyari.toStdString(); // ten diameters
        // Every chart line and note ends above the signatories' titles.
        const int imza = c.findText(QStringLiteral("Deneyi yapan"))->rect.top();
        for (const CanvasOp& op : c.ops())
            if (op.kind == CanvasOp::Kind::Polyline) {
                EXPECT_LT(op.bounds().bottom(), imza);
            }
        for (const CanvasOp& op : c.texts())
            if (op.text.startsWith(QStringLiteral("Not satırı"))) {
                EXPECT_LT(op.rect.bottom(), imza);
            }
        // 30 rows; the long inspection firm stops before the map-sheet label.
        EXPECT_EQ(c.textsEqual(QStringLiteral("30")).size() >= 1u, true);
        const CanvasOp* firma = c.findText(QStringLiteral("DDDD"));
        const CanvasOp* pafta = c.findText(QStringLiteral("Pafta"));
        ASSERT_TRUE(firma && pafta);
        EXPECT_TRUE(firma->text.endsWith(QStringLiteral("…")));
        EXPECT_LT(firma->rect.right(), pafta->rect.left());
        const CanvasOp* malzeme = nullptr;
        const QVector<CanvasOp> metinler = c.texts(); // keeps `malzeme` pointing at a live element
        for (const CanvasOp& op : metinler)
            if (op.text.startsWith(QStringLiteral("B4")) && op.text.endsWith(QStringLiteral("…")))
                malzeme = &op;
        ASSERT_TRUE(malzeme);
        EXPECT_LT(malzeme->rect.right(), X0 + 53 * U - 5);
        // A name a little too long for its cell is written whole in a smaller size, not cut.
        const auto orta = c.textsEqual(QStringLiteral("S420-A"));
        ASSERT_EQ(orta.size(), 1u);
        EXPECT_LT(orta[0].rect.right(), X0 + 53 * U - 5);
    }
}

TEST(TensileReport, LogosAreDrawnAndAnUnreadableOneIsSaid) {
    QTemporaryDir dir;
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    QFile bozuk(dir.filePath(QStringLiteral("bozuk.bmp")));
    ASSERT_TRUE(bozuk.open(QIODevice::WriteOnly));
    bozuk.write("not a picture");
    bozuk.close();
    struct Durum {
        QString resim1, resim2;
        int cizilen;
        bool uyari;
    } durumlar[] = {
        {dir.filePath(QStringLiteral("logo.png")), dir.filePath(QStringLiteral("logo.png")), 2, false},
        {dir.filePath(QStringLiteral("bozuk.bmp")), QString(), 0, true},
        {dir.filePath(QStringLiteral("yok.png")), dir.filePath(QStringLiteral("logo.png")), 1, false},
    };
    for (const Durum& t : durumlar) {
        auto d = test::UcDemirTesti();
        d->CfgKayit.Resim1 = t.resim1;
        d->CfgKayit.Resim2 = t.resim2;
        RecordingCanvas c;
        const RaporSonucu r = reports::RaporCiz(c, *d, Secili({1}));
        int cizilen = 0;
        for (const CanvasOp& op : c.ops())
            cizilen += op.kind == CanvasOp::Kind::Picture && op.pictureDrawn;
        EXPECT_EQ(cizilen, t.cizilen) << t.resim1.toStdString();
        EXPECT_EQ(r.uyarilar.join(u' ').contains(QStringLiteral("bozuk.bmp")), t.uyari);
        CerceveIcinde(c);
    }
    // The first logo's place: 10 dots inside the frame's corner, 20 mm square.
    auto d = test::UcDemirTesti();
    d->CfgKayit.Resim1 = dir.filePath(QStringLiteral("logo.png"));
    RecordingCanvas c;
    reports::RaporCiz(c, *d, Secili({1}));
    for (const CanvasOp& op : c.ops())
        if (op.kind == CanvasOp::Kind::Picture) {
            EXPECT_EQ(op.rect, QRect(QPoint(X0 + 10, Y0 + 10),
                                     QPoint(X0 + 10 + Canvas::Mm(20), Y0 + 10 + Canvas::Mm(20))));
        }
}

TEST(TensileReport, MapReferenceLeavesOutEmptyAndZeroParts) {
    struct {
        const char *pafta, *ada, *parsel, *beklenen;
    } const durumlar[] = {
        {"0", "12", "5", "12 - 5"}, {"0", "0", "0", ""},         {"", "", "", ""},
        {"3", "12", "0", "3 - 12"}, {"F21", "", "7", "F21 - 7"},
    };
    for (const auto& t : durumlar) {
        KayitData r{};
        r.Pafta = QString::fromLatin1(t.pafta);
        r.Ada = QString::fromLatin1(t.ada);
        r.Parsel = QString::fromLatin1(t.parsel);
        EXPECT_EQ(reports::ReportPage::haritaReferansi(r), QString::fromLatin1(t.beklenen)) << t.beklenen;
    }
}

TEST(TensileReport, NoReportWithoutATestTypeAndDeviceFailuresAreReported) {
    auto d = test::UcDemirTesti();
    // No test type chosen: nothing to print, and the reason. (The bend test has its own page now.)
    d->Cekme_Calisan.TestTipi = 0;
    RecordingCanvas c;
    RaporSonucu r = reports::RaporCiz(c, *d, Secili({1}));
    EXPECT_FALSE(r.cizildi);
    EXPECT_TRUE(r.hata.contains(QStringLiteral("test türü")));
    EXPECT_TRUE(c.ops().isEmpty());

    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    RecordingCanvas basla;
    basla.failBegin(QStringLiteral("printer offline"));
    r = reports::RaporCiz(basla, *d, Secili({1}));
    EXPECT_FALSE(r.cizildi);
    EXPECT_EQ(r.hata, QStringLiteral("printer offline"));
    RecordingCanvas bitir;
    bitir.failEnd(QStringLiteral("out of paper"));
    r = reports::RaporCiz(bitir, *d, Secili({1}));
    EXPECT_FALSE(r.cizildi);
    EXPECT_EQ(r.hata, QStringLiteral("out of paper"));
}

TEST(RectangularReport, FlatSpecimensInThreePairsWithoutSignatures) {
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d, '@', 2);
    for (int k = 1; k <= 7; ++k) {
        test::DemirTesti(*d, k, 25, 410 + 10 * k, 300, 22.5);
        KayitData& R = d->KTSKayit[1][k];
        R.NumuneCapiB = 4;
        R.KesitB = 100;
        test::CekmeEgrisi(R, 100, 300, 410 + 10 * k, 20, 1500);
    }
    RecordingCanvas c;
    RaporIstegi istek;
    istek.secim[1] = 0x7F;
    const RaporSonucu r = reports::RaporCiz(c, *d, istek);
    ASSERT_TRUE(r.cizildi);
    EXPECT_TRUE(r.uyarilar.join(u' ').contains(QStringLiteral("altı eğri")))
        << r.uyarilar.join(u'|').toStdString();
    // Seven rows, six curves.
    EXPECT_EQ(c.textsEqual(QStringLiteral("B420C")).size(), 7u);
    EXPECT_EQ(Sayi(c, CanvasOp::Kind::Polyline), 6);
    const QVector<CanvasOp> gen = c.textsEqual(QStringLiteral("25.00"));
    ASSERT_EQ(gen.size(), 7u);
    EXPECT_EQ(gen[0].rect.x(), X0 + (128 * XGen) / 280);
    EXPECT_EQ(Hucre(c, X0 + (149 * XGen) / 280, gen[0].rect.y()), QStringLiteral("4.00"));
    EXPECT_EQ(Hucre(c, X0 + (191 * XGen) / 280, gen[0].rect.y()), QStringLiteral("420.00"));
    EXPECT_EQ(Hucre(c, X0 + (212 * XGen) / 280, gen[0].rect.y()),
              QStringLiteral("22.500")); // elongation to three decimals
    EXPECT_EQ(Hucre(c, X0 + (48 * XGen) / 280, gen[0].rect.y()), QStringLiteral("P-1"));
    ASSERT_NE(c.findText(QStringLiteral("Genişlik")), nullptr);
    ASSERT_NE(c.findText(QStringLiteral("Kalınlık")), nullptr);
    // A width below ten keeps its two digits before the point.
    d->KTSKayit[1][1].AnmaCapiB = 8;
    RecordingCanvas dar;
    ASSERT_TRUE(reports::RaporCiz(dar, *d, istek).cizildi);
    EXPECT_EQ(dar.textsEqual(QStringLiteral("08.00")).size(), 1u);
    ASSERT_NE(c.findText(QStringLiteral("TS 708 Metalik çekme - Dörtgensel")), nullptr);
    // The strength axis says N/mm2, not N; the scale covers every pair (480 -> 500).
    EXPECT_EQ(c.textsEqual(QStringLiteral("(N)")).size(), 0u);
    EXPECT_GE(c.textsEqual(QStringLiteral("(N/mm2)")).size(), 1u);
    EXPECT_EQ(c.textsEqual(QStringLiteral("500.0")).size(), 1u);
    // No signatories and no disclaimer; the tag and the frame are there.
    EXPECT_EQ(c.findText(QStringLiteral("Ali Demir")), nullptr);
    EXPECT_EQ(c.findText(QStringLiteral("Bu program")), nullptr);
    EXPECT_NE(c.findText(QString::fromLatin1(ProgramKimligi)), nullptr);
    CerceveIcinde(c);
}

// A flat specimen's strength is over its measured width and thickness: with the uncertainties
// printed, the lengths' resolution (± 0.5 mm: u = 0.2887 mm, 7.2 % of a 4 mm thickness, 1.2 % of a
// 25 mm width) rules its U, unlike a bar's on its nominal area. By hand, with the force's 0.597 %:
// U(Re = 300) = 2 · 300 · √(0.0722² + 0.0115² + 0.00597²) = 44.00, U(Rm = 420) = 61.60;
// U(A) on L0 = 250, Lu = 306.25: 2 · 100/250 · 0.2887 · √(1 + 1.225²) = 0.365, given to the two
// decimals the verdict judges A at.
TEST(RectangularReport, UncertaintiesCarryTheMeasuredCrossSection) {
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    ASSERT_TRUE(eval::writeEquipmentFile(eval::equipmentFileIn(klasor.path()),
                                         {fixtures::FineClassOnePress()}));
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d, '@', 2);
    d->CfgFileName = QDir(klasor.path()).filePath(QStringLiteral("kts812.cfg"));
    test::DemirTesti(*d, 1, 25, 420, 300, 22.5);
    KayitData& R = d->KTSKayit[1][1];
    R.NumuneCapiB = 4;
    R.KesitB = 100;
    R.CSeriNo = 4711;
    test::CekmeEgrisi(R, 100, 300, 420, 20, 1500);
    RaporIstegi istek;
    istek.secim[1] = 0b1;
    istek.belirsizlikler = true;
    RecordingCanvas c;
    ASSERT_TRUE(reports::RaporCiz(c, *d, istek).cizildi);
    for (const char* hucre : {"300.00 ±44.00", "420.00 ±61.60", "22.500 ±0.37"})
        EXPECT_EQ(c.textsEqual(QString::fromUtf8(hucre)).size(), 1u) << hucre << "\n" << c.allText().toStdString();
    CerceveIcinde(c);
    // KTS_KEEP_REPORTS names a folder to keep the page as a PNG, to look at.
    if (const QString sakla = qEnvironmentVariable("KTS_KEEP_REPORTS"); !sakla.isEmpty()) {
        platform::ui::ImageCanvas resim(150);
        ASSERT_TRUE(reports::RaporCiz(resim, *d, istek).cizildi);
        resim.image().save(QDir(sakla).filePath(QStringLiteral("flat.png")));
    }
}

} // namespace
} // namespace kts
