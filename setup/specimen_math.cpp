/*
 * Implements the specimen formulas and field readings declared in the header. These cover areas
 * and masses from dimensions, the ASTM bar-size lookup, list-index and text helpers, and number
 * parsing through StrToFloat with refusals taken from a SayiMesajlari. SayiOku chains SayiAlani
 * and reddi, and decides whether zero must be refused from whether the positive refusal text is
 * empty.
 */
#include "setup/specimen_math.h"

#include <cmath>

namespace kts::setup {

// For example, d = 10 gives 3.14159 × 25 = 78.54 mm².
double DaireKesiti(double cap) {
    return 3.14159 * (cap * cap / 4);
}

// For example, D = 20 and d = 16 give 0.7853975 × 144 = 113.10 mm².
double HalkaKesiti(double disCap, double icCap) {
    return 3.14159 / 4 * (disCap * disCap - icCap * icCap);
}

// Uses a longer π than DaireKesiti, so the two differ slightly for the same diameter.
double HasirKesiti(double cap) {
    const double r = cap / 2;
    return 3.141592653 * (r * r);
}

// For example, 50 mm² at 600 gives 50 × 600 / 60 = 500.
double HasirYuklemeKuvveti(double kesit, double hiz) {
    return kesit * hiz / 60;
}

// For example, 0.617 kg/m gives 12.74 × 0.7855 ≈ 10.0 mm.
double KutledenCap(double kutle) {
    return 12.74 * std::sqrt(kutle);
}

std::optional<double> ASTMAnmaKesiti(double cap) {
    // ASTM A615M, table of bar sizes: designation, nominal diameter (mm), nominal area (mm²).
    struct Boy {
        int no;
        double cap, kesit;
    };
    static constexpr Boy boylar[] = {
        {10, 9.5, 71},    {13, 12.7, 129},  {16, 15.9, 199},  {19, 19.1, 284},
        {22, 22.2, 387},  {25, 25.4, 510},  {29, 28.7, 645},  {32, 32.3, 819},
        {36, 35.8, 1006}, {43, 43.0, 1452}, {57, 57.3, 2581},
    };
    // The first row matching by table diameter (with 1e-9 for rounding) or by designation number
    // wins. For example, cap 10 matches No. 10 because |10 − 9.5| = 0.5, while cap 12 matches
    // nothing and yields no area.
    for (const Boy& b : boylar)
        if (std::abs(cap - b.cap) <= ASTMCapToleransi + 1e-9 || std::abs(cap - b.no) < 1e-9) return b.kesit;
    return std::nullopt;
}

double DortgenKutle(double a, double b) {
    // For example, 40 × 5 mm gives 200 × 0.00785 = 1.57 kg/m.
    return a * b * 0.00785;
}

bool CapMakul(double turetilen, double anma) {
    // The negated test also lets a NaN nominal pass.
    if (!(anma > 0)) return true;
    // For example, nominal 16 and derived 17.5 give |1.5| ≤ 1.6, which passes, while 17.7 fails.
    return std::fabs(turetilen - anma) <= CapSapmaSiniri * anma;
}

KirilmaSecimi KirilmaOgesi(Cardinal kirilma, int enAz, int enCok, int adim) {
    // For example, a list 20..40 in steps of 5 with a stored 45 turns 45 into 30, giving item 30/5
    // − 20/5 = 2 with integer division.
    if (kirilma < Cardinal(enAz) || kirilma > Cardinal(enCok)) kirilma = 30;
    return {kirilma, int(kirilma) / adim - enAz / adim};
}

QString TanimdanBoyMetni(const QString& tanim) {
    // Only a lower-case x counts, so "M12X80" is returned whole.
    const qsizetype x = tanim.indexOf(u'x');
    return x < 0 ? tanim : tanim.mid(x + 1);
}

std::optional<double> TanimdanIlkBoy(const QString& tanim, const Ayiraclar& a) {
    return StrToFloat(TanimdanBoyMetni(tanim), a);
}

std::pair<QString, QString> KodBol(const QString& kod) {
    // Characters beyond the twentieth are dropped, and a code of exactly 10 goes whole into the
    // first field.
    if (kod.size() > 10) return {kod.left(10), kod.mid(10, 10)};
    return {kod, QString()};
}

AlanOkumasi SayiAlani(const QString& metin, const Ayiraclar& a, bool pozitif) {
    // Whitespace-only text counts as empty; the parse is given metin as it came.
    if (metin.trimmed().isEmpty()) return {AlanDurumu::Bos, 0};
    const std::optional<double> v = StrToFloat(metin, a);
    if (!v) return {AlanDurumu::Gecersiz, 0};
    // !(v > 0) also refuses NaN, and the refused value is still returned.
    if (pozitif && !(*v > 0)) return {AlanDurumu::PozitifDegil, *v};
    return {AlanDurumu::Tamam, *v};
}

QString SifirdanBuyukMesaji(const QString& alan, int dil) {
    // dil 2 selects English; every other value selects Turkish.
    return alan.trimmed() + (dil == 2 ? QStringLiteral(": must be bigger than zero")
                                      : QStringLiteral(": sıfır´dan büyük olmalıdır"));
}

QString SayiMesajlari::reddi(AlanDurumu durum) const {
    switch (durum) {
    case AlanDurumu::Tamam:
        return {};
    case AlanDurumu::Bos:
        return bos;
    case AlanDurumu::Gecersiz:
        return gecersiz;
    case AlanDurumu::PozitifDegil:
        return pozitifDegil;
    }
    return {};
}

SayiMesajlari KutleMesajlari(int dil) {
    const bool en = dil == 2;
    return {en ? QStringLiteral("Mass: Can not be blank") : QStringLiteral("Kütle: Boş bırakılamaz"),
            en ? QStringLiteral("Mass: indefined number") : QStringLiteral("Kütle: Geçersiz Sayı"),
            en ? QStringLiteral("Mass: must bigger than zero")
               : QStringLiteral("Kütle: sıfır´dan büyük olmalıdır")};
}

SayiMesajlari IlkBoyMesajlari(const QString& ad, int dil) {
    const bool en = dil == 2;
    return {en ? QStringLiteral("First length cannot be blank") : QStringLiteral("İlk boy boş bırakılamaz"),
            en ? QStringLiteral("First length: invalid number") : QStringLiteral("İlk boy: Geçersiz Sayı"),
            SifirdanBuyukMesaji(ad, dil)};
}

SayiOkumasi SayiOku(const QString& metin, const Ayiraclar& a, const SayiMesajlari& m) {
    // Positivity is demanded exactly when m has a positive-refusal text; AlanMesajlari,
    // KutleMesajlari and IlkBoyMesajlari always supply one.
    const AlanOkumasi o = SayiAlani(metin, a, !m.pozitifDegil.isEmpty());
    if (o.ok()) return {o.deger, {}};
    return {std::nullopt, m.reddi(o.durum)};
}

SayiMesajlari AlanMesajlari(const QString& alan, int dil) {
    const bool en = dil == 2;
    return {alan + (en ? QStringLiteral(": cannot be blank") : QStringLiteral(": boş bırakılamaz")),
            alan + (en ? QStringLiteral(": invalid number") : QStringLiteral(": Geçersiz Sayı")),
            SifirdanBuyukMesaji(alan, dil)};
}

} // namespace kts::setup
