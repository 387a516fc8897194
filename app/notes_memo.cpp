#include "app/notes_memo.h"

#include <algorithm>

namespace kts::app {

NotSiniri NotSiniri::Yuklenen(const QStringList& satirlar) {
    NotSiniri s;
    s.satir = std::clamp(int(satirlar.size()), s.satir, EnFazlaNotSatiri);
    const qsizetype uzunluk = satirlar.join(u'\n').size();
    s.karakter = int(std::max<qsizetype>(s.karakter, uzunluk));
    return s;
}

QStringList NotSatirlariOf(const QString& metin) {
    if (metin.isEmpty()) return {};
    QStringList satirlar = metin.split(u'\n');
    if (metin.endsWith(u'\n')) satirlar.removeLast();
    return satirlar;
}

NotDenetimi NotlariDenetle(const QString& metin, const NotSiniri& s) {
    NotDenetimi n;
    // A line break after the last allowed line already starts a line that cannot be kept.
    if (metin.count(u'\n') + 1 > s.satir) {
        n.sorun = NotSorunu::CokSatir;
        return n;
    }
    for (const QString& satir : metin.split(u'\n')) {
        if (satir.size() > NotSiniri::SatirUzunlugu) {
            n.sorun = NotSorunu::UzunSatir;
            return n;
        }
    }
    if (metin.size() > s.karakter) {
        n.sorun = NotSorunu::CokKarakter;
        return n;
    }
    n.karakter = Cp1254Disinda(metin);
    if (!n.karakter.isEmpty()) n.sorun = NotSorunu::KodDisi;
    return n;
}

QString NotSorunuMetni(const NotDenetimi& n, const NotSiniri& s, int dil) {
    const bool tr = dil != 2;
    switch (n.sorun) {
    case NotSorunu::Yok:
        return {};
    case NotSorunu::CokSatir:
        return tr ? QStringLiteral("Notlar en çok %1 satır olabilir").arg(s.satir)
                  : QStringLiteral("The notes take at most %1 lines").arg(s.satir);
    case NotSorunu::UzunSatir:
        return tr ? QStringLiteral("Bir not satırı en çok %1 karakter olabilir").arg(NotSiniri::SatirUzunlugu)
                  : QStringLiteral("A note line takes at most %1 characters").arg(NotSiniri::SatirUzunlugu);
    case NotSorunu::CokKarakter:
        return tr ? QStringLiteral("Notlar en çok %1 karakter olabilir").arg(s.karakter)
                  : QStringLiteral("The notes take at most %1 characters").arg(s.karakter);
    case NotSorunu::KodDisi:
        return tr ? QStringLiteral("\"%1\" karakteri dosyada saklanamaz").arg(n.karakter)
                  : QStringLiteral("The character \"%1\" cannot be stored in the file").arg(n.karakter);
    }
    return {};
}

QString NotSayaci(int satir, const NotSiniri& s, int dil) {
    return dil != 2 ? QStringLiteral("%1 / %2 satır").arg(satir).arg(s.satir)
                    : QStringLiteral("%1 / %2 lines").arg(satir).arg(s.satir);
}

} // namespace kts::app
