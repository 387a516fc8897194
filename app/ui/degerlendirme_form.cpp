#include "app/ui/degerlendirme_form.h"

#include "app/evaluation_marks.h"
#include "app/evaluation_texts.h"
#include "app/ui/results_grid.h"
#include "model/numbers.h"
#include "platform/chart.h"
#include "platform/dialogs.h"
#include "run/sonuclar.h"
#include "run/uygunluk.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace kts::app::ui {

TDegerlendirmeForm::TDegerlendirmeForm(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), d_(d), dialogs_(dialogs) {
    FormCreate();
}

void TDegerlendirmeForm::FormCreate() {
    setObjectName(QStringLiteral("DegerlendirmeForm"));
    setFixedSize(820, 726);
    LBaslik = new QLabel(this);
    LBaslik->setGeometry(12, 8, 796, 24);
    QFont kalin = LBaslik->font();
    kalin.setBold(true);
    kalin.setPointSize(kalin.pointSize() + 2);
    LBaslik->setFont(kalin);

    Degerler = new QTableWidget(12, 7, this);
    Degerler->setObjectName(QStringLiteral("Degerler"));
    Degerler->setGeometry(12, 38, 796, 250);
    Degerler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Degerler->setSelectionMode(QAbstractItemView::NoSelection);
    Degerler->verticalHeader()->setVisible(false);
    Degerler->verticalHeader()->setDefaultSectionSize(25);
    Degerler->setColumnWidth(0, 160);
    Degerler->setColumnWidth(1, 75);
    Degerler->setColumnWidth(2, 55);
    Degerler->setColumnWidth(3, 170);
    Degerler->setColumnWidth(4, 120);
    Degerler->setColumnWidth(5, 100);
    Degerler->setColumnWidth(6, 110);
    // The uncertainty (column 6) is shown beside the value.
    Degerler->horizontalHeader()->moveSection(6, 2);
    Degerler->horizontalHeader()->setStretchLastSection(true);

    LKayitliAkma = new QLabel(this);
    LKayitliAkma->setObjectName(QStringLiteral("LKayitliAkma"));
    LKayitliAkma->setGeometry(12, 294, 796, 20);
    LHesaplananAkma = new QLabel(this);
    LHesaplananAkma->setObjectName(QStringLiteral("LHesaplananAkma"));
    LHesaplananAkma->setGeometry(12, 316, 796, 20);

    LParti = new QLabel(this);
    LParti->setObjectName(QStringLiteral("LParti"));
    LParti->setGeometry(12, 346, 796, 20);
    QFont yari = LParti->font();
    yari.setBold(true);
    LParti->setFont(yari);
    PartiTablosu = new QTableWidget(0, 9, this);
    PartiTablosu->setObjectName(QStringLiteral("PartiTablosu"));
    PartiTablosu->setGeometry(12, 370, 796, 230);
    PartiTablosu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PartiTablosu->setSelectionMode(QAbstractItemView::NoSelection);
    PartiTablosu->verticalHeader()->setVisible(false);
    PartiTablosu->verticalHeader()->setDefaultSectionSize(23);
    PartiTablosu->setColumnWidth(0, 120);
    for (int k = 1; k <= 7; ++k)
        PartiTablosu->setColumnWidth(k, k == 1 || k == 6 ? 45 : 90);
    PartiTablosu->horizontalHeader()->setStretchLastSection(true);
    LPartiNotu = new QLabel(this);
    LPartiNotu->setObjectName(QStringLiteral("LPartiNotu"));
    LPartiNotu->setGeometry(12, 606, 796, 20);
    LPartiKarari = new QLabel(this);
    LPartiKarari->setObjectName(QStringLiteral("LPartiKarari"));
    LPartiKarari->setGeometry(12, 628, 400, 22);
    LPartiKarari->setFont(yari);
    LPartiKarari->setAutoFillBackground(true);
    CPartiEgrileri = new QCheckBox(this);
    CPartiEgrileri->setObjectName(QStringLiteral("CPartiEgrileri"));
    CPartiEgrileri->setGeometry(12, 656, 500, 22);
    connect(CPartiEgrileri, &QCheckBox::toggled, this, [this](bool acik) { PartiEgrileriClick(acik); });

    BYeniden = new QPushButton(this);
    BYeniden->setObjectName(QStringLiteral("BYeniden"));
    BYeniden->setGeometry(12, 684, 180, 30);
    BKapat = new QPushButton(this);
    BKapat->setObjectName(QStringLiteral("BKapat"));
    BKapat->setGeometry(708, 684, 100, 30);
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
                                         dil("Neden bulunamadı", "Why it was not found"),
                                         dil("Uyarılar", "Warnings"), dil("± U (k = 2)", "± U (k = 2)")});
    PartiTablosu->setHorizontalHeaderLabels(
        {dil("Büyüklük", "Quantity"), QStringLiteral("n"), dil("Ortalama", "Mean"),
         dil("Std. sapma", "Std. dev."), dil("En küçük", "Min"), dil("En büyük", "Max"), QStringLiteral("k"),
         dil("Karakteristik", "Characteristic"), dil("Karar", "Verdict")});
    CPartiEgrileri->setText(dil("Partinin eğrileri ve sınırları", "Lot curves and limits"));
    // A new look at a test starts from the operator's own curves.
    if (CPartiEgrileri->isChecked()) CPartiEgrileri->setChecked(false);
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
    // The U of each value from the equipment record of the press that ran the test.
    const eval::ResultUncertainty u =
        bitti ? run::DegerlerinBelirsizligi(d_, sayfa_, *R, ev_, run::KararAyariniBul(d_)) : eval::ResultUncertainty{};
    const QList<DegerlendirmeSatiri> satirlar =
        bitti ? DegerlendirmeSatirlari(ev_, dilNo, Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator},
                                       R->IlkBoy, &u)
              : QList<DegerlendirmeSatiri>();
    Degerler->clearContents();
    Degerler->setRowCount(int(satirlar.size()));
    for (int i = 0; i < satirlar.size(); ++i) {
        const DegerlendirmeSatiri& s = satirlar[i];
        // A value with a warning keeps its number; the last column and the number's tooltip say why.
        const QString hucre[] = {s.ad, s.deger, s.birim, s.yontem, s.neden, s.uyari, s.belirsizlik};
        for (int k = 0; k < 7; ++k) {
            auto* it = new QTableWidgetItem(hucre[k]);
            if (k == 0) it->setData(Qt::UserRole, s.anahtar);
            if (k == 1) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (k == 1 && !s.uyari.isEmpty()) it->setToolTip(s.uyari);
            if (k == 4 || k == 5) it->setForeground(QColor(0xb0, 0, 0));
            if (k == 5) it->setToolTip(s.uyari);
            if (k == 6) {
                it->setTextAlignment((s.belirsizlikVar ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                if (!s.belirsizlikVar) it->setForeground(QColor(0x70, 0x70, 0x70));
                it->setToolTip(s.belirsizlik);
            }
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
    // Input no steel gives is said above the values' own warnings.
    if (bitti) {
        const QString girdi = PlausibilityText(ev_, dilNo);
        if (!girdi.isEmpty())
            LHesaplananAkma->setText(LHesaplananAkma->text() + QStringLiteral("  ⚠ ") + girdi);
    }
    const bool calisiyor = DeneyCalisiyor && DeneyCalisiyor();
    BYeniden->setEnabled(akmaVar && !calisiyor);
    PartiDoldur();
}

namespace {
QString OzellikAdi(eval::Property p, bool en) {
    auto t = [en](const char* tr, const char* e) { return QString::fromUtf8(en ? e : tr); };
    switch (p) {
    case eval::Property::Re:
        return t("Akma Re", "Yield Re");
    case eval::Property::Rm:
        return t("Çekme Rm", "Tensile Rm");
    case eval::Property::RmRe:
        return QStringLiteral("Rm/Re");
    case eval::Property::ReActNom:
        return QStringLiteral("Re,act/Re,nom");
    case eval::Property::A:
        return t("Kopma uzaması A", "Elongation A");
    case eval::Property::Agt:
        return QStringLiteral("Agt");
    case eval::Property::Mass:
        return t("Kütle", "Mass");
    case eval::Property::ProofLoad:
        return t("Deneme yükü", "Proof load");
    case eval::Property::WeldShear:
        return t("Kayma kuvveti", "Shear force");
    }
    return {};
}

void Renklendir(QLabel* l, std::optional<eval::Verdict> v) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, v ? KararRengi(*v) : QPalette().color(QPalette::Window));
    if (v) p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
}
} // namespace

void TDegerlendirmeForm::PartiDoldur() {
    const bool en = d_.DilSecenek == 2;
    PartiTablosu->clearContents();
    PartiTablosu->setRowCount(0);
    LPartiNotu->clear();
    LPartiKarari->clear();
    Renklendir(LPartiKarari, std::nullopt);
    const bool gecerli = sayfa_ >= 1 && sayfa_ <= SayfaSayisi && slot_ >= 1 && slot_ <= KullanilanSlot;
    const run::Parti* parti = nullptr;
    run::SayfaUygunlugu u;
    if (gecerli) {
        u = run::SayfaUygunlugunuBul(d_, sayfa_);
        for (const run::Parti& p : u.partiler)
            if (std::find(p.slotlar.begin(), p.slotlar.end(), slot_) != p.slotlar.end()) parti = &p;
    }
    CPartiEgrileri->setEnabled(parti && Grafik);
    if (!parti) {
        LParti->setText(dil("Parti: değerlendirilmiş bir deney yok", "Lot: no judged test"));
        return;
    }
    QStringList deneyler;
    for (int k : parti->slotlar)
        deneyler << QString::number(k);
    const eval::LotVerdict& L = parti->karar;
    LParti->setText(
        dil("Parti: Ø%1 mm, %2 — %3 numune (deney %4)", "Lot: Ø%1 mm, %2 — %3 specimens (tests %4)")
            .arg(F("0.0", parti->cap),
                 parti->malzeme.trimmed().isEmpty() ? QStringLiteral("—") : parti->malzeme)
            .arg(L.specimens)
            .arg(deneyler.join(QStringLiteral(", "))));
    PartiTablosu->setRowCount(int(L.stats.size()));
    for (int i = 0; i < int(L.stats.size()); ++i) {
        const eval::PropertyStats& s = L.stats[std::size_t(i)];
        QStringList h{OzellikAdi(s.property, en), QString::number(s.n)};
        if (s.n > 0)
            h << F("0.00", s.mean) << F("0.00", s.sd) << F("0.00", s.min) << F("0.00", s.max);
        else
            h << QString() << QString() << QString() << QString();
        const bool kar = s.characteristic.has_value();
        h << (kar ? F("0.000", s.k) : QString()) << (kar ? F("0.00", *s.characteristic) : QString())
          << (kar ? eval::verdictText(s.judgement.verdict, en) : QString());
        for (int k = 0; k < h.size(); ++k) {
            auto* it = new QTableWidgetItem(h[k]);
            if (k > 0 && k < 8) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (kar && (k == 7 || k == 8)) {
                it->setBackground(KararRengi(s.judgement.verdict));
                it->setForeground(QColor(Qt::black));
                it->setToolTip(KararIpucu(s.judgement, {}, parti->malzeme, d_.DilSecenek,
                                          Ayiraclar{d_.DecimalSeparator, d_.ThousandSeparator}));
            }
            PartiTablosu->setItem(i, k, it);
        }
    }
    const QString kural = eval::ruleText(u.kural, en);
    LPartiNotu->setText(
        kural + QStringLiteral(". ") +
        (L.statistical ? dil("15 ve üzeri numune: parti tek tek değerlere ve karakteristik değerlere göre "
                            "değerlendirildi (%90 güven)",
                            "15 or more specimens: the lot is judged on its individual and its "
                            "characteristic values (90 % confidence)")
                      : dil("15'ten az numune: parti tek tek değerlere göre değerlendirildi",
                            "Fewer than 15 specimens: the lot is judged on its individual values")) +
        (L.statistical ? dil("; karakteristik değerler ürün standardının kendi kuralıyla",
                             "; the characteristic values by the product standard's own rule")
                       : QString()));
    LPartiKarari->setText(dil("Parti kararı: %1", "Lot verdict: %1").arg(eval::verdictText(L.overall, en)));
    Renklendir(LPartiKarari, L.overall);
}

void TDegerlendirmeForm::PartiEgrileriClick(bool acik) {
    if (!Grafik) return;
    if (acik)
        drawLotOverlay(*Grafik, lotOverlay(d_, sayfa_, slot_));
    else
        clearLotOverlay(d_, *Grafik);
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
