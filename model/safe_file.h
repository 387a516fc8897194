#pragma once
// Writing a file so that a failed write never destroys the previous file: the data go to a temporary
// file in the same folder, which replaces the target only when it is complete and flushed.
#include <QByteArray>
#include <QString>
#include <functional>

class QFileDevice;
class QIODevice;

namespace kts {

// What kind of failure a file command met, for callers that act on it (retry, ask for another
// folder) rather than only show it.
enum class DosyaHatasiTuru {
    Diger,            // the text says what
    Bulunamadi,       // the file or its folder does not exist
    ErisimEngellendi, // access denied
    DiskDolu,         // no space left
    Yazilamadi,       // the system refused a write (a file-size limit, an I/O error)
};

struct DosyaHatasi {
    QString dosya; // the file named in the message
    QString neden; // the cause in words, as the message shows it
    DosyaHatasiTuru tur = DosyaHatasiTuru::Diger;
    QString metin() const; // "dosya: neden"
};

// The cause of a file's last error as the messages give it (Turkish, with the English in brackets).
QString DosyaHatasiNedeni(const QFileDevice& f);
// The kind of a file's last error.
DosyaHatasiTuru DosyaHatasiTuruBul(const QFileDevice& f);
// The error of file `dosya` (named with its absolute path) from the device's last error.
DosyaHatasi DosyaHatasiOlustur(const QString& dosya, const QFileDevice& f);

// Calls `yaz` with a device open for writing; commits when `yaz` returns true and every write
// succeeded. Returns false and fills `hata` otherwise; the target file is then untouched.
bool GuvenliYaz(const QString& hedef, const std::function<bool(QIODevice&)>& yaz, DosyaHatasi* hata);
// The same for a complete byte image.
bool GuvenliYaz(const QString& hedef, const QByteArray& veri, DosyaHatasi* hata);

} // namespace kts
