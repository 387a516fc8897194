#include "reports/mesh_report.h"

#include "i18n/labels.h"

#include <algorithm>

namespace kts::reports {

using namespace kts::i18n;

namespace {
QString F(const char* p, double v, const Ayiraclar& a) {
    return FormatFloat(QString::fromLatin1(p), v, a);
}
} // namespace

std::array<std::array<QString, 3>, 14> HasirCekmeBasliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto M = [dil](int r) { return MainFormEtiketleri(r, dil); };
    const QString mm = QStringLiteral("(mm)");
    return {{
        {Y(61), {}, {}},
        {QStringLiteral("Numune"), QStringLiteral("numarası"), {}},
        {M(102), M(103), {}},
        {Y(62), Y(47), mm},
        {Y(20), {}, QStringLiteral("(kg/m)")},
        {Y(63), Y(47), mm},
        {QStringLiteral("İlk boy"), {}, mm},
        {QStringLiteral("Son boy"), {}, mm},
        {Y(70), Y(51), Y(31)},
        // Tensile strength: the same second line as the yield column beside it.
        {Y(71), Y(51), Y(31)},
        {Y(49), Y(69), QStringLiteral("%")},
        {Y(70), Y(51), Y(31)},
        {Y(71), Y(51), Y(31)},
        {Y(49), Y(69), QStringLiteral("%")},
    }};
}

std::array<QString, 14> HasirCekmeSatiri(const KayitData& R, const Ayiraclar& a) {
    // Lengths and the yield are kept in millimetres and N/mm2 as the results table shows them.
    return {
        R.Mlz.MalzemeAdi.str(),      R.NumunePaketNo.str(),         R.KullanimYeri.str(),
        F("00.00", R.AnmaCapiB, a),  F("0.000", R.KutleB, a),       F("0.00", R.NumuneCapiB, a),
        F("0.00", R.IlkBoy, a),      F("0.00", R.SonBoy, a),        F("0.00", R.Akma, a),
        F("0.00", R.Cekme / 100, a), F("0.000", R.KopmaUzamasi, a), R.Mlz.Akma.str(),
        R.Mlz.Cekme.str(),           R.Mlz.KopmaUzama.str(),
    };
}

std::array<std::array<QString, 3>, 7> HasirKaynakBasliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto M = [dil](int r) { return MainFormEtiketleri(r, dil); };
    return {{
        {Y(61), {}, {}},
        {QStringLiteral("Numune"), QStringLiteral("numarası"), {}},
        {M(102), M(103), {}},
        {QStringLiteral("Boyuna"), Y(47), QStringLiteral("mm")},
        {QStringLiteral("Enine"), Y(47), QStringLiteral("mm")},
        {Y(68), Y(51), QStringLiteral("kN")},
        {QStringLiteral("Kaynak"), QStringLiteral("dayanımı"), QStringLiteral("(min) kN")},
    }};
}

std::array<QString, 7> HasirKaynakSatiri(const KayitData& R, const Ayiraclar& a) {
    return {
        R.Mlz.MalzemeAdi.str(),
        R.NumunePaketNo.str(),
        R.KullanimYeri.str(),
        F("00.00", R.AnmaCapiB, a),
        F("0.00", R.AnmaCapiE, a),
        F("0.00", R.KKuvveti / 1000.0, a),
        F("0.00", R.KaynakDayanimi / 1000, a),
    };
}

QString HasirStandartMetni(const Definitions& d) {
    const int dil = d.DilSecenek;
    QString s = YaziciEtiketleri(57, dil) + QStringLiteral(" - ") +
                YaziciEtiketleri(d.Cekme_Calisan.NumuneSekli != 0 ? 76 : 75, dil);
    // The mesh-weld window stores 3 for a profiled rig, older records 4: both are profiled.
    switch (d.Hasir_Calisan.TechizatTipi) {
    case 1:
        s += QStringLiteral(" - ") + YaziciEtiketleri(77, dil);
        break;
    case 2:
        s += QStringLiteral(" - ") + YaziciEtiketleri(78, dil);
        break;
    case 3:
    case 4:
        s += QStringLiteral(" - ") + YaziciEtiketleri(79, dil);
        break;
    default:
        break;
    }
    return s;
}

namespace {
// Every test of a group keeps its curve (the group holds all 30 slots of a page).
void GrubaEkle(YazGrafik& g, const KayitData& R, int k) {
    g.Boyut = R.AnmaCapiB;
    if (g.Indis <= 30) {
        g.Dizi[g.Indis] = Byte(k);
        ++g.Indis;
    }
}
} // namespace

std::vector<int> HasirGruplari(Definitions& d, Cardinal sayfa1, Cardinal sayfa2) {
    for (int g = 1; g <= 8; ++g)
        d.YazGrup[g] = YazGrafik{};
    std::vector<int> disarida;
    for (int k = 1; k <= KullanilanSlot; ++k) {
        if (!(sayfa1 & (1u << (k - 1)))) continue;
        const KayitData& R = d.KTSKayit[1][k];
        int g = 1;
        while (g <= 2 && d.YazGrup[g].Boyut != 0 && d.YazGrup[g].Boyut != R.AnmaCapiB)
            ++g;
        if (g > 2) {
            disarida.push_back(k);
            continue;
        }
        GrubaEkle(d.YazGrup[g], R, k);
    }
    for (int k = 1; k <= KullanilanSlot; ++k)
        if (sayfa2 & (1u << (k - 1))) GrubaEkle(d.YazGrup[5], d.KTSKayit[2][k], k);
    return disarida;
}

KaynakOlcegi HasirKaynakOlcegi(const Sayfa& sayfa2, const YazGrafik& grup) {
    KaynakOlcegi o;
    Integer enBuyuk = 0;
    for (int p = 1; p < grup.Indis && p <= 30; ++p) {
        const int t = grup.Dizi[p];
        if (t < 1 || t > KullanilanSlot) continue;
        const KayitData& R = sayfa2[t];
        for (int i = 1; i <= NumuneSayisi; ++i)
            enBuyuk = std::max(enBuyuk, R.Kuvvet[i]);
        o.sure = std::max(o.sure, int(R.SonIndex));
    }
    o.kuvvet = (enBuyuk / 50) * 50 + 50;
    return o;
}

Cardinal DoluSlotlar(const Sayfa& sayfa) {
    Cardinal m = 0;
    for (int k = 1; k <= KullanilanSlot; ++k)
        if (sayfa[k].KayitDolu != 0) m |= 1u << (k - 1);
    return m;
}

} // namespace kts::reports
