#pragma once
// The specimen dialogs' computations and field readings as plain functions, so that each formula
// and each refusal is tested by a table and every dialog uses the same one.
#include "model/numbers.h"
#include "model/records.h"

#include <QString>
#include <optional>
#include <utility>

namespace kts::setup {

// --- cross-sections and masses --------------------------------------------------------------------

// Solid round specimen (tensile, anchor bolt, bend, nut): 3.14159 × (d × d / 4), mm².
double DaireKesiti(double cap);
// Tubular specimen: the ring between the outer and the inner diameter, 3.14159 / 4 × (D² − d²), mm².
double HalkaKesiti(double disCap, double icCap);
// Longitudinal wire of a mesh weld: 3.141592653 × (d / 2)², mm².
double HasirKesiti(double cap);
// Force rate of a mesh weld from its stress rate (N/mm²/min): kesit × hiz / 60.
double HasirYuklemeKuvveti(double kesit, double hiz);
// ASTM A615M computes strengths on the nominal area of the bar designation (its table of bar sizes:
// No. 10 71 mm², No. 13 129, No. 16 199, No. 19 284, No. 22 387, No. 25 510, No. 29 645, No. 32 819,
// No. 36 1006, No. 43 1452, No. 57 2581), not on the circle of the nominal diameter. The bar of
// nominal diameter `cap` (its table diameter or its designation number, within
// ASTMCapToleransi), or nothing for a diameter that is no bar size.
inline constexpr double ASTMCapToleransi = 0.5;
std::optional<double> ASTMAnmaKesiti(double cap);
// Equivalent diameter of a round bar from its mass per metre: 12.74 × √kütle, mm.
double KutledenCap(double kutle);
// Mass per metre of a rectangular steel bar a × b mm: a × b × 0.00785 kg/m.
double DortgenKutle(double a, double b);

// A derived specimen diameter (from the mass per metre) further than this from the nominal diameter,
// as a share of the nominal one, is implausible: the bars of TS 708 / EN 10080 and ASTM A615M may
// differ from their nominal mass by a few per cent, which moves the diameter by half as much.
inline constexpr double CapSapmaSiniri = 0.10;
// Whether a derived diameter lies within CapSapmaSiniri of the nominal one (a missing nominal
// diameter, 0 or less, has nothing to compare with and passes).
bool CapMakul(double turetilen, double anma);

// --- list positions -------------------------------------------------------------------------------

// A stored break ratio made valid for a list running from `enAz` to `enCok` in steps of `adim`
// (a value outside becomes 30), and the index of its item.
struct KirilmaSecimi {
    Cardinal kirilma;
    int oge;
};
KirilmaSecimi KirilmaOgesi(Cardinal kirilma, int enAz, int enCok, int adim);

// --- texts ----------------------------------------------------------------------------------------

// The gauge length of an ISO 898-1 description: the text after its first "x" ("M12x80" -> "80"),
// the whole description when it has no "x".
QString TanimdanBoyMetni(const QString& tanim);
// The same read as a number; nothing when it is not one.
std::optional<double> TanimdanIlkBoy(const QString& tanim, const Ayiraclar& a);
// A registration code of the configuration into the two 10-character fields of a record: a code
// longer than 10 characters is split into characters 1..10 and 11..20, a shorter one goes whole into
// the first and leaves the second empty.
std::pair<QString, QString> KodBol(const QString& kod);

// --- field readings -------------------------------------------------------------------------------

enum class AlanDurumu {
    Tamam,        // a number that passes
    Bos,          // empty
    Gecersiz,     // text that is not a number
    PozitifDegil, // zero or negative where a dimension must be positive
};
struct AlanOkumasi {
    AlanDurumu durum = AlanDurumu::Bos;
    double deger = 0;
    bool ok() const { return durum == AlanDurumu::Tamam; }
};
// Reads an operator's number with the locale's separators; with `pozitif` zero and negative values
// are refused.
AlanOkumasi SayiAlani(const QString& metin, const Ayiraclar& a, bool pozitif);

// The refusal of a dimension that must be positive, naming the field: "<alan>: sıfır´dan büyük
// olmalıdır" / "<alan>: must be bigger than zero".
QString SifirdanBuyukMesaji(const QString& alan, int dil);

// The three refusals of a number field: empty, not a number, not above zero (an empty
// `pozitifDegil`: zero and negative values pass).
struct SayiMesajlari {
    QString bos, gecersiz, pozitifDegil;
    // The refusal of a reading's case; empty for a number that passes.
    QString reddi(AlanDurumu durum) const;
};
// The refusals of a number field named `alan`.
SayiMesajlari AlanMesajlari(const QString& alan, int dil);
// The refusals of the specimen's mass and of its initial length (`ad`: the window's caption of the
// length), as the tensile and anchor-bolt windows give them.
SayiMesajlari KutleMesajlari(int dil);
SayiMesajlari IlkBoyMesajlari(const QString& ad, int dil);

// Reads a number field: the number, or the refusal of its case from `m` (which also says whether
// zero and negative values pass).
struct SayiOkumasi {
    std::optional<double> deger;
    QString hata; // the refusal when nothing was read
};
SayiOkumasi SayiOku(const QString& metin, const Ayiraclar& a, const SayiMesajlari& m);

} // namespace kts::setup
