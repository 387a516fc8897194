#include "run/kapasite.h"

#include "eval/verdict.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "run/kosu_etiketleri.h"

#include <cmath>

namespace kts::run {

namespace {
Ayiraclar ayiraclar(const Definitions& d) {
    return Ayiraclar{d.DecimalSeparator, d.ThousandSeparator};
}
} // namespace

std::optional<double> PresKapasitesi(const Definitions& d) {
    if (d.Graph.Kapasite > 0) return double(d.Graph.Kapasite);
    const auto kN = StrToFloat(d.CfgKayit.Kapasite1.str().trimmed(), ayiraclar(d));
    if (kN && *kN > 0 && std::isfinite(*kN)) return *kN * 1000;
    return std::nullopt;
}

void KapasiteyiHatirla(Definitions& d, Integer kapasite) {
    if (kapasite <= 0) return;
    d.Graph.Kapasite = kapasite;
    d.CfgKayit.Kapasite1 = QString::number(kapasite / 1000);
}

std::optional<double> BeklenenKuvvet(const Definitions& d, int sayfa, const KayitData& R) {
    if (SomunTesti(d)) return R.DayanimBoleni > 0 ? std::optional<double>(R.DayanimBoleni) : std::nullopt;
    if (!KesitliTest(d, sayfa) || !(R.KesitB > 0)) return std::nullopt;
    // A grade's limits are read as the verdict reads them (either decimal separator).
    const auto sinir = [](const ShortString<10>& metin) -> std::optional<double> {
        const auto v = eval::readLimit(metin.str()).value;
        if (!v || !(*v > 0)) return std::nullopt;
        return v;
    };
    if (const auto rm = sinir(R.Mlz.Cekme)) return R.KesitB * *rm;
    // A grade that states no tensile strength (B420C, B500C state the yield and the ratio): the
    // least tensile strength its yield and ratio allow, or its yield times TahminiCekmeAkma.
    const auto re = sinir(R.Mlz.Akma);
    if (!re) return std::nullopt;
    const auto oran = sinir(R.Mlz.Cekme_Akma);
    return R.KesitB * *re * (oran ? *oran : TahminiCekmeAkma);
}

QString KapasiteMesaji(const Definitions& d, int satir, double kuvvet, double kapasite) {
    if (!(kuvvet > kapasite)) return {};
    const Ayiraclar a = ayiraclar(d);
    return KosuEtiketleri(satir, d.DilSecenek)
        .arg(FormatFloat(QStringLiteral("0.00"), kuvvet / 1000, a),
             FormatFloat(QStringLiteral("0.00"), kapasite / 1000, a));
}

QString DeneyKuvvetiKontrolu(const Definitions& d, double kuvvet) {
    const auto kapasite = PresKapasitesi(d);
    if (!kapasite) return {};
    return KapasiteMesaji(d, KosuEtiketi::DeneyKuvvetiAsar, kuvvet, *kapasite);
}

} // namespace kts::run
