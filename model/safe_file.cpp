#include "model/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kts {

QString DosyaHatasi::metin() const {
    return neden.isEmpty() ? dosya : dosya + QStringLiteral(": ") + neden;
}

QString DosyaHatasiNedeni(const QFileDevice& f) {
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("erişim engellendi (access denied)");
    case QFileDevice::ResourceError:
        return QStringLiteral("disk dolu (disk full): ") + f.errorString();
    case QFileDevice::OpenError:
        return QStringLiteral("açılamadı (cannot open): ") + f.errorString();
    default:
        return f.errorString();
    }
}

DosyaHatasiTuru DosyaHatasiTuruBul(const QFileDevice& f) {
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return DosyaHatasiTuru::ErisimEngellendi;
    case QFileDevice::ResourceError:
        return DosyaHatasiTuru::DiskDolu;
    case QFileDevice::WriteError:
        return DosyaHatasiTuru::Yazilamadi;
    case QFileDevice::OpenError: {
        // Qt gives a missing file and a missing folder the same error as any other failed open.
        const QFileInfo yer(f.fileName());
        const bool okuma = !(f.openMode() & QIODevice::WriteOnly) && !yer.exists();
        return !yer.absoluteDir().exists() || okuma ? DosyaHatasiTuru::Bulunamadi : DosyaHatasiTuru::Diger;
    }
    default:
        return DosyaHatasiTuru::Diger;
    }
}

DosyaHatasi DosyaHatasiOlustur(const QString& dosya, const QFileDevice& f) {
    return DosyaHatasi{QFileInfo(dosya).absoluteFilePath(), DosyaHatasiNedeni(f), DosyaHatasiTuruBul(f)};
}

bool GuvenliYaz(const QString& hedef, const std::function<bool(QIODevice&)>& yaz, DosyaHatasi* hata) {
    QSaveFile f(hedef);
    auto fail = [&](DosyaHatasi h) {
        if (hata) *hata = std::move(h);
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(DosyaHatasiOlustur(hedef, f));
    // Small files stay in the device's buffer until commit, whose own flush does not report a
    // failed write: flush here, where a full disk is still seen.
    const bool ok = yaz(f) && f.flush();
    if (!ok || f.error() != QFileDevice::NoError)
        return fail(f.error() != QFileDevice::NoError
                        ? DosyaHatasiOlustur(hedef, f)
                        : DosyaHatasi{QFileInfo(hedef).absoluteFilePath(),
                                      QStringLiteral("yazılamadı (write failed)"),
                                      DosyaHatasiTuru::Yazilamadi});
    if (!f.commit()) {
        if (hata) *hata = DosyaHatasiOlustur(hedef, f);
        return false;
    }
    return true;
}

bool GuvenliYaz(const QString& hedef, const QByteArray& veri, DosyaHatasi* hata) {
    return GuvenliYaz(
        hedef, [&](QIODevice& dev) { return dev.write(veri) == veri.size(); }, hata);
}

} // namespace kts
