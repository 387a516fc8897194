// The evaluation window offscreen: the values of a known curve with their methods in both
// languages, the reason of a value that could not be found, the re-evaluation that replaces an
// older stored yield only after a yes, and the main window's marks of the selected test.
#include "app/evaluation_marks.h"
#include "app/ui/degerlendirme_form.h"
#include "app/ui/main_form.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/chart_qt.h"
#include "run/sonuclar.h"
#include "tests/eval/curves.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace kts;
using namespace kts::app::ui;

namespace {

// The hot-rolled rebar of the evaluator's tests: ReH 470, ReL about 455, Rm 540 N/mm²; S0 100 mm²,
// L0 200 mm. No final length typed.
void SicakHaddelenmis(KayitData& R, Byte tip = TestTipleri::TS708_Demir) {
    const eval::test::Samples s = eval::test::sample(eval::test::rebar({}));
    for (std::size_t i = 0; i < s.force.size(); ++i) {
        R.Kuvvet[int(i) + 1] = s.force[i];
        R.Kanal2[int(i) + 1] = s.extension[i];
    }
    R.SonIndex = Word(s.force.size());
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
    for (const Dil& c : {Dil{1,
                             {"Akma Re", "470.00", "N/mm²", "üst akma ReH", ""},
                             {"Kopma uzaması A", "", "%", "", "son boy ölçülmedi"},
                             {"Büyüklük", "Değer", "Birim", "Nasıl bulundu", "Neden bulunamadı"}},
                         Dil{2,
                             {"Yield Re", "470.00", "N/mm²", "upper yield ReH", ""},
                             {"Elongation after fracture A", "", "%", "", "no final length measured"},
                             {"Quantity", "Value", "Unit", "How it was found", "Why it was not found"}}}) {
        d->DilSecenek = c.no;
        form.FormActivate(1, 1);
        ASSERT_EQ(form.Degerler->rowCount(), 12);
        EXPECT_EQ(Satir(*form.Degerler, QStringLiteral("Re")), c.Re) << c.no;
        EXPECT_EQ(Satir(*form.Degerler, QStringLiteral("A")), c.A) << c.no;
        QStringList baslik;
        for (int k = 0; k < 5; ++k)
            baslik << form.Degerler->horizontalHeaderItem(k)->text();
        EXPECT_EQ(baslik, c.baslik);
    }
    // Every row says either how its value was found or why there is none.
    for (int r = 0; r < form.Degerler->rowCount(); ++r) {
        const bool deger = !form.Degerler->item(r, 1)->text().isEmpty();
        EXPECT_EQ(deger, !form.Degerler->item(r, 3)->text().isEmpty()) << r;
        EXPECT_EQ(deger, form.Degerler->item(r, 4)->text().isEmpty()) << r;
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
