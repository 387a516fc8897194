/*
 * Opens a record file into memory and builds the texts, in the operator's language, that report a
 * failure or leftover bytes.
 */
#include "refdata/kayit_dosyasi.h"

#include <QFile>
#include <QFileInfo>

namespace kts::refdata {

QString Dilde(int dil, const char* turkce, const char* ingilizce) {
    return QString::fromUtf8(dil == 2 ? ingilizce : turkce);
}

AcilanKayitDosyasi KayitDosyasiAc(const QString& yol, qint64 enCok, int dil) {
    AcilanKayitDosyasi a;
    QFile f(yol);
    // The existence check comes before open, so a missing file is reported as Bulunamadi. An open
    // failure keeps the default Okunamadi with Qt's error text.
    if (!f.exists()) {
        a.durum = KayitDosyasiAcma::Bulunamadi;
        a.hata = {QFileInfo(yol).absoluteFilePath(), Dilde(dil, "bulunamadı", "not found")};
        return a;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        a.hata = {QFileInfo(yol).absoluteFilePath(), f.errorString()};
        return a;
    }
    // boy is the whole file's size even when enCok reads less, so records beyond the part read are
    // still counted.
    a.boy = f.size();
    a.icerik = enCok < 0 ? f.readAll() : f.read(enCok);
    if (f.error() != QFileDevice::NoError) {
        a.icerik.clear();
        a.hata = {QFileInfo(yol).absoluteFilePath(), f.errorString()};
        return a;
    }
    a.durum = KayitDosyasiAcma::Okundu;
    return a;
}

QString ArtikBaytNedeni(qint64 bayt, int dil) {
    return Dilde(
               dil,
               "Dosyanın sonundaki %1 bayt tam bir kayıt oluşturmuyor. Dosya yalnızca okunmak üzere açıldı.",
               "The last %1 bytes of the file do not make a whole record. It was opened read-only.")
        .arg(bayt);
}

} // namespace kts::refdata
