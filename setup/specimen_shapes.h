#pragma once
// What each specimen shape writes into its record, as one function per shape: the window reads its
// fields into the typed inputs, calls the shape's function, and either shows the refusal or applies
// the values. The cross-section rules and the refusals therefore have one home and are tested by a
// table without a window.
#include "model/records.h"
#include "setup/specimen_math.h"

#include <QString>
#include <optional>
#include <variant>

namespace kts::setup {

// The values a confirmed specimen gives its record: the shape codes, the section the strength is
// divided by and, for shapes that derive them, the mass and the loading force.
struct NumuneDegerleri {
    Integer NumuneSekli = 1;
    std::optional<Byte> SilindirBoyutlari; // set to 1 by the round shapes that name it
    double KesitB = 0;
    double DayanimCarpani = 1.0;
    double DayanimBoleni = 1.0;
    std::optional<double> KutleB;         // a rectangular bar's mass from a and b
    std::optional<double> YuklemeKuvveti; // a mesh weld's force rate
    std::optional<double> AnmaCapiB;      // the nut's placeholder diameter
};

// Why a shape refuses its inputs.
enum class NumuneReddi {
    IcCapBuyuk, // a tube's inner diameter is not smaller than its outer one
};

using NumuneSonucu = std::variant<NumuneDegerleri, NumuneReddi>;

// Tensile specimen (rebar, mesh wire): a round bar of nominal diameter `anma`, or a rectangular
// bar a × b (`anma` × `b`) whose mass follows from its sides. An ASTM A615M bar (`astm`) of a bar
// size is stressed over its designation's nominal area (ASTMAnmaKesiti).
NumuneDegerleri CekmeNumunesi(bool dortgen, double anma, double b, bool astm = false);
// Anchor bolt (its strength is its force) or tubular tension specimen (stressed over the ring
// between the outer and the inner diameter).
NumuneSonucu IboNumunesi(bool boru, double disCap, double icCap);
// Bend specimen: a × b, or the nominal circle.
NumuneDegerleri BukmeNumunesi(bool dortgen, double anma, double b);
// Weld of a welded mesh with joint kind `birlesmeSekli` (kept in NumuneSekli): the longitudinal
// wire's section and the force rate of the stress rate `hiz` (N/mm²/min); the strength is the force.
NumuneDegerleri HasirKaynakNumunesi(Integer birlesmeSekli, double anma, double hiz);

// ISO 898-2 nut of nominal diameter `anma` under a proof load of `kuvvetKN` held `sure` seconds: the
// record keeps the load in N as the divisor and the hold as the factor, the section of the nominal
// circle, and 1.0 in place of the diameter.
NumuneDegerleri SomunNumunesi(double anma, double kuvvetKN, double sure);

// Writes the values into the record.
void Uygula(KayitData& T, const NumuneDegerleri& v);

// The refusal in the operator's language (1 Turkish, 2 English); `icCapAdi` names the inner
// diameter field.
QString RedMesaji(NumuneReddi red, const QString& icCapAdi, int dil);

// Confirmed specimen data of a test that is not complete clear its results (SonuclariSil, the one
// list of a record's results); a complete test keeps them (they are evaluated again from its curve).
void BitmemisSonuclariSil(KayitData& T);

} // namespace kts::setup
