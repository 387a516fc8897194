// The evaluation window offscreen: the values of a known curve with their methods in both
// languages, the reason of a value that could not be found, the re-evaluation that replaces an
// older stored yield only after a yes, and the main window's marks of the selected test.
#include "app/evaluation_marks.h"
#include "app/ui/degerlendirme_form.h"
#include "app/ui/main_form.h"
#include "app/ui/results_grid.h"
#include "eval/equipment_file.h"
#include "platform/chart_model.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/chart_qt.h"
#include "run/sonuclar.h"
#include "tests/eval/curves.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace kts;
using namespace kts::app::ui;

namespace {

// The hot-rolled rebar of the evaluator's tests: ReH 470, ReL about 455, Rm 540 N/mm²; S0 100 mm²,
// L0 200 mm. No final length typed.
void SicakHaddelenmis(KayitData& R, Byte tip = TestTipleri::TS708_Demir) {
    const eval::test::Samples s = eval::test::sample(eval::test::rebar({}));
    eval::test::intoRecord(R, s);
    R.TestTipi = tip;
    R.KesitB = 100;
    R.IlkBoy = 200;
    R.SonBoy = 0;
    R.DayanimCarpani = 1;
    R.DayanimBoleni = 100;
    R.KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
}

// The cells of the row of the value `anahtar`.
QStringList Satir(const QTableWidget& t, const QString& anahtar) {
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.item(r, 0)->data(Qt::UserRole).toString() != anahtar) continue;
        QStringList c;
        for (int k = 0; k < t.columnCount(); ++k)
            c << t.item(r, k)->text();
        return c;
    }
    return {};
}

class DegerlendirmeFormTest : public ::testing::Test {
protected:
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    TDegerlendirmeForm form{*d, dialogs};
    bool calisiyor = false;
    QList<std::pair<int, int>> degisen;

    void SetUp() override {
        d->Cekme_Calisan.TestTipi = TestTipleri::TS708_Demir;
        d->Cekme_Calisan.KayitDolu = KayitKuruldu;
        SicakHaddelenmis(d->KTSKayit[1][1]);
        form.DeneyCalisiyor = [this] { return calisiyor; };
        form.SonuclarDegisti = [this](int sayfa, int slot) { degisen << std::pair{sayfa, slot}; };
    }
};

TEST_F(DegerlendirmeFormTest, ListsEveryValueWithItsMethodOrReasonInBothLanguages) {
    struct Dil {
        int no;
        QStringList Re, A, baslik;
    };
    for (const Dil& c :
         {Dil{1,
              {"Akma Re", "470.00", "N/mm²", "üst akma ReH", "", "", "presin teçhizat kaydı yok"},
              {"Kopma uzaması A", "", "%", "", "son boy ölçülmedi", "", ""},
              {"Büyüklük", "Değer", "Birim", "Nasıl bulundu", "Neden bulunamadı", "Uyarılar", "± U (k = 2)"}},
          Dil{2,
              {"Yield Re", "470.00", "N/mm²", "upper yield ReH", "", "", "no equipment record of the press"},
              {"Elongation after fracture A", "", "%", "", "no final length measured", "", ""},
              {"Quantity", "Value", "Unit", "How it was found", "Why it was not found", "Warnings",
               "± U (k = 2)"}}}) {
        d->DilSecenek = c.no;
        form.FormActivate(1, 1);
        ASSERT_EQ(form.Degerler->rowCount(), 12);
        EXPECT_EQ(Satir(*form.Degerler, QStringLiteral("Re")), c.Re) << c.no;
        EXPECT_EQ(Satir(*form.Degerler, QStringLiteral("A")), c.A) << c.no;
        QStringList baslik;
        for (int k = 0; k < 7; ++k)
            baslik << form.Degerler->horizontalHeaderItem(k)->text();
        EXPECT_EQ(baslik, c.baslik);
    }
    // With the press's record in the working folder: ± U beside the value (1.19304 % of 470 on a
    // class 1 press read to 1 N, verified with U = 0.3 %), shown next to the value.
    QTemporaryDir klasor;
    d->CfgFileName = klasor.filePath(QStringLiteral("kts812.cfg"));
    d->KTSKayit[1][1].CSeriNo = 4711;
    eval::Equipment eq;
    eq.serial = QStringLiteral("4711");
    eval::ForceRange aralik;
    aralik.cls = 1;
    aralik.maxKN = 1000;
    aralik.resolutionN = 1;
    aralik.calUPercent = 0.3;
    eq.ranges.push_back(aralik);
    ASSERT_TRUE(eval::writeEquipmentFile(eval::equipmentFileIn(klasor.path()), {eq}));
    d->DilSecenek = 1;
    form.FormActivate(1, 1);
    EXPECT_EQ(Satir(*form.Degerler, QStringLiteral("Re"))[6], QStringLiteral("± 5.61"));
    EXPECT_EQ(form.Degerler->horizontalHeader()->visualIndex(6), 2) << "beside the value";
    d->CfgFileName = QStringLiteral("kts812.cfg");
    // Every row says either how its value was found or why there is none.
    for (int r = 0; r < form.Degerler->rowCount(); ++r) {
        const bool deger = !form.Degerler->item(r, 1)->text().isEmpty();
        EXPECT_EQ(deger, !form.Degerler->item(r, 3)->text().isEmpty()) << r;
        EXPECT_EQ(deger, form.Degerler->item(r, 4)->text().isEmpty()) << r;
    }
}

// A value found with a warning keeps its number and shows the warning in its own column, in the
// operator's language: a bar sampled once a second rises by 10 N/mm² (2.1 % of 470) into its peak.
TEST_F(DegerlendirmeFormTest, AValueWithAWarningShowsIt) {
    eval::test::CurveShape s = eval::test::rebar({});
    s.hz = 1;
    KayitData& R = d->KTSKayit[1][1];
    eval::test::intoRecord(R, eval::test::sample(s));
    for (auto [dil, metin] : {std::pair{1, "seyrek ölçüm: değer %2,1'e kadar eksik okunmuş olabilir"},
                              std::pair{2, "sparse sampling: may be under-read by up to 2.1 %"}}) {
        d->DilSecenek = dil;
        form.FormActivate(1, 1);
        const QStringList re = Satir(*form.Degerler, QStringLiteral("Re"));
        ASSERT_EQ(re.size(), 7);
        EXPECT_FALSE(re[1].isEmpty()); // still given
        EXPECT_EQ(re[5], QString::fromUtf8(metin));
        EXPECT_TRUE(Satir(*form.Degerler, QStringLiteral("Rm"))[5].isEmpty());
    }
}

TEST_F(DegerlendirmeFormTest, ReEvaluationReplacesAnOlderYieldOnlyAfterYes) {
    KayitData& R = d->KTSKayit[1][1];
    R.Akma = 455; // as an older version stored it: its source reads "as stored in the file"
    d->DilSecenek = 2;
    form.FormActivate(1, 1);
    EXPECT_EQ(form.LKayitliAkma->text(),
              QStringLiteral("Stored yield: 455.00 N/mm² (as stored in the file)"));
    EXPECT_EQ(form.LHesaplananAkma->text(), QStringLiteral("Recomputed Re: 470.00 N/mm² (upper yield ReH)"));
    ASSERT_TRUE(form.BYeniden->isEnabled());

    dialogs.evetHayirCevaplari = {false};
    form.BYeniden->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains(QStringLiteral("455.00 N/mm²"))) << dialogs.shown[0].toStdString();
    EXPECT_TRUE(dialogs.shown[0].contains(QStringLiteral("470.00 N/mm²"))) << dialogs.shown[0].toStdString();
    EXPECT_EQ(R.Akma, 455);
    EXPECT_EQ(run::AkmaKaynagiOku(R), run::AkmaKaynagi::Okunan);
    EXPECT_FALSE(d->DosyaDegisti);
    EXPECT_TRUE(degisen.isEmpty());

    dialogs.evetHayirCevaplari = {true};
    form.BYeniden->click();
    EXPECT_NEAR(R.Akma, 470, 0.005);
    EXPECT_EQ(run::AkmaKaynagiOku(R), run::AkmaKaynagi::UstAkma);
    EXPECT_TRUE(d->DosyaDegisti);
    EXPECT_EQ(degisen, (QList<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(form.LKayitliAkma->text(),
              QStringLiteral("Stored yield: 470.00 N/mm² (automatic, upper yield ReH)"));
}

TEST_F(DegerlendirmeFormTest, NoReEvaluationWhileATestRunsOrWithoutAFinishedTest) {
    d->DilSecenek = 1;
    calisiyor = true;
    form.FormActivate(1, 1);
    EXPECT_FALSE(form.BYeniden->isEnabled());
    EXPECT_EQ(form.Degerler->rowCount(), 12); // the values are still shown

    calisiyor = false;
    KayitData& R2 = d->KTSKayit[1][2];
    SicakHaddelenmis(R2);
    R2.KayitDolu = KayitKuruldu | KayitBasladi; // started, never finished
    form.FormActivate(1, 2);
    EXPECT_FALSE(form.BYeniden->isEnabled());
    EXPECT_EQ(form.Degerler->rowCount(), 0);
    EXPECT_EQ(form.LKayitliAkma->text(), QStringLiteral("Bu sütunda bitmiş bir deney yok."));

    form.FormActivate(1, 1);
    EXPECT_TRUE(form.BYeniden->isEnabled());
}

// ---- the main window: the menu item and the marks of the selected test -------------------------

class DegerlendirmeAnaPencereTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TKTS812AppForm> form;

    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        auto p = std::make_unique<platform::MemoryPort>();
        p->present.insert(QStringLiteral("COM1"));
        form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::move(p), klasor.path());
        form->FormActivate();
        dialogs.shown.clear();
    }
    void TearDown() override { d->DosyaDegisti = false; }
};

TEST_F(DegerlendirmeAnaPencereTest, MarksTheSelectedFinishedTensionTestOnly) {
    struct Durum {
        QRadioButton* TKTS812AppForm::*radyo;
        Byte tip;
        int isaret; // marks expected: ReH, ReL, Rp0.2, Fm, Agt; none for force-only tests
    };
    for (const Durum& c : {Durum{&TKTS812AppForm::NTS708_DemirCekme, TestTipleri::TS708_Demir, 5},
                           Durum{&TKTS812AppForm::NISO898_2_Somun, TestTipleri::ISO898_2, 0},
                           Durum{&TKTS812AppForm::NDEmirBukme, TestTipleri::Bukme, 0}}) {
        (form.get()->*c.radyo)->setChecked(true);
        form->BTestSecClick();
        SicakHaddelenmis(d->KTSKayit[1][3], c.tip);
        form->DeneyTablosuYaz(1, 3);
        form->SecilenBelirt(4);
        platform::Chart& ch = *form->Chart1;
        EXPECT_EQ(ch.pointCount(app::MarkSeries), c.isaret) << int(c.tip);
        EXPECT_EQ(ch.pointCount(app::ElasticLineSeries), c.isaret ? 2 : 0) << int(c.tip);
        if (c.isaret) {
            // ReH, first, on the drawn curve's own scale: mm and N/mm².
            EXPECT_NEAR(ch.point(app::MarkSeries, 0).y(), 470, 1);
            EXPECT_NEAR(ch.point(app::MarkSeries, 0).x(), 470.0 / 200000 * 200, 0.002);
        }
        // An empty column clears them.
        form->SecilenBelirt(10);
        EXPECT_EQ(ch.pointCount(app::MarkSeries), 0);
    }
}

TEST_F(DegerlendirmeAnaPencereTest, TheMenuItemFollowsTheRunsLock) {
    form->NTS708_DemirCekme->setChecked(true);
    form->BTestSecClick();
    EXPECT_TRUE(form->Degerlendirme->isEnabled());
    EXPECT_EQ(form->Degerlendirme->text(), QStringLiteral("Değerlendirme"));
    form->KontrolleriUygula(app::PencereDurumu::Calisiyor);
    EXPECT_FALSE(form->Degerlendirme->isEnabled());
    form->KontrolleriUygula(app::PencereDurumu::Deney);
    EXPECT_TRUE(form->Degerlendirme->isEnabled());
}

} // namespace

// ---- the lot and its curves ----------------------------------------------------------------------

namespace {

// A finished TS 708 bar (S0 100 mm², broken at 240 of 200 mm) of yield `reh` as the curve gives it
// (Rm = ReH + 70), with every limit of its grade met (Re 420, Rm 500) and its results stored as the
// program stores them.
void PartiCubugu(Definitions& d, int slot, double reh, double cap = 12, const char* malzeme = "B420C") {
    KayitData& R = d.KTSKayit[1][slot];
    R = KayitData{};
    SicakHaddelenmis(R);
    const eval::test::Samples s =
        eval::test::sample(eval::test::rebar({.ReH = reh, .ReL = reh - 15, .Rm = reh + 70}));
    eval::test::intoRecord(R, s);
    R.AnmaCapiB = cap;
    R.Mlz.MalzemeAdi = QString::fromLatin1(malzeme);
    R.SonBoy = 240;
    R.KutleB = 0.85;
    R.Mlz.Akma = QStringLiteral("420");
    R.Mlz.Cekme = QStringLiteral("500");
    R.Mlz.Cekme_Akma = QStringLiteral("1.08");
    R.Mlz.DakmaKakma = QStringLiteral("1.30");
    R.Mlz.KopmaUzama = QStringLiteral("14");
    R.Mlz.MaxYukteUzama = QStringLiteral("7.5");
    R.Mlz.Kutle = QStringLiteral("0.80");
    run::SonuclariYaz(d, 1, slot, run::AkmaPolitikasi::Otomatik);
}

QStringList PartiSatiri(const QTableWidget& t, const QString& ad) {
    for (int r = 0; r < t.rowCount(); ++r) {
        if (t.item(r, 0)->text() != ad) continue;
        QStringList c;
        for (int k = 0; k < t.columnCount(); ++k)
            c << t.item(r, k)->text();
        return c;
    }
    return {};
}

} // namespace

TEST_F(DegerlendirmeFormTest, LotSectionGivesStatisticsAndFromFifteenTheCharacteristicValue) {
    // Three bars of Ø12 B420C with yields 460, 470, 480 (mean 470, s = 10) and one of another
    // diameter that is no part of their lot.
    PartiCubugu(*d, 1, 460);
    PartiCubugu(*d, 2, 470);
    PartiCubugu(*d, 3, 480);
    PartiCubugu(*d, 4, 470, 16);
    form.FormActivate(1, 2);
    EXPECT_TRUE(form.LParti->text().contains("3 numune (deney 1, 2, 3)"))
        << form.LParti->text().toStdString();
    const QStringList re = PartiSatiri(*form.PartiTablosu, "Akma Re");
    ASSERT_EQ(re.size(), 9);
    EXPECT_EQ(re.mid(1, 8), (QStringList{"3", "470.00", "10.00", "460.00", "480.00", "", "", ""}));
    EXPECT_EQ(form.LPartiNotu->text(),
              "Karar kuralı: basit kabul (sınırda). 15'ten az numune: parti tek tek değerlere göre değerlendirildi");
    EXPECT_EQ(form.LPartiKarari->text(), "Parti kararı: UYGUN");

    // Fifteen bars, yields 456, 458, ..., 484: mean 470, s = 2·√20; k for 15 specimens, 95 % and
    // 90 % confidence is 2.329 (the tolerance-factor tables), the characteristic 470 − 2.329·8.944.
    for (int k = 1; k <= 15; ++k)
        PartiCubugu(*d, k, 454 + 2 * k);
    d->DilSecenek = 2;
    form.FormActivate(1, 7);
    const QStringList re15 = PartiSatiri(*form.PartiTablosu, "Yield Re");
    ASSERT_EQ(re15.size(), 9);
    EXPECT_EQ(re15[1], "15");
    EXPECT_EQ(re15[2], "470.00");
    EXPECT_NEAR(re15[3].toDouble(), 2 * std::sqrt(20.0), 0.005);
    EXPECT_EQ(re15[6], "2.329");
    EXPECT_NEAR(re15[7].toDouble(), 470 - 2.329 * 2 * std::sqrt(20.0), 0.01);
    EXPECT_EQ(re15[8], "CONFORMS");
    EXPECT_TRUE(form.LPartiNotu->text().contains("15 or more specimens"))
        << form.LPartiNotu->text().toStdString();
    EXPECT_EQ(form.LPartiKarari->text(), "Lot verdict: CONFORMS");
}

TEST_F(DegerlendirmeFormTest, LotOverlayShowsTheLotsCurvesAndTheLimitsThenGivesTheOperatorsChoiceBack) {
    PartiCubugu(*d, 1, 460);
    PartiCubugu(*d, 2, 470);
    PartiCubugu(*d, 3, 470, 16);          // another diameter
    PartiCubugu(*d, 4, 470, 12, "B500C"); // another grade
    platform::ChartModel chart;
    for (int s = 1; s <= 4; ++s) {
        chart.addPoint(s, 0, 0);
        chart.addPoint(s, 30 + s, 500);
    }
    for (int i = 0; i < 33; ++i)
        d->Visible_dizi[i] = true;
    d->Visible_dizi[2] = false; // the operator had hidden test 3
    form.Grafik = &chart;
    form.FormActivate(1, 2);
    ASSERT_TRUE(form.CPartiEgrileri->isEnabled());

    form.CPartiEgrileri->setChecked(true);
    EXPECT_TRUE(chart.seriesVisible(1));
    EXPECT_TRUE(chart.seriesVisible(2));
    EXPECT_FALSE(chart.seriesVisible(3));
    EXPECT_FALSE(chart.seriesVisible(4));
    // Horizontal lines at the grade's 420 and 500 N/mm², across the lot's curves (to x = 32).
    EXPECT_EQ(chart.points(app::MinYieldSeries), (QList<QPointF>{{0, 420}, {32, 420}}));
    EXPECT_EQ(chart.points(app::MinStrengthSeries), (QList<QPointF>{{0, 500}, {32, 500}}));
    EXPECT_TRUE(chart.seriesVisible(app::MinYieldSeries));

    form.CPartiEgrileri->setChecked(false);
    EXPECT_EQ(chart.pointCount(app::MinYieldSeries), 0);
    EXPECT_EQ(chart.pointCount(app::MinStrengthSeries), 0);
    EXPECT_FALSE(chart.seriesVisible(3));
    EXPECT_TRUE(chart.seriesVisible(4));
}

TEST(IzgaraModeliTest, AJudgedCellIsTintedByItsVerdictAndTellsItsRule) {
    app::Izgara g;
    app::ui::IzgaraModeli m(g);
    g(2, 11) = QStringLiteral("400.00");
    g(3, 11) = QStringLiteral("470.00");
    g.KararYaz(2, 11, app::HucreKarari{eval::Verdict::DoesNotConform, QStringLiteral("Sınır: en az 420")});
    const QModelIndex judged = m.index(11, 2), plain = m.index(11, 3);
    EXPECT_EQ(m.data(judged, Qt::ToolTipRole).toString(), "Sınır: en az 420");
    EXPECT_EQ(m.data(plain, Qt::ToolTipRole).toString(), "470.00"); // the text itself, as before
    EXPECT_FALSE(m.data(plain, Qt::BackgroundRole).isValid());
    // Three different tints, each light enough for black text (contrast above 4.5:1).
    QList<QColor> renkler;
    for (eval::Verdict v :
         {eval::Verdict::Conforms, eval::Verdict::DoesNotConform, eval::Verdict::CannotDecide}) {
        g.KararYaz(2, 11, app::HucreKarari{v, {}});
        const QColor c = m.data(judged, Qt::BackgroundRole).value<QColor>();
        EXPECT_FALSE(renkler.contains(c));
        renkler << c;
        auto lin = [](double u) { return u <= 0.03928 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4); };
        const double L = 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
        EXPECT_GT((L + 0.05) / 0.05, 4.5);
    }
    // Emptying the column takes the tint away.
    g.SutunBosalt(2, 1, app::KararSatiri);
    EXPECT_FALSE(m.data(judged, Qt::BackgroundRole).isValid());
}
