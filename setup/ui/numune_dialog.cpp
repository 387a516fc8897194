#include "setup/ui/numune_dialog.h"

#include "platform/dialogs.h"
#include "platform/ui/fonts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace kts::setup::ui {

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
    BGrup = grup;
    BIndex = index;
    Sonuc = false;
    FormActivate();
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
    connect(tamam, &QPushButton::clicked, this, std::move(tamamClick));
    connect(vazgec, &QPushButton::clicked, this, [this] { BVazgecClick(); });
}

void NumuneDialogu::BitmemisSonuclariSil(KayitData& T) {
    if (T.KayitDolu & KayitBitti) return;
    T.SonBoy = 0;
    T.KopmaUzamasi = 0;
    T.Akma = 0;
    T.Cekme = 0;
    T.DAkmaKakma = 0;
    T.CekmeAkma = 0;
    T.MaxYukUzama = 0;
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

std::optional<double> NumuneDialogu::SayiOku(QWidget* alan, const QString& metin, const Mesajlar& m) {
    const AlanOkumasi o = SayiAlani(metin, ayiraclar(), !m.pozitifDegil.isEmpty());
    QString hata;
    switch (o.durum) {
    case AlanDurumu::Tamam:
        return o.deger;
    case AlanDurumu::Bos:
        hata = m.bos;
        break;
    case AlanDurumu::Gecersiz:
        hata = m.gecersiz;
        break;
    case AlanDurumu::PozitifDegil:
        hata = m.pozitifDegil;
        break;
    }
    Mesaj(hata);
    if (alan && alan->isEnabled()) alan->setFocus();
    return std::nullopt;
}

void NumuneDialogu::CapListesi(QComboBox* kutu, const MalzemeRecord& m, double deger) {
    QSignalBlocker b(kutu);
    kutu->clear();
    const QString aranan = F("0.0", deger);
    int secilen = 0;
    for (int r = 1; r <= 40; ++r) {
        if (!(m.Cap[r].Boyut1 > 0)) continue;
        const QString metin = F("0.0", m.Cap[r].Boyut1);
        if (metin == aranan) secilen = kutu->count();
        kutu->addItem(metin, r);
    }
    kutu->setCurrentIndex(kutu->count() > 0 ? secilen : -1);
}

int NumuneDialogu::CapSatiri(const QComboBox* kutu) const {
    const QString metin = kutu->currentText().trimmed();
    if (metin.isEmpty()) return 0;
    // The item the text names, also when typed as "12" or "12,00" rather than picked.
    const std::optional<double> v = StrToFloat(metin, ayiraclar());
    for (int i = 0; i < kutu->count(); ++i) {
        if (kutu->itemText(i) == metin || (v && kutu->itemText(i) == F("0.0", *v)))
            return kutu->itemData(i).toInt();
    }
    return 0;
}

QLabel* NumuneDialogu::Satir(QGridLayout* g, int satir, const QString& baslik, QWidget* alan,
                             const QString& birim) {
    auto* l = new QLabel(baslik, this);
    l->setBuddy(alan);
    g->addWidget(l, satir, 0);
    g->addWidget(alan, satir, 1);
    if (!birim.isEmpty()) g->addWidget(new QLabel(birim, this), satir, 2);
    return l;
}

QLineEdit* NumuneDialogu::Alan(const QString& ad, int enUzun) {
    auto* e = new QLineEdit(this);
    e->setObjectName(ad);
    if (enUzun > 0) e->setMaxLength(enUzun);
    return e;
}

QLineEdit* NumuneDialogu::Gosterge(const QString& ad) {
    // Shown, not typed: read-only and skipped by Tab, but in full black so that the limits and the
    // grade are easy to read (a disabled field greys them out).
    QLineEdit* e = Alan(ad);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
    return e;
}

QComboBox* NumuneDialogu::Liste(const QString& ad, const QStringList& ogeler, bool yazilabilir) {
    auto* c = new QComboBox(this);
    c->setObjectName(ad);
    c->setEditable(yazilabilir);
    if (yazilabilir) c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(ogeler);
    return c;
}

QPushButton* NumuneDialogu::Dugme(const QString& ad, const QString& baslik) {
    auto* b = new QPushButton(baslik, this);
    b->setObjectName(ad);
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

} // namespace kts::setup::ui
