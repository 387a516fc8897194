#include "refdata/baslangic_malzemeleri.h"

#include <cmath>

namespace kts::refdata {

namespace {

struct Cap {
    double d;   // nominal diameter, mm
    double kut; // nominal mass per metre, kg/m
    double boy; // initial gauge length, mm
};

// TS 708 / EN 10080 nominal diameters with the nominal mass per metre of EN 10080 (7.85 kg/dm3 times
// the nominal cross-section, as its table of sizes rounds it). The gauge length is the proportional
// one of TS 138 / EN ISO 6892-1: 5.65 sqrt(S0), which is 5 d for a round bar.
constexpr Cap TS708Caplari[] = {
    {8, 0.395, 40},  {10, 0.617, 50}, {12, 0.888, 60}, {14, 1.21, 70},  {16, 1.58, 80},
    {18, 2.00, 90},  {20, 2.47, 100}, {22, 2.98, 110}, {25, 3.85, 125}, {28, 4.83, 140},
    {32, 6.31, 160}, {36, 7.99, 180}, {40, 9.87, 200},
};

// ASTM A615M bar designations No. 10 to No. 57: nominal diameter and nominal mass of its table of
// bar sizes; the elongation is measured over 200 mm.
constexpr Cap A615MCaplari[] = {
    {9.5, 0.560, 200},  {12.7, 0.994, 200}, {15.9, 1.552, 200}, {19.1, 2.235, 200},
    {22.2, 3.042, 200}, {25.4, 3.973, 200}, {28.7, 5.060, 200}, {32.3, 6.404, 200},
    {35.8, 7.907, 200}, {43.0, 11.38, 200}, {57.3, 20.24, 200},
};

// The mass column of a grade is the minimum mass per metre a bar may have (the specimen window's
// "Kütle(min)", which a test's mass is judged against): the nominal mass less its tolerance.
// EN 10080 / TS 708: -6 % up to 8 mm, -4.5 % above.
double TS708KutleAlt(double d) {
    return d <= 8 ? 0.94 : 0.955;
}
// ASTM A615M: a bar's mass at least 94 % of the nominal.
double A615MKutleAlt(double) {
    return 0.94;
}

template <std::size_t N>
MalzemeRecord cubuk(const char* ad, const Cap (&caplar)[N], double (*altSinir)(double)) {
    MalzemeRecord r = BosMalzeme();
    r.MalzemeAdi = QString::fromLatin1(ad);
    r.NumuneTip = NumuneTipBit::Silindirik;
    static_assert(N <= MalzemeSatirSayisi);
    for (std::size_t i = 0; i < N; ++i) {
        // Three decimals, as the window shows and the specimen window copies it.
        const double enAz = std::round(caplar[i].kut * altSinir(caplar[i].d) * 1000) / 1000;
        r.Cap[long(i) + 1] = {caplar[i].d, 0, enAz, caplar[i].boy};
    }
    return r;
}

} // namespace

MalzemeDosyasi BaslangicMalzemeleri(const Ayiraclar& a) {
    auto sayi = [&](const char* s) { return QString::fromLatin1(s).replace(u'.', a.ondalik); };
    MalzemeDosyasi m;
    m.kayitlar.push_back(BosMalzeme());
    m.Version_Kayit = MalzemeBaslikKaydi();

    // TS 708:2016 ductility class C grades (the class C values of EN 1992-1-1 Annex C): minimum
    // yield strength 420 and 500 N/mm2, tensile/yield ratio at least 1.15, actual over nominal
    // yield at most 1.30, elongation at maximum force at least 7.5 %. The other limits are left for
    // the laboratory to enter from its copy.
    for (const char* ad : {"B420C", "B500C"}) {
        MalzemeRecord r = cubuk(ad, TS708Caplari, TS708KutleAlt);
        r.Akma = QString::fromLatin1(ad[1] == '4' ? "420" : "500");
        r.Cekme_Akma = sayi("1.15");
        r.DakmaKakma = sayi("1.30");
        r.MaxYukteUzama = sayi("7.5");
        m.kayitlar.push_back(r);
    }
    // ASTM A615M Grade 420: yield strength at least 420 MPa, tensile strength at least 620 MPa. Its
    // elongation limit depends on the bar size, so it is not part of the grade.
    MalzemeRecord astm = cubuk("A615M Grade 420", A615MCaplari, A615MKutleAlt);
    astm.Akma = QStringLiteral("420");
    astm.Cekme = QStringLiteral("620");
    m.kayitlar.push_back(astm);
    return m;
}

} // namespace kts::refdata
