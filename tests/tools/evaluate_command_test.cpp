// kts-tool evaluate and evaluate-curve on curves whose answers are known by construction: a
// Ramberg-Osgood curve whose Rp0.2 is its Rp exactly, and a hot-rolled bar with its upper yield and
// plateau set.
#include "../eval/curves.h"
#include "eval/equipment_file.h"
#include "model/workbook.h"
#include "run/sonuclar.h"
#include "tests/support/presses.h"
#include "tests/tools/tool_run.h"
#include "tools/kts_tool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace kts;
namespace et = kts::eval::test;

namespace {

using test::calistir;
using test::Cikti;

QJsonObject json(const Cikti& c) {
    QJsonParseError e;
    const QJsonObject o = QJsonDocument::fromJson(c.out, &e).object();
    EXPECT_EQ(e.error, QJsonParseError::NoError) << c.out.toStdString();
    return o;
}

double deger(const QJsonObject& o, const char* k) {
    return o[QLatin1String(k)][u"value"].toDouble();
}
QString yontem(const QJsonObject& o, const char* k) {
    return o[QLatin1String(k)][u"method"].toString();
}

// The samples as another press's software would write them: N and mm, with the separator and
// decimal mark given.
QByteArray csv(const et::Samples& s, char ayirac, char ondalik, const char* satirSonu) {
    QByteArray b = QByteArray("Force (N)") + ayirac + "Extension (mm)" + satirSonu;
    for (std::size_t i = 0; i < s.force.size(); ++i) {
        QByteArray mm = QByteArray::number(s.extension[i] / 1000.0, 'f', 3);
        mm.replace('.', ondalik);
        b += QByteArray::number(s.force[i]) + ayirac + mm + satirSonu;
    }
    return b;
}

class EvaluateTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString yaz(const QString& ad, const QByteArray& b) {
        QFile f(dir.filePath(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(b) == b.size());
        return f.fileName();
    }
};

} // namespace

TEST_F(EvaluateTest, ACurveWithoutAYieldGivesItsProofStrength) {
    // Rp 480, Rm 600 N/mm² on 50 mm², gauge 100 mm: Fm = 30000 N, the anchor bolt's yield 24 kN.
    const et::Samples s = et::roundedCurve({}, 50, 100);
    const QString f = yaz("ro.csv", csv(s, ',', '.', "\n"));
    struct Case {
        const char* kind;
        double Re;
    } cases[] = {{"rebar", 480}, {"bolt", 480}, {"anchor", 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Cikti r = calistir({"evaluate-curve", f, "--area", "50", "--gauge", "100", "--kind", c.kind});
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        const QJsonObject j = json(r);
        EXPECT_EQ(j[u"kind"].toString(), QLatin1String(c.kind));
        EXPECT_EQ(j[u"samples"].toInt(), int(s.force.size()));
        EXPECT_FALSE(j[u"yieldPhenomenon"].toBool());
        EXPECT_NEAR(deger(j, "Re"), c.Re, c.Re * 0.005);
        EXPECT_EQ(yontem(j, "Re"), "proof-strength");
        EXPECT_EQ(j[u"ReH"][u"reason"].toString(), "no-yield-phenomenon");
        EXPECT_TRUE(j[u"ReH"][u"value"].isNull());
        EXPECT_NEAR(deger(j, "Fm"), 30000, 1);
        EXPECT_EQ(j[u"Fm"][u"sample"].toInt(), 600); // the stress steps by 1 N/mm² up to Rm
    }
    // Rm and the elastic slope from the curve in mm: a unit slip would show a thousandfold.
    const QJsonObject j = json(calistir({"evaluate-curve", f, "--area", "50", "--gauge", "100"}));
    EXPECT_NEAR(deger(j, "Rm"), 600, 0.1);
    EXPECT_NEAR(deger(j, "mE"), 200000, 200000 * 0.02);
    EXPECT_EQ(yontem(j, "mE"), "least-squares");
    EXPECT_GT(j[u"elasticWindow"][u"to"].toInt(), j[u"elasticWindow"][u"from"].toInt());
    EXPECT_TRUE(j[u"A"][u"value"].isNull());
    EXPECT_EQ(j[u"A"][u"reason"].toString(), "no-final-length");
    EXPECT_TRUE(j[u"proposedLu"][u"value"].isDouble());
    EXPECT_TRUE(j[u"broke"].toBool());
}

TEST_F(EvaluateTest, ACurveWithAnUpperYieldFromASemicolonFile) {
    // ReH 470, plateau 455 ± 0.4 %, Rm 540 N/mm² on 100 mm², gauge 200 mm.
    const et::Samples s = et::sample(et::rebar({}));
    const QString f = yaz("bar.csv", csv(s, ';', ',', "\r\n"));
    const Cikti r =
        calistir({"evaluate-curve", f, "--area", "100", "--gauge", "200", "--final-length", "230"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonObject j = json(r);
    EXPECT_TRUE(j[u"yieldPhenomenon"].toBool());
    EXPECT_NEAR(deger(j, "ReH"), 470, 470 * 0.002);
    EXPECT_NEAR(deger(j, "Re"), 470, 470 * 0.002);
    EXPECT_EQ(yontem(j, "Re"), "upper-yield");
    EXPECT_NEAR(deger(j, "ReL"), 455, 455 * 0.005);
    EXPECT_NEAR(deger(j, "Rm"), 540, 0.5);
    EXPECT_DOUBLE_EQ(deger(j, "A"), 15); // (230 - 200) / 200
    EXPECT_EQ(yontem(j, "A"), "final-length");
    EXPECT_FALSE(j[u"A"].toObject().contains(u"reason"));
    EXPECT_NEAR(deger(j, "Agt"), 11, 0.2); // the uniform strain set at 11 %
    // A bolt reports the plateau.
    const QJsonObject b =
        json(calistir({"evaluate-curve", f, "--area", "100", "--gauge", "200", "--kind", "bolt"}));
    EXPECT_NEAR(deger(b, "Re"), 455, 455 * 0.005);
    EXPECT_EQ(yontem(b, "Re"), "lower-yield");
    // Without a fracture no length after fracture is proposed.
    const QJsonObject k =
        json(calistir({"evaluate-curve", f, "--area", "100", "--gauge", "200", "--no-fracture"}));
    EXPECT_FALSE(k[u"broke"].toBool());
    EXPECT_TRUE(k[u"proposedLu"][u"value"].isNull());
    EXPECT_EQ(k[u"proposedLu"][u"reason"].toString(), "no-fracture");
}

TEST_F(EvaluateTest, EvaluateCurveRefusals) {
    const QString iyi = yaz("iyi.csv", "1,0.1\n2,0.2\n");
    const QString kotu = yaz("kotu.csv", "F,E\n1,0.1\n2;0.2\n");
    struct Case {
        QStringList args;
        int rc;
        const char* says;
    } cases[] = {
        {{"evaluate-curve", iyi, "--gauge", "200"}, 2, "needs --area"},
        {{"evaluate-curve", iyi, "--area", "100"}, 2, "needs --gauge"},
        {{"evaluate-curve", iyi, "--area", "-5", "--gauge", "200"}, 2, "positive number"},
        {{"evaluate-curve", iyi, "--area", "x", "--gauge", "200"}, 2, "positive number"},
        {{"evaluate-curve", iyi, "--area", "100", "--gauge", "0"}, 2, "positive number"},
        {{"evaluate-curve", iyi, "--area", "100", "--gauge"}, 2, "needs a value"},
        {{"evaluate-curve", iyi, "--area", "100", "--gauge", "200", "--kind", "steel"}, 2, "unknown kind"},
        {{"evaluate-curve", iyi, "--area", "100", "--gauge", "200", "--speed", "3"}, 2, "unexpected"},
        {{"evaluate-curve", "--area", "100", "--gauge", "200"}, 2, "takes a file"},
        {{"evaluate-curve", dir.filePath("yok.csv"), "--area", "100", "--gauge", "200"},
         1,
         "yok.csv: cannot be read"},
        {{"evaluate-curve", kotu, "--area", "100", "--gauge", "200"}, 1, "kotu.csv:3: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Cikti r = calistir(c.args);
        EXPECT_EQ(r.rc, c.rc);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_EQ(r.err.contains("usage:"), c.rc == 2);
    }
    // The anchor bolt is evaluated per newton: no area needed.
    EXPECT_EQ(calistir({"evaluate-curve", iyi, "--gauge", "200", "--kind", "anchor"}).rc, 0);
}

// A curve whose values no steel gives is refused with the likely cause, and nothing goes to stdout:
// the bar above with its force written in kN (Rm 0.54 N/mm²) or with its columns swapped. A value
// found with a warning says so in "warnings": the same bar sampled once a second rises 10 N/mm²
// (2.1 % of its ReH of 470) into the peak.
TEST_F(EvaluateTest, ImplausibleCurvesAreRefusedAndWarningsAreListed) {
    const et::Samples s = et::sample(et::rebar({}));
    QByteArray kN = "Force (kN);Extension (mm)\n", swapped = "Extension (mm);Force (N)\n";
    for (std::size_t i = 0; i < s.force.size(); ++i) {
        kN += QByteArray::number(s.force[i] / 1000.0, 'f', 3) + ';' +
              QByteArray::number(s.extension[i] / 1000.0, 'f', 3) + '\n';
        swapped +=
            QByteArray::number(s.extension[i] / 1000.0, 'f', 3) + ';' + QByteArray::number(s.force[i]) + '\n';
    }
    for (auto [ad, icerik, neden] :
         {std::tuple{"kn.csv", kN, "force in kN?"}, std::tuple{"swapped.csv", swapped, "columns swapped?"}}) {
        SCOPED_TRACE(ad);
        const Cikti r = calistir({"evaluate-curve", yaz(ad, icerik), "--area", "100", "--gauge", "200"});
        EXPECT_EQ(r.rc, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains("refused: values impossible for steel")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(neden)) << r.err.toStdString();
    }

    et::CurveShape seyrek = et::rebar({});
    seyrek.hz = 1;
    const QString f = yaz("seyrek.csv", csv(et::sample(seyrek), ',', '.', "\n"));
    const Cikti r = calistir({"evaluate-curve", f, "--area", "100", "--gauge", "200"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonObject j = json(r);
    EXPECT_NEAR(deger(j, "ReH"), 470, 470 * 0.025);
    EXPECT_EQ(j[u"ReH"][u"warnings"].toArray(), QJsonArray{QStringLiteral("sparse-sampling")});
    EXPECT_NEAR(j[u"ReH"][u"lastRise"].toDouble(), 10.0 / 470, 0.003);
    EXPECT_EQ(j[u"Re"][u"warnings"].toArray(), QJsonArray{QStringLiteral("sparse-sampling")});
    EXPECT_FALSE(j[u"Rm"].toObject().contains(u"warnings"));
}

namespace {

// A TS 708 workbook: slot 1 and slot 3 of page 1 hold the bar above, slot 1 with the yield the
// program stored, slot 3 with one the operator clicked on the chart.
std::unique_ptr<Definitions> tsDefteri() {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    const et::Samples s = et::sample(et::rebar({}));
    for (int slot : {1, 3}) {
        KayitData& R = d->KTSKayit[1][slot];
        et::intoRecord(R, s);
        R.TestTab = 1;
        R.TestIndex = Byte(slot);
        R.TestTipi = TestTipleri::TS708_Demir;
        R.NumunePaketNo = QStringLiteral("N-%1").arg(slot);
        R.KesitB = 100;
        R.IlkBoy = 200;
        R.SonBoy = 230;
        R.CSeriNo = 4711; // the press
        R.Mlz.Cekme = QStringLiteral("535");
    }
    d->KTSKayit[1][1].Akma = 470.2;
    run::AkmaKaynagiYaz(d->KTSKayit[1][1], run::AkmaKaynagi::UstAkma);
    d->KTSKayit[1][3].Akma = 450;
    run::AkmaKaynagiYaz(d->KTSKayit[1][3], run::AkmaKaynagi::Elle);
    return d;
}

// The same, saved as `yol`.
QString tsKitabi(const QString& yol) {
    EXPECT_TRUE(Dosyakaydet(*tsDefteri(), yol, {}, nullptr));
    return yol;
}

} // namespace

TEST_F(EvaluateTest, EvaluateGivesEveryFilledSlotOfThePage) {
    const QString f = tsKitabi(dir.filePath("is.kts"));
    const Cikti r = calistir({"evaluate", f});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonObject j = json(r);
    EXPECT_EQ(j[u"file"].toString(), f);
    const QJsonArray tests = j[u"tests"].toArray();
    ASSERT_EQ(tests.size(), 2);
    const QJsonObject t = tests[0].toObject();
    EXPECT_EQ(t[u"page"].toInt(), 1);
    EXPECT_EQ(t[u"slot"].toInt(), 1);
    EXPECT_EQ(t[u"specimen"].toString(), "N-1");
    EXPECT_EQ(t[u"testType"].toString(), "@");
    EXPECT_EQ(t[u"kind"].toString(), "rebar");
    EXPECT_EQ(t[u"S0"].toDouble(), 100);
    EXPECT_EQ(t[u"L0"].toDouble(), 200);
    EXPECT_EQ(t[u"Lu"].toDouble(), 230);
    // Opened as the program opens it: an automatic yield follows its curve (ReH 470 by construction).
    EXPECT_NEAR(t[u"Akma"].toDouble(), 470, 470 * 0.002);
    EXPECT_EQ(t[u"AkmaSource"].toString(), "upper-yield");
    EXPECT_NEAR(deger(t, "Re"), 470, 470 * 0.002);
    EXPECT_EQ(yontem(t, "Re"), "upper-yield");
    EXPECT_DOUBLE_EQ(deger(t, "A"), 15);
    EXPECT_TRUE(t[u"ReH"].toObject().contains(u"sample"));

    // The operator's yield stays what the slot stores; the evaluation still reads the curve.
    const Cikti s = calistir({"evaluate", f, "--slots", "3,2", "--page", "1"});
    ASSERT_EQ(s.rc, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains("page 1 slot 2: no test")) << s.err.toStdString();
    const QJsonArray u = json(s)[u"tests"].toArray();
    ASSERT_EQ(u.size(), 1);
    EXPECT_EQ(u[0][u"slot"].toInt(), 3);
    EXPECT_EQ(u[0][u"Akma"].toDouble(), 450);
    EXPECT_EQ(u[0][u"AkmaSource"].toString(), "manual");
    EXPECT_NEAR(deger(u[0].toObject(), "Re"), 470, 470 * 0.002);
}

TEST_F(EvaluateTest, EvaluateRefusals) {
    const QString f = tsKitabi(dir.filePath("is.kts"));
    struct Case {
        QStringList args;
        int rc;
        const char* says;
    } cases[] = {
        {{"evaluate", dir.filePath("yok.kts")}, 1, "file not found"},
        {{"evaluate", f, "--page", "2"}, 1, "no test on page 2"},
        {{"evaluate", f, "--slots", "2,4"}, 1, "no test on page 1 in the slots listed"},
        {{"evaluate", f, "--page", "4"}, 2, "page \"4\""},
        {{"evaluate", f, "--page", "0"}, 2, "page \"0\""},
        {{"evaluate", f, "--page", "x"}, 2, "page \"x\""},
        {{"evaluate", f, "--slots", "1,,3"}, 2, "slot \"\""},
        {{"evaluate", f, "--slots", "31"}, 2, "slot \"31\""},
        {{"evaluate", f, "--slots", "a"}, 2, "slot \"a\""},
        {{"evaluate", f, "--slots", ""}, 2, "lists no slot"},
        {{"evaluate", f, "--slots"}, 2, "needs a value"},
        {{"evaluate", f, "--verbose"}, 2, "unexpected"},
        {{"evaluate", f, f}, 2, "unexpected"},
        {{"evaluate"}, 2, "takes a workbook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Cikti r = calistir(c.args);
        EXPECT_EQ(r.rc, c.rc);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(c.says)) << r.err.toStdString();
        EXPECT_EQ(r.err.contains("usage:"), c.rc == 2);
    }
}

namespace {

// A finished TS 708 bar on page 1 with its results as stored and its grade's texts as set up; the
// verdicts read only these (and the curve for Agt, when the bar has one).
KayitData& cubuk(Definitions& d, int slot, double cap, const char* malzeme, double akma) {
    KayitData& R = d.KTSKayit[1][slot];
    R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    R.TestTab = 1;
    R.TestIndex = Byte(slot);
    R.TestTipi = TestTipleri::TS708_Demir;
    R.NumunePaketNo = QStringLiteral("P-%1").arg(slot);
    R.AnmaCapiB = cap;
    R.KesitB = 100;
    R.IlkBoy = 200;
    R.Mlz.MalzemeAdi = QString::fromLatin1(malzeme);
    R.Akma = akma;
    run::AkmaKaynagiYaz(R, run::AkmaKaynagi::Elle);
    return R;
}

QJsonObject madde(const QJsonValue& test, const char* ozellik) {
    for (const QJsonValue& m : test[u"verdict"][u"items"].toArray())
        if (m[u"property"].toString() == QLatin1String(ozellik)) return m.toObject();
    ADD_FAILURE() << "no item " << ozellik;
    return {};
}

QJsonObject ozellik(const QJsonValue& parti, const char* ad) {
    for (const QJsonValue& m : parti[u"properties"].toArray())
        if (m[u"property"].toString() == QLatin1String(ad)) return m.toObject();
    ADD_FAILURE() << "no property " << ad;
    return {};
}

// Slots 1 and 2: two 12 mm B420C bars with curves, the second below the grade's yield and without
// a final length; the grade gives no Rm/Re limit and an Agt limit that is not a number.
// Slots 3..17: fifteen 16 mm B500C bars whose yields are 503..517 N/mm², every one above the
// grade's 500: mean 510, s = √20, so with k = 2.329 (n = 15, p = 0.95, 90 % confidence) the
// characteristic yield is 510 − 2.329·√20 = 499.58, below the limit.
QString partiKitabi(const QString& yol) {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    const et::Samples s = et::sample(et::rebar({}));
    for (int slot : {1, 2}) {
        KayitData& R = cubuk(*d, slot, 12, "B420C", slot == 1 ? 450 : 410);
        et::intoRecord(R, s);
        R.Mlz.Akma = QStringLiteral("420");
        R.Mlz.Cekme = QStringLiteral("500");
        R.Mlz.DakmaKakma = QStringLiteral("1,25");
        R.Mlz.KopmaUzama = QStringLiteral("14");
        R.Mlz.MaxYukteUzama = QStringLiteral("yok");
        R.Mlz.Kutle = QStringLiteral("0,888");
        R.Cekme = 54000; // 540.00 N/mm²
        R.CekmeAkma = 120;
        R.DAkmaKakma = 107;
        R.KutleB = 0.9;
    }
    d->KTSKayit[1][1].SonBoy = 230;
    d->KTSKayit[1][1].KopmaUzamasi = 15;
    for (int i = 0; i < 15; ++i)
        cubuk(*d, 3 + i, 16, "B500C", 503 + i).Mlz.Akma = QStringLiteral("500");
    EXPECT_TRUE(Dosyakaydet(*d, yol, {}, nullptr));
    return yol;
}

} // namespace

TEST_F(EvaluateTest, EvaluateJudgesEachTestAgainstItsGrade) {
    const QString f = partiKitabi(dir.filePath("parti.kts"));
    const Cikti r = calistir({"evaluate", f});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonArray tests = json(r)[u"tests"].toArray();
    ASSERT_EQ(tests.size(), 17);
    EXPECT_EQ(tests[0][u"verdict"][u"overall"].toString(), "cannot-decide");
    const QJsonValue t = tests[1];
    ASSERT_EQ(t[u"slot"].toInt(), 2);
    EXPECT_EQ(t[u"verdict"][u"overall"].toString(), "does-not-conform");

    struct Case {
        const char* property;
        const char* bound;
        const char* verdict;
        std::optional<double> measured;
        double tolerance; // Agt from the curve: 11 % by construction
        const char* limitText;
        std::optional<double> limit;
        const char* undecided; // "" for none
        const char* reason;    // "" for none
    } cases[] = {
        {"Re", "min", "does-not-conform", 410, 0, "420", 420, "", ""},
        {"Rm", "min", "conforms", 540, 0, "500", 500, "", ""},
        // Opened as the program opens it, the ratios follow the stored yield and the strength of
        // the curve: 540 / 410 = 1.317, 410 / 420 = 0.976 (by hand), not the stale 1.20 and 1.07.
        {"Rm/Re", "min", "cannot-decide", 1.32, 0, "", {}, "limit-empty", ""},
        {"Re,act/Re,nom", "max", "conforms", 0.98, 0, "1,25", 1.25, "", ""},
        {"A", "min", "cannot-decide", {}, 0, "14", 14, "value-missing", "no-final-length"},
        {"Agt", "min", "cannot-decide", 11, 0.2, "yok", {}, "limit-unreadable", ""},
        {"mass", "min", "conforms", 0.9, 0, "0,888", 0.888, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        const QJsonObject m = madde(t, c.property);
        EXPECT_EQ(m[u"bound"].toString(), QLatin1String(c.bound));
        EXPECT_EQ(m[u"verdict"].toString(), QLatin1String(c.verdict));
        if (c.measured)
            EXPECT_NEAR(m[u"measured"].toDouble(), *c.measured, c.tolerance + 1e-9);
        else
            EXPECT_TRUE(m[u"measured"].isNull());
        EXPECT_EQ(m[u"limit"][u"text"].toString(), QLatin1String(c.limitText));
        if (c.limit)
            EXPECT_DOUBLE_EQ(m[u"limit"][u"value"].toDouble(), *c.limit);
        else
            EXPECT_TRUE(m[u"limit"][u"value"].isNull());
        EXPECT_EQ(m[u"undecided"].toString(), QLatin1String(c.undecided));
        EXPECT_EQ(m[u"reason"].toString(), QLatin1String(c.reason));
    }
    // The first bar's elongation is measured and meets 14 %.
    EXPECT_EQ(madde(tests[0], "A")[u"verdict"].toString(), "conforms");
}

TEST_F(EvaluateTest, EvaluateJudgesTheLotsOfThePage) {
    const QString f = partiKitabi(dir.filePath("parti.kts"));
    const Cikti r = calistir({"evaluate", f});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonArray lots = json(r)[u"lots"].toArray();
    ASSERT_EQ(lots.size(), 2);

    // Two bars: judged on their individual values; one is below the yield.
    const QJsonValue a = lots[0];
    EXPECT_EQ(a[u"diameter"].toDouble(), 12);
    EXPECT_EQ(a[u"grade"].toString(), "B420C");
    EXPECT_EQ(a[u"slots"].toArray(), QJsonArray({1, 2}));
    EXPECT_EQ(a[u"specimens"].toInt(), 2);
    EXPECT_FALSE(a[u"statistical"].toBool());
    EXPECT_EQ(a[u"verdict"].toString(), "does-not-conform");
    const QJsonObject re = ozellik(a, "Re");
    EXPECT_EQ(re[u"n"].toInt(), 2);
    EXPECT_DOUBLE_EQ(re[u"mean"].toDouble(), 430);
    EXPECT_NEAR(re[u"sd"].toDouble(), 20 * std::sqrt(2.0), 1e-9);
    EXPECT_EQ(re[u"min"].toDouble(), 410);
    EXPECT_EQ(re[u"max"].toDouble(), 450);
    EXPECT_FALSE(re.contains(u"k"));
    EXPECT_FALSE(re.contains(u"characteristic"));
    EXPECT_EQ(ozellik(a, "A")[u"n"].toInt(), 1); // the second bar has no elongation

    // Fifteen bars, each above 500 N/mm²: the lot fails on its characteristic yield.
    const QJsonValue b = lots[1];
    EXPECT_EQ(b[u"diameter"].toDouble(), 16);
    EXPECT_EQ(b[u"specimens"].toInt(), 15);
    EXPECT_TRUE(b[u"statistical"].toBool());
    EXPECT_EQ(b[u"verdict"].toString(), "does-not-conform");
    const QJsonObject c = ozellik(b, "Re");
    EXPECT_DOUBLE_EQ(c[u"mean"].toDouble(), 510);
    EXPECT_NEAR(c[u"sd"].toDouble(), std::sqrt(20.0), 1e-9);
    EXPECT_NEAR(c[u"k"].toDouble(), 2.329, 0.01);
    EXPECT_NEAR(c[u"characteristic"].toDouble(), 510 - 2.329 * std::sqrt(20.0), 0.01 * std::sqrt(20.0));
    EXPECT_EQ(c[u"verdict"].toString(), "does-not-conform");
    for (int slot = 3; slot <= 17; ++slot) {
        const QJsonValue t = json(r)[u"tests"].toArray()[slot - 1];
        EXPECT_EQ(madde(t, "Re")[u"verdict"].toString(), "conforms") << "slot " << slot;
    }
    // Rm/Re is judged on a characteristic too, but no bar has one and the grade gives no limit.
    const QJsonObject oran = ozellik(b, "Rm/Re");
    EXPECT_TRUE(oran[u"characteristic"].isNull());
    EXPECT_EQ(oran[u"undecided"].toString(), "limit-empty");

    // The slots listed make the lot: the first bar alone still cannot be decided on Rm/Re and Agt.
    const QJsonArray bir = json(calistir({"evaluate", f, "--slots", "1"}))[u"lots"].toArray();
    ASSERT_EQ(bir.size(), 1);
    EXPECT_EQ(bir[0][u"slots"].toArray(), QJsonArray({1}));
    EXPECT_EQ(bir[0][u"specimens"].toInt(), 1);
    EXPECT_EQ(bir[0][u"verdict"].toString(), "cannot-decide");
}

TEST_F(EvaluateTest, ANutIsJudgedOnTheLoadItHeld) {
    // Proof load 50 kN: reached, then held at 49.5 kN, inside the 2 % the hold may sag (49 kN).
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::ISO898_2;
    KayitData& R = d->KTSKayit[1][1];
    R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    R.TestTab = 1;
    R.TestIndex = 1;
    R.TestTipi = TestTipleri::ISO898_2;
    R.DayanimBoleni = 50000;
    int i = 0;
    for (int f = 0; f <= 50000; f += 1000) {
        R.Kuvvet[++i] = f;
        R.Kanal2[i] = 10 * i;
    }
    for (int k = 0; k < 20; ++k) {
        R.Kuvvet[++i] = 49500;
        R.Kanal2[i] = 10 * i;
    }
    R.SonIndex = Word(i);
    R.KKuvveti = 50000;
    const QString f = dir.filePath("somun.kts");
    ASSERT_TRUE(Dosyakaydet(*d, f, {}, nullptr));

    const Cikti r = calistir({"evaluate", f});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonObject j = json(r);
    const QJsonValue t = j[u"tests"][0];
    EXPECT_EQ(t[u"kind"].toString(), "force-only"); // its forces in N, the verdict's in kN
    EXPECT_NEAR(deger(t.toObject(), "Fm"), 50000, 1);
    EXPECT_EQ(t[u"verdict"][u"overall"].toString(), "conforms");
    const QJsonObject m = madde(t, "proof-load");
    EXPECT_DOUBLE_EQ(m[u"measured"].toDouble(), 49.5);
    EXPECT_EQ(m[u"limit"][u"text"].toString(), "50.00");
    EXPECT_DOUBLE_EQ(m[u"limit"][u"value"].toDouble(), 49);
    const QJsonArray lots = j[u"lots"].toArray();
    ASSERT_EQ(lots.size(), 1);
    EXPECT_EQ(lots[0][u"verdict"].toString(), "conforms");
    EXPECT_EQ(ozellik(lots[0], "proof-load")[u"min"].toDouble(), 49.5);
}

// What the start of each test found of the press: slot 1 on an overdue press verified in class 1
// from 100 kN (the bar's maximum force, about 60 kN, lies below), slot 3 on a press without a
// record (nothing to say: null).
TEST_F(EvaluateTest, EvaluateFlagsThePressOverdueAndBelowItsVerifiedRange) {
    auto d = tsDefteri();
    d->KTSKayit[1][1].Malzeme_KutleMin = QStringLiteral("G100");
    const QString f = dir.filePath("pres.kts");
    ASSERT_TRUE(Dosyakaydet(*d, f, {}, nullptr));
    const Cikti r = calistir({"evaluate", f});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonArray tests = json(r)[u"tests"].toArray();
    ASSERT_EQ(tests.size(), 2);
    const QJsonObject p = tests[0][u"press"].toObject();
    ASSERT_LT(deger(tests[0].toObject(), "Fm"), 100000);
    EXPECT_EQ(p[u"serial"].toInt(), 4711);
    EXPECT_EQ(p[u"lowerLimitKN"].toDouble(), 100);
    EXPECT_EQ(p[u"flags"].toArray(), (QJsonArray{QStringLiteral("press-verification-overdue"),
                                                 QStringLiteral("below-verified-lower-limit")}));
    EXPECT_TRUE(tests[1][u"press"].isNull());
}

namespace {

// Press 4711: 1000 kN, class 1 read to 1 N, verified with U = 0.3 %: U(F) = 1.19304 % of the
// reading; a class 1 extensometer.
QString techizatDosyasi(const QString& yol) {
    EXPECT_TRUE(eval::writeEquipmentFile(yol, {fixtures::FineClassOnePress()}));
    return yol;
}

} // namespace

TEST_F(EvaluateTest, EvaluateGivesEachValueItsUncertaintyAndAppliesTheRule) {
    const QString f = tsKitabi(dir.filePath("is.kts"));
    const QString eq = techizatDosyasi(dir.filePath("kayitlar.json"));
    // Rm 540 against the grade's 535: within its U of 1.19304 % · 540 = 6.44 above the limit.
    const struct {
        const char* rule;
        const char* rm;
    } cases[] = {{"simple", "conforms"}, {"guarded", "does-not-conform"}, {"four", "conditionally-conforms"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const Cikti r = calistir({"evaluate", f, "--slots", "1", "--equipment", eq, "--rule", c.rule});
        ASSERT_EQ(r.rc, 0) << r.err.toStdString();
        const QJsonObject j = json(r);
        EXPECT_EQ(j[u"rule"].toString(), c.rule);
        const QJsonObject t = j[u"tests"][0].toObject();
        EXPECT_NEAR(t[u"Rm"][u"U"].toDouble(), 0.0119304 * deger(t, "Rm"), 0.005);
        EXPECT_NEAR(t[u"Fm"][u"U"].toDouble(), 0.0119304 * deger(t, "Fm"), 1);
        const QJsonObject v = t[u"verdict"].toObject();
        EXPECT_EQ(v[u"rule"].toString(), c.rule);
        for (const QJsonValue item : v[u"items"].toArray()) {
            if (item[u"property"].toString() != u"Rm") continue;
            EXPECT_DOUBLE_EQ(item[u"U"].toDouble(), 6.44);
            EXPECT_EQ(item[u"rule"].toString(), c.rule);
            EXPECT_EQ(item[u"verdict"].toString(), c.rm);
        }
    }
    // Without a record of the press: no U, and why; the four-outcome rule judges at the limit.
    const Cikti r = calistir({"evaluate", f, "--slots", "1", "--rule", "four"});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QJsonObject t = json(r)[u"tests"][0].toObject();
    EXPECT_TRUE(t[u"Rm"][u"U"].isNull());
    EXPECT_EQ(t[u"Rm"][u"UReason"].toString(), "no-equipment");
    for (const QJsonValue item : t[u"verdict"][u"items"].toArray())
        if (item[u"property"].toString() == u"Rm") {
            EXPECT_EQ(item[u"rule"].toString(), "simple");
            EXPECT_EQ(item[u"verdict"].toString(), "conforms");
        }
    // --db: the copy of the records beside the archive.
    QDir(dir.path()).mkdir("arsiv");
    techizatDosyasi(dir.filePath("arsiv/kts812-equipment.json"));
    const Cikti db =
        calistir({"evaluate", f, "--slots", "1", "--db", dir.filePath("arsiv/kts812-archive.sqlite")});
    ASSERT_EQ(db.rc, 0) << db.err.toStdString();
    EXPECT_GT(json(db)[u"tests"][0][u"Rm"][u"U"].toDouble(), 6);
    EXPECT_TRUE(db.err.contains("working folder's copy")) << "no archive there: the copy, and said";
    // An archive that holds the records is read itself: the copy beside it is gone.
    const QString arsiv = dir.filePath("arsiv/kts812-archive.sqlite");
    const Cikti ekle = calistir({"equipment",
                                 "add",
                                 "--db",
                                 arsiv,
                                 "--serial",
                                 "4711",
                                 "--name",
                                 "Pres 1",
                                 "--class",
                                 "1",
                                 "--lower-limit-kn",
                                 "0.2",
                                 "--max-kn",
                                 "1000",
                                 "--resolution-n",
                                 "1",
                                 "--cal-u",
                                 "0.3",
                                 "--verified",
                                 "2026-01-01",
                                 "--due",
                                 "2099-01-01",
                                 "--certificate",
                                 "K-1",
                                 "--extension-class",
                                 "1"});
    ASSERT_EQ(ekle.rc, 0) << ekle.err.toStdString();
    ASSERT_TRUE(QFile::remove(dir.filePath("arsiv/kts812-equipment.json")));
    const Cikti kendi = calistir({"evaluate", f, "--slots", "1", "--db", arsiv});
    ASSERT_EQ(kendi.rc, 0) << kendi.err.toStdString();
    const QJsonObject rm = json(kendi)[u"tests"][0][u"Rm"].toObject();
    EXPECT_NEAR(rm[u"U"].toDouble(), 0.0119304 * rm[u"value"].toDouble(), 0.005);
    EXPECT_FALSE(kendi.err.contains("copy")) << kendi.err.toStdString();
    // Refusals.
    const QString kotu = yaz("kotu.json", "{\"not\": \"a list\"}");
    const struct {
        QStringList args;
        int rc;
        const char* says;
    } refusals[] = {
        {{"evaluate", f, "--rule", "lenient"}, 2, "not simple, guarded or four"},
        {{"evaluate", f, "--rule"}, 2, "needs a value"},
        {{"evaluate", f, "--equipment", eq, "--db", eq}, 2, "two sources"},
        {{"evaluate", f, "--equipment", kotu}, 1, "kotu.json"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Cikti x = calistir(c.args);
        EXPECT_EQ(x.rc, c.rc);
        EXPECT_TRUE(x.err.contains(c.says)) << x.err.toStdString();
    }
}
