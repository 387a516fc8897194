#include "setup/ui/cekme_bilgi_al.h"

#include "i18n/labels.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kts::setup::ui {

using i18n::DemirCekmeEtiketleri;

QString TCekmeBilgiAl::E(int r) const {
    return DemirCekmeEtiketleri(r, dil());
}

TCekmeBilgiAl::TCekmeBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : NumuneDialogu(d, dialogs, parent) {
    setObjectName(QStringLiteral("CekmeBilgiAl"));
    const auto N = [](const char* s) { return QString::fromLatin1(s); };
    NKirilmaAlgilama = Liste(N("NKirilmaAlgilama"), Aralik(10, 95, 5), false);
    NYuklemeHizi = Liste(N("NYuklemeHizi"), Aralik(2, 20, 1), false);
    NYuklemeHizi->setCurrentText(QStringLiteral("10"));
    NNumunePaketNo = Alan(N("NNumunePaketNo"), 30);
    NKullanimYeri = Alan(N("NKullanimYeri"), 75);
    NMalzemeSinifi = Gosterge(N("NMalzemeSinifi"));
    NNumuneSekli = Gosterge(N("NNumuneSekli"));
    NAnmaCapiB = Liste(N("NAnmaCapiB"), {}, true);
    NNumuneCapiB = Alan(N("NNumuneCapiB"));
    NKutleB = Alan(N("NKutleB"));
    NIlkBoy = Alan(N("NIlkBoy"));
    NSonBoy = Alan(N("NSonBoy"));
    NStdAkma = Gosterge(N("NStdAkma"));
    NStdCekme = Gosterge(N("NStdCekme"));
    NStdCekmeAkma = Gosterge(N("NStdCekmeAkma"));
    NStdDakmaKakma = Gosterge(N("NStdDakmaKakma"));
    NStdKopmaUzama = Gosterge(N("NStdKopmaUzama"));
    NStdMaxYukteUzama = Gosterge(N("NStdMaxYukteUzama"));
    NStdKutlemin = Gosterge(N("NStdKutlemin"));
    BTamam = Dugme(N("BTamam"), E(43));
    BVazgec = Dugme(N("BVazgec"), E(44));

    auto* sol = new QGridLayout;
    int r = 0;
    Satir(sol, r++, E(23), NKirilmaAlgilama);
    Satir(sol, r++, E(24), NYuklemeHizi, i18n::MainFormEtiketleri(96, dil()));
    Satir(sol, r++, E(26), NNumunePaketNo);
    Satir(sol, r++, E(27), NKullanimYeri);
    Satir(sol, r++, E(32), NMalzemeSinifi);
    Satir(sol, r++, E(25), NNumuneSekli);
    LAnmaCapiB = Satir(sol, r++, E(29), NAnmaCapiB, QStringLiteral("mm"));
    LNumuneCapiB = Satir(sol, r++, E(30), NNumuneCapiB, QStringLiteral("mm"));
    LKutleB = Satir(sol, r++, E(28), NKutleB, QStringLiteral("kg/metre"));
    LIlkBoy = Satir(sol, r++, E(13), NIlkBoy, QStringLiteral("mm"));
    Satir(sol, r++, E(14), NSonBoy, QStringLiteral("mm"));
    sol->setColumnMinimumWidth(1, 200);
    sol->setRowStretch(r, 1);

    auto* grup = new QGroupBox(E(3), this);
    StdGrup = grup;
    auto* sag = new QGridLayout(grup);
    r = 0;
    Satir(sag, r++, E(35), NStdAkma, QStringLiteral("N/mm2"));
    Satir(sag, r++, E(36), NStdCekme, QStringLiteral("N/mm2"));
    Satir(sag, r++, E(37), NStdCekmeAkma);
    Satir(sag, r++, E(38), NStdDakmaKakma);
    Satir(sag, r++, E(39), NStdKopmaUzama, QStringLiteral("%"));
    Satir(sag, r++, E(40) + QLatin1Char('\n') + E(41), NStdMaxYukteUzama, QStringLiteral("%"));
    Satir(sag, r++, E(42), NStdKutlemin, QStringLiteral("kg/metre"));
    sag->setRowStretch(r, 1);

    auto* ust = new QHBoxLayout;
    ust->addLayout(sol, 3);
    ust->addWidget(grup, 2);
    Yerlestir(ust, BTamam, BVazgec, false, [this] { BTamamClick(); });
    resize(690, 450);

    connect(NAnmaCapiB, &QComboBox::currentTextChanged, this, [this] { NAnmaCapiBChange(); });
    // Leaving a field checks it and shows what it derives (the equivalent diameter of the mass).
    CikistaDenetle(NKutleB, [this] {
        // Typed-in dimensions store the mass unchecked.
        if (KendisiYazacak || !NKutleBExit()) return false;
        if (const QString uyari = CapUyarisi(); !uyari.isEmpty()) Mesaj(uyari);
        return true;
    });
    CikistaDenetle(NIlkBoy, [this] { return NIlkBoyExit(); });
    CikistaDenetle(NSonBoy, [this] { return NSonBoyExit(); });
    CikistaDenetle(NAnmaCapiB, [this] { return NAnmaCapiBExit(); });
    CikistaDenetle(NNumuneCapiB, [this] { return NNumuneCapiBExit(); });
    setTabOrder(NKirilmaAlgilama, NYuklemeHizi);
    setTabOrder(NYuklemeHizi, NNumunePaketNo);
    setTabOrder(NNumunePaketNo, NKullanimYeri);
    setTabOrder(NKullanimYeri, NAnmaCapiB);
    setTabOrder(NAnmaCapiB, NNumuneCapiB);
    setTabOrder(NNumuneCapiB, NKutleB);
    setTabOrder(NKutleB, NIlkBoy);
    setTabOrder(NIlkBoy, NSonBoy);
    setTabOrder(NSonBoy, BTamam);
    setTabOrder(BTamam, BVazgec);
}

bool TCekmeBilgiAl::Dortgen() const {
    return d_.Malzeme_Calisan.NumuneTip & 2;
}

void TCekmeBilgiAl::LimitleriGoster(const MalzemeRecord& m) {
    NStdAkma->setText(m.Akma);
    NStdCekme->setText(m.Cekme);
    NStdCekmeAkma->setText(m.Cekme_Akma);
    NStdDakmaKakma->setText(m.DakmaKakma);
    NStdKopmaUzama->setText(m.KopmaUzama);
    NStdMaxYukteUzama->setText(m.MaxYukteUzama);
}

QWidget* TCekmeBilgiAl::IlkAlan() {
    return NNumunePaketNo;
}

void TCekmeBilgiAl::FormActivate() {
    KayitData& T = CekmeKaydiniAl();
    const bool bitti = T.KayitDolu & KayitBitti;
    const Cardinal tip = d_.Malzeme_Calisan.NumuneTip;
    // A finished test's dimensions stay open to correction (a mistyped gauge length): its results
    // are evaluated again from the stored curve when the window is confirmed.
    for (QWidget* w : {static_cast<QWidget*>(NAnmaCapiB), static_cast<QWidget*>(NNumuneCapiB),
                       static_cast<QWidget*>(NKutleB), static_cast<QWidget*>(NIlkBoy)})
        w->setEnabled(true);
    const bool silindir = tip & 1;
    StdGrup->setVisible(silindir);
    LKutleB->setVisible(silindir);
    NKutleB->setVisible(silindir);
    KendisiYazacak = tip & 0x8000;
    setWindowTitle(E(22) + QStringLiteral("   Test ") + QString::number(BIndex));

    KirilmaGoster(T, NKirilmaAlgilama, 10, 95, 5);
    NKutleB->setText(T.KutleB != 0 ? F("0.000", T.KutleB) : QString());
    NSonBoy->clear();
    NIlkBoy->clear();
    NNumuneCapiB->clear();
    NMalzemeSinifiChange();
    for (QWidget* w : {static_cast<QWidget*>(NKirilmaAlgilama), static_cast<QWidget*>(NYuklemeHizi),
                       static_cast<QWidget*>(NNumunePaketNo), static_cast<QWidget*>(NKullanimYeri),
                       static_cast<QWidget*>(NAnmaCapiB)})
        w->setEnabled(true);
    if (Dortgen()) {
        NNumuneCapiB->setText(T.NumuneCapiB != 0 ? F("0.00", T.NumuneCapiB) : QString());
        if (T.AnmaCapiB != 0) NAnmaCapiB->setEditText(F("0.00", T.AnmaCapiB));
        NKutleB->setEnabled(false);
        NKutleB->clear();
    }
    NMalzemeSinifi->setText(T.Mlz.MalzemeAdi.empty() ? d_.Malzeme_Calisan.MalzemeAdi.str()
                                                     : T.Mlz.MalzemeAdi.str());
    NNumunePaketNo->setText(T.NumunePaketNo);
    NKullanimYeri->setText(T.KullanimYeri);
    if (T.KayitDolu == 0) {
        NMalzemeSinifi->setText(d_.Malzeme_Calisan.MalzemeAdi);
        return;
    }

    HiziGoster(NYuklemeHizi, T.YuklemeHizi);
    NNumuneSekli->setText(Dortgen() ? E(34) : E(33));
    LAnmaCapiB->setText(Dortgen() ? E(45) : E(9));
    LNumuneCapiB->setText(Dortgen() ? E(46) : E(10));
    if (T.AnmaCapiB != 0) {
        const int satir = [&] {
            for (const double cap : {SecilenCap(T), T.AnmaCapiB})
                for (int i = 0; cap > 0 && i < NAnmaCapiB->count(); ++i)
                    if (NAnmaCapiB->itemText(i) == F("0.0", cap)) return i;
            return -1;
        }();
        if (satir >= 0)
            NAnmaCapiB->setCurrentIndex(satir);
        else
            NAnmaCapiB->setEditText(F("0.00", T.AnmaCapiB));
        NAnmaCapiBChange();
    }
    if (T.NumuneCapiB != 0) NNumuneCapiB->setText(F("0.00", T.NumuneCapiB));
    NKutleB->setText(T.KutleB != 0 && !Dortgen() ? F("0.000", T.KutleB) : QString());
    if (T.IlkBoy != 0) NIlkBoy->setText(Uzunluk(T.IlkBoy));
    if (T.SonBoy != 0) NSonBoy->setText(Uzunluk(T.SonBoy));
    LimitleriGoster(T.Mlz);
    for (QWidget* w :
         {static_cast<QWidget*>(NKirilmaAlgilama), static_cast<QWidget*>(NYuklemeHizi),
          static_cast<QWidget*>(NNumunePaketNo), static_cast<QWidget*>(NKullanimYeri),
          static_cast<QWidget*>(NAnmaCapiB), static_cast<QWidget*>(NKutleB), static_cast<QWidget*>(NIlkBoy)})
        w->setEnabled(true);
    NKutleB->setEnabled(!Dortgen());
    NNumuneCapiB->setEnabled(KendisiYazacak || Dortgen());
    // The press ran a finished test at its loading rate: that one stays as it was.
    NYuklemeHizi->setEnabled(!bitti);
}

void TCekmeBilgiAl::NMalzemeSinifiChange() {
    const MalzemeRecord& m = d_.Malzeme_Calisan;
    NMalzemeSinifi->setText(m.MalzemeAdi);
    if (Dortgen()) {
        NNumuneSekli->setText(E(34));
        LAnmaCapiB->setText(E(45));
        LNumuneCapiB->setText(E(46));
        NNumuneCapiB->setEnabled(true);
        NNumuneCapiB->setVisible(true);
    } else {
        NNumuneSekli->setText(E(33));
        LAnmaCapiB->setText(E(29));
        LNumuneCapiB->setText(E(30));
        NNumuneCapiB->setEnabled(false);
    }
    LIlkBoy->setText(E(31));
    if (KendisiYazacak) {
        // Dimensions typed by the operator: no list.
        QSignalBlocker b(NAnmaCapiB);
        NAnmaCapiB->clear();
        NAnmaCapiB->setEditText(TC().AnmaCapiB != 0 ? F("0.00", TC().AnmaCapiB) : QString());
        NAnmaCapiB->setEnabled(true);
        NNumuneCapiB->setEnabled(true);
        NNumuneCapiB->setVisible(true);
        NStdKutlemin->setText(QStringLiteral("-"));
    } else {
        CapListesi(NAnmaCapiB, m, TC().AnmaCapiB, SecilenCap(TC()));
        NAnmaCapiBChange();
    }
    LimitleriGoster(m);
}

void TCekmeBilgiAl::NAnmaCapiBChange() {
    if (KendisiYazacak) return;
    const int satir = CapSatiri(NAnmaCapiB);
    // A diameter that is not in the material's table has no minimum mass.
    NStdKutlemin->setText(satir > 0 ? F("0.000", d_.Malzeme_Calisan.Cap[satir].Kut) : QStringLiteral("-"));
}

std::vector<NumuneDialogu::SayiGirisi> TCekmeBilgiAl::SayiGirisleri() {
    const bool en = dil() == 2;
    const bool dortgen = Dortgen();
    // The mass of a rectangular bar is computed from a and b; typed-in dimensions store it unchecked
    // (BTamamClick).
    SayiGirisi kutle = KutleGirisi(NKutleB);
    kutle.tamamda = !dortgen && !KendisiYazacak;
    kutle.yaz = [this](double v) {
        TC().KutleB = v;
        if (d_.Malzeme_Calisan.NumuneTip & 1) {
            TC().NumuneCapiB = KutledenCap(v);
            NNumuneCapiB->setText(F("0.00", TC().NumuneCapiB));
        }
    };
    // The final length comes after the test: an empty field is 0. A broken bar is never shorter
    // than it was: a final length below the first one is a typing slip, not a negative elongation.
    SayiGirisi sonBoy{
        NSonBoy,
        {QString(),
         en ? QStringLiteral("Last length: invalid number") : QStringLiteral("Son boy: Geçersiz Sayı"),
         QString()},
        Kayda(&KayitData::SonBoy),
        [this](double v) {
            const double ilkBoy = IlkBoyDegeri();
            return v > 0 && ilkBoy > 0 && v < ilkBoy ? E(14) + i18n::NumuneKontrolEtiketleri(2, dil())
                                                     : QString();
        },
        0.0};
    const QString gecersizCap =
        en ? QStringLiteral("Nominal diameter") : QStringLiteral("Anma çapı Geçersiz Sayı");
    const SayiMesajlari anma =
        dortgen ? SayiMesajlari{en ? QStringLiteral("Dimension \"a\" cannot be blank")
                                   : QStringLiteral("Boyut \"a\" boş bırakılamaz"),
                                en ? QStringLiteral("Invalid dimension ") + E(45)
                                   : QStringLiteral("Boyut ") + E(45) + QStringLiteral(": Geçersiz Sayı"),
                                SifirdanBuyukMesaji(E(45), dil())}
                : SayiMesajlari{gecersizCap, gecersizCap, SifirdanBuyukMesaji(E(29), dil())};
    const QString b = dortgen ? E(46) : E(30);
    return {
        kutle,
        IlkBoyGirisi(NIlkBoy, E(31)),
        sonBoy,
        {NAnmaCapiB, anma, Kayda(&KayitData::AnmaCapiB)},
        {NNumuneCapiB,
         {en ? QStringLiteral("Dimension ") + b + QStringLiteral(" cannot be blank")
             : QStringLiteral("Boyut ") + b + QStringLiteral("  boş bırakılamaz"),
          en ? QStringLiteral("Invalid dimension ") + b
             : QStringLiteral("Boyut ") + b + QStringLiteral(" Geçersiz Sayı"),
          SifirdanBuyukMesaji(b, dil())},
         Kayda(&KayitData::NumuneCapiB)},
    };
}

bool TCekmeBilgiAl::NKutleBExit() {
    return AlanOku(NKutleB);
}

bool TCekmeBilgiAl::NIlkBoyExit() {
    return AlanOku(NIlkBoy);
}

bool TCekmeBilgiAl::NSonBoyExit() {
    return AlanOku(NSonBoy);
}

bool TCekmeBilgiAl::NAnmaCapiBExit() {
    return AlanOku(NAnmaCapiB);
}

bool TCekmeBilgiAl::NNumuneCapiBExit() {
    return AlanOku(NNumuneCapiB);
}

double TCekmeBilgiAl::IlkBoyDegeri() const {
    const AlanOkumasi o = SayiAlani(NIlkBoy->text(), ayiraclar(), true);
    return o.ok() ? o.deger : tc_->IlkBoy;
}

QString TCekmeBilgiAl::CapUyarisi() const {
    // Only a solid round bar whose diameter is read from its mass.
    if (KendisiYazacak || Dortgen() || !(d_.Malzeme_Calisan.NumuneTip & 1)) return {};
    const AlanOkumasi kutle = SayiAlani(NKutleB->text(), ayiraclar(), true);
    if (!kutle.ok()) return {};
    const AlanOkumasi anma = SayiAlani(NAnmaCapiB->currentText(), ayiraclar(), true);
    const double cap = KutledenCap(kutle.deger);
    const double nominal = anma.ok() ? anma.deger : tc_->AnmaCapiB;
    if (CapMakul(cap, nominal)) return {};
    return i18n::NumuneKontrolEtiketleri(3, dil()).arg(E(30), F("0.00", cap), E(29), F("0.0", nominal),
                                                       E(28));
}

void TCekmeBilgiAl::BTamamClick() {
    KayitData& T = TC();
    T.NumuneSekli = 1;
    T.KuvvetBirimi = 1;
    AyarlariAl(T, NKirilmaAlgilama, NYuklemeHizi, 10);
    const bool dortgen = Dortgen();
    if (!dortgen && KendisiYazacak)
        if (const auto v = StrToFloat(NKutleB->text(), ayiraclar())) T.KutleB = *v;
    if (!AlanlariOku()) return;
    // An implausible diameter is the operator's to confirm.
    if (const QString uyari = CapUyarisi(); !uyari.isEmpty()) {
        const QString soru = uyari + QStringLiteral("\r") + i18n::NumuneKontrolEtiketleri(4, dil());
        if (!dialogs_.EvetHayirVarsayilanHayir(i18n::NumuneKontrolEtiketleri(5, dil()), soru)) {
            Odakla(NKutleB);
            return;
        }
    }

    T.Mlz.Kutle = NStdKutlemin->text();
    T.KullanimYeri = NKullanimYeri->text();
    // The limit goes into the test's own copy of the material, never into the chosen grade.
    T.Mlz.Akma = NStdAkma->text();
    CekmeyiOnayla(CekmeNumunesi(dortgen, T.AnmaCapiB, T.NumuneCapiB, T.TestTipi == TestTipleri::ASTM_A615M),
                  NNumunePaketNo, NMalzemeSinifi, NAnmaCapiB);
}

} // namespace kts::setup::ui
