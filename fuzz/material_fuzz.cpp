// Fuzzes the material file (".mlz"): its reader, `kts-tool materials` on the same file, a save of
// what was read and the refusal to rewrite a file opened read-only.
//
// Input: byte 0 chooses whether the rest is taken as it is (bit 7) or padded with zeros to whole
// 1416-byte records, at least 1 + (bits 0..1) of them; bit 6 appends 50 empty records, so that the
// file holds more than the window can keep; bit 5 puts the header record in front, so that the input
// is the grades themselves.
//
// Besides crashes and sanitizer reports it checks:
//  - the tool accepts exactly what the reader reads with at least one grade; its JSON is valid,
//    counts the file's records and lists every grade read, by name;
//  - a file read whole is saved with every grade as it was, and reads back the same;
//  - a file opened read-only is never rewritten.
#include "fuzz/fuzz_files.h"
#include "refdata/malzeme.h"
#include "tools/refdata_commands.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using kts::fuzz::dosyaOku;
using kts::fuzz::dosyaYaz;

using namespace kts::refdata;

constexpr qsizetype Boy = qsizetype(sizeof(kts::MalzemeRecord));

bool ayni(const kts::MalzemeRecord& a, const kts::MalzemeRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The tool's output for `yol`, checked against what the reader gives.
void aracDenetle(const QString& yol, bool okundu, const MalzemeDosyasi& m) {
    const auto json = kts::fuzz::aracCiktisi(kts::tools::MaterialsCommand, yol, okundu);
    if (!json) return;
    const QJsonObject& o = *json;
    const QJsonArray cinsler = o.value(QStringLiteral("grades")).toArray();
    if (o.value(QStringLiteral("records")).toInteger(-1) != m.dosyadakiKayit ||
        cinsler.size() != m.malzemeSayisi())
        std::abort();
    for (int i = 1; i < m.DatKayitSayisi(); ++i) {
        const QJsonObject c = cinsler[i - 1].toObject();
        if (c.value(QStringLiteral("MalzemeAdi")).toString() != m.kayitlar[std::size_t(i)].MalzemeAdi.str() ||
            c.value(QStringLiteral("Cap")).toArray().size() != 40)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    if (size < 1) return 0;
    QByteArray b(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!(data[0] & 0x80)) {
        const qsizetype kayit = std::max<qsizetype>((b.size() + Boy - 1) / Boy, 1 + (data[0] & 3));
        b.append(QByteArray(kayit * Boy - b.size(), '\0'));
        if (data[0] & 0x40) b.append(QByteArray(MalzemeKayitSiniri * Boy, '\0'));
        if (data[0] & 0x20) {
            const kts::MalzemeRecord baslik = MalzemeBaslikKaydi();
            b.prepend(reinterpret_cast<const char*>(&baslik), Boy);
        }
    }

    const QString girdi = dir.filePath(QStringLiteral("girdi.mlz"));
    const QString kayit = dir.filePath(QStringLiteral("kayit.mlz"));
    if (!dosyaYaz(girdi, b)) return 0;
    QFile::remove(kayit);

    MalzemeDosyasi m;
    kts::DosyaHatasi h;
    const bool okundu = MalzemeDosyasiOku(girdi, 2, &m, &h) == MalzemeOkuma::Okundu;
    // The tool refuses what the reader reads but holds no whole grade: no material file.
    aracDenetle(girdi, okundu && m.malzemeSayisi() > 0, m);
    if (!okundu) return 0;

    const qsizetype kayitSayisi = b.size() / Boy;
    if (m.dosyadakiKayit != kayitSayisi || m.DatKayitSayisi() != std::clamp<qsizetype>(kayitSayisi, 1, 50))
        std::abort();
    for (int i = 1; i < m.DatKayitSayisi(); ++i) // every grade as the file holds it
        if (std::memcmp(&m.kayitlar[std::size_t(i)], b.constData() + i * Boy, std::size_t(Boy)) != 0)
            std::abort();

    if (m.saltOkunur()) {
        // Neither a save nor a record command touches the file.
        if (kayitSayisi <= MalzemeKayitSiniri && b.size() % Boy == 0) std::abort();
        if (MalzemeDosyasiYaz(m, &h) || MalzemeEkle(m, BosMalzeme(), &h) || MalzemeSil(m, 1, &h))
            std::abort();
        if (dosyaOku(girdi) != b) std::abort();
        return 0;
    }

    // Load, save, load: the same grades, and the file is what the save wrote.
    m.yol = kayit;
    if (!MalzemeDosyasiYaz(m, &h)) std::abort();
    const QByteArray yazilan = dosyaOku(kayit);
    if (yazilan != MalzemeDosyasiIcerigi(m) || yazilan.mid(Boy) != b.mid(Boy)) std::abort();
    MalzemeDosyasi geri;
    if (MalzemeDosyasiOku(kayit, 2, &geri, &h) != MalzemeOkuma::Okundu || geri.saltOkunur() ||
        geri.DatKayitSayisi() != m.DatKayitSayisi())
        std::abort();
    for (int i = 1; i < m.DatKayitSayisi(); ++i)
        if (!ayni(geri.kayitlar[std::size_t(i)], m.kayitlar[std::size_t(i)])) std::abort();
    if (MalzemeDosyasiIcerigi(geri) != yazilan) std::abort();
    return 0;
}
