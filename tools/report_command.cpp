/*
 * Turns a workbook, or records from the archive, into a PDF report. ReportCommand reads the
 * options, checks the page and slot choices, reads the configuration, opens the workbook with
 * evaluation and builds a request holding the slots of each page the report type prints. Unless
 * --unsigned is given, it loads or makes a signing key, and with --db the archive supplies the
 * counter and keeps the new certificate before reports::RaporCiz draws. CertificateOfRecords draws
 * a page from archive records through ArsivSayfasiCiz with the same configuration rules.
 * MakeApplication, called first in main, chooses the Qt application class from the command name.
 */
#include "tools/report_command.h"

#include "archive/archive.h"
#include "model/config.h"
#include "model/numbers.h"
#include "model/test_types.h"
#include "model/workbook.h"
#include "platform/chart.h"
#include "platform/ui/painter_canvas.h"
#include "reports/archive_page.h"
#include "reports/report_dispatch.h"
#include "reports/signed_qr.h"
#include "run/sonuclar.h"
#include "sign/key.h"
#include "tools/archive_command.h"
#include "tools/command_helpers.h"
#include "tools/tool_output.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kts::tools {
namespace {

int kullanim(QIODevice& err, const QString& neden) {
    HataSatiri(err, neden);
    err.write("usage: kts-tool report WORKBOOK OUT.pdf [--config CFG] [--slots LIST] [--page P] [--key FILE] "
              "[--unsigned | --replaces ID] [--db DB] [--uncertainties]\n");
    return 2;
}

} // namespace

int ReportCommand(const QStringList& args, QIODevice&, QIODevice& err) {
    QStringList a = args;
    QString cfg, liste, page, keyFile, yerine, db;
    bool cfgVar = false, slotsVar = false, pageVar = false, keyVar = false, yerineVar = false, dbVar = false;
    // The bare flags are removed first; after the options with values are taken out, exactly the
    // two file names must remain.
    const bool imzasiz = a.removeAll(QStringLiteral("--unsigned")) > 0;
    const bool belirsizlikler = a.removeAll(QStringLiteral("--uncertainties")) > 0;
    if (!secenek(a, QStringLiteral("--key"), &keyFile, &keyVar))
        return kullanim(err, QStringLiteral("--key needs one file name"));
    if (!secenek(a, QStringLiteral("--replaces"), &yerine, &yerineVar) ||
        (yerineVar && yerine.trimmed().isEmpty()))
        return kullanim(err, QStringLiteral("--replaces needs the id of the certificate it corrects"));
    // --replaces and --db both work only on a signed certificate, so each is refused together with
    // --unsigned.
    if (yerineVar && imzasiz) return kullanim(err, QStringLiteral("--replaces names a signed certificate"));
    if (!secenek(a, QStringLiteral("--config"), &cfg, &cfgVar))
        return kullanim(err, QStringLiteral("--config needs one file name"));
    if (!secenek(a, QStringLiteral("--db"), &db, &dbVar))
        return kullanim(err, QStringLiteral("--db needs one archive"));
    if (dbVar && imzasiz) return kullanim(err, QStringLiteral("--db keeps a signed certificate"));
    if (!secenek(a, QStringLiteral("--slots"), &liste, &slotsVar))
        return kullanim(err, QStringLiteral("--slots needs one list"));
    if (!secenek(a, QStringLiteral("--page"), &page, &pageVar))
        return kullanim(err, QStringLiteral("--page needs one number"));
    if (a.size() != 2) return kullanim(err, QStringLiteral("report takes a workbook and an output file"));
    // Any word starting with -- that is still left is an option no check above took, so it is
    // reported as unknown rather than read as a file.
    for (const QString& s : a)
        if (s.startsWith(QLatin1String("--"))) return kullanim(err, QStringLiteral("unknown option ") + s);

    // --page must be a single digit 1 to 3; without it, page 1 receives the --slots choice.
    int sayfa = 1;
    if (pageVar) {
        static const QRegularExpression tek(QStringLiteral("^[1-3]$"));
        if (!tek.match(page).hasMatch())
            return kullanim(err, QStringLiteral("page \"%1\" is not 1, 2 or 3").arg(page));
        sayfa = page.toInt();
    }
    reports::Secim secim = 0;
    if (slotsVar) {
        // Same rules as ParseSlotList with 30 as the limit: slot r sets bit r-1, so "2,4" gives
        // binary 1010, that is 10, and an empty list selects no slot.
        static const QRegularExpression rakamlar(QStringLiteral("^[0-9]{1,2}$"));
        for (const QString& p : liste.isEmpty() ? QStringList() : liste.split(u',')) {
            const int r = rakamlar.match(p).hasMatch() ? p.toInt() : 0;
            if (r < 1 || r > 30)
                return kullanim(err, QStringLiteral("slot \"%1\" is not a number 1..30").arg(p));
            secim |= reports::Secim(1) << (r - 1);
        }
    }

    auto d = std::make_unique<Definitions>();
    const Ayiraclar ay = SistemAyiraclari();
    d->DecimalSeparator = ay.ondalik;
    d->ThousandSeparator = ay.binler;
    // Without --config, kts812.cfg of the current folder is read if it exists; a missing default
    // is accepted, but a missing named file is an error.
    const QString cfgYolu = cfgVar ? cfg : QStringLiteral("kts812.cfg");
    if (QFileInfo::exists(cfgYolu)) {
        if (!CfgFileRead(*d, cfgYolu)) {
            HataSatiri(err, cfgYolu + QStringLiteral(": the configuration cannot be read"));
            return 1;
        }
        // The page in the language the configuration chose, as the program prints it.
        if (d->CfgKayit.DilSecStr.str().trimmed() == QLatin1String("2")) d->DilSecenek = 2;
    } else if (cfgVar) {
        HataSatiri(err, cfgYolu + QStringLiteral(": file not found"));
        return 1;
    }

    // The workbook is opened and evaluated as the program opens it, every question answered yes.
    AcmaSonucu s = run::CalismaKitabiAc(*d, a[0], [](const QString&) { return true; });
    if (!s.ok()) {
        // A read error gives its bare cause (hata.neden) after the workbook name; other failures
        // give the opener's message.
        QString neden = s.durum == AcmaDurumu::Bulunamadi  ? QStringLiteral("file not found")
                        : s.durum == AcmaDurumu::Okunamadi ? s.hata.neden
                                                           : s.mesaj;
        HataSatiri(err, a[0] + QStringLiteral(": ") + neden);
        return 1;
    }
    // The curves in the colours of the screen chart.
    for (int t = 1; t <= 31; ++t)
        d->Graph.Renk[t] = platform::DefaultSeriesColor(t);

    const reports::RaporTuru tur = reports::RaporTuruBul(*d);
    reports::RaporIstegi istek;
    // Each page the report type prints gets its filled slots. With --slots every page starts empty
    // and only the chosen page gets the list, so --slots 1,2 --page 2 prints slots 1 and 2 of page
    // 2 alone.
    for (int p : reports::RaporSayfalari(tur))
        istek.secim[p] = slotsVar ? 0 : reports::DoluSlotlar(*d, p);
    if (slotsVar) istek.secim[sayfa] = secim;
    istek.belirsizlikler = belirsizlikler;
    istek.notlar = s.notlar;

    // The certificate is signed with the laboratory key (made on first use); a key file that others
    // may read is refused, and then nothing is written.
    std::shared_ptr<sign::SigningKey> anahtar;
    std::unique_ptr<reports::AnahtarlaVeren> veren;
    std::unique_ptr<archive::Archive> arsiv;
    if (!imzasiz) {
        // The key path comes from --key, or else from the configuration's key file, through
        // sign::KeyPath.
        const QString yol = sign::KeyPath(keyVar ? keyFile : d->CfgKayit.KeyFile);
        auto k = sign::SigningKey::LoadOrCreate(yol);
        if (!k.key) {
            HataSatiri(err, k.error);
            return 1;
        }
        if (k.created)
            HataSatiri(err, QStringLiteral("made the laboratory key %1 in %2").arg(k.key->keyId(), yol));
        // veren holds a reference to *anahtar; anahtar is declared before veren, so it is
        // destroyed after it and stays alive while the issuer is in use.
        anahtar = std::move(k.key);
        veren = std::make_unique<reports::AnahtarlaVeren>(*anahtar);
        veren->yerineGecen = yerine.trimmed();
        istek.veren = veren.get();
        if (dbVar) {
            // The archive gives the counter, finds the certificate of a page printed before, and
            // keeps the new one as a link of its chain.
            int kod = 0;
            arsiv = OpenArchive(db, true, err, &kod);
            // On failure the exit code OpenArchive left in kod is returned.
            if (!arsiv) return kod;
            arsiv->setSigner(archive::signerOf(anahtar));
            const archive::CertificateBook book = archive::certificateBook(*arsiv, *d, anahtar->publicKey());
            veren->sayac = book.counter;
            veren->bul = book.find;
            veren->sakla = book.keep;
        }
    }

    platform::ui::PdfCanvas pdf(a[1]);
    const reports::RaporSonucu r = reports::RaporCiz(pdf, *d, istek);
    for (const QString& u : r.uyarilar)
        HataSatiri(err, QStringLiteral("warning: ") + u);
    // Warnings are printed even when drawing fails; a failure without its own text names the
    // output file.
    if (!r.cizildi) {
        HataSatiri(err, r.hata.isEmpty() ? a[1] + QStringLiteral(": the report was not written") : r.hata);
        return 1;
    }
    return 0;
}

// An empty cfg means kts812.cfg of the current folder, which may be absent; a named cfg must
// exist. With verilmis null no issuer is passed to ArsivSayfasiCiz.
int CertificateOfRecords(const std::vector<reports::ArsivKaydi>& kayitlar, const QString& out,
                         const QString& cfg, QIODevice& err, const sign::SignedCertificate* verilmis) {
    auto d = std::make_unique<Definitions>();
    const Ayiraclar ay = SistemAyiraclari();
    d->DecimalSeparator = ay.ondalik;
    d->ThousandSeparator = ay.binler;
    const QString cfgYolu = cfg.isEmpty() ? QStringLiteral("kts812.cfg") : cfg;
    if (QFileInfo::exists(cfgYolu)) {
        if (!CfgFileRead(*d, cfgYolu)) {
            HataSatiri(err, cfgYolu + QStringLiteral(": the configuration cannot be read"));
            return 1;
        }
        if (d->CfgKayit.DilSecStr.str().trimmed() == QLatin1String("2")) d->DilSecenek = 2;
    } else if (!cfg.isEmpty()) {
        HataSatiri(err, cfgYolu + QStringLiteral(": file not found"));
        return 1;
    }
    std::unique_ptr<reports::SaklananSertifika> veren;
    if (verilmis) veren = std::make_unique<reports::SaklananSertifika>(*verilmis);
    platform::ui::PdfCanvas pdf(out);
    QString hata;
    const auto r = reports::ArsivSayfasiCiz(pdf, *d, kayitlar, veren.get(), &hata);
    // A null result is a failure with its cause in hata; a result that is not null can still
    // report that nothing was drawn.
    if (!r) {
        HataSatiri(err, hata);
        return 1;
    }
    for (const QString& u : r->uyarilar)
        HataSatiri(err, QStringLiteral("warning: ") + u);
    if (!r->cizildi) {
        HataSatiri(err, r->hata.isEmpty() ? out + QStringLiteral(": the report was not written") : r->hata);
        return 1;
    }
    // A stored certificate that the page no longer gives is not printed as if it were.
    if (veren && !veren->verdi()) {
        // The PDF is already on disk at this point, so it is deleted; no message is printed here.
        QFile::remove(out);
        return 1;
    }
    return 0;
}

int CertificateOfRecord(const KayitData& R, int page, int slot, const QString& out, const QString& cfg,
                        QIODevice& err) {
    // Wraps the single record as a one-element list with its page and slot, and with no stored
    // certificate.
    return CertificateOfRecords({{&R, page, slot}}, out, cfg, err, nullptr);
}

namespace {

// Qt's platform layer warns on stderr when the session gives no runtime folder (a cron job, a
// terminal opened with su). The tool then uses the folder scripts/start uses, private to the user;
// one that is not the user's own private folder is left alone (Qt then speaks for itself).
void RuntimeKlasoruHazirla() {
    // A runtime folder the session already set is kept as it is.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QByteArray yol = QByteArrayLiteral("/tmp/kts-runtime-") + QByteArray::number(::getuid());
    // EEXIST lets a folder made by an earlier run be reused; the lstat check that follows refuses
    // it unless it is a real directory, not a link, owned by this user.
    if (::mkdir(yol.constData(), 0700) != 0 && errno != EEXIST) return;
    struct stat st {};
    if (::lstat(yol.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return;
    // A wider mode, such as 0755, is narrowed to 0700; if chmod fails the variable stays unset.
    if ((st.st_mode & 0777) != 0700 && ::chmod(yol.constData(), 0700) != 0) return;
    qputenv("XDG_RUNTIME_DIR", yol);
}

} // namespace

// Reads argv directly because no Qt object exists yet. report, verify and archive certificate
// draw, so they get a QGuiApplication on the offscreen platform unless QT_QPA_PLATFORM is already
// set; every other command gets a QCoreApplication.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    RuntimeKlasoruHazirla();
    if ((argc >= 2 && (std::strcmp(argv[1], "report") == 0 || std::strcmp(argv[1], "verify") == 0)) ||
        (argc >= 3 && std::strcmp(argv[1], "archive") == 0 && std::strcmp(argv[2], "certificate") == 0)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace kts::tools
