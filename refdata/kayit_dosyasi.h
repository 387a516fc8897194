#pragma once
// What the material and building files share: a file of fixed-size records is opened and read the
// same way, record 0 is its header, at most a limit of records is kept, and a file that holds more
// than the limit or bytes after its last whole record is kept read-only with the reason.
#include "model/safe_file.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>
#include <vector>

namespace kts::refdata {

// The text in the operator's language (2 English, else Turkish).
QString Dilde(int dil, const char* turkce, const char* ingilizce);

// Record `i` of type R in a file image that holds it.
template <typename R> R KayitAt(const QByteArray& b, qint64 i) {
    R r;
    std::memcpy(&r, b.constData() + i * qint64(sizeof(R)), sizeof(R));
    return r;
}

enum class KayitDosyasiAcma { Okundu, Bulunamadi, Okunamadi };

struct AcilanKayitDosyasi {
    KayitDosyasiAcma durum = KayitDosyasiAcma::Okunamadi;
    QByteArray icerik; // the bytes read
    qint64 boy = 0;    // the file's size
    DosyaHatasi hata;  // when not read: the file (its absolute path) and the cause
};

// Opens `yol` and reads at most `enCok` bytes (all of it when negative). A missing file is
// Bulunamadi with the cause "bulunamadı" / "not found" in language `dil`.
AcilanKayitDosyasi KayitDosyasiAc(const QString& yol, qint64 enCok, int dil);

// The reason a file with `bayt` bytes after its last whole record is read-only.
QString ArtikBaytNedeni(qint64 bayt, int dil);

template <typename R> struct BaslikliKayitlar {
    R baslik{};                // record 0 as read (when the file has one)
    std::vector<R> kayitlar;   // records 1.. up to the limit
    qint64 dosyadakiKayit = 0; // whole records in the file, header included
    qint64 artikBayt = 0;      // bytes after the last whole record
    QString saltOkunurNedeni;  // empty: the file may be rewritten
};

// The records of a file of `boy` bytes whose first bytes are `b` (at least the records up to
// `sinir`, header included): header, records, and the read-only reason, `fazla` (%1 the records in
// the file, %2 the limit) when it holds more than `sinir` records.
template <typename R>
BaslikliKayitlar<R> BaslikliKayitlariAyir(const QByteArray& b, qint64 boy, int sinir, const QString& fazla,
                                          int dil) {
    constexpr qint64 boyu = qint64(sizeof(R));
    BaslikliKayitlar<R> k;
    k.dosyadakiKayit = boy / boyu;
    k.artikBayt = boy % boyu;
    const qint64 okunan = std::min<qint64>(k.dosyadakiKayit, sinir);
    if (okunan >= 1) k.baslik = KayitAt<R>(b, 0);
    k.kayitlar.reserve(std::size_t(std::max<qint64>(okunan - 1, 0)));
    for (qint64 i = 1; i < okunan; ++i)
        k.kayitlar.push_back(KayitAt<R>(b, i));
    if (k.dosyadakiKayit > sinir)
        k.saltOkunurNedeni = fazla.arg(k.dosyadakiKayit).arg(sinir);
    else if (k.artikBayt != 0)
        k.saltOkunurNedeni = ArtikBaytNedeni(k.artikBayt, dil);
    return k;
}

} // namespace kts::refdata
