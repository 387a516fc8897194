// The tensile report of rebar tension tests (TS 708, ASTM A615M): header, sample block, one row per
// selected test, the stress-extension chart (one chart, or eight small ones by nominal diameter), the
// notes, three signatories, the disclaimer and the version tag in the frame.
#include "i18n/labels.h"
#include "reports/report_kinds.h"
#include "reports/verdict_lines.h"
#include "run/sonuclar.h"

#include <optional>

namespace kts::reports {
namespace {

// Column lefts of the table in units of XGen div 291, from X0; the table's last column ends at
// 291 units.
constexpr int Kolon[21] = {0,   8,   20,  32,  44,  57,  71,  85,  99,  113, 127,
                           143, 159, 173, 187, 201, 215, 230, 245, 260, 275};
// With the verdicts: the grade's limit columns (short texts such as "420" or "1.15") give room to a
// verdict column at the right, each keeping enough for its English title at 5 pt; the measured
// values keep theirs.
constexpr int KararliKolon[22] = {0,   8,   20,  32,  44,  57,  71,  85,  99,  113, 127,
                                  143, 159, 173, 187, 198, 211, 224, 237, 249, 265, 276};

void tablo(ReportPage& p, Secim secim, const run::SayfaUygunlugu* kararlar) {
    const KayitData& w = p.d.Cekme_Calisan;
    const int dil = p.dil();
    auto e = [&](int row) { return p.etiket(row); };
    p.Y += p.CYuks + p.AltBosluk;
    p.font(6, true);
    p.c.setFontColor(platform::Canvas::Black);
    p.c.setPen(platform::Canvas::Black, 1);
    p.UstBosluk = p.CYuks / 5;
    p.AltBosluk = p.CYuks / 8;
    const int U = p.XGen / 291;
    const int son = kararlar ? 21 : 20; // the last column
    auto sol = [&](int k) { return p.X0 + (kararlar ? KararliKolon[k] : Kolon[k]) * U; };
    // Room of column k's texts: up to the next column's separator.
    auto genislik = [&](int k) { return (k < son ? sol(k + 1) - 5 : p.XMax) - sol(k) - 3; };

    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    const int grup1 = p.X0 + (43 * p.XGen) / 280, grup2 = p.X0 + (204 * p.XGen) / 280;
    p.yaz(grup1, p.Y, e(58), grup2 - grup1 - p.CYuks);
    p.yaz(grup2, p.Y, e(59), p.XMax - grup2 - 2);
    p.Y += 2 * p.CYuks;
    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    p.c.line(p.X0, p.Y + 3 * p.CYuks, p.XMax, p.Y + 3 * p.CYuks);

    const bool sekil2 = w.NumuneSekli == 2;
    const QString yok;
    const QString mm2 = QStringLiteral("mm2"), mm = QStringLiteral("mm"), nmm2 = e(52),
                  yuzde = QStringLiteral("%");
    const QString n2 = QStringLiteral("N/mm2");
    const QString basliklar[21][3] = {
        {e(1), yok, yok},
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
        {QStringLiteral("D.Akma"), QStringLiteral("  /  "), QStringLiteral("K.Akma")},
        {e(70), QStringLiteral("Min"), n2},
        {e(71), QStringLiteral("Min"), n2},
        {e(71), QStringLiteral("  /"), e(70)},
        {e(72), QStringLiteral(" / "), e(73)},
        {e(49), e(69), QStringLiteral(" % ")},
        {e(74), e(69), QStringLiteral(" % ")},
        {e(20), QStringLiteral("min"), QStringLiteral("kg/m")},
    };
    Q_UNUSED(nmm2);
    Q_UNUSED(dil);
    for (int line = 0; line < 3; ++line) {
        p.yazKucult(p.X0 + 2, p.Y + line * p.CYuks, basliklar[0][line], sol(1) - 5 - p.X0 - 4);
        for (int k = 1; k <= 20; ++k)
            p.yazKucult(sol(k), p.Y + line * p.CYuks, basliklar[k][line], genislik(k));
    }
    if (kararlar) p.yazKucult(sol(21), p.Y, p.tr("Karar", "Verdict"), genislik(21));

    p.c.setFontBold(false);
    int r = 4;
    for (int k : SeciliSlotlar(secim)) {
        const KayitData& R = p.d.KTSKayit[1][k];
        const eval::Value agt = run::Degerlendir(p.d, 1, R).Agt;
        const int y = p.Y + r * p.CYuks;
        p.yaz(p.X0 + p.XGen / 200, y, QString::number(k), sol(1) - 5 - p.X0 - p.XGen / 200 - 2);
        const QString degerler[21] = {
            QString(),
            R.Mlz.MalzemeAdi.str(),
            p.sayi("0.000", R.KutleB),
            p.sayi("0.00", R.AnmaCapiB),
            p.sayi("0.00", R.NumuneCapiB),
            p.sayi("0.00", R.KesitB),
            p.sayi("0.0", R.IlkBoy),
            p.sayi("0.00", R.SonBoy),
            agt ? p.sayi("0.00", *agt) : QString(),
            p.sayi("0.00", R.KopmaUzamasi),
            p.sayi("0.00", R.Akma),
            p.sayi("0.00", R.Cekme / 100),
            p.sayi("0.00", R.CekmeAkma / 100),
            p.sayi("0.00", R.DAkmaKakma / 100),
            R.Mlz.Akma.str(),
            R.Mlz.Cekme.str(),
            R.Mlz.Cekme_Akma.str(),
            R.Mlz.DakmaKakma.str(),
            R.Mlz.KopmaUzama.str(),
            R.Mlz.MaxYukteUzama.str(),
            R.Mlz.Kutle.str(),
        };
        for (int c = 1; c <= 20; ++c)
            p.yazKucult(sol(c), y, degerler[c], genislik(c));
        if (kararlar) p.yazKucult(sol(21), y, KararIsareti(*kararlar, k, p.dil() == 2), genislik(21));
        ++r;
    }
    const int alt = p.Y + r * p.CYuks + p.CYuks / 2;
    for (int k = 1; k <= son; ++k)
        p.c.line(sol(k) - 5, p.Y, sol(k) - 5, alt);
    p.Y = alt;
    p.c.line(p.X0, p.Y, p.XMax, p.Y);
    if (kararlar) KararBlogu(p, *kararlar);
}

} // namespace

RaporSonucu CekmeRaporu(platform::Canvas& canvas, Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d);
    const Secim secim = istek.secim[1];
    p.gruplariKur(secim);
    if (!p.basla(istek.baslik.isEmpty() ? p.isBasligi() : istek.baslik)) return p.sonuc();

    // Header, sample block and table.
    p.baslik();
    p.numuneBlogu(p.standartMetni(d.Cekme_Calisan.TestTipi == TestTipleri::ASTM_A615M));
    const std::optional<run::SayfaUygunlugu> kararlar = RaporKararlari(d, 1, secim, istek.kararlar);
    tablo(p, secim, kararlar ? &*kararlar : nullptr);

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
    p.yetkililer(p.YetkiliSatir1);
    p.feragat();
    p.cerceve();
    p.bitir();
    return p.sonuc();
}

} // namespace kts::reports
