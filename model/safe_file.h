#pragma once
// Writing a file so that a failed write never destroys the previous file: the data go to a temporary
// file in the same folder, which replaces the target only when it is complete and flushed.
#include <QByteArray>
#include <QString>
#include <functional>

class QFileDevice;
class QIODevice;

namespace kts {

struct DosyaHatasi {
    QString dosya;         // the file named in the message
    QString neden;         // the cause: not found, access denied, disk full, truncated, ...
    QString metin() const; // "dosya: neden"
};

// The cause of a file's last error as the messages give it (Turkish, with the English in brackets).
QString DosyaHatasiNedeni(const QFileDevice& f);

// Calls `yaz` with a device open for writing; commits when `yaz` returns true and every write
// succeeded. Returns false and fills `hata` otherwise; the target file is then untouched.
bool GuvenliYaz(const QString& hedef, const std::function<bool(QIODevice&)>& yaz, DosyaHatasi* hata);
// The same for a complete byte image.
bool GuvenliYaz(const QString& hedef, const QByteArray& veri, DosyaHatasi* hata);

} // namespace kts
