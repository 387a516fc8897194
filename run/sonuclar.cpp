#include "run/sonuclar.h"

#include "model/numbers.h"
#include "model/test_types.h"
#include "run/results.h"

#include <QDateTime>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>

namespace kts::run {

namespace {

// The codes in Malzeme_yedek2: short, plain ASCII, never a number, so a stray old value reads as
// "as read".
constexpr const char* KodUst = "ReH";
constexpr const char* KodAlt = "ReL";
constexpr const char* KodRp = "Rp0.2";
constexpr const char* KodElle = "manuel";
constexpr const char* KodOtomatik = "oto";

// Which results routine of the table a slot belongs to: each stores its own fields.
using Sutun = SonucTuru;

Sutun SutunTuru(const Definitions& d, int sayfa) {
    return SecilenTur(d).sayfa(sayfa).sonuc;
}

// The yield the ratio D.Akma/K.Akma (and a mesh joint's required strength) is taken over when the
// grade states none, as the table always took it. It is never written into the grade: the verdict
// judges only against limits the grade has.
constexpr double VarsayilanKarakteristikAkma = 400;

// The grade's characteristic yield from the record's limits, or VarsayilanKarakteristikAkma.
std::optional<double> KarakteristikAkma(const Definitions& d, const KayitData& R) {
    if (R.Mlz.Akma.empty()) return VarsayilanKarakteristikAkma;
    const auto y = StrToFloat(R.Mlz.Akma.str(), Ayiraclar{d.DecimalSeparator, d.ThousandSeparator});
    if (!y || *y <= 0) return std::nullopt;
    return *y;
}

AkmaKaynagi KaynakOf(eval::Method m) {
    switch (m) {
    case eval::Method::UpperYield:
        return AkmaKaynagi::UstAkma;
    case eval::Method::LowerYield:
        return AkmaKaynagi::AltAkma;
    case eval::Method::ProofStrength:
        return AkmaKaynagi::Rp02;
    default:
        return AkmaKaynagi::Okunan;
    }
}

// The stored results this path writes, with the archive's names for them.
struct Kayitli {
    const char* ad;
    QString (*oku)(const KayitData&);
};
QString Sayi(double v) {
    return QString::number(v, 'g', 12);
}
const Kayitli KayitliDegerler[] = {
    {"max-force", [](const KayitData& R) { return Sayi(R.KKuvveti); }},
    {"ext-at-max-force", [](const KayitData& R) { return Sayi(R.MaxYukUzama); }},
    {"strength", [](const KayitData& R) { return Sayi(R.Dayanim); }},
    // As shown and printed, not as the record keeps them: the tensile strength in N/mm² (the
    // anchor bolt's peak in kN), the ratios as ratios.
    {"tensile", [](const KayitData& R) { return Sayi(ReadStoredResults(R).tensile.orZero()); }},
    {"elongation", [](const KayitData& R) { return Sayi(R.KopmaUzamasi); }},
    {"yield", [](const KayitData& R) { return Sayi(R.Akma); }},
    {"yield-source", [](const KayitData& R) { return R.Malzeme_yedek2.str(); }},
    {"tensile-yield-ratio",
     [](const KayitData& R) { return Sayi(ReadStoredResults(R).tensileYield.orZero()); }},
    {"yield-ratio", [](const KayitData& R) { return Sayi(ReadStoredResults(R).yieldRatio.orZero()); }},
    {"weld-strength", [](const KayitData& R) { return Sayi(R.KaynakDayanimi); }},
};
constexpr std::size_t KayitliSayisi = std::size(KayitliDegerler);

std::array<QString, KayitliSayisi> Degerler(const KayitData& R) {
    std::array<QString, KayitliSayisi> v;
    for (std::size_t i = 0; i < KayitliSayisi; ++i)
        v[i] = KayitliDegerler[i].oku(R);
    return v;
}

eval::Evaluation SonuclariYazGercek(Definitions& d, int sayfa, int slot, AkmaPolitikasi p);

} // namespace

AkmaKaynagi AkmaKaynagiOku(const KayitData& R) {
    const QString k = R.Malzeme_yedek2.str();
    if (k == QLatin1String(KodUst)) return AkmaKaynagi::UstAkma;
    if (k == QLatin1String(KodAlt)) return AkmaKaynagi::AltAkma;
    if (k == QLatin1String(KodRp)) return AkmaKaynagi::Rp02;
    if (k == QLatin1String(KodElle)) return AkmaKaynagi::Elle;
    if (k == QLatin1String(KodOtomatik)) return AkmaKaynagi::Otomatik;
    return AkmaKaynagi::Okunan;
}

void AkmaKaynagiYaz(KayitData& R, AkmaKaynagi k) {
    const char* kod = "";
    switch (k) {
    case AkmaKaynagi::UstAkma:
        kod = KodUst;
        break;
    case AkmaKaynagi::AltAkma:
        kod = KodAlt;
        break;
    case AkmaKaynagi::Rp02:
        kod = KodRp;
        break;
    case AkmaKaynagi::Elle:
        kod = KodElle;
        break;
    case AkmaKaynagi::Otomatik:
        kod = KodOtomatik;
        break;
    case AkmaKaynagi::Okunan:
        break;
    }
    R.Malzeme_yedek2 = QString::fromLatin1(kod);
}

QString AkmaKaynagiMetni(AkmaKaynagi k, int dil) {
    const bool tr = dil != 2; // 1 Turkish, 2 English, as DilSecenek
    switch (k) {
    case AkmaKaynagi::UstAkma:
        return tr ? QStringLiteral("otomatik, üst akma ReH") : QStringLiteral("automatic, upper yield ReH");
    case AkmaKaynagi::AltAkma:
        return tr ? QStringLiteral("otomatik, alt akma ReL") : QStringLiteral("automatic, lower yield ReL");
    case AkmaKaynagi::Rp02:
        return tr ? QStringLiteral("otomatik, Rp0,2") : QStringLiteral("automatic, Rp0.2");
    case AkmaKaynagi::Elle:
        return tr ? QStringLiteral("elle (grafikten)") : QStringLiteral("manual (from the chart)");
    case AkmaKaynagi::Otomatik:
        return tr ? QStringLiteral("otomatik, bulunamadı") : QStringLiteral("automatic, not found");
    case AkmaKaynagi::Okunan:
        break;
    }
    return tr ? QStringLiteral("dosyada kayıtlı") : QStringLiteral("as stored in the file");
}

eval::Kind DegerlendirmeTuru(const Definitions& d, int sayfa) {
    switch (SutunTuru(d, sayfa)) {
    case Sutun::CelikCekme:
    case Sutun::HCekme:
        return eval::Kind::Rebar;
    case Sutun::Ibobulon:
        return eval::Kind::AnchorBolt;
    case Sutun::ISO8981:
        return eval::Kind::Bolt;
    default:
        return eval::Kind::ForceOnly;
    }
}

eval::Input DegerlendirmeGirdisi(const KayitData& R, eval::Kind k) {
    eval::Input in;
    const std::size_t n = std::size_t(OkunabilirSonIndex(R));
    in.force = std::span<const std::int32_t>(R.Kuvvet.data(), n);
    in.extension = std::span<const std::int32_t>(R.Kanal2.data(), n);
    // The anchor bolt's strength and yield are forces: its curve is evaluated per newton.
    in.S0 = k == eval::Kind::AnchorBolt ? 1.0 : R.KesitB;
    in.L0 = R.IlkBoy;
    in.Lu = R.SonBoy;
    in.broke = (R.KayitDolu & KayitBitti) != 0;
    in.kind = k;
    return in;
}

eval::Evaluation Degerlendir(const Definitions& d, int sayfa, const KayitData& R) {
    const eval::Kind k = DegerlendirmeTuru(d, sayfa);
    return eval::evaluate(DegerlendirmeGirdisi(R, k));
}

eval::Evaluation SonuclariYaz(Definitions& d, int sayfa, int slot, AkmaPolitikasi p, ResultCause neden) {
    const KayitData& R = d.KTSKayit[sayfa][slot];
    const auto once = Degerler(R);
    const eval::Evaluation ev = SonuclariYazGercek(d, sayfa, slot, p);
    const auto sonra = Degerler(R);
    const qint64 an = QDateTime::currentMSecsSinceEpoch();
    for (std::size_t i = 0; i < KayitliSayisi; ++i) {
        if (once[i] != sonra[i])
            d.ResultChanges.push_back(
                {sayfa, slot, QString::fromLatin1(KayitliDegerler[i].ad), once[i], sonra[i], neden, an});
    }
    return ev;
}

namespace {

eval::Evaluation SonuclariYazGercek(Definitions& d, int sayfa, int slot, AkmaPolitikasi p) {
    KayitData& R = d.KTSKayit[sayfa][slot];
    const eval::Evaluation ev = Degerlendir(d, sayfa, R);
    if (R.KayitDolu == 0) return ev;
    const Sutun tur = SutunTuru(d, sayfa);

    if (tur == Sutun::HKaynak) {
        // The weld page stores the shear force the joint must reach under TS 4559 (the welded-mesh
        // standard of this test type): 0.35 × the nominal section of the transverse wire × the
        // grade's characteristic yield, in N.
        if (const auto y = KarakteristikAkma(d, R)) {
            const double r = R.AnmaCapiE / 2;
            R.KaynakDayanimi = 0.35 * std::numbers::pi * r * r * *y;
        }
        return ev;
    }

    const int imax = ev.Fm.index;
    R.KKuvveti = ev.Fm ? Integer(*ev.Fm) : 0;
    R.MaxYukUzama = imax > 0 ? R.Kanal2[imax] : 0; // µm at the peak, as the exports and reports read it
    if (R.KKuvveti != 0 && tur != Sutun::CelikBukme && tur != Sutun::ISO8982) {
        if (const auto s = NumuneDayanimi(R, R.KKuvveti)) R.Dayanim = *s;
    }
    if (tur == Sutun::Ibobulon) {
        R.Cekme = R.KKuvveti;
    } else {
        const double gerilme = (R.KKuvveti != 0 && R.KesitB != 0) ? R.KKuvveti / R.KesitB : 0.0;
        R.Cekme = RoundAsFormatted(gerilme * 100);
    }
    if (tur == Sutun::ISO8982 || tur == Sutun::CelikBukme || tur == Sutun::Yok) return ev;

    // Elongation after fracture from the final length; a final length below the first one gives
    // no elongation rather than a negative one.
    if (ev.A)
        R.KopmaUzamasi = *ev.A;
    else if (ev.A.reason == eval::Reason::FinalLengthTooShort)
        R.KopmaUzamasi = 0;

    // The yield.
    const AkmaKaynagi kaynak = AkmaKaynagiOku(R);
    const bool otomatik =
        p == AkmaPolitikasi::Otomatik || (kaynak != AkmaKaynagi::Okunan && kaynak != AkmaKaynagi::Elle);
    if (otomatik && ev.Re) {
        R.Akma = *ev.Re;
        AkmaKaynagiYaz(R, KaynakOf(ev.Re.method));
    }

    // A test stopped before its maximum force has no tensile strength and no ratios: the highest
    // force it bore is no Rm.
    if (MaksimumaUlasmadi(R, ev)) {
        R.Cekme = 0;
        R.Dayanim = 0;
        R.MaxYukUzama = 0;
        R.CekmeAkma = 0;
        R.DAkmaKakma = 0;
        return ev;
    }

    // The mesh's wire tension page is limited by the same ratios as a bar.
    if (tur == Sutun::CelikCekme || tur == Sutun::HCekme) {
        if (R.Akma > 0 && R.Cekme > 0)
            R.CekmeAkma = RoundAsFormatted(std::fabs((R.Cekme / 100) / (R.Akma / 100)));
        if (R.Akma > 0) {
            if (const auto y = KarakteristikAkma(d, R))
                R.DAkmaKakma = RoundAsFormatted(std::fabs(R.Akma / *y) * 100);
        }
    }
    return ev;
}

} // namespace

bool MaksimumaUlasmadi(const KayitData& R, const eval::Evaluation& ev) {
    if (!DeneyDurduruldu(R)) return false;
    for (const eval::Value* v : {&ev.Fm, &ev.Rm, &ev.extensionAtFm, &ev.Agt})
        if (v->reason == eval::Reason::CurveCutOff) return true;
    return false;
}

AcmaSonucu CalismaKitabiAc(Definitions& d, const QString& dosya, const EskiVersionSorusu& soru) {
    AcmaSonucu s = DosyaAc(d, dosya, soru);
    if (s.ok()) TumSonuclariYaz(d);
    return s;
}

std::vector<std::pair<QString, QString>> KayitliSonuclar(const KayitData& R) {
    std::vector<std::pair<QString, QString>> v;
    v.reserve(KayitliSayisi);
    for (const Kayitli& k : KayitliDegerler)
        v.emplace_back(QString::fromLatin1(k.ad), k.oku(R));
    return v;
}

void TumSonuclariYaz(Definitions& d) {
    for (int sayfa = 1; sayfa <= KullanilanSayfaSayisi(d); ++sayfa) {
        for (int slot = 1; slot <= KullanilanSlot; ++slot)
            if (d.KTSKayit[sayfa][slot].KayitDolu != 0) SonuclariYaz(d, sayfa, slot, AkmaPolitikasi::Koru);
    }
}

void ElleAkmaYaz(Definitions& d, int sayfa, int slot, double akma) {
    KayitData& R = d.KTSKayit[sayfa][slot];
    const QString onceki = QString::number(R.Akma, 'g', 12);
    const QString oncekiKaynak = R.Malzeme_yedek2.str();
    R.Akma = akma;
    AkmaKaynagiYaz(R, AkmaKaynagi::Elle);
    const qint64 an = QDateTime::currentMSecsSinceEpoch();
    if (onceki != QString::number(R.Akma, 'g', 12))
        d.ResultChanges.push_back({sayfa, slot, QStringLiteral("yield"), onceki,
                                   QString::number(R.Akma, 'g', 12), ResultCause::ManualYield, an});
    if (oncekiKaynak != R.Malzeme_yedek2.str())
        d.ResultChanges.push_back({sayfa, slot, QStringLiteral("yield-source"), oncekiKaynak,
                                   R.Malzeme_yedek2.str(), ResultCause::ManualYield, an});
    SonuclariYaz(d, sayfa, slot, AkmaPolitikasi::Koru, ResultCause::ManualYield);
}

} // namespace kts::run
