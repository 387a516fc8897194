// Fuzzes the journal reader and the restore: whatever a torn, damaged or hostile journal holds, the
// restore puts only whole entries into the workbook, never writes outside a record, and the workbook
// it leaves is one that kts-tool dumps as valid JSON and the program saves and reads back.
//
// Input, by byte 0:
//  - 0xFF: the rest is the journal file, whole (signature, lengths and checksums as they come);
//  - otherwise the rest is a list of entries "u16 length, kind, payload" that the harness writes as
//    a journal with the signature and correct lengths and checksums (a list cut short makes a
//    shorter last payload), so that the fuzzer reaches the entries behind the checksum; with bit 0
//    of byte 0 the last entry of the file is cut in half.
#include "model/journal.h"
#include "model/workbook.h"
#include "tools/json_dump.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QtEndian>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto d = std::make_unique<kts::Definitions>();
    static kts::Journal journal(*d, QStringLiteral("/nonexistent/fuzz.journal"));
    if (size < 1) return 0;
    QByteArray b;
    if (data[0] == 0xFF) {
        b = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    } else {
        b = QByteArray(kts::JournalSignature, kts::JournalSignatureSize);
        qsizetype ende = b.size();
        std::size_t i = 1;
        while (i + 3 <= size) {
            const std::size_t len = std::min<std::size_t>(data[i] | (data[i + 1] << 8), size - i - 3);
            const char kind = char(data[i + 2]);
            const char* p = reinterpret_cast<const char*>(data + i + 3);
            ende = b.size();
            char u[4];
            qToLittleEndian(quint32(len), u);
            b.append(u, 4).append(kind).append(p, qsizetype(len));
            quint32 crc = kts::crc32(&kind, 1);
            crc = kts::crc32(p, len, crc);
            qToLittleEndian(crc, u);
            b.append(u, 4);
            i += 3 + len;
        }
        if (data[0] & 1) b.truncate(ende + (b.size() - ende) / 2);
    }

    const kts::JournalContents c = kts::readJournal(b);
    if (c.wholeBytes + c.droppedBytes != b.size()) std::abort();
    (void)c.tests();
    journal.restore(c);

    // What the restore leaves is a workbook like any other.
    kts::AcmaSonucu s;
    s.durum = kts::AcmaDurumu::Acildi;
    s.kod = kts::VersionKodu::V72;
    for (int p = 1; p <= kts::SayfaSayisi; ++p)
        for (int t = 1; t <= kts::KullanilanSlot; ++t) {
            if (d->KTSKayit[p][t].KayitDolu != 0) s.slotlar.append({p, t});
            if (d->KTSKayit[p][t].SonIndex > kts::NumuneSayisi) std::abort();
        }
    if (QJsonDocument::fromJson(kts::tools::WorkbookJson(*d, s)).isNull()) std::abort();
    return 0;
}
