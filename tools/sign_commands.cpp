#include "tools/sign_commands.h"

#include "model/config.h"
#include "model/definitions.h"
#include "reports/signed_qr.h"
#include "sign/key.h"
#include "sign/payload.h"
#include "tools/command_helpers.h"
#include "tools/tool_output.h"

#include <QFileInfo>
#include <QSaveFile>

// zxing-cpp 1.4 gives the text as UTF-8 with this set (its next releases always do).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <poppler-qt6.h>

#include <algorithm>
#include <memory>

namespace kts::tools {
namespace {

int kullanim(QIODevice& err, const QString& neden) {
    HataSatiri(err, neden);
    err.write(
        "usage: kts-tool keys create [--key FILE]\n"
        "       kts-tool keys export OUT.pub [--key FILE]\n"
        "       kts-tool verify (--qr TEXT | --image SCAN.png | CERT.pdf) --key FILE.pub [--lang tr|en]\n");
    return 2;
}

void yaz(QIODevice& out, const QString& s) {
    out.write(s.toUtf8() + '\n');
}

QString Ayiklanmis(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (!c.isSpace()) out += c;
    return out;
}

} // namespace

int KeysCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    QStringList a = args;
    QString keyFile;
    bool keyVar = false;
    if (!secenek(a, QStringLiteral("--key"), &keyFile, &keyVar))
        return kullanim(err, QStringLiteral("--key needs one file"));
    if (a.isEmpty()) return kullanim(err, QStringLiteral("keys needs create or export"));
    // As the program finds it: --key, else the configuration's key file, else the working folder's.
    QString configured = keyFile;
    if (!keyVar && QFileInfo::exists(QStringLiteral("kts812.cfg"))) {
        auto d = std::make_unique<Definitions>();
        if (CfgFileRead(*d, QStringLiteral("kts812.cfg"))) configured = d->CfgKayit.KeyFile;
    }
    const QString path = sign::KeyPath(configured);
    if (a[0] == u"create" && a.size() == 1) {
        const auto r = sign::SigningKey::Create(path);
        if (!r.key) {
            HataSatiri(err, r.error);
            return 1;
        }
        yaz(out, QStringLiteral("key id %1 in %2").arg(r.key->keyId(), path));
        return 0;
    }
    if (a[0] == u"export" && a.size() == 2) {
        const auto r = sign::SigningKey::Load(path);
        if (!r.key) {
            HataSatiri(err, r.error);
            return 1;
        }
        sign::PublicKeyFile pub;
        pub.key = r.key->publicKey();
        pub.keyId = r.key->keyId();
        QSaveFile f(a[1]);
        if (!f.open(QIODevice::WriteOnly) || f.write(sign::PublicKeyFileText(pub)) < 0 || !f.commit()) {
            HataSatiri(err, a[1] + QStringLiteral(": ") + f.errorString());
            return 1;
        }
        yaz(out, QStringLiteral("key id %1 written to %2").arg(pub.keyId, a[1]));
        return 0;
    }
    return kullanim(err, QStringLiteral("keys takes create, or export and one file"));
}

QString QrOfImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage gri = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    const ZXing::ImageView view(gri.constBits(), gri.width(), gri.height(), ZXing::ImageFormat::Lum,
                                int(gri.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    if (!r.isValid()) return {};
    return QString::fromStdString(r.text());
}

bool PdfOku(const QString& path, PdfIcerigi* out, QString* error) {
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc || doc->isLocked() || doc->numPages() < 1) {
        *error = path + QStringLiteral(": not a readable PDF");
        return false;
    }
    out->karekod = doc->info(QString::fromLatin1(reports::KarekodAnahtari));
    const std::unique_ptr<Poppler::Page> page = doc->page(0);
    if (!page) {
        *error = path + QStringLiteral(": the page cannot be read");
        return false;
    }
    struct Kelime {
        QRectF kutu;
        QString metin;
    };
    std::vector<Kelime> kelimeler;
    for (const auto& box : page->textList())
        kelimeler.push_back({box->boundingBox(), box->text()});
    std::sort(kelimeler.begin(), kelimeler.end(),
              [](const Kelime& a, const Kelime& b) { return a.kutu.center().y() < b.kutu.center().y(); });
    // Words whose middles lie within a third of a line of the line's first word are one line.
    std::vector<std::vector<Kelime>> satirlar;
    double merkez = 0, boy = 0;
    for (const Kelime& k : kelimeler) {
        if (satirlar.empty() || k.kutu.center().y() - merkez > 0.35 * std::max(boy, k.kutu.height())) {
            satirlar.emplace_back();
            merkez = k.kutu.center().y();
            boy = k.kutu.height();
        }
        satirlar.back().push_back(k);
    }
    out->satirlar.clear();
    for (auto& s : satirlar) {
        std::stable_sort(s.begin(), s.end(),
                         [](const Kelime& a, const Kelime& b) { return a.kutu.left() < b.kutu.left(); });
        QStringList w;
        for (const Kelime& k : s)
            w << k.metin;
        out->satirlar << w.join(u' ');
    }
    return true;
}

QString EksikSatir(const sign::CertificateContent& content, const QStringList& satirlar) {
    QStringList ayik;
    for (const QString& s : satirlar)
        ayik << Ayiklanmis(s);
    for (const sign::CertificateTest& t : content.tests) {
        const QString beklenen = Ayiklanmis(QString::number(t.slot) + t.values.join(QString()));
        const bool var =
            std::any_of(ayik.begin(), ayik.end(), [&](const QString& s) { return s.startsWith(beklenen); });
        if (!var) return QString::number(t.slot);
    }
    return {};
}

int VerifyCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    QStringList a = args;
    QString qr, image, keyFile, lang;
    bool qrVar = false, imageVar = false, keyVar = false, langVar = false;
    if (!secenek(a, QStringLiteral("--qr"), &qr, &qrVar))
        return kullanim(err, QStringLiteral("--qr needs one text"));
    if (!secenek(a, QStringLiteral("--image"), &image, &imageVar))
        return kullanim(err, QStringLiteral("--image needs one file"));
    if (!secenek(a, QStringLiteral("--key"), &keyFile, &keyVar))
        return kullanim(err, QStringLiteral("--key needs one file"));
    if (!secenek(a, QStringLiteral("--lang"), &lang, &langVar) || (langVar && lang != u"tr" && lang != u"en"))
        return kullanim(err, QStringLiteral("--lang takes tr or en"));
    if (!keyVar) return kullanim(err, QStringLiteral("verify needs --key FILE.pub"));
    for (const QString& s : a)
        if (s.startsWith(QLatin1String("--"))) return kullanim(err, QStringLiteral("unknown option ") + s);
    const int kaynak = int(qrVar) + int(imageVar) + int(a.size() == 1);
    if (kaynak != 1 || a.size() > 1)
        return kullanim(err, QStringLiteral("verify takes one of --qr, --image or a PDF"));

    bool english = langVar && lang == u"en";
    if (!langVar && QFileInfo::exists(QStringLiteral("kts812.cfg"))) {
        auto d = std::make_unique<Definitions>();
        if (CfgFileRead(*d, QStringLiteral("kts812.cfg")))
            english = d->CfgKayit.DilSecStr.str().trimmed() == QLatin1String("2");
    }
    sign::PublicKeyFile key;
    QString hata;
    if (!sign::ReadPublicKeyFile(keyFile, &key, &hata)) {
        HataSatiri(err, hata);
        return 2;
    }
    auto tr = [english](const char* t, const char* e) { return QString::fromUtf8(english ? e : t); };

    PdfIcerigi pdf;
    bool pdfVar = false;
    if (imageVar) {
        const QImage img(image);
        if (img.isNull()) {
            HataSatiri(err, image + QStringLiteral(": not a readable image"));
            return 2;
        }
        qr = QrOfImage(img);
        if (qr.isEmpty()) {
            yaz(out, tr("GEÇERSİZ (INVALID): görüntüde karekod okunamadı",
                        "INVALID: no QR code could be read in the image"));
            return 1;
        }
    } else if (!qrVar) {
        if (!PdfOku(a[0], &pdf, &hata)) {
            HataSatiri(err, hata);
            return 2;
        }
        pdfVar = true;
        qr = pdf.karekod;
        if (qr.isEmpty()) {
            yaz(out, tr("GEÇERSİZ (INVALID): PDF imzalı içerik taşımıyor",
                        "INVALID: the PDF carries no signed content"));
            return 1;
        }
    }
    sign::Verification v = sign::VerifyPayload(qr.trimmed(), key, english);
    if (v.valid() && pdfVar) {
        const QString eksik = EksikSatir(*v.content, pdf.satirlar);
        if (!eksik.isEmpty()) {
            v.status = sign::Verification::Status::PageDiffers;
            v.reason =
                tr("içerik sayfadan farklı: sayfa test %1 satırını imzalandığı gibi basmıyor",
                   "the content differs from the page: the page does not print the row of test %1 as signed")
                    .arg(eksik);
        }
    }
    if (v.content) {
        yaz(out, v.valid() ? tr("İmzanın kapsadığı içerik:", "The signature covers:")
                           : tr("Karekodun içeriği (doğrulanmadı):", "The code's content (not verified):"));
        for (const QString& s : v.content->describe(english))
            yaz(out, QStringLiteral("  ") + s);
        yaz(out, tr("Anahtar: ", "Key: ") + v.keyId);
    }
    if (v.valid()) {
        yaz(out, tr("GEÇERLİ (VALID)", "VALID"));
        return 0;
    }
    yaz(out, tr("GEÇERSİZ (INVALID): ", "INVALID: ") + v.reason);
    return 1;
}

} // namespace kts::tools
