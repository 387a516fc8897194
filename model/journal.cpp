#include "model/journal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kts {

namespace {

// CRC-32 tables for eight bytes at a step (slicing by 8): a whole record is checked in well under
// a millisecond.
constexpr std::array<std::array<quint32, 256>, 8> crcTables() {
    std::array<std::array<quint32, 256>, 8> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (quint32 i = 0; i < 256; ++i)
        for (int k = 1; k < 8; ++k)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}
constexpr auto CrcTable = crcTables();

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

// The memo's lines as a Notes payload. Lines that would make the entry larger than a reader takes
// are left out from the end: an entry the reader refuses would cost the entries after it.
QByteArray notesPayload(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) {
        const QByteArray b = l.toUtf8() + '\n';
        if (out.size() + b.size() > qsizetype(JournalMaxPayload)) break;
        out += b;
    }
    return out;
}

// The changes of stored results as a Changes payload. Changes that would make the entry larger
// than a reader takes are left out from the oldest: the newest matter most to the archive.
QByteArray changesPayload(const std::vector<ResultChange>& changes) {
    std::vector<QByteArray> parts;
    qsizetype total = 0;
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        QByteArray b(11, '\0');
        b[0] = char(it->page);
        b[1] = char(it->slot);
        b[2] = char(it->cause);
        qToLittleEndian(qint64(it->atMs), b.data() + 3);
        for (const QString& t : {it->field, it->oldValue, it->newValue}) {
            const QByteArray u = t.toUtf8();
            QByteArray n(4, '\0');
            qToLittleEndian(quint32(u.size()), n.data());
            b += n + u;
        }
        if (total + b.size() > qsizetype(JournalMaxPayload)) break;
        total += b.size();
        parts.push_back(std::move(b));
    }
    QByteArray out;
    out.reserve(total);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        out += *it;
    return out;
}

// A Changes payload read back; nothing when it is not whole.
std::optional<std::vector<ResultChange>> readChanges(const Byte* p, quint32 len) {
    std::vector<ResultChange> v;
    quint32 pos = 0;
    while (pos < len) {
        if (len - pos < 11) return std::nullopt;
        ResultChange c;
        c.page = p[pos];
        c.slot = p[pos + 1];
        if (p[pos + 2] > Byte(ResultCause::PressOverdue)) return std::nullopt;
        c.cause = ResultCause(p[pos + 2]);
        c.atMs = qFromLittleEndian<qint64>(p + pos + 3);
        pos += 11;
        for (QString* t : {&c.field, &c.oldValue, &c.newValue}) {
            if (len - pos < 4) return std::nullopt;
            const quint32 n = qFromLittleEndian<quint32>(p + pos);
            pos += 4;
            if (len - pos < n) return std::nullopt;
            *t = QString::fromUtf8(reinterpret_cast<const char*>(p + pos), qsizetype(n));
            pos += n;
        }
        v.push_back(std::move(c));
    }
    return v;
}

bool sameChanges(const std::vector<ResultChange>& a, const std::vector<ResultChange>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ResultChange& x, const ResultChange& y) {
        return x.page == y.page && x.slot == y.slot && x.field == y.field && x.oldValue == y.oldValue &&
               x.newValue == y.newValue && x.cause == y.cause && x.atMs == y.atMs;
    });
}

bool validSlot(int page, int slot) {
    return page == 0 ? (slot == 1 || slot == 2)
                     : (page <= SayfaSayisi && slot >= 1 && slot <= KullanilanSlot);
}

// Forces the file's data to the disk: a crash of the machine keeps what this returned true for.
bool syncData(QFileDevice& f, QString* cause) {
    if (!f.flush()) {
        *cause = DosyaHatasiNedeni(f);
        return false;
    }
#ifdef Q_OS_WIN
    const int r = _commit(f.handle());
#else
    const int r = ::fdatasync(f.handle());
#endif
    if (r != 0) {
        *cause = QStringLiteral("diske yazılamadı (sync failed): ") + qt_error_string(errno);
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
    const auto& t = CrcTable;
    for (; n >= 8; n -= 8, p += 8) {
        const quint32 a = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 b = qFromLittleEndian<quint32>(p + 4);
        crc = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^
              t[3][b & 0xFF] ^ t[2][(b >> 8) & 0xFF] ^ t[1][(b >> 16) & 0xFF] ^ t[0][b >> 24];
    }
    for (; n > 0; --n, ++p)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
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

QList<SlotAdresi> unsavedTests(const JournalContents& c) {
    const QList<SlotAdresi> tests = c.tests();
    if (tests.isEmpty() || !c.hasName || c.name.isEmpty()) return tests;
    auto saved = std::make_unique<Definitions>();
    if (!DosyaAc(*saved, c.name).ok()) return tests;
    auto restored = std::make_unique<Definitions>();
    Journal(*restored, QString()).restore(c);
    QList<SlotAdresi> r;
    for (const SlotAdresi& a : tests) {
        const KayitData& j = restored->KTSKayit[a.sayfa][a.slot];
        const KayitData& f = saved->KTSKayit[a.sayfa][a.slot];
        if (std::memcmp(static_cast<const void*>(&j), static_cast<const void*>(&f), sizeof(KayitData)) != 0)
            r.append(a);
    }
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
        case JournalEntry::Notes:
            ok = len == 0 || p[len - 1] == '\n';
            if (ok) {
                c.hasNotes = true;
                c.notes = QString::fromUtf8(reinterpret_cast<const char*>(p), qsizetype(len)).split(u'\n');
                c.notes.removeLast(); // after the last line's '\n'
            }
            break;
        case JournalEntry::Changes: {
            auto v = readChanges(p, len);
            ok = v.has_value();
            if (ok) c.changes = std::move(*v);
            break;
        }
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
    QStringList notes;
    std::vector<ResultChange> changes;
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

Journal::~Journal() = default; // the writer finishes what it was given

bool Journal::active() const {
    return active_;
}

void Journal::setRunning(SlotAdresi slot) {
    running_ = slot;
}

SlotAdresi Journal::runningSlot() const {
    const SlotAdresi& r = running_;
    if (r.sayfa >= 1 && r.sayfa <= SayfaSayisi && r.slot >= 1 && r.slot <= KullanilanSlot) return r;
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
    if (notesGiven_ && (beginning || notes_ != s.notes)) {
        putEntry(out, JournalEntry::Notes, notesPayload(notes_));
        s.notes = notes_;
    }
    if ((beginning && !d_.ResultChanges.empty()) || !sameChanges(d_.ResultChanges, s.changes)) {
        putEntry(out, JournalEntry::Changes, changesPayload(d_.ResultChanges));
        s.changes = d_.ResultChanges;
    }

    // One record: whole the first time, then the changed ranges.
    // A slot's samples change only with its header (the sample count, the peak, the flags): a slot is
    // compared by its header and note line, and whole only when they changed or when it is running
    // or was at the previous update. Samples that came without a header change (a sample number
    // sent twice) go with the next change of the header.
    const SlotAdresi running = runningSlot();
    constexpr std::size_t headerSize = offsetof(KayitData, Kuvvet), tail = offsetof(KayitData, NotSatiri);
    auto record = [&](int page, int slot, const KayitData& cur, KayitData& old) {
        const SlotAdresi here{page, slot};
        if (!beginning && page != 0 && here != running && here != s.running &&
            std::memcmp(&cur, &old, headerSize) == 0 &&
            std::memcmp(bytesOf(cur) + tail, bytesOf(old) + tail, KayitDataSize - tail) == 0)
            return;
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

    if (beginning || running != s.running) {
        QByteArray head(2, '\0');
        head[0] = char(running.sayfa);
        head[1] = char(running.slot);
        putEntry(out, JournalEntry::Running, head);
        s.running = running;
    }
}

// The disk side of the journal on a thread of its own: the timer of the window only compares and
// hands over the bytes; the writes and the fdatasync, which may take tens of milliseconds on a busy
// disk, never hold up the window or the receive handler. Jobs run in the order they were given.
struct Journal::Writer {
    enum class Kind { Begin, Append, Remove };
    struct Job {
        Kind kind;
        QByteArray bytes;
    };

    explicit Writer(QString p) : path(std::move(p)), thread([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard l(m);
            stop = true;
        }
        work.notify_all();
        thread.join(); // what was handed over is written first
    }

    void post(Kind kind, QByteArray bytes) {
        {
            std::lock_guard l(m);
            jobs.push_back({kind, std::move(bytes)});
        }
        work.notify_one();
    }
    // Waits until every job given so far is done.
    void wait() {
        std::unique_lock l(m);
        idle.wait(l, [&] { return jobs.empty() && !busy; });
    }
    // The first failure since the last call, if any.
    bool takeError(DosyaHatasi* error) {
        std::lock_guard l(m);
        if (!failed) return true;
        failed = false;
        if (error) *error = failure;
        return false;
    }

private:
    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock l(m);
                work.wait(l, [&] { return stop || !jobs.empty(); });
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                busy = true;
            }
            QString cause;
            switch (job.kind) {
            case Kind::Begin:
                cause = begin(job.bytes);
                break;
            case Kind::Append:
                // After a failure the journal is begun again, whole: appends up to then are dropped.
                if (file) cause = append(job.bytes);
                break;
            case Kind::Remove:
                file.reset();
                if (QFile f(path); f.exists() && !f.remove()) cause = DosyaHatasiNedeni(f);
                break;
            }
            {
                std::lock_guard l(m);
                busy = false;
                if (!cause.isEmpty() && !failed) {
                    failed = true;
                    failure = DosyaHatasi{QFileInfo(path).absoluteFilePath(), cause};
                }
            }
            idle.notify_all();
        }
    }

    QString begin(const QByteArray& entries) {
        // A new journal replaces an old one only when it is whole on the disk: after a restore the
        // old journal still holds the tests until the new one does.
        file.reset();
        QSaveFile f(path);
        QString cause;
        if (!f.open(QIODevice::WriteOnly)) return DosyaHatasiNedeni(f);
        const QByteArray sig(JournalSignature, JournalSignatureSize);
        if (f.write(sig) != sig.size() || f.write(entries) != entries.size()) cause = DosyaHatasiNedeni(f);
        if (cause.isEmpty()) syncData(f, &cause);
        if (cause.isEmpty() && !f.commit()) cause = DosyaHatasiNedeni(f);
        if (!cause.isEmpty()) {
            f.cancelWriting();
            return cause;
        }
        syncFolder(path);
        file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
            cause = DosyaHatasiNedeni(*file);
            file.reset();
        }
        return cause;
    }

    QString append(const QByteArray& entries) {
        QString cause;
        if (file->write(entries) != entries.size()) cause = DosyaHatasiNedeni(*file);
        if (cause.isEmpty()) syncData(*file, &cause);
        if (!cause.isEmpty()) file.reset();
        return cause;
    }

    QString path;
    std::unique_ptr<QFile> file; // the writer thread's only
    std::mutex m;
    std::condition_variable work, idle;
    std::deque<Job> jobs;
    bool busy = false, stop = false, failed = false;
    DosyaHatasi failure;
    std::thread thread;
};

Journal::Writer& Journal::writer() {
    if (!writer_) writer_ = std::make_unique<Writer>(path_);
    return *writer_;
}

bool Journal::takeError(DosyaHatasi* error) {
    if (!writer_ || writer_->takeError(error)) return true;
    active_ = false; // the next update begins the journal again, whole
    return false;
}

bool Journal::update(DosyaHatasi* error) {
    lastWritten_ = 0;
    const bool ok = takeError(error);
    if (!d_.DosyaDegisti) return remove(ok ? error : nullptr) && ok;
    QByteArray out;
    const bool beginning = !active_;
    collect(out, beginning);
    if (beginning) {
        lastWritten_ = JournalSignatureSize + out.size();
        writer().post(Writer::Kind::Begin, std::move(out));
        active_ = true;
        mayExist_ = true;
    } else if (!out.isEmpty()) {
        lastWritten_ = out.size();
        writer().post(Writer::Kind::Append, std::move(out));
    }
    return ok;
}

void Journal::setNotes(const QStringList& lines) {
    notesGiven_ = true;
    notes_ = lines;
}

bool Journal::sync(DosyaHatasi* error) {
    if (writer_) writer_->wait();
    return takeError(error);
}

bool Journal::remove(DosyaHatasi* error) {
    // The next journal begins with the state as it is then, whole: the shadow is taken again there.
    active_ = false;
    if (!mayExist_ && !QFile::exists(path_)) return true;
    // Synchronous: when a save returns, its journal is gone.
    writer().post(Writer::Kind::Remove, {});
    writer_->wait();
    if (!takeError(error)) return false;
    mayExist_ = false;
    return true;
}

void Journal::restore(const JournalContents& c) {
    // The journal file is left as it is: the next update replaces it by one with the restored tests.
    if (writer_) writer_->wait();
    (void)takeError(nullptr);
    active_ = false;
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
        case JournalEntry::Changes:
            if (auto v = readChanges(p, len)) d_.ResultChanges = std::move(*v);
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
    d_.DosyaDegisti = true;
}

} // namespace kts
