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
