#include "setup/ui/bukme_bilgi_al.h"

#include "i18n/labels.h"
#include "model/bukme_muayenesi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kts::setup::ui {

QString TBukmeBilgiAl::B(int r) const {
    return i18n::BukmeBilgiEtiketleri(r, dil());
}

TBukmeBilgiAl::TBukmeBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : NumuneDialogu(d, dialogs, parent) {
    setObjectName(QStringLiteral("BukmeBilgiAl"));
    const auto N = [](const char* s) { return QString::fromLatin1(s); };
    NKirilmaAlgilama = Liste(N("NKirilmaAlgilama"), Aralik(10, 95, 5), false);
    NYuklemeHizi = Liste(N("NYuklemeHizi"), Aralik(2, 15, 1), false);
    NYuklemeHizi->setCurrentText(QStringLiteral("10"));
    NMaxDeplasman = Alan(N("NMaxDeplasman"), 75);
    NNumunePaketNo = Alan(N("NNumunePaketNo"), 30);
    NMalzemeSinifi = Gosterge(N("NMalzemeSinifi"));
    NNumuneSekli = Gosterge(N("NNumuneSekli"));
    NAnmaCapiB = Liste(N("NAnmaCapiB"), {}, true);
    NNumuneCapiB = Alan(N("NNumuneCapiB"));
    NNumuneCapiB->setEnabled(false);
    NMandrelCapi = Alan(N("NMandrelCapi"), 10);
    NBukmeAcisi = Alan(N("NBukmeAcisi"), 5);
    BTamam = Dugme(N("BTamam"), B(21));
    BVazgec = Dugme(N("BVazgec"), B(22));

    auto* g = new QGridLayout;
    int r = 0;
    Satir(g, r++, B(11), NKirilmaAlgilama);
    Satir(g, r++, B(12), NYuklemeHizi, i18n::MainFormEtiketleri(96, dil()));
    Satir(g, r++, B(23), NMaxDeplasman, QStringLiteral("mm"));
    Satir(g, r++, B(13), NNumunePaketNo);
    Satir(g, r++, B(15), NMalzemeSinifi);
    Satir(g, r++, B(16), NNumuneSekli);
    LAnmaCapiB = Satir(g, r++, B(17), NAnmaCapiB, QStringLiteral("mm"));
    LNumuneCapiB = Satir(g, r++, B(18), NNumuneCapiB, QStringLiteral("mm"));
    Satir(g, r++, MandrelBasligi(), NMandrelCapi, QStringLiteral("mm"));
    Satir(g, r++, AciBasligi(), NBukmeAcisi, QStringLiteral("°"));
    g->setColumnMinimumWidth(1, 180);
    Yerlestir(g, BTamam, BVazgec, true, [this] { BTamamClick(); });
    resize(400, 400);

    connect(NAnmaCapiB, &QComboBox::currentTextChanged, this, [this] { NAnmaCapiBChange(); });
    CikistaDenetle(NAnmaCapiB, [this] { return NAnmaCapiBExit(); });
    CikistaDenetle(NNumuneCapiB, [this] { return NNumuneCapiBExit(); });
}

QString TBukmeBilgiAl::AciBasligi() const {
    return i18n::YaziciEtiketleri(95, dil()) + QLatin1Char(' ') + i18n::YaziciEtiketleri(96, dil());
}

QString TBukmeBilgiAl::MandrelBasligi() const {
    return i18n::YaziciEtiketleri(90, dil()) + QLatin1Char(' ') + i18n::YaziciEtiketleri(91, dil());
}

bool TBukmeBilgiAl::Dortgen() const {
    return d_.Malzeme_Calisan.NumuneTip & 2;
}

bool TBukmeBilgiAl::IkinciBoyut() const {
    return d_.Malzeme_Calisan.NumuneTip & (2 | 4);
}

void TBukmeBilgiAl::FormActivate() {
    KayitData& T = TC();
    T = d_.Cekme_Calisan;
    KendisiYazacak = T.Mlz.NumuneTip & 0x8000;
    setWindowTitle(B(10) + QStringLiteral(" Test ") + QString::number(BIndex));
    KirilmaGoster(T, NKirilmaAlgilama, 10, 95, 5);
    NMalzemeSinifi->setText(T.Mlz.MalzemeAdi.empty() ? d_.Malzeme_Calisan.MalzemeAdi.str()
                                                     : T.Mlz.MalzemeAdi.str());
    NNumunePaketNo->setText(T.NumunePaketNo);
    NMaxDeplasman->setText(T.KullanimYeri);
    const std::optional<double> mandrel = MandrelCapi(T);
    NMandrelCapi->setText(mandrel ? F("0.0", *mandrel) : QString());
    NMandrelCapi->setEnabled(!(T.KayitDolu & KayitBitti) || !mandrel);
    // The angle the bar is to be bent to (180 degrees unless the operator says otherwise).
    const BukmeMuayenesi muayene = BukmeMuayenesiOku(T);
    NBukmeAcisi->setText(F("0", muayene.aci.value_or(180.0)));
    NBukmeAcisi->setEnabled(!(T.KayitDolu & KayitBitti));
    NNumuneCapiB->clear();
    NMalzemeSinifiChange();
    for (QWidget* w : {static_cast<QWidget*>(NKirilmaAlgilama), static_cast<QWidget*>(NYuklemeHizi),
                       static_cast<QWidget*>(NNumunePaketNo), static_cast<QWidget*>(NMaxDeplasman),
                       static_cast<QWidget*>(NAnmaCapiB)})
        w->setEnabled(true);
    if (T.KayitDolu == 0) {
        NMalzemeSinifi->setText(d_.Malzeme_Calisan.MalzemeAdi);
        NNumuneCapiB->setEnabled(IkinciBoyut() || KendisiYazacak);
        return;
    }
    HiziGoster(NYuklemeHizi, T.YuklemeHizi);
    NNumuneSekli->setText(Dortgen() ? B(20) : B(19));
    LAnmaCapiB->setText(Dortgen() ? QStringLiteral("Boyut1") : B(17));
    LNumuneCapiB->setText(Dortgen() ? QStringLiteral("Boyut2") : B(18));
    if (T.NumuneCapiB != 0) NNumuneCapiB->setText(F("0.0", T.NumuneCapiB));
    if (T.KayitDolu & KayitBitti) {
        NYuklemeHizi->setEnabled(false);
        NNumuneCapiB->setEnabled(false);
        NMaxDeplasman->setEnabled(false);
    } else {
        NNumuneCapiB->setEnabled(KendisiYazacak || IkinciBoyut());
    }
}

void TBukmeBilgiAl::NMalzemeSinifiChange() {
    NMalzemeSinifi->setText(d_.Malzeme_Calisan.MalzemeAdi);
    if (Dortgen()) {
        NNumuneSekli->setText(B(20));
        LAnmaCapiB->setText(QStringLiteral("a:"));
        LNumuneCapiB->setText(QStringLiteral("b:"));
        NNumuneCapiB->setEnabled(true);
    } else {
        NNumuneSekli->setText(B(19));
        LAnmaCapiB->setText(B(17));
        LNumuneCapiB->setText(B(18));
        NNumuneCapiB->setEnabled(IkinciBoyut());
    }
    if (KendisiYazacak) {
        QSignalBlocker b(NAnmaCapiB);
        NAnmaCapiB->clear();
        NAnmaCapiB->setEditText(TC().AnmaCapiB != 0 ? F("0.0", TC().AnmaCapiB) : QString());
        NNumuneCapiB->setEnabled(true);
    } else {
        CapListesi(NAnmaCapiB, d_.Malzeme_Calisan, TC().AnmaCapiB, SecilenCap(TC()));
        if (NAnmaCapiB->count() == 0 && TC().AnmaCapiB != 0)
            NAnmaCapiB->setEditText(F("0.0", TC().AnmaCapiB));
        NAnmaCapiBChange();
    }
}

void TBukmeBilgiAl::NAnmaCapiBChange() {
    if (Dortgen()) {
        const int satir = CapSatiri(NAnmaCapiB);
        if (satir > 0) NNumuneCapiB->setText(F("0.0", d_.Malzeme_Calisan.Cap[satir].Boyut2));
    }
    // Typed text that is not (yet) a number changes nothing; TAMAM reports it.
    if (const auto v = StrToFloat(NAnmaCapiB->currentText(), ayiraclar())) TC().AnmaCapiB = *v;
}

std::vector<NumuneDialogu::SayiGirisi> TBukmeBilgiAl::SayiGirisleri() {
    const bool en = dil() == 2;
    const QString gecersiz = en ? QStringLiteral(": invalid number") : QStringLiteral(": Geçersiz Sayı");
    SayiGirisi anma{
        NAnmaCapiB,
        {en ? QStringLiteral("Nominal diameter cannot be blank")
            : QStringLiteral("Boyut Anma çapı boş bırakılamaz"),
         en ? QStringLiteral("Nominal diameter: invalid number") : QStringLiteral("Anma çapı: Geçersiz Sayı"),
         SifirdanBuyukMesaji(B(17), dil())},
        [this](double v) {
            TC().AnmaCapiB = v;
            // A solid bar's specimen diameter is its nominal diameter (a tube's inner
            // diameter is typed).
            if (!NNumuneCapiB->isEnabled() || !IkinciBoyut()) {
                NNumuneCapiB->setText(NAnmaCapiB->currentText());
                TC().NumuneCapiB = v;
            }
        }};
    if (Dortgen()) {
        anma.mesajlar = {en ? QStringLiteral("Dimension \"a\" cannot be blank")
                            : QStringLiteral("Boyut \"a\" boş bırakılamaz"),
                         en ? QStringLiteral("Invalid dimension \"a\"")
                            : QStringLiteral("Boyut \"a\": Geçersiz Sayı"),
                         SifirdanBuyukMesaji(QStringLiteral("\"a\""), dil())};
        anma.yaz = Kayda(&KayitData::AnmaCapiB);
    }
    const QString ikinciGecersiz = B(18) + gecersiz;
    const SayiMesajlari ikinci = IkinciBoyut()
                                     ? SayiMesajlari{en ? QStringLiteral("Dimension \"b\" cannot be blank")
                                                        : QStringLiteral("Boyut \"b\"  boş bırakılamaz"),
                                                     en ? QStringLiteral("Invalid dimension \"b\"")
                                                        : QStringLiteral("Boyut \"b\" Geçersiz Sayı"),
                                                     SifirdanBuyukMesaji(QStringLiteral("\"b\""), dil())}
                                     : SayiMesajlari{ikinciGecersiz, ikinciGecersiz, QString()};
    // The mandrel the bar is bent over goes on the certificate; it may be left empty.
    const QString mandrelGecersiz = MandrelBasligi() + gecersiz;
    const QString aciHata = AciBasligi() + (en ? QStringLiteral(": a number of degrees up to 180")
                                               : QStringLiteral(": 180'e kadar bir derece"));
    return {
        {NMaxDeplasman,
         {en ? QStringLiteral("Max. Deplasman can not be blank")
             : QStringLiteral("Max. Deplasman boş bırakılamaz"),
          B(23) + gecersiz, SifirdanBuyukMesaji(B(23), dil())},
         Kayda(&KayitData::IlkBoy)},
        anma,
        {NNumuneCapiB, ikinci, Kayda(&KayitData::NumuneCapiB)},
        {NMandrelCapi,
         {mandrelGecersiz, mandrelGecersiz, SifirdanBuyukMesaji(MandrelBasligi(), dil())},
         [this](double v) { MandrelCapiYaz(TC(), v > 0 ? std::optional<double>(v) : std::nullopt); },
         {},
         0.0},
        {NBukmeAcisi,
         {aciHata, aciHata, SifirdanBuyukMesaji(AciBasligi(), dil())},
         [this](double v) {
             BukmeMuayenesi muayene = BukmeMuayenesiOku(TC());
             muayene.aci = v;
             BukmeMuayenesiYaz(TC(), muayene);
         },
         [aciHata](double v) { return v > 180 ? aciHata : QString(); }},
    };
}

bool TBukmeBilgiAl::NAnmaCapiBExit() {
    return AlanOku(NAnmaCapiB);
}

bool TBukmeBilgiAl::NNumuneCapiBExit() {
    return AlanOku(NNumuneCapiB);
}

void TBukmeBilgiAl::BTamamClick() {
    KayitData& T = TC();
    T.NumuneSekli = 1;
    T.KuvvetBirimi = 1;
    AyarlariAl(T, NKirilmaAlgilama, NYuklemeHizi, 10);
    if (!AlanlariOku()) return;

    T.KullanimYeri = NMaxDeplasman->text();
    CekmeyiOnayla(BukmeNumunesi(Dortgen(), T.AnmaCapiB, T.NumuneCapiB), NNumunePaketNo, NMalzemeSinifi,
                  KendisiYazacak ? nullptr : NAnmaCapiB);
}

} // namespace kts::setup::ui
