// Fuzzes the configuration reader: the input is the file "kts812.cfg" as it lies on disk.
#include "model/config.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("kts812.cfg"));
    {
        QFile f(yol);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    static auto d = std::make_unique<kts::Definitions>();
    d->CfgKayit = kts::ConfigData{};
    d->DilSecenek = 1;
    kts::CfgDosyaOku(*d, yol);
    (void)kts::CfgFileWrite(*d);
    return 0;
}
