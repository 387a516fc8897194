#pragma once
// Workbooks for the report tests: TS 708 rebar tension tests of 12 mm B420C with known results and
// believable curves, and flat specimens.
#include "model/definitions.h"
#include "platform/canvas.h"
#include "platform/chart.h"
#include "reports/report_dispatch.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace kts::test {

// The frame of the one-page reports and the tensile table's column unit (291 to the width).
inline const int X0 = platform::Canvas::Mm(15), XMax = platform::Canvas::Mm(200);
inline const int Y0 = platform::Canvas::Mm(13), YMax = platform::Canvas::Mm(287);
inline const int XGen = XMax - X0;
inline const int U = XGen / 291;

// A request for the listed slots of page 1, with or without the verdicts.
inline reports::RaporIstegi Secili(std::initializer_list<int> slotlar, bool kararlar = true) {
    reports::RaporIstegi r;
    for (int k : slotlar)
        r.secim[1] |= reports::Secim(1) << (k - 1);
    r.kararlar = kararlar;
    return r;
}

// A force-extension curve of a rebar: elastic part, yield plateau, hardening to the peak, necking to
// the break. Forces in N, extensions in micrometres, `n` samples.
inline void CekmeEgrisi(KayitData& R, double kesit, double akma, double cekme, double kopmaMm, int n) {
    R.SonIndex = static_cast<Word>(n);
    const double eAkma = 600, ePlato = 2500, eTepe = kopmaMm * 1000 * 0.7, eSon = kopmaMm * 1000;
    for (int i = 1; i <= n; ++i) {
        const double e = eSon * i / n;
        double s;
        if (e < eAkma)
            s = akma * e / eAkma;
        else if (e < ePlato)
            s = akma;
        else if (e < eTepe)
            s = akma + (cekme - akma) * std::sin((e - ePlato) / (eTepe - ePlato) * 1.5707963);
        else
            s = cekme - (cekme - akma * 0.9) * std::pow((e - eTepe) / (eSon - eTepe), 2);
        R.Kuvvet[i] = static_cast<Integer>(std::lround(s * kesit));
        R.Kanal2[i] = static_cast<Integer>(std::lround(e));
    }
    for (int i = n + 1; i <= 5000; ++i)
        R.Kuvvet[i] = R.Kanal2[i] = 0;
}

// One finished TS 708 test in slot k of page 1 with the given results.
inline void DemirTesti(Definitions& d, int k, double cap, double cekme, double akma, double uzama,
                       const char* malzeme = "B420C") {
    KayitData& R = d.KTSKayit[1][k];
    R = d.Cekme_Calisan; // a test starts as a copy of the working record
    R.KayitDolu = 7;
    R.TestTab = 1;
    R.TestIndex = static_cast<Byte>(k);
    R.TestTipi = d.Cekme_Calisan.TestTipi;
    R.NumuneSekli = 1;
    R.Mlz.MalzemeAdi = QString::fromLatin1(malzeme);
    R.Mlz.Akma = QStringLiteral("420");
    R.Mlz.Cekme = QStringLiteral("500");
    R.Mlz.Cekme_Akma = QStringLiteral("1.15");
    R.Mlz.DakmaKakma = QStringLiteral("1.30");
    R.Mlz.KopmaUzama = QStringLiteral("10");
    R.Mlz.MaxYukteUzama = QStringLiteral("5");
    R.Mlz.Kutle = QStringLiteral("0.888");
    R.Mlz.NumuneTip = d.Cekme_Calisan.Mlz.NumuneTip;
    R.NumunePaketNo = QStringLiteral("P-%1").arg(k);
    R.KullanimYeri = QStringLiteral("Kolon");
    R.AnmaCapiB = cap;
    R.NumuneCapiB = cap;
    R.KutleB = 0.888;
    R.KesitB = std::round(3.14159265 * cap * cap / 4 * 100) / 100;
    R.IlkBoy = 10 * cap;
    R.KopmaUzamasi = uzama;
    R.SonBoy = R.IlkBoy * (1 + uzama / 100);
    R.Akma = akma;
    R.Cekme = std::round(cekme * 100);
    R.CekmeAkma = std::round(cekme / akma * 100);
    R.DAkmaKakma = std::round(akma / 420 * 100);
    R.MaxYukUzama = 9800;
    R.KKuvveti = static_cast<Integer>(std::lround(cekme * R.KesitB));
    CekmeEgrisi(R, R.KesitB, akma, cekme, 14.0 + k * 0.3, 2000);
}

// The working record and configuration of a laboratory printing TS 708 tests.
inline void Laboratuvar(Definitions& d, Byte tip = '@', Cardinal numuneTip = 1) {
    d.Cekme_Calisan.TestTipi = tip;
    d.Hasir_Calisan.TestTipi = 0;
    d.Cekme_Calisan.Mlz.NumuneTip = numuneTip;
    d.Cekme_Calisan.NumuneSekli = 1;
    KayitData& w = d.Cekme_Calisan;
    w.RaporNumarasi = QStringLiteral("2026/117");
    w.RaporTarihi = QStringLiteral("12.12.2026");
    w.Sahibi = QStringLiteral("Yılmaz İnşaat A.Ş.");
    w.Adresi = QStringLiteral("Atatürk Cad. No 5, Ankara");
    w.DenetimFirmasi = QStringLiteral("Güven Yapı Denetim");
    w.Pafta = QStringLiteral("0");
    w.Ada = QStringLiteral("12");
    w.Parsel = QStringLiteral("5");
    w.KullanimYeri = QStringLiteral("Kolon");
    w.Y1_Unvan = QStringLiteral("Deneyi yapan");
    w.Y1_Adi = QStringLiteral("Ali Demir");
    w.Y2_Unvan = QStringLiteral("Kontrol eden");
    w.Y2_Adi = QStringLiteral("Ayşe Kaya");
    w.Y3_Unvan = QStringLiteral("Laboratuvar müdürü");
    w.Y3_Adi = QStringLiteral("Mehmet Öz");
    ConfigData& c = d.CfgKayit;
    c.FirmaAdi1 = QStringLiteral("KTS YAPI MALZEMELERİ LABORATUVARI");
    c.FirmaAdi2 = QStringLiteral("Çekme ve Eğme Deneyleri Bölümü");
    c.FirmaAdres = QStringLiteral("Organize Sanayi Bölgesi 3. Cad. No 12 Ankara");
    c.FirmaTelefon = QStringLiteral("0312 555 12 34");
    c.FirmaWebMail = QStringLiteral("lab@kts.com.tr");
    c.Yetkili1_Unvan = w.Y1_Unvan.str();
    c.Yetkili1_Adi = w.Y1_Adi.str();
    c.Yetkili2_Unvan = w.Y2_Unvan.str();
    c.Yetkili2_Adi = w.Y2_Adi.str();
    c.Yetkili3_Unvan = w.Y3_Unvan.str();
    c.Yetkili3_Adi = w.Y3_Adi.str();
    for (int t = 1; t <= 31; ++t)
        d.Graph.Renk[t] = platform::DefaultSeriesColor(t);
}

// TS 708 with three tests of 12 mm B420C: strength 552.62, ratios 1.22 and 1.08, elongation 14.20.
inline std::unique_ptr<Definitions> UcDemirTesti() {
    auto d = std::make_unique<Definitions>();
    Laboratuvar(*d);
    for (int k = 1; k <= 3; ++k)
        DemirTesti(*d, k, 12, 552.62, 453.6, 14.20);
    return d;
}

} // namespace kts::test
