#include "app/ui/degerlendirme_form.h"

#include "app/evaluation_texts.h"
#include "model/numbers.h"
#include "platform/dialogs.h"
#include "run/sonuclar.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace kts::app::ui {

TDegerlendirmeForm::TDegerlendirmeForm(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    FormCreate();
}

void TDegerlendirmeForm::FormCreate() {
    setObjectName(QStringLiteral("DegerlendirmeForm"));
    setFixedSize(820, 470);
    LBaslik = new QLabel(this);
    LBaslik->setGeometry(12, 8, 796, 24);
    QFont kalin = LBaslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LBaslik->setFont(kalin);

    Degerler = new QTableWidget(12, 5, this);
    Degerler->setObjectName(QStringLiteral("Degerler"));
    Degerler->setGeometry(12, 38, 796, 330);
    Degerler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Degerler->setSelectionMode(QAbstractItemView::NoSelection);
    Degerler->verticalHeader()->setVisible(false);
    Degerler->verticalHeader()->setDefaultSectionSize(25);
    Degerler->setColumnWidth(0, 200);
    Degerler->setColumnWidth(1, 90);
    Degerler->setColumnWidth(2, 60);
    Degerler->setColumnWidth(3, 210);
    Degerler->horizontalHeader()->setStretchLastSection(true);

    LKayitliAkma = new QLabel(this);
    LKayitliAkma->setObjectName(QStringLiteral("LKayitliAkma"));
    LKayitliAkma->setGeometry(12, 376, 796, 20);
    LHesaplananAkma = new QLabel(this);
    LHesaplananAkma->setObjectName(QStringLiteral("LHesaplananAkma"));
    LHesaplananAkma->setGeometry(12, 398, 796, 20);

    BYeniden = new QPushButton(this);
    BYeniden->setObjectName(QStringLiteral("BYeniden"));
    BYeniden->setGeometry(12, 428, 180, 30);
    BKapat = new QPushButton(this);
    BKapat->setObjectName(QStringLiteral("BKapat"));
    BKapat->setGeometry(708, 428, 100, 30);
    BKapat->setDefault(true);
    connect(BYeniden, &QPushButton::clicked, this, [this] { BYenidenClick(); });
    connect(BKapat, &QPushButton::clicked, this, &QDialog::accept);
}

QString TDegerlendirmeForm::dil(const char* tr, const char* en) const {
    return QString::fromUtf8(d_.DilSecenek == 2 ? en : tr);
}

QString TDegerlendirmeForm::F(const char* desen, double v) const {
    return FormatFloat(QString::fromLatin1(desen), v, Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator});
}

void TDegerlendirmeForm::Goster(int sayfa, int slot) {
    FormActivate(sayfa, slot);
    exec();
}

void TDegerlendirmeForm::FormActivate(int sayfa, int slot) {
    sayfa_ = sayfa;
    slot_ = slot;
    setWindowTitle(dil("Değerlendirme", "Evaluation"));
    BYeniden->setText(dil("Yeniden değerlendir", "Re-evaluate"));
    BKapat->setText(dil("Kapat", "Close"));
    Degerler->setHorizontalHeaderLabels({dil("Büyüklük", "Quantity"), dil("Değer", "Value"),
                                         dil("Birim", "Unit"), dil("Nasıl bulundu", "How it was found"),
                                         dil("Neden bulunamadı", "Why it was not found")});
    Doldur();
}

void TDegerlendirmeForm::Doldur() {
    const bool gecerli = sayfa_ >= 1 && sayfa_ <= SayfaSayisi && slot_ >= 1 && slot_ <= KullanilanSlot;
    const KayitData* R = gecerli ? &d_.KTSKayit[sayfa_][slot_] : nullptr;
    const bool bitti = R && (R->KayitDolu & KayitBitti) != 0;
    LBaslik->setText(gecerli ? dil("Deney %1: değerlendirme", "Test %1: evaluation").arg(slot_)
                             : dil("Seçili deney yok", "No test selected"));
    ev_ = R ? run::Degerlendir(d_, sayfa_, *R) : eval::Evaluation{};

    const int dilNo = d_.DilSecenek;
    const QList<DegerlendirmeSatiri> satirlar =
        bitti ? DegerlendirmeSatirlari(ev_, dilNo, Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator})
              : QList<DegerlendirmeSatiri>();
    Degerler->clearContents();
    Degerler->setRowCount(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i) {
        const DegerlendirmeSatiri& s = satirlar[i];
        const QString hucre[] = {s.ad, s.deger, s.birim, s.yontem, s.neden};
        for (int k = 0; k < 5; ++k) {
            auto* it = new QTableWidgetItem(hucre[k]);
            if (k == 0) it->setData(Qt::UserRole, s.anahtar);
            if (k == 1) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (k == 4) it->setForeground(QColor(0xb0, 0, 0));
            Degerler->setItem(i, k, it);
        }
    }

    const bool akmaVar = bitti && ev_.kind != eval::Kind::ForceOnly;
    if (akmaVar) {
        const QString birim = AkmaBirimi(ev_.kind);
        LKayitliAkma->setText(
            dil("Kayıtlı akma: %1 %2 (%3)", "Stored yield: %1 %2 (%3)")
                .arg(F("0.00", R->Akma), birim, run::AkmaKaynagiMetni(run::AkmaKaynagiOku(*R), dilNo)));
        LHesaplananAkma->setText(
            ev_.Re ? dil("Yeniden hesaplanan Re: %1 %2 (%3)", "Recomputed Re: %1 %2 (%3)")
                         .arg(F("0.00", *ev_.Re), birim, MethodText(ev_.Re.method, dilNo))
                   : dil("Yeniden hesaplanan Re: bulunamadı (%1)", "Recomputed Re: not found (%1)")
                         .arg(ReasonText(ev_.Re.reason, dilNo)));
    } else {
        LKayitliAkma->setText(
            bitti ? QString()
                  : dil("Bu sütunda bitmiş bir deney yok.", "This column holds no finished test."));
        LHesaplananAkma->clear();
    }
    const bool calisiyor = DeneyCalisiyor && DeneyCalisiyor();
    BYeniden->setEnabled(akmaVar && !calisiyor);
}

void TDegerlendirmeForm::BYenidenClick() {
    if (!BYeniden->isEnabled()) return;
    if (DeneyCalisiyor && DeneyCalisiyor()) return;
    const KayitData& R = d_.KTSKayit[sayfa_][slot_];
    const QString birim = AkmaBirimi(ev_.kind);
    const QString yeni = ev_.Re
                             ? QStringLiteral("%1 %2").arg(F("0.00", *ev_.Re), birim)
                             : dil("(bulunamadı: kayıtlı akma kalır)", "(not found: the stored yield stays)");
    const QString soru = dil("Deney %1: kayıtlı akma %2 %3 (%4), yeniden hesaplanan %5 ile değiştirilsin mi? "
                             "Diğer sonuçlar da eğriden yeniden hesaplanır.",
                             "Test %1: replace the stored yield %2 %3 (%4) with the recomputed %5? "
                             "The other results are worked out from the curve again too.")
                             .arg(slot_)
                             .arg(F("0.00", R.Akma), birim,
                                  run::AkmaKaynagiMetni(run::AkmaKaynagiOku(R), d_.DilSecenek), yeni);
    if (!dialogs_.EvetHayir(dil("Yeniden değerlendir", "Re-evaluate"), soru)) return;
    run::SonuclariYaz(d_, sayfa_, slot_, run::AkmaPolitikasi::Otomatik);
    d_.DosyaDegisti = true;
    if (SonuclarDegisti) SonuclarDegisti(sayfa_, slot_);
    Doldur();
}

} // namespace kts::app::ui
