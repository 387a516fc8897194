// kts-tool evaluate and evaluate-curve on curves whose answers are known by construction: a
// Ramberg-Osgood curve whose Rp0.2 is its Rp exactly, and a hot-rolled bar with its upper yield and
// plateau set.
#include "../eval/curves.h"
#include "model/workbook.h"
#include "run/sonuclar.h"
#include "tools/kts_tool.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kts;
namespace et = kts::eval::test;

namespace {

struct Cikti {
    int rc;
    QByteArray out, err;
};

Cikti calistir(const QStringList& args) {
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int rc = tools::KtsTool(args, out, err);
    return {rc, out.data(), err.data()};
}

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

namespace {

// A TS 708 workbook: slot 1 and slot 3 of page 1 hold the bar above, slot 1 with the yield the
// program stored, slot 3 with one the operator clicked on the chart.
QString tsKitabi(const QString& yol) {
    auto d = std::make_unique<Definitions>();
    d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
    const et::Samples s = et::sample(et::rebar({}));
    for (int slot : {1, 3}) {
        KayitData& R = d->KTSKayit[1][slot];
        for (std::size_t i = 0; i < s.force.size(); ++i) {
            R.Kuvvet[long(i + 1)] = s.force[i];
            R.Kanal2[long(i + 1)] = s.extension[i];
        }
        R.SonIndex = Word(s.force.size());
        R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
        R.TestTab = 1;
        R.TestIndex = Byte(slot);
        R.TestTipi = TestTipleri::TS708_Demir;
        R.NumunePaketNo = QStringLiteral("N-%1").arg(slot);
        R.KesitB = 100;
        R.IlkBoy = 200;
        R.SonBoy = 230;
    }
    d->KTSKayit[1][1].Akma = 470.2;
    run::AkmaKaynagiYaz(d->KTSKayit[1][1], run::AkmaKaynagi::UstAkma);
    d->KTSKayit[1][3].Akma = 450;
    run::AkmaKaynagiYaz(d->KTSKayit[1][3], run::AkmaKaynagi::Elle);
    EXPECT_TRUE(Dosyakaydet(*d, yol, {}, nullptr));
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
    EXPECT_EQ(t[u"Akma"].toDouble(), 470.2);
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
