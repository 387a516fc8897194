// Fuzzes the workbook readers of every version, the version check, the open command's file logic
// and the exports of whatever was read.
//
// Input: byte 0 chooses the reader (low 3 bits) and whether the rest is taken as it is (bit 7) or
// as the start of one record padded with zeros to the record size, so that short inputs still make
// whole records with their page, slot, sample count and samples.
#include "model/exports.h"
#include "model/workbook.h"
#include "tools/json_dump.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

constexpr int Kodlar[] = {72, 71, 70, 64, 69, 51, 5, 72};

int oku(kts::Definitions& d, int kod, const QByteArray& b) {
    switch (kod) {
    case 72:
        return kts::DosyaV72_Ac(d, b);
    case 71:
        return kts::DosyaV71_Ac(d, b);
    case 70:
        return kts::DosyaV70_Ac(d, b);
    case 64:
        return kts::DosyaV6h_Ac(d, b);
    case 69:
        return kts::DosyaV6g_Ac(d, b);
    case 51:
        return kts::DosyaV51_Ac(d, b);
    default:
        return kts::DosyaV50_Ac(d, b);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto d = std::make_unique<kts::Definitions>();
    static QTemporaryDir dir;
    if (size < 1) return 0;
    const int kod = Kodlar[data[0] & 7];
    QByteArray b(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (!(data[0] & 0x80)) {
        const int boy = kts::KayitBoyu(kod);
        if (b.size() < boy) b.append(QByteArray(boy - b.size(), '\0'));
    }

    kts::YeniDosya(*d, false);
    (void)kts::VersionTespit(b.left(16));
    d->OkunanVersion.setBytes(b.left(16));
    oku(*d, kod, b);
    (void)kts::DruDosyaIcerigi(*d);
    (void)kts::TextDosyaIcerigi(*d, 1 + (data[0] >> 3) % 3, 0x3FFFFFFFu);

    // The whole open command on the same bytes as a file.
    if (data[0] & 0x40) {
        const QString yol = dir.filePath(QStringLiteral("girdi.kts"));
        QFile f(yol);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(b);
            f.close();
            const kts::AcmaSonucu s = kts::DosyaAc(*d, yol, [](const QString&) { return true; });
            // What kts-tool prints must always be valid JSON.
            if (s.ok() && QJsonDocument::fromJson(kts::tools::WorkbookJson(*d, s)).isNull()) std::abort();
        }
    }
    return 0;
}
