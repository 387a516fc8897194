#include "model/safe_file.h"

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

bool GuvenliYaz(const QString& hedef, const std::function<bool(QIODevice&)>& yaz, DosyaHatasi* hata) {
    QSaveFile f(hedef);
    auto fail = [&](const QString& neden) {
        if (hata) *hata = DosyaHatasi{QFileInfo(hedef).absoluteFilePath(), neden};
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(DosyaHatasiNedeni(f));
    // Small files stay in the device's buffer until commit, whose own flush does not report a
    // failed write: flush here, where a full disk is still seen.
    const bool ok = yaz(f) && f.flush();
    if (!ok || f.error() != QFileDevice::NoError)
        return fail(f.error() != QFileDevice::NoError ? DosyaHatasiNedeni(f)
                                                      : QStringLiteral("yazılamadı (write failed)"));
    if (!f.commit()) {
        if (hata) *hata = DosyaHatasi{QFileInfo(hedef).absoluteFilePath(), DosyaHatasiNedeni(f)};
        return false;
    }
    return true;
}

bool GuvenliYaz(const QString& hedef, const QByteArray& veri, DosyaHatasi* hata) {
    return GuvenliYaz(
        hedef, [&](QIODevice& dev) { return dev.write(veri) == veri.size(); }, hata);
}

} // namespace kts
