/*
 * Gives every specimen window its shared base: a private working copy of the tensile record,
 * widget builders, reading of numeric fields and focus handling. Goster runs FormActivate, focuses
 * the first field and shows the window modally. Onayla alone copies the working copy into the
 * caller's record and reports success. Numeric fields are read through the SayiGirisi list each
 * window supplies, on TAMAM or as focus leaves a field. The event filter selects a field's text on
 * entry and defers exit checks until the focus has settled.
 */
#include "setup/ui/numune_dialog.h"

#include "platform/dialogs.h"
#include "platform/ui/fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace kts::setup::ui {

// Both ends are included and the step must be positive: Aralik(10, 95, 5) gives 18 items, and bas
// above son gives an empty list.
QStringList Aralik(int bas, int son, int adim) {
    QStringList l;
    for (int v = bas; v <= son; v += adim)
        l << QString::number(v);
    return l;
}

NumuneDialogu::NumuneDialogu(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs), tc_(std::make_unique<KayitData>()) {
    setModal(true);
    setFont(platform::ui::PointFont(QStringLiteral("Tahoma"), 9));
    move(400, 100);
}

NumuneDialogu::~NumuneDialogu() = default;

bool NumuneDialogu::Goster(int grup, int index) {
    // Group and index are set before FormActivate so it can use them; Sonuc starts false so any
    // way out but Onayla returns false.
    BGrup = grup;
    BIndex = index;
    Sonuc = false;
    FormActivate();
    if (QWidget* ilk = IlkAlan()) Odakla(ilk);
    exec();
    return Sonuc;
}

void NumuneDialogu::reject() {
    Sonuc = false;
    QDialog::reject();
}

void NumuneDialogu::Yerlestir(QLayout* alanlar, QPushButton* tamam, QPushButton* vazgec, bool esnek,
                              std::function<void()> tamamClick) {
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(tamam);
    dugmeler->addWidget(vazgec);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(alanlar);
    if (esnek) ana->addStretch();
    ana->addLayout(dugmeler);
    // These buttons are kept so that moving the focus onto them does not run a field's exit check.
    tamam_ = tamam;
    vazgec_ = vazgec;
    connect(tamam, &QPushButton::clicked, this, std::move(tamamClick));
    connect(vazgec, &QPushButton::clicked, this, [this] { BVazgecClick(); });
}

void NumuneDialogu::Onayla(KayitData& calisan) {
    calisan = *tc_;
    Sonuc = true;
    accept();
}

QString NumuneDialogu::F(const char* desen, double v) const {
    return FormatFloat(QString::fromLatin1(desen), v, ayiraclar());
}

void NumuneDialogu::Mesaj(const QString& metin) {
    dialogs_.Mesaj(metin);
}

namespace {

QString Metni(const QWidget* alan) {
    if (const auto* e = qobject_cast<const QLineEdit*>(alan)) return e->text();
    if (const auto* k = qobject_cast<const QComboBox*>(alan)) return k->currentText();
    return {};
}

} // namespace

// A blank field with a default takes it without parsing. Otherwise the text is parsed and a parsed
// value passes through the limit check, if there is one. On any refusal the message is shown, the
// focus goes back to the field and the writer is not called.
bool NumuneDialogu::GirisiOku(const SayiGirisi& g) {
    const QString metin = Metni(g.alan);
    double v = 0;
    QString red;
    if (g.bosken && metin.trimmed().isEmpty()) {
        v = *g.bosken;
    } else {
        const SayiOkumasi o = setup::SayiOku(metin, ayiraclar(), g.mesajlar);
        v = o.deger.value_or(0);
        red = o.deger ? (g.sinir ? g.sinir(v) : QString()) : o.hata;
    }
    if (!red.isEmpty()) {
        Mesaj(red);
        Odakla(g.alan);
        return false;
    }
    g.yaz(v);
    return true;
}

bool NumuneDialogu::AlanOku(QWidget* alan) {
    // A field not in the list has nothing to check and passes.
    for (const SayiGirisi& g : SayiGirisleri())
        if (g.alan == alan) return GirisiOku(g);
    return true;
}

bool NumuneDialogu::AlanlariOku() {
    // Only entries marked for TAMAM are read, in list order, stopping at the first refused one.
    for (const SayiGirisi& g : SayiGirisleri())
        if (g.tamamda && !GirisiOku(g)) return false;
    return true;
}

NumuneDialogu::SayiGirisi NumuneDialogu::KutleGirisi(QWidget* alan) {
    return {alan, KutleMesajlari(dil()), Kayda(&KayitData::KutleB)};
}

NumuneDialogu::SayiGirisi NumuneDialogu::IlkBoyGirisi(QWidget* alan, const QString& ad) {
    return {alan, IlkBoyMesajlari(ad, dil()), Kayda(&KayitData::IlkBoy)};
}

void NumuneDialogu::AyarlariAl(KayitData& T, QComboBox* kirilma, QComboBox* hiz, int varsayilanHiz) {
    // Assumes the list starts at 10 in steps of 5: index 3 gives 25.
    T.Kirilma = Cardinal(kirilma->currentIndex() * 5 + 10);
    // An empty selection is replaced by the given default item before its text is read.
    if (hiz->currentIndex() < 0) hiz->setCurrentIndex(varsayilanHiz);
    T.YuklemeHizi = hiz->currentText().toDouble();
}

void NumuneDialogu::KirilmaGoster(KayitData& T, QComboBox* kirilma, int enAz, int enCok, int adim) {
    const KirilmaSecimi k = KirilmaOgesi(T.Kirilma, enAz, enCok, adim);
    // KirilmaOgesi may adjust the stored value to one the list holds; the adjusted value is
    // written back so record and list agree.
    T.Kirilma = k.kirilma;
    kirilma->setCurrentIndex(k.oge);
}

void NumuneDialogu::HiziGoster(QComboBox* hiz, double deger) {
    const int oge = hiz->findText(F("0", deger));
    // A value the list does not hold leaves the current item unchanged.
    if (oge >= 0) hiz->setCurrentIndex(oge);
}

QString NumuneDialogu::Uzunluk(double v) const {
    // Shortest number text with the configured separator: 12.5 gives "12,5" when the separator is
    // a comma.
    return QString::number(v).replace(u'.', d_.DecimalSeparator);
}

KayitData& NumuneDialogu::CekmeKaydiniAl() {
    KayitData& T = TC();
    T = d_.Cekme_Calisan;
    // A record never set up starts without a specimen number or mass per metre.
    if (T.KayitDolu == 0) {
        T.NumunePaketNo.clear();
        T.KutleB = 0;
    }
    return T;
}

void NumuneDialogu::CekmeyiOnayla(const NumuneDegerleri& v, const QLineEdit* numara,
                                  const QLineEdit* malzemeAdi, const QComboBox* cap) {
    KayitData& T = TC();
    T.NumunePaketNo = numara->text();
    T.Piston = 1;
    T.KayitDolu |= KayitKuruldu;
    // The flags are set first and Uygula then applies the specimen values. Results of unfinished
    // runs are cleared before the record is confirmed.
    Uygula(T, v);
    T.Mlz.MalzemeAdi = malzemeAdi->text();
    // The table row the test uses; the next test of the series starts from it.
    if (cap) SecilenSatiriYaz(T, cap, d_.Malzeme_Calisan);
    BitmemisSonuclariSil(T);
    Onayla(d_.Cekme_Calisan);
}

void NumuneDialogu::Odakla(QWidget* alan) {
    if (!alan || !alan->isEnabled()) return;
    // While the focus is moved by code, odaklaniyor_ stays set, so the focus-out this causes runs
    // no exit check; the rollback clears it afterwards.
    const QScopedValueRollback<bool> g(odaklaniyor_, true);
    alan->setFocus();
}

void NumuneDialogu::CikistaDenetle(QWidget* alan, std::function<bool()> kontrol) {
    alan->installEventFilter(this);
    // One check per widget; a second call for the same widget replaces the first.
    cikisKontrolleri_[alan] = std::move(kontrol);
}

bool NumuneDialogu::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) return QDialog::eventFilter(o, e);
    const Qt::FocusReason neden = static_cast<QFocusEvent*>(e)->reason();
    // The window losing or regaining the focus (a message box, another window, a list's popup) is
    // not the operator moving between fields.
    if (neden == Qt::ActiveWindowFocusReason || neden == Qt::PopupFocusReason)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        TumunuSec(o);
        return QDialog::eventFilter(o, e);
    }
    const auto k = cikisKontrolleri_.find(o);
    // No check runs for a field without one, during Odakla, or while the window is hidden.
    if (k == cikisKontrolleri_.end() || odaklaniyor_ || !isVisible()) return QDialog::eventFilter(o, e);
    // During a focus change the application already names the widget that gets the focus.
    const QWidget* yeni = QApplication::focusWidget();
    // Leaving for another window, or for TAMAM or Vazgec, runs no check: TAMAM reads the fields
    // itself and cancelling should not be blocked.
    if (!yeni || yeni->window() != this || yeni == tamam_ || yeni == vazgec_)
        return QDialog::eventFilter(o, e);
    // Run after the focus change is complete: the check may show a message and put the focus back.
    QPointer<QWidget> alan(static_cast<QWidget*>(o));
    QTimer::singleShot(0, this, [this, alan, kontrol = k->second] {
        // The QPointer and the state tests skip the check if the field was destroyed, hidden or
        // disabled before the timer fired.
        if (alan && isVisible() && alan->isVisible() && alan->isEnabled()) kontrol();
    });
    return QDialog::eventFilter(o, e);
}

void NumuneDialogu::TumunuSec(QObject* alan) {
    QWidget* odak = qobject_cast<QWidget*>(alan);
    QLineEdit* e = qobject_cast<QLineEdit*>(alan);
    // An editable combo box is selected through its line edit; a non-editable one has none and is
    // skipped.
    if (auto* c = qobject_cast<QComboBox*>(alan)) e = c->lineEdit();
    if (!odak || !e || e->isReadOnly() || e->text().isEmpty()) return;
    // After the event: a mouse press that gave the focus places the cursor once it is delivered.
    QTimer::singleShot(0, e, [e, odak = QPointer<QWidget>(odak)] {
        if (odak && odak->hasFocus()) e->selectAll();
    });
}

void NumuneDialogu::CapListesi(QComboBox* kutu, const MalzemeRecord& m, double deger, double oncelikli) {
    // Signals are blocked while the list is rebuilt, so no change handler runs for the
    // intermediate items.
    QSignalBlocker b(kutu);
    kutu->clear();
    const QString aranan = F("0.0", deger);
    const QString once = oncelikli > 0 ? F("0.0", oncelikli) : QString();
    int secilen = 0;
    int onceSecilen = -1;
    // Rows 1 to 40 with a positive first dimension become items, each carrying its row number as
    // data.
    for (int r = 1; r <= 40; ++r) {
        if (!(m.Cap[r].Boyut1 > 0)) continue;
        const QString metin = F("0.0", m.Cap[r].Boyut1);
        // Matching is on one-decimal text, so a stored 12.04 selects the item "12.0".
        if (metin == aranan) secilen = kutu->count();
        if (metin == once && onceSecilen < 0) onceSecilen = kutu->count();
        kutu->addItem(metin, r);
    }
    if (onceSecilen >= 0) secilen = onceSecilen;
    // With no match the first item is chosen; an empty list has no current item.
    kutu->setCurrentIndex(kutu->count() > 0 ? secilen : -1);
}

void NumuneDialogu::SecilenSatiriYaz(KayitData& T, const QComboBox* kutu, const MalzemeRecord& m) const {
    const int satir = CapSatiri(kutu);
    // No matching item stores an empty size row.
    T.Malzeme_Boyut = satir > 0 ? m.Cap[satir] : CapKutleBoy{};
}

int NumuneDialogu::CapSatiri(const QComboBox* kutu) const {
    const QString metin = kutu->currentText().trimmed();
    if (metin.isEmpty()) return 0;
    // The item the text names, also when typed as "12" or "12,00" rather than picked.
    const std::optional<double> v = StrToFloat(metin, ayiraclar());
    for (int i = 0; i < kutu->count(); ++i) {
        // A typed "12" parses to 12 and formats as "12.0", which matches that item; the item's row
        // number is returned, or 0 when nothing matches.
        if (kutu->itemText(i) == metin || (v && kutu->itemText(i) == F("0.0", *v)))
            return kutu->itemData(i).toInt();
    }
    return 0;
}

QLabel* NumuneDialogu::Satir(QGridLayout* g, int satir, const QString& baslik, QWidget* alan,
                             const QString& birim) {
    auto* l = new QLabel(baslik, this);
    // The buddy lets the label's shortcut move the focus to the field.
    l->setBuddy(alan);
    g->addWidget(l, satir, 0);
    g->addWidget(alan, satir, 1);
    if (!birim.isEmpty()) g->addWidget(new QLabel(birim, this), satir, 2);
    return l;
}

QLineEdit* NumuneDialogu::Alan(const QString& ad, int enUzun) {
    auto* e = new QLineEdit(this);
    e->setObjectName(ad);
    // A length of 0 or less leaves the field unlimited.
    if (enUzun > 0) e->setMaxLength(enUzun);
    // Every field made here selects its text on entry; exit checks apply only to fields given one
    // through CikistaDenetle.
    e->installEventFilter(this);
    return e;
}

QLineEdit* NumuneDialogu::Gosterge(const QString& ad) {
    // Shown, not typed: read-only and skipped by Tab, but in full black so that the limits and the
    // grade are easy to read (a disabled field greys them out).
    QLineEdit* e = Alan(ad);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    // The background takes the window colour, so the field does not look editable.
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

QComboBox* NumuneDialogu::Liste(const QString& ad, const QStringList& ogeler, bool yazilabilir) {
    auto* c = new QComboBox(this);
    c->setObjectName(ad);
    c->setEditable(yazilabilir);
    if (yazilabilir) {
        // Typed text is never added as a new item; only editable lists need the filter, since only
        // they have a line edit to select.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->installEventFilter(this);
    }
    c->addItems(ogeler);
    return c;
}

QPushButton* NumuneDialogu::Dugme(const QString& ad, const QString& baslik) {
    auto* b = new QPushButton(baslik, this);
    b->setObjectName(ad);
    // Without auto-default, pressing Return in a field does not press whichever button last had
    // the focus.
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

} // namespace kts::setup::ui
