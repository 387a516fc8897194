#include "sim/material_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace kts::sim {
namespace {

std::int32_t be32(const std::uint8_t* p) {
    return static_cast<std::int32_t>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                     (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
}

double area(double d) {
    return std::numbers::pi * d * d / 4;
}

constexpr double Residual = 0.01; // share of the peak left on the load cell after a fracture

// The yield phenomenon: from the upper yield the stress falls to the lower yield over DropStrain,
// then runs along the plateau with a ripple of ±RippleShare, RippleFrequency radians per unit of
// strain.
constexpr double DropStrain = 0.0008;
constexpr double RippleShare = 0.004;
constexpr double RippleFrequency = 4000;
constexpr double ProofStrain = 0.002; // plastic strain of the 0.2 % proof stress

// Tension: elastic line at the loading rate (N/mm² per second), upper and lower yield, plateau,
// strain hardening to the peak, necking, fracture. A grade without a plateau bends over from its
// elastic limit straight into the hardening.
class TensionModel : public MaterialModel {
public:
    TensionModel(double area, double gauge, double rate, double variation, const SteelGrade& grade = {})
        : g_(grade), A_(area), L0_(gauge) {
        g_.ReH *= variation;
        g_.ReL *= variation;
        g_.Rm *= variation;
        rate_ = rate > 0 ? rate : 10;
        tYield_ = g_.ReH / rate_;
    }
    Measurement at(double t) const override {
        const double eps = strain(t);
        const double sigma = t <= tYield_ ? g_.E * eps : beyondYield(eps);
        const double force = sigma * A_;
        const double ext = eps * L0_ * 1000;
        return {force, ext, ext + force / 200.0}; // the frame yields 1 µm per 200 N
    }
    double endTime() const override { return std::numeric_limits<double>::infinity(); }
    double fractureTime() const override { return tYield_ + (g_.epsFracture - g_.ReH / g_.E) / PlasticRate; }
    double nominalPeak() const override { return g_.Rm * A_; }
    std::optional<Truth> truth() const override {
        Truth r;
        r.area = A_;
        r.gauge = L0_;
        r.E = g_.E;
        if (g_.plateau) {
            r.ReH = g_.ReH; // the top of the elastic line, where the drop begins
            r.ReL = plateauLow();
        }
        r.Rm = g_.Rm; // the hardening ends at Rm at the uniform strain
        r.Agt = 100 * g_.epsUniform;
        // The plastic strain grows along the curve from 0 at the elastic limit to well past 0.2 %
        // at the peak: bisection on the strain finds where it is 0.2 %.
        double lo = g_.ReH / g_.E, hi = g_.epsUniform;
        for (int i = 0; i < 200 && hi - lo > 1e-13; ++i) {
            const double mid = (lo + hi) / 2;
            (mid - beyondYield(mid) / g_.E < ProofStrain ? lo : hi) = mid;
        }
        r.Rp02 = beyondYield((lo + hi) / 2);
        return r;
    }

private:
    static constexpr double PlasticRate = 0.0025; // strain per second after yield
    double strain(double t) const {
        if (t <= tYield_) return rate_ * t / g_.E;
        return g_.ReH / g_.E + PlasticRate * (t - tYield_);
    }
    // The stress at a strain past the elastic limit ReH/E.
    double beyondYield(double eps) const {
        const SteelGrade& g = g_;
        const double epsY = g.ReH / g.E;
        if (!g.plateau) return rounded(eps);
        if (eps < epsY + DropStrain) return g.ReL + (g.ReH - g.ReL) * (1 - (eps - epsY) / DropStrain);
        if (eps < g.epsPlateau) return g.ReL * (1 + RippleShare * std::sin(eps * RippleFrequency));
        if (eps < g.epsUniform) {
            const double x = (eps - g.epsPlateau) / (g.epsUniform - g.epsPlateau);
            return g.ReL + (g.Rm - g.ReL) * (1 - (1 - x) * (1 - x));
        }
        return necking(eps);
    }
    // From the elastic limit ReH up to Rm at the uniform strain, steep at first and flattening.
    double rounded(double eps) const {
        const SteelGrade& g = g_;
        const double epsY = g.ReH / g.E;
        if (eps < g.epsUniform) {
            constexpr double Bend = 0.15; // share of the way to the peak over which the curve turns
            const double x = (eps - epsY) / (g.epsUniform - epsY);
            return g.ReH + (g.Rm - g.ReH) * (1 - std::exp(-x / Bend)) / (1 - std::exp(-1 / Bend));
        }
        return necking(eps);
    }
    double necking(double eps) const {
        const SteelGrade& g = g_;
        if (eps < g.epsFracture) {
            const double x = (eps - g.epsUniform) / (g.epsFracture - g.epsUniform);
            return g.Rm * (1 - g.neckingDrop * x * x);
        }
        return g.Rm * Residual;
    }
    // The lowest stress of the yielding: the bottom of the ripple where the plateau reaches it,
    // else the lower of the plateau's ends (the drop ends at ReL itself).
    double plateauLow() const {
        const double a = (g_.ReH / g_.E + DropStrain) * RippleFrequency;
        const double b = g_.epsPlateau * RippleFrequency;
        double low = std::min({0.0, std::sin(a), std::sin(b)});
        const double trough = 1.5 * std::numbers::pi;
        const double k = std::ceil((a - trough) / (2 * std::numbers::pi));
        if (trough + 2 * std::numbers::pi * k < b) low = -1;
        return g_.ReL * (1 + RippleShare * low);
    }

    SteelGrade g_;
    double A_, L0_, rate_, tYield_;
};

// Weld shear of a mesh joint: the force rises to the shear strength of the joint, then the weld
// lets go.
class WeldModel : public MaterialModel {
public:
    WeldModel(double diameter, double rate, double variation) {
        const double A = area(diameter);
        peak_ = 0.6 * 500 * A * variation;
        T_ = peak_ / ((rate > 0 ? rate : 10) * A);
    }
    Measurement at(double t) const override {
        if (t >= T_) return {peak_ * 0.02, 1500 + 400 * (t - T_), 1500 + 400 * (t - T_)};
        const double x = t / T_;
        const double force = peak_ * (1 - (1 - x) * (1 - x));
        const double slip = 1500 * x * x * x; // µm
        return {force, slip, slip + force / 200.0};
    }
    double endTime() const override { return std::numeric_limits<double>::infinity(); }
    double fractureTime() const override { return T_; }
    double nominalPeak() const override { return peak_; }

private:
    double peak_, T_;
};

// Nut proof load: the force ramps up to the proof load, then the controller holds it until the
// program, which times the hold itself, stops the test. A nut that fails strips its thread during
// the hold: the force falls to almost nothing within a third of a second and the mandrel moves.
class NutModel : public MaterialModel {
public:
    NutModel(double proofLoad, double rate, double failsAfter) {
        load_ = proofLoad > 0 ? proofLoad * 1.005 : 50000;
        ramp_ = load_ / ((rate > 0 ? rate : 10) * 1000); // the rate in kN per second
        fails_ = ramp_ + (failsAfter >= 0 ? failsAfter : 0);
    }
    Measurement at(double t) const override {
        if (t >= fails_) {
            const double x = std::min(1.0, (t - fails_) / StripTime);
            const double force = holding(fails_) * (1 - 0.98 * x);
            const double ext = holding(fails_) / 500.0 + 4000 * x;
            return {force, ext, ext};
        }
        const double force = holding(t);
        const double ext = force / 500.0; // the nut and the mandrel stretch a little
        return {force, ext, ext};
    }
    double endTime() const override { return std::numeric_limits<double>::infinity(); }
    double fractureTime() const override { return fails_; }
    double nominalPeak() const override { return load_; }

private:
    static constexpr double StripTime = 0.3;
    double holding(double t) const {
        return t < ramp_ ? load_ * t / ramp_ : load_ * (1 + 0.0005 * std::sin(t * 3));
    }
    double load_, ramp_, fails_;
};

// Bend: the bar yields around the mandrel; the force rises to the plastic moment and eases off as
// the bend closes; the test ends at the end of the stroke.
class BendModel : public MaterialModel {
public:
    BendModel(double diameter, double rate, double variation) {
        const double d = diameter > 0 ? diameter : 12;
        plateau_ = 0.25 * 455 * area(d) * variation;
        stroke_ = 8 * d * 1000;                    // µm
        speed_ = 500 * std::max(1.0, rate / 10.0); // µm per second
    }
    Measurement at(double t) const override {
        const double x = std::min(speed_ * t, stroke_);
        const double force = plateau_ * (1 - std::exp(-x / (0.05 * stroke_))) * (1 - 0.15 * x / stroke_);
        return {force, x, x};
    }
    double endTime() const override { return stroke_ / speed_; }
    double nominalPeak() const override { return plateau_; }

private:
    double plateau_, stroke_, speed_;
};

} // namespace

SteelGrade boltGrade() {
    SteelGrade g;
    g.E = 205000;
    g.Rm = 860;          // property class 8.8 as delivered, a little above its 800 minimum
    g.ReH = 0.72 * g.Rm; // elastic limit; the 0.2 % proof stress comes out near 0.8 Rm
    g.ReL = g.ReH;
    g.plateau = false;
    g.epsUniform = 0.05;
    g.epsFracture = 0.09;
    g.neckingDrop = 0.12;
    return g;
}

SteelGrade anchorGrade() {
    // Per square millimetre of the outer circle, which is what the program takes as the section:
    // the hollow bar has about 60 % of it, so it stretches as if E were 60 % of steel's.
    SteelGrade g;
    g.E = 120000;
    g.Rm = 395;
    g.ReH = 0.8 * g.Rm;
    g.ReL = g.ReH;
    g.plateau = false;
    g.epsUniform = 0.05;
    g.epsFracture = 0.07;
    g.neckingDrop = 0.1;
    return g;
}

bool parseMaterial(std::string_view text, Material& out) {
    if (text == "hot-rolled")
        out = Material::HotRolled;
    else if (text == "cold-worked")
        out = Material::ColdWorked;
    else if (text == "quenched-tempered")
        out = Material::QuenchedTempered;
    else
        return false;
    return true;
}

bool barGrade(Material material, const GradeValues& v, SteelGrade& out, std::string* error) {
    auto fail = [&](const char* format, double a, double b = 0) {
        char text[160];
        std::snprintf(text, sizeof text, format, a, b);
        if (error) *error = text;
        return false;
    };
    SteelGrade g; // hot-rolled
    if (material == Material::ColdWorked) {
        g.Rm = 600;
        g.ReH = 0.8 * g.Rm; // elastic limit; the 0.2 % proof stress comes out near 0.86 Rm
        g.ReL = g.ReH;
        g.plateau = false;
        g.epsUniform = 0.045;
        g.epsFracture = 0.08;
        g.neckingDrop = 0.12;
    } else if (material == Material::QuenchedTempered) {
        g.ReH = 520;
        g.ReL = 505;
        g.Rm = 620;
        g.epsPlateau = g.ReH / g.E + 0.0064; // the plateau ends 0.64 % of strain after the upper yield
        g.epsUniform = 0.09;
        g.epsFracture = 0.14;
    }
    if (!g.plateau && (v.ReH || v.ReL))
        return fail("a cold-worked bar has no yield point: ReH and ReL do not apply", 0);
    if (v.ReH) {
        g.epsPlateau += (*v.ReH - g.ReH) / g.E;
        g.ReH = *v.ReH;
    }
    if (v.ReL) g.ReL = *v.ReL;
    if (v.Rm) {
        if (!g.plateau) g.ReL = g.ReH = g.ReH / g.Rm * *v.Rm;
        g.Rm = *v.Rm;
    }
    if (v.Agt) {
        g.epsFracture += *v.Agt / 100 - g.epsUniform;
        g.epsUniform = *v.Agt / 100;
    }
    if (!(g.ReH > 0 && g.ReL > 0 && g.Rm > 0 && g.epsUniform > 0))
        return fail("strengths and Agt must be above 0", 0);
    if (g.plateau) {
        if (!(g.ReL < g.ReH)) return fail("ReL %g N/mm² must be below ReH %g N/mm²", g.ReL, g.ReH);
        if (!(g.Rm > g.ReH && g.Rm > g.ReL * (1 + RippleShare)))
            return fail("Rm %g N/mm² must be above ReH %g N/mm²", g.Rm, g.ReH);
        if (!(g.epsUniform > g.epsPlateau))
            return fail("Agt %g %% must be above the end of the yield plateau at %g %%", 100 * g.epsUniform,
                        100 * g.epsPlateau);
    } else if (!(g.epsUniform > g.Rm / g.E + ProofStrain)) {
        return fail(
            "Agt %g %% leaves no room for 0.2 %% plastic strain before the peak: it must be above %g %%",
            100 * g.epsUniform, 100 * (g.Rm / g.E + ProofStrain));
    }
    out = g;
    return true;
}

Specimen specimenOf(const StartParameters& p) {
    switch (p.testKodu) {
    case 0x50:
        return Specimen::Weld;
    case 0x82:
        return Specimen::Nut;
    case 0x42:
        return Specimen::Bend;
    default:
        break;
    }
    if (p.tercih == 2 && p.dayanimBoleni == 100000) return Specimen::AnchorBolt;
    const SpecimenSizes s = parseSpecimenText(p.text2);
    const double As = p.dayanimBoleni / 100.0;
    if (!(As > 0) || !(s.first > 0)) return Specimen::Bar;
    if (s.flat && s.second > 0 && std::abs(s.first * s.second - As) <= 0.02 * As) return Specimen::Bar;
    const double share = As / area(s.first);
    return share >= 0.5 && share <= 0.9 ? Specimen::Bolt : Specimen::Bar;
}

StartParameters parseStartData(const std::uint8_t* d) {
    StartParameters p;
    p.slot = d[0];
    p.kanal = d[1];
    p.piston = d[2];
    p.tercih = d[3];
    p.standart = d[4];
    p.kuvvetBirimi = d[5];
    p.dayanimCarpani = be32(d + 6);
    p.dayanimBoleni = be32(d + 10);
    p.yuklemeHizi = be32(d + 14);
    p.kirilma = d[18];
    p.text1.assign(reinterpret_cast<const char*>(d + 19), 10);
    p.text2.assign(reinterpret_cast<const char*>(d + 29), 10);
    p.params1 = be32(d + 39);
    p.yuklemeKuvveti = be32(d + 43);
    p.testKodu = d[47];
    return p;
}

double SpecimenSizes::area() const {
    if (!(first > 0)) return 0;
    if (flat && second > 0) return first * second;
    return std::numbers::pi * first * first / 4;
}

SpecimenSizes parseSpecimenText(std::string_view text) {
    SpecimenSizes s;
    double sizes[3] = {0, 0, 0}; // the number at the start of each "x"-separated part
    int part = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == 'x' || text[i] == 'X') {
            ++part;
            ++i;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        double v = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            v = v * 10 + (text[i++] - '0');
        // Either separator may be the decimal one; a separator is decimal when a digit follows.
        if (i + 1 < text.size() && (text[i] == ',' || text[i] == '.') &&
            std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            double scale = 0.1;
            for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, scale /= 10)
                v += (text[i] - '0') * scale;
        }
        ++s.count;
        if (part < 3 && sizes[part] == 0) sizes[part] = v;
    }
    s.first = sizes[0];
    s.flat = part >= 2;
    if (s.flat)
        s.second = sizes[1];
    else
        s.gauge = sizes[1];
    return s;
}

std::unique_ptr<MaterialModel> makeModel(const StartParameters& p, double variation, double nutFailsAfter,
                                         const SteelGrade& bar) {
    const SpecimenSizes s = parseSpecimenText(p.text2);
    const double d = s.first > 0 ? s.first : 12; // weld wire and bend bar: the first size
    switch (specimenOf(p)) {
    case Specimen::Weld:
        return std::make_unique<WeldModel>(d, p.yuklemeHizi, variation);
    case Specimen::Nut:
        return std::make_unique<NutModel>(p.dayanimBoleni / 100.0, p.yuklemeHizi, nutFailsAfter);
    case Specimen::Bend:
        return std::make_unique<BendModel>(d, p.yuklemeHizi, variation);
    case Specimen::AnchorBolt:
        return std::make_unique<TensionModel>(area(d), s.gauge > 0 ? s.gauge : 10 * d, p.yuklemeHizi,
                                              variation, anchorGrade());
    case Specimen::Bolt:
        // The stress area carries the load; the length after the "x" of M12x80 is the gauge.
        return std::make_unique<TensionModel>(p.dayanimBoleni / 100.0, s.gauge > 0 ? s.gauge : 5 * d,
                                              p.yuklemeHizi, variation, boltGrade());
    case Specimen::Bar:
        break;
    }
    const double A = s.area() > 0 ? s.area() : area(d);
    double gauge = s.gauge;
    if (!(gauge > 0)) gauge = s.flat ? 5.65 * std::sqrt(A) : 10 * d;
    return std::make_unique<TensionModel>(A, gauge, p.yuklemeHizi, variation, bar);
}

} // namespace kts::sim
