/*
 * Builds the column titles and cells of the ISO 898-2 nut table from the language's labels and one
 * test record, and the force and time scales of its chart.
 */
#include "reports/iso8982_report.h"

#include "i18n/labels.h"
#include "reports/iso8981_report.h"

namespace kts::reports {

using namespace kts::i18n;

std::array<std::array<QString, 2>, 5> ISO8982Basliklari(int dil) {
    const auto Q = [dil](int r) { return ISO8982Etiketleri(r, dil); };
    return {{
        {Q(24), {}},
        {Birlestir(Q(7), Q(8)), Q(42)},
        {Q(48), QStringLiteral("kN")},
        {Q(10), QStringLiteral("sn")},
        {Q(6), QStringLiteral("kN")},
    }};
}

std::array<QString, 5> ISO8982Satiri(const KayitData& R, const Ayiraclar& a) {
    const auto F = [&a](const char* p, double v) { return FormatFloat(QString::fromLatin1(p), v, a); };
    // The proof load is typed in kN with two decimals: it is printed as typed.
    return {R.NumunePaketNo.str(), F("0.0", R.YuklemeHizi), F("0.00", R.DayanimBoleni / 1000),
            F("0.0", R.DayanimCarpani), F("0.00", R.KKuvveti / 1000.0)};
}

int SomunKuvvetOlcegi(int enBuyukKuvvet) {
    if (enBuyukKuvvet <= 0) return 0;
    const long long m = enBuyukKuvvet;
    // long long keeps 13*m in range. For example, 5000 N gives 6500, which the next line cuts to
    // 6000, and 12345 N gives 13579, which it cuts to 13000.
    long long olcek = m < 10000 ? (13 * m) / 10 : (11 * m) / 10;
    olcek = (olcek / 1000) * 1000;
    if (olcek < m) olcek = (m / 1000 + 1) * 1000;
    return int(olcek);
}

int SomunZamanOlcegi(int enBuyukSonIndex) {
    // For example, 37 samples give 40, and exactly 40 gives 50.
    return (enBuyukSonIndex / 10 + 1) * 10;
}

} // namespace kts::reports
