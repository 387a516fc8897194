// The main window's run controls: the handlers forward to the run object; the run reaches the
// displays, the chart, the table and the end-of-test window through KosuBaglantisi.
#include "app/ui/main_form_run.h"

#include "app/chart_page.h"
#include "app/evaluation_marks.h"
#include "app/ui/degerlendirme_form.h"
#include "eval/equipment_file.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "platform/serial_port.h"
#include "platform/ui/chart_qt.h"
#include "run/cihaz_denetimi.h"
#include "run/sonuclar.h"
#include "setup/ui/cekme_son_form.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace kts::app::ui {

void TKTS812AppForm::KosuKur() {
    kosuBaglantisi_ = std::make_unique<KosuBaglantisi>(*this);
    kosu_ = std::make_unique<run::TestKosusu>(d_, *port_, *kosuBaglantisi_);
    // One message when the line goes: the session's, with what it did to a running test.
    session_->setHatKopmaEki([this] { return kosu_->HatKopmaNotu(); });
    elleAkma_ = std::make_unique<run::ElleAkma>();
    // The station knows its press from the working folder: the copy of the archive's records and
    // the press chosen for the station (both kept by the equipment window).
    cihaz_ = std::make_unique<run::CihazDenetimi>(
        dialogs_, [this] { return eval::equipmentIn(klasor_); },
        [this] { return eval::readStationPress(klasor_); });
    CekmeSonForm = new setup::ui::TCekmeSonForm(d_, dialogs_, this);
    connect(NBasla, &QPushButton::clicked, this, [this] { NBaslaClick(); });
    connect(NDur, &QPushButton::clicked, this, [this] { NDurClick(); });
    connect(NDara, &QPushButton::clicked, this, [this] { NDaraClick(); });
    connect(BYenile, &QPushButton::clicked, this, [this] { BYenileClick(); });
    connect(AkmaTikla, &QAction::triggered, this, [this] { AkmaTiklaClick(); });
    DegerlendirmeForm = new TDegerlendirmeForm(d_, dialogs_, this);
    DegerlendirmeForm->Grafik = Chart1;
    DegerlendirmeForm->DeneyCalisiyor = [this] { return kosu_->durum() != run::KosuDurumu::Bosta; };
    DegerlendirmeForm->SonuclarDegisti = [this](int sayfa, int slot) {
        if (sayfa != d_.Test.Tab) return;
        // The column's routine draws the curve again: the series is emptied first.
        Chart1->clearSeries(slot);
        DeneyTablosuYaz(sayfa, slot);
    };
    connect(Degerlendirme, &QAction::triggered, this, [this] { DegerlendirmeClick(); });
    Chart1->setClickHandler([this](int seri, int index) { SeriesClick(seri, index); });
}

void TKTS812AppForm::NBaslaClick() {
    // The press's verification first: an overdue press starts only with the operator's reason.
    const auto cihaz = cihaz_->BaslamadanOnce(d_, QDate::currentDate());
    if (!cihaz) return;
    const int sayfa = d_.Test.Tab, slot = d_.Test.Index;
    ElleAkmaBirak();
    clearChartMarks(*Chart1);
    Chart1->clearSeries(MinYieldSeries);
    Chart1->clearSeries(MinStrengthSeries);
    if (kosu_->NBaslaClick(sayfa, slot))
        cihaz_->Basladi(d_, sayfa, slot, *cihaz, QDateTime::currentMSecsSinceEpoch());
}
void TKTS812AppForm::NDurClick() {
    kosu_->NDurClick();
}
void TKTS812AppForm::NDaraClick() {
    kosu_->NDaraClick();
}
void TKTS812AppForm::BYenileClick() {
    kosu_->BYenileClick(*session_);
}
void TKTS812AppForm::ApplicationEvents1Idle() {
    kosu_->ApplicationEvents1Idle();
}

void TKTS812AppForm::AkmaTiklaClick() {
    if (elleAkma_->AkmaTiklaClick(d_, *Chart1)) Chart1->setFocus();
}

void TKTS812AppForm::DegerlendirmeClick() {
    DegerlendirmeForm->Goster(d_.Test.Tab, d_.Test.Index);
}

void TKTS812AppForm::DegerlendirmeIsaretleri() {
    const int sayfa = d_.Test.Tab, slot = d_.Test.Index;
    if (sayfa < 1 || sayfa > SayfaSayisi || slot < 1 || slot > KullanilanSlot) {
        clearChartMarks(*Chart1);
        return;
    }
    const KayitData& R = d_.KTSKayit[sayfa][slot];
    if (!(R.KayitDolu & KayitBitti)) {
        clearChartMarks(*Chart1);
        return;
    }
    drawChartMarks(*Chart1, chartMarks(run::Degerlendir(d_, sayfa, R), R));
}

void TKTS812AppForm::SeriesClick(int seri, int ValueIndex) {
    if (!elleAkma_->SeriTiklandi(d_, *Chart1, seri, ValueIndex)) return;
    // The column's redraw draws the stored curve again: its series is emptied first.
    Chart1->clearSeries(d_.Test.Index);
    DeneyTablosuYaz(d_.Test.Tab, d_.Test.Index);
}

void TKTS812AppForm::ElleAkmaBirak() {
    if (elleAkma_ && elleAkma_->silahli()) {
        elleAkma_->Birak();
        GorunurSerileriUygula(d_, *Chart1);
    }
}

void TKTS812AppForm::KontrolDurumu(run::KosuDurumu durum) {
    // A start, also one at the press's panel: the manual yield pick is not armed across it.
    if (durum == run::KosuDurumu::Calisiyor) ElleAkmaBirak();
    // Back to idle: the table decides the layout's controls again, with what the page offers.
    KontrolleriUygula(KosuPencereDurumu(durum).value_or(duzen_));
}

// ---- what the run shows and asks ----------------------------------------------------------------

void TKTS812AppForm::KosuBaglantisi::GostergeYaz(run::Gosterge g, std::optional<run::Okuma> okuma) {
    EtiketliGosterge* k[] = {&f_.NKanal1Display, &f_.NKanal2Display, &f_.NKanal3Display, &f_.NKanal4Display,
                             &f_.NDayanimDisplay};
    k[int(g)]->setText(run::OkumaMetni(okuma, Ayiraclar{f_.d_.DecimalSeparator, f_.d_.ThousandSeparator}));
}

QString TKTS812AppForm::KosuBaglantisi::PaneldenBasladi(int sayfa, int slot) {
    return f_.cihaz_->PaneldenBasladi(f_.d_, sayfa, slot, QDate::currentDate(), QDateTime::currentMSecsSinceEpoch());
}

void TKTS812AppForm::KosuBaglantisi::DurumYaz(run::DurumMesaji m, int sayi) {
    f_.LMesajDisplay->setText(run::DurumMetni(m, f_.d_.DilSecenek, sayi));
}

void TKTS812AppForm::KosuBaglantisi::GrafikNoktasi(run::Egri tur, int slot, double x, double y) {
    const Byte seri = Byte(slot);
    switch (tur) {
    case run::Egri::Cetvel:
        CetvelGraph_ciz(f_.d_, *f_.Chart1, seri, x, y);
        break;
    case run::Egri::Zaman:
        ZamanGraph_ciz(f_.d_, *f_.Chart1, seri, Integer(x), Integer(y));
        break;
    case run::Egri::ISO8982:
        ISO8982_Graph_ciz(f_.d_, *f_.Chart1, seri, x, y);
        break;
    }
}

void TKTS812AppForm::KosuBaglantisi::EgriBosalt(int slot) {
    f_.Chart1->clearSeries(slot);
}

void TKTS812AppForm::KosuBaglantisi::AkmaCizgisiniSil() {
    f_.Chart1->clearSeries(platform::Chart::YieldLineSeries);
}

void TKTS812AppForm::KosuBaglantisi::AkmaCizgisi(int slot, double xSon, double y) {
    platform::Chart& c = *f_.Chart1;
    constexpr int cizgi = platform::Chart::YieldLineSeries;
    c.clearSeries(cizgi);
    c.setSeriesVisible(platform::Chart::YieldCompanionSeries, true);
    c.setSeriesVisible(cizgi, true);
    c.setSeriesColor(cizgi, c.seriesColor(slot));
    c.addPoint(cizgi, 0, y);
    c.addPoint(cizgi, xSon, y);
}

void TKTS812AppForm::KosuBaglantisi::KontrolDurumu(run::KosuDurumu durum) {
    f_.KontrolDurumu(durum);
}

std::optional<double> TKTS812AppForm::KosuBaglantisi::SonBoySor(double oneri) {
    const int sayfa = f_.kosu_->sayfa();
    return f_.CekmeSonForm->Sor(oneri, sayfa, f_.d_.KTSKayit[sayfa][f_.kosu_->slot()].IlkBoy);
}

void TKTS812AppForm::KosuBaglantisi::Bilgi(const QString& metin) {
    f_.dialogs_.Mesaj(metin);
}

void TKTS812AppForm::KosuBaglantisi::Uyari(const QString& baslik, const QString& metin) {
    f_.dialogs_.Uyari(baslik, metin);
}

void TKTS812AppForm::KosuBaglantisi::SutunYaz(int sayfa, int slot) {
    // The stored curve replaces the live one: the series is emptied first.
    if (sayfa != f_.d_.Test.Tab) return;
    f_.Chart1->clearSeries(slot);
    f_.DeneyTablosuYaz(sayfa, slot);
}

QString TKTS812AppForm::KosuBaglantisi::BugunKisaTarih() {
    return KisaTarih(QDate::currentDate());
}

std::optional<bool> TKTS812AppForm::KosuBaglantisi::BukmeCatlakSor(int slot, std::optional<double> aci) {
    // The bend's visual verdict: Yes cracks, No none, Cancel leaves the test without a verdict.
    const bool en = f_.d_.DilSecenek == 2;
    const QString derece = aci ? QString::number(*aci) + QStringLiteral("°") : QString();
    const QString soru =
        en ? QStringLiteral("Test %1 was bent%2. Are there cracks on the outside of the bend?")
                 .arg(slot)
                 .arg(derece.isEmpty() ? QString() : QStringLiteral(" to ") + derece)
           : QStringLiteral("Test %1%2 büküldü. Bükülen numunenin dış yüzünde çatlak var mı?")
                 .arg(slot)
                 .arg(derece.isEmpty() ? QString() : QStringLiteral(", ") + derece);
    switch (f_.dialogs_.EvetHayirVazgec(
        en ? QStringLiteral("Visual inspection") : QStringLiteral("Gözle muayene"), soru)) {
    case platform::Dialogs::Cevap::Evet:
        return true;
    case platform::Dialogs::Cevap::Hayir:
        return false;
    default:
        return std::nullopt;
    }
}

bool TKTS812AppForm::KosuBaglantisi::EvetHayir(const QString& baslik, const QString& metin) {
    return f_.dialogs_.EvetHayir(baslik, metin);
}

std::pair<int, int> TKTS812AppForm::KosuBaglantisi::SeciliSlot() {
    return {f_.d_.Test.Tab, f_.d_.Test.Index};
}

bool TKTS812AppForm::KosuBaglantisi::BostaIslemeIzni() {
    return f_.IdleTag == 1;
}

} // namespace kts::app::ui
