/*
 * Runs a specimen dialog built from NumuneDialogu helpers and laid out as a labelled grid.
 * FormActivate overwrites the working record TC() with d_.Hasir_Calisan and fills the controls
 * from it. NMalzemeSinifiChange refills the grade name and both diameter lists from
 * d_.Malzeme_Calisan. BTamamClick writes the combo choices back, reads the two diameters through
 * the SayiGirisleri entries, sets fixed piston and preference values, applies
 * HasirKaynakNumunesi's result and hands the record to Onayla with d_.Hasir_Calisan.
 */
#include "setup/ui/hasir_kaynak_d_bilgi_al.h"

#include "i18n/labels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kts::setup::ui {

// Labels come from the mesh label table by index, in the dialog's current language.
QString THasirKaynakDBilgiAl::H(int r) const {
    return i18n::HasirEtiketleri(r, dil());
}

THasirKaynakDBilgiAl::THasirKaynakDBilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : NumuneDialogu(d, dialogs, parent) {
    setObjectName(QStringLiteral("HasirKaynakDBilgiAl"));
    setWindowTitle(QStringLiteral("TS 4559 Hasir Kaynak Dayanımı"));
    const auto N = [](const char* s) { return QString::fromLatin1(s); };
    // BTamamClick maps index i back to (i + 1) * 10, so the first entry stands for 10.
    NKirilmaAlgilama = Liste(N("NKirilmaAlgilama"), Aralik(10, 80, 10), false);
    // BTamamClick maps index i back to (i + 3) * 10, so the first entry stands for 30.
    NYuklemeHizi = Liste(N("NYuklemeHizi"), Aralik(30, 100, 10), false);
    NNumunePaketNo = Alan(N("NNumunePaketNo"), 30);
    NKullanimYeri = Alan(N("NKullanimYeri"), 75);
    NMalzemeSinifi = Gosterge(N("NMalzemeSinifi"));
    // The joint-form index plus one becomes NumuneSekli, 1 or 2.
    NBirlesmeSekli = Liste(N("NBirlesmeSekli"), {H(22), H(23)}, false);
    NTechizatTipi = Liste(N("NTechizatTipi"), {H(24), H(25), H(26)}, false);
    // Both diameter lists start empty; NMalzemeSinifiChange fills them from the material table.
    NAnmaCapiB = Liste(N("NAnmaCapiB"), {}, false);
    NAnmaCapiE = Liste(N("NAnmaCapiE"), {}, false);
    BTamam = Dugme(N("BTamam"), H(20));
    BVazgec = Dugme(N("BVazgec"), H(21));

    auto* g = new QGridLayout;
    int r = 0;
    Satir(g, r++, H(19), NKirilmaAlgilama);
    Satir(g, r++, H(16), NYuklemeHizi, QStringLiteral("N/mm2/dk"));
    Satir(g, r++, H(17), NNumunePaketNo);
    Satir(g, r++, H(14), NKullanimYeri);
    Satir(g, r++, H(15), NMalzemeSinifi);
    Satir(g, r++, H(27), NBirlesmeSekli);
    Satir(g, r++, H(18), NTechizatTipi);
    Satir(g, r++, H(28) + QStringLiteral(" - ") + H(30), NAnmaCapiB, QStringLiteral("mm"));
    Satir(g, r++, H(29) + QStringLiteral(" - ") + H(30), NAnmaCapiE, QStringLiteral("mm"));
    g->setColumnMinimumWidth(1, 220);
    Yerlestir(g, BTamam, BVazgec, true, [this] { BTamamClick(); });
    // Each diameter box is checked when focus leaves it, using the same entry that BTamamClick
    // reads.
    CikistaDenetle(NAnmaCapiB, [this] { return NAnmaCapiBExit(); });
    CikistaDenetle(NAnmaCapiE, [this] { return NAnmaCapiEExit(); });
}

void THasirKaynakDBilgiAl::FormActivate() {
    KayitData& T = TC();
    // Each showing starts from the stored record, so edits that were never confirmed in TC() are
    // discarded.
    T = d_.Hasir_Calisan;
    setWindowTitle(H(35) + QStringLiteral("  Test ") + QString::number(BIndex));
    KirilmaGoster(T, NKirilmaAlgilama, 10, 80, 10);
    // Only NumuneSekli 1 or 2 picks its own entry; any other value falls back to the first.
    NBirlesmeSekli->setCurrentIndex(T.NumuneSekli == 1 || T.NumuneSekli == 2 ? T.NumuneSekli - 1 : 0);
    NTechizatTipi->setCurrentIndex(T.TechizatTipi >= 1 && T.TechizatTipi <= 3 ? T.TechizatTipi - 1 : 0);
    const double v = std::round(T.YuklemeHizi);
    // The rounded rate is mapped to a list index, so 30 gives 0 and 70 gives 4; any value outside
    // 30 to 100, such as 0 in a new record, selects index 5, which is 80.
    NYuklemeHizi->setCurrentIndex(v >= 30 && v <= 100 ? int(v) / 10 - 3 : 5);
    NNumunePaketNo->setText(T.NumunePaketNo);
    NKullanimYeri->setText(T.KullanimYeri);
    for (QWidget* w : {static_cast<QWidget*>(NYuklemeHizi), static_cast<QWidget*>(NAnmaCapiB),
                       static_cast<QWidget*>(NAnmaCapiE), static_cast<QWidget*>(NBirlesmeSekli),
                       static_cast<QWidget*>(NTechizatTipi)})
        w->setEnabled(true);
    // The grade is only shown here, because it comes from the running material.
    NMalzemeSinifi->setEnabled(false);
    NMalzemeSinifiChange();
}

void THasirKaynakDBilgiAl::NMalzemeSinifiChange() {
    NMalzemeSinifi->setText(d_.Malzeme_Calisan.MalzemeAdi);
    // The record's current diameter is passed along with the running material when each list is
    // refilled.
    CapListesi(NAnmaCapiB, d_.Malzeme_Calisan, TC().AnmaCapiB);
    CapListesi(NAnmaCapiE, d_.Malzeme_Calisan, TC().AnmaCapiE);
}

std::vector<NumuneDialogu::SayiGirisi> THasirKaynakDBilgiAl::SayiGirisleri() {
    // Each entry carries the messages for a blank value, an invalid number and a value not above
    // zero, and writes an accepted value into the given record member.
    const auto cap = [this](QComboBox* kutu, const QString& ad, const QString& gecersiz,
                            double KayitData::*yer) {
        return SayiGirisi{
            kutu,
            {ad + (dil() == 2 ? QStringLiteral(": cannot be blank") : QStringLiteral(": boş bırakılamaz")),
             gecersiz, SifirdanBuyukMesaji(ad, dil())},
            Kayda(yer)};
    };
    return {
        cap(NAnmaCapiB, H(28) + QStringLiteral(" ") + H(30),
            QStringLiteral("Boyuna techizat anma çapı geçersiz Sayı"), &KayitData::AnmaCapiB),
        cap(NAnmaCapiE, H(29) + QStringLiteral(" ") + H(30),
            dil() == 2 ? QStringLiteral("Transverse rig nominal diameter: invalid number")
                       : QStringLiteral("Enine techizat anma çapı geçersiz Sayı"),
            &KayitData::AnmaCapiE),
    };
}

bool THasirKaynakDBilgiAl::NAnmaCapiBExit() {
    return AlanOku(NAnmaCapiB);
}

bool THasirKaynakDBilgiAl::NAnmaCapiEExit() {
    return AlanOku(NAnmaCapiE);
}

void THasirKaynakDBilgiAl::BTamamClick() {
    KayitData& T = TC();
    T.KuvvetBirimi = 1;
    // Written before the fields are read, so a failed read returns with only TC() changed.
    T.YuklemeHizi = (NYuklemeHizi->currentIndex() + 3) * 10;
    if (!AlanlariOku()) return;
    T.NumunePaketNo = NNumunePaketNo->text();
    T.KullanimYeri = NKullanimYeri->text();
    T.Piston = 1;
    T.Tercih = 12;
    // Kanal follows Piston, so both are 1.
    T.Kanal = T.Piston;
    // The OR adds KayitKuruldu and keeps any flags already set.
    T.KayitDolu |= KayitKuruldu;
    // Index 0 to 7 becomes a break threshold of 10 to 80.
    T.Kirilma = Cardinal((NKirilmaAlgilama->currentIndex() + 1) * 10);
    T.TechizatTipi = Byte(NTechizatTipi->currentIndex() + 1);
    // This runs after AlanlariOku, so AnmaCapiB is the diameter just read; the joint form is
    // passed as 1 or 2.
    Uygula(T, HasirKaynakNumunesi(NBirlesmeSekli->currentIndex() + 1, T.AnmaCapiB, T.YuklemeHizi));
    T.Mlz.MalzemeAdi = NMalzemeSinifi->text();
    Onayla(d_.Hasir_Calisan);
}

} // namespace kts::setup::ui
