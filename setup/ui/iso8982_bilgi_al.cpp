/*
 * Builds the ISO 898-2 nut window and turns its entries into the working copy of the tensile
 * record. FormActivate fills the fields from the working record, or from the last nut confirmed in
 * this window. On TAMAM, AlanlariOku checks the proof load and hold time through SayiGirisleri,
 * and SomunNumunesi turns them into record values. Onayla then copies the result out. The last
 * confirmed load and time are remembered for the next test of a series.
 */
#include "setup/ui/iso8982_bilgi_al.h"

#include "i18n/labels.h"
#include "run/kapasite.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kts::setup::ui {

QString TISO8982BilgiAl::S(int r) const {
    return i18n::ISO8982Etiketleri(r, dil());
}

TISO8982BilgiAl::TISO8982BilgiAl(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : NumuneDialogu(d, dialogs, parent) {
    setObjectName(QStringLiteral("ISO8982BilgiAl"));
    const auto N = [](const char* s) { return QString::fromLatin1(s); };
    NKirilmaAlgilama = Liste(N("NKirilmaAlgilama"), Aralik(10, 95, 5), false);
    NYuklemeHizi = Liste(N("NYuklemeHizi"), Aralik(1, 20, 1), false);
    // FormActivate sets "3" again and then lets the stored rate replace it only when that rate is
    // one of the items.
    NYuklemeHizi->setCurrentText(QStringLiteral("3"));
    NNumunePaketNo = Alan(N("NNumunePaketNo"), 30);
    NNumuneTanimi = Alan(N("NNumuneTanimi"), 75);
    NTestKuvveti = Alan(N("NTestKuvveti"));
    NBeklemeSuresi = Alan(N("NBeklemeSuresi"));
    BTamam = Dugme(N("BTamam"), S(38));
    BVazgec = Dugme(N("BVazgec"), S(39));

    auto* g = new QGridLayout;
    int r = 0;
    Satir(g, r++, S(22), NKirilmaAlgilama);
    Satir(g, r++, S(7) + S(8), NYuklemeHizi, S(42));
    Satir(g, r++, S(24), NNumunePaketNo);
    Satir(g, r++, S(45), NNumuneTanimi);
    Satir(g, r++, S(48), NTestKuvveti, QStringLiteral("kN"));
    Satir(g, r++, S(47), NBeklemeSuresi, S(49));
    g->setColumnMinimumWidth(1, 200);
    // The stretch keeps the fields at the top when the window is made taller.
    Yerlestir(g, BTamam, BVazgec, true, [this] { BTamamClick(); });
    resize(460, 300);
}

void TISO8982BilgiAl::FormActivate() {
    KayitData& T = TC();
    T = d_.Cekme_Calisan;
    // BIndex is set by Goster before FormActivate runs, so the title shows the test being set up.
    setWindowTitle(S(21) + QStringLiteral("   Test ") + QString::number(BIndex));
    KirilmaGoster(T, NKirilmaAlgilama, 10, 95, 5);
    NYuklemeHizi->setCurrentText(QStringLiteral("3"));
    HiziGoster(NYuklemeHizi, T.YuklemeHizi);
    NNumunePaketNo->setText(T.NumunePaketNo);
    NNumuneTanimi->setText(T.KullanimYeri);
    // A test set up before shows its own proof load and hold time; a new one those of the last nut
    // confirmed here (the tests of a series share them), or an empty load and 15 s.
    const bool kurulu = (T.KayitDolu & KayitKuruldu) && T.DayanimBoleni > 0;
    const double kuvvet = kurulu ? T.DayanimBoleni : sonKuvvet_;
    const double sure = kurulu ? T.DayanimCarpani : sonSure_;
    // The load is stored in N and shown in kN: 25000 N shows as "25.00", with the configured
    // decimal separator.
    NTestKuvveti->setText(kuvvet > 0 ? F("0.00", kuvvet / 1000) : QString());
    // A zero hold time shows the default of 15 s.
    NBeklemeSuresi->setText(sure > 0 ? F("0", sure) : QStringLiteral("15"));
    const bool bitti = T.KayitDolu & KayitBitti;
    // A finished test keeps its load, hold time and rate fixed.
    NTestKuvveti->setEnabled(!bitti);
    NBeklemeSuresi->setEnabled(!bitti);
    NYuklemeHizi->setEnabled(!bitti);
}

// Each entry gives the field, its blank, invalid and not-above-zero messages, the writer that
// keeps the value, and for the load a limit check that works in N.
std::vector<NumuneDialogu::SayiGirisi> TISO8982BilgiAl::SayiGirisleri() {
    const bool en = dil() == 2;
    return {
        {NTestKuvveti,
         {en ? QStringLiteral("Test Force cannot be blank") : QStringLiteral("Test kuvveti boş bırakılamaz"),
          en ? QStringLiteral("Test Force:  Invalid dimension")
             : QStringLiteral("Test Kuvveti: Geçersiz Sayı"),
          SifirdanBuyukMesaji(S(48), dil())},
         [this](double v) { kuvvet_ = v; },
         // A proof load the press cannot apply is refused here, before a nut is set up for it.
         [this](double v) { return run::DeneyKuvvetiKontrolu(d_, v * 1000); }},
        {NBeklemeSuresi,
         {en ? QStringLiteral("Waiting time: cannot be blank")
             : QStringLiteral("Bekleme süresi boş bırakılamaz"),
          en ? QStringLiteral("Waiting time:  Invalid dimension")
             : QStringLiteral("Bekleme süresi: Geçersiz Sayı"),
          SifirdanBuyukMesaji(S(47), dil())},
         [this](double v) { sure_ = v; }},
    };
}

void TISO8982BilgiAl::BTamamClick() {
    KayitData& T = TC();
    if (!AlanlariOku()) return;

    // With no rate chosen, index -1 is set, the text is empty and the rate reads as 0.
    AyarlariAl(T, NKirilmaAlgilama, NYuklemeHizi, -1);
    T.NumunePaketNo = NNumunePaketNo->text();
    T.KullanimYeri = NNumuneTanimi->text();
    Uygula(T, SomunNumunesi(T.AnmaCapiB, kuvvet_, sure_));
    T.KuvvetBirimi = 1;
    T.Piston = 1;
    T.KayitDolu |= KayitKuruldu;
    // These are read back from the record, so they hold the values Uygula stored, in N and s.
    sonKuvvet_ = T.DayanimBoleni;
    sonSure_ = T.DayanimCarpani;
    Onayla(d_.Cekme_Calisan);
}

} // namespace kts::setup::ui
