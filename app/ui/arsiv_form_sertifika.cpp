// The archive window's certificates: those issued for the selected test, and a certificate printed
// again from the archive alone, through the page kts-tool archive certificate draws.
#include "app/ui/arsiv_form.h"

#include "platform/dialogs.h"
#include "platform/ui/painter_canvas.h"
#include "reports/archive_page.h"
#include "sign/payload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace kts::app::ui {

void TArsivForm::SertifikaKur() {
    auto* sayfa = new QWidget;
    Sertifikalar = new QTableWidget(0, 4, sayfa);
    Sertifikalar->setObjectName(QStringLiteral("Sertifikalar"));
    Sertifikalar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Sertifikalar->setSelectionBehavior(QAbstractItemView::SelectRows);
    Sertifikalar->setSelectionMode(QAbstractItemView::SingleSelection);
    Sertifikalar->verticalHeader()->setVisible(false);
    Sertifikalar->horizontalHeader()->setStretchLastSection(true);
    Sertifikalar->setGeometry(4, 4, 1064, 546);
    const int genislik[4] = {300, 170, 300, 200};
    for (int k = 0; k < 4; ++k)
        Sertifikalar->setColumnWidth(k, genislik[k]);
    Sekmeler->addTab(sayfa, QString());
    BSertifika = new QPushButton(this);
    BSertifika->setObjectName(QStringLiteral("BSertifika"));
    BSertifika->setGeometry(804, 696, 176, 32);
    BSertifika->setAutoDefault(false);
    connect(BSertifika, &QPushButton::clicked, this, [this] { BSertifikaClick(); });
}

void TArsivForm::SertifikaYazilari() {
    Sekmeler->setTabText(Sekmeler->indexOf(Sertifikalar->parentWidget()),
                         dil("Sertifikalar", "Certificates"));
    Sertifikalar->setHorizontalHeaderLabels({dil("Sertifika no", "Certificate id"),
                                             dil("Verildiği", "Issued"), dil("Yerine geçtiği", "Replaces"),
                                             dil("Anahtar", "Key")});
    BSertifika->setText(dil("Sertifikayı PDF bas...", "Certificate to PDF..."));
}

void TArsivForm::SertifikalariDoldur() {
    Sertifikalar->setRowCount(0);
    sertifikalar_.clear();
    const int r = Sonuclar->currentRow();
    if (r < 0 || r >= int(sonuclar_.size())) return;
    archive::Archive* a = Arsiv();
    if (!a) return;
    QString neden;
    auto liste = a->certificatesOf(sonuclar_[std::size_t(r)].identity, &neden);
    if (!liste) {
        ArsivHatasi("Deneyin sertifikaları okunamadı", "The test's certificates could not be read", neden,
                    a->lastFault());
        return;
    }
    sertifikalar_ = std::move(*liste);
    Sertifikalar->setRowCount(int(sertifikalar_.size()));
    for (int i = 0; i < int(sertifikalar_.size()); ++i) {
        const archive::IssuedCertificate& c = sertifikalar_[std::size_t(i)];
        const QStringList hucreler = {
            c.id, c.issuedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")), c.replaces, c.keyId};
        for (int k = 0; k < hucreler.size(); ++k)
            Sertifikalar->setItem(i, k, new QTableWidgetItem(hucreler[k]));
    }
}

void TArsivForm::BSertifikaClick() {
    const int r = Sonuclar->currentRow();
    if (r < 0 || r >= int(sonuclar_.size())) {
        dialogs_.Mesaj(dil("Önce listeden bir deney seçin.", "Choose a test of the list first."));
        return;
    }
    const archive::TestEntry e = sonuclar_[std::size_t(r)];
    archive::Archive* a = Arsiv();
    if (!a) return;
    const int s = Sertifikalar->currentRow();
    const archive::IssuedCertificate* secilen = s >= 0 && s < int(sertifikalar_.size())
                                                    ? &sertifikalar_[std::size_t(s)]
                                                : sertifikalar_.empty() ? nullptr
                                                                        : &sertifikalar_.front();
    std::optional<sign::SignedCertificate> verilmis;
    if (secilen && !(verilmis = archive::signedOf(*secilen))) {
        dialogs_.Hata(dil("%1 sertifikasının saklanan içeriği okunamıyor.",
                          "The stored content of certificate %1 cannot be read.")
                          .arg(secilen->id));
        return;
    }
    QString oneri = secilen ? secilen->id : e.specimen;
    oneri.replace(u'/', u'-');
    QString dosya = dialogs_.KaydedilecekDosya(
        dil("Sertifikayı PDF olarak kaydet", "Save the certificate as PDF"),
        dil("PDF dosyaları (*.pdf)|*.pdf", "PDF files (*.pdf)|*.pdf"),
        QDir(klasor_).filePath(oneri + QStringLiteral(".pdf")), QStringLiteral("pdf"));
    if (dosya.isEmpty()) return;
    if (QFileInfo(dosya).suffix().isEmpty()) dosya += QStringLiteral(".pdf");

    // Every test the certificate printed, each in its page and slot, from the archive's records.
    std::vector<std::unique_ptr<KayitData>> kayitlar;
    std::vector<reports::ArsivKaydi> sayfa;
    for (const QString& kimlik : secilen ? secilen->tests : QStringList{e.identity}) {
        QString neden;
        const auto t = a->test(kimlik, &neden);
        auto R = t ? archive::recordOf(*t) : nullptr;
        if (!R) {
            dialogs_.Hata(dil("Arşivde %1 deneyinin kaydı yok; sertifika basılamaz.",
                              "The archive holds no record of test %1; the certificate cannot be printed.")
                              .arg(kimlik.left(12)) +
                          (neden.isEmpty() ? QString() : QStringLiteral("\r") + neden));
            return;
        }
        sayfa.push_back({R.get(), t->page, t->slot});
        kayitlar.push_back(std::move(R));
    }
    std::stable_sort(sayfa.begin(), sayfa.end(),
                     [](const reports::ArsivKaydi& x, const reports::ArsivKaydi& y) {
                         return std::pair(x.page, x.slot) < std::pair(y.page, y.slot);
                     });
    auto d = std::make_unique<Definitions>();
    d->CfgKayit = d_.CfgKayit;
    d->DilSecenek = d_.DilSecenek;
    d->DecimalSeparator = d_.DecimalSeparator;
    d->ThousandSeparator = d_.ThousandSeparator;
    std::unique_ptr<reports::SaklananSertifika> veren;
    if (verilmis) veren = std::make_unique<reports::SaklananSertifika>(*verilmis);
    QString hata;
    std::optional<reports::RaporSonucu> sonuc;
    {
        platform::ui::PdfCanvas pdf(dosya);
        sonuc = reports::ArsivSayfasiCiz(pdf, *d, sayfa, veren.get(), &hata);
    }
    if (!sonuc || !sonuc->cizildi) {
        dialogs_.Hata(!sonuc ? hata
                      : sonuc->hata.isEmpty()
                          ? dil("Sertifika yazılamadı.", "The certificate was not written.")
                          : sonuc->hata);
        return;
    }
    if (veren && !veren->verdi()) {
        // Never a page that carries another content than the certificate it names.
        QFile::remove(dosya);
        dialogs_.Hata(sonuc->uyarilar.join(QLatin1Char('\n')));
        return;
    }
    if (!sonuc->uyarilar.isEmpty())
        dialogs_.Mesaj(dil("Sertifika sayfası:", "The certificate page:") + QLatin1Char('\n') +
                       sonuc->uyarilar.join(QLatin1Char('\n')));
    LSayi->setText((secilen ? dil("%1 sertifikası %2 dosyasına yazıldı", "Certificate %1 written to %2")
                                  .arg(secilen->id, dosya)
                            : dil("Deneyin sayfası (imzasız) %1 dosyasına yazıldı",
                                  "The test's page (unsigned) written to %1")
                                  .arg(dosya)));
}

} // namespace kts::app::ui
