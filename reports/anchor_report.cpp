#include "reports/anchor_report.h"

#include "i18n/labels.h"

#include <algorithm>

namespace kts::reports {

using namespace kts::i18n;

std::array<int, 14> IBKolonlari(int XGen) {
    std::array<int, 14> k{};
    k[0] = XGen / 400;
    k[1] = k[0] + (19 * XGen) / 400;
    for (std::size_t i = 2; i < k.size(); ++i)
        k[i] = k[i - 1] + (31 * XGen) / 400;
    return k;
}

std::array<std::array<QString, 3>, 13> IBBasliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto I = [dil](int r) { return IBOBEtiketleri(r, dil); };
    const QString mm = QStringLiteral("mm");
    const QString kN = QStringLiteral("kN");
    return {{
        {Y(1), {}, {}},
        {Y(20), {}, QStringLiteral("kg/m")},
        {I(26), Y(47), mm},
        {I(27), Y(47), mm},
        {Y(65), Y(66), mm},
        {Y(67), Y(66), mm},
        // The elongation at the maximum load is a length read off the extension channel.
        {Y(68), Y(69), mm},
        {Y(49), Y(69), QStringLiteral("%")},
        {Y(70), Y(52), kN},
        {Y(71), Y(52), kN},
        {Y(20), {}, QStringLiteral("kg / mt")},
        {Y(70), Y(52), kN},
        {Y(71), Y(52), kN},
    }};
}

std::array<QString, 13> IBSatiri(int k, const KayitData& R, const Ayiraclar& a) {
    const auto F = [&a](const char* p, double v) { return FormatFloat(QString::fromLatin1(p), v, a); };
    return {
        QString::number(k),
        F("0.000", R.KutleB),
        F("0.00", R.AnmaCapiB),
        F("0.00", R.NumuneCapiB),
        F("0.0", R.IlkBoy),
        F("0.00", R.SonBoy),
        F("0.00", R.MaxYukUzama / 1000),
        F("0.00", R.KopmaUzamasi),
        F("0.00", R.Akma),
        // The anchor bolt keeps its peak force in newtons in Cekme; the column is in kN.
        F("0.00", R.Cekme / 1000),
        R.Mlz.Kutle.str(),
        R.Mlz.Akma.str(),
        R.Mlz.Cekme.str(),
    };
}

QList<GrafikYeri> IBGrafikYerleri(int n, int X0, int XGen, int Y) {
    QList<GrafikYeri> yerler;
    if (n == 1) {
        const int w = (52 * XGen) / 104;
        yerler.append({1, X0 + w / 2, Y, w, w});
    } else if (n == 2) {
        const int w = (38 * XGen) / 104;
        yerler.append({1, X0 + (9 * XGen) / 104, Y, w, w});
        yerler.append({2, X0 + (56 * XGen) / 104, Y, w, w});
    } else if (n == 3) {
        // Three groups share one row, as the three charts of the mesh page do.
        const int w = (26 * XGen) / 104;
        const int h = (15 * w) / 10;
        for (int g = 1; g <= 3; ++g)
            yerler.append({g, X0 + 300 + (g - 1) * (w + 300), Y, w, h});
    } else {
        // Four groups take the first row of the grid; none or five and more, both rows.
        const int w = (18 * XGen) / 104;
        const int h = (15 * w) / 10;
        const int son = n == 4 ? 4 : 8;
        for (int g = 1; g <= son; ++g) {
            const int sutun = (g - 1) % 4;
            const int y = g <= 4 ? Y : Y + h + h / 9;
            yerler.append({g, X0 + 200 + sutun * (w + 300), y, w, h});
        }
    }
    return yerler;
}

int IBKuvvetOlcegi(const Sayfa& sayfa, const YazGrafik& grup, bool tumNumuneler) {
    if (grup.Boyut <= 0) return 0;
    Integer enBuyuk = 0;
    for (int p = 1; p < grup.Indis && p <= 30; ++p) {
        const int t = grup.Dizi[p];
        if (t < 1 || t > KullanilanSlot) continue;
        const KayitData& R = sayfa[t];
        const int son = tumNumuneler ? NumuneSayisi : std::min<int>(R.SonIndex, NumuneSayisi);
        for (int i = 1; i <= son; ++i)
            enBuyuk = std::max(enBuyuk, R.Kuvvet[i]);
    }
    return int(RoundAsFormatted(enBuyuk / 1000.0));
}

} // namespace kts::reports
