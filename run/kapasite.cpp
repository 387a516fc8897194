#include "run/kapasite.h"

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
    const auto rm = StrToFloat(R.Mlz.Cekme.str().trimmed(), ayiraclar(d));
    if (!rm || !(*rm > 0) || !std::isfinite(*rm)) return std::nullopt;
    return R.KesitB * *rm;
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
