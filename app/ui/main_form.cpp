#include "app/ui/main_form.h"

#include "app/chart_page.h"
#include "app/journal_keeper.h"
#include "app/ui/main_form_run.h"
#include "app/ui/results_grid.h"
#include "app/ui/setup_windows.h"
#include "setup/new_test_flow.h"
#include "i18n/labels.h"
#include "model/config.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "model/workbook.h"
#include "platform/dialogs.h"
#include "platform/serial_port.h"
#include "platform/ui/chart_qt.h"
#include "platform/ui/fonts.h"
#include "refdata/malzeme.h"
#include "refdata/ui/referans_pencereleri.h"
#include "reports/ui/yazici.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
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
#include <cmath>
#include <numbers>

namespace kts::app::ui {

using namespace kts::i18n;
using platform::Chart;
using platform::Dialogs;

namespace {
static_assert(NotSiniri::SatirUzunlugu == int(decltype(KayitData::NotSatiri)::Capacity));
const QString Kimlik = QString::fromLatin1(ProgramKimligi);

QFont Yazi(int punto, bool kalin = false) {
    return platform::ui::PointFont(QStringLiteral("Tahoma"), punto, kalin);
}

// A printer for the print button: the desktop's icon theme when it has one, else a drawn one.
QIcon YaziciSimgesi() {
    QIcon tema = QIcon::fromTheme(QStringLiteral("document-print"));
    if (!tema.isNull()) return tema;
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
    p.end();
    return QIcon(pm);
}
} // namespace

void EtiketliGosterge::setVisible(bool v) {
    etiket->setVisible(v);
    kutu->setVisible(v);
}
bool EtiketliGosterge::isVisible() const {
    return kutu->isVisible();
}
QString EtiketliGosterge::text() const {
    return kutu->text();
}
void EtiketliGosterge::setText(const QString& t) {
    kutu->setText(t);
}

TKTS812AppForm::TKTS812AppForm(Definitions& d, Dialogs& dialogs, std::unique_ptr<platform::SerialPort> port,
                               const QString& calismaKlasoru, QWidget* parent)
    : QMainWindow(parent), d_(d), dialogs_(dialogs), port_(std::move(port)), klasor_(calismaKlasoru),
      tablo_(d, izgara_, *this) {
    link::ComDurumGostergesi gosterge;
    gosterge.LCommLabel = [this](const QString& t) {
        if (!LCommLabel) return;
        LCommLabel->setText(t);
        LCommLabel->setToolTip(t); // why a port is not connected may be longer than the label
    };
    session_ = std::make_unique<link::SerialSession>(d_, *port_, dialogs_, std::move(gosterge));
    gunluk_ = std::make_unique<JournalKeeper>(d_, dialogs_, klasor_, [this] { GunlukGeriYuklendi(); });
    FormCreate();
    yazici_ = new reports::ui::TYazici(d_, dialogs_, this);
    KosuKur();
    KurulumuBagla();
}

TKTS812AppForm::~TKTS812AppForm() = default;

void TKTS812AppForm::PrintButonClick() { yazici_->PrintButonClick(NotSatirlari()); }
void TKTS812AppForm::YazdirMenuClick() { PrintButonClick(); }
void TKTS812AppForm::TextkaydetClick() { yazici_->TextkaydetClick(); }

void TKTS812AppForm::setPortDialogu(link::PortDialogu* dialog) {
    session_->setPortDialogu(dialog);
}

QString TKTS812AppForm::M(int r) const {
    return MainFormEtiketleri(r, d_.DilSecenek);
}

// ---- creation -----------------------------------------------------------------------------------

void TKTS812AppForm::FormCreate() {
    istemci_ = new QWidget(this);
    setCentralWidget(istemci_);
    istemci_->setFont(Yazi(8));

    d_.CfgFileName = QDir(klasor_).filePath(QStringLiteral("kts812.cfg"));
    CfgDosyaOku(d_, &dialogs_, d_.CfgFileName);
    session_->PortAdiniYukle();
    d_.MalzemeDosyaAdi = d_.CfgKayit.MalzemeDosyaAdi.str();

    MenuyuKur();
    KontrolleriKur();
    IstemciBoyutu(510, 550);
    {
        // The configuration names the first page "Grafik" until a test type names its pages.
        QSignalBlocker b(TabControl1Tabs);
        TabControl1Tabs->setTabText(0, M(98));
    }

    SecilenBelirt(0);
    d_.Test.Basladi = false;
    GrafigiKur();

    d_.KtsDosyaAdi = QDir(klasor_).filePath(QStringLiteral("Yeni.kts"));
    BaslikYaz();

    d_.Cekme_CalisanSil();
    d_.Hasir_CalisanSil();
    for (KayitData* r : {&d_.Cekme_Calisan, &d_.Hasir_Calisan}) {
        r->FirmaAdi1 = d_.CfgKayit.FirmaAdi1.str();
        r->FirmaAdi2 = d_.CfgKayit.FirmaAdi2.str();
        r->FirmaAdres = d_.CfgKayit.FirmaAdres.str();
        r->FirmaTelefon = d_.CfgKayit.FirmaTelefon.str();
        r->FirmaWebMail = d_.CfgKayit.FirmaWebMail.str();
    }

    d_.DosyaDegisti = false;
    Button_Open->hide();
    Button_Settings->hide();
    MenuDisable();
    NotSayaciniYaz();

    auto* sayaclar = new QTimer(this);
    sayaclar->setInterval(1000);
    connect(sayaclar, &QTimer::timeout, this, [this] { HatSayaclariniYaz(); });
    sayaclar->start();
}

void TKTS812AppForm::HatSayaclariniYaz() {
    const Cardinal hatali = d_.RdBuf.HataliCerceve;
    const Cardinal kayip = d_.RdBuf.KayipBayt;
    if (hatali == 0 && kayip == 0) {
        LHatSayaci->hide();
        return;
    }
    LHatSayaci->setText(Turkce()
                            ? QStringLiteral("Hatalı çerçeve: %1   Kayıp bayt: %2").arg(hatali).arg(kayip)
                            : QStringLiteral("Bad frames: %1   Lost bytes: %2").arg(hatali).arg(kayip));
    LHatSayaci->setToolTip(
        Turkce() ? QStringLiteral("Cihazdan gelen ve kullanılamayan veriler: sağlama toplamı "
                                  "tutmayan çerçeveler ve alım tamponu dolduğu için atılan baytlar")
                 : QStringLiteral("Data from the press that could not be used: frames with a bad "
                                  "checksum and bytes dropped because the receive buffer was full"));
    LHatSayaci->show();
}

void TKTS812AppForm::MenuyuKur() {
    auto menu = [&](int satir) { return MenuEtiketleri(satir, d_.DilSecenek); };
    auto eylem = [&](QMenu* m, const QString& ad, const QString& baslik) {
        QAction* a = m->addAction(baslik);
        a->setObjectName(ad);
        return a;
    };
    File1 = menuBar()->addMenu(menu(1));
    FileNewItem = eylem(File1, QStringLiteral("FileNewItem"), menu(2));
    FileNewItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::Key_N)});
    FileOpenItem = eylem(File1, QStringLiteral("FileOpenItem"), menu(3));
    FileOpenItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_O)});
    FileSaveItem = eylem(File1, QStringLiteral("FileSaveItem"), menu(4));
    FileSaveItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileSaveAsItem = eylem(File1, QStringLiteral("FileSaveAsItem"), menu(5));
    TextKaydet = eylem(File1, QStringLiteral("TextKaydet"), YSecenekEtiketleri(1, d_.DilSecenek));
    YazdirMenu = eylem(File1, QStringLiteral("YazdirMenu"), menu(7));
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

void TKTS812AppForm::KontrolleriKur() {
    QWidget* p = istemci_;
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
    YeniDosyaButon = ToolBar1->addAction(st->standardIcon(QStyle::SP_FileIcon),
                                         MenuEtiketleri(2, d_.DilSecenek).remove(u'&'));
    DosyaAcButon = ToolBar1->addAction(st->standardIcon(QStyle::SP_DialogOpenButton),
                                       MenuEtiketleri(3, d_.DilSecenek).remove(u'&'));
    KaydetButon = ToolBar1->addAction(st->standardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"));
    KaydetButon->setStatusTip(QStringLiteral("Save current file"));
    PrintButon = ToolBar1->addAction(YaziciSimgesi(), QStringLiteral("Yazdır"));
    connect(YeniDosyaButon, &QAction::triggered, this, [this] { FileNew1Execute(); });
    connect(DosyaAcButon, &QAction::triggered, this, [this] { FileOpen1Execute(); });
    connect(KaydetButon, &QAction::triggered, this, [this] { FileSaveItemClick(); });
    connect(PrintButon, &QAction::triggered, this, [this] { PrintButonClick(); });

    // The tool bar gets the width its four buttons need on this desktop; the port controls follow it.
    ToolBar1->adjustSize();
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
    LHatSayaci->setGeometry(383, 31, 310, 20);
    LHatSayaci->setStyleSheet(QStringLiteral("color: #b00000"));
    LHatSayaci->hide();
    Button_Open = dugme(QStringLiteral("Button_Open"), QStringLiteral("Open"), QRect(430, 0, 60, 25), 8);
    Button_Settings =
        dugme(QStringLiteral("Button_Settings"), QStringLiteral("Settings"), QRect(495, 0, 60, 25), 8);

    const int ustler[6] = {0, 35, 60, 85, 110, 135};
    for (int n = 1; n <= 5; ++n) {
        // The usual information lines until a test type names them (the ISO 898-1 page keeps them).
        LCalisan_Label[n] = new QLabel(M(n), p);
        LCalisan_Label[n]->setGeometry(2, ustler[n] + 3, 116, 21);
        NCalisan_Edit[n] = new QLineEdit(p);
        NCalisan_Edit[n]->setObjectName(QStringLiteral("NCalisan_Edit%1").arg(n));
        NCalisan_Edit[n]->setGeometry(120, ustler[n], 250, 23);
        NCalisan_Edit[n]->setReadOnly(true);
        calismaKontrolleri_ << LCalisan_Label[n] << NCalisan_Edit[n];
    }
    BYeniTest = dugme(QStringLiteral("BYeniTest"), M(53), QRect(383, 55, 100, 60), 11);
    BYenile = dugme(QStringLiteral("BYenile"), M(55), QRect(488, 55, 100, 60), 11);
    BGraphSecenek = dugme(QStringLiteral("BGraphSecenek"), M(58), QRect(593, 55, 100, 60), 11);
    connect(BGraphSecenek, &QPushButton::clicked, this, [this] {
        if (GraphSec) GraphSec();
    });

    DeneyTablosu = new DeneyTablosuGrid(izgara_, p);
    DeneyTablosu->setObjectName(QStringLiteral("DeneyTablosu"));
    DeneyTablosu->setFont(Yazi(8));
    DeneyTablosu->setGeometry(2, 170, 682, 17 * TabloSatirSayisi + 38);
    connect(DeneyTablosu, &DeneyTablosuGrid::fareBasildi, this,
            [this](Qt::MouseButton b, int c, int r) { DeneyTablosuMouseDown(b, c, r); });

    LMemo = new QLabel(M(56), p);
    LMemo->setGeometry(2, 525, 300, 18);
    NMemo = new QPlainTextEdit(p);
    NMemo->setObjectName(QStringLiteral("NMemo"));
    NMemo->setGeometry(2, 545, 681, 75);
    NMemo->setToolTip(QStringLiteral("Test hakkında not tutmak için kullanabilirsiniz."));
    connect(NMemo, &QPlainTextEdit::textChanged, this, [this] { NotDegisti(); });
    LNotSiniri = new QLabel(p);
    LNotSiniri->setObjectName(QStringLiteral("LNotSiniri"));
    LNotSiniri->setGeometry(310, 525, 373, 18);
    LNotSiniri->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    calismaKontrolleri_ << LNotSiniri;

    TabControl1 = new QWidget(p);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setGeometry(700, 0, 425, 475);
    TabControl1->setToolTip(QStringLiteral("Test sayfaları"));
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
    cerceve->setFrameShape(QFrame::StyledPanel);
    cerceve->setGeometry(0, 22, 425, 453);
    cerceve->lower();

    LMesajDisplay = new QLabel(p);
    LMesajDisplay->setObjectName(QStringLiteral("LMesajDisplay"));
    LMesajDisplay->setGeometry(700, 481, 435, 26);
    LMesajDisplay->setFont(Yazi(16));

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
    NDayanimDisplay.etiket->setGeometry(1040, 509, 100, 16);

    NBasla = dugme(QStringLiteral("NBasla"), M(51), QRect(700, 570, 130, 50), 18);
    NDur = dugme(QStringLiteral("NDur"), M(52), QRect(835, 570, 130, 50), 18);
    NDara = dugme(QStringLiteral("NDara"), M(99), QRect(970, 570, 80, 50), 14);

    calismaKontrolleri_ << DeneyTablosu << LMemo << NMemo << BYeniTest << BYenile << BGraphSecenek
                        << TabControl1 << LMesajDisplay << NDayanimDisplay.etiket << NDayanimDisplay.kutu
                        << NKanal2Display.etiket << NKanal2Display.kutu << NBasla << NDur << NDara;

    // The test-type selection.
    NTestSec = new QGroupBox(TestSecEtiketleri(1, d_.DilSecenek), p);
    NTestSec->setObjectName(QStringLiteral("NTestSec"));
    NTestSec->setGeometry(90, 150, 320, 290);
    const int genislik = NTestSec->contentsRect().width() - 60;
    auto radyo = [&](const QString& ad, const QString& baslik, int ust) {
        auto* r = new QRadioButton(baslik, NTestSec);
        r->setObjectName(ad);
        r->setGeometry(40, ust, genislik, 22);
        return r;
    };
    const int dil = d_.DilSecenek;
    NTS708_DemirCekme = radyo(QStringLiteral("NTS708_DemirCekme"), DemirCekmeEtiketleri(21, dil), 30);
    NTS708_IBOB = radyo(QStringLiteral("NTS708_IBOB"), QStringLiteral("TS 708 IBOBULON"), 60);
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

    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);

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
    for (std::size_t i = 1; i < std::size(sira); ++i)
        setTabOrder(sira[i - 1], sira[i]);
}

void TKTS812AppForm::GrafigiKur() {
    GrafikKur(d_, *Chart1, M(97));
}

void TKTS812AppForm::IstemciBoyutu(int w, int h) {
    istemci_->setFixedSize(w, h);
    const int menu = menuBar()->sizeHint().height();
    setFixedSize(w, h + menu);
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(w / 2, (h + menu) / 2));
    }
}

void TKTS812AppForm::BaslikYaz() {
    setWindowTitle(Kimlik + QStringLiteral("  -  ") + d_.KtsDosyaAdi);
}

void TKTS812AppForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!aktiflesti_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TKTS812AppForm::FormActivate() {
    if (aktiflesti_) return;
    aktiflesti_ = true;
    Timer1->stop();
    const Ayiraclar a = SistemAyiraclari();
    d_.DecimalSeparator = a.ondalik;
    d_.ThousandSeparator = a.binler;
    MenuDisable();
    YeniDosya(true);
    session_->Button_OpenClick();
    gunluk_->start();
    if (!baslangicDosyasi_.isEmpty()) DosyayiAc(baslangicDosyasi_);
}

// ---- enabling states ----------------------------------------------------------------------------

void TKTS812AppForm::MenuDisable() {
    for (QAction* a : {FileNewItem, FileSaveItem, FileSaveAsItem, TextKaydet, YazdirMenu, TestYeni1, TestSil1,
                       TestKapat1, FirmaBilgileri1, RapNum, CelikBilgileri, YapiBilgileri, NumuneBilgileri,
                       AkmaTikla, Dil, YeniDosyaButon, KaydetButon, PrintButon})
        a->setEnabled(false);
    for (QAction* a : {FileOpenItem, FileExitItem, DosyaAcButon})
        a->setEnabled(true);
    for (QWidget* w : calismaKontrolleri_)
        w->hide();
}

void TKTS812AppForm::MenuEnable() {
    for (QAction* a : {FileNewItem,    FileSaveItem,  FileSaveAsItem,  TextKaydet,      YazdirMenu,
                       TestYeni1,      TestSil1,      TestKapat1,      FirmaBilgileri1, RapNum,
                       CelikBilgileri, YapiBilgileri, NumuneBilgileri, AkmaTikla,       Dil,
                       FileOpenItem,   FileExitItem,  YeniDosyaButon,  KaydetButon,     PrintButon,
                       DosyaAcButon})
        a->setEnabled(true);
    for (QWidget* w : calismaKontrolleri_)
        w->show();
    NTestSec->hide();
    IstemciBoyutu(1140, 655);
}

bool TKTS812AppForm::SecimDuzeni() const {
    return NTestSec->isVisibleTo(this) && !DeneyTablosu->isVisibleTo(this);
}

// ---- test type and pages ------------------------------------------------------------------------

void TKTS812AppForm::BTestSecClick() {
    IdleTag = 0;
    struct Secim {
        QRadioButton* r;
        Byte tip, hasir;
        Integer numuneSekli;
    };
    const Secim secimler[] = {
        {NTS708_DemirCekme, TestTipleri::TS708_Demir, 0, 64},
        {NTS708_IBOB, TestTipleri::TS708_IBOB, 0, 64},
        {NASTM_A615M, TestTipleri::ASTM_A615M, 0, 64},
        {NDEmirBukme, TestTipleri::Bukme, 0, 64},
        {NTS4559_HasirCekme, TestTipleri::Hasir_Cekme, TestTipleri::Hasir_Kaynak, 0},
        {NISO898_1_CivataVidaSaplama, TestTipleri::ISO898_1, 0, 0},
        {NISO898_2_Somun, TestTipleri::ISO898_2, 0, 0},
    };
    for (const Secim& s : secimler) {
        if (!s.r->isChecked()) continue;
        d_.Cekme_Calisan.TestTipi = s.tip;
        d_.Hasir_Calisan.TestTipi = s.hasir;
        d_.Cekme_Calisan.NumuneSekli = s.numuneSekli;
        NCalisan_Edit[3]->setReadOnly(true);
        DeneyTipiYaz();
        break;
    }
    IdleTag = 1;
}

QString TKTS812AppForm::SekmeBasligi(int index) const {
    return TabControl1Tabs->tabText(index);
}

void TKTS812AppForm::SekmeYaz(int index, const QString& ayar) {
    sekmeAyari_[index] = ayar;
    TabControl1Tabs->setTabText(index, SayfaAdi(ayar, index + 1));
}

QString TKTS812AppForm::SayfaAdi(const QString& ayar, int sayfa) const {
    // Without a configured caption (a first start) the pages still need names on screen to tell
    // them apart; the records keep the configured caption, empty or not.
    if (!ayar.isEmpty()) return ayar;
    return (Turkce() ? QStringLiteral("Sayfa ") : QStringLiteral("Page ")) + QString::number(sayfa);
}

void TKTS812AppForm::DeneyTipiYaz() {
    const Byte tip = d_.Cekme_Calisan.TestTipi;
    const int dil = d_.DilSecenek;
    QString standart;
    bool tanindi = true;
    const bool hasirTipi = HasirTesti(d_);
    switch (tip) {
    case TestTipleri::ISO898_1:
        standart = ISO8981Etiketleri(20, dil);
        break;
    case TestTipleri::ISO898_2:
        standart = ISO8982Etiketleri(20, dil);
        break;
    case TestTipleri::TS708_IBOB:
        standart = QStringLiteral("TS 708 Ibobulon");
        break;
    case TestTipleri::ASTM_A615M:
        standart = DemirCekmeEtiketleri(47, dil);
        break;
    case TestTipleri::TS708_Demir:
        standart = DemirCekmeEtiketleri(21, dil);
        break;
    case TestTipleri::Bukme:
        standart = QStringLiteral("Demir Bükme");
        break;
    default:
        tanindi = hasirTipi;
        break;
    }
    if (!tanindi) return;

    QSignalBlocker blok(TabControl1Tabs);
    if (hasirTipi) {
        d_.Cekme_Calisan.TSE_Standardi = QStringLiteral("TS 708 DEMİR ÇEKME(Hasır demiri)");
        d_.Hasir_Calisan.TSE_Standardi = QStringLiteral("TS 4559  HASIR KAYNAK DAYANIMI");
        SekmeYaz(0, d_.CfgKayit.TestSekme1.str());
        SekmeYaz(1, d_.CfgKayit.TestSekme2.str());
        TabControl1Tabs->setTabVisible(1, true);
        tablo_.setSekmeBasligi(SekmeBasligi(TabControl1Tabs->currentIndex()));
        MenuEnable();
        BaslikUygula(d_.Test.Tab == 1 ? tablo_.TMHCekme() : tablo_.TMHKaynak());
        return;
    }
    d_.Cekme_Calisan.TSE_Standardi = standart;
    d_.Hasir_Calisan.NumuneSekli = 0;
    d_.Hasir_Calisan.TSE_Standardi.clear();
    SekmeYaz(0, d_.CfgKayit.TestSekme0.str());
    sekmeAyari_[1].clear();
    TabControl1Tabs->setTabText(1, QString());
    // A single-page type has no second page: its empty tab is not offered.
    TabControl1Tabs->setTabVisible(1, false);
    blok.unblock();
    TabDegisti();
}

void TKTS812AppForm::TabControl1Change() {
    TabDegisti();
}

void TKTS812AppForm::TabDegisti() {
    ElleAkmaBirak();
    LMesajDisplay->setText(M(64));
    GrafikSifirla(d_, *Chart1);
    d_.Test.Index = 0;
    d_.Test.Tab = Byte(TabControl1Tabs->currentIndex() + 1);
    // No column stays marked as selected: the selection starts again with the page.
    tablo_.BaslikSatiriniYaz(0);
    DeneyTablosu->sutunSec(-1);

    const Byte tip = d_.Cekme_Calisan.TestTipi;
    if (TekSayfaTipi(d_)) {
        {
            QSignalBlocker b(TabControl1Tabs);
            TabControl1Tabs->setCurrentIndex(0);
        }
        d_.Test.Tab = 1;
        d_.Test.Index = 1;
        tablo_.setSekmeBasligi(SekmeBasligi(0));
        MenuEnable();
        switch (tip) {
        case TestTipleri::TS708_IBOB:
            BaslikUygula(tablo_.TMIbobulon());
            break;
        case TestTipleri::ISO898_1:
            BaslikUygula(tablo_.TMISO8981());
            break;
        case TestTipleri::ISO898_2:
            BaslikUygula(tablo_.TMISO8982());
            break;
        case TestTipleri::Bukme:
            BaslikUygula(tablo_.TMCelikBukme());
            break;
        default:
            BaslikUygula(tablo_.TMCelikCekme());
            break;
        }
        for (int t = 1; t <= KullanilanSlot; ++t) {
            const KayitData& R = d_.KTSKayit[1][t];
            if (R.KayitDolu != 0) {
                tablo_.DeneyTablosuYaz(1, t);
                if (tip != TestTipleri::ISO898_2 && tip != TestTipleri::Bukme) {
                    const double r = R.AnmaCapiB / 2;
                    d_.BAkma = TAkma{}; // Bakma_Init keeps only the cross-section
                    d_.BAkma.Kesit = tip == TestTipleri::TS708_IBOB ? 1.0 : std::numbers::pi * r * r;
                }
            } else {
                izgara_.SutunBosalt(t + 1, 1, 17);
            }
        }
    } else if (HasirTesti(d_)) {
        tablo_.setSekmeBasligi(SekmeBasligi(TabControl1Tabs->currentIndex()));
        MenuEnable();
        if (d_.Test.Tab == 1) {
            BaslikUygula(tablo_.TMHCekme());
            for (int t = 1; t <= KullanilanSlot; ++t) {
                const KayitData& R = d_.KTSKayit[1][t];
                if (R.KayitDolu == 0) continue;
                tablo_.DeneyTablosuYaz(1, t);
                const double r = R.AnmaCapiB / 2;
                d_.BAkma = TAkma{};
                d_.BAkma.Kesit = std::numbers::pi * r * r;
            }
        } else {
            BaslikUygula(tablo_.TMHKaynak());
            for (int t = 1; t <= KullanilanSlot; ++t)
                tablo_.DeneyTablosuYaz(2, t);
        }
    }
    DeneyTablosu->izgaraModeli()->yenile();
}

void TKTS812AppForm::BaslikUygula(const BaslikAyarlari& a) {
    AkmaTikla->setEnabled(a.akmaTikla);
    NDayanimDisplay.setVisible(a.dayanimGoster);
    NKanal2Display.setVisible(a.dayanimGoster);
    if (!a.yapiVeNumune) {
        YapiBilgileri->setEnabled(false);
        NumuneBilgileri->setEnabled(false);
    }
    if (!a.yapiBaslik.isEmpty()) YapiBilgileri->setText(a.yapiBaslik);
    if (a.edit1Duzenlenebilir) NCalisan_Edit[1]->setReadOnly(!*a.edit1Duzenlenebilir);
    if (a.etiketler)
        for (int n = 1; n <= 5; ++n)
            LCalisan_Label[n]->setText((*a.etiketler)[std::size_t(n - 1)]);
    for (int n = 1; n <= 5; ++n)
        if (a.bilgi[std::size_t(n - 1)]) NCalisan_Edit[n]->setText(*a.bilgi[std::size_t(n - 1)]);
    Chart1->setAxisTitle(Chart::Axis::Left, a.solEksen);
    Chart1->setAxisTitle(Chart::Axis::Bottom, a.altEksen);
    if (a.sagEksen) Chart1->setAxisTitle(Chart::Axis::Right, *a.sagEksen);
    DeneyTablosu->izgaraModeli()->yenile();
}

// ---- results table ------------------------------------------------------------------------------

void TKTS812AppForm::BilgiYaz(int satir, const QString& metin) {
    if (satir >= 1 && satir <= 5) NCalisan_Edit[satir]->setText(metin);
}

void TKTS812AppForm::NotEkle(const QString&) {
    // The notes memo holds the workbook's notes: filled when a workbook is opened, emptied by New,
    // edited by the operator. Redrawing a column or switching pages leaves it alone, so notes typed
    // but not yet saved survive a page switch, and a save from the weld page (which shows no note
    // lines) does not wipe the notes of the workbook.
}

void TKTS812AppForm::EgriNoktasi(EgriTuru tur, int slot, double x, double y) {
    const Byte seri = Byte(slot);
    switch (tur) {
    case EgriTuru::Cetvel:
        CetvelGraph_ciz(d_, *Chart1, seri, x, y);
        break;
    case EgriTuru::Zaman:
        ZamanGraph_ciz(d_, *Chart1, seri, Integer(x), Integer(y));
        break;
    case EgriTuru::ISO8982:
        ISO8982_Graph_ciz(d_, *Chart1, seri, x, y);
        break;
    }
}

void TKTS812AppForm::DeneyTablosuYaz(int Grup, int GrupIndex) {
    tablo_.setSekmeBasligi(SekmeBasligi(TabControl1Tabs->currentIndex()));
    tablo_.DeneyTablosuYaz(Grup, GrupIndex);
    DeneyTablosu->izgaraModeli()->yenile();
}

void TKTS812AppForm::DeneySetEt(int Grup, int GrupIndex) {
    tablo_.setSekmeBasligi(SekmeBasligi(TabControl1Tabs->currentIndex()));
    const QString sekme = (Grup == 1 || Grup == 2) ? sekmeAyari_[Grup - 1] : QString();
    tablo_.DeneySetEt(Grup, GrupIndex, sekme, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    DeneyTablosu->izgaraModeli()->yenile();
}

void TKTS812AppForm::SecilenBelirt(int sutun) {
    Chart1->setSeriesVisible(31, false);
    Chart1->setSeriesVisible(32, false);
    const QString durum = tablo_.BaslikSatiriniYaz(sutun);
    DeneyTablosu->izgaraModeli()->yenile();
    if (sutun < 2 || sutun > 31) return;

    if (d_.Test.Index != sutun - 1) ElleAkmaBirak();
    d_.Test.Index = Byte(sutun - 1);
    Chart1->setSeriesVisible(sutun - 1, true);
    LMesajDisplay->setText(durum);
    DeneyTablosu->sutunSec(sutun);

    const KayitData& R = d_.KTSKayit[d_.Test.Tab][d_.Test.Index];
    const Ayiraclar a{d_.DecimalSeparator, d_.ThousandSeparator};
    if (R.KKuvveti == 0) {
        NKanal1Display.setText({});
        NDayanimDisplay.setText({});
        NKanal2Display.setText({});
        return;
    }
    if (DemirCekmeTesti(d_)) {
        NKanal1Display.setText(FormatFloat(QStringLiteral("0.00"), R.KKuvveti / 1000.0, a));
        NDayanimDisplay.setText(
            R.DayanimBoleni != 0
                ? FormatFloat(QStringLiteral("0.00"), R.KKuvveti * R.DayanimCarpani / R.DayanimBoleni, a)
                : QString());
        NKanal2Display.setText(FormatFloat(QStringLiteral("0.00"), R.MaxYukUzama / 1000, a));
    } else if (HasirTesti(d_)) {
        NKanal1Display.setText(FormatFloat(QStringLiteral("0.00"), R.KKuvveti / 1000.0, a));
        NDayanimDisplay.setText({});
        NKanal2Display.setText({});
    }
}

void TKTS812AppForm::DeneyTablosuMouseDown(Qt::MouseButton dugme, int sutun, int satir) {
    if (d_.Test.Basladi) return;
    GorunurSerileriUygula(d_, *Chart1);
    if (satir == 0 && sutun > 0 && dugme == Qt::LeftButton) SecilenBelirt(sutun);
}

// ---- notes memo ---------------------------------------------------------------------------------

QStringList TKTS812AppForm::NotSatirlari() const {
    return NotSatirlariOf(NMemo->toPlainText());
}

void TKTS812AppForm::NotlariDoldur(const QStringList& satirlar) {
    // The workbook's notes are shown whole: the memo then takes as many lines as they have.
    notSiniri_ = NotSiniri::Yuklenen(satirlar);
    notMetni_ = satirlar.join(u'\n');
    {
        QSignalBlocker b(NMemo);
        NMemo->setPlainText(notMetni_);
    }
    NotSayaciniYaz();
}

void TKTS812AppForm::NotSayaciniYaz(const QString& uyari) {
    if (!LNotSiniri) return;
    if (uyari.isEmpty()) {
        LNotSiniri->setStyleSheet(QString());
        LNotSiniri->setText(NotSayaci(int(NotSatirlariOf(notMetni_).size()), notSiniri_, d_.DilSecenek));
    } else {
        LNotSiniri->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
        LNotSiniri->setText(uyari);
    }
}

void TKTS812AppForm::NotDegisti() {
    // What a save cannot keep is refused whole, as it is typed or pasted, and the reason is shown
    // beside the memo: nothing is cut or changed unseen.
    const QString metin = NMemo->toPlainText();
    const NotDenetimi n = NotlariDenetle(metin, notSiniri_);
    if (!n.ok()) {
        const int eklenen = int(metin.size() - notMetni_.size());
        const int imlec =
            std::clamp(NMemo->textCursor().position() - std::max(eklenen, 0), 0, int(notMetni_.size()));
        {
            QSignalBlocker b(NMemo);
            NMemo->setPlainText(notMetni_);
            QTextCursor c = NMemo->textCursor();
            c.setPosition(imlec);
            NMemo->setTextCursor(c);
        }
        NotSayaciniYaz(NotSorunuMetni(n, notSiniri_, d_.DilSecenek));
        QApplication::beep();
        return;
    }
    notMetni_ = metin;
    NotSayaciniYaz();
    // The notes are saved with the workbook: a typed note is an unsaved change.
    d_.DosyaDegisti = true;
}

// ---- workbook commands --------------------------------------------------------------------------

void TKTS812AppForm::YeniDosya(bool yeni) {
    kts::YeniDosya(d_, yeni, klasor_);
    if (yeni) BaslikYaz();
    NKanal1Display.setText({});
    NDayanimDisplay.setText({});
    NKanal2Display.setText({});
    LMesajDisplay->clear();
    NotlariDoldur({});
    TabDegisti();
}

bool TKTS812AppForm::Dosyakaydet(const QString& dosya) {
    DosyaHatasi hata, druHata;
    if (!kts::Dosyakaydet(d_, dosya, NotSatirlari(), &hata, &druHata)) {
        dialogs_.Hata(hata.metin());
        return false;
    }
    gunluk_->saved();
    BaslikYaz();
    if (!druHata.neden.isEmpty()) dialogs_.Hata(druHata.metin());
    return true;
}

bool TKTS812AppForm::FileSaveItemClick() {
    const bool yazildi = QFileInfo(d_.KtsDosyaAdi).fileName() == QStringLiteral("Yeni.kts")
                             ? FarkliKaydet()
                             : Dosyakaydet(d_.KtsDosyaAdi);
    d_.CfgKayit.KirilmaOrani = QString::number(d_.Cekme_Calisan.Kirilma);
    return yazildi;
}

bool TKTS812AppForm::FileSaveAsItemClick() {
    return FarkliKaydet();
}

bool TKTS812AppForm::FarkliKaydet() {
    QString ad =
        dialogs_.KaydedilecekDosya(MenuEtiketleri(5, d_.DilSecenek).remove(u'&'),
                                   QStringLiteral("Kelvo Test Dosyaları (*.kts)|*.kts|Tüm dosyalar(*.*)|*.*"),
                                   d_.KtsDosyaAdi, QStringLiteral("kts"));
    if (ad.isEmpty()) return false;
    if (QFileInfo(ad).suffix().isEmpty()) ad += QStringLiteral(".kts");
    if (QFileInfo::exists(ad) && dialogs_.Soru(ad, QString(), M(66), 0) == 1) return false;
    return Dosyakaydet(ad);
}

void TKTS812AppForm::FileNew1Execute() {
    if (!d_.DosyaDegisti) {
        YeniDosya(true);
        return;
    }
    switch (
        dialogs_.EvetHayirVazgec(QStringLiteral("Uyarı"), QStringLiteral("Mevcut Dosya Kaydedilsinmi ?"))) {
    case Dialogs::Cevap::Evet:
        FileSaveAsItemClick();
        break;
    case Dialogs::Cevap::Hayir:
        YeniDosya(true);
        break;
    case Dialogs::Cevap::Vazgec:
        break;
    }
}

void TKTS812AppForm::FileOpen1Execute() {
    if (d_.DosyaDegisti) {
        const auto c = Turkce() ? dialogs_.EvetHayirVazgec(QStringLiteral("Çıkış"),
                                                           QStringLiteral("Çıkmadan önce\r kaydedilsinmi ? "))
                                : dialogs_.EvetHayirVazgec(QStringLiteral("Exit"),
                                                           QStringLiteral("Save ? \r before exit"));
        if (c == Dialogs::Cevap::Vazgec) return;
        // An open replaces the workbook: a save that did not happen stops it.
        if (c == Dialogs::Cevap::Evet && !FileSaveItemClick()) return;
    }
    const QString ad = dialogs_.AcilacakDosya(
        QStringLiteral("Dosya Aç"), QStringLiteral("Kelvo Test Dosyaları (*.kts)|*.kts|Tüm Dosyalar|*.*"),
        QFileInfo(d_.KtsDosyaAdi).absolutePath(), QStringLiteral("kts"));
    if (ad.isEmpty()) return;
    DosyayiAc(ad);
}

bool TKTS812AppForm::DosyayiAc(const QString& ad) {
    const int oncekiIdleTag = IdleTag;
    IdleTag = 0;
    const AcmaSonucu s = DosyaAc(d_, ad, EskiVersionSorusuPenceresi(dialogs_));
    switch (s.durum) {
    case AcmaDurumu::Acildi:
        break;
    case AcmaDurumu::Okunamadi:
        dialogs_.Hata(s.hata.metin());
        break;
    case AcmaDurumu::Vazgecildi:
        break;
    default:
        dialogs_.Mesaj(s.mesaj);
        break;
    }
    if (!s.ok()) {
        // A missing file stops before the idle handler is touched.
        IdleTag = s.durum == AcmaDurumu::Bulunamadi ? oncekiIdleTag : 1;
        return false;
    }
    if (s.eksikBayt > 0) {
        // What was read is shown; the operator learns that the end of the file is missing before
        // a save writes the workbook back without it.
        dialogs_.Mesaj(
            ad + (Turkce() ? QStringLiteral(
                                 "\rDosyanın sonu eksik: son %1 bayt tam bir kayıt oluşturmuyor ve okunmadı")
                           : QStringLiteral("\rThe file is cut short: its last %1 bytes do not make a whole "
                                            "record and were not read"))
                     .arg(s.eksikBayt));
    }
    // The grade of the workbook, whole from the material file (or the workbook's own copy).
    if (d_.MalzemeBilgisiAlindi) refdata::MlzDosyaAc(d_, &dialogs_);
    BaslikYaz();
    {
        QSignalBlocker b(TabControl1Tabs);
        TabControl1Tabs->setCurrentIndex(0);
    }
    NKanal1Display.setText({});
    NDayanimDisplay.setText({});
    NKanal2Display.setText({});
    DeneyTipiYaz();
    TabDegisti();
    // The memo gets back every saved note line, also those kept in slots without a test. A file
    // with more than a workbook can keep (not one this program wrote) is told before they go.
    QStringList notlar = s.notlar;
    if (notlar.size() > EnFazlaNotSatiri) {
        dialogs_.Mesaj(
            ad + (Turkce() ? QStringLiteral("\rDosyada %1 not satırı var; bir çalışma kitabı en çok %2 "
                                            "satır saklar.\rİlk %2 satır gösterildi, gerisi "
                                            "kaydedilmeyecek.")
                           : QStringLiteral("\rThe file has %1 note lines; a workbook keeps at most %2.\r"
                                            "The first %2 are shown; the rest will not be saved."))
                     .arg(notlar.size())
                     .arg(EnFazlaNotSatiri));
        notlar = notlar.mid(0, EnFazlaNotSatiri);
    }
    NotlariDoldur(notlar);
    IdleTag = 1;
    return true;
}

// ---- journal of unsaved tests ----------------------------------------------------------------------

void TKTS812AppForm::GunlukGeriYuklendi() {
    // As after Open: the name in the caption, the first page of the type of the restored tests.
    BaslikYaz();
    {
        QSignalBlocker b(TabControl1Tabs);
        TabControl1Tabs->setCurrentIndex(0);
    }
    NKanal1Display.setText({});
    NDayanimDisplay.setText({});
    NKanal2Display.setText({});
    DeneyTipiYaz();
    TabDegisti();
    IdleTag = 1;
}

void TKTS812AppForm::FileExit1Execute() {
    close();
}

void TKTS812AppForm::HelpAbout1Execute() {
    if (AboutBox) AboutBox();
}

void TKTS812AppForm::DilClick() {
    if (DilForm) DilForm();
    d_.CfgKayit.DilSecStr = QString::number(d_.DilSecenek);
}

void TKTS812AppForm::BPortAraClick() {
    session_->BPortAraClick();
}

// ---- reference data (forwarders) ----------------------------------------------------------------

void TKTS812AppForm::FirmaBilgileri1Click() {
    if (RefData) RefData->FirmaBilgileri1Click();
}
void TKTS812AppForm::RapNumClick() {
    if (RefData) RefData->RapNumClick();
}
void TKTS812AppForm::MalzemeBilgileriClick() {
    if (RefData) RefData->MalzemeBilgileriAl(true);
}
void TKTS812AppForm::YapiBilgileriClick() {
    if (RefData) RefData->YapiBilgileriAl(true);
}

void TKTS812AppForm::closeEvent(QCloseEvent* e) {
    if (kosu_->calisiyor()) kosu_->NDurClick(); // the press stops before the question and the line
    bool kapat = true;
    if (d_.DosyaDegisti) {
        // The shut-down question has only its Turkish text (Open has both).
        const auto c = dialogs_.EvetHayirVazgec(QStringLiteral("Çıkış"),
                                                QStringLiteral("Çıkmadan önce\r kaydedilsinmi ? "));
        if (c == Dialogs::Cevap::Vazgec) kapat = false;
        // A save that was cancelled or failed keeps the window open rather than losing the tests.
        if (c == Dialogs::Cevap::Evet && !FileSaveItemClick()) kapat = false;
    }
    QString hata;
    if (!CfgDosyaYaz(d_, &hata)) dialogs_.Hata(hata);
    if (!kapat) {
        e->ignore(); // the press stays connected
        return;
    }
    gunluk_->closing();
    // The port closes only once the exit is certain.
    if (port_->isOpen()) {
        port_->close();
        session_->ComMesajYaz();
    }
    e->accept();
}

} // namespace kts::app::ui
