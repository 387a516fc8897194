// The main window's menus, controls and their places: built once, at creation.
#include "app/ui/main_form.h"

#include "app/chart_page.h"
#include "app/ui/results_grid.h"
#include "i18n/labels.h"
#include "platform/ui/chart_qt.h"
#include "platform/ui/fonts.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace kts::app::ui {

using namespace kts::i18n;
using platform::Chart;
using platform::Dialogs;

namespace {
// Every control font is Tahoma at the given point size, made through PointFont, with bold as an
// option.
QFont Yazi(int punto, bool kalin = false) {
    return platform::ui::PointFont(QStringLiteral("Tahoma"), punto, kalin);
}

// A printer for the print button: the desktop's icon theme when it has one, else a drawn one.
QIcon YaziciSimgesi() {
    // The theme's document-print icon is used when the desktop provides one.
    QIcon tema = QIcon::fromTheme(QStringLiteral("document-print"));
    if (!tema.isNull()) return tema;
    // The drawn fallback is 18×18, the icon size ToolBar1 is given. Coordinates ending in .5 put
    // the 1-pixel outlines on pixel centres, so antialiasing keeps them sharp.
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 9, 6)); // paper in
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(1.5, 6.5, 15, 7), 1.5, 1.5); // body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 11.5, 9, 5)); // paper out
    p.setPen(QColor(120, 120, 120));
    p.drawLine(QPointF(6, 13.5), QPointF(12, 13.5));
    // The painter is ended before the pixmap goes into the icon, so all drawing is finished by
    // then.
    p.end();
    return QIcon(pm);
}
} // namespace

// Shows or hides the label and the box together.
void EtiketliGosterge::setVisible(bool v) {
    etiket->setVisible(v);
    kutu->setVisible(v);
}
// Reports only the box's visibility, even though setVisible changes both widgets.
bool EtiketliGosterge::isVisible() const {
    return kutu->isVisible();
}
QString EtiketliGosterge::text() const {
    return kutu->text();
}
void EtiketliGosterge::setText(const QString& t) {
    kutu->setText(t);
}

// Each caption comes from MenuEtiketleri by row number in the language d_.DilSecenek, and each
// action's object name equals its member name. Bilgiler1 is built here, and AnahtarKur adds the
// key item to it later. Degerlendirme and AkmaTikla are connected in KosuKur, not here.
void TKTS812AppForm::MenuyuKur() {
    auto menu = [&](int satir) { return MenuEtiketleri(satir, d_.DilSecenek); };
    auto eylem = [&](QMenu* m, const QString& ad, const QString& baslik) {
        QAction* a = m->addAction(baslik);
        a->setObjectName(ad);
        return a;
    };
    File1 = menuBar()->addMenu(menu(1));
    FileNewItem = eylem(File1, QStringLiteral("FileNewItem"), menu(2));
    // New answers to both Ctrl+Y and Ctrl+N; Open, on the next line, answers to both Ctrl+A and
    // Ctrl+O.
    FileNewItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::Key_N)});
    FileOpenItem = eylem(File1, QStringLiteral("FileOpenItem"), menu(3));
    FileOpenItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_O)});
    FileSaveItem = eylem(File1, QStringLiteral("FileSaveItem"), menu(4));
    FileSaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveAsItem = eylem(File1, QStringLiteral("FileSaveAsItem"), menu(5));
    // This is the only File item whose caption comes from YSecenekEtiketleri rather than from the
    // menu table.
    TextKaydet = eylem(File1, QStringLiteral("TextKaydet"), YSecenekEtiketleri(1, d_.DilSecenek));
    YazdirMenu = eylem(File1, QStringLiteral("YazdirMenu"), menu(7));
    File1->addSeparator();
    Arsiv = eylem(File1, QStringLiteral("Arsiv"),
                  Turkce() ? QStringLiteral("Deney arşivi...") : QStringLiteral("Test archive..."));
    ArsivBaglantisi =
        eylem(File1, QStringLiteral("ArsivBaglantisi"),
              Turkce() ? QStringLiteral("Arşiv bağlantısı...") : QStringLiteral("Archive connection..."));
    File1->addSeparator();
    FileExitItem = eylem(File1, QStringLiteral("FileExitItem"), menu(8));

    Edit1 = menuBar()->addMenu(menu(9));
    TestYeni1 = eylem(Edit1, QStringLiteral("TestYeni1"), menu(10));
    TestSil1 = eylem(Edit1, QStringLiteral("TestSil1"), menu(11));
    TestKapat1 = eylem(Edit1, QStringLiteral("TestKapat1"), menu(12));

    Bilgiler1 = menuBar()->addMenu(menu(13));
    FirmaBilgileri1 = eylem(Bilgiler1, QStringLiteral("FirmaBilgileri1"), menu(14));
    RapNum = eylem(Bilgiler1, QStringLiteral("RapNum"), menu(23));
    CelikBilgileri = eylem(Bilgiler1, QStringLiteral("CelikBilgileri"), menu(24));
    YapiBilgileri = eylem(Bilgiler1, QStringLiteral("YapiBilgileri"), menu(15));
    NumuneBilgileri = eylem(Bilgiler1, QStringLiteral("NumuneBilgileri"), menu(17));
    AkmaTikla = eylem(Bilgiler1, QStringLiteral("AkmaTikla"), menu(16));
    Degerlendirme = eylem(Bilgiler1, QStringLiteral("Degerlendirme"),
                          Turkce() ? QStringLiteral("Değerlendirme") : QStringLiteral("Evaluation"));
    CihazKayitlari =
        eylem(Bilgiler1, QStringLiteral("CihazKayitlari"),
              Turkce() ? QStringLiteral("Cihaz kayıtları...") : QStringLiteral("Equipment records..."));
    Dil = eylem(Bilgiler1, QStringLiteral("Dil"), menu(18));

    Yardim1 = menuBar()->addMenu(menu(21));
    Hakkinda1 = eylem(Yardim1, QStringLiteral("Hakkinda1"), menu(22));

    connect(FileNewItem, &QAction::triggered, this, [this] { FileNew1Execute(); });
    connect(FileOpenItem, &QAction::triggered, this, [this] { FileOpen1Execute(); });
    connect(FileSaveItem, &QAction::triggered, this, [this] { FileSaveItemClick(); });
    connect(FileSaveAsItem, &QAction::triggered, this, [this] { FileSaveAsItemClick(); });
    connect(FileExitItem, &QAction::triggered, this, [this] { FileExit1Execute(); });
    connect(YazdirMenu, &QAction::triggered, this, [this] { YazdirMenuClick(); });
    connect(TextKaydet, &QAction::triggered, this, [this] { TextkaydetClick(); });
    connect(Dil, &QAction::triggered, this, [this] { DilClick(); });
    connect(Hakkinda1, &QAction::triggered, this, [this] { HelpAbout1Execute(); });
    connect(FirmaBilgileri1, &QAction::triggered, this, [this] { FirmaBilgileri1Click(); });
    connect(RapNum, &QAction::triggered, this, [this] { RapNumClick(); });
    connect(CelikBilgileri, &QAction::triggered, this, [this] { MalzemeBilgileriClick(); });
    connect(YapiBilgileri, &QAction::triggered, this, [this] { YapiBilgileriClick(); });
}

// Places every control on istemci_ at fixed pixel positions, in the default font of 8 points. The
// controls are also gathered in calismaKontrolleri_ and are named so they can be found by name.
// dugme makes a named push button with its own point size.
void TKTS812AppForm::KontrolleriKur() {
    QWidget* p = istemci_;
    p->setFont(Yazi(8));
    auto dugme = [&](const QString& ad, const QString& baslik, QRect g, int punto) {
        auto* b = new QPushButton(baslik, p);
        b->setObjectName(ad);
        b->setGeometry(g);
        b->setFont(Yazi(punto));
        return b;
    };

    ToolBar1 = new QToolBar(p);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(0, 0, 110, 29);
    ToolBar1->setIconSize(QSize(18, 18));
    QStyle* st = style();
    // The tool buttons reuse the menu captions with their '&' markers removed. The print button,
    // set up a few lines below, keeps its caption unchanged.
    YeniDosyaButon = ToolBar1->addAction(st->standardIcon(QStyle::SP_FileIcon),
                                         MenuEtiketleri(2, d_.DilSecenek).remove(u'&'));
    DosyaAcButon = ToolBar1->addAction(st->standardIcon(QStyle::SP_DialogOpenButton),
                                       MenuEtiketleri(3, d_.DilSecenek).remove(u'&'));
    KaydetButon = ToolBar1->addAction(st->standardIcon(QStyle::SP_DialogSaveButton),
                                      MenuEtiketleri(4, d_.DilSecenek).remove(u'&'));
    KaydetButon->setStatusTip(Turkce() ? QStringLiteral("Açık dosyayı kaydet")
                                       : QStringLiteral("Save current file"));
    PrintButon = ToolBar1->addAction(YaziciSimgesi(), MenuEtiketleri(7, d_.DilSecenek));
    // The tool buttons are found by name, like every control of the enabling table.
    YeniDosyaButon->setObjectName(QStringLiteral("YeniDosyaButon"));
    DosyaAcButon->setObjectName(QStringLiteral("DosyaAcButon"));
    KaydetButon->setObjectName(QStringLiteral("KaydetButon"));
    PrintButon->setObjectName(QStringLiteral("PrintButon"));
    connect(YeniDosyaButon, &QAction::triggered, this, [this] { FileNew1Execute(); });
    connect(DosyaAcButon, &QAction::triggered, this, [this] { FileOpen1Execute(); });
    connect(KaydetButon, &QAction::triggered, this, [this] { FileSaveItemClick(); });
    connect(PrintButon, &QAction::triggered, this, [this] { PrintButonClick(); });

    // The tool bar gets the width its four buttons need on this desktop; the port controls follow it.
    ToolBar1->adjustSize();
    // The tool bar is at least 110 px wide. The port search button starts 5 px after it and is at
    // least 100 px wide, or wider when its caption needs more.
    const int araclar = std::max(110, ToolBar1->sizeHint().width());
    ToolBar1->setGeometry(0, 0, araclar, 29);
    BPortAra = dugme(QStringLiteral("BPortAra"), MenuEtiketleri(25, d_.DilSecenek),
                     QRect(araclar + 5, 1, 100, 27), 8);
    BPortAra->resize(std::max(100, BPortAra->sizeHint().width()),
                     27); // the whole caption, in either language
    connect(BPortAra, &QPushButton::clicked, this, [this] { BPortAraClick(); });
    LCommLabel = new QLabel(QStringLiteral("COM ??"), p);
    LCommLabel->setObjectName(QStringLiteral("LCommLabel"));
    // Wide enough for why a port could not be opened; the tip holds the whole text.
    LCommLabel->setGeometry(BPortAra->geometry().right() + 6, 4, 695 - BPortAra->geometry().right() - 6, 22);
    LHatSayaci = new QLabel(p);
    LHatSayaci->setObjectName(QStringLiteral("LHatSayaci"));
    // The red line-fault counter sits under the status line and starts hidden.
    LHatSayaci->setGeometry(383, 31, 310, 20);
    LHatSayaci->setStyleSheet(QStringLiteral("color: #b00000"));
    LHatSayaci->hide();
    Button_Open = dugme(QStringLiteral("Button_Open"), QStringLiteral("Open"), QRect(430, 0, 60, 25), 8);
    Button_Settings =
        dugme(QStringLiteral("Button_Settings"), QStringLiteral("Settings"), QRect(495, 0, 60, 25), 8);

    // ustler[0] is unused because the loop runs from 1 to 5. Each label sits 3 px below the top of
    // its edit box; for example, row 2 has its edit at y 60 and its label at y 63.
    const int ustler[6] = {0, 35, 60, 85, 110, 135};
    for (int n = 1; n <= 5; ++n) {
        // The usual information lines until a test type names them (the ISO 898-1 page keeps them).
        LCalisan_Label[n] = new QLabel(MainFormEtiketi(n), p);
        LCalisan_Label[n]->setGeometry(2, ustler[n] + 3, 116, 21);
        NCalisan_Edit[n] = new QLineEdit(p);
        // The edit boxes are named NCalisan_Edit1 to NCalisan_Edit5, so each can be found by name
        // like the other controls.
        NCalisan_Edit[n]->setObjectName(QStringLiteral("NCalisan_Edit%1").arg(n));
        NCalisan_Edit[n]->setGeometry(120, ustler[n], 250, 23);
        NCalisan_Edit[n]->setReadOnly(true);
        calismaKontrolleri_ << LCalisan_Label[n] << NCalisan_Edit[n];
    }
    BYeniTest = dugme(QStringLiteral("BYeniTest"), MainFormEtiketi(53), QRect(383, 55, 100, 60), 11);
    BYenile = dugme(QStringLiteral("BYenile"), MainFormEtiketi(55), QRect(488, 55, 100, 60), 11);
    BGraphSecenek = dugme(QStringLiteral("BGraphSecenek"), MainFormEtiketi(58), QRect(593, 55, 100, 60), 11);
    // The graph options button does nothing while GraphSec is unset.
    connect(BGraphSecenek, &QPushButton::clicked, this, [this] {
        if (GraphSec) GraphSec();
    });

    DeneyTablosu = new DeneyTablosuGrid(izgara_, p);
    DeneyTablosu->setObjectName(QStringLiteral("DeneyTablosu"));
    DeneyTablosu->setFont(Yazi(8));
    // The verdict line took its height from the notes below.
    DeneyTablosu->setGeometry(2, 170, 682, DeneyTablosuGrid::yukseklik());
    connect(DeneyTablosu, &DeneyTablosuGrid::fareBasildi, this,
            [this](Qt::MouseButton b, int c, int r) { DeneyTablosuMouseDown(b, c, r); });
    // Column c shows test c − 1. For example, a double click on column 3 opens the evaluation only
    // when test 2 is the current one and the Degerlendirme action is enabled.
    connect(DeneyTablosu, &DeneyTablosuGrid::ciftTiklandi, this, [this](int c, int) {
        // The press before the double click has selected the column.
        if (c >= 2 && d_.Test.Index == c - 1 && Degerlendirme->isEnabled()) DegerlendirmeClick();
    });

    // The notes label is at y 546 and the note box below it, from 566 to 620.
    LMemo = new QLabel(MainFormEtiketi(56), p);
    LMemo->setGeometry(2, 546, 300, 18);
    NMemo = new QPlainTextEdit(p);
    NMemo->setObjectName(QStringLiteral("NMemo"));
    NMemo->setGeometry(2, 566, 681, 54);
    NMemo->setToolTip(Turkce() ? QStringLiteral("Test hakkında not tutmak için kullanabilirsiniz.")
                               : QStringLiteral("Notes about the tests."));
    // NotDegisti runs on every edit of the notes, typing included.
    connect(NMemo, &QPlainTextEdit::textChanged, this, [this] { NotDegisti(); });
    LNotSiniri = new QLabel(p);
    LNotSiniri->setObjectName(QStringLiteral("LNotSiniri"));
    LNotSiniri->setGeometry(310, 546, 373, 18);
    LNotSiniri->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    calismaKontrolleri_ << LNotSiniri;

    // The page area is a plain widget holding a two-tab bar, with the chart below it. Each tab
    // change calls TabControl1Change.
    TabControl1 = new QWidget(p);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setGeometry(700, 0, 425, 475);
    TabControl1->setToolTip(Turkce() ? QStringLiteral("Test sayfaları") : QStringLiteral("Test pages"));
    TabControl1Tabs = new QTabBar(TabControl1);
    TabControl1Tabs->addTab(QString());
    TabControl1Tabs->addTab(QString());
    TabControl1Tabs->setGeometry(0, 0, 425, 23);
    TabControl1Tabs->setExpanding(false);
    connect(TabControl1Tabs, &QTabBar::currentChanged, this, [this](int) { TabControl1Change(); });
    Chart1 = new platform::ui::ChartWidget(TabControl1);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(1, 23, 420, 430);
    auto* cerceve = new QFrame(TabControl1);
    // The frame is drawn from y 22, under the tab bar's last pixel row. It is lowered behind the
    // chart so that it only shows as a border.
    cerceve->setFrameShape(QFrame::StyledPanel);
    cerceve->setGeometry(0, 22, 425, 453);
    cerceve->lower();

    LMesajDisplay = new QLabel(p);
    LMesajDisplay->setObjectName(QStringLiteral("LMesajDisplay"));
    LMesajDisplay->setGeometry(700, 481, 435, 26);
    LMesajDisplay->setFont(Yazi(16));

    // Each display has its label at y 509 and its read-only, unfocusable box at y 525. The
    // displays sit in columns 85 px apart from x 700, and the first is the only left-aligned one.
    auto gosterge = [&](EtiketliGosterge& g, const QString& ad, int sol, int satir, bool saga) {
        g.etiket = new QLabel(MenuEtiketleri(satir, d_.DilSecenek), p);
        g.etiket->setGeometry(sol, 509, 84, 16);
        g.kutu = new QLineEdit(p);
        g.kutu->setObjectName(ad);
        g.kutu->setGeometry(sol, 525, 75, 25);
        g.kutu->setFont(Yazi(12));
        g.kutu->setReadOnly(true);
        g.kutu->setFocusPolicy(Qt::NoFocus);
        if (saga) g.kutu->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    gosterge(NKanal1Display, QStringLiteral("NKanal1Display"), 700, 26, false);
    gosterge(NKanal2Display, QStringLiteral("NKanal2Display"), 785, 27, true);
    gosterge(NKanal3Display, QStringLiteral("NKanal3Display"), 870, 28, true);
    gosterge(NKanal4Display, QStringLiteral("NKanal4Display"), 955, 29, true);
    gosterge(NDayanimDisplay, QStringLiteral("NDayanimDisplay"), 1040, 30, true);
    // The strength display's label is widened to 100 px, past the usual 84.
    NDayanimDisplay.etiket->setGeometry(1040, 509, 100, 16);

    NBasla = dugme(QStringLiteral("NBasla"), MainFormEtiketi(51), QRect(700, 570, 130, 50), 18);
    NDur = dugme(QStringLiteral("NDur"), MainFormEtiketi(52), QRect(835, 570, 130, 50), 18);
    NDara = dugme(QStringLiteral("NDara"), MainFormEtiketi(99), QRect(970, 570, 80, 50), 14);

    // Only channel 2 and the strength display are gathered here; channels 1, 3 and 4 are not.
    calismaKontrolleri_ << DeneyTablosu << LMemo << NMemo << BYeniTest << BYenile << BGraphSecenek
                        << TabControl1 << LMesajDisplay << NDayanimDisplay.etiket << NDayanimDisplay.kutu
                        << NKanal2Display.etiket << NKanal2Display.kutu << NBasla << NDur << NDara;

    // The test-type selection.
    NTestSec = new QGroupBox(TestSecEtiketleri(1, d_.DilSecenek), p);
    NTestSec->setObjectName(QStringLiteral("NTestSec"));
    NTestSec->setGeometry(90, 150, 320, 290);
    // Radio buttons start 40 px in, and 60 px is taken from the group's content width, leaving a
    // 20 px right margin.
    const int genislik = NTestSec->contentsRect().width() - 60;
    auto radyo = [&](const QString& ad, const QString& baslik, int ust) {
        auto* r = new QRadioButton(baslik, NTestSec);
        r->setObjectName(ad);
        r->setGeometry(40, ust, genislik, 22);
        return r;
    };
    const int dil = d_.DilSecenek;
    // The seven test types are placed 30 px apart from y 30 to y 210, with the select button below
    // them at y 250.
    NTS708_DemirCekme = radyo(QStringLiteral("NTS708_DemirCekme"), DemirCekmeEtiketleri(21, dil), 30);
    // This caption is fixed text rather than a table entry: English when dil is 2, Turkish
    // otherwise.
    NTS708_IBOB =
        radyo(QStringLiteral("NTS708_IBOB"),
              dil == 2 ? QStringLiteral("TS 708 ANCHOR BOLT") : QStringLiteral("TS 708 IBOBULON"), 60);
    NASTM_A615M = radyo(QStringLiteral("NASTM_A615M"), DemirCekmeEtiketleri(47, dil), 90);
    NDEmirBukme = radyo(QStringLiteral("NDEmirBukme"), BukmeBilgiEtiketleri(9, dil), 120);
    NTS4559_HasirCekme = radyo(QStringLiteral("NTS4559_HasirCekme"), TestSecEtiketleri(3, dil), 150);
    NISO898_1_CivataVidaSaplama =
        radyo(QStringLiteral("NISO898_1_CivataVidaSaplama"), ISO8981Etiketleri(20, dil), 180);
    NISO898_2_Somun = radyo(QStringLiteral("NISO898_2_Somun"), ISO8982Etiketleri(20, dil), 210);
    BTestSec = new QPushButton(TestSecEtiketleri(5, dil), NTestSec);
    BTestSec->setObjectName(QStringLiteral("BTestSec"));
    BTestSec->setGeometry(100, 250, 120, 28);
    connect(BTestSec, &QPushButton::clicked, this, [this] { BTestSecClick(); });

    // Tab order as the window was designed.
    QWidget* sira[] = {BPortAra,
                       NCalisan_Edit[1],
                       NCalisan_Edit[2],
                       NCalisan_Edit[5],
                       NCalisan_Edit[3],
                       NCalisan_Edit[4],
                       BYeniTest,
                       BYenile,
                       BGraphSecenek,
                       DeneyTablosu,
                       NMemo,
                       TabControl1Tabs,
                       NBasla,
                       NDur,
                       NDara};
    // setTabOrder chains each pair in the listed order. The fifth information edit therefore comes
    // before the third and fourth.
    for (std::size_t i = 1; i < std::size(sira); ++i)
        setTabOrder(sira[i - 1], sira[i]);
}

// The chart is set up by GrafikKur from d_, with MainFormEtiketi(97) as its caption.
void TKTS812AppForm::GrafigiKur() {
    GrafikKur(d_, *Chart1, MainFormEtiketi(97));
}

// Fixes the client area at w×h and the window at the same size plus the menu bar's hinted height.
// The window is centred on its screen's available area, or on the primary screen's. For example,
// with w 1130, h 625 and a 22 px menu, the window is 1130×647 and its corner goes to centre −
// (565, 323).
void TKTS812AppForm::IstemciBoyutu(int w, int h) {
    istemci_->setFixedSize(w, h);
    const int menu = menuBar()->sizeHint().height();
    setFixedSize(w, h + menu);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(w / 2, (h + menu) / 2));
    }
}

} // namespace kts::app::ui
