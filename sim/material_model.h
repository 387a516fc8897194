#pragma once
// What the press measures during a test, as a function of the time since the start: force on the
// load cell, extension of the specimen and travel of the ram. One model per device-side test code.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kts::sim {

// The start frame as the controller reads it.
struct StartParameters {
    std::uint8_t slot = 0, kanal = 0, piston = 0, tercih = 0, standart = 0, kuvvetBirimi = 0;
    std::int32_t dayanimCarpani = 0; // x 10000
    std::int32_t dayanimBoleni = 0;  // x 100 (100000 for the anchor bolt)
    std::int32_t yuklemeHizi = 0;    // loading rate
    std::uint8_t kirilma = 0;        // break ratio, percent
    std::string text1, text2;        // 10 characters each, Windows-1254
    std::int32_t params1 = 0;
    std::int32_t yuklemeKuvveti = 0; // x 100
    std::uint8_t testKodu = 0;       // 0x40 tension, 0x42 bend, 0x50 weld, 0x82 nut
};

// Reads the 48 data bytes of a start frame.
StartParameters parseStartData(const std::uint8_t* data);

// The sizes in the specimen text, cut to 10 characters by the program: "d x L mm" for a round bar
// ("12,0x500,0"), "a x b x L mm" for a flat one ("25,0x5,0x5"). A flat bar's gauge length is almost
// always cut, so it is taken as the proportional 5.65·√area instead. Absent sizes are 0.
struct SpecimenSizes {
    double first = 0;  // diameter, or width of a flat bar
    double second = 0; // thickness of a flat bar
    double gauge = 0;  // gauge length of a round bar (0 when the text has none)
    bool flat = false; // two "x" separators
    int count = 0;     // numbers found

    double area() const; // mm², 0 without a first size
};
SpecimenSizes parseSpecimenText(std::string_view text);

struct Measurement {
    double force = 0;     // N
    double extension = 0; // µm
    double ram = 0;       // µm
};

// The true values of a tension test as its model defines them (EN ISO 6892-1), per mm² of the
// model's own section and after the specimen's scatter: what an evaluation of the curve should find.
struct Truth {
    double area = 0;                // mm², the section the stresses are per
    double gauge = 0;               // mm, the length the extension is over
    double E = 0;                   // N/mm², the slope of the elastic line
    std::optional<double> ReH, ReL; // upper and lower yield; none without a yield point
    double Rp02 = 0;                // where the plastic strain (strain - stress/E) is 0.2 %
    double Rm = 0;                  // the highest stress
    double Agt = 0;                 // total strain at Rm, percent
};

class MaterialModel {
public:
    virtual ~MaterialModel() = default;
    // The reading at `t` seconds of test time after the start. Pure: the same t, the same reading.
    virtual Measurement at(double t) const = 0;
    // When the test ends by itself without a fracture (end of stroke); infinite when it ends only
    // by a fracture or by the program.
    virtual double endTime() const = 0;
    // When the specimen breaks; infinite for a test without a fracture.
    virtual double fractureTime() const { return std::numeric_limits<double>::infinity(); }
    // The force of the specimen at its strongest: a guide for the tests.
    virtual double nominalPeak() const = 0;
    // The true values of a tension test; none for the other tests.
    virtual std::optional<Truth> truth() const { return std::nullopt; }
};

// What the start frame says is in the grips. The program sends the same tension code for rebars,
// anchor bolts and ISO 898-1 bolts; an anchor bolt carries preference 2 and the fixed divisor
// 1000.00, an ISO 898-1 bolt its stress area, which is 50 to 90 % of its nominal circle.
enum class Specimen { Bar, AnchorBolt, Bolt, Weld, Nut, Bend };
Specimen specimenOf(const StartParameters& p);

// Defaults of the tension model: a hot-rolled B420C reinforcing bar.
struct SteelGrade {
    double E = 200000; // N/mm²
    double ReH = 470;  // upper yield
    double ReL = 455;  // lower yield, the plateau
    double Rm = 540;   // tensile strength
    double epsPlateau = 0.018;
    double epsUniform = 0.11; // at the peak
    double epsFracture = 0.16;
    double neckingDrop = 0.2; // the force falls by this share of the peak before fracture
    // False: no yield point; from the elastic limit ReH the curve bends over into the hardening
    // (quenched and tempered or cold-worked steel). ReL and epsPlateau are then not used.
    bool plateau = true;
};
// An ISO 898-1 bolt of property class 8.8, per mm² of stress area.
SteelGrade boltGrade();
// A hollow anchor bar, per mm² of its outer circle: about 310 N per mm² of diameter squared at
// the peak (a 32 mm bar carries some 320 kN).
SteelGrade anchorGrade();

// The steels a rebar can be made of, each with its own shape of curve.
enum class Material {
    HotRolled,        // upper yield, drop, a long yield plateau, hardening (SteelGrade's defaults)
    ColdWorked,       // no yield point: bends over from its elastic limit, 0.8 Rm, into hardening
    QuenchedTempered, // a quenched and self-tempered bar: upper yield, drop, a short plateau
};
// Reads "hot-rolled", "cold-worked" or "quenched-tempered". False on anything else.
bool parseMaterial(std::string_view text, Material& out);

// Values of a rebar grade set by hand; the others stay the material's.
struct GradeValues {
    std::optional<double> ReH, ReL, Rm; // N/mm²
    std::optional<double> Agt;          // percent, the uniform strain at the peak
};
// The grade of a rebar of `material` with `v` set. A new ReH keeps the length of the plateau, a
// new Agt the strain from the peak to the fracture, a new Rm of a cold-worked bar the ratio of its
// elastic limit to Rm. False on a grade that makes no curve (ReL not below ReH, Rm not above
// ReH, Agt not past the yielding; ReH or ReL for a steel without a yield point); `error` then
// says why.
bool barGrade(Material material, const GradeValues& v, SteelGrade& out, std::string* error = nullptr);

// The model chosen by the device-side test code and shaped by the specimen text, loading rate and
// break ratio; `variation` (around 1.0) scatters the strength from specimen to specimen. A nut
// lets go `nutFailsAfter` seconds into its hold (never when infinite). A rebar is of `bar`; bolts
// and anchor bolts have grades of their own.
std::unique_ptr<MaterialModel> makeModel(const StartParameters& p, double variation = 1.0,
                                         double nutFailsAfter = std::numeric_limits<double>::infinity(),
                                         const SteelGrade& bar = {});

} // namespace kts::sim
