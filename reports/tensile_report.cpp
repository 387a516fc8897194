// The tensile report of rebar tension tests (TS 708, ASTM A615M): header, sample block, one row per
// selected test, the stress-extension chart (one chart, or eight small ones by nominal diameter), the
// notes, three signatories, the disclaimer and the version tag in the frame.
#include "i18n/labels.h"
#include "reports/report_kinds.h"
#include "reports/verdict_lines.h"
#include "reports/warning_footnote.h"
#include "run/sonuclar.h"

#include <optional>

namespace kts::reports {
namespace {

// Column widths of the table in units of XGen div 291, from X0; the last column runs to the frame.
// Columns: test number, specimen number, grade, mass, nominal and specimen diameter, cross-section,
// first and last length, Agt, A, Re, Rm, Rm/Re, Re/Re,nom, then the grade's limits (Re, Rm, Rm/Re,
// Re/Re,nom, A, Agt, mass). The specimen number ties a printed row to its bar; the grade's name is
// given room for a name such as "A615M Grade 420". The limits are short texts ("420", "1.15"); their
// titles are set small enough to be whole.
constexpr int KolonSayisi = 22; // without the verdict column
constexpr int Genislik[KolonSayisi] = {8,  24, 34, 11, 11, 11, 13, 12, 13, 13, 12,
                                       13, 13, 10, 10, 11, 11, 11, 11, 11, 13, 15};
// With the verdicts: the specimen number and the grade give up room for the verdict column.
constexpr int KararliGenislik[KolonSayisi + 1] = {7,  20, 26, 11, 11, 11, 13, 12, 13, 13, 12, 13,
                                                  13, 10, 10, 11, 11, 11, 11, 11, 13, 10, 18};
// With the uncertainties (and the verdicts): the judged values' columns take "453.60 ±5.41" at
// 4 pt; the limits, the sizes and the names give up the room.
constexpr int UluGenislik[KolonSayisi + 1] = {6,  18, 22, 17, 9, 9, 11, 12, 12, 16, 16, 18,
                                             18, 14, 14, 9,  9, 9, 9,  7,  7,  9,  20};
// The first limit column and the first column of the measured values (for the group titles).
constexpr int IlkSinirKolonu = 15;
constexpr int IlkOlcumKolonu = 3;

// `uygunluk`: the page's verdicts, for the verdict column and for ± U beside the judged values.
void tablo(ReportPage& p, Secim secim, const RaporKararlari& uygunluk) {
    const run::SayfaUygunlugu* kararlar = uygunluk.kararlar();
    const run::SayfaUygunlugu* uler = uygunluk.uler();
    const KayitData& w = p.d.Cekme_Calisan;
    auto e = [&](int row) { return p.etiket(row); };
    p.Y += p.CYuks + p.AltBosluk;
    p.font(6, true);
    p.c.setFontColor(platform::Canvas::Black);
    p.c.setPen(platform::Canvas::Black, 1);
    p.UstBosluk = p.CYuks / 5;
    p.AltBosluk = p.CYuks / 8;
    const int U = p.XGen / 291;
    const int son = kararlar ? KolonSayisi : KolonSayisi - 1; // the last column
    int soldan[KolonSayisi + 2] = {};
    for (int k = 1; k <= son; ++k)
        soldan[k] = soldan[k - 1] + (uler      ? UluGenislik[k - 1]
                                     : kararlar ? KararliGenislik[k - 1]
                                                : Genislik[k - 1]);
    auto sol = [&](int k) { return p.X0 + soldan[k] * U; };
    // Room of column k's texts: up to the next column's separator.
    auto genislik = [&](int k) { return (k < son ? sol(k + 1) - 5 : p.XMax) - sol(k) - 3; };

    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    const int grup1 = sol(IlkOlcumKolonu), grup2 = sol(IlkSinirKolonu);
    p.yaz(grup1, p.Y, e(58), grup2 - grup1 - p.CYuks);
    p.yaz(grup2, p.Y, e(59), p.XMax - grup2 - 2);
    p.Y += 2 * p.CYuks;
    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    p.c.line(p.X0, p.Y + 3 * p.CYuks, p.XMax, p.Y + 3 * p.CYuks);

    const bool sekil2 = w.NumuneSekli == 2;
    const QString yok;
    const QString mm2 = QStringLiteral("mm2"), mm = QStringLiteral("mm"), yuzde = QStringLiteral("%");
    const QString n2 = QStringLiteral("N/mm2");
    const QString basliklar[KolonSayisi][3] = {
        {e(1), yok, yok},
        {e(3), e(4), yok}, // the specimen number
        {e(60), e(61), yok},
        {e(20), yok, QStringLiteral("kg/m")},
        {sekil2 ? e(88) : e(62), sekil2 ? yok : e(47), sekil2 ? mm : yok},
        {sekil2 ? e(89) : e(63), sekil2 ? yok : e(47), sekil2 ? mm : yok},
        {e(64), yok, mm2},
        {e(65), e(66), mm},
        {e(67), e(66), mm},
        {e(74), e(69), yuzde}, // Agt, beside the grade's limit in the same unit
        {e(49), e(69), yuzde},
        {e(70), e(52), n2},
        {e(71), e(52), n2},
        {e(71), QStringLiteral("  /  "), e(70)},
        {e(72), QStringLiteral("  /  "), e(73)},
        {e(70), QStringLiteral("Min"), n2},
        {e(71), QStringLiteral("Min"), n2},
        {e(71), QStringLiteral("  /"), e(70)},
        {e(72), QStringLiteral(" / "), e(73)},
        {e(49), e(69), QStringLiteral(" % ")},
        {e(74), e(69), QStringLiteral(" % ")},
        {e(20), QStringLiteral("min"), QStringLiteral("kg/m")},
    };
    for (int line = 0; line < 3; ++line) {
        p.yazKucult(p.X0 + 2, p.Y + line * p.CYuks, basliklar[0][line], sol(1) - 5 - p.X0 - 4, 4);
        for (int k = 1; k < KolonSayisi; ++k)
            p.yazKucult(sol(k), p.Y + line * p.CYuks, basliklar[k][line], genislik(k), 4);
    }
    if (kararlar) p.yazKucult(sol(KolonSayisi), p.Y, p.tr("Karar", "Verdict"), genislik(KolonSayisi), 4);

    p.c.setFontBold(false);
    const int adim = p.CYuks;
    // The judged values' columns and their properties and decimals: ± U beside the value.
    const struct {
        int kolon;
        eval::Property ozellik;
        int ondalik;
    } ulu[] = {{3, eval::Property::Mass, 3}, {9, eval::Property::Agt, 2},       {10, eval::Property::A, 2},
               {11, eval::Property::Re, 2},  {12, eval::Property::Rm, 2},       {13, eval::Property::RmRe, 2},
               {14, eval::Property::ReActNom, 2}};
    int satir = 0;
    for (int k : SeciliSlotlar(secim)) {
        const KayitData& R = p.d.KTSKayit[1][k];
        const eval::Value agt = run::Degerlendir(p.d, 1, R).Agt;
        const int y = p.Y + 4 * p.CYuks + satir * adim;
        p.yaz(p.X0 + p.XGen / 200, y, QString::number(k) + UyariIsareti(p.d, 1, k),
              sol(1) - 5 - p.X0 - p.XGen / 200 - 2);
        QString degerler[KolonSayisi] = {
            QString(),
            R.NumunePaketNo.str(),
            R.Mlz.MalzemeAdi.str(),
            p.sayi("0.000", R.KutleB),
            p.sayi("0.00", R.AnmaCapiB),
            p.sayi("0.00", R.NumuneCapiB),
            p.sayi("0.00", R.KesitB),
            p.sayi("0.00", R.IlkBoy),
            p.sayi("0.00", R.SonBoy),
            agt ? p.sayi("0.00", *agt) : QString(),
            p.sayi("0.00", ReadStoredResults(R).elongation),
            p.sayi("0.00", ReadStoredResults(R).yield),
            p.sayi("0.00", ReadStoredResults(R).tensile),
            p.sayi("0.00", ReadStoredResults(R).tensileYield),
            p.sayi("0.00", ReadStoredResults(R).yieldRatio),
            R.Mlz.Akma.str(),
            R.Mlz.Cekme.str(),
            R.Mlz.Cekme_Akma.str(),
            R.Mlz.DakmaKakma.str(),
            R.Mlz.KopmaUzama.str(),
            R.Mlz.MaxYukteUzama.str(),
            R.Mlz.Kutle.str(),
        };
        // Names (specimen number, grade) may go down to 4 pt to be whole; numbers keep 5 pt, with
        // their U 4 pt.
        bool uVar[KolonSayisi] = {};
        for (const auto& x : ulu) {
            const QString U = ArtiEksiU(uler, k, x.ozellik, x.ondalik, p.d.DecimalSeparator);
            if (U.isEmpty() || degerler[x.kolon].isEmpty()) continue;
            degerler[x.kolon] += QLatin1Char(' ') + U;
            uVar[x.kolon] = true;
        }
        for (int c = 1; c < KolonSayisi; ++c)
            p.yazKucult(sol(c), y, degerler[c], genislik(c), c <= 2 || uVar[c] ? 4 : 5);
        if (kararlar)
            p.yazKucult(sol(KolonSayisi), y, KararIsareti(*kararlar, k, p.dil() == 2), genislik(KolonSayisi));
        ++satir;
    }
    const int alt = p.Y + 4 * p.CYuks + satir * adim + p.CYuks / 2;
    for (int k = 1; k <= son; ++k)
        p.c.line(sol(k) - 5, p.Y, sol(k) - 5, alt);
    p.Y = alt;
    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    if (kararlar) KararBlogu(p, *kararlar);
    UyariDipnotlariniYaz(p, 1, secim);
}

} // namespace

RaporSonucu CekmeRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d, istek);
    const Secim secim = istek.secim[1];
    p.gruplariKur(secim);
    return RaporuCiz(p, {.baslik = istek.baslik, .feragat = true}, [&] {
        // Sample block and table.
        p.numuneBlogu(p.standartMetni(d.Cekme_Calisan.TestTipi == TestTipleri::ASTM_A615M),
                      DeneyTarihleri(d, secim));
        tablo(p, secim, RaporKararlari(d, 1, secim, istek.kararlar, istek.belirsizlikler));

        p.Y += 2 * p.CYuks;
        p.Y1 = p.Y;

        // The signatures' line, and the room the notes need below the chart.
        p.font(12, true);
        const int satir12 = p.c.textHeight(QStringLiteral("V"));
        p.YetkiliSatir1 = p.YMax - 7 * satir12;
        const int notlar = p.notYuksekligi();
        const int satir10 = p.c.textHeight(QStringLiteral("V"));
        const int sonSinir = p.YetkiliSatir1 - 4 * satir12 - satir10;
        const int altSinir = sonSinir - notlar;
        const int ustY = p.Y;
        if (d.CfgKayit.CokluGrafik.str() == QLatin1String("1"))
            p.cokluGrafik(altSinir, sonSinir);
        else
            p.tekliGrafik(altSinir, sonSinir);
        const int grafikAlti = p.Y > ustY ? p.Y : ustY;

        p.notlariYaz(grafikAlti + 4 * satir12, p.YetkiliSatir1);
    });
}

} // namespace kts::reports
