#include "reports/chart_layout.h"

#include <algorithm>

namespace kts::reports {

QList<GrafikYeri> Kucult(const QList<GrafikYeri>& yerler, double oran, int Xorta, int y) {
    QList<GrafikYeri> k;
    for (GrafikYeri g : yerler) {
        g.x0 = Xorta + int((g.x0 - Xorta) * oran);
        g.y = y + int((g.y - y) * oran);
        g.width = int(g.width * oran);
        g.height = int(g.height * oran);
        k.append(g);
    }
    return k;
}

QList<GrafikYeri> SekizliIzgara(const ReportPage& p, int y, int ilkSol) {
    const int w = (18 * p.XGen) / 104;
    const int h = (15 * w) / 10;
    QList<GrafikYeri> yerler;
    for (int g = 1; g <= 8; ++g)
        yerler.append({g, p.X0 + ilkSol + ((g - 1) % 4) * (w + 300), g <= 4 ? y : y + h + h / 9, w, h});
    return yerler;
}

void GrafikleriYerlestir(ReportPage& p, QList<GrafikYeri> yerler, int altSinir,
                         const std::function<void(const GrafikYeri&)>& ciz) {
    const int ust = p.Y;
    int alt = ust;
    for (const auto& y : yerler)
        alt = std::max(alt, y.y + y.height);
    // Below the x axis stand its scale values: keep two 12 pt lines of room for them.
    p.font(12, true);
    const int yer = altSinir - 2 * p.CYuks - ust;
    const double oran = ReportPage::sigmaOrani(alt - ust, yer);
    if (oran <= 0) {
        p.uyar(p.tr("Grafik sayfaya sığmadığı için basılmadı.",
                    "The chart did not fit on the page and was left out."));
        return;
    }
    if (oran < 1) {
        yerler = Kucult(yerler, oran, p.X0 + p.XGen / 2, ust);
        p.uyar(p.tr("Grafik sayfaya sığması için küçültüldü.", "The chart was reduced to fit on the page."));
    }
    alt = ust;
    for (const auto& y : yerler) {
        ciz(y);
        alt = std::max(alt, y.y + y.height);
    }
    p.Y = alt;
}

} // namespace kts::reports
