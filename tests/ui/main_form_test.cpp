// The main window offscreen: the two layouts, the type selection and its pages, the results table
// filled from records, the column selection, the workbook commands with scripted answers and
// shut-down.
#include "app/ui/main_form.h"
#include "app/ui/program_windows.h"
#include "app/ui/results_grid.h"
#include "i18n/labels.h"
#include "model/config.h"
#include "model/workbook.h"
#include "platform/memory_port.h"
#include "platform/scripted_dialogs.h"
#include "platform/ui/chart_qt.h"
#include "run/kosu.h"
#include "run/sonuclar.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

using namespace kts;
using namespace kts::app::ui;
using kts::platform::Chart;
using Cevap = kts::platform::Dialogs::Cevap;

namespace {

// Typing as the keyboard does, also characters that have no key code of their own.
void Yaz(QWidget* w, const QString& metin) {
    for (const QChar c : metin) {
        QKeyEvent basildi(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &basildi);
    }
}

class MainFormTest : public ::testing::Test {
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

    QString yol(const QString& ad) const { return klasor.filePath(ad); }
    QString hucre(int c, int r) const { return form->izgara()(c, r); }

    void TipSec(QRadioButton* r) {
        r->setChecked(true);
        form->BTestSecClick();
    }

    // A finished round-steel test in slot t of page p.
    KayitData& Deney(int p, int t, Byte tip) {
        KayitData& R = d->KTSKayit[p][t];
        R.KayitDolu = 7;
        R.TestTab = Byte(p);
        R.TestIndex = Byte(t);
        R.TestTipi = tip;
        R.KesitB = 78.54;
        R.AnmaCapiB = 10;
        R.Akma = 420;
        R.SonIndex = 4;
        const Integer kuvvet[4] = {20000, 45000, 44000, 40000};
        for (int i = 1; i <= 4; ++i) {
            R.Kuvvet[i] = kuvvet[i - 1];
            R.Kanal2[i] = i * 2000;
        }
        return R;
    }

    // The records as an opened workbook holds them: their results written by the one path.
    void Acilmis(Byte tip) {
        d->Cekme_Calisan.TestTipi = tip;
        run::TumSonuclariYaz(*d);
    }

    bool KapatmayiDene() {
        QCloseEvent e;
        QCoreApplication::sendEvent(form.get(), &e);
        return e.isAccepted();
    }
};

TEST_F(MainFormTest, StartsInTheSelectionLayout) {
    EXPECT_TRUE(form->SecimDuzeni());
    EXPECT_EQ(form->centralWidget()->size(), QSize(510, 550));
    EXPECT_FALSE(form->FileNewItem->isEnabled());
    EXPECT_FALSE(form->KaydetButon->isEnabled());
    EXPECT_TRUE(form->FileOpenItem->isEnabled());
    EXPECT_TRUE(form->DosyaAcButon->isEnabled());
    EXPECT_EQ(d->KtsDosyaAdi, yol("Yeni.kts"));
    EXPECT_TRUE(form->windowTitle().endsWith("Yeni.kts"));
    EXPECT_TRUE(port->isOpen());  // the configured port (none: COM1) was opened
    EXPECT_EQ(form->LCommLabel->text(), "COM1 bağlı");
    EXPECT_EQ(form->izgara()(2, 0), "Test 1");
    EXPECT_EQ(form->TabControl1Tabs->tabText(0), "Grafik");
}

// The enabling table names the controls of this window: a name that matches nothing would leave
// its control enabled in every state without a word.
TEST_F(MainFormTest, EveryControlOfTheEnablingTableIsInTheWindow) {
    for (const app::KontrolKurali& k : app::KontrolTablosu) {
        const QString ad = QString::fromLatin1(k.ad.data(), qsizetype(k.ad.size()));
        EXPECT_EQ(form->findChildren<QObject*>(ad).size(), 1) << k.ad;
    }
    // While the press works, the stop is the one thing enabled; while the evaluation is due, none.
    for (const app::KontrolKurali& k : app::KontrolTablosu) {
        EXPECT_EQ(app::KontrolAcik(k, app::PencereDurumu::Calisiyor) == std::optional<bool>(true),
                  k.ad == "NDur")
            << k.ad;
        EXPECT_NE(app::KontrolAcik(k, app::PencereDurumu::Degerlendiriyor), std::optional<bool>(true))
            << k.ad;
    }
}

TEST_F(MainFormTest, NoCheckedTypeChangesNothing) {
    form->BTestSecClick();
    EXPECT_TRUE(form->SecimDuzeni());
    EXPECT_EQ(form->IdleTag, 1);
}

// Each type switches to the working layout with its header and its pages.
TEST_F(MainFormTest, TypeSelectionShowsTheWorkingLayoutOfTheType) {
    struct Durum {
        QRadioButton* TKTS812AppForm::*radyo;
        Byte tip, hasir;
        QString satir1;
        QString standart;
        bool ikiSayfa;
    };
    const Durum durumlar[] = {
        {&TKTS812AppForm::NTS708_DemirCekme, '@', 0, "Kopma kuvveti", "TS 708 DEMİR ÇEKME", false},
        {&TKTS812AppForm::NTS708_IBOB, 'C', 0, "Kopma kuvveti", "TS 708 Ibobulon", false},
        {&TKTS812AppForm::NASTM_A615M, 'S', 0, "Kopma kuvveti", "ASTM A615M DEMİR ÇEKME", false},
        {&TKTS812AppForm::NDEmirBukme, 'B', 0, "Max. kuvvet", "Demir Bükme", false}, // nothing breaks
        {&TKTS812AppForm::NTS4559_HasirCekme, 'A', 'P', "Çekme kuvveti", "TS 708 DEMİR ÇEKME(Hasır demiri)", true},
        {&TKTS812AppForm::NISO898_1_CivataVidaSaplama, 'Q', 0, "Max. kuvvet", "ISO 898-1 CIVATA-VİDA-SAPLAMA", false},
        {&TKTS812AppForm::NISO898_2_Somun, 'R', 0, "Max. kuvvet", "ISO 898-2 SOMUN", false},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(std::string(1, char(c.tip)));
        form.reset();
        d = std::make_unique<Definitions>();
        SetUp();
        TipSec(form.get()->*c.radyo);
        EXPECT_FALSE(form->SecimDuzeni());
        EXPECT_EQ(form->centralWidget()->size(), QSize(1140, 655));
        EXPECT_EQ(d->Cekme_Calisan.TestTipi, c.tip);
        EXPECT_EQ(d->Hasir_Calisan.TestTipi, c.hasir);
        EXPECT_EQ(hucre(0, 1), c.satir1);
        EXPECT_EQ(hucre(1, 0), "Birim");
        EXPECT_TRUE(form->FileNewItem->isEnabled());
        EXPECT_TRUE(form->NBasla->isVisibleTo(form.get()));
        EXPECT_EQ(form->TabControl1Tabs->isTabVisible(1), c.ikiSayfa);
        if (c.tip != 'R') {
            EXPECT_EQ(d->Cekme_Calisan.TSE_Standardi.str(), c.standart);
        }
        if (c.tip == 'R') {
            EXPECT_TRUE(form->YapiBilgileri->text().contains("Müşteri"));
        }
    }
}

TEST_F(MainFormTest, MeshTestHasATensionAndAWeldPage) {
    d->CfgKayit.TestSekme1 = QStringLiteral("Çekme");
    d->CfgKayit.TestSekme2 = QStringLiteral("Kaynak");
    Deney(1, 1, 'A').NotSatiri = QStringLiteral("çekme notu");
    KayitData& P = Deney(2, 3, 'P');
    P.NotSatiri = QStringLiteral("kaynak notu");
    P.KKuvveti = 45000;  // the weld page shows the stored force, it does not search it
    TipSec(form->NTS4559_HasirCekme);
    EXPECT_EQ(form->TabControl1Tabs->tabText(0), "Çekme");
    EXPECT_EQ(form->TabControl1Tabs->tabText(1), "Kaynak");
    EXPECT_EQ(hucre(0, 1), "Çekme kuvveti");

    form->TabControl1Tabs->setCurrentIndex(1);
    EXPECT_EQ(d->Test.Tab, 2);
    EXPECT_EQ(hucre(0, 1), "Max. Kuvvet");
    EXPECT_EQ(hucre(0, 0), "Kaynak");
    EXPECT_FALSE(form->AkmaTikla->isEnabled());
    EXPECT_FALSE(form->NDayanimDisplay.isVisible());
    EXPECT_EQ(hucre(4, 1), "45.00");
    EXPECT_GT(form->Chart1->pointCount(3), 0);
    EXPECT_EQ(form->Chart1->axisTitle(Chart::Axis::Bottom), "Zaman(1/10 sn)");

    form->TabControl1Tabs->setCurrentIndex(0);
    EXPECT_EQ(d->Test.Tab, 1);
    EXPECT_EQ(hucre(0, 1), "Çekme kuvveti");
    EXPECT_EQ(form->Chart1->pointCount(3), 0);
}

TEST_F(MainFormTest, NotesBelongToTheWorkbookNotToThePageShown) {
    // Notes typed on the tension page survive a look at the weld page, and a save from there
    // keeps them.
    TipSec(form->NTS4559_HasirCekme);
    form->NMemo->setPlainText(QStringLiteral("kaynak bölgesi temiz"));
    form->TabControl1Tabs->setCurrentIndex(1);
    EXPECT_EQ(form->NMemo->toPlainText(), "kaynak bölgesi temiz");
    dialogs.kaydedilecekler.push_back(yol("hasir.kts"));
    ASSERT_TRUE(form->FileSaveItemClick());
    form->TabControl1Tabs->setCurrentIndex(0);
    EXPECT_EQ(form->NMemo->toPlainText(), "kaynak bölgesi temiz");

    // Opening the workbook brings them back, once.
    form->NMemo->clear();
    d->DosyaDegisti = false;
    dialogs.acilacaklar.push_back(yol("hasir.kts"));
    form->FileOpen1Execute();
    EXPECT_EQ(form->NMemo->toPlainText(), "kaynak bölgesi temiz");
}

TEST_F(MainFormTest, SlotSetUpStoresTheConfiguredPageCaptionNotTheShownName) {
    // Without configured captions the tabs are named on screen, but the records keep the
    // configured (empty) caption; a configured caption is kept cut to its ten characters.
    TipSec(form->NTS4559_HasirCekme);
    EXPECT_EQ(form->TabControl1Tabs->tabText(0), "Sayfa 1");
    form->DeneySetEt(1, 2);
    EXPECT_EQ(d->Cekme_Calisan.TestSekmeAdi.str(), "");
    EXPECT_EQ(d->KTSKayit[1][2].KayitDolu & 1, 1);

    d->CfgKayit.TestSekme2 = QStringLiteral("Kaynak sayfası");
    TipSec(form->NTS4559_HasirCekme);
    form->DeneySetEt(2, 1);
    EXPECT_EQ(d->Cekme_Calisan.TestSekmeAdi.str(), "Kaynak say");
}

TEST_F(MainFormTest, PageOfRecordsFillsTableAndChart) {
    Deney(1, 1, '@');
    KayitData& R2 = Deney(1, 2, '@');
    R2.Kuvvet[2] = 60000;
    Acilmis('@');
    TipSec(form->NTS708_DemirCekme);
    EXPECT_EQ(hucre(2, 12), "572.96");
    EXPECT_EQ(hucre(2, 13), "1.36");
    EXPECT_EQ(hucre(2, 14), "1.05");
    EXPECT_EQ(hucre(3, 1), "60.00");
    EXPECT_TRUE(hucre(4, 1).isEmpty());
    EXPECT_EQ(d->Test.Index, 1);
    // Curves: the last sample is not drawn; the axes grew to 110 % of the largest point, rounded
    // up: 60000 N / 78.54 mm² = 763.94 N/mm², × 1.1 = 840.3 -> 841; 6 mm × 1.1 = 6.6 -> 7.
    EXPECT_EQ(form->Chart1->pointCount(1), 3);
    EXPECT_EQ(d->Graph.MaxY, 841);
    EXPECT_EQ(form->Chart1->axisMax(Chart::Axis::Bottom), 7);
    EXPECT_EQ(form->Chart1->axisTitle(Chart::Axis::Left), "Dayanım(N/mm2)");
}

TEST_F(MainFormTest, HeaderClickSelectsTheSlot) {
    Deney(1, 4, '@');
    Acilmis('@');
    TipSec(form->NTS708_DemirCekme);
    form->show();
    // A real press on the header cell of column 5.
    int x = 0;
    for (int c = 0; c < 5; ++c) x += DeneyTablosuGrid::sutunGenisligi(c);
    form->DeneyTablosu->horizontalScrollBar()->setValue(0);
    QTest::mouseClick(form->DeneyTablosu->viewport(), Qt::LeftButton, {}, QPoint(x + 10, 8));
    EXPECT_EQ(hucre(5, 0), "[Test4]");
    EXPECT_EQ(hucre(4, 0), "Test3");
    EXPECT_EQ(form->LMesajDisplay->text(), "Test4 seçildi");
    EXPECT_EQ(d->Test.Index, 4);
    EXPECT_EQ(form->NKanal1Display.text(), "45.00");
    EXPECT_TRUE(form->DeneyTablosu->selectionModel()->isSelected(form->DeneyTablosu->model()->index(3, 5)));

    // A right press or a press below the header row selects nothing.
    form->DeneyTablosuMouseDown(Qt::RightButton, 7, 0);
    form->DeneyTablosuMouseDown(Qt::LeftButton, 7, 3);
    EXPECT_EQ(d->Test.Index, 4);
    // While a test runs the table ignores the mouse; once it is stopped the mouse selects again.
    KayitData& K = Deney(1, 6, '@');
    K.KayitDolu = KayitKuruldu;
    K.SonIndex = 0;
    K.DayanimCarpani = 1;
    K.DayanimBoleni = K.KesitB;
    form->SecilenBelirt(7);
    form->NBaslaClick();
    ASSERT_TRUE(form->kosu().calisiyor()) << dialogs.shown.join(u'\n').toStdString();
    form->DeneyTablosuMouseDown(Qt::LeftButton, 5, 0);
    EXPECT_EQ(d->Test.Index, 6);
    form->NDurClick();
    ASSERT_FALSE(form->kosu().calisiyor());
    form->DeneyTablosuMouseDown(Qt::LeftButton, 5, 0);
    EXPECT_EQ(d->Test.Index, 4);

    // Setting the page up again (as an open does) leaves no column marked.
    form->TabDegisti();
    EXPECT_EQ(hucre(5, 0), "Test 4");
    EXPECT_EQ(form->LMesajDisplay->text(), "Test seçilmedi");
    EXPECT_FALSE(form->DeneyTablosu->selectionModel()->isSelected(form->DeneyTablosu->model()->index(3, 5)));
    form->hide();
}

TEST_F(MainFormTest, BoltPageKeepsTheUsualInformationLabels) {
    TipSec(form->NISO898_1_CivataVidaSaplama);
    EXPECT_EQ(form->LCalisan_Label[1]->text(), "Numune sahibi");
    EXPECT_EQ(form->LCalisan_Label[5]->text(), "Denetim firması");
}

TEST_F(MainFormTest, SaveOfANewWorkbookAsksForANameAndAddsTheExtension) {
    Deney(1, 1, '@');
    Deney(1, 2, '@');
    TipSec(form->NTS708_DemirCekme);
    form->NMemo->setPlainText(QStringLiteral("birinci\nikinci\nüçüncü"));
    EXPECT_TRUE(d->DosyaDegisti);
    dialogs.kaydedilecekler.push_back(yol("deney"));
    EXPECT_TRUE(form->FileSaveItemClick());
    ASSERT_TRUE(dialogs.shown.first().startsWith("Kaydet: "));
    EXPECT_TRUE(dialogs.shown.first().endsWith("Kelvo Test Dosyaları (*.kts)|*.kts|Tüm dosyalar(*.*)|*.*"));
    EXPECT_EQ(d->KtsDosyaAdi, yol("deney.kts"));
    EXPECT_EQ(QFileInfo(yol("deney.kts")).size(), 3 * qint64(KayitDataSize));
    EXPECT_FALSE(d->DosyaDegisti);
    EXPECT_TRUE(form->windowTitle().endsWith("deney.kts"));

    // A named workbook is saved without a question.
    dialogs.shown.clear();
    EXPECT_TRUE(form->FileSaveItemClick());
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Opening it again restores the tests and every note line.
    form->NMemo->clear();
    YeniDosya(*d, true, klasor.path());
    d->DosyaDegisti = false;
    dialogs.acilacaklar.push_back(yol("deney.kts"));
    form->FileOpen1Execute();
    EXPECT_EQ(d->KTSKayit[1][2].KayitDolu, 7);
    EXPECT_EQ(hucre(3, 12), "572.96");
    EXPECT_EQ(form->NotSatirlari(), (QStringList{"birinci", "ikinci", "üçüncü"}));
    EXPECT_EQ(d->KtsDosyaAdi, yol("deney.kts"));
}

TEST_F(MainFormTest, SaveAsOverAnExistingFileAnsweredNoWritesNothing) {
    TipSec(form->NTS708_DemirCekme);
    Deney(1, 1, '@');
    QFile f(yol("eski.kts"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eski icerik");
    f.close();
    dialogs.kaydedilecekler.push_back(yol("eski.kts"));
    dialogs.soruCevaplari.push_back(1);  // HAYIR
    EXPECT_FALSE(form->FileSaveAsItemClick());
    EXPECT_EQ(dialogs.shown.last(),
              "Soru: " + yol("eski.kts") + "||Dosya mevcut, üstüne yazmak istiyor musunuz");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "eski icerik");
    f.close();
    EXPECT_EQ(d->KtsDosyaAdi, yol("Yeni.kts"));

    // EVET overwrites.
    dialogs.kaydedilecekler.push_back(yol("eski.kts"));
    dialogs.soruCevaplari.push_back(0);
    EXPECT_TRUE(form->FileSaveAsItemClick());
    EXPECT_EQ(QFileInfo(yol("eski.kts")).size(), qint64(KayitDataSize));
}

TEST_F(MainFormTest, CancelledSaveDialogWritesNothing) {
    TipSec(form->NTS708_DemirCekme);
    d->DosyaDegisti = true;
    dialogs.kaydedilecekler.push_back(QString());
    EXPECT_FALSE(form->FileSaveItemClick());
    EXPECT_TRUE(d->DosyaDegisti);
    EXPECT_FALSE(QFile::exists(yol("Yeni.kts")));
}

TEST_F(MainFormTest, NewAnsweredNoEmptiesButStaysChanged) {
    Deney(1, 1, '@');
    TipSec(form->NTS708_DemirCekme);
    d->DosyaDegisti = true;
    dialogs.ucluCevaplar.push_back(Cevap::Hayir);
    form->FileNew1Execute();
    EXPECT_EQ(dialogs.shown.first(), "EvetHayirVazgec: Uyarı|Mevcut Dosya Kaydedilsinmi ?");
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 0);
    EXPECT_TRUE(hucre(2, 1).isEmpty());
    EXPECT_EQ(d->Cekme_Calisan.TestTipi, '@');  // the type survives
    EXPECT_TRUE(d->DosyaDegisti);

    // ... and the next close asks again.
    dialogs.ucluCevaplar.push_back(Cevap::Hayir);
    EXPECT_TRUE(KapatmayiDene());
    EXPECT_TRUE(dialogs.shown.last().startsWith("EvetHayirVazgec: Çıkış|"));
}

// A new workbook asks for its test type as the program's start does; the type chosen names its
// standard again (the last workbook's type is not carried over unasked).
TEST_F(MainFormTest, ANewWorkbookAsksForItsTestType) {
    for (const bool degisti : {false, true}) {
        SCOPED_TRACE(degisti);
        TipSec(form->NASTM_A615M);
        ASSERT_FALSE(form->SecimDuzeni());
        d->DosyaDegisti = degisti;
        if (degisti) dialogs.ucluCevaplar.push_back(Cevap::Hayir);
        form->FileNew1Execute();
        EXPECT_TRUE(form->SecimDuzeni());
        EXPECT_EQ(form->centralWidget()->size(), QSize(510, 550));
        EXPECT_FALSE(form->NBasla->isVisibleTo(form.get()));
        TipSec(form->NTS708_DemirCekme);
        EXPECT_FALSE(form->SecimDuzeni());
        EXPECT_EQ(d->Cekme_Calisan.TestTipi, '@');
        EXPECT_EQ(d->Cekme_Calisan.TSE_Standardi.str(), "TS 708 DEMİR ÇEKME");
    }
}

// Yes to the unsaved-changes question of New saves as Save does and then goes on to the new
// workbook: a named workbook is written under its name without a name dialog, a new one asks for
// a name; a save that did not happen keeps the old workbook.
TEST_F(MainFormTest, NewAnsweredYesSavesThenStartsTheNewWorkbook) {
    struct Case {
        const char* what;
        bool adli;         // the workbook already has a name
        const char* kayit; // the name given in the save dialog ("" cancels), nullptr: none shown
        bool yeni;         // the new workbook follows
    };
    const Case cases[] = {
        {"named workbook", true, nullptr, true},
        {"new workbook, name given", false, "kayit.kts", true},
        {"new workbook, name dialog cancelled", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d->DosyaDegisti = false;
        if (form->SecimDuzeni()) TipSec(form->NTS708_DemirCekme);
        Deney(1, 1, '@');
        d->KtsDosyaAdi = c.adli ? yol("adli.kts") : yol("Yeni.kts");
        d->DosyaDegisti = true;
        dialogs.shown.clear();
        dialogs.ucluCevaplar.push_back(Cevap::Evet);
        if (c.kayit) dialogs.kaydedilecekler.push_back(c.kayit[0] ? yol(c.kayit) : QString());
        form->FileNew1Execute();
        EXPECT_TRUE(dialogs.kaydedilecekler.empty());
        const bool adSoruldu = std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                                           [](const QString& s) { return s.startsWith("Kaydet: "); });
        EXPECT_EQ(adSoruldu, c.kayit != nullptr);
        if (c.adli) {
            EXPECT_EQ(QFileInfo(yol("adli.kts")).size(), qint64(KayitDataSize));
        }
        if (c.kayit && c.kayit[0]) {
            EXPECT_TRUE(QFile::exists(yol(c.kayit)));
        }
        EXPECT_EQ(form->SecimDuzeni(), c.yeni);
        EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, c.yeni ? 0 : 7);
        EXPECT_EQ(d->DosyaDegisti, !c.yeni);
    }

    // Cancel keeps everything.
    if (form->SecimDuzeni()) TipSec(form->NTS708_DemirCekme);
    Deney(1, 1, '@');
    dialogs.ucluCevaplar.push_back(Cevap::Vazgec);
    d->DosyaDegisti = true;
    form->FileNew1Execute();
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 7);
}

// A folder that refuses the file: the save says why and offers another place.
TEST_F(MainFormTest, ASaveRefusedByTheFolderOffersAnotherPlace) {
    for (const int dil : {1, 2}) {
        SCOPED_TRACE(dil);
        d->DilSecenek = dil;
        TipSec(form->NTS708_DemirCekme);
        Deney(1, 1, '@');
        // The folder cannot take the file, also for root: a plain file stands where it should be.
        const QString klasorYerine = yol(QStringLiteral("kapali%1").arg(dil));
        QFile dosya(klasorYerine);
        ASSERT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.close();
        const QString engel = klasorYerine + QStringLiteral("/is.kts");
        d->KtsDosyaAdi = engel;
        d->DosyaDegisti = true;
        dialogs.shown.clear();
        dialogs.evetHayirCevaplari = {true};
        const QString baska = yol(QStringLiteral("baska%1.kts").arg(dil));
        dialogs.kaydedilecekler.push_back(baska);
        EXPECT_TRUE(form->FileSaveItemClick());
        ASSERT_EQ(dialogs.shown.size(), 3) << dialogs.shown.join('\n').toStdString();
        EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: " + engel));
        EXPECT_EQ(dialogs.shown[1],
                  dil == 1 ? QStringLiteral("EvetHayir: Uyarı|Dosya buraya kaydedilemedi.\rBaşka "
                                            "bir yere kaydedilsin mi ?")
                           : QStringLiteral("EvetHayir: Warning|The file could not be saved "
                                            "here.\rSave it somewhere else ?"));
        EXPECT_TRUE(dialogs.shown[2].startsWith("Kaydet: "));
        EXPECT_EQ(QFileInfo(baska).size(), qint64(KayitDataSize));
        EXPECT_EQ(d->KtsDosyaAdi, baska);
        EXPECT_FALSE(d->DosyaDegisti);

        // No keeps the changes unsaved.
        d->KtsDosyaAdi = engel;
        d->DosyaDegisti = true;
        dialogs.evetHayirCevaplari = {false};
        EXPECT_FALSE(form->FileSaveItemClick());
        EXPECT_TRUE(d->DosyaDegisti);
    }
}

TEST_F(MainFormTest, CancelOnCloseKeepsTheWindowThePressConnectedAndWritesTheConfiguration) {
    d->DosyaDegisti = true;
    ASSERT_TRUE(port->isOpen());
    dialogs.ucluCevaplar.push_back(Cevap::Vazgec);
    EXPECT_FALSE(KapatmayiDene());
    EXPECT_TRUE(port->isOpen()) << "the port closes only once the exit is confirmed";
    EXPECT_EQ(port->openCount, 1);
    EXPECT_EQ(form->LCommLabel->text(), "COM1 bağlı");
    EXPECT_TRUE(QFile::exists(yol("kts812.cfg")));
    EXPECT_EQ(QFileInfo(yol("kts812.cfg")).size(), 62 * 51);

    // A confirmed exit closes it.
    dialogs.ucluCevaplar.push_back(Cevap::Hayir);
    EXPECT_TRUE(KapatmayiDene());
    EXPECT_FALSE(port->isOpen());
}

TEST_F(MainFormTest, CloseWithACancelledSaveStaysOpen) {
    d->DosyaDegisti = true;
    dialogs.ucluCevaplar.push_back(Cevap::Evet);
    dialogs.kaydedilecekler.push_back(QString());  // the name dialog is cancelled
    EXPECT_FALSE(KapatmayiDene());
    EXPECT_TRUE(d->DosyaDegisti);
}

TEST_F(MainFormTest, OpenFailuresChangeNothing) {
    Deney(1, 1, '@');
    TipSec(form->NTS708_DemirCekme);
    d->KtsDosyaAdi = yol("mevcut.kts");

    form->IdleTag = 5; // a missing file stops before the idle handler is touched
    dialogs.acilacaklar.push_back(yol("yok.kts"));
    form->FileOpen1Execute();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown.last().contains("bulunamadı"));
    EXPECT_EQ(form->IdleTag, 5);

    QFile f(yol("bos.kts"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("KTS812 V4.0 eski bir dosya");
    f.close();
    dialogs.acilacaklar.push_back(yol("bos.kts"));
    form->FileOpen1Execute();
    EXPECT_TRUE(dialogs.shown.last().contains("Dosyası boş"));

    dialogs.acilacaklar.push_back(QString());  // cancelled
    form->FileOpen1Execute();

    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 7);
    EXPECT_EQ(d->KtsDosyaAdi, yol("mevcut.kts"));
    EXPECT_EQ(form->IdleTag, 1);
}

TEST_F(MainFormTest, AnEarlierVersionIsConvertedOnlyAfterTheQuestion) {
    Deney(1, 1, '@');
    d->KtsDosyaAdi = yol("mevcut.kts");
    QByteArray r(81624, '\0'); // one record of version 7.0 in page 1, slot 3
    r.replace(0, 15, "KTS812 V7.0.01_");
    r[15] = 1;
    r[16] = 1;
    r[17] = 3;
    QFile f(yol("eski.kts"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(r);
    f.close();

    dialogs.soruCevaplari = {1}; // HAYIR
    dialogs.acilacaklar.push_back(yol("eski.kts"));
    form->FileOpen1Execute();
    EXPECT_EQ(
        dialogs.shown.last(),
        QStringLiteral("Soru: %1|Önceki bir Versiyon ile oluşturulmuş|Dosya yeni formata dönüştürülecek")
            .arg(yol("eski.kts")));
    EXPECT_EQ(dialogs.sonBaslik, QStringLiteral("Bilgi"));
    EXPECT_EQ(d->KtsDosyaAdi, yol("mevcut.kts"));
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 7);

    dialogs.soruCevaplari = {0}; // EVET
    dialogs.acilacaklar.push_back(yol("eski.kts"));
    form->FileOpen1Execute();
    EXPECT_EQ(d->KtsDosyaAdi, yol("eski.kts"));
    EXPECT_EQ(d->KTSKayit[1][1].KayitDolu, 0);
    EXPECT_EQ(d->KTSKayit[1][3].KayitDolu, 1);
}

TEST_F(MainFormTest, AnOpenedFileCutShortIsReported) {
    QFile f(yol("kesik.kts"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("KTS812 V7.2.11_", 15) + QByteArray(5, '\0')); // a tag and nothing whole
    f.close();
    dialogs.acilacaklar.push_back(yol("kesik.kts"));
    form->FileOpen1Execute();
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown.last().contains("son 20 bayt")) << dialogs.shown.last().toStdString();
    EXPECT_EQ(d->KtsDosyaAdi, yol("kesik.kts"));
}

TEST_F(MainFormTest, OpenWithUnsavedChangesCancelledStops) {
    d->DosyaDegisti = true;
    dialogs.ucluCevaplar.push_back(Cevap::Vazgec);
    form->FileOpen1Execute();  // no open dialog is scripted: it must not be shown
    EXPECT_EQ(dialogs.shown.size(), 1);
}

TEST_F(MainFormTest, UnsavedChangesQuestionsOfNewOpenAndShutDown) {
    // Each asks in the program's language; Open and the shut-down ask the same.
    struct Case {
        int dil;
        const char *yeni, *cikis;
    };
    const Case cases[] = {
        {1, "EvetHayirVazgec: Uyarı|Mevcut Dosya Kaydedilsinmi ?",
         "EvetHayirVazgec: Çıkış|Çıkmadan önce\r kaydedilsinmi ? "},
        {2, "EvetHayirVazgec: Warning|Save the current file ?",
         "EvetHayirVazgec: Exit|Save ? \r before exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dil);
        d->DilSecenek = c.dil;
        d->DosyaDegisti = true;
        dialogs.shown.clear();
        dialogs.ucluCevaplar = {Cevap::Vazgec, Cevap::Vazgec, Cevap::Vazgec};
        form->FileNew1Execute();
        form->FileOpen1Execute();
        EXPECT_FALSE(KapatmayiDene());
        ASSERT_EQ(dialogs.shown.size(), 3);
        EXPECT_EQ(dialogs.shown[0], QString::fromUtf8(c.yeni));
        EXPECT_EQ(dialogs.shown[1], QString::fromUtf8(c.cikis));
        EXPECT_EQ(dialogs.shown[2], QString::fromUtf8(c.cikis));
    }
}

TEST_F(MainFormTest, LanguageCommandStoresTheChoice) {
    form->DilForm = [&] { d->DilSecenek = 2; };
    form->DilClick();
    EXPECT_EQ(d->CfgKayit.DilSecStr.str(), "2");
    form->DilForm = [] {};  // cancelled: the unchanged value is written
    form->DilClick();
    EXPECT_EQ(d->CfgKayit.DilSecStr.str(), "2");
}

TEST_F(MainFormTest, StoredLanguageSetsTheCaptions) {
    d->CfgKayit.DilSecStr = QStringLiteral("2");
    ASSERT_TRUE(CfgFileWrite(*d));
    auto d2 = std::make_unique<Definitions>();
    TKTS812AppForm f2(*d2, dialogs, std::make_unique<platform::MemoryPort>(), klasor.path());
    EXPECT_EQ(d2->DilSecenek, 2);
    EXPECT_EQ(f2.File1->title(), "&File");
    EXPECT_EQ(f2.LMemo->text(), kts::i18n::MainFormEtiketleri(56, 2));
}

TEST_F(MainFormTest, MemoRefusesWhatItCannotKeepAndSaysWhy) {
    TipSec(form->NTS708_DemirCekme);
    QStringList on;
    for (int i = 1; i <= 10; ++i)
        on << QStringLiteral("satır %1").arg(i);
    form->NMemo->setPlainText(on.join(u'\n'));
    EXPECT_EQ(form->LNotSiniri->text(), "10 / 10 satır");
    EXPECT_TRUE(form->LNotSiniri->isVisibleTo(form.get()));
    const QString onceki = form->NMemo->toPlainText();

    struct Durum {
        const char* ad;
        std::function<void(QPlainTextEdit*)> yap;
        QString neden;
    };
    const Durum durumlar[] = {
        {"Return after line 10",
         [](QPlainTextEdit* m) {
             m->moveCursor(QTextCursor::End);
             QTest::keyClick(m, Qt::Key_Return);
         },
         "Notlar en çok 10 satır olabilir"},
        {"pasted lines", [](QPlainTextEdit* m) { m->insertPlainText(QStringLiteral("a\nb")); },
         "Notlar en çok 10 satır olabilir"},
        {"long line",
         [](QPlainTextEdit* m) {
             m->moveCursor(QTextCursor::End);
             m->insertPlainText(QString(110, u'y'));
         },
         "Bir not satırı en çok 110 karakter olabilir"},
        {"no code page character",
         [](QPlainTextEdit* m) {
             m->moveCursor(QTextCursor::Start);
             Yaz(m, QStringLiteral("✓"));
         },
         "\"✓\" karakteri dosyada saklanamaz"},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        d->DosyaDegisti = false;
        c.yap(form->NMemo);
        EXPECT_EQ(form->NMemo->toPlainText(), onceki); // nothing cut, run together or changed
        EXPECT_EQ(form->LNotSiniri->text(), c.neden);
        EXPECT_FALSE(d->DosyaDegisti);
    }
    // A change that fits is taken and the counter comes back.
    form->NMemo->moveCursor(QTextCursor::End);
    Yaz(form->NMemo, QStringLiteral(" ğüşİöç€"));
    EXPECT_TRUE(form->NMemo->toPlainText().endsWith("satır 10 ğüşİöç€"));
    EXPECT_EQ(form->LNotSiniri->text(), "10 / 10 satır");
    EXPECT_TRUE(d->DosyaDegisti);
}

TEST_F(MainFormTest, AWorkbookWithMoreNoteLinesKeepsThemAll) {
    // A file that brought 15 note lines shows 15, takes no 16th and saves all 15.
    Deney(1, 1, '@');
    d->Cekme_Calisan.TestTipi = '@';
    QStringList onBes;
    for (int i = 1; i <= 15; ++i)
        onBes << QStringLiteral("not %1").arg(i);
    ASSERT_TRUE(kts::Dosyakaydet(*d, yol("onbes.kts"), onBes, nullptr));
    dialogs.acilacaklar.push_back(yol("onbes.kts"));
    form->FileOpen1Execute();
    EXPECT_EQ(form->NotSatirlari(), onBes);
    EXPECT_EQ(form->LNotSiniri->text(), "15 / 15 satır");
    form->NMemo->moveCursor(QTextCursor::End);
    QTest::keyClick(form->NMemo, Qt::Key_Return);
    EXPECT_EQ(form->NotSatirlari(), onBes);
    EXPECT_EQ(form->LNotSiniri->text(), "Notlar en çok 15 satır olabilir");

    form->NMemo->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->NMemo, QStringLiteral("!"));
    ASSERT_TRUE(form->FileSaveItemClick());
    onBes.last() += u'!';
    EXPECT_EQ(DosyaAc(*d, yol("onbes.kts")).notlar, onBes);

    // New brings the usual limit back.
    form->YeniDosya(true);
    EXPECT_EQ(form->LNotSiniri->text(), "0 / 10 satır");
}

TEST_F(MainFormTest, AWorkbookWithoutTestsOpensAgainWithItsTypePagesAndNotes) {
    TipSec(form->NTS4559_HasirCekme);
    form->NMemo->setPlainText(QStringLiteral("hasır\nnotları"));
    dialogs.kaydedilecekler.push_back(yol("hasir.kts"));
    ASSERT_TRUE(form->FileSaveItemClick());

    // A program that has just started (selection layout) opens it as a mesh workbook.
    auto d2 = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs2;
    TKTS812AppForm f2(*d2, dialogs2, std::make_unique<platform::MemoryPort>(), klasor.path());
    f2.FormActivate();
    dialogs2.acilacaklar.push_back(yol("hasir.kts"));
    f2.FileOpen1Execute();
    EXPECT_FALSE(f2.SecimDuzeni());
    EXPECT_EQ(d2->Cekme_Calisan.TestTipi, 'A');
    EXPECT_EQ(d2->Hasir_Calisan.TestTipi, 'P');
    EXPECT_TRUE(f2.TabControl1Tabs->isTabVisible(1));
    EXPECT_EQ(f2.NotSatirlari(), (QStringList{"hasır", "notları"}));

    // Without notes either: still a file that opens, as the type it was.
    TipSec(form->NISO898_1_CivataVidaSaplama);
    form->YeniDosya(true);
    dialogs.kaydedilecekler.push_back(yol("bos.kts"));
    ASSERT_TRUE(form->FileSaveItemClick());
    EXPECT_EQ(QFileInfo(yol("bos.kts")).size(), qint64(KayitDataSize));
    dialogs2.acilacaklar.push_back(yol("bos.kts"));
    f2.FileOpen1Execute();
    EXPECT_EQ(d2->Cekme_Calisan.TestTipi, 'Q');
    EXPECT_EQ(d2->Hasir_Calisan.TestTipi, 0);
    EXPECT_FALSE(f2.TabControl1Tabs->isTabVisible(1));
    EXPECT_TRUE(f2.NotSatirlari().isEmpty());
}

TEST_F(MainFormTest, AFailedSaveKeepsTheFileAndTheChangesAndSaysWhyOnce) {
    Deney(1, 1, '@');
    TipSec(form->NTS708_DemirCekme);
    dialogs.kaydedilecekler.push_back(yol("is.kts"));
    ASSERT_TRUE(form->FileSaveItemClick());
    const QByteArray once = [&] {
        QFile f(yol("is.kts"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_EQ(once.size(), qint64(KayitDataSize));
    Deney(1, 2, '@');
    d->DosyaDegisti = true;
    const QString baslik = form->windowTitle();
    dialogs.shown.clear();

    // The disk is full (a file-size limit makes every write beyond 4 KB fail, also as root).
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit eski{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &eski), 0);
    rlimit sinir = eski;
    sinir.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &sinir), 0);
    const bool kaydedildi = form->FileSaveItemClick();
    setrlimit(RLIMIT_FSIZE, &eski);

    EXPECT_FALSE(kaydedildi);
    QFile f(yol("is.kts"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), once);
    EXPECT_TRUE(d->DosyaDegisti);
    EXPECT_EQ(form->windowTitle(), baslik);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: " + yol("is.kts") + ": "))
        << dialogs.shown[0].toStdString();
    EXPECT_GT(dialogs.shown[0].size(), QString("Hata: " + yol("is.kts") + ": ").size());      // with a cause
    EXPECT_EQ(QDir(klasor.path()).entryList({"*.kts*"}, QDir::Files), QStringList{"is.kts"}); // no leftovers

    // The exit question comes again, since nothing was saved.
    dialogs.ucluCevaplar.push_back(Cevap::Vazgec);
    EXPECT_FALSE(KapatmayiDene());
}

TEST_F(MainFormTest, AWorkbookNamedAtStartIsOpened) {
    Deney(1, 3, 'S');
    d->Cekme_Calisan.TestTipi = 'S';
    ASSERT_TRUE(kts::Dosyakaydet(*d, yol("baslangic.kts"), {QStringLiteral("ilk not")}, nullptr));

    auto d2 = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs2;
    TKTS812AppForm f2(*d2, dialogs2, std::make_unique<platform::MemoryPort>(), klasor.path());
    f2.setBaslangicDosyasi(yol("baslangic.kts"));
    dialogs2.shown.clear(); // the configuration's own message
    f2.FormActivate();
    EXPECT_EQ(d2->KtsDosyaAdi, yol("baslangic.kts"));
    EXPECT_TRUE(f2.windowTitle().endsWith("baslangic.kts"));
    EXPECT_FALSE(f2.SecimDuzeni());
    EXPECT_EQ(d2->KTSKayit[1][3].KayitDolu, 7);
    EXPECT_EQ(f2.NotSatirlari(), QStringList{"ilk not"});
    EXPECT_TRUE(dialogs2.shown.isEmpty());

    // A name that is no workbook says so and leaves the new workbook.
    auto d3 = std::make_unique<Definitions>();
    platform::ScriptedDialogs dialogs3;
    TKTS812AppForm f3(*d3, dialogs3, std::make_unique<platform::MemoryPort>(), klasor.path());
    f3.setBaslangicDosyasi(yol("yok.kts"));
    dialogs3.shown.clear();
    f3.FormActivate();
    EXPECT_EQ(d3->KtsDosyaAdi, yol("Yeni.kts"));
    ASSERT_EQ(dialogs3.shown.size(), 1);
    EXPECT_TRUE(dialogs3.shown[0].contains("bulunamadı"));
}

TEST_F(MainFormTest, ThePortStatusSaysWhyThePressIsNotConnected) {
    auto d2 = std::make_unique<Definitions>();
    auto p = std::make_unique<platform::MemoryPort>();
    p->present << "COM1";
    p->busy << "COM1";
    TKTS812AppForm f2(*d2, dialogs, std::move(p), klasor.path());
    f2.FormActivate();
    EXPECT_EQ(f2.LCommLabel->text(), " Bağlı değil: COM1 başka bir program tarafından kullanılıyor");
    EXPECT_EQ(f2.LCommLabel->toolTip(), f2.LCommLabel->text());
}

TEST_F(MainFormTest, BadFramesAndLostBytesAreShownBesideThePortStatus) {
    TipSec(form->NTS708_DemirCekme);
    form->HatSayaclariniYaz();
    EXPECT_FALSE(form->LHatSayaci->isVisibleTo(form.get())); // a clean line shows nothing
    d->RdBuf.HataliCerceve = 3;
    d->RdBuf.KayipBayt = 86;
    // The window looks every second without being asked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->LHatSayaci->isVisibleTo(form.get()); }, 2500));
    EXPECT_EQ(form->LHatSayaci->text(), "Hatalı çerçeve: 3   Kayıp bayt: 86");
    EXPECT_FALSE(form->LHatSayaci->toolTip().isEmpty());
}

TEST_F(MainFormTest, ALineThatVanishesIsToldInAMessage) {
    ASSERT_TRUE(port->isOpen());
    port->hangUp();
    EXPECT_TRUE(form->LCommLabel->text().startsWith(" Bağlı değil"));
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Hata: COM1\rCihazla bağlantı koptu."))
        << dialogs.shown[0].toStdString();
}

} // namespace

// The messages' title names the program's version, the one every saved record carries in its
// version tag (7.2.11), not a placeholder.
TEST(ProgramBasligiTest, TheTitleNamesTheProgramsVersion) {
    EXPECT_EQ(app::ui::ProgramBasligi(), QStringLiteral("KELVO KTS812 V7.2.11"));
    EXPECT_TRUE(QString::fromLatin1(ProgramKimligi).startsWith(app::ui::ProgramBasligi().mid(6) + u'_'));
}
