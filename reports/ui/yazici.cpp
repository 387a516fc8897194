/*
 * Drives printing and text export of reports from the main window. Before each showing, the owned
 * options windows are filled with the masks of filled test slots. They are shown through the
 * replaceable goster, and the chosen tests and options are turned into a RaporIstegi. Cikart then
 * draws that request to the shared high-resolution printer, a PDF file or a print preview, and any
 * failure or warning is reported through the dialogs service. A signing key is loaded only when a
 * signed QR code is asked for, and then kept for the rest of the object's life.
 */
#include "reports/ui/yazici.h"

#include "model/exports.h"
#include "platform/dialogs.h"
#include "platform/ui/painter_canvas.h"
#include "reports/signed_qr.h"
#include "reports/verdict_lines.h"
#include "sign/key.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kts::reports::ui {

TYazici::TYazici(Definitions& d, platform::Dialogs& dialogs, QWidget* parent)
    : QObject(parent), d_(d), dialogs_(dialogs), parent_(parent),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // The same printer object is handed to both windows, so a printer chosen with their printer
    // button is the one Cikart prints to.
    platform::ui::PrinterCanvas::PreparePrinter(*printer_);
    YSecenekleri = new TYSecenekleri(d_, printer_.get(), parent, &dialogs_);
    HYSecenekleri = new THYSecenekleri(d_, printer_.get(), parent, &dialogs_);
    // goster is the single point where windows are shown; the default runs each one modally and
    // returns its exec result.
    goster = [](QDialog& w) { return w.exec(); };
}

TYazici::~TYazici() = default;

QString TYazici::dilde(const char* turkce, const char* english) const {
    return QString::fromUtf8(d_.DilSecenek == 2 ? english : turkce);
}

// For example, with Test.Tab 1 and Test.Index 4 on page 1, and slot 4 filled, the result is 1 << 3
// = 8. If the slot is empty, the tab differs or the index is outside 1..30, the result is 0, so
// nothing is preselected.
std::uint32_t TYazici::SeciliDeney(int sayfa) const {
    // The test selected in the results table, when it is on this page and holds a test.
    const int k = d_.Test.Index;
    if (d_.Test.Tab != sayfa || k < 1 || k > 30) return 0;
    return (DoluSlotlar(d_, sayfa) >> (k - 1)) & 1u ? std::uint32_t(1) << (k - 1) : 0;
}

void TYazici::PrintButonClick(const QStringList& notlar) {
    const RaporTuru tur = RaporTuruBul(d_);
    if (tur == RaporTuru::Yok) {
        dialogs_.Mesaj(RaporYokMesaji(d_)); // the reason there is no report
        return;
    }
    RaporIstegi istek;
    Cikti cikti = Cikti::Yazici;
    bool imzali = false;
    if (tur == RaporTuru::Hasir) {
        // Each opening gets fresh masks of the filled slots, so boxes of tests added or removed
        // since the last print follow the data.
        HYSecenekleri->YazdirGr1 = DoluSlotlar(d_, 1);
        HYSecenekleri->YazdirGr2 = DoluSlotlar(d_, 2);
        // Page 3 has no boxes in the window; its mask goes into the request as it was given here.
        HYSecenekleri->YazdirGr3 = DoluSlotlar(d_, 3);
        HYSecenekleri->Cagiran = CagiranYazici;
        HYSecenekleri->Sonuc = 0;
        HYSecenekleri->FormActivate();
        HYSecenekleri->Isaretle(SeciliDeney(1), SeciliDeney(2));
        goster(*HYSecenekleri);
        // Sonuc stays 0 when the window is cancelled or closed, and then nothing is output.
        if (HYSecenekleri->Sonuc == 0) return;
        istek.secim[1] = HYSecenekleri->YazdirGr1;
        istek.secim[2] = HYSecenekleri->YazdirGr2;
        istek.secim[3] = HYSecenekleri->YazdirGr3;
        istek.kararlar = HYSecenekleri->NKararlar->isChecked();
        istek.belirsizlikler = HYSecenekleri->NBelirsizlikler->isChecked();
        imzali = HYSecenekleri->NImzaliKarekod->isChecked();
        cikti = HYSecenekleri->cikti;
    } else {
        YSecenekleri->YazdirGr = DoluSlotlar(d_, 1);
        YSecenekleri->Cagiran = CagiranYazici;
        YSecenekleri->Sonuc = 0;
        YSecenekleri->FormActivate();
        YSecenekleri->Isaretle(SeciliDeney(1));
        goster(*YSecenekleri);
        if (YSecenekleri->Sonuc == 0) return;
        istek.secim[1] = YSecenekleri->YazdirGr;
        istek.kararlar = YSecenekleri->NKararlar->isChecked();
        istek.belirsizlikler = YSecenekleri->NBelirsizlikler->isChecked();
        imzali = YSecenekleri->NImzaliKarekod->isChecked();
        cikti = YSecenekleri->cikti;
    }
    // The signer is fetched only for a signed print. If the key cannot be loaded, imzaci has
    // already shown the error and the print stops before anything is drawn.
    if (imzali && !(istek.veren = imzaci())) return;
    istek.notlar = notlar;
    Cikart(cikti, istek);
}

QString TYazici::AnahtarYolu() const {
    // A non-empty AnahtarDosyasi takes precedence over the key file named in the configuration.
    return sign::KeyPath(AnahtarDosyasi.isEmpty() ? d_.CfgKayit.KeyFile : AnahtarDosyasi);
}

AnahtarlaVeren* TYazici::imzaci() {
    // The key is loaded or created once. Later signed prints reuse the same signer, even if
    // AnahtarDosyasi changes afterwards.
    if (veren_) return veren_.get();
    auto k = sign::SigningKey::LoadOrCreate(AnahtarYolu());
    if (!k.key) {
        dialogs_.Hata(dilde("Laboratuvar anahtarı kullanılamıyor; imzalı karekod basılamaz:\r",
                            "The laboratory key cannot be used; no signed QR code can be printed:\r") +
                      k.error);
        return nullptr;
    }
    anahtar_ = std::move(k.key);
    veren_ = std::make_unique<AnahtarlaVeren>(*anahtar_);
    // VereniBagla, when set, is called once with the new signer and its key.
    if (VereniBagla) VereniBagla(*veren_, *anahtar_);
    return veren_.get();
}

bool TYazici::yaz(platform::Canvas& canvas, const RaporIstegi& istek, const std::function<QString()>& hataMetni) {
    const RaporSonucu r = RaporCiz(canvas, d_, istek);
    if (!r.cizildi) {
        // The message is chosen in order: first the output-specific text (for the printer, from
        // yaziciHatasi), then the drawing error, and finally a generic sentence.
        QString metin = hataMetni ? hataMetni() : QString();
        if (metin.isEmpty()) metin = r.hata;
        dialogs_.Hata(metin.isEmpty() ? dilde("Rapor basılamadı.", "The report could not be printed.") : metin);
        return false;
    }
    if (!r.uyarilar.isEmpty())
        dialogs_.Mesaj(dilde("Rapor sayfası:", "The report page:") + QLatin1Char('\n') +
                       r.uyarilar.join(QLatin1Char('\n')));
    return true;
}

QString TYazici::yaziciHatasi(const platform::ui::PrinterCanvas& canvas) const {
    using Failure = platform::ui::PrinterCanvas::Failure;
    const QString ad = canvas.printerName().isEmpty() ? dilde("yazıcı seçilmemiş", "no printer chosen")
                                                      : canvas.printerName();
    switch (canvas.failure()) {
    case Failure::NotStarted:
        return dilde("Yazdırma başlatılamadı (%1).\rYazıcının kurulu ve açık olduğunu denetleyin ya da "
                     "raporu PDF… ile dosyaya kaydedin.",
                     "Printing could not be started (%1).\rCheck that the printer is installed and on, or "
                     "save the report to a file with PDF….")
            .arg(ad);
    case Failure::NotSent:
        return dilde("Sayfa yazıcıya gönderilemedi (%1).", "The page could not be sent to the printer (%1).").arg(ad);
    case Failure::None: break;
    }
    // None yields an empty string, so yaz falls back to the drawing error.
    return {};
}

bool TYazici::Cikart(Cikti cikti, const RaporIstegi& istek) {
    switch (cikti) {
    case Cikti::Yazici: {
        platform::ui::PrinterCanvas canvas(*printer_);
        return yaz(canvas, istek, [&] { return yaziciHatasi(canvas); });
    }
    case Cikti::Pdf: {
        // The suggested name is the open file's name with .pdf in its folder; for example, a file
        // named x.kts suggests x.pdf. When no file is open, the name Yeni.kts is used.
        const QFileInfo kitap(d_.KtsDosyaAdi.isEmpty() ? QStringLiteral("Yeni.kts") : d_.KtsDosyaAdi);
        const QString oneri = QDir(kitap.path()).filePath(kitap.completeBaseName() + QStringLiteral(".pdf"));
        QString dosya = dialogs_.KaydedilecekDosya(
            dilde("PDF olarak kaydet", "Save as PDF"),
            dilde("PDF dosyaları (*.pdf)|*.pdf", "PDF files (*.pdf)|*.pdf"), oneri, QStringLiteral("pdf"));
        if (dosya.isEmpty()) return false;
        // The extension is added only when the chosen name has none; a name with another extension
        // is kept as typed.
        if (QFileInfo(dosya).suffix().isEmpty()) dosya += QStringLiteral(".pdf");
        platform::ui::PdfCanvas canvas(dosya);
        return yaz(canvas, istek);
    }
    case Cikti::Onizleme: {
        QPrintPreviewDialog onizleme(printer_.get(), parent_);
        onizleme.setWindowTitle(dilde("Rapor önizleme", "Report preview"));
        onizleme.resize(900, 1000);
        bool hataVar = false;
        connect(&onizleme, &QPrintPreviewDialog::paintRequested, &onizleme, [&](QPrinter* p) {
            platform::ui::PrinterCanvas canvas(*p);
            const RaporSonucu r = RaporCiz(canvas, d_, istek);
            // The preview asks for pages again whenever it repaints. hataVar makes sure the first
            // failure is shown once, and it becomes the return value.
            if (!r.cizildi && !hataVar) {
                hataVar = true;
                dialogs_.Hata(r.hata);
            }
        });
        goster(onizleme);
        return !hataVar;
    }
    }
    return false;
}

void TYazici::TextkaydetClick() {
    // The text export uses only the one-page window and page 1. Isaretle is not called, so the
    // boxes keep their ticks from the previous use, apart from those of missing tests, which
    // FormActivate clears.
    YSecenekleri->YazdirGr = DoluSlotlar(d_, 1);
    YSecenekleri->Cagiran = CagiranTextKaydet;
    YSecenekleri->Sonuc = 0;
    YSecenekleri->FormActivate();
    goster(*YSecenekleri);
    if (YSecenekleri->Sonuc == 0) return;
    const Secim secim = GecerliSecim(d_, 1, YSecenekleri->YazdirGr);
    QString dosya = dialogs_.KaydedilecekDosya(
        QString(), QStringLiteral("Text dosyaları (*.txt)|*.txt|Tüm dosyalar(*.*)|*.*"), QString(),
        QStringLiteral("txt"));
    if (dosya.isEmpty()) return;
    if (QFileInfo(dosya).suffix().isEmpty()) dosya += QStringLiteral(".txt");
    if (QFileInfo::exists(dosya)) {
        const bool en = d_.DilSecenek == 2;
        const auto c =
            dialogs_.EvetHayirVazgec(en ? QStringLiteral("Warning") : QStringLiteral("Uyarı"),
                                     en ? QStringLiteral(" Do you want to overwrite the existing file ?")
                                        : QStringLiteral(" Dosya mevcut üstüne yazmak istiyormusunuz ?"));
        // Any answer but yes, cancel included, leaves the existing file untouched.
        if (c != platform::Dialogs::Cevap::Evet) return;
    }
    DosyaHatasi hata;
    const SlotMetinleri kararlar = KararMetinleri(d_, 1, secim);
    if (!TextDosyaKaydet(d_, dosya, 1, secim, &hata, &kararlar)) dialogs_.Hata(hata.metin());
}

} // namespace kts::reports::ui
