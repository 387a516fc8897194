// Fuzzes the configuration reader: the input is the file "kts812.cfg" as it lies on disk.
//
// Besides crashes and sanitizer reports it checks, by reading, writing and reading again:
//  - a file of at least one whole line is read, a shorter one is refused as empty;
//  - what was read is written as a file that reads back to the same language, break ratio and
//    settings counter (which every reading advances by one up to 22);
//  - a file the program wrote reads back to the same configuration: writing it again gives the
//    same bytes but for line 18, the settings counter. (The first writing of a short file is not
//    such a file yet: the lines it lacked are written empty, and reading fills in their defaults.)
#include "model/config.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QByteArray oku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

// Reads `yol` into a fresh configuration and writes it to `hedef`; returns the reading.
kts::CfgOkuma okuVeYaz(kts::Definitions& d, const QString& yol, const QString& hedef) {
    d.CfgKayit = kts::ConfigData{};
    d.DilSecenek = 1;
    const kts::CfgOkuma r = kts::CfgDosyaOku(d, yol);
    d.CfgFileName = hedef;
    if (!kts::CfgFileWrite(d)) std::abort();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("kts812.cfg"));
    const QString ilk = dir.filePath(QStringLiteral("ilk.cfg"));
    const QString ikinci = dir.filePath(QStringLiteral("ikinci.cfg"));
    {
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString ucuncu = dir.filePath(QStringLiteral("ucuncu.cfg"));
    static auto d = std::make_unique<kts::Definitions>();
    static auto e = std::make_unique<kts::Definitions>();
    static auto f = std::make_unique<kts::Definitions>();
    const kts::CfgOkuma r = okuVeYaz(*d, yol, ilk);
    if (bool(r) != (size >= std::size_t(kts::CfgKayitBoyu))) std::abort();
    if (!r) return 0;

    if (!okuVeYaz(*e, ilk, ikinci)) std::abort();
    const kts::Integer beklenen = d->ayarsayisi < 22 ? d->ayarsayisi + 1 : d->ayarsayisi;
    if (e->ayarsayisi != beklenen || e->DilSecenek != d->DilSecenek ||
        e->Cekme_Calisan.Kirilma != d->Cekme_Calisan.Kirilma)
        std::abort();
    if (!okuVeYaz(*f, ikinci, ucuncu)) std::abort();
    QByteArray a = oku(ikinci), b = oku(ucuncu);
    constexpr qsizetype Satir18 = 18 * kts::CfgKayitBoyu;
    if (a.size() != b.size() || a.size() < Satir18 + kts::CfgKayitBoyu) std::abort();
    a.remove(Satir18, kts::CfgKayitBoyu);
    b.remove(Satir18, kts::CfgKayitBoyu);
    if (a != b) std::abort();
    return 0;
}
