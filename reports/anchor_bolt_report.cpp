#include "reports/anchor_bolt_report.h"

#include "i18n/labels.h"
#include "model/stored_results.h"

#include <algorithm>

namespace kts::reports {

using namespace kts::i18n;

std::array<int, IBKolonSayisi + 1> IBKolonlari(int XGen, bool belirsizlikler) {
    // Widths in 400ths of the frame: test number, specimen number, mass, outer and inner diameter,
    // first and last length, elongation at the maximum load, A, yield and peak force, yield and
    // tensile strength, and the grade's mass, yield and tensile strength. The verdict column, when
    // printed, takes the rest (about 32).
    constexpr int genislik[IBKolonSayisi] = {14, 30, 22, 22, 22, 24, 24, 22, 22, 24, 24, 26, 26, 22, 22, 22};
    // With the uncertainties: A and the strengths take "453.60 ±5.41"; the sizes, the lengths and
    // the limits give up the room (the verdict column keeps about 36).
    constexpr int ulu[IBKolonSayisi] = {14, 24, 20, 19, 19, 20, 20, 20, 32, 22, 22, 36, 36, 20, 20, 20};
    std::array<int, IBKolonSayisi + 1> k{};
    k[0] = XGen / 400;
    for (std::size_t i = 1; i < k.size(); ++i)
        k[i] = k[i - 1] + ((belirsizlikler ? ulu : genislik)[i - 1] * XGen) / 400;
    return k;
}

std::array<std::array<QString, 3>, IBKolonSayisi> IBBasliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto I = [dil](int r) { return IBOBEtiketleri(r, dil); };
    const QString mm = QStringLiteral("mm");
    const QString kN = QStringLiteral("kN");
    const QString n2 = QStringLiteral("N/mm2");
    return {{
        {Y(1), {}, {}},
        // The specimen number ties a printed row to its bolt.
        {Y(3), Y(4), {}},
        {Y(20), {}, QStringLiteral("kg/m")},
        {I(26), Y(47), mm},
        {I(27), Y(47), mm},
        {Y(65), Y(66), mm},
        {Y(67), Y(66), mm},
        // The elongation at the maximum load is a length read off the extension channel.
        {Y(68), Y(69), mm},
        {Y(49), Y(69), QStringLiteral("%")},
        // The measured forces are forces ("Kuvvet"), in kN.
        {Y(70), Y(51), kN},
        {Y(71), Y(51), kN},
        // The same over the bolt's cross-section: the strengths the verdict compares with the
        // grade's limits, which the grade's record keeps in N/mm2.
        {Y(70), Y(52), n2},
        {Y(71), Y(52), n2},
        {Y(20), {}, QStringLiteral("kg/m")},
        {Y(70), Y(52), n2},
        {Y(71), Y(52), n2},
    }};
}

std::array<QString, IBKolonSayisi> IBSatiri(int k, const KayitData& R, const Ayiraclar& a,
                                            const eval::TestVerdict& karar) {
    const auto F = [&a](const char* p, double v) { return FormatFloat(QString::fromLatin1(p), v, a); };
    // The strength each verdict compared (as printed, in N/mm2); none for a test without one.
    const auto gerilme = [&](eval::Property p) {
        const eval::Judgement* j = karar.find(p);
        return j && j->measured ? F("0.00", *j->measured) : QString();
    };
    return {
        QString::number(k),
        R.NumunePaketNo.str(),
        F("0.000", R.KutleB),
        F("0.00", R.AnmaCapiB),
        F("0.00", R.NumuneCapiB),
        F("0.00", R.IlkBoy),
        F("0.00", R.SonBoy),
        FormatStored("0.00", ReadStoredResults(R).extensionAtMax, a),
        FormatStored("0.00", ReadStoredResults(R).elongation, a),
        FormatStored("0.00", ReadStoredResults(R).yield, a),
        // The anchor bolt keeps its peak force in newtons in Cekme; the column is in kN.
        FormatStored("0.00", ReadStoredResults(R).tensile, a),
        gerilme(eval::Property::Re),
        gerilme(eval::Property::Rm),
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
    } else if (n == 2 || n == 4) {
        // Two groups side by side; four in two such rows.
        const int w = (38 * XGen) / 104;
        for (int g = 1; g <= n; ++g) {
            const int x = X0 + ((g % 2 == 1 ? 9 : 56) * XGen) / 104;
            yerler.append({g, x, g <= 2 ? Y : Y + w + w / 9, w, w});
        }
    } else if (n == 3) {
        // Three groups share one row, as the three charts of the mesh page do.
        const int w = (26 * XGen) / 104;
        const int h = (15 * w) / 10;
        for (int g = 1; g <= 3; ++g)
            yerler.append({g, X0 + 300 + (g - 1) * (w + 300), Y, w, h});
    } else {
        // None or five and more: the grid of eight.
        const int w = (18 * XGen) / 104;
        const int h = (15 * w) / 10;
        for (int g = 1; g <= 8; ++g) {
            const int sutun = (g - 1) % 4;
            const int y = g <= 4 ? Y : Y + h + h / 9;
            yerler.append({g, X0 + 200 + sutun * (w + 300), y, w, h});
        }
    }
    return yerler;
}

int IBKuvvetOlcegi(const Sayfa& sayfa, const CapGrubu& grup, bool tumNumuneler) {
    if (grup.boyut <= 0) return 0;
    Integer enBuyuk = 0;
    for (int t : grup.slotlar) {
        if (t < 1 || t > KullanilanSlot) continue;
        const KayitData& R = sayfa[t];
        const int son = tumNumuneler ? NumuneSayisi : std::min<int>(R.SonIndex, NumuneSayisi);
        for (int i = 1; i <= son; ++i)
            enBuyuk = std::max(enBuyuk, R.Kuvvet[i]);
    }
    return int(RoundAsFormatted(enBuyuk / 1000.0));
}

} // namespace kts::reports

// ---- drawing --------------------------------------------------------------------------------------

#include "reports/column_table.h"
#include "reports/report_kinds.h"
#include "reports/verdict_lines.h"
#include "reports/warning_footnote.h"

namespace kts::reports {

void IBTablosu(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar, const run::SayfaUygunlugu* uler) {
    const auto kolon = IBKolonlari(p.XGen, uler != nullptr);
    TabloTanimi t;
    t.punto = 6;
    const auto basliklar = IBBasliklari(p.dil());
    for (int i = 0; i < IBKolonSayisi; ++i) {
        t.sollar.append(kolon[i]);
        t.basliklar.append({basliklar[i][0], basliklar[i][1], basliklar[i][2]});
    }
    if (kararlar) {
        t.sollar.append(kolon[IBKolonSayisi]);
        t.basliklar.append({p.tr("Karar", "Verdict"), QString(), QString()});
    }
    for (int i = 1; i < t.sollar.size(); ++i)
        t.ayiraclar.append({kolon[i] - 5, false});
    t.grupBasliklari.append({kolon[2], {p.etiket(58)}, 8});
    t.grupBasliklari.append({kolon[13], {p.etiket(59)}, 8});

    const Ayiraclar a{p.d.DecimalSeparator, p.d.ThousandSeparator};
    QVector<QStringList> satirlar;
    const unsigned yazilan = YazilanRe | YazilanRm;
    for (int k : SeciliSlotlar(secim)) {
        const eval::TestVerdict karar = run::TestUygunlugu(p.d, 1, k);
        const auto s = IBSatiri(k, p.d.KTSKayit[1][k], a, karar);
        QStringList satir(s.begin(), s.end());
        satir[0] += UyariIsareti(p.d, 1, k, yazilan);
        // ± U beside the judged values: A and the strengths over the bolt's section.
        if (BelirsizlikleriEkle(satir, uler, k,
                                {{8, eval::Property::A, 2}, {11, eval::Property::Re, 2}, {12, eval::Property::Rm, 2}},
                                p.d.DecimalSeparator))
            t.hucreEnKucuk = 4;
        if (kararlar) satir.append(KararIsareti(*kararlar, k, p.dil() == 2));
        satirlar.append(satir);
    }
    SutunluTablo(p, t, satirlar);
    if (kararlar) KararBlogu(p, *kararlar);
    UyariDipnotlariniYaz(p, 1, secim, yazilan);
}

namespace {

void IBGrafik(ReportPage& p, const GrafikYeri& yer, bool tek) {
    const CapGrubu& G = p.grup[yer.grup];
    const Sayfa& sayfa = p.d.KTSKayit[1];
    const QVector<int> slotlar = G.boyut > 0 ? p.grupSlotlari(yer.grup) : QVector<int>{};
    Integer uzunluk = 0;
    for (int t : slotlar) {
        const KayitData& R = sayfa[t];
        const int son = tek ? NumuneSayisi : std::min<int>(R.SonIndex, NumuneSayisi);
        for (int i = 1; i <= son; ++i)
            uzunluk = std::max(uzunluk, R.Kanal2[i]);
    }
    GrafikOlcegi o;
    o.yMax = Elliye(IBKuvvetOlcegi(sayfa, G, tek));
    o.xMax = uzunluk;
    o.xEtiketMax = (uzunluk / 10) / 100.0;
    o.yBirim = p.etiket(17);
    o.baslik = G.boyut > 0 ? p.sayi("0.0", G.boyut) + QStringLiteral("mm") : QString();
    o.bos = slotlar.isEmpty();
    const GrafikKutusu k = GrafikKutusu::At(yer.x0, yer.y, yer.width, yer.height);
    p.eksenler(k, o);
    for (int t : slotlar) {
        const KayitData& R = sayfa[t];
        QVector<QPointF> noktalar;
        const int son = std::min<int>(R.SonIndex, NumuneSayisi);
        noktalar.reserve(son);
        for (int i = 1; i <= son; ++i)
            noktalar.append(QPointF(R.Kanal2[i], R.Kuvvet[i] / 1000.0));
        p.egri(k, o, noktalar, p.renk(t), QString::number(t));
    }
}

} // namespace

void IBGrafikleri(ReportPage& p, int altSinir) {
    const int n = p.kullanilanGrup();
    GrafikleriYerlestir(p, IBGrafikYerleri(n, p.X0, p.XGen, p.Y), altSinir,
                        [&p, n](const GrafikYeri& y) { IBGrafik(p, y, n == 1); });
}

RaporSonucu IbobRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d, istek);
    const Secim secim = istek.secim[1];
    p.gruplariKur(secim);
    return RaporuCiz(p, {.baslik = istek.baslik}, [&] {
        p.numuneBlogu(p.standartMetni(false), DeneyTarihleri(d, secim));
        p.Y += p.CYuks + p.AltBosluk;
        const RaporKararlari kararlar(d, 1, secim, istek.kararlar, istek.belirsizlikler);
        IBTablosu(p, secim, kararlar.kararlar(), kararlar.uler());

        p.Y += 2 * p.CYuks;
        p.Y1 = p.Y;
        p.font(12, true);
        const int vYuks = p.c.textHeight(QStringLiteral("V"));
        p.YetkiliSatir1 = p.YMax - 5 * vYuks;
        IBGrafikleri(p, p.YetkiliSatir1);
    });
}

} // namespace kts::reports
