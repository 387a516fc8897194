// The tensile report of flat (rectangular) specimens: the tensile report's header and frame, a table
// of width and thickness with strengths, one chart of at most six curves in three pairs, and the
// notes; no signatories and no disclaimer.
#include "i18n/labels.h"
#include "reports/report_kinds.h"
#include "reports/verdict_lines.h"
#include "reports/warning_footnote.h"

#include <algorithm>
#include <cmath>

namespace kts::reports {
namespace {

// Column positions in 280ths of XGen from X0.
constexpr int DuzKolon[11] = {0, 12, 48, 68, 128, 149, 170, 191, 212, 233, 254};
// With the uncertainties: the strengths and the elongation take "22.500 ±1.234"; the place of use
// and the sizes give up the room.
constexpr int UluKolonlar[11] = {0, 12, 40, 58, 94, 112, 130, 158, 186, 216, 248};

// With `uler`, ± U beside the strengths and the elongation.
void tablo(ReportPage& p, Secim secim, const run::SayfaUygunlugu* uler) {
    auto e = [&](int row) { return p.etiket(row); };
    auto m = [&](int row) { return i18n::MainFormEtiketleri(row, p.dil()); };
    p.Y += p.CYuks + p.AltBosluk;
    p.font(8, true);
    p.c.setFontColor(platform::Canvas::Black);
    p.c.setPen(platform::Canvas::Black, 1);
    const int* Kolon = uler ? UluKolonlar : DuzKolon;
    auto sol = [&](int k) { return p.X0 + (Kolon[k] * p.XGen) / 280; };
    auto ayirac = [&](int k) { return p.X0 + ((Kolon[k] - 1) * p.XGen) / 280; };
    auto genislik = [&](int k) { return (k < 10 ? ayirac(k + 1) : p.XMax) - sol(k) - 3; };

    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    p.yaz(sol(1), p.Y, p.tr("Test sonuçları", "Test results"), sol(9) - sol(1) - p.CYuks);
    p.yaz(sol(9), p.Y, e(59), p.XMax - sol(9) - 2);

    p.font(6, true);
    p.Y += 2 * p.CYuks;
    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    p.c.line(p.X0, p.Y + 3 * p.CYuks, p.XMax, p.Y + 3 * p.CYuks);
    const QString yok, mm = QStringLiteral("mm"), yuzde = QStringLiteral("%");
    const QString basliklar[11][3] = {
        {e(1), yok, yok},
        {e(60), e(61), yok}, // "Çelik" over "sınıfı": the grade
        {p.tr("Numune", "Sample"), p.tr("numarası", "number"), yok},
        {m(102), m(103), yok},
        {p.tr("Genişlik", "Width"), yok, mm},
        {p.tr("Kalınlık", "Thickness"), yok, mm},
        // Strengths ("Dayanım") in N/mm2, not forces.
        {e(70), e(52), e(31)},
        {e(71), e(52), e(31)},
        {e(49), e(69), yuzde},
        {e(70), e(52), e(31)},
        {e(71), e(52), e(31)},
    };
    const int noX = p.X0 + 2 * (p.XGen / 200);
    for (int line = 0; line < 3; ++line) {
        p.yazKucult(noX, p.Y + line * p.CYuks, basliklar[0][line], ayirac(1) - noX - 3);
        for (int k = 1; k <= 10; ++k)
            p.yazKucult(sol(k), p.Y + line * p.CYuks, basliklar[k][line], genislik(k));
    }

    p.c.setFontBold(false);
    const int adim = p.CYuks + p.CYuks / 4;
    int y = p.Y + 3 * p.CYuks + p.CYuks / 4;
    for (int k : SeciliSlotlar(secim)) {
        const KayitData& R = p.d.KTSKayit[1][k];
        p.yaz(noX, y, QString::number(k) + UyariIsareti(p.d, 1, k, YazilanRe | YazilanRm), ayirac(1) - noX - 3);
        QStringList degerler = {
            QString(),
            R.Mlz.MalzemeAdi.str(),
            R.NumunePaketNo.str(),
            R.KullanimYeri.str(),
            p.sayi("00.00", R.AnmaCapiB), // the width with two digits before the point
            p.sayi("0.00", R.NumuneCapiB),
            p.sayi("0.00", ReadStoredResults(R).yield),
            p.sayi("0.00", ReadStoredResults(R).tensile),
            p.sayi("0.000", ReadStoredResults(R).elongation),
            R.Mlz.Akma.str(),
            R.Mlz.Cekme.str(),
        };
        // (A's U to the two decimals its verdict is judged at.)
        const bool ulu = BelirsizlikleriEkle(
            degerler, uler, k,
            {{6, eval::Property::Re, 2}, {7, eval::Property::Rm, 2}, {8, eval::Property::A, 2}},
            p.d.DecimalSeparator);
        for (int c = 1; c <= 10; ++c)
            p.yazKucult(sol(c), y, degerler[c], genislik(c), ulu ? 4 : 5);
        y += adim;
    }
    const int alt = y;
    for (int k = 1; k <= 10; ++k)
        p.c.line(ayirac(k), p.Y, ayirac(k), alt);
    p.Y = alt;
    p.c.line(p.X0, p.Y, p.XMax, p.Y);
}

} // namespace

RaporSonucu DortgenRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d, istek);
    const Secim secim = istek.secim[1];
    // Three pairs of tests for the chart: the first six chosen.
    const QVector<int> secili = SeciliSlotlar(secim);
    const QVector<int> slotlar = secili.mid(0, 6);
    const QVector<int> ilkCift = secili.mid(0, 2);
    QStringList egrisiz;
    for (int k : secili.mid(6))
        egrisiz << QString::number(k);
    if (!egrisiz.isEmpty())
        p.uyar(p.tr("Grafikte en çok altı eğri vardır; eğrisi çizilmeyen testler: ",
                    "The chart holds at most six curves; tests without a curve: ") +
               egrisiz.join(QStringLiteral(", ")));

    // This page has no signatories: their line only bounds the notes.
    return RaporuCiz(p, {.baslik = istek.baslik, .imzaSatirlari = 5, .yetkililer = false}, [&] {
        const int satir12 = (p.YMax - p.YetkiliSatir1) / 5; // a line of the 12 pt font
        p.numuneBlogu(p.standartMetni(false), DeneyTarihleri(d, secim));
        // This page prints no verdicts; their judging gives the uncertainties.
        const RaporKararlari uygunluk(d, 1, secim, false, istek.belirsizlikler);
        tablo(p, secim, uygunluk.uler());
        UyariDipnotlariniYaz(p, 1, secim, YazilanRe | YazilanRm);
        p.Y += p.CYuks;
        p.Y1 = p.Y;

        // Scales: the first pair sets them; a curve of the other pairs above that scale widens it, so that
        // no curve loses its top.
        double maxGerilme = 0, maxKuvvet = 0, kesit = 0;
        Integer maxUzunluk = 0;
        for (int t : ilkCift) {
            const KayitData& r = d.KTSKayit[1][t];
            for (int j = 1; j <= 5000; ++j) {
                maxKuvvet = std::max<double>(maxKuvvet, r.Kuvvet[j]);
                maxUzunluk = std::max(maxUzunluk, r.Kanal2[j]);
            }
            kesit = r.KesitB;
        }
        if (kesit > 0) maxGerilme = std::round(maxKuvvet / kesit);
        for (int t : slotlar) {
            const KayitData& r = d.KTSKayit[1][t];
            if (!(r.KesitB > 0)) continue;
            const int n = std::clamp<int>(r.SonIndex, 0, 5000);
            for (int j = 1; j <= n; ++j) {
                if (r.Kuvvet[j] / r.KesitB > maxGerilme) {
                    maxGerilme = std::ceil(r.Kuvvet[j] / r.KesitB);
                }
                maxUzunluk = std::max(maxUzunluk, r.Kanal2[j]);
            }
        }

        // The chart, shrunk to leave the notes their room above the page foot.
        int width = (70 * p.XGen) / 100;
        int height = (100 * width) / 161;
        const int notlar = p.notYuksekligi();
        const int satir10 = p.c.textHeight(QStringLiteral("V"));
        const int sonSinir = p.YetkiliSatir1 - 4 * satir12 - satir10;
        double f = ReportPage::sigmaOrani(height, sonSinir - notlar - p.Y);
        if (f == 0) f = ReportPage::sigmaOrani(height, sonSinir - p.Y);
        int grafikAlti = p.Y;
        if (f == 0) {
            p.uyar(p.tr("Grafik için sayfada yer kalmadı; grafik basılmadı.",
                        "No room was left for the chart; it was left out."));
        } else {
            if (f < 1) {
                p.uyar(p.tr("Grafik notlara yer kalsın diye küçültüldü.",
                            "The chart was made smaller to leave room for the notes."));
                width = static_cast<int>(width * f);
                height = (100 * width) / 161;
            }
            const GrafikKutusu k = GrafikKutusu::At(p.X0 + (p.XGen - width) / 2, p.Y, width, height);
            GrafikOlcegi o;
            o.yMax = Elliye(OlcekDegeri(maxGerilme));
            o.xMax = maxUzunluk;
            o.xEtiketMax = (maxUzunluk / 10) / 100.0;
            o.yBirim = p.etiket(31); // the axis shows strengths: N/mm2
            o.xBirim = QStringLiteral("mm");
            p.eksenler(k, o);
            for (int t : slotlar)
                p.egri(k, o, p.gerilmeEgrisi(d.KTSKayit[1][t], t), p.renk(t), QString::number(t));
            grafikAlti = k.Graph1Y0;
        }

        p.notlariYaz(grafikAlti + 4 * satir12, p.YetkiliSatir1);
    });
}

} // namespace kts::reports
