#include "model/journal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kts {

namespace {

constexpr std::array<quint32, 256> crcTablosu() {
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr std::array<quint32, 256> CrcTable = crcTablosu();

// The byte ranges of a record that are compared and patched on their own: the four sample channels,
// the note line and the header. A running test appends a few samples to each channel and changes a
// few header bytes; one range over all of them would span most of the record. The header goes last:
// a journal torn inside one update then holds new samples under the old SonIndex, never a SonIndex
// beyond the samples it holds.
struct Region {
    quint32 offset, size;
};
constexpr Region Regions[] = {
    {quint32(offsetof(KayitData, Kuvvet)), quint32(sizeof(KayitData::Kuvvet))},
    {quint32(offsetof(KayitData, Kanal2)), quint32(sizeof(KayitData::Kanal2))},
    {quint32(offsetof(KayitData, Kanal3)), quint32(sizeof(KayitData::Kanal3))},
    {quint32(offsetof(KayitData, Kanal4)), quint32(sizeof(KayitData::Kanal4))},
    {quint32(offsetof(KayitData, NotSatiri)), quint32(KayitDataSize - offsetof(KayitData, NotSatiri))},
    {0, quint32(offsetof(KayitData, Kuvvet))},
};

constexpr int KayitDoluOfset = int(offsetof(KayitData, KayitDolu));

const Byte* bytesOf(const KayitData& r) {
    return reinterpret_cast<const Byte*>(&r);
}
Byte* bytesOf(KayitData& r) {
    return reinterpret_cast<Byte*>(&r);
}

// The first and one past the last differing byte of a and b; false when they are equal.
bool diffRange(const Byte* a, const Byte* b, std::size_t n, std::size_t& lo, std::size_t& hi) {
    if (std::memcmp(a, b, n) == 0) return false;
    constexpr std::size_t B = 64;
    lo = 0;
    while (lo + B <= n && std::memcmp(a + lo, b + lo, B) == 0)
        lo += B;
    while (a[lo] == b[lo])
        ++lo;
    hi = n;
    while (hi - lo >= B && std::memcmp(a + hi - B, b + hi - B, B) == 0)
        hi -= B;
    while (a[hi - 1] == b[hi - 1])
        --hi;
    return true;
}

void putU32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Appends one entry: length, kind, the payload made of `head` and `body`, CRC.
void putEntry(QByteArray& out, Byte kind, const QByteArray& head, const void* body = nullptr,
              std::size_t bodySize = 0) {
    putU32(out, quint32(head.size() + qsizetype(bodySize)));
    const char k = char(kind);
    out.append(k);
    out.append(head);
    if (bodySize) out.append(static_cast<const char*>(body), qsizetype(bodySize));
    quint32 crc = crc32(&k, 1);
    crc = crc32(head.constData(), std::size_t(head.size()), crc);
    if (bodySize) crc = crc32(body, bodySize, crc);
    putU32(out, crc);
}

void putPatch(QByteArray& out, int page, int slot, const KayitData& r, std::size_t offset, std::size_t size) {
    QByteArray head(6, '\0');
    head[0] = char(page);
    head[1] = char(slot);
    qToLittleEndian(quint32(offset), head.data() + 2);
    putEntry(out, JournalEntry::Patch, head, bytesOf(r) + offset, size);
}

Byte fileFlags(const Definitions& d) {
    return Byte((d.Dosya_CekmeKirilma ? JournalFlag::CekmeKirilma : 0) |
                (d.Dosya_KaynakKirilma ? JournalFlag::KaynakKirilma : 0) |
                (d.YapiBilgisiAlindi ? JournalFlag::YapiBilgisi : 0) |
                (d.NumuneBilgisiAlindi ? JournalFlag::NumuneBilgisi : 0) |
                (d.MalzemeBilgisiAlindi ? JournalFlag::MalzemeBilgisi : 0));
}

bool validSlot(int page, int slot) {
    return page == 0 ? (slot == 1 || slot == 2)
                     : (page <= SayfaSayisi && slot >= 1 && slot <= KullanilanSlot);
}

QString causeOf(const QFileDevice& f) {
    switch (f.error()) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("erişim engellendi (access denied)");
    case QFileDevice::ResourceError:
        return QStringLiteral("disk dolu (disk full): ") + f.errorString();
    case QFileDevice::OpenError:
        return QStringLiteral("açılamadı (cannot open): ") + f.errorString();
    default:
        return f.errorString();
    }
}

// Forces the file's data to the disk: a crash of the machine keeps what this returned true for.
bool syncData(QFileDevice& f, QString* cause) {
    if (!f.flush()) {
        *cause = causeOf(f);
        return false;
    }
#ifdef Q_OS_WIN
    const int r = _commit(f.handle());
#else
    const int r = ::fdatasync(f.handle());
#endif
    if (r != 0) {
        *cause =
            QStringLiteral("diske yazılamadı (sync failed): ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

// After a rename the folder's entry must reach the disk too, or a crash may bring back the old name.
void syncFolder(const QString& path) {
#ifndef Q_OS_WIN
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY);
    if (fd >= 0) {
        // A folder that cannot be synced (some file systems refuse) still holds the file.
        (void)::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

} // namespace

quint32 crc32(const void* data, std::size_t n, quint32 crc) {
    const auto* p = static_cast<const Byte*>(data);
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i)
        crc = CrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// ---- reading ------------------------------------------------------------------------------------

QList<SlotAdresi> JournalContents::tests() const {
    QList<SlotAdresi> r;
    for (int p = 1; p <= SayfaSayisi; ++p)
        for (int s = 1; s <= KullanilanSlot; ++s)
            if (kayitDolu[p][s] != 0) r.append({p, s});
    return r;
}

JournalContents readJournal(const QByteArray& bytes) {
    JournalContents c;
    const auto* b = reinterpret_cast<const Byte*>(bytes.constData());
    const qint64 n = bytes.size();
    if (n < JournalSignatureSize || std::memcmp(b, JournalSignature, JournalSignatureSize) != 0) {
        c.droppedBytes = n;
        return c;
    }
    c.valid = true;
    qint64 pos = JournalSignatureSize;
    while (n - pos >= 9) {
        const quint32 len = qFromLittleEndian<quint32>(b + pos);
        if (len > JournalMaxPayload || n - pos - 9 < qint64(len)) break;
        const Byte kind = b[pos + 4];
        const Byte* p = b + pos + 5;
        if (crc32(b + pos + 4, std::size_t(len) + 1) != qFromLittleEndian<quint32>(p + len)) break;

        // A whole entry whose content makes no sense was not written by the journal: stop there.
        bool ok = true;
        switch (kind) {
        case JournalEntry::Patch: {
            if (len < 6) {
                ok = false;
                break;
            }
            const int page = p[0], slot = p[1];
            const quint32 offset = qFromLittleEndian<quint32>(p + 2);
            const quint32 size = len - 6;
            ok = validSlot(page, slot) && offset <= KayitDataSize && size <= KayitDataSize - offset;
            if (ok && page != 0 && offset <= quint32(KayitDoluOfset) &&
                offset + size > quint32(KayitDoluOfset))
                c.kayitDolu[page][slot] = p[6 + KayitDoluOfset - offset];
            break;
        }
        case JournalEntry::Material:
            ok = len == sizeof(MalzemeRecord);
            break;
        case JournalEntry::Name:
            ok = len >= 1;
            if (ok) {
                c.hasName = true;
                c.name = QString::fromUtf8(reinterpret_cast<const char*>(p + 1), qsizetype(len - 1));
            }
            break;
        case JournalEntry::Running:
            ok = len == 2 && ((p[0] == 0 && p[1] == 0) || (p[0] >= 1 && validSlot(p[0], p[1])));
            if (ok) c.running = {p[0], p[1]};
            break;
        case JournalEntry::Begin:
            ok = len == 16;
            break;
        default:
            break; // a kind of a later program: kept, not applied
        }
        if (!ok) break;
        c.entries.push_back({kind, QByteArray(reinterpret_cast<const char*>(p), qsizetype(len))});
        pos += 9 + qint64(len);
    }
    c.wholeBytes = pos;
    c.droppedBytes = n - pos;
    return c;
}

// ---- writing ------------------------------------------------------------------------------------

struct Journal::Shadow {
    Kitap book;
    KayitData cekme, hasir;
    MalzemeRecord malzeme;
    QString name;
    Byte flags = 0;
    SlotAdresi running;
    // Slots and working records written whole since the journal began: later changes go as patches.
    std::array<std::array<bool, SlotSayisi + 1>, SayfaSayisi + 1> written{};
};

Journal::Journal(Definitions& d, QString path) : d_(d), path_(std::move(path)) {}

Journal::Shadow& Journal::shadow() {
    // Taken at the first use, so that a journal made only to restore costs no copy of the workbook.
    if (!shadow_) {
        shadow_ = std::make_unique<Shadow>();
        std::memcpy(static_cast<void*>(&shadow_->book), &d_.KTSKayit, sizeof(Kitap));
        shadow_->cekme = d_.Cekme_Calisan;
        shadow_->hasir = d_.Hasir_Calisan;
        shadow_->malzeme = d_.Malzeme_Calisan;
        shadow_->name = d_.KtsDosyaAdi;
        shadow_->flags = fileFlags(d_);
    }
    return *shadow_;
}

Journal::~Journal() = default;

bool Journal::active() const {
    return file_ != nullptr;
}

SlotAdresi Journal::runningSlot() const {
    const TTest& t = d_.Test;
    if (t.Basladi && t.Tab >= 1 && t.Tab <= SayfaSayisi && t.Index >= 1 && t.Index <= KullanilanSlot)
        return {t.Tab, t.Index};
    return {};
}

void Journal::collect(QByteArray& out, bool beginning) {
    Shadow& s = shadow();
    if (beginning) {
        QByteArray head(16, '\0');
        qToLittleEndian(qint64(QCoreApplication::applicationPid()), head.data());
        qToLittleEndian(qint64(QDateTime::currentMSecsSinceEpoch()), head.data() + 8);
        putEntry(out, JournalEntry::Begin, head);
        for (auto& p : s.written)
            p.fill(false);
    }

    const Byte flags = fileFlags(d_);
    if (beginning || flags != s.flags || d_.KtsDosyaAdi != s.name) {
        putEntry(out, JournalEntry::Name, QByteArray(1, char(flags)) + d_.KtsDosyaAdi.toUtf8());
        s.flags = flags;
        s.name = d_.KtsDosyaAdi;
    }
    if (beginning || std::memcmp(&d_.Malzeme_Calisan, &s.malzeme, sizeof(MalzemeRecord)) != 0) {
        putEntry(out, JournalEntry::Material, {}, &d_.Malzeme_Calisan, sizeof(MalzemeRecord));
        s.malzeme = d_.Malzeme_Calisan;
    }

    // One record: whole the first time, then the changed ranges.
    auto record = [&](int page, int slot, const KayitData& cur, KayitData& old) {
        bool& written = s.written[page][slot];
        const bool holdsTest = page == 0 || cur.KayitDolu != 0;
        if (beginning ? holdsTest : (!written && std::memcmp(&cur, &old, sizeof(KayitData)) != 0)) {
            putPatch(out, page, slot, cur, 0, sizeof(KayitData));
            written = true;
            old = cur;
            return;
        }
        if (!written) {
            // Not in the journal: an empty slot at the beginning, or a slot that did not change.
            if (beginning) old = cur;
            return;
        }
        for (const Region& r : Regions) {
            std::size_t lo, hi;
            if (!diffRange(bytesOf(cur) + r.offset, bytesOf(old) + r.offset, r.size, lo, hi)) continue;
            putPatch(out, page, slot, cur, r.offset + lo, hi - lo);
            std::memcpy(bytesOf(old) + r.offset + lo, bytesOf(cur) + r.offset + lo, hi - lo);
        }
    };
    record(0, 1, d_.Cekme_Calisan, s.cekme);
    record(0, 2, d_.Hasir_Calisan, s.hasir);
    for (int p = 1; p <= SayfaSayisi; ++p)
        for (int t = 1; t <= KullanilanSlot; ++t)
            record(p, t, d_.KTSKayit[p][t], s.book[p][t]);

    const SlotAdresi running = runningSlot();
    if (beginning || running != s.running) {
        QByteArray head(2, '\0');
        head[0] = char(running.sayfa);
        head[1] = char(running.slot);
        putEntry(out, JournalEntry::Running, head);
        s.running = running;
    }
}

bool Journal::begin(const QByteArray& entries, DosyaHatasi* error) {
    // A new journal replaces an old one only when it is whole on the disk: after a restore the old
    // journal still holds the tests until the new one does.
    QSaveFile f(path_);
    QString cause;
    auto fail = [&](const QString& why) {
        if (error) *error = DosyaHatasi{QFileInfo(path_).absoluteFilePath(), why};
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(causeOf(f));
    const QByteArray sig(JournalSignature, JournalSignatureSize);
    if (f.write(sig) != sig.size() || f.write(entries) != entries.size()) return fail(causeOf(f));
    if (!syncData(f, &cause)) return fail(cause);
    if (!f.commit()) return fail(causeOf(f));
    syncFolder(path_);

    file_ = std::make_unique<QFile>(path_);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error) *error = DosyaHatasi{QFileInfo(path_).absoluteFilePath(), causeOf(*file_)};
        close();
        return false;
    }
    lastWritten_ = sig.size() + entries.size();
    return true;
}

bool Journal::append(const QByteArray& entries, DosyaHatasi* error) {
    QString cause;
    if (file_->write(entries) != entries.size()) cause = causeOf(*file_);
    if (cause.isEmpty()) syncData(*file_, &cause);
    if (!cause.isEmpty()) {
        if (error) *error = DosyaHatasi{QFileInfo(path_).absoluteFilePath(), cause};
        close(); // the next update begins a whole journal again
        return false;
    }
    lastWritten_ = entries.size();
    return true;
}

void Journal::close() {
    file_.reset();
}

bool Journal::update(DosyaHatasi* error) {
    lastWritten_ = 0;
    if (!d_.DosyaDegisti) return remove(error);
    QByteArray out;
    const bool beginning = !file_;
    collect(out, beginning);
    if (beginning) return begin(out, error);
    return out.isEmpty() || append(out, error);
}

bool Journal::remove(DosyaHatasi* error) {
    close();
    // The state as it is becomes the starting point of the next journal.
    Shadow& s = shadow();
    for (int p = 1; p <= SayfaSayisi; ++p)
        for (int t = 1; t <= KullanilanSlot; ++t)
            if (std::memcmp(&s.book[p][t], &d_.KTSKayit[p][t], sizeof(KayitData)) != 0)
                s.book[p][t] = d_.KTSKayit[p][t];
    s.cekme = d_.Cekme_Calisan;
    s.hasir = d_.Hasir_Calisan;
    s.malzeme = d_.Malzeme_Calisan;
    s.name = d_.KtsDosyaAdi;
    s.flags = fileFlags(d_);
    s.running = runningSlot();

    QFile f(path_);
    if (!f.exists() || f.remove()) return true;
    if (error) *error = DosyaHatasi{QFileInfo(path_).absoluteFilePath(), causeOf(f)};
    return false;
}

void Journal::restore(const JournalContents& c) {
    close();
    // Slots that the journal does not fill are empty, to the byte: nothing of an earlier state stays.
    std::memset(static_cast<void*>(&d_.KTSKayit), 0, sizeof(Kitap));
    YeniDosya(d_, false);
    SlotAdresi running;
    for (const JournalContents::Entry& e : c.entries) {
        const auto* p = reinterpret_cast<const Byte*>(e.payload.constData());
        const auto len = quint32(e.payload.size());
        switch (e.kind) {
        case JournalEntry::Patch: {
            // readJournal checked the address and the range; a hand-made contents is checked again.
            if (len < 6) break;
            const int page = p[0], slot = p[1];
            const quint32 offset = qFromLittleEndian<quint32>(p + 2);
            const quint32 size = len - 6;
            if (!validSlot(page, slot) || offset > KayitDataSize || size > KayitDataSize - offset) break;
            KayitData& r =
                page == 0 ? (slot == 1 ? d_.Cekme_Calisan : d_.Hasir_Calisan) : d_.KTSKayit[page][slot];
            std::memcpy(bytesOf(r) + offset, p + 6, size);
            break;
        }
        case JournalEntry::Material:
            if (len == sizeof(MalzemeRecord)) std::memcpy(static_cast<void*>(&d_.Malzeme_Calisan), p, len);
            break;
        case JournalEntry::Name:
            if (len < 1) break;
            d_.Dosya_CekmeKirilma = p[0] & JournalFlag::CekmeKirilma;
            d_.Dosya_KaynakKirilma = p[0] & JournalFlag::KaynakKirilma;
            d_.YapiBilgisiAlindi = p[0] & JournalFlag::YapiBilgisi;
            d_.NumuneBilgisiAlindi = p[0] & JournalFlag::NumuneBilgisi;
            d_.MalzemeBilgisiAlindi = p[0] & JournalFlag::MalzemeBilgisi;
            d_.KtsDosyaAdi = QString::fromUtf8(reinterpret_cast<const char*>(p + 1), qsizetype(len - 1));
            break;
        case JournalEntry::Running:
            if (len == 2 && p[0] >= 1 && validSlot(p[0], p[1]))
                running = {p[0], p[1]};
            else
                running = {};
            break;
        default:
            break;
        }
    }
    // The sample arrays hold 5000 samples, whatever a damaged journal says.
    for (int pg = 1; pg <= SayfaSayisi; ++pg)
        for (int t = 1; t <= SlotSayisi; ++t)
            if (d_.KTSKayit[pg][t].SonIndex > NumuneSayisi) d_.KTSKayit[pg][t].SonIndex = NumuneSayisi;
    for (KayitData* r : {&d_.Cekme_Calisan, &d_.Hasir_Calisan})
        if (r->SonIndex > NumuneSayisi) r->SonIndex = NumuneSayisi;
    // The interrupted test comes back stopped: started, not finished, so that it can be run again
    // or deleted like any stopped test. A test that had finished keeps its flag.
    if (running.sayfa != 0) {
        KayitData& r = d_.KTSKayit[running.sayfa][running.slot];
        if (r.KayitDolu != 0 && !(r.KayitDolu & KayitBitti)) r.KayitDolu |= KayitBasladi;
    }
    d_.Test.Basladi = false;
    d_.DosyaDegisti = true;
}

} // namespace kts
