#include "reports/bend_report.h"

#include "i18n/labels.h"
#include "model/test_types.h"
#include "reports/column_table.h"
#include "reports/report_kinds.h"
#include "reports/warning_footnote.h"

#include <algorithm>

namespace kts::reports {

using i18n::YaziciEtiketleri;

std::array<std::array<QString, 3>, BukmeKolonSayisi> BukmeBasliklari(int dil, bool dortgen) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const QString mm = QStringLiteral("mm");
    return {{
        {Y(1), {}, {}},
        {Y(3), Y(4), {}},
        {Y(60), Y(61), {}},
        {dortgen ? Y(88) : Y(62), dortgen ? QString() : Y(47), mm},
        {dortgen ? Y(89) : Y(63), dortgen ? QString() : Y(47), mm},
        {Y(90), Y(91), mm},
        {Y(13), Y(14), QStringLiteral("mm/dk")},
        {Y(68), Y(51), QStringLiteral("kN")},
        {Y(92), Y(93), mm},
        {Y(92), Y(94), mm},
        {Y(95), Y(96), QStringLiteral("°")},
        {Y(97), Y(98), {}},
    }};
}

double UlasilanDeplasman(const KayitData& R) {
    const int n = std::clamp<int>(R.SonIndex, 0, NumuneSayisi);
    Integer enBuyuk = 0;
    for (int i = 1; i <= n; ++i)
        enBuyuk = std::max(enBuyuk, R.Kanal2[i]);
    return enBuyuk / 1000.0;
}

QString BukmeKarari(BukmeSonucu s, int dil) {
    switch (s) {
    case BukmeSonucu::Catlaksiz:
        return YaziciEtiketleri(99, dil);
    case BukmeSonucu::Catlakli:
        return YaziciEtiketleri(100, dil);
    case BukmeSonucu::Yok:
        break;
    }
    return {};
}

std::array<QString, BukmeKolonSayisi> BukmeSatiri(int k, const KayitData& R, const Ayiraclar& a, int dil) {
    const auto F = [&a](const char* p, double v) { return FormatFloat(QString::fromLatin1(p), v, a); };
    const bool bitti = (R.KayitDolu & KayitBitti) != 0;
    const BukmeMuayenesi m = BukmeMuayenesiOku(R);
    const std::optional<double> mandrel = MandrelCapi(R);
    return {
        QString::number(k),
        R.NumunePaketNo.str(),
        R.Mlz.MalzemeAdi.str(),
        F("0.00", R.AnmaCapiB),
        R.NumuneCapiB > 0 ? F("0.00", R.NumuneCapiB) : QString(),
        mandrel ? F("0.00", *mandrel) : QString(),
        F("0.0", R.YuklemeHizi),
        bitti ? F("0.00", R.KKuvveti / 1000.0) : QString(),
        F("0.00", R.IlkBoy),
        bitti ? F("0.00", UlasilanDeplasman(R)) : QString(),
        m.aci ? F("0", *m.aci) : QString(),
        BukmeKarari(m.sonuc, dil),
    };
}

namespace {

void BukmeNumuneBlogu(ReportPage& p, const QString& deneyTarihi) {
    const KayitData& w = p.d.Cekme_Calisan;
    QString rapor = QStringLiteral(":  ") + w.RaporNumarasi.str();
    if (!w.RaporTarihi.str().isEmpty()) rapor += QStringLiteral(" / ") + w.RaporTarihi.str();
    const int xSag = p.X0 + (11 * p.XGen) / 21;
    p.deneyTarihiYaz(xSag, p.Y, deneyTarihi);
    p.numuneSatiri(p.etiket(54), rapor, xSag - p.CYuks / 2);
    p.numuneSatiri(p.etiket(33), QStringLiteral(": ") + w.Sahibi.str());
    p.numuneSatiri(p.etiket(34), QStringLiteral(": ") + w.Adresi.str());
    const int xPafta = p.X0 + (12 * p.XGen) / 21 + p.CYuks / 8;
    const int xPaftaDeger = p.X0 + (15 * p.XGen) / 21 + p.CYuks / 4;
    const int y = p.Y;
    p.numuneSatiri(p.etiket(35), QStringLiteral(": ") + w.DenetimFirmasi.str(), xPafta - p.CYuks / 2);
    p.yaz(xPafta, y, p.etiket(36), xPaftaDeger - xPafta - p.CYuks / 8);
    p.yaz(xPaftaDeger, y, QStringLiteral(": ") + ReportPage::haritaReferansi(w),
          p.XMax - xPaftaDeger - p.CYuks / 4);
    // The bend page keeps no standard text of its own (its field shows the maximum displacement):
    // the standard of the bend test, and the grade.
    const QString yazilan = w.TSE_Standardi.str().trimmed();
    const bool kendi = !yazilan.isEmpty() && yazilan != StandartMetni(SecilenTur(p.d), p.dil());
    const QString standart = kendi ? yazilan : p.etiket(101);
    p.numuneSatiri(p.etiket(40), QStringLiteral(": ") + standart);
}

void BukmeTablosu(ReportPage& p, Secim secim) {
    const bool dortgen = (p.d.Cekme_Calisan.Mlz.NumuneTip & 2) != 0;
    TabloTanimi t;
    t.punto = 7;
    const auto b = BukmeBasliklari(p.dil(), dortgen);
    for (int i = 0; i < BukmeKolonSayisi; ++i) {
        t.sollar.append((BukmeKonumlari[std::size_t(i)] * p.XGen) / 280);
        t.basliklar.append({b[std::size_t(i)][0], b[std::size_t(i)][1], b[std::size_t(i)][2]});
        if (i > 0) t.ayiraclar.append({t.sollar.back() - 5, false});
    }
    t.grupBasliklari.append({t.sollar[3], {p.etiket(58)}, 8});
    const Ayiraclar a{p.d.DecimalSeparator, p.d.ThousandSeparator};
    QVector<QStringList> satirlar;
    for (int k : SeciliSlotlar(secim)) {
        const auto s = BukmeSatiri(k, p.d.KTSKayit[1][k], a, p.dil());
        satirlar.append(QStringList(s.begin(), s.end()));
        satirlar.back()[0] += UyariIsareti(p.d, 1, k, YazilanYok);
    }
    SutunluTablo(p, t, satirlar);
    p.font(6, false);
    p.Y += p.CYuks / 3;
    p.yaz(p.X0 + 2, p.Y, p.etiket(102), p.XGen - 4);
    p.Y += p.CYuks + p.CYuks / 4;
    // The press's marks (a bend test is judged by eye: no value of the curve is printed).
    UyariDipnotlariniYaz(p, 1, secim, YazilanYok);
}

// Force (kN) over the displacement (mm) of every printed test, in one chart.
void BukmeGrafigi(ReportPage& p, Secim secim, int altSinir) {
    const Sayfa& sayfa = p.d.KTSKayit[1];
    Integer kuvvet = 0, yol = 0;
    const QVector<int> slotlar = SeciliSlotlar(secim);
    for (int t : slotlar) {
        const KayitData& R = sayfa[t];
        const int n = std::clamp<int>(R.SonIndex, 0, NumuneSayisi);
        for (int i = 1; i <= n; ++i) {
            kuvvet = std::max(kuvvet, R.Kuvvet[i]);
            yol = std::max(yol, R.Kanal2[i]);
        }
    }
    int width = (70 * p.XGen) / 100;
    int height = (width * 9) / 16;
    p.font(12, true);
    const double f = ReportPage::sigmaOrani(height, altSinir - 2 * p.CYuks - p.Y);
    if (f <= 0) {
        p.uyar(p.tr("Grafik sayfaya sığmadığı için basılmadı.",
                    "The chart did not fit on the page and was left out."));
        return;
    }
    if (f < 1) {
        width = int(width * f);
        height = int(height * f);
        p.uyar(p.tr("Grafik sayfaya sığması için küçültüldü.", "The chart was reduced to fit on the page."));
    }
    const GrafikKutusu k = GrafikKutusu::At(p.X0 + (p.XGen - width) / 2, p.Y, width, height);
    GrafikOlcegi o;
    o.yMax = Elliye(OlcekDegeri(kuvvet / 1000.0, true));
    o.xMax = yol;
    o.xEtiketMax = (yol / 10) / 100.0;
    o.yBirim = p.etiket(17);
    o.xBirim = QStringLiteral("(mm)");
    o.bos = kuvvet == 0;
    p.eksenler(k, o);
    for (int t : slotlar) {
        const KayitData& R = sayfa[t];
        const int n = std::clamp<int>(R.SonIndex, 0, NumuneSayisi);
        QVector<QPointF> noktalar;
        noktalar.reserve(n);
        for (int i = 1; i <= n; ++i)
            noktalar.append(QPointF(R.Kanal2[i], R.Kuvvet[i] / 1000.0));
        p.egri(k, o, noktalar, p.renk(t), QString::number(t));
    }
    p.Y = k.Graph1Y0;
}

} // namespace

RaporSonucu BukmeRaporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d, istek);
    const Secim secim = istek.secim[1];
    return RaporuCiz(p, {.baslik = istek.baslik, .imzaSatirlari = 5, .feragat = true}, [&] {
        BukmeNumuneBlogu(p, DeneyTarihleri(d, secim));
        p.Y += p.CYuks + p.AltBosluk;
        BukmeTablosu(p, secim);
        p.Y += 2 * p.CYuks;
        p.Y1 = p.Y;
        const int notlar = p.notYuksekligi();
        p.font(12, true);
        const int satir = p.CYuks;
        BukmeGrafigi(p, secim, p.YetkiliSatir1 - notlar - 4 * satir);
        p.notlariYaz(p.Y + 3 * satir, p.YetkiliSatir1);
    });
}

} // namespace kts::reports
