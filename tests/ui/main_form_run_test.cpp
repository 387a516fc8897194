// The run controls of the main window offscreen: the start refusals, a whole run through the
// window with the end-of-test window, the lock and the enabling table's states after it, the manual
// yield pick, and the stop sent when the window closes during a run.
#include "app/control_table.h"
#include "app/ui/main_form.h"
#include "link/frame_codec.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/chart_qt.h"
#include "run/kosu.h"
#include "setup/ui/cekme_son_form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace kts;
using namespace kts::app::ui;
using Cevap = kts::platform::Dialogs::Cevap;

namespace {

std::string cerceve(std::uint8_t tip, std::uint16_t no, std::int32_t k1, std::int32_t k2 = 0) {
    const auto b = link::packSample(no, k1, k2, 0, 0);
    return link::buildFrame(tip, b.data(), b.size());
}

class MainFormRunTest : public ::testing::Test {
protected:
    QTemporaryDir klasor;
    std::unique_ptr<Definitions> d = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs;
    platform::MemoryPort* port = nullptr;
    std::unique_ptr<TKTS812AppForm> form;

    void SetUp() override {
        ASSERT_TRUE(klasor.isValid());
        auto p = std::make_unique<platform::MemoryPort>();
        port = p.get();
        port->present.insert(QStringLiteral("COM1"));
        form = std::make_unique<TKTS812AppForm>(*d, dialogs, std::move(p), klasor.path());
        form->FormActivate();
        dialogs.shown.clear();
    }
    void TearDown() override {
        if (form && form->kosu().calisiyor()) form->NDurClick();
        d->DosyaDegisti = false;
    }
    void TipSec(QRadioButton* r) {
        r->setChecked(true);
        form->BTestSecClick();
    }
    KayitData& Kur(int t, Byte tip = TestTipleri::TS708_Demir) {
        KayitData& R = d->KTSKayit[1][t];
        R.KayitDolu = KayitKuruldu;
        R.TestTipi = tip;
        R.AnmaCapiB = 12;
        R.KesitB = 113.1;
        R.DayanimCarpani = 1;
        R.DayanimBoleni = tip == TestTipleri::TS708_IBOB ? 1 : 113.1;
        R.IlkBoy = 200;
        R.Kirilma = 40;
        R.Akma = 0;
        return R;
    }
    void gonder(const std::string& s) { port->deliver(QByteArray::fromStdString(s)); }
    // Every control of the enabling table is as the table says for `durum` on a page offering `sayfa`.
    void tablodaki(app::PencereDurumu durum, const app::SayfaOzellikleri& sayfa) {
        for (const app::KontrolKurali& k : app::KontrolTablosu) {
            const std::optional<bool> acik = app::KontrolAcik(k, durum, sayfa);
            if (!acik) continue;
            const QObject* o =
                form->findChild<QObject*>(QString::fromLatin1(k.ad.data(), qsizetype(k.ad.size())));
            ASSERT_NE(o, nullptr) << k.ad;
            EXPECT_EQ(o->property("enabled").toBool(), *acik) << k.ad;
        }
    }
    void isle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(MainFormRunTest, BaslaRefusesWithTheFourTexts) {
    TipSec(form->NTS708_DemirCekme);
    Kur(1);
    Kur(5).KayitDolu = KayitKuruldu | KayitBasladi | KayitBitti;
    d->Test.Index = 0;
    form->NBaslaClick();
    form->SecilenBelirt(6); // slot 5
    form->NBaslaClick();
    form->SecilenBelirt(4); // slot 3, not set up
    form->NBaslaClick();
    form->SecilenBelirt(2);
    port->close();
    form->NBaslaClick();
    EXPECT_EQ(dialogs.shown, (QStringList{QStringLiteral("Mesaj: Test seçilmedi"),
                                          QStringLiteral("Mesaj: Test 5\rKırılmış bir deney içeriyor"),
                                          QStringLiteral("Mesaj: Numune bilgileri seçilmedi"),
                                          QStringLiteral("Uyari: Uyarı|Cihaza bağlı değil: \"Bağlantı noktası\" düğmesiyle bağlanın.")}));
    EXPECT_TRUE(port->writes.isEmpty());
    EXPECT_TRUE(form->NBasla->isEnabled());
}

TEST_F(MainFormRunTest, AWholeRunThroughTheWindowLocksAndComesBackToTheTable) {
    TipSec(form->NTS708_DemirCekme);
    KayitData& R = Kur(2);
    form->SecilenBelirt(3);
    form->NBaslaClick();
    ASSERT_TRUE(form->kosu().calisiyor());
    EXPECT_FALSE(form->NBasla->isEnabled());
    EXPECT_TRUE(form->NDur->isEnabled());
    EXPECT_FALSE(form->FileSaveItem->isEnabled());
    EXPECT_FALSE(form->KaydetButon->isEnabled());
    EXPECT_FALSE(form->AkmaTikla->isEnabled());
    EXPECT_FALSE(form->TabControl1->isEnabled());
    for (int i = 1; i <= 30; ++i)
        gonder(cerceve(2, std::uint16_t(i), 2000 * i, 100 * i));
    EXPECT_EQ(form->NKanal1Display.text(), QStringLiteral("60.00"));
    EXPECT_EQ(form->Chart1->pointCount(2), 30);

    // The end-of-test window opens after the completion's handler, with the proposal; frames that
    // arrive while it is open open no second one.
    int acilis = 0;
    QString oneri;
    std::function<void()> bekle = [&] {
        if (!form->CekmeSonForm->isVisible()) {
            QTimer::singleShot(10, form.get(), bekle);
            return;
        }
        ++acilis;
        oneri = form->CekmeSonForm->NSonBoy->text();
        gonder(cerceve(3, 0, 60000, 3000) + cerceve(2, 31, 99999, 1));
        QCoreApplication::processEvents();
        form->CekmeSonForm->NSonBoy->setText(QStringLiteral("abc"));
        form->CekmeSonForm->Button1Click();
        form->CekmeSonForm->NSonBoy->setText(QStringLiteral("203.25"));
        form->CekmeSonForm->Button1Click();
    };
    QTimer::singleShot(0, form.get(), bekle);
    gonder(cerceve(3, 0, 60000, 3000));
    for (int i = 0; i < 50 && form->kosu().durum() != run::KosuDurumu::Bosta; ++i)
        isle();
    EXPECT_EQ(acilis, 1);
    // The curve never left its straight line: all of its 3 mm springs back, so the proposal is the
    // first length itself.
    EXPECT_EQ(oneri, QStringLiteral("200.000"));
    EXPECT_TRUE(dialogs.shown.contains(QStringLiteral("Mesaj: Geçersiz sayı")));
    EXPECT_DOUBLE_EQ(R.SonBoy, 203.25);
    EXPECT_EQ(R.SonIndex, 30);
    EXPECT_EQ(R.KayitDolu & KayitBitti, KayitBitti);
    EXPECT_EQ(form->LMesajDisplay->text(), QStringLiteral("TEST BİTTİ - KIRILDI-C"));
    EXPECT_EQ(form->izgara()(3, 9), QStringLiteral("203.25"));
    // The stored curve replaced the live one (no second copy).
    EXPECT_EQ(form->Chart1->pointCount(2), 29);
    EXPECT_TRUE(form->NBasla->isEnabled());
    EXPECT_TRUE(form->FileSaveItem->isEnabled());
    tablodaki(app::PencereDurumu::Deney, {});
    QStringList komutlar;
    for (const QByteArray& w : port->writes)
        komutlar << QString::fromLatin1(w.mid(3, 2));
    EXPECT_EQ(komutlar, (QStringList{"01", "07", "08"}));
}

// The end of a run applies the table again with what the page offers: a page without building
// and specimen details (ISO 898) or without a manual yield (the nut) keeps those items disabled.
TEST_F(MainFormRunTest, ARunsEndLeavesThePagesOwnItemsAsItsHeaderSays) {
    struct Durum {
        QRadioButton* TKTS812AppForm::*radyo;
        Byte tip;
        app::SayfaOzellikleri sayfa;
    };
    const Durum durumlar[] = {
        {&TKTS812AppForm::NTS708_DemirCekme, TestTipleri::TS708_Demir, {true, true}},
        {&TKTS812AppForm::NISO898_1_CivataVidaSaplama, TestTipleri::ISO898_1, {true, false}},
        {&TKTS812AppForm::NISO898_2_Somun, TestTipleri::ISO898_2, {false, false}},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(std::string(1, char(c.tip)));
        form.reset();
        d = std::make_unique<Definitions>();
        SetUp();
        TipSec(form.get()->*c.radyo);
        tablodaki(app::PencereDurumu::Deney, c.sayfa);
        Kur(2, c.tip);
        form->SecilenBelirt(3);
        form->NBaslaClick();
        ASSERT_TRUE(form->kosu().calisiyor());
        tablodaki(app::PencereDurumu::Calisiyor, c.sayfa);
        form->NDurClick();
        isle();
        ASSERT_EQ(form->kosu().durum(), run::KosuDurumu::Bosta);
        tablodaki(app::PencereDurumu::Deney, c.sayfa);
        EXPECT_EQ(form->YapiBilgileri->isEnabled(), c.sayfa.yapiVeNumune);
        EXPECT_EQ(form->AkmaTikla->isEnabled(), c.sayfa.elleAkma);
    }
}

TEST_F(MainFormRunTest, ManualYieldPickSetsTheArmedSlotOnly) {
    struct Durum {
        QRadioButton* TKTS812AppForm::*radyo;
        Byte tip;
        QPointF nokta;
        double akma;
    };
    for (const Durum& c :
         {Durum{&TKTS812AppForm::NTS708_DemirCekme, TestTipleri::TS708_Demir, {2.5, 420}, 420},
          Durum{&TKTS812AppForm::NTS708_IBOB, TestTipleri::TS708_IBOB, {4, 52000}, 52}}) {
        TipSec(form.get()->*c.radyo);
        KayitData& R = Kur(4, c.tip);
        R.KayitDolu |= KayitBasladi;
        for (int i = 1; i <= 3; ++i) { // a stored curve of three samples: two are drawn
            R.Kuvvet[i] = 11310 * i;
            R.Kanal2[i] = 1000 * i;
        }
        R.SonIndex = 3;
        Kur(5, c.tip).KayitDolu |= KayitBasladi;
        form->SecilenBelirt(5);
        form->Chart1->clearSeries(4);
        form->Chart1->addPoint(4, 1, 100);
        form->Chart1->addPoint(4, c.nokta.x(), c.nokta.y());
        form->Chart1->addPoint(5, 1, 999);
        form->SeriesClick(4, 1); // not armed
        EXPECT_EQ(R.Akma, 0);
        form->AkmaTiklaClick();
        EXPECT_FALSE(form->Chart1->seriesVisible(5));
        form->SeriesClick(5, 0); // another curve
        EXPECT_EQ(R.Akma, 0);
        form->SeriesClick(4, 1);
        EXPECT_DOUBLE_EQ(R.Akma, c.akma);
        // The column's redraw draws the stored curve in place of what the series held, once.
        EXPECT_EQ(form->Chart1->pointCount(4), 2);
        constexpr int cizgi = platform::Chart::YieldLineSeries;
        ASSERT_EQ(form->Chart1->pointCount(cizgi), 2);
        EXPECT_DOUBLE_EQ(form->Chart1->point(cizgi, 1).y(), c.nokta.y());
        EXPECT_NEAR(form->Chart1->point(cizgi, 1).x(), 3 * c.nokta.x(), 1e-9);
        EXPECT_TRUE(form->Chart1->seriesVisible(5));
        form->SeriesClick(4, 0); // one pick per arming
        EXPECT_DOUBLE_EQ(R.Akma, c.akma);
        // A change of slot disarms.
        form->AkmaTiklaClick();
        form->SecilenBelirt(6);
        form->SecilenBelirt(5);
        form->SeriesClick(4, 0);
        EXPECT_DOUBLE_EQ(R.Akma, c.akma);
    }
}

TEST_F(MainFormRunTest, ClosingDuringARunStopsThePressFirst) {
    TipSec(form->NTS708_DemirCekme);
    Kur(1);
    form->SecilenBelirt(2);
    form->NBaslaClick();
    ASSERT_TRUE(form->kosu().calisiyor());
    dialogs.ucluCevaplar.push_back(Cevap::Hayir);
    form->close();
    ASSERT_EQ(port->writes.size(), 2);
    EXPECT_EQ(port->writes[1].mid(3, 2), QByteArray("07"));
    EXPECT_FALSE(form->kosu().calisiyor());
}

} // namespace
