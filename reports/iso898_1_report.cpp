#include "reports/iso898_1_report.h"

#include "i18n/labels.h"
#include "model/stored_results.h"
#include "reports/report_kinds.h"
#include "reports/verdict_lines.h"
#include "reports/warning_footnote.h"

#include <algorithm>

namespace kts::reports {

using namespace kts::i18n;

QString Birlestir(const QString& a, const QString& b) {
    return a.trimmed() + QLatin1Char(' ') + b.trimmed();
}

std::array<std::array<QString, 2>, ISO8981KolonSayisi> ISO8981Basliklari(int dil) {
    const auto Y = [dil](int r) { return YaziciEtiketleri(r, dil); };
    const auto Q = [dil](int r) { return ISO8981Etiketleri(r, dil); };
    return {{
        {Q(24), {}},
        {Q(25).trimmed(), Q(26)},
        {Q(27), Q(28).trimmed()},
        {Birlestir(Q(7), Q(8)), Q(42)},
        {Birlestir(Y(62), Y(47)), QStringLiteral("mm")},
        // A bolt is tested whole: its stress area (the table's "Kesit"), not a turned diameter.
        {Y(64), QStringLiteral("mm2")},
        {Birlestir(Y(70), Y(52)), QStringLiteral("N/mm2")},
        {Birlestir(Y(71), Y(52)), QStringLiteral("N/mm2")},
        // The elongation after fracture under its symbol in the standard: the words would not fit.
        {QStringLiteral("A"), QStringLiteral("%")},
        {Y(70), QStringLiteral("(Min)N/mm2")},
        {Y(71), QStringLiteral("(Min)N/mm2")},
        {QStringLiteral("A"), QStringLiteral("(Min)%")},
    }};
}

std::array<QString, ISO8981KolonSayisi> ISO8981Satiri(const KayitData& R, const Ayiraclar& a) {
    const auto F = [&a](const char* p, double v) { return FormatFloat(QString::fromLatin1(p), v, a); };
    const StoredResults S = ReadStoredResults(R);
    const auto G = [&a](const char* p, const StoredValue& v) { return FormatStored(p, v, a); };
    // A needs the final length; the class's limit of A comes with the specimen table's row
    // (Malzeme_KopmaUzama), or from the grade when the row left it empty. A is printed to the one
    // decimal its verdict is judged at.
    const bool sonBoy = R.SonBoy > 0 && R.IlkBoy > 0;
    const QString sinirA =
        R.Malzeme_KopmaUzama.str().trimmed().isEmpty() ? R.Mlz.KopmaUzama.str() : R.Malzeme_KopmaUzama.str();
    return {
        R.NumunePaketNo.str(),   R.KullanimYeri.str(),   R.Mlz.MalzemeAdi.str(),
        F("0.0", R.YuklemeHizi), F("0.00", R.AnmaCapiB), F("0.00", R.KesitB),
        G("0.00", S.yield),      G("0.00", S.tensile),   sonBoy ? G("0.0", S.elongation) : QString(),
        R.Mlz.Akma.str(),        R.Mlz.Cekme.str(),      sinirA.trimmed(),
    };
}

int IlkYazilanSlot(Cardinal secilen) {
    for (int k = 1; k <= KullanilanSlot; ++k)
        if (secilen & (1u << (k - 1))) return k;
    return 0;
}

QString NumuneTanimlari(const Definitions& d, Secim secim) {
    QStringList tanimlar;
    for (int k : SeciliSlotlar(secim)) {
        const QString t = d.KTSKayit[1][k].KullanimYeri.str().trimmed();
        if (!t.isEmpty() && !tanimlar.contains(t)) tanimlar << t;
    }
    return tanimlar.join(QStringLiteral(", "));
}

void ISONumuneBlogu(ReportPage& p, Secim secim, int etiketler) {
    const auto Q = [&](int r) {
        return etiketler == 2 ? ISO8982Etiketleri(r, p.dil()) : ISO8981Etiketleri(r, p.dil());
    };
    const KayitData& C = p.d.Cekme_Calisan;
    // The date of the printed tests (a range when they span days), not of slot 1.
    p.numuneSatiri(Q(46), QStringLiteral(":  ") + DeneyTarihleri(p.d, secim));
    p.numuneSatiri(Q(44), QStringLiteral(": ") + C.Sahibi.str());
    // The description the customer window took (kept in Adresi); without one, the descriptions the
    // specimen windows keep with each printed test (M12x80 ...), each one once.
    const QString tanim = C.Adresi.str().trimmed();
    p.numuneSatiri(Q(45), QStringLiteral(": ") + (tanim.isEmpty() ? NumuneTanimlari(p.d, secim) : tanim));
    p.numuneSatiri(Q(27), QStringLiteral(": ") + C.Mlz.MalzemeAdi.str());
    p.numuneSatiri(p.etiket(40), QStringLiteral(": ") + C.TSE_Standardi.str());
}

TabloTanimi ISOTablosu(const ReportPage& p, const int* konumlar, int kolonSayisi, int ustKolon) {
    TabloTanimi t;
    t.punto = 8;
    t.grupBasligiYarimSatir = true;
    t.sollar.append(p.XGen / 200);
    t.ilkBaslikSol = 0;
    for (int i = 0; i < kolonSayisi; ++i) {
        t.sollar.append((konumlar[i] * p.XGen) / 280);
        t.ayiraclar.append({((konumlar[i] - 1) * p.XGen) / 280, i == ustKolon});
    }
    return t;
}

RaporSonucu ISO8981Raporu(platform::Canvas& canvas, const Definitions& d, const RaporIstegi& istek) {
    ReportPage p(canvas, d, istek);
    const Secim secim = istek.secim[1];
    p.gruplariKur(secim);
    return RaporuCiz(p, {.baslik = istek.baslik}, [&] {
        ISONumuneBlogu(p, secim, 1);
        p.Y += p.CYuks + p.AltBosluk;

        const RaporKararlari uygunluk(d, 1, secim, istek.kararlar, istek.belirsizlikler);
        const run::SayfaUygunlugu* kararlar = uygunluk.kararlar();
        // With the uncertainties the verdict column, when printed, is the last of the same layout.
        TabloTanimi t = uygunluk.uler()
                            ? ISOTablosu(p, ISO8981UluKonumlari.data(),
                                         int(ISO8981UluKonumlari.size()) - (kararlar ? 0 : 1), ISO8981IlkSinirKolonu)
                        : kararlar ? ISOTablosu(p, ISO8981KararliKonumlari.data(),
                                                int(ISO8981KararliKonumlari.size()), ISO8981IlkSinirKolonu)
                                   : ISOTablosu(p, ISO8981Konumlari.data(), int(ISO8981Konumlari.size()),
                                                ISO8981IlkSinirKolonu);
        const auto b = ISO8981Basliklari(p.dil());
        t.basliklar.append({p.etiket(1), QString()});
        for (const auto& s : b)
            t.basliklar.append({s[0], s[1]});
        if (kararlar) t.basliklar.append({p.tr("Karar", "Verdict"), QString()});
        t.grupBasliklari.append({t.sollar[4], {p.etiket(58)}, 8});
        t.grupBasliklari.append({t.sollar[ISO8981IlkSinirKolonu + 1], {p.etiket(59)}, 8});
        const Ayiraclar a{d.DecimalSeparator, d.ThousandSeparator};
        QVector<QStringList> satirlar;
        const unsigned yazilan = YazilanRe | YazilanRm;
        for (int k : SeciliSlotlar(secim)) {
            const auto s = ISO8981Satiri(d.KTSKayit[1][k], a);
            QStringList satir = QStringList{QString::number(k) + UyariIsareti(d, 1, k, yazilan)} +
                                QStringList(s.begin(), s.end());
            // ± U beside Re, Rm and A (the cells after the test number).
            if (BelirsizlikleriEkle(satir, uygunluk.uler(), k,
                                    {{7, eval::Property::Re, 2}, {8, eval::Property::Rm, 2}, {9, eval::Property::A, 1}},
                                    d.DecimalSeparator))
                t.hucreEnKucuk = 4;
            if (kararlar) satir.append(KararIsareti(*kararlar, k, p.dil() == 2));
            satirlar.append(satir);
        }
        SutunluTablo(p, t, satirlar);
        if (kararlar) KararBlogu(p, *kararlar);
        UyariDipnotlariniYaz(p, 1, secim, yazilan);

        p.Y += 2 * p.CYuks;
        p.Y1 = p.Y;
        p.font(12, true);
        p.YetkiliSatir1 = p.YMax - 5 * p.c.textHeight(QStringLiteral("V"));
        // No notes on this page: the chart may use all the room above the signatories.
        const int alt = p.YetkiliSatir1 - 2 * p.CYuks;
        if (p.d.CfgKayit.CokluGrafik.str() == QStringLiteral("1"))
            p.cokluGrafik(alt, alt);
        else
            p.tekliGrafik(alt, alt);
    });
}

} // namespace kts::reports
