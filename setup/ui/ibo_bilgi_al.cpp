/*
 * Shows a specimen dialog whose record comes from CekmeKaydiniAl. The outer diameter is chosen
 * from material table rows or typed; the inner diameter and the mass are typed only when bit
 * 0x8000 of the material's NumuneTip is set. NDisCapChange runs on every change of the outer
 * diameter text and copies the chosen row's two dimensions and mass into the working record and
 * the fields. BTamamClick reads the settings and number fields, checks the outer diameter and
 * derives the specimen values with IboNumunesi. It then shows a rejection message, or stores the
 * standard limits and passes the values to CekmeyiOnayla.
 */
#include "setup/ui/ibo_bilgi_al.h"

#include "i18n/labels.h"
#include "model/test_types.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kts::setup::ui {

QString TIboBilgiAl::I(int r) const {
    return i18n::IBOBEtiketleri(r, dil());
}

TIboBilgiAl::TIboBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : NumuneDialogu(d, dialogs, parent) {
    setObjectName(QStringLiteral("IboBilgiAl"));
    setWindowTitle(I(1));
    const auto N = [](const char* s) { return QString::fromLatin1(s); };
    NDeneyNumarasi = Gosterge(N("NDeneyNumarasi"));
    NKirilmaAlgilama = Liste(N("NKirilmaAlgilama"), Aralik(10, 95, 5), false);
    NYuklemeHizi = Liste(N("NYuklemeHizi"), Aralik(10, 15, 1), false);
    NNumunePaketNo = Alan(N("NNumunePaketNo"), 30);
    NKullanimYeri = Alan(N("NKullanimYeri"), 75);
    NMalzemeSinifi = Gosterge(N("NMalzemeSinifi"));
    NNumuneSekli = Gosterge(N("NNumuneSekli"));
    NDisCap = Liste(N("NDisCap"), {}, true);
    NIcCap = Alan(N("NIcCap"));
    NKutleB = Alan(N("NKutleB"));
    NIlkBoy = Alan(N("NIlkBoy"));
    NStdAkma = Gosterge(N("NStdAkma"));
    NStdCekme = Gosterge(N("NStdCekme"));
    NStdKutlemin = Gosterge(N("NStdKutlemin"));
    BTamam = Dugme(N("BTamam"), I(24));
    BVazgec = Dugme(N("BVazgec"), I(25));

    auto* g = new QGridLayout;
    int r = 0;
    Satir(g, r++, I(2), NDeneyNumarasi);
    Satir(g, r++, I(5), NKirilmaAlgilama);
    Satir(g, r++, I(6), NYuklemeHizi, i18n::MainFormEtiketleri(96, dil()));
    Satir(g, r++, I(8), NNumunePaketNo);
    // Turkish uses a fixed text here instead of the label table entry.
    Satir(g, r++, dil() == 2 ? I(29) : QStringLiteral("Kullanım yeri"), NKullanimYeri);
    Satir(g, r++, I(13), NMalzemeSinifi);
    Satir(g, r++, I(7), NNumuneSekli);
    Satir(g, r++, I(10), NDisCap, QStringLiteral("mm"));
    Satir(g, r++, I(11), NIcCap, QStringLiteral("mm"));
    Satir(g, r++, I(9), NKutleB, QStringLiteral("kg/metre"));
    Satir(g, r++, I(12), NIlkBoy, QStringLiteral("mm"));
    Satir(g, r++, I(16), NStdAkma, QStringLiteral("N/mm2"));
    Satir(g, r++, I(17), NStdCekme, QStringLiteral("N/mm2"));
    Satir(g, r++, I(23), NStdKutlemin, QStringLiteral("kg/m"));
    g->setColumnMinimumWidth(1, 220);
    Yerlestir(g, BTamam, BVazgec, true, [this] { BTamamClick(); });
    resize(500, 520);

    // Typing and choosing both fire this, so the table lookup follows every keystroke.
    connect(NDisCap, &QComboBox::currentTextChanged, this, [this] { NDisCapChange(); });
}

// Bit 0x8000 of the running tension record's material type marks a specimen whose inner diameter
// and mass are typed.
bool TIboBilgiAl::KendisiYazacak() const {
    return d_.Cekme_Calisan.Mlz.NumuneTip & 0x8000;
}

QWidget* TIboBilgiAl::IlkAlan() {
    return NNumunePaketNo;
}

void TIboBilgiAl::FormActivate() {
    KayitData& T = CekmeKaydiniAl();
    NDeneyNumarasi->setText(QString::number(BIndex));
    NDeneyNumarasi->setEnabled(false);
    KirilmaGoster(T, NKirilmaAlgilama, 10, 95, 5);
    // Mass, first length and inner diameter are blanked each showing; they are refilled below only
    // from a record with data and non-zero values.
    NKutleB->clear();
    NIlkBoy->clear();
    NIcCap->clear();
    NMalzemeSinifi->setText(T.Mlz.MalzemeAdi);
    NNumunePaketNo->setText(T.NumunePaketNo);
    NKullanimYeri->setText(T.KullanimYeri);
    const auto ac = [&](bool v) {
        for (QWidget* w :
             {static_cast<QWidget*>(NKirilmaAlgilama), static_cast<QWidget*>(NYuklemeHizi),
              static_cast<QWidget*>(NNumunePaketNo), static_cast<QWidget*>(NKullanimYeri),
              static_cast<QWidget*>(NDisCap), static_cast<QWidget*>(NKutleB), static_cast<QWidget*>(NIlkBoy)})
            w->setEnabled(v);
    };
    // An empty record shows only the material defaults, opens every input, and opens the inner
    // diameter only when the type bit is set.
    if (T.KayitDolu == 0) {
        NMalzemeSinifiChange();
        ac(true);
        NIcCap->setEnabled(KendisiYazacak());
        return;
    }
    // The table-driven fields are filled first so that the stored values below can override them,
    // as the grade name is set again from the record.
    NMalzemeSinifiChange();
    HiziGoster(NYuklemeHizi, T.YuklemeHizi);
    NMalzemeSinifi->setText(T.Mlz.MalzemeAdi);
    // This replaces any row value NDisCapChange wrote into the inner diameter field.
    if (T.NumuneCapiB != 0) NIcCap->setText(F("0.00", T.NumuneCapiB));
    if (T.KutleB != 0) NKutleB->setText(F("0.000", T.KutleB));
    if (T.IlkBoy != 0) NIlkBoy->setText(Uzunluk(T.IlkBoy));
    NStdAkma->setText(T.Mlz.Akma);
    NStdCekme->setText(T.Mlz.Cekme);
    NStdKutlemin->setText(T.Mlz.Kutle);
    // A finished record locks only the rate and the inner diameter here; the other inputs are left
    // as they are.
    if (T.KayitDolu & KayitBitti) {
        NYuklemeHizi->setEnabled(false);
        NIcCap->setEnabled(false);
    } else {
        ac(true);
        NIcCap->setEnabled(T.Mlz.NumuneTip & 0x8000);
    }
}

void TIboBilgiAl::NMalzemeSinifiChange() {
    NMalzemeSinifi->setText(d_.Malzeme_Calisan.MalzemeAdi);
    NNumuneSekli->setText(QStringLiteral("Ibobulon"));
    // FormActivate opens the inner diameter again afterwards when the type bit allows it.
    NIcCap->setEnabled(false);
    CapListesi(NDisCap, d_.Malzeme_Calisan, TC().AnmaCapiB, SecilenCap(TC()));
    // With no table rows, a stored non-zero diameter is still shown as typed text with one
    // decimal.
    if (NDisCap->count() == 0 && TC().AnmaCapiB != 0) NDisCap->setEditText(F("0.0", TC().AnmaCapiB));
    NDisCapChange();
    NStdAkma->setText(d_.Malzeme_Calisan.Akma);
    NStdCekme->setText(d_.Malzeme_Calisan.Cekme);
}

void TIboBilgiAl::NDisCapChange() {
    // The row that the box names; a typed diameter that is in no row reads nothing from the table.
    const int satir = CapSatiri(NDisCap);
    if (satir == 0) {
        NStdKutlemin->setText(QStringLiteral("-"));
        return;
    }
    // The copy kept in the running tension record wins when its row has a positive size; otherwise
    // the current material table is used.
    const CapKutleBoy& c = d_.Cekme_Calisan.Mlz.Cap[satir].Boyut1 > 0 ? d_.Cekme_Calisan.Mlz.Cap[satir]
                                                                      : d_.Malzeme_Calisan.Cap[satir];
    // Both dimensions go into the working record at once, before any OK.
    TC().AnmaCapiB = c.Boyut1;
    TC().NumuneCapiB = c.Boyut2;
    NIcCap->setText(F("0.0", c.Boyut2));
    NStdKutlemin->setText(F("0.000", c.Kut));
}

std::vector<NumuneDialogu::SayiGirisi> TIboBilgiAl::SayiGirisleri() {
    // The outer diameter is read when the box names no table row (a typed number); the inner one
    // typed beside it is taken as it reads, 0 when it is not a number.
    SayiGirisi dis{NDisCap, AlanMesajlari(I(10), dil()), [this](double v) {
                       TC().AnmaCapiB = v;
                       if (NIcCap->isEnabled()) {
                           const AlanOkumasi ic = SayiAlani(NIcCap->text(), ayiraclar(), false);
                           TC().NumuneCapiB = ic.ok() ? ic.deger : 0;
                       }
                   }};
    // A selected row was already copied by NDisCapChange, so the box is parsed on OK only when it
    // names no row.
    dis.tamamda = CapSatiri(NDisCap) == 0;
    SayiGirisi kutle = KutleGirisi(NKutleB);
    // Mass is read on OK only when the type bit 0x8000 is clear.
    kutle.tamamda = !(d_.Cekme_Calisan.Mlz.NumuneTip & 0x8000);
    return {dis, kutle, IlkBoyGirisi(NIlkBoy, I(12))};
}

bool TIboBilgiAl::NKutleBExit() {
    return AlanOku(NKutleB);
}

bool TIboBilgiAl::NIlkBoyExit() {
    return AlanOku(NIlkBoy);
}

void TIboBilgiAl::BTamamClick() {
    KayitData& T = TC();
    T.NumuneSekli = 1;
    T.KuvvetBirimi = 1;
    AyarlariAl(T, NKirilmaAlgilama, NYuklemeHizi, 0);
    if (!AlanlariOku()) return;
    // A diameter from the table's row is checked here (a typed one was checked as it was read).
    if (!(T.AnmaCapiB > 0)) {
        Mesaj(SifirdanBuyukMesaji(I(10), dil()));
        return;
    }

    // An anchor bolt's strength is its force; a tubular tension specimen is stressed over its ring.
    const bool boruCekme = T.TestTipi != TestTipleri::TS708_IBOB && (d_.Cekme_Calisan.Mlz.NumuneTip & 4);
    const NumuneSonucu sekil = IboNumunesi(boruCekme, T.AnmaCapiB, T.NumuneCapiB);
    if (const auto* red = std::get_if<NumuneReddi>(&sekil)) {
        // The rejection is reported under the inner diameter's label.
        Mesaj(RedMesaji(*red, I(11), dil()));
        return;
    }
    // The standard texts are stored only after every check has passed.
    T.Mlz.Kutle = NStdKutlemin->text();
    T.KullanimYeri = NKullanimYeri->text();
    T.Mlz.Akma = NStdAkma->text();
    T.Mlz.Cekme = NStdCekme->text();
    // The variant holds NumuneDegerleri here, since the rejection case returned above.
    CekmeyiOnayla(std::get<NumuneDegerleri>(sekil), NNumunePaketNo, NMalzemeSinifi, NDisCap);
}

} // namespace kts::setup::ui
