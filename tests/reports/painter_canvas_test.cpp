// The painter canvas: the same page at every resolution, A4 portrait PDF, the report font monospaced.
#include "platform/ui/painter_canvas.h"
#include "reports/report_dispatch.h"
#include "tests/reports/report_fixtures.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kts {
namespace {

using platform::ui::ImageCanvas;
using platform::ui::PainterCanvas;
using platform::ui::PdfCanvas;

// The box of the page's non-white pixels.
QRect Murekkep(const QImage& img) {
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qGray(line[x]) < 250) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Ink per horizontal band of the page, as a share of the band: where the texts and lines fall.
std::vector<double> Bantlar(const QImage& img, int n) {
    std::vector<double> out(n, 0);
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out[y * n / img.height()] += qGray(line[x]) < 160;
    }
    for (double& v : out)
        v /= double(img.width()) * img.height() / n;
    return out;
}

TEST(PainterCanvas, ThePageIsTheSameAtEveryResolution) {
    QImage sayfa[2];
    const int dpi[2] = {100, 300};
    for (int i = 0; i < 2; ++i) {
        auto d = test::UcDemirTesti();
        ImageCanvas c(dpi[i]);
        reports::RaporIstegi r;
        r.secim[1] = 0b111;
        // Without the verdicts: their 6-pt marks and lines are ink whose share differs most between
        // 100 and 300 dpi, and this compares where things fall, not small print.
        r.kararlar = false;
        ASSERT_TRUE(reports::RaporCiz(c, *d, r).cizildi);
        sayfa[i] = c.image();
    }
    ASSERT_EQ(sayfa[0].size(), QSize(827, 1169)); // A4 at 100 dpi
    const QRect a = Murekkep(sayfa[0]), b = Murekkep(sayfa[1]);
    // The frame: 15 mm from the left, 13 mm from the top, 185 mm x 274 mm.
    EXPECT_NEAR(a.left(), 15 / 25.4 * 100, 1.5);
    EXPECT_NEAR(a.top(), 13 / 25.4 * 100, 1.5);
    EXPECT_NEAR(a.right(), 200 / 25.4 * 100, 1.5);
    for (auto [p, q] : {std::pair{a.left(), b.left()},
                        {a.top(), b.top()},
                        {a.right(), b.right()},
                        {a.bottom(), b.bottom()}})
        EXPECT_NEAR(q, 3 * p, 4);
    // Texts and lines fall in the same bands.
    const auto ba = Bantlar(sayfa[0], 40), bb = Bantlar(sayfa[1].scaled(sayfa[0].size()), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR(ba[i], bb[i], 0.03) << "band " << i;
}

TEST(PainterCanvas, TheReportFontIsAnInstalledMonospacedFamily) {
    const QString f = PainterCanvas::InstalledFamily(QStringLiteral("Courier New tur"));
    EXPECT_TRUE(QFontDatabase::families().contains(f)) << f.toStdString();
    EXPECT_TRUE(QFontDatabase::isFixedPitch(f)) << f.toStdString();
    ImageCanvas c(600);
    c.setFont(QStringLiteral("Courier New tur"), 10, false);
    // 10 pt at 600 dots per inch: a 0.6 em advance per character, 83 dots em.
    EXPECT_NEAR(c.textWidth(QStringLiteral("0123456789")), 10 * 0.6 * 83.3, 10);
}

TEST(PainterCanvas, PdfIsOneA4PortraitPageAndAFailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("r.pdf"));
    auto d = test::UcDemirTesti();
    reports::RaporIstegi r;
    r.secim[1] = 1;
    {
        PdfCanvas c(yol);
        ASSERT_TRUE(reports::RaporCiz(c, *d, r).cizildi);
    }
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595")) << "A4";
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1);
    f.close();
    // A page abandoned before its end (the canvas destroyed) leaves the earlier file untouched.
    {
        PdfCanvas c(yol);
        ASSERT_TRUE(c.beginPage(QStringLiteral("x")));
        c.text(100, 100, QStringLiteral("yarım"));
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pdf);
    PdfCanvas yok(dir.filePath(QStringLiteral("yok/r.pdf")));
    EXPECT_FALSE(yok.beginPage(QStringLiteral("x")));
    EXPECT_TRUE(yok.errorText().contains(QStringLiteral("r.pdf")));
}

} // namespace
} // namespace kts
