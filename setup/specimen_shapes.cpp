#include "setup/specimen_shapes.h"

#include "setup/new_test_flow.h"
#include "setup/specimen_math.h"

namespace kts::setup {

NumuneDegerleri CekmeNumunesi(bool dortgen, double anma, double b, bool astm) {
    NumuneDegerleri v;
    if (dortgen) {
        v.NumuneSekli = 2;
        v.KesitB = anma * b;
        v.KutleB = DortgenKutle(anma, b);
    } else {
        v.NumuneSekli = 1;
        v.SilindirBoyutlari = 1;
        const std::optional<double> astmKesiti = astm ? ASTMAnmaKesiti(anma) : std::nullopt;
        v.KesitB = astmKesiti ? *astmKesiti : DaireKesiti(anma);
    }
    v.DayanimBoleni = v.KesitB;
    return v;
}

NumuneSonucu IboNumunesi(bool boru, double disCap, double icCap) {
    if (boru && !(icCap >= 0 && icCap < disCap)) return NumuneReddi::IcCapBuyuk;
    NumuneDegerleri v;
    v.SilindirBoyutlari = 1;
    v.KesitB = boru ? HalkaKesiti(disCap, icCap) : DaireKesiti(disCap);
    v.DayanimBoleni = boru ? v.KesitB : 1.0;
    return v;
}

NumuneDegerleri BukmeNumunesi(bool dortgen, double anma, double b) {
    NumuneDegerleri v;
    v.KesitB = dortgen ? anma * b : DaireKesiti(anma);
    v.DayanimBoleni = v.KesitB;
    return v;
}

NumuneDegerleri HasirKaynakNumunesi(Integer birlesmeSekli, double anma, double hiz) {
    NumuneDegerleri v;
    v.NumuneSekli = birlesmeSekli;
    v.KesitB = HasirKesiti(anma);
    v.YuklemeKuvveti = HasirYuklemeKuvveti(v.KesitB, hiz);
    v.DayanimBoleni = 1.0;
    return v;
}

NumuneDegerleri SomunNumunesi(double anma, double kuvvetKN, double sure) {
    NumuneDegerleri v;
    v.SilindirBoyutlari = 1;
    v.KesitB = DaireKesiti(anma);
    v.DayanimBoleni = kuvvetKN * 1000;
    v.DayanimCarpani = sure;
    v.AnmaCapiB = 1.0;
    return v;
}

void Uygula(KayitData& T, const NumuneDegerleri& v) {
    T.NumuneSekli = v.NumuneSekli;
    if (v.SilindirBoyutlari) T.SilindirBoyutlari = *v.SilindirBoyutlari;
    T.KesitB = v.KesitB;
    T.DayanimCarpani = v.DayanimCarpani;
    T.DayanimBoleni = v.DayanimBoleni;
    if (v.KutleB) T.KutleB = *v.KutleB;
    if (v.YuklemeKuvveti) T.YuklemeKuvveti = *v.YuklemeKuvveti;
    if (v.AnmaCapiB) T.AnmaCapiB = *v.AnmaCapiB;
}

QString RedMesaji(NumuneReddi red, const QString& icCapAdi, int dil) {
    switch (red) {
    case NumuneReddi::IcCapBuyuk:
        return icCapAdi + (dil == 2 ? QStringLiteral(": must be smaller than the outer diameter")
                                    : QStringLiteral(": dış çaptan küçük olmalıdır"));
    }
    return {};
}

void BitmemisSonuclariSil(KayitData& T) {
    if (!(T.KayitDolu & KayitBitti)) SonuclariSil(T);
}

} // namespace kts::setup
