// The rows of the evaluation view: the units the anchor bolt's forces are shown in.
#include "app/evaluation_texts.h"

#include <gtest/gtest.h>

using namespace kts;
using namespace kts::app;

namespace {

const DegerlendirmeSatiri& Satir(const QList<DegerlendirmeSatiri>& s, const char* anahtar) {
    for (const DegerlendirmeSatiri& r : s)
        if (r.anahtar == QLatin1String(anahtar)) return r;
    static const DegerlendirmeSatiri yok;
    ADD_FAILURE() << "no row " << anahtar;
    return yok;
}

// The anchor bolt's slope is fitted on forces (S0 = 1): N per unit strain. Shown as a stiffness:
// 24 130 000 N per unit strain on a 250 mm gauge length is 24 130 000 / 250 = 96 520 N/mm,
// 96.5 kN/mm. A bar's slope stays a modulus in N/mm².
TEST(DegerlendirmeSatirlariTest, TheElasticSlopeHasAUnitThatFitsTheTest) {
    struct Case {
        const char* ad;
        eval::Kind kind;
        double mE, L0;
        const char *deger, *birim;
    };
    const Case cases[] = {
        {"anchor bolt", eval::Kind::AnchorBolt, 24130000, 250, "96.5", "kN/mm"},
        {"anchor bolt without L0", eval::Kind::AnchorBolt, 24130000, 0, "", "kN/mm"},
        {"rebar", eval::Kind::Rebar, 201000, 200, "201000", "N/mm²"},
    };
    for (const Case& c : cases) {
        eval::Evaluation ev;
        ev.kind = c.kind;
        ev.mE.v = c.mE;
        ev.mE.method = eval::Method::LeastSquares;
        const auto s = DegerlendirmeSatirlari(ev, 2, Ayiraclar{u'.', u','}, c.L0);
        EXPECT_EQ(Satir(s, "mE").deger, QString::fromUtf8(c.deger)) << c.ad;
        EXPECT_EQ(Satir(s, "mE").birim, QString::fromUtf8(c.birim)) << c.ad;
    }
}

} // namespace

// ± U beside each value that has one, in the value's unit and decimals (the anchor bolt's Fm in kN);
// the reason where it has none; nothing for a value not found or without uncertainties given.
TEST(DegerlendirmeSatirlariTest, EachValueShowsItsUncertaintyOrWhyItHasNone) {
    eval::Evaluation ev;
    ev.kind = eval::Kind::Rebar;
    ev.Rm.v = 540;
    ev.Fm.v = 54000;
    ev.Agt.v = 11;
    eval::ResultUncertainty u;
    u.Rm.U = 6.443;
    u.Fm.U = 644.3;
    u.Agt.reason = eval::UReason::NoExtensionClass;
    const Ayiraclar a{QLatin1Char(','), QChar()};
    const auto tr = DegerlendirmeSatirlari(ev, 1, a, 200, &u);
    EXPECT_EQ(Satir(tr, "Rm").belirsizlik, QStringLiteral("± 6,44"));
    EXPECT_TRUE(Satir(tr, "Rm").belirsizlikVar);
    EXPECT_EQ(Satir(tr, "Fm").belirsizlik, QStringLiteral("± 0,64")); // kN
    EXPECT_EQ(Satir(tr, "Agt").belirsizlik, QStringLiteral("uzama strok ile, sınıfsız"));
    EXPECT_FALSE(Satir(tr, "Agt").belirsizlikVar);
    EXPECT_TRUE(Satir(tr, "ReH").belirsizlik.isEmpty()) << "no value, nothing to say of its U";
    const auto en = DegerlendirmeSatirlari(ev, 2, a, 200, &u);
    EXPECT_EQ(Satir(en, "Agt").belirsizlik, QStringLiteral("extension from the stroke, without a class"));
    EXPECT_TRUE(Satir(DegerlendirmeSatirlari(ev, 1, a, 200), "Rm").belirsizlik.isEmpty());
}
