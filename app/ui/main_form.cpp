/*
 * The main window ties together the serial session, the journal keeper, the results table, the
 * printer and the run. The constructor builds the controls and reads the configuration. The first
 * show runs FormActivate once, from a zero-delay timer. KontrolleriUygula switches the window
 * between a selection layout and a test layout by applying a table of enabling rules. Choosing a
 * test type fills the running records and the tab captions, and every page change resets the chart
 * and the column selection. Each edit of the notes memo is checked, and an edit that breaks the
 * limits is undone whole.
 */
#include "app/ui/main_form.h"

#include "app/chart_page.h"
#include "app/evaluation_marks.h"
#include "app/journal_keeper.h"
#include "app/ui/main_form_run.h"
#include "app/ui/results_grid.h"
#include "app/ui/setup_windows.h"
#include "archive/archive.h"
#include "i18n/labels.h"
#include "model/config.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "platform/dialogs.h"
#include "platform/serial_port.h"
#include "platform/ui/chart_qt.h"
#include "refdata/ui/referans_pencereleri.h"
#include "reports/ui/yazici.h"
#include "run/cihaz_denetimi.h"
#include "run/results.h"
#include "setup/new_test_flow.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace kts::app::ui {

using namespace kts::i18n;
using platform::Chart;
using platform::Dialogs;

namespace {
// The build fails unless the memo's line-length limit equals the capacity of a record's note line,
// so a note line that the memo accepts always fits a record.
static_assert(NotSiniri::SatirUzunlugu == int(decltype(KayitData::NotSatiri)::Capacity));
const QString Kimlik = QString::fromLatin1(ProgramKimligi);
} // namespace

TKTS812AppForm::TKTS812AppForm(Definitions& d, Dialogs& dialogs, std::unique_ptr<platform::SerialPort> port,
                               const QString& calismaKlasoru, QWidget* parent)
    : QMainWindow(parent), d_(d), dialogs_(dialogs), port_(std::move(port)), klasor_(calismaKlasoru),
      tablo_(d, izgara_, *this) {
    // The session is built before FormCreate makes the label, so its status callback must tolerate
    // a null label.
    link::ComDurumGostergesi gosterge;
    gosterge.LCommLabel = [this](const QString& t) {
        if (!LCommLabel) return;
        LCommLabel->setText(t);
        LCommLabel->setToolTip(t); // why a port is not connected may be longer than the label
    };
    session_ = std::make_unique<link::SerialSession>(d_, *port_, dialogs_, std::move(gosterge));
    gunluk_ = std::make_unique<JournalKeeper>(d_, dialogs_, klasor_, [this] { GunlukGeriYuklendi(); });
    gunluk_->setNotes([this] { return NotSatirlari(); }, [this](const QStringList& n) { NotlariDoldur(n); });
    // The running test, from the run (made below); a test recorded aside is in no slot yet.
    gunluk_->setRunning([this] {
        // kosu_ is made only in KosuKur, after this line, so a null run counts as nothing running.
        // A test recorded aside has no page or slot, so the callback returns an empty address for
        // it.
        return kosu_ && kosu_->calisiyor() && !kosu_->ayriKayitta()
                   ? SlotAdresi{kosu_->sayfa(), kosu_->slot()}
                   : SlotAdresi{};
    });
    FormCreate();
    yazici_ = new reports::ui::TYazici(d_, dialogs_, this);
    KosuKur();
    KurulumuBagla();
    ArsivKur();
}

TKTS812AppForm::~TKTS812AppForm() = default;

void TKTS812AppForm::PrintButonClick() {
    yazici_->PrintButonClick(NotSatirlari());
}
void TKTS812AppForm::YazdirMenuClick() {
    PrintButonClick();
}
void TKTS812AppForm::TextkaydetClick() {
    yazici_->TextkaydetClick();
}

void TKTS812AppForm::setPortDialogu(link::PortDialogu* dialog) {
    session_->setPortDialogu(dialog);
}

QString TKTS812AppForm::MainFormEtiketi(int r) const {
    return MainFormEtiketleri(r, d_.DilSecenek);
}

// ---- creation -----------------------------------------------------------------------------------

void TKTS812AppForm::FormCreate() {
    istemci_ = new QWidget(this);
    setCentralWidget(istemci_);

    d_.CfgFileName = QDir(klasor_).filePath(QStringLiteral("kts812.cfg"));
    // A configuration that cannot be opened is reported as an error, and any other problem as a
    // message. Start-up goes on in both cases.
    if (const CfgOkuma cfg = CfgDosyaOku(d_, d_.CfgFileName); !cfg) {
        if (cfg.durum == CfgOkuma::Durum::Acilamadi)
            dialogs_.Hata(cfg.mesaj);
        else
            dialogs_.Mesaj(cfg.mesaj);
    }
    session_->PortAdiniYukle();
    d_.MalzemeDosyaAdi = d_.CfgKayit.MalzemeDosyaAdi.str();

    MenuyuKur();
    KontrolleriKur();
    // This is the small size of the selection layout; MenuEnable later grows the window to 1140 x
    // 655.
    IstemciBoyutu(510, 550);
    {
        // The configuration names the first page "Grafik" until a test type names its pages.
        QSignalBlocker b(TabControl1Tabs);
        TabControl1Tabs->setTabText(0, MainFormEtiketi(98));
    }

    SecilenBelirt(0);
    GrafigiKur();

    d_.KtsDosyaAdi = QDir(klasor_).filePath(QStringLiteral("Yeni.kts"));
    BaslikYaz();

    // Both running records are emptied, then given the company fields from the configuration, so
    // every new test starts with them.
    d_.Cekme_CalisanSil();
    d_.Hasir_CalisanSil();
    for (KayitData* r : {&d_.Cekme_Calisan, &d_.Hasir_Calisan}) {
        r->FirmaAdi1 = d_.CfgKayit.FirmaAdi1.str();
        r->FirmaAdi2 = d_.CfgKayit.FirmaAdi2.str();
        r->FirmaAdres = d_.CfgKayit.FirmaAdres.str();
        r->FirmaTelefon = d_.CfgKayit.FirmaTelefon.str();
        r->FirmaWebMail = d_.CfgKayit.FirmaWebMail.str();
    }

    // Filling the records at start-up does not count as an unsaved change.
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
    // The label stays hidden until at least one of the two counters is non-zero.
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

void TKTS812AppForm::BaslikYaz() {
    setWindowTitle(Kimlik + QStringLiteral("  -  ") + d_.KtsDosyaAdi);
}

void TKTS812AppForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // The zero-delay timer lets the show finish, so the window is on screen before the port is
    // opened or a workbook is loaded. aktiflesti_ limits this to the first show.
    if (!aktiflesti_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TKTS812AppForm::FormActivate() {
    if (aktiflesti_) return;
    aktiflesti_ = true;
    const Ayiraclar a = SistemAyiraclari();
    d_.DecimalSeparator = a.ondalik;
    d_.ThousandSeparator = a.binler;
    MenuDisable();
    // An empty workbook is made before the journal can bring tests back. A restored test therefore
    // lands in a fresh workbook and is not overwritten by it afterwards.
    YeniDosya(true);
    session_->Button_OpenClick();
    // Tests brought back after a crash are not replaced unasked by a workbook named on the command line.
    const bool geriGeldi = gunluk_->start();
    if (!baslangicDosyasi_.isEmpty() && !geriGeldi) DosyayiAc(baslangicDosyasi_);
}

// ---- enabling states ----------------------------------------------------------------------------

void TKTS812AppForm::KontrolleriUygula(PencereDurumu durum) {
    durum_ = durum;
    // duzen_ keeps the last of the two layouts. Any other state changes only durum_.
    if (durum == PencereDurumu::Secim || durum == PencereDurumu::Deney) duzen_ = durum;
    for (const KontrolKurali& k : KontrolTablosu) {
        // A rule without a value leaves its control as it is. Controls are found by object name,
        // and a name with no match is skipped. The enabled property exists on both widgets and
        // actions.
        const std::optional<bool> acik = KontrolAcik(k, durum, sayfa_);
        if (!acik) continue;
        QObject* o = findChild<QObject*>(QString::fromLatin1(k.ad.data(), qsizetype(k.ad.size())));
        if (o) o->setProperty("enabled", *acik);
    }
}

void TKTS812AppForm::MenuDisable() {
    KontrolleriUygula(PencereDurumu::Secim);
    for (QWidget* w : calismaKontrolleri_)
        w->hide();
}

void TKTS812AppForm::MenuEnable() {
    KontrolleriUygula(PencereDurumu::Deney);
    for (QWidget* w : calismaKontrolleri_)
        w->show();
    NTestSec->hide();
    IstemciBoyutu(1140, 655);
}

bool TKTS812AppForm::SecimDuzeni() const {
    // isVisibleTo(this) gives the same answer whether or not the main window itself is visible
    // yet.
    return NTestSec->isVisibleTo(this) && !DeneyTablosu->isVisibleTo(this);
}

// ---- test type and pages ------------------------------------------------------------------------

void TKTS812AppForm::BTestSecClick() {
    IdleTag = 0;
    // One button per row of the table of test types, in the table's order.
    const std::array<QRadioButton*, TestTurleri.size()> dugmeler{
        NTS708_DemirCekme,  NTS708_IBOB, NASTM_A615M, NDEmirBukme, NTS4559_HasirCekme, NISO898_1_CivataVidaSaplama,
        NISO898_2_Somun};
    // The first checked button decides the type. If no button is checked, the records and tabs are
    // left unchanged.
    for (std::size_t i = 0; i < dugmeler.size(); ++i) {
        if (!dugmeler[i]->isChecked()) continue;
        const TestTuru& tur = TestTurleri[i];
        d_.Cekme_Calisan.TestTipi = tur.kod;
        d_.Hasir_Calisan.TestTipi = tur.hasirKodu;
        d_.Cekme_Calisan.NumuneSekli = tur.numuneSekli;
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
    const TestTuru& tur = SecilenTur(d_);
    // A type without pages leaves everything as it was.
    if (tur.sayfaSayisi == 0) return;
    const QString standart = StandartMetni(tur, d_.DilSecenek);
    const bool hasirTipi = tur.sayfaSayisi == 2;

    // With the tab signals blocked, caption and visibility changes do not run TabDegisti. The
    // two-page branch returns with the signals still blocked and never calls TabDegisti. The
    // single-page branch unblocks them first and then calls TabDegisti explicitly.
    QSignalBlocker blok(TabControl1Tabs);
    if (hasirTipi) {
        d_.Cekme_Calisan.TSE_Standardi = standart;
        d_.Hasir_Calisan.TSE_Standardi = QString::fromUtf8(tur.hasirStandardi);
        SekmeYaz(0, d_.CfgKayit.TestSekme1.str());
        SekmeYaz(1, d_.CfgKayit.TestSekme2.str());
        TabControl1Tabs->setTabVisible(1, true);
        tablo_.setSekmeBasligi(SekmeBasligi(TabControl1Tabs->currentIndex()));
        MenuEnable();
        BaslikUygula(tablo_.TMBaslik(TabloTuruBul(d_, d_.Test.Tab)));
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
    LMesajDisplay->setText(MainFormEtiketi(64));
    GrafikSifirla(d_, *Chart1);
    d_.Test.Index = 0;
    // Test.Tab is 1-based, so tab index 0 is page 1.
    d_.Test.Tab = Byte(TabControl1Tabs->currentIndex() + 1);
    // No column stays marked as selected: the selection starts again with the page.
    tablo_.BaslikSatiriniYaz(0);
    DeneyTablosu->sutunSec(-1);

    // A single-page type is always forced to tab 0, with test 1 selected.
    if (TekSayfaTipi(d_)) {
        {
            QSignalBlocker b(TabControl1Tabs);
            TabControl1Tabs->setCurrentIndex(0);
        }
        d_.Test.Tab = 1;
        d_.Test.Index = 1;
        tablo_.setSekmeBasligi(SekmeBasligi(0));
        MenuEnable();
        BaslikUygula(tablo_.TMBaslik(TabloTuruBul(d_, 1)));
        tablo_.SayfaSutunlariniYaz(1);
    } else if (HasirTesti(d_)) {
        tablo_.setSekmeBasligi(SekmeBasligi(TabControl1Tabs->currentIndex()));
        MenuEnable();
        BaslikUygula(tablo_.TMBaslik(TabloTuruBul(d_, d_.Test.Tab)));
        tablo_.SayfaSutunlariniYaz(d_.Test.Tab);
    }
    DeneyTablosu->izgaraModeli()->yenile();
}

void TKTS812AppForm::BaslikUygula(const BaslikAyarlari& a) {
    // The enabling rules depend on these page features, so they are applied again with the current
    // state.
    sayfa_ = SayfaOzellikleri{a.akmaTikla, a.yapiVeNumune};
    KontrolleriUygula(durum_);
    NDayanimDisplay.setVisible(a.dayanimGoster);
    // Without a caption of its own, the strength display falls back to the menu label.
    NDayanimDisplay.etiket->setText(a.dayanimBaslik.value_or(MenuEtiketleri(30, d_.DilSecenek)));
    NKanal2Display.setVisible(a.dayanimGoster);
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
    // The slot number is the chart series the point is added to.
    const Byte seri = Byte(slot);
    switch (tur) {
    case EgriTuru::Cetvel:
        CetvelGraph_ciz(d_, *Chart1, seri, x, y);
        break;
    case EgriTuru::Zaman:
        // The time curve takes whole numbers: x and y are truncated before drawing.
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
    // The record keeps the configured caption of page 1 or 2, which may be empty, and not the
    // fallback name shown on the tab. Any other group gets an empty caption.
    const QString sekme = (Grup == 1 || Grup == 2) ? sekmeAyari_[Grup - 1] : QString();
    tablo_.DeneySetEt(Grup, GrupIndex, sekme, KisaTarih(QDate::currentDate()));
    DeneyTablosu->izgaraModeli()->yenile();
}

void TKTS812AppForm::SecilenBelirt(int sutun) {
    // The yield lines are hidden on every selection and redrawn only for a chosen test.
    Chart1->setSeriesVisible(Chart::YieldCompanionSeries, false);
    Chart1->setSeriesVisible(Chart::YieldLineSeries, false);
    const QString durum = tablo_.BaslikSatiriniYaz(sutun);
    DeneyTablosu->izgaraModeli()->yenile();
    // Columns 2 to 31 are tests 1 to 30. Column 2, for example, selects Test.Index 1 and shows
    // series 1. Any other column clears the chart marks and selects no test.
    if (sutun < 2 || sutun > 31) {
        clearChartMarks(*Chart1);
        return;
    }

    // A manual yield pick is released only when a different test is chosen.
    if (d_.Test.Index != sutun - 1) ElleAkmaBirak();
    d_.Test.Index = Byte(sutun - 1);
    Chart1->setSeriesVisible(sutun - 1, true);
    LMesajDisplay->setText(durum);
    DeneyTablosu->sutunSec(sutun);
    DegerlendirmeIsaretleri();

    const KayitData& R = d_.KTSKayit[d_.Test.Tab][d_.Test.Index];
    const Ayiraclar a{d_.DecimalSeparator, d_.ThousandSeparator};
    // A test without a recorded KKuvveti shows blank displays.
    if (R.KKuvveti == 0) {
        NKanal1Display.setText({});
        NDayanimDisplay.setText({});
        NKanal2Display.setText({});
        return;
    }
    if (DemirCekmeTesti(d_)) {
        // The value is divided by 1000 and shown with two decimals, so 12340 appears as 12.34.
        NKanal1Display.setText(FormatFloat(QStringLiteral("0.00"), R.KKuvveti / 1000.0, a));
        const std::optional<double> dayanim = run::NumuneDayanimi(R, R.KKuvveti);
        NDayanimDisplay.setText(dayanim ? FormatFloat(QStringLiteral("0.00"), *dayanim, a) : QString());
        NKanal2Display.setText(FormatFloat(QStringLiteral("0.00"), R.MaxYukUzama / 1000, a));
    } else if (HasirTesti(d_)) {
        NKanal1Display.setText(FormatFloat(QStringLiteral("0.00"), R.KKuvveti / 1000.0, a));
        NDayanimDisplay.setText({});
        NKanal2Display.setText({});
    }
}

void TKTS812AppForm::DeneyTablosuMouseDown(Qt::MouseButton dugme, int sutun, int satir) {
    // While a test runs, clicks on the table change nothing.
    if (kosu_->calisiyor()) return;
    // The operator's curves come back, the lot's limit lines go.
    clearLotOverlay(d_, *Chart1);
    // Only a left click on the header row selects a column. Any click still removes the lot
    // overlay.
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
        // The blocker keeps this programmatic fill from being checked as an edit and from marking
        // the workbook changed.
        NMemo->setPlainText(notMetni_);
    }
    NotSayaciniYaz();
}

void TKTS812AppForm::NotSayaciniYaz(const QString& uyari) {
    if (!LNotSiniri) return;
    if (uyari.isEmpty()) {
        LNotSiniri->setStyleSheet(QString());
        // The counter counts the lines of the last accepted text, which is also what the memo
        // shows.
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
        // The caret returns to where the refused insertion began. Example: with an accepted text
        // of 20 characters, a paste of 10 leaves the caret at 25, so eklenen is 10 and the caret
        // goes back to 15. After a refused deletion, eklenen is negative and counts as 0, and the
        // caret is clamped to the old length.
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

void TKTS812AppForm::HelpAbout1Execute() {
    if (AboutBox) AboutBox();
}

void TKTS812AppForm::DilClick() {
    if (DilForm) DilForm();
    // The chosen language is stored in the configuration as its number, in text.
    d_.CfgKayit.DilSecStr = QString::number(d_.DilSecenek);
}

void TKTS812AppForm::BPortAraClick() {
    session_->BPortAraClick();
}

// ---- reference data (forwarders) ----------------------------------------------------------------

void TKTS812AppForm::FirmaBilgileri1Click() {
    // Each of these forwarders does nothing while RefData is null.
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

} // namespace kts::app::ui
