// The notes come to the page with the print request: the page prints the first 20 lines, each cut
// to 110 characters, every line on its own row (an empty one leaves its row empty), a long line
// carried on to the next.
#include "platform/recording_canvas.h"
#include "reports/report_dispatch.h"
#include "tests/reports/report_fixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace kts {
namespace {

using platform::CanvasOp;
using platform::RecordingCanvas;

TEST(ReportNotes, TheRequestsNotesArePrintedTwentyLinesOfAtMost110Characters) {
    auto d = test::UcDemirTesti();
    reports::RaporIstegi istek = test::Secili({1, 2, 3});
    // 22 lines: the first 114 characters long, the third empty.
    istek.notlar << QString(110, u'~') + QStringLiteral("^^^^") << QStringLiteral("Not 2") << QString();
    for (int i = 4; i <= 22; ++i)
        istek.notlar << QStringLiteral("Not %1").arg(i);
    RecordingCanvas c;
    const reports::RaporSonucu r = reports::RaporCiz(c, *d, istek);
    ASSERT_TRUE(r.cizildi) << r.hata.toStdString();
    // Every line that is printed fits: none is left off for want of room.
    const QString uyari = r.uyarilar.join(u'|');
    EXPECT_FALSE(uyari.contains(QStringLiteral("Notların")) || uyari.contains(QStringLiteral("not satırı")))
        << uyari.toStdString();

    // The first line's 110 characters are printed, on its row and carried on to the next; its
    // 111th and later are not.
    qsizetype dalga = 0;
    for (const CanvasOp& op : c.texts()) {
        dalga += op.text.count(u'~');
        EXPECT_FALSE(op.text.contains(u'^')) << op.text.toStdString();
    }
    EXPECT_EQ(dalga, 110);
    // The row of each line: lines 2 and 4..20 where their number puts them, 21 and 22 nowhere.
    // (texts() returns a copy: the row is kept by value.)
    const QVector<CanvasOp> metinler = c.texts();
    auto satir = [&](int n) -> std::optional<CanvasOp> {
        for (const CanvasOp& op : metinler)
            if (op.text.endsWith(QStringLiteral("Not %1").arg(n))) return op;
        return std::nullopt;
    };
    const auto ikinci = satir(2);
    const auto dorduncu = satir(4);
    const auto besinci = satir(5);
    ASSERT_TRUE(ikinci && dorduncu && besinci) << c.allText().toStdString();
    EXPECT_TRUE(ikinci->text.startsWith(u'~')) << "the first line's end carried on";
    const int adim = besinci->rect.y() - dorduncu->rect.y();
    ASSERT_GT(adim, 0);
    EXPECT_EQ(dorduncu->rect.y() - ikinci->rect.y(), 2 * adim) << "the empty third line keeps its row";
    for (int n = 4; n <= 20; ++n) {
        const auto op = satir(n);
        ASSERT_TRUE(op) << n;
        EXPECT_EQ(op->rect.y(), dorduncu->rect.y() + (n - 4) * adim) << n;
        EXPECT_EQ(op->text, QStringLiteral("Not %1").arg(n));
    }
    EXPECT_FALSE(satir(21));
    EXPECT_FALSE(satir(22));
}

} // namespace
} // namespace kts
