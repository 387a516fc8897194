// Fuzzes the ISO 898-1 specimen table: its reader, `kts-tool specimens` on the same file, a save of
// what was read and the refusal to save over a file that is not a table.
//
// Input: byte 0 chooses whether the rest is taken as it is (bit 7) or padded with zeros to whole
// 101-byte records, so that short inputs still make records with a length byte and a line.
//
// Besides crashes and sanitizer reports it checks:
//  - the JSON the tool prints for a file it accepts is valid, has one row per record read and holds
//    every cell as the reader gave it;
//  - a table that was read and saved reads back the same, and saving that again gives the same bytes;
//  - saving over a file that is not a table is refused and leaves the file as it was.
#include "fuzz/fuzz_files.h"
#include "setup/specimen_table.h"
#include "tools/kts_tool.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using kts::fuzz::dosyaOku;
using kts::fuzz::dosyaYaz;

using namespace kts::setup;

// The tool's output for `yol`, checked against the table the reader gives.
void aracDenetle(const QString& yol, const NumuneTablosu& t, const NumuneOkumaSonucu& s) {
    const auto json = kts::fuzz::aracCiktisi(kts::tools::SpecimensCommand, yol, s.ok());
    if (!json) return;
    const QJsonObject& o = *json;
    const QJsonArray satirlar = o.value(QStringLiteral("rows")).toArray();
    if (o.value(QStringLiteral("records")).toInt(-1) != s.kayitSayisi || satirlar.size() != s.kayitSayisi)
        std::abort();
    for (int r = 0; r < s.kayitSayisi; ++r) {
        const QJsonObject satir = satirlar[r].toObject();
        for (int c = 0; c < NumuneSutunSayisi; ++c)
            if (satir.value(NumuneBasligi(c)).toString() != t.satirlar[std::size_t(r)][std::size_t(c)])
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    if (size < 1) return 0;
    QByteArray b(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!(data[0] & 0x80) && b.size() % NumuneKayitBoyu != 0)
        b.append(QByteArray(NumuneKayitBoyu - b.size() % NumuneKayitBoyu, '\0'));

    const QString girdi = dir.filePath(QStringLiteral("girdi.nmt"));
    const QString kayit = dir.filePath(QStringLiteral("kayit.nmt"));
    if (!dosyaYaz(girdi, b)) return 0;
    QFile::remove(kayit);

    NumuneTablosu t;
    t.satirlar[0][1] = QStringLiteral("önceki"); // kept when the file is refused
    const NumuneOkumaSonucu s = NumuneTablosuOku(girdi, t);
    aracDenetle(girdi, t, s);

    if (!s.ok()) {
        if (t.satirlar[0][1] != QStringLiteral("önceki")) std::abort();
        // A file that is not a table is never written over.
        if (NumuneTablosuYaz(girdi, t).durum != NumuneYazma::BaskaTurDosya) std::abort();
        if (dosyaOku(girdi) != b) std::abort();
        return 0;
    }
    if (s.kayitSayisi != std::min<int>(int(b.size() / NumuneKayitBoyu), NumuneSatirSayisi)) std::abort();

    // Load, save, load: the same rows, and a second save gives the same bytes.
    const NumuneYazmaSonucu y = NumuneTablosuYaz(kayit, t);
    if (y.durum == NumuneYazma::UzunSatir) {
        // Cells joined again with all their tabs may no longer fit (a line of few tabs); each row
        // named is one that really does not fit, and nothing was written.
        for (int r : y.uzunSatirlar)
            if (r < 1 || r > NumuneSatirSayisi || SatirMetni(t.satirlar[std::size_t(r - 1)])) std::abort();
        if (QFile::exists(kayit)) std::abort();
        return 0;
    }
    if (!y.ok()) std::abort();
    const QByteArray ilk = dosyaOku(kayit);
    NumuneTablosu geri;
    const NumuneOkumaSonucu s2 = NumuneTablosuOku(kayit, geri);
    if (!s2.ok() || s2.kayitSayisi != NumuneSatirSayisi || geri.satirlar != t.satirlar) std::abort();
    if (!NumuneTablosuYaz(kayit, geri).ok() || dosyaOku(kayit) != ilk) std::abort();
    return 0;
}
