// The main window and the laboratory key: the key id and the export of the public key (Seçenekler
// menu), and the certificates the print command signs, kept in the configured archive.
#include "app/ui/main_form.h"

#include "archive/archive.h"
#include "model/safe_file.h"
#include "platform/dialogs.h"
#include "reports/signed_qr.h"
#include "reports/ui/yazici.h"
#include "sign/key.h"
#include "sign/payload.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace kts::app::ui {

// Adds the laboratory key item to Bilgiler1, so MenuyuKur must have built that menu first. It also
// installs VereniBagla, which the printer calls with a reports::AnahtarlaVeren and the signing
// key; the hook fills three archive callbacks for that key: the counter, the lookup and the store.
void TKTS812AppForm::AnahtarKur() {
    LaboratuvarAnahtari = Bilgiler1->addAction(Turkce() ? QStringLiteral("Laboratuvar anahtarı...")
                                                        : QStringLiteral("Laboratory key..."));
    LaboratuvarAnahtari->setObjectName(QStringLiteral("LaboratuvarAnahtari"));
    connect(LaboratuvarAnahtari, &QAction::triggered, this, [this] { LaboratuvarAnahtariClick(); });

    // Each signed certificate takes its id's counter from the archive, a page printed before gets
    // its certificate again, and a new one is kept there (with the tests it prints) before it is
    // printed: the archive is asked when the operator prints, within the connection's bounds.
    yazici_->VereniBagla = [this](reports::AnahtarlaVeren& v, const sign::SigningKey& k) {
        // Called with the id's prefix. The archive is opened or reused through SertifikaArsivi at
        // this moment, not when the hook is installed, so a connection changed since start-up is
        // used. With no archive, or no counter from it, the count is 1.
        v.sayac = [this](const QString& onEk) {
            QString neden;
            archive::Archive* a = SertifikaArsivi(&neden);
            const auto n = a ? a->nextCertificateCounter(onEk, &neden) : std::nullopt;
            return n ? *n : 1; // an archive that fails here refuses to keep the certificate after it
        };
        // Looks for a stored certificate whose canonical content and id both match. A hit is
        // turned back into a signed certificate, so a reprinted page carries the one issued
        // before. No archive, or no match, gives nullopt.
        v.bul = [this](const sign::CertificateContent& c) -> std::optional<sign::SignedCertificate> {
            QString neden;
            archive::Archive* a = SertifikaArsivi(&neden);
            const auto found = a ? a->certificateWithContent(c.canonical(), c.id, &neden) : std::nullopt;
            return found ? archive::signedOf(*found) : std::nullopt;
        };
        // One signer is made for each VereniBagla call and is shared by every sakla call for that
        // key. It carries the key's public part and id, and its sign function holds a reference to
        // k, not a copy.
        auto imzaci = std::make_shared<archive::ChainSigner>();
        imzaci->publicKey = k.publicKey();
        imzaci->keyId = k.keyId();
        imzaci->sign = [&k](const QByteArray& m) { return k.sign(m); }; // the printer keeps the key
        // Stores the certificate together with the tests of d_ that its content names. The signer
        // is set on the archive before each store, because SertifikaArsivi may have opened a new
        // archive object since the last store.
        v.sakla = [this, imzaci](const sign::SignedCertificate& s, QString* hata) {
            archive::Archive* a = SertifikaArsivi(hata);
            if (!a) return false;
            a->setSigner(imzaci);
            const bool ok = a->storeCertificate(
                archive::issuedOf(s, archive::testsOfCertificate(d_, s.content)), imzaci->publicKey, hata);
            if (!ok) sertifikaArsivi_.reset(); // a fresh connection next time
            return ok;
        };
    };
}

// Returns the archive for the connection that d_.CfgKayit and klasor_ configure now. The cached
// archive is used when its connection is equal; otherwise a write-access open replaces the cache.
// A failed open leaves the cache empty and returns null, and puts a localized reason in neden when
// neden is given.
archive::Archive* TKTS812AppForm::SertifikaArsivi(QString* neden) {
    QString hata;
    const archive::Connection c = archive::configuredConnection(d_.CfgKayit, klasor_, &hata);
    if (sertifikaArsivi_ && sertifikaArsivi_->connection() == c) return sertifikaArsivi_.get();
    sertifikaArsivi_ = archive::Archive::open(c, &hata, archive::Archive::Access::Write);
    if (!sertifikaArsivi_ && neden)
        *neden = (Turkce() ? QStringLiteral("sertifika arşivde saklanamıyor: ")
                           : QStringLiteral("the certificate cannot be kept in the archive: ")) +
                 hata;
    return sertifikaArsivi_.get();
}

void TKTS812AppForm::LaboratuvarAnahtariClick() {
    const bool tr = Turkce();
    const QString baslik = tr ? QStringLiteral("Laboratuvar anahtarı") : QStringLiteral("Laboratory key");
    const QString yol = yazici_->AnahtarYolu();
    auto k = sign::SigningKey::Load(yol);
    // A key is created only when no file exists at the path. A file that exists but does not load
    // falls through to the error below and is never overwritten.
    if (!k.key && !QFileInfo::exists(yol)) {
        if (!dialogs_.EvetHayir(baslik, (tr ? QStringLiteral("Laboratuvar anahtarı henüz yok (%1).\r"
                                                             "Şimdi oluşturulsun mu?")
                                            : QStringLiteral("There is no laboratory key yet (%1).\r"
                                                             "Make it now?"))
                                            .arg(yol)))
            return;
        k = sign::SigningKey::Create(yol);
    }
    if (!k.key) {
        dialogs_.Hata(k.error);
        return;
    }
    const QString kimlik = k.key->keyId();
    if (!dialogs_.EvetHayir(baslik,
                            (tr ? QStringLiteral("Anahtar kimliği: %1\rAnahtar dosyası: %2\r\r"
                                                 "Açık anahtar, sertifikaları denetleyenler için bir "
                                                 "dosyaya yazılsın mı?")
                                : QStringLiteral("Key id: %1\rKey file: %2\r\rWrite the public key to a "
                                                 "file for those who check the certificates?"))
                                .arg(kimlik, yol)))
        return;
    // Proposes kts812-<key id>.pub in the working folder as the file name.
    QString dosya = dialogs_.KaydedilecekDosya(
        tr ? QStringLiteral("Açık anahtarı kaydet") : QStringLiteral("Save the public key"),
        tr ? QStringLiteral("Açık anahtar (*.pub)|*.pub") : QStringLiteral("Public key (*.pub)|*.pub"),
        QDir(klasor_).filePath(QStringLiteral("kts812-%1.pub").arg(kimlik)), QStringLiteral("pub"));
    // An empty name means the save dialog was cancelled, so nothing is written.
    if (dosya.isEmpty()) return;
    // A name with no suffix gets .pub, so anahtar becomes anahtar.pub. Any suffix the operator
    // typed is kept.
    if (QFileInfo(dosya).suffix().isEmpty()) dosya += QStringLiteral(".pub");
    sign::PublicKeyFile pub;
    pub.key = k.key->publicKey();
    pub.keyId = kimlik;
    DosyaHatasi h;
    // On a write failure the file error's text is shown and the success message is skipped.
    if (!GuvenliYaz(dosya, sign::PublicKeyFileText(pub), &h)) {
        dialogs_.Hata(h.metin());
        return;
    }
    dialogs_.Mesaj((tr ? QStringLiteral("%1 anahtarının açık anahtarı %2 dosyasına yazıldı.")
                       : QStringLiteral("The public key of key %1 was written to %2."))
                       .arg(kimlik, dosya));
}

} // namespace kts::app::ui
