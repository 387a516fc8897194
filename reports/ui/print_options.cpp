/*
 * Builds the two modal windows where the operator picks which tests go into a report or a text
 * export, and how the output is confirmed. SecenekPenceresi holds what both share: the caller
 * string, the Sonuc answer, the chosen Cikti, and five buttons with their handlers. TYSecenekleri
 * shows one grid of thirty test boxes. THYSecenekleri shows two grids, one per page. The caller
 * fills the availability masks (bit k-1 for test k) and Cagiran, then calls exec, which clears
 * Sonuc and runs FormActivate. FormActivate enables only the boxes of existing tests and sets the
 * captions. On confirm, the masks are rewritten with the ticked boxes and Sonuc is set non-zero.
 */
#include "reports/ui/print_options.h"

#include "i18n/labels.h"
#include "model/definitions.h"
#include "platform/dialogs.h"
#include "platform/ui/fonts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace kts::reports::ui {
namespace {

// Makes a push button as a child of p, at a fixed place and size, in a Tahoma font of px pixels.
// The defaults of 110 by 40 and 16 px are used for the column of printer, confirm and cancel
// buttons.
QPushButton* dugme(QWidget* p, const char* ad, int x, int y, int w = 110, int h = 40, int px = 16) {
    auto* b = new QPushButton(p);
    b->setObjectName(QLatin1String(ad));
    b->setGeometry(x, y, w, h);
    b->setFont(platform::ui::Tahoma(px));
    // A QDialog makes a focused auto-default button the default, so Enter would press whatever
    // button has focus. With autoDefault off, Enter only reaches the button that DugmeleriKur
    // marks as default.
    b->setAutoDefault(false);
    return b;
}

// Check boxes are always 20 pixels high; only the width varies, so longer captions fit.
QCheckBox* kutu(QWidget* p, const QString& ad, const QString& metin, int x, int y, int w = 80) {
    auto* c = new QCheckBox(metin, p);
    c->setObjectName(ad);
    c->setGeometry(x, y, w, 20);
    return c;
}

// Every caller other than the text export counts as printing, so the printing-only controls and
// the empty-selection message depend on this one test.
bool yazdirma(const QString& cagiran) {
    return cagiran != CagiranTextKaydet;
}

} // namespace

// ---------------------------------------------------------------------------------------------------

SecenekPenceresi::SecenekPenceresi(const Definitions& d, QPrinter* printer, QWidget* parent,
                                   platform::Dialogs* dialogs)
    : QDialog(parent), d_(d), printer_(printer), dialogs_(dialogs) {
    setModal(true);
    setFont(platform::ui::Tahoma(11));
}

// sutunY holds the three y positions of the column at x, from top to bottom: printer, confirm,
// cancel. The preview and PDF buttons follow each other in the row at y, 130 pixels apart.
void SecenekPenceresi::DugmeleriKur(int x, const std::array<int, 3>& sutunY, int satirX, int y) {
    ydYaziciSec = dugme(this, "ydYaziciSec", x, sutunY[0]);
    ydTamam = dugme(this, "ydTamam", x, sutunY[1]);
    ydVazgec = dugme(this, "ydVazgec", x, sutunY[2]);
    ydOnizleme = dugme(this, "ydOnizleme", satirX, y, 120, 32, 13);
    ydPdf = dugme(this, "ydPdf", satirX + 130, y, 100, 32, 13);
    // Enter confirms to the printer, because ydTamam is the default button.
    ydTamam->setDefault(true);
    // All three output buttons share one confirm handler and differ only in the Cikti they pass,
    // so selection checks run the same way for printer, preview and PDF.
    connect(ydTamam, &QPushButton::clicked, this, [this] { ydTamamClick(Cikti::Yazici); });
    connect(ydOnizleme, &QPushButton::clicked, this, [this] { ydTamamClick(Cikti::Onizleme); });
    connect(ydPdf, &QPushButton::clicked, this, [this] { ydTamamClick(Cikti::Pdf); });
    connect(ydVazgec, &QPushButton::clicked, this, [this] { ydVazgecClick(); });
    connect(ydYaziciSec, &QPushButton::clicked, this, [this] { ydYaziciSecClick(); });
}

// dil 2 selects the English caption and any other value the Turkish one. Each widget in
// yazdirirken is shown or hidden together with the three print buttons.
void SecenekPenceresi::YazdirmaDugmeleri(bool yaz, int dil, std::initializer_list<QWidget*> yazdirirken) {
    ydOnizleme->setText(dil == 2 ? QStringLiteral("Preview…") : QStringLiteral("Önizleme…"));
    ydPdf->setText(QStringLiteral("PDF…"));
    for (QWidget* w : {static_cast<QWidget*>(ydYaziciSec), static_cast<QWidget*>(ydOnizleme),
                       static_cast<QWidget*>(ydPdf)})
        w->setVisible(yaz);
    for (QWidget* w : yazdirirken)
        w->setVisible(yaz);
}

namespace {
QString belirsizlikMetni(bool en) {
    return en ? QStringLiteral("Print uncertainties") : QStringLiteral("Belirsizlikleri yazdır");
}
} // namespace

// A report of no test would be a page of empty axes: the window stays open and says why.
void SecenekPenceresi::BosSecim() const {
    // With no dialogs service, nothing is said and the window just stays open.
    if (dialogs_)
        dialogs_->Mesaj(d_.DilSecenek == 2 ? QStringLiteral("Choose at least one test to print.")
                                           : QStringLiteral("Yazdırmak için en az bir test seçin."));
}

void SecenekPenceresi::ydVazgecClick() {
    // Sonuc 0 is the answer the callers read as "cancelled", whatever was ticked.
    Sonuc = 0;
    reject();
}

void SecenekPenceresi::ydYaziciSecClick() {
    if (!printer_) return;
    QPrintDialog PrintDialog1(printer_, this);
    // Only real printers are offered; a file is reached through the PDF button instead. Whatever
    // the operator picks in the dialog stays in printer_, which the owner also uses for printing
    // and preview.
    PrintDialog1.setOption(QAbstractPrintDialog::PrintToFile, false);
    PrintDialog1.exec();
}

int SecenekPenceresi::exec() {
    Sonuc = 0;
    // Because callers show these windows through QDialog::exec, which is virtual, this override
    // runs on every showing. So FormActivate runs again here, even when the caller has just called
    // it.
    FormActivate();
    return QDialog::exec();
}

// ---------------------------------------------------------------------------------------------------

TYSecenekleri::TYSecenekleri(const Definitions& d, QPrinter* printer, QWidget* parent,
                             platform::Dialogs* dialogs)
    : SecenekPenceresi(d, printer, parent, dialogs) {
    setObjectName(QStringLiteral("YSecenekleri"));
    setFixedSize(484, 361);
    NTumunuSec = kutu(this, QStringLiteral("NTumunuSec"), QString(), 30, 80, 200);
    NKararlar = kutu(this, QStringLiteral("NKararlar"), QString(), 30, 50, 280);
    NKararlar->setChecked(true);
    NImzaliKarekod = kutu(this, QStringLiteral("NImzaliKarekod"), QString(), 30, 25, 140);
    NImzaliKarekod->setChecked(true);
    NBelirsizlikler = kutu(this, QStringLiteral("NBelirsizlikler"), QString(), 172, 25, 145);
    // Thirty boxes in three columns of ten: sutun = (k-1)/10, sira = (k-1)%10. For example, k = 14
    // gives column 1, row 3, so the box sits at x = 120, y = 170. D[0] is never made.
    for (int k = 1; k <= 30; ++k) {
        const int sutun = (k - 1) / 10, sira = (k - 1) % 10;
        D[k] = kutu(this, QStringLiteral("D%1").arg(k), QStringLiteral("Test %1").arg(k), 30 + 90 * sutun,
                    110 + 20 * sira);
    }
    DugmeleriKur(320, {100, 180, 270}, 30, 318);
    connect(NTumunuSec, &QCheckBox::clicked, this, [this] { NTumunuSecClick(); });
}

void TYSecenekleri::FormActivate() {
    const int dil = d_.DilSecenek == 2 ? 2 : 1;
    const bool yaz = yazdirma(Cagiran);
    setWindowTitle(i18n::YSecenekEtiketleri(yaz ? 2 : 1, dil));
    NTumunuSec->setText(i18n::YSecenekEtiketleri(7, dil));
    NKararlar->setText(dil == 2 ? QStringLiteral("Print conformity verdicts")
                                : QStringLiteral("Uygunluk kararlarını yazdır"));
    NImzaliKarekod->setText(dil == 2 ? QStringLiteral("Signed QR code") : QStringLiteral("İmzalı karekod"));
    NBelirsizlikler->setText(belirsizlikMetni(dil == 2));
    ydYaziciSec->setText(i18n::YSecenekEtiketleri(3, dil));
    ydTamam->setText(i18n::YSecenekEtiketleri(yaz ? 4 : 6, dil));
    ydVazgec->setText(i18n::YSecenekEtiketleri(5, dil));
    YazdirmaDugmeleri(yaz, dil, {NKararlar, NImzaliKarekod, NBelirsizlikler});
    // Group_izinler: the boxes of existing tests are enabled; a box of a test that has gone is
    // enabled no more and cleared, so it cannot be printed by an earlier tick.
    for (int k = 1; k <= 30; ++k) {
        // Bit k-1 of YazdirGr marks test k as existing. For example, YazdirGr = 5 (binary 101)
        // enables tests 1 and 3; for k = 3, (5 >> 2) & 1 = 1.
        const bool var = (YazdirGr >> (k - 1)) & 1u;
        D[k]->setEnabled(var);
        if (!var) D[k]->setChecked(false);
    }
    // Every opening starts with the printer as the output, until a confirm button records another.
    cikti = Cikti::Yazici;
}

void TYSecenekleri::Isaretle(std::uint32_t secili) {
    NTumunuSec->setChecked(false);
    for (int k = 1; k <= 30; ++k)
        D[k]->setChecked(D[k]->isEnabled() && ((secili >> (k - 1)) & 1u));
}

void TYSecenekleri::NTumunuSecClick() {
    const bool hepsi = NTumunuSec->isChecked();
    // Only enabled boxes follow "select all"; boxes of missing tests stay clear whether it is
    // ticked or not.
    for (int k = 1; k <= 30; ++k)
        D[k]->setChecked(hepsi && D[k]->isEnabled());
}

void TYSecenekleri::ydTamamClick(Cikti c) {
    YazdirGr = 0;
    // YazdirGr is rewritten from the ticked, enabled boxes, so after confirming it holds the
    // selection and no longer the availability mask.
    for (int k = 1; k <= 30; ++k)
        if (D[k]->isChecked() && D[k]->isEnabled()) YazdirGr |= std::uint32_t(1) << (k - 1);
    // An empty selection blocks only printing. For the text export it is accepted, with Sonuc 1
    // and YazdirGr 0.
    if (YazdirGr == 0 && yazdirma(Cagiran)) {
        BosSecim();
        return;
    }
    Sonuc = 1;
    cikti = c;
    accept();
}

// ---------------------------------------------------------------------------------------------------

THYSecenekleri::THYSecenekleri(const Definitions& d, QPrinter* printer, QWidget* parent,
                               platform::Dialogs* dialogs)
    : SecenekPenceresi(d, printer, parent, dialogs) {
    setObjectName(QStringLiteral("HYSecenekleri"));
    setFixedSize(660, 345);
    NTumunuSec = kutu(this, QStringLiteral("NTumunuSec"), QString(), 20, 30, 170);
    NYapiBilgileri = kutu(this, QStringLiteral("NYapiBilgileri"), QString(), 200, 30, 200);
    NKararlar = kutu(this, QStringLiteral("NKararlar"), QString(), 410, 30, 245);
    NKararlar->setChecked(true);
    NImzaliKarekod = kutu(this, QStringLiteral("NImzaliKarekod"), QString(), 270, 309, 125);
    NImzaliKarekod->setChecked(true);
    NBelirsizlikler = kutu(this, QStringLiteral("NBelirsizlikler"), QString(), 400, 309, 160);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(20, 50, 240, 240);
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(265, 50, 240, 240);
    for (int k = 1; k <= 30; ++k) {
        // The same place is used inside each group box. For example, k = 14 sits at x = 90, y = 90
        // in both GroupBox1 and GroupBox2.
        const int x = 10 + 80 * ((k - 1) / 10), y = 30 + 20 * ((k - 1) % 10);
        D1[k] = kutu(GroupBox1, QStringLiteral("D1_%1").arg(k), QStringLiteral("Test %1").arg(k), x, y, 72);
        D2[k] = kutu(GroupBox2, QStringLiteral("D2_%1").arg(k), QStringLiteral("Test %1").arg(k), x, y, 72);
    }
    DugmeleriKur(530, {55, 152, 250}, 20, 302);
    connect(NTumunuSec, &QCheckBox::clicked, this, [this] { NTumunuSecClick(); });
}

// For example, page 2 in Turkish with TestSekme2 set to " A " gives "Sayfa 2: kaynak testleri
// (A)". With an empty or all-blank caption, the parentheses are left out.
QString THYSecenekleri::SayfaBasligi(const Definitions& d, int sayfa) {
    const bool en = d.DilSecenek == 2;
    const QString sekme = (sayfa == 1 ? d.CfgKayit.TestSekme1 : d.CfgKayit.TestSekme2).str().trimmed();
    const QString tur = sayfa == 1 ? (en ? QStringLiteral("tension tests") : QStringLiteral("çekme testleri"))
                                   : (en ? QStringLiteral("weld tests") : QStringLiteral("kaynak testleri"));
    // The page and what it holds, and the laboratory's own caption of its tab when it has one.
    QString s = (en ? QStringLiteral("Page %1: %2") : QStringLiteral("Sayfa %1: %2")).arg(sayfa).arg(tur);
    if (!sekme.isEmpty()) s += QStringLiteral(" (") + sekme + QLatin1Char(')');
    return s;
}

void THYSecenekleri::FormActivate() {
    const bool en = d_.DilSecenek == 2;
    const bool yaz = yazdirma(Cagiran);
    if (yaz) {
        setWindowTitle(en ? QStringLiteral("PRINTER PREFERENCES") : QStringLiteral("Yazıcı seçenekleri"));
        ydTamam->setText(en ? QStringLiteral("PRINT") : QStringLiteral("YAZDIR"));
    } else {
        setWindowTitle(en ? QStringLiteral("Save as text") : QStringLiteral("Text olarak kaydet"));
        ydTamam->setText(en ? QStringLiteral("SAVE") : QStringLiteral("KAYDET"));
    }
    NTumunuSec->setText(en ? QStringLiteral("Select all") : QStringLiteral("Tümün seç"));
    NYapiBilgileri->setText(en ? QStringLiteral("Print Building info") : QStringLiteral("Yapı Bilgileri"));
    ydYaziciSec->setText(en ? QStringLiteral("PRINTERS") : QStringLiteral("YAZICI SEÇ"));
    ydVazgec->setText(en ? QStringLiteral("CANCEL") : QStringLiteral("VAZGEÇ"));
    NKararlar->setText(en ? QStringLiteral("Print conformity verdicts")
                          : QStringLiteral("Uygunluk kararlarını yazdır"));
    NImzaliKarekod->setText(en ? QStringLiteral("Signed QR code") : QStringLiteral("İmzalı karekod"));
    NBelirsizlikler->setText(belirsizlikMetni(en));
    YazdirmaDugmeleri(yaz, en ? 2 : 1, {NYapiBilgileri, NKararlar, NImzaliKarekod, NBelirsizlikler});
    GroupBox1->setTitle(SayfaBasligi(d_, 1));
    GroupBox2->setTitle(SayfaBasligi(d_, 2));
    for (int k = 1; k <= 30; ++k) {
        // Each page has its own mask: YazdirGr1 for the boxes of page 1 and YazdirGr2 for page 2.
        const bool var1 = (YazdirGr1 >> (k - 1)) & 1u, var2 = (YazdirGr2 >> (k - 1)) & 1u;
        D1[k]->setEnabled(var1);
        D2[k]->setEnabled(var2);
        if (!var1) D1[k]->setChecked(false);
        if (!var2) D2[k]->setChecked(false);
        // For a report every finished test of both pages is ticked: the weld tests of page 2 belong
        // on the certificate as much as the tension tests (the operator may untick any).
        if (yaz && var1 && (d_.KTSKayit[1][k].KayitDolu & KayitBitti)) D1[k]->setChecked(true);
        if (yaz && var2 && (d_.KTSKayit[2][k].KayitDolu & KayitBitti)) D2[k]->setChecked(true);
    }
    cikti = Cikti::Yazici;
}

void THYSecenekleri::Isaretle(std::uint32_t secili1, std::uint32_t secili2) {
    NTumunuSec->setChecked(false);
    for (int k = 1; k <= 30; ++k) {
        D1[k]->setChecked(D1[k]->isEnabled() && ((secili1 >> (k - 1)) & 1u));
        D2[k]->setChecked(D2[k]->isEnabled() && ((secili2 >> (k - 1)) & 1u));
    }
}

void THYSecenekleri::NTumunuSecClick() {
    const bool hepsi = NTumunuSec->isChecked();
    for (int k = 1; k <= 30; ++k) {
        D1[k]->setChecked(hepsi && D1[k]->isEnabled());
        D2[k]->setChecked(hepsi && D2[k]->isEnabled());
    }
}

void THYSecenekleri::ydTamamClick(Cikti c) {
    // Sonuc records which pages hold at least one chosen test: 1 for page 1, 2 for page 2, 3 for
    // both. The caller treats any non-zero value as confirmed.
    Sonuc = 0;
    YazdirGr1 = 0;
    YazdirGr2 = 0;
    for (int k = 1; k <= 30; ++k) {
        if (D1[k]->isChecked() && D1[k]->isEnabled()) {
            YazdirGr1 |= std::uint32_t(1) << (k - 1);
            Sonuc |= 1;
        }
        if (D2[k]->isChecked() && D2[k]->isEnabled()) {
            YazdirGr2 |= std::uint32_t(1) << (k - 1);
            Sonuc |= 2;
        }
    }
    // cikti is recorded even when the window then stays open; a later confirm overwrites it.
    cikti = c;
    if (Sonuc != 0) {
        accept();
        return;
    }
    // Nothing chosen: the window stays open.
    if (yazdirma(Cagiran)) BosSecim();
}

} // namespace kts::reports::ui
