#include "reports/iso8981_report.h"

#include "i18n/labels.h"

#include <algorithm>

namespace kts::reports {

using namespace kts::i18n;

QString Birlestir(const QString& a, const QString& b) {
    return a.trimmed() + QLatin1Char(' ') + b.trimmed();
}

std::array<std::array<QString, 2>, 8> ISO8981Basliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto Q = [dil](int r) { return ISO8981Etiketleri(r, dil); };
    return {{
        {Q(24), {}},
        {Birlestir(Q(7), Q(8)), Q(42)},
        {Birlestir(Y(62), Y(47)), QStringLiteral("mm")},
        {Birlestir(Y(63), Y(47)), QStringLiteral("mm")},
        {Birlestir(Y(70), Y(52)), QStringLiteral("N/mm2")},
        {Birlestir(Y(71), Y(52)), QStringLiteral("N/mm2")},
        {Y(70), QStringLiteral("(Min)N/mm2")},
        {Y(71), QStringLiteral("(Min)N/mm2")},
    }};
}

std::array<QString, 8> ISO8981Satiri(const KayitData& R, const Ayiraclar& a) {
    const auto F = [&a](const char* p, double v) { return FormatFloat(QString::fromLatin1(p), v, a); };
    return {
        R.NumunePaketNo.str(), F("0.0", R.YuklemeHizi),  F("0.00", R.AnmaCapiB), F("0.00", R.NumuneCapiB),
        F("0.00", R.Akma),     F("0.00", R.Cekme / 100), R.Mlz.Akma.str(),       R.Mlz.Cekme.str(),
    };
}

int IlkYazilanSlot(Cardinal secilen) {
    for (int k = 1; k <= KullanilanSlot; ++k)
        if (secilen & (1u << (k - 1))) return k;
    return 0;
}

int ISO8981GerilmeOlcegi(const Sayfa& sayfa, const Array1<YazGrafik, 8>& gruplar) {
    double enBuyuk = 0;
    for (int g = 1; g <= 8; ++g) {
        const YazGrafik& G = gruplar[g];
        if (G.Boyut <= 0) continue;
        for (int p = 1; p < G.Indis && p <= 30; ++p) {
            const int t = G.Dizi[p];
            if (t < 1 || t > KullanilanSlot) continue;
            const KayitData& R = sayfa[t];
            if (!(R.KesitB > 0)) continue;
            Integer f = 0;
            for (int i = 1; i <= NumuneSayisi; ++i)
                f = std::max(f, R.Kuvvet[i]);
            enBuyuk = std::max(enBuyuk, f / R.KesitB);
        }
    }
    return int(RoundAsFormatted(enBuyuk));
}

} // namespace kts::reports
