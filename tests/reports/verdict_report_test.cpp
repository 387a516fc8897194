// The conformity verdicts on the tensile report: a mark per row in the verdict column, the legend
// and one line per lot under the table; the crowded page still fits; the option off prints none.
#include "platform/recording_canvas.h"
#include "reports/report_dispatch.h"
#include "reports/verdict_lines.h"
#include "run/sonuclar.h"
#include "run/uygunluk.h"
#include "tests/reports/report_fixtures.h"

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

QString Hucre(const RecordingCanvas& c, int x, int y) {
    for (const CanvasOp& op : c.texts())
        if (op.rect.x() == x && op.rect.y() == y) return op.text;
    return QStringLiteral("<none>");
}

// The row of slot k: the top of its number in the first column.
int Satir(const RecordingCanvas& c, int k) {
    for (const CanvasOp& op : c.texts())
        if (op.rect.x() == X0 + XGen / 200 && op.text == QString::number(k)) return op.rect.y();
    return -1;
}

// A rebar test in slot k whose curve yields at `akma` N/mm², its results stored as the program stores
// them at the end of a test.
void Sonuclu(Definitions& d, int k, double cap, double akma, const char* agtSiniri = "5") {
    test::DemirTesti(d, k, cap, 552.62, akma, 14.2);
    d.KTSKayit[1][k].Mlz.MaxYukteUzama = QString::fromLatin1(agtSiniri);
    run::SonuclariYaz(d, 1, k, run::AkmaPolitikasi::Otomatik);
}

// Slot 1 conforms; slot 2 yields at 400, below the grade's 420; slot 3 is another diameter.
std::unique_ptr<Definitions> IkiPartilik() {
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    Sonuclu(*d, 1, 12, 453.6);
    Sonuclu(*d, 2, 12, 400);
    Sonuclu(*d, 3, 16, 453.6);
    return d;
}

TEST(VerdictReport, RowMarksAndLotLinesInBothLanguages) {
    auto d = IkiPartilik();
    // The fixture's curves give what the test says they give.
    ASSERT_EQ(run::TestUygunlugu(*d, 1, 1).overall, eval::Verdict::Conforms);
    ASSERT_EQ(run::TestUygunlugu(*d, 1, 2).find(eval::Property::Re)->verdict, eval::Verdict::DoesNotConform);
    ASSERT_EQ(run::TestUygunlugu(*d, 1, 2).overall, eval::Verdict::DoesNotConform);

    struct Durum {
        int dil;
        const char *baslik, *uygun, *degil, *lot12, *lot16, *aciklama;
    };
    const Durum durumlar[] = {
        {1, "Karar", "U", "UD", "Ø12 B420C: 2 numune, UYGUN DEĞİL (Re: 1 numune sınırın altında)",
         "Ø16 B420C: 1 numune, UYGUN", "UD = UYGUN DEĞİL"},
        {2, "Verdict", "C", "NC", "Ø12 B420C: 2 specimens, DOES NOT CONFORM (Re: 1 specimen below the limit)",
         "Ø16 B420C: 1 specimen, CONFORMS", "NC = DOES NOT CONFORM"},
    };
    for (const Durum& t : durumlar) {
        SCOPED_TRACE(t.dil);
        d->DilSecenek = Byte(t.dil);
        RecordingCanvas c;
        const RaporSonucu r = reports::RaporCiz(c, *d, Secili({1, 2, 3}));
        ASSERT_TRUE(r.cizildi) << r.hata.toStdString();
        // The narrowed limit columns and the verdict column keep their titles whole.
        for (const CanvasOp& op : c.texts())
            if (op.rect.x() >= X0 + 195 * U) {
                EXPECT_FALSE(op.text.endsWith(QStringLiteral("…"))) << op.text.toStdString();
            }

        // The verdict column: title and one mark per row at its left, right of the last limit.
        const int sol = X0 + 273 * U;
        const QVector<CanvasOp> baslik = c.textsEqual(QString::fromUtf8(t.baslik));
        ASSERT_EQ(baslik.size(), 1) << c.allText().toStdString();
        EXPECT_EQ(baslik[0].rect.x(), sol);
        EXPECT_EQ(Hucre(c, sol, Satir(c, 1)), QString::fromUtf8(t.uygun));
        EXPECT_EQ(Hucre(c, sol, Satir(c, 2)), QString::fromUtf8(t.degil));
        EXPECT_EQ(Hucre(c, sol, Satir(c, 3)), QString::fromUtf8(t.uygun));
        EXPECT_EQ(Hucre(c, X0 + 263 * U, Satir(c, 1)), QStringLiteral("0.888")); // the mass limit moved left
        EXPECT_LE(baslik[0].rect.right(), XMax);

        // Under the table, in slot order: the legend, then the 12 mm lot, then the 16 mm lot, all
        // above the chart's axes and the signatories.
        const CanvasOp* aciklama = c.findText(QString::fromUtf8(t.aciklama));
        const QVector<CanvasOp> lot12 = c.textsEqual(QString::fromUtf8(t.lot12));
        const QVector<CanvasOp> lot16 = c.textsEqual(QString::fromUtf8(t.lot16));
        ASSERT_TRUE(aciklama) << c.allText().toStdString();
        ASSERT_EQ(lot12.size(), 1) << c.allText().toStdString();
        ASSERT_EQ(lot16.size(), 1) << c.allText().toStdString();
        EXPECT_GT(aciklama->rect.top(), Satir(c, 3));
        EXPECT_GT(lot12[0].rect.top(), aciklama->rect.bottom());
        EXPECT_GT(lot16[0].rect.top(), lot12[0].rect.bottom());
        for (const CanvasOp& op : c.ops())
            if (op.kind == CanvasOp::Kind::Polyline) {
                EXPECT_GT(op.bounds().top(), lot16[0].rect.bottom());
            }
        // The table's closing rule lies between the last row and the legend.
        bool kural = false;
        for (const CanvasOp& op : c.ops())
            if (op.kind == CanvasOp::Kind::Line && op.points[0] == QPoint(X0, op.points[1].y()) &&
                op.points[1].x() == XMax && op.points[0].y() > Satir(c, 3) &&
                op.points[0].y() < aciklama->rect.top())
                kural = true;
        EXPECT_TRUE(kural);
    }
}

TEST(VerdictReport, OnlyTheSelectedTestsMakeTheLots) {
    auto d = IkiPartilik();
    RecordingCanvas c;
    ASSERT_TRUE(reports::RaporCiz(c, *d, Secili({1, 3})).cizildi);
    // Slot 2, not printed, does not pull its lot down.
    EXPECT_EQ(c.textsEqual(QStringLiteral("Ø12 B420C: 1 numune, UYGUN")).size(), 1);
    EXPECT_EQ(c.findText(QStringLiteral("UYGUN DEĞİL (")), nullptr);
}

TEST(VerdictReport, TheOptionOffPrintsNoVerdictAndKeepsTheColumns) {
    auto d = IkiPartilik();
    RecordingCanvas c;
    ASSERT_TRUE(reports::RaporCiz(c, *d, Secili({1, 2, 3}, false)).cizildi);
    EXPECT_TRUE(c.textsEqual(QStringLiteral("Karar")).isEmpty());
    for (const char* yok : {"Ø12", "Ø16", "UYGUN", "U = "})
        EXPECT_EQ(c.findText(QString::fromUtf8(yok)), nullptr) << yok;
    for (const char* isaret : {"U", "UD", "KV"})
        EXPECT_TRUE(c.textsEqual(QString::fromLatin1(isaret)).isEmpty()) << isaret;
    EXPECT_EQ(Hucre(c, X0 + 276 * U, Satir(c, 1)), QStringLiteral("0.888"));
}

// The 30-test page with the verdicts: the table, the legend and ten lots' lines still leave the
// signatories where they stand and nothing below the frame.
TEST(VerdictReport, ThirtyTestsWithVerdictsStillFitThePage) {
    auto d = std::make_unique<Definitions>();
    test::Laboratuvar(*d);
    for (int k = 1; k <= 30; ++k) {
        // The fixture's thick bars reach less than 5 % at the peak: a lower Agt limit keeps them in.
        const double cap = 8 + 2 * ((k - 1) % 10);
        Sonuclu(*d, k, cap, k == 7 ? 400 : 453.6, "2.5");
        // Each bar of its own size's mass (EN 10080's 0.00617 · d² kg/m): a TS 708 bar is held
        // within a few per cent of its nominal mass from above too.
        d->KTSKayit[1][k].KutleB = std::round(0.00617 * cap * cap * 1000) / 1000;
        d->KTSKayit[1][k].Mlz.Kutle = QStringLiteral("0.300");
    }
    QStringList notlar;
    for (int i = 0; i < 4; ++i)
        notlar << QStringLiteral("Not satırı %1").arg(i + 1);
    int imzaKapali = 0;
    for (const bool kararlar : {false, true}) {
        RecordingCanvas c;
        RaporIstegi istek;
        istek.secim[1] = 0x3FFFFFFF;
        istek.notlar = notlar;
        istek.kararlar = kararlar;
        const RaporSonucu r = reports::RaporCiz(c, *d, istek);
        ASSERT_TRUE(r.cizildi);
        const CanvasOp* imza = c.findText(QStringLiteral("Deneyi yapan"));
        ASSERT_TRUE(imza);
        if (!kararlar) {
            imzaKapali = imza->rect.top();
            continue;
        }
        EXPECT_EQ(imza->rect.top(), imzaKapali); // the signatories keep their line
        for (const CanvasOp& op : c.ops()) {
            if (op.kind == CanvasOp::Kind::BeginPage || op.kind == CanvasOp::Kind::EndPage) continue;
            const QRect b = op.bounds();
            const bool etiket = op.kind == CanvasOp::Kind::Text && op.text == QLatin1String(ProgramKimligi);
            EXPECT_TRUE(b.left() >= X0 && b.right() <= XMax && b.top() >= Y0 &&
                        b.bottom() <= (etiket ? YMax + b.height() / 2 : YMax))
                << "outside the frame: \"" << op.text.toStdString() << "\"";
            if (op.kind == CanvasOp::Kind::Polyline ||
                (op.kind == CanvasOp::Kind::Text && op.text.startsWith(QStringLiteral("Not satırı")))) {
                EXPECT_LT(b.bottom(), imza->rect.top());
            }
        }
        // Every row has its mark; the lots are ten diameters of three; the 8 mm lot holds slot 7.
        const int sol = X0 + 273 * U;
        for (int k = 1; k <= 30; ++k)
            EXPECT_EQ(Hucre(c, sol, Satir(c, k)), k == 7 ? QStringLiteral("UD") : QStringLiteral("U")) << k;
        const CanvasOp* lot = c.findText(QStringLiteral("Ø20 B420C: 3 numune, UYGUN DEĞİL (Re: 1 numune"));
        ASSERT_TRUE(lot) << c.allText().toStdString();
        EXPECT_EQ(c.textsEqual(QStringLiteral("Ø26 B420C: 3 numune, UYGUN")).size(), 1);
        EXPECT_LT(lot->rect.bottom(), imza->rect.top());
        const QString uyari = r.uyarilar.join(u'|');
        EXPECT_FALSE(uyari.contains(QStringLiteral("Notların"))) << uyari.toStdString(); // all notes printed
    }
}

} // namespace
} // namespace kts
