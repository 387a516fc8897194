/*
 * Draws the ISO 898-2 nut report: the sample block shared with ISO 898-1, a table of the selected
 * page-1 tests, and force-time charts. ISO8982Raporu sets the groups first, because
 * SomunGrafikleri reads p.grup. Inside RaporuCiz the page is drawn top down: block, table, verdict
 * block, footnotes, then charts above the signatory lines. The verdict column and the ± U beside
 * the peak force appear only when the request asks for them.
 */
#include "reports/iso898_2_report.h"

#include "i18n/labels.h"
#include "model/stored_results.h"
#include "reports/chart_layout.h"
#include "reports/iso898_1_report.h"
#include "reports/report_kinds.h"
#include "reports/verdict_lines.h"
#include "reports/warning_footnote.h"
#include "run/uygunluk.h"

#include <algorithm>
#include <optional>

namespace kts::reports {

using namespace kts::i18n;

// There are six titles, one for each cell of ISO8982Satiri and in the same order. Each is a title
// over its unit, with an empty unit where there is none.
std::array<std::array<QString, 2>, 6> ISO8982Basliklari(int dil) {
    const auto Q = [dil](int r) { return ISO8982Etiketleri(r, dil); };
    return {{
        {Q(24), {}},
        {Q(45), {}},
        {Birlestir(Q(7), Q(8)), Q(42)},
        {Q(48), QStringLiteral("kN")},
        {Q(10), QStringLiteral("sn")},
        {Q(6), QStringLiteral("kN")},
    }};
}

std::array<QString, 6> ISO8982Satiri(const KayitData& R, const Ayiraclar& a) {
    const auto F = [&a](const char* p, double v) { return FormatFloat(QString::fromLatin1(p), v, a); };
    // The proof load is typed in kN with two decimals: it is printed as typed. The nut window keeps
    // the description in KullanimYeri.
    return {R.NumunePaketNo.str(),      R.KullanimYeri.str(),
            F("0.0", R.YuklemeHizi),    F("0.0", R.DayanimBoleni / 1000),
            F("0.0", R.DayanimCarpani), FormatStored("0.00", ReadStoredResults(R).maxForce, a)};
}

int SomunKuvvetOlcegi(int enBuyukKuvvet) {
    if (enBuyukKuvvet <= 0) return 0;
    const long long m = enBuyukKuvvet;
    // For example, 5000 N becomes 6500 and then 6000. 700 N becomes 910 and then 0, which the next
    // line raises to 1000.
    long long olcek = m < 10000 ? (13 * m) / 10 : (11 * m) / 10;
    olcek = (olcek / 1000) * 1000;
    if (olcek < m) olcek = (m / 1000 + 1) * 1000;
    return int(olcek);
}

int SomunZamanOlcegi(int enBuyukSonIndex) {
    return (enBuyukSonIndex / 10 + 1) * 10;
}

namespace {

struct SomunKutusu {
    GrafikKutusu kutu;
    QVector<int> slotlar;
    bool grupVar = false;
};

// One force-time chart: force in kN over time in tenths of a second (the sample number).
void SomunGrafigi(ReportPage& p, const GrafikKutusu& k, const QVector<int>& slotlar) {
    // All curves of one chart share a single pair of axes. The scale takes the largest force over
    // every sample of every slot and the longest run (SonIndex).
    const Sayfa& sayfa = p.d.KTSKayit[1];
    Integer kuvvet = 0;
    int sure = 0;
    for (int t : slotlar) {
        const KayitData& R = sayfa[t];
        for (int i = 1; i <= NumuneSayisi; ++i)
            kuvvet = std::max(kuvvet, R.Kuvvet[i]);
        sure = std::max(sure, int(R.SonIndex));
    }
    GrafikOlcegi o;
    // Forces are in N in the record, so the N scale divided by 1000 is the kN axis. For example, a
    // largest force of 5000 N gives a top of 6.0.
    o.yMax = SomunKuvvetOlcegi(kuvvet) / 1000.0;
    o.xMax = SomunZamanOlcegi(sure);
    // The time labels count tenths of a second, so an axis of 40 samples is labelled up to 4.
    o.xEtiketMax = SomunZamanOlcegi(sure) / 10;
    o.bos = slotlar.isEmpty();
    p.eksenler(k, o);
    // The axis title stands where a chart title would: it may use the chart's width.
    p.font(6, false);
    p.yaz(k.Graph1X0 + p.CYuks / 3, k.Graph1Y1, ISO8982Etiketleri(36, p.dil()), k.Width - p.CYuks / 3);
    // The time caption stands at the end of the time axis, above it, clear of the scale values.
    const QString zaman = ISO8982Etiketleri(37, p.dil());
    // The caption is right-aligned at the axis end. When the text is wider than the plot, it
    // starts at the plot's left edge instead.
    p.yaz(std::max(k.Graph1X0, k.Graph1X1 - p.c.textWidth(zaman)), k.Graph1Y0 + p.XGen / 156 - 2 * p.CYuks,
          zaman, k.Width);
    // A zero scale means no force was recorded. The axes and captions stay, but no curve is drawn.
    if (o.yMax <= 0) return;
    for (int t : slotlar) {
        const KayitData& R = sayfa[t];
        // Clamping to NumuneSayisi keeps the loop inside the Kuvvet samples.
        const int son = std::min<int>(R.SonIndex, NumuneSayisi);
        QVector<QPointF> noktalar;
        noktalar.reserve(son);
        for (int i = 1; i <= son; ++i)
            noktalar.append(QPointF(i, R.Kuvvet[i] / 1000.0));
        p.egri(k, o, noktalar, p.renk(t), QString::number(t));
    }
}

} // namespace

void SomunGrafikleri(ReportPage& p, bool coklu, int altSinir) {
    QList<GrafikYeri> yerler;
    if (coklu) {
        yerler = SekizliIzgara(p, p.Y, 300);
    } else {
        const int w = (80 * p.XGen) / 100;
        // The single chart is 80% of the frame wide, centred and two thirds as high. With XGen
        // 10000 it is 8000 wide at X0+1000 and 5333 high. Its group 0 makes it take every group's
        // slots.
        yerler.append({0, p.X0 + (p.XGen - w) / 2, p.Y, w, (2 * w) / 3});
    }
    GrafikleriYerlestir(p, yerler, altSinir, [&p](const GrafikYeri& y) {
        QVector<int> slotlar;
        // A group whose size is 0 gets an empty chart (bos).
        if (y.grup == 0) {
            for (int g = 1; g <= 8; ++g)
                slotlar += p.grupSlotlari(g);
        } else if (p.grup[y.grup].boyut > 0) {
            slotlar = p.grupSlotlari(y.grup);
        }
        SomunGrafigi(p, GrafikKutusu::At(y.x0, y.y, y.width, y.height), slotlar);
    });
}

RaporSonucu ISO8982Raporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d, istek);
    const Secim secim = istek.secim[1];
    p.gruplariKur(secim);
    return RaporuCiz(p, {.baslik = istek.baslik}, [&] {
        ISONumuneBlogu(p, secim, 2);
        p.Y += p.CYuks + p.AltBosluk;

        // RaporKararlari gets false for uncertainties, so the only ± on this page is the peak
        // force's, worked out below.
        const RaporKararlari uygunluk(d, 1, secim, istek.kararlar, false);
        const run::SayfaUygunlugu* kararlar = uygunluk.kararlar();
        TabloTanimi t =
            kararlar ? ISOTablosu(p, ISO8982KararliKonumlari.data(), int(ISO8982KararliKonumlari.size()), -1)
                     : ISOTablosu(p, ISO8982Konumlari.data(), int(ISO8982Konumlari.size()), -1);
        t.basliklar.append({p.etiket(1), QString()});
        for (const auto& s : ISO8982Basliklari(p.dil()))
            t.basliklar.append({s[0], s[1]});
        if (kararlar) t.basliklar.append({p.tr("Karar", "Verdict"), QString()});
        t.grupBasliklari.append({t.sollar[3], {p.etiket(58)}, 8});
        const Ayiraclar a{d.DecimalSeparator, d.ThousandSeparator};
        std::optional<run::KararAyari> ayar;
        if (istek.belirsizlikler) ayar = run::KararAyariniBul(d);
        QVector<QStringList> satirlar;
        for (int k : SeciliSlotlar(secim)) {
            const auto s = ISO8982Satiri(d.KTSKayit[1][k], a);
            QStringList satir = QStringList{QString::number(k) + UyariIsareti(d, 1, k, YazilanYok)} +
                                QStringList(s.begin(), s.end());
            // The column prints the highest force, not the lowest while held that the verdict
            // judges: its own U, from the range that read it.
            if (ayar) {
                const StoredValue enBuyuk = ReadStoredResults(d.KTSKayit[1][k]).maxForce;
                // The stored peak is in kN, as the column prints it. Multiplying by 1000 passes N
                // to forceU with this test's rig, and U is divided by 1000 for print. A record
                // without a stored peak gets no ±.
                const eval::Uncertainty u =
                    eval::forceU(ayar->techizatOf(d.KTSKayit[1][k]), enBuyuk.orZero() * 1000);
                if (enBuyuk && u.U) {
                    satir[6] += QStringLiteral(" ±") + FormatFloat(QStringLiteral("0.00"), *u.U / 1000, a);
                    t.hucreEnKucuk = 4;
                }
            }
            if (kararlar) satir.append(KararIsareti(*kararlar, k, p.dil() == 2));
            satirlar.append(satir);
        }
        SutunluTablo(p, t, satirlar);
        // A nut is judged on its own proof load: no lot to speak of.
        if (kararlar) KararBlogu(p, *kararlar, false);
        UyariDipnotlariniYaz(p, 1, secim, YazilanYok);

        p.Y += 2 * p.CYuks;
        p.Y1 = p.Y;
        // The 12-point bold font must be set first, because YetkiliSatir1 is measured with its
        // text height.
        p.font(12, true);
        p.YetkiliSatir1 = p.YMax - 5 * p.c.textHeight(QStringLiteral("V"));
        SomunGrafikleri(p, d.CfgKayit.CokluGrafik.str() == QStringLiteral("1"), p.YetkiliSatir1);
    });
}

} // namespace kts::reports
