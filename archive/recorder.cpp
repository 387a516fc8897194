// The save hook: each save's update goes to the archive on the recorder's own thread, or waits in
// the outbox when the archive cannot take it. The workbook is already written when a save hands
// its update over; nothing here can fail or hold up the save.
#include "archive/archive.h"

#include "eval/equipment_file.h"
#include "model/journal.h"
#include "model/safe_file.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace kts::archive {

// ---- the outbox's file ------------------------------------------------------------------------------

namespace {

constexpr quint32 OutboxMagic = 0x4b414f42; // "KAOB"
constexpr quint32 OutboxVersion = 2;        // 1: a count and the updates one after the other
constexpr quint32 FrameMagic = 0x4b414652;  // "KAFR": each update's frame
constexpr quint32 UpdateMagic = 0x4b415531; // "KAU1": the start of an update of the form 1
constexpr quint32 FrameMax = 512u << 20;

QByteArray be32(quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}
quint32 at32(const QByteArray& d, qsizetype i) {
    const auto* p = reinterpret_cast<const uchar*>(d.constData()) + i;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

QByteArray frameOf(const WorkbookUpdate& u) {
    QByteArray payload;
    {
        QDataStream s(&payload, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_4);
        writeUpdate(s, u);
    }
    return be32(FrameMagic) + be32(quint32(payload.size())) +
           be32(crc32(payload.constData(), std::size_t(payload.size()))) + payload;
}

bool updateAt(const QByteArray& data, qsizetype from, qsizetype size, WorkbookUpdate* u, qsizetype* end) {
    QByteArray part = QByteArray::fromRawData(data.constData() + from, size);
    QBuffer b(&part);
    b.open(QIODevice::ReadOnly);
    QDataStream s(&b);
    s.setVersion(QDataStream::Qt_6_4);
    if (!readUpdate(s, u)) return false;
    if (end) *end = from + b.pos();
    return true;
}

QString stamp() {
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
}

} // namespace

bool readOutbox(const QString& path, OutboxContents* out, QString* error) {
    *out = {};
    QFile f(path);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = path + QStringLiteral(": ") + DosyaHatasiNedeni(f);
        return false;
    }
    const QByteArray data = f.readAll();
    if (data.size() < 8 || at32(data, 0) != OutboxMagic ||
        (at32(data, 4) != 1 && at32(data, 4) != OutboxVersion)) {
        if (error) *error = path + QStringLiteral(": not an archive outbox");
        return false;
    }
    if (at32(data, 4) == 1) {
        // The earlier form: a count, then the updates; after damage the next update's start is sought.
        const quint32 n = data.size() >= 12 ? at32(data, 8) : 0;
        qsizetype pos = 12;
        while (pos < data.size()) {
            WorkbookUpdate u;
            qsizetype end = 0;
            if (updateAt(data, pos, data.size() - pos, &u, &end)) {
                out->updates.push_back(std::move(u));
                pos = end;
                continue;
            }
            out->damaged = true;
            pos = data.indexOf(be32(UpdateMagic), pos + 1);
            if (pos < 0) break;
        }
        if (out->updates.size() != n) out->damaged = true;
        return true;
    }
    qsizetype pos = 8;
    while (pos < data.size()) {
        bool whole = false;
        if (pos + 12 <= data.size() && at32(data, pos) == FrameMagic) {
            const quint32 size = at32(data, pos + 4);
            if (size <= FrameMax && pos + 12 + qsizetype(size) <= data.size() &&
                crc32(data.constData() + pos + 12, size) == at32(data, pos + 8)) {
                WorkbookUpdate u;
                if (updateAt(data, pos + 12, size, &u, nullptr)) {
                    out->updates.push_back(std::move(u));
                    pos += 12 + size;
                    whole = true;
                }
            }
        }
        if (whole) continue;
        out->damaged = true;
        pos = data.indexOf(be32(FrameMagic), pos + 1);
        if (pos < 0) break;
    }
    return true;
}

bool writeOutbox(const QString& path, const std::vector<WorkbookUpdate>& updates, QString* error) {
    if (updates.empty()) {
        if (!QFile::exists(path) || QFile::remove(path)) return true;
        if (error) *error = path + QStringLiteral(": cannot be removed");
        return false;
    }
    QByteArray data = be32(OutboxMagic) + be32(OutboxVersion);
    for (const WorkbookUpdate& u : updates)
        data += frameOf(u);
    DosyaHatasi h;
    const bool ok = GuvenliYaz(path, data, &h);
    if (!ok && error) *error = h.metin();
    return ok;
}

bool appendOutbox(const QString& path, const std::vector<WorkbookUpdate>& updates, QString* error) {
    if (updates.empty()) return true;
    QFile f(path);
    if (f.exists()) {
        // An outbox of the earlier form is brought to this one whole.
        char head[8];
        if (!f.open(QIODevice::ReadOnly) || f.read(head, 8) != 8) {
            if (error) *error = path + QStringLiteral(": ") + DosyaHatasiNedeni(f);
            return false;
        }
        f.close();
        const QByteArray h(head, 8);
        if (at32(h, 0) != OutboxMagic || at32(h, 4) != OutboxVersion) {
            OutboxContents old;
            if (!readOutbox(path, &old, error)) return false;
            old.updates.insert(old.updates.end(), updates.begin(), updates.end());
            return writeOutbox(path, old.updates, error);
        }
    } else {
        return writeOutbox(path, updates, error);
    }
    QByteArray frames;
    for (const WorkbookUpdate& u : updates)
        frames += frameOf(u);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (error) *error = path + QStringLiteral(": ") + DosyaHatasiNedeni(f);
        return false;
    }
    const qint64 before = f.size();
    const bool ok = f.write(frames) == frames.size() && f.flush() && ::fdatasync(f.handle()) == 0;
    if (!ok) {
        if (error) *error = path + QStringLiteral(": ") + DosyaHatasiNedeni(f);
        f.resize(before); // a torn frame would only be skipped; this keeps the file as it was
        return false;
    }
    return true;
}

// ---- the recorder's thread ------------------------------------------------------------------------------

struct ArchiveRecorder::Worker {
    struct Import {
        QStringList folders;
        ImportProgress progress;
        ImportDone done;
    };
    struct Job {
        std::shared_ptr<const WorkbookUpdate> update; // null: only what waits in the outbox
        Connection connection;
        std::shared_ptr<const Import> import;      // a folder import instead of an update
        std::shared_ptr<const ChainSigner> signer; // signs the chains' heads; null: nobody
        std::shared_ptr<const SavedWorkbook> saved; // a save: its update is made on this thread
        bool equipmentCopy = false;                 // mirror the equipment records instead
    };
    struct Held {
        std::shared_ptr<const WorkbookUpdate> update;
        bool inOutbox = false;
    };

    Worker(QString o, QString folder) : outbox(std::move(o)), workFolder(std::move(folder)) {}

    const QString outbox;
    const QString workFolder;

    // Shared with the window's thread.
    std::mutex m;
    std::condition_variable work, idle;
    std::deque<Job> queue;
    bool busy = false, stop = false, finished = false, abandoned = false;
    std::shared_ptr<const WorkbookUpdate> inFlight;
    std::shared_ptr<const SavedWorkbook> inFlightSave; // taken, its update not made yet
    std::vector<std::function<void()>> calls;          // for the window's thread: notices, progress, reports
    std::function<void()> wake;                        // asks the window's thread to make the calls
    std::atomic<bool> cancelImport{false};
    int pending = 0;

    // The recorder thread's only.
    EntryCache cache;
    std::unique_ptr<Archive> archive;
    std::deque<Held> held; // not yet in the archive, oldest first
    bool outboxLoaded = false;
    bool outboxBlocked = false; // an outbox that can be neither read nor set aside is left alone
    bool toldArchive = false, toldOutbox = false;

    // `call` is made on the window's thread.
    void post(std::function<void()> call) {
        std::lock_guard lock(m);
        calls.push_back(std::move(call));
        if (wake) wake();
    }
    std::function<void(const QString&)> noticeTo;
    std::function<bool()> englishTo; // asked on the window's thread, as the notice is told
    // A notice in both languages: the window's language when it is told picks one.
    void notice(const QString& tr, const QString& en) {
        post([this, tr, en] {
            if (noticeTo) noticeTo(englishTo && englishTo() ? en : tr);
        });
    }

    void runImport(const Job& job) {
        QString error;
        Fault fault = Fault::None;
        Archive::ImportReport report;
        if (archive && !(archive->connection() == job.connection)) archive.reset();
        if (!archive) archive = Archive::open(job.connection, &error, Archive::Access::Write, &fault);
        if (!archive) {
            Archive::ImportProblem p;
            p.file = job.connection.describe();
            p.kind = Archive::ImportProblem::Kind::NoArchive;
            p.detail = error;
            p.fault = fault;
            p.reason = error;
            report.problems.push_back(p);
        } else {
            archive->setSigner(job.signer);
            const auto imp = job.import;
            report = archive->importFolders(imp->folders, [&](int done, int total, const QString& file) {
                if (imp->progress) post([imp, done, total, file] { imp->progress(done, total, file); });
                return !cancelImport.load();
            });
        }
        if (job.import->done) post([imp = job.import, report] { imp->done(report); });
    }

    void copyEquipment(const Job& job) {
        QString error;
        // Read only, on a connection of its own: a station that has no archive yet gets none made
        // by this, and the saves keep their writing connection.
        if (job.connection.engine == Connection::Engine::SQLite && !QFileInfo::exists(job.connection.target))
            return;
        const auto reader = Archive::open(job.connection, &error, Archive::Access::Read);
        if (!reader) return; // the copy stays as it is
        const auto records = reader->equipment(&error);
        if (!records) return;
        const QString path = eval::equipmentFileIn(workFolder);
        // Unchanged: nothing is written.
        if (const auto copy = eval::readEquipmentFile(path); copy && eval::toJson(*copy) == eval::toJson(*records))
            return;
        if (!eval::writeEquipmentFile(path, *records, &error))
            notice(QString::fromUtf8("Cihaz kayıtlarının çalışma klasöründeki kopyası yazılamadı: ") + error,
                   QStringLiteral("The working folder's copy of the equipment records was not written: ") + error);
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m);
                work.wait(lock, [&] { return stop || !queue.empty(); });
                if (stop) break;
                job = std::move(queue.front());
                queue.pop_front();
                busy = true;
                inFlight = job.update;
                inFlightSave = job.saved;
            }
            if (job.saved) {
                // The evaluation and the compression of the save's tests, away from the window.
                job.update = std::make_shared<const WorkbookUpdate>(collectUpdate(*job.saved, &cache));
                std::lock_guard lock(m);
                inFlight = job.update;
                inFlightSave.reset();
            }
            if (job.import)
                runImport(job);
            else if (job.equipmentCopy)
                copyEquipment(job);
            else
                process(job);
            std::lock_guard lock(m);
            busy = false;
            inFlight.reset();
            inFlightSave.reset();
            pending = int(held.size());
            if (abandoned) break;
            idle.notify_all();
        }
        archive.reset(); // closed on the thread that opened it
        // The end: what is queued, and what waits in memory only, goes to the outbox.
        std::vector<WorkbookUpdate> rest;
        {
            std::lock_guard lock(m);
            if (abandoned) return;
            for (const Held& h : held)
                if (!h.inOutbox) rest.push_back(*h.update);
            for (const Job& j : queue)
                if (j.update)
                    rest.push_back(*j.update);
                else if (j.saved)
                    rest.push_back(collectUpdate(*j.saved, &cache));
            queue.clear();
            calls.clear();
        }
        // Never dropped: an outbox that cannot take them leaves them in a file beside it.
        if (outboxBlocked || !appendOutbox(outbox, rest, nullptr))
            writeOutbox(outbox + QStringLiteral(".unsent-") + stamp(), rest, nullptr);
        std::lock_guard lock(m);
        finished = true;
        idle.notify_all();
    }

    bool deliver(const WorkbookUpdate& u, const Job& job, QString* error) {
        if (archive && !(archive->connection() == job.connection)) archive.reset();
        if (!archive) archive = Archive::open(job.connection, error, Archive::Access::Write);
        if (archive) archive->setSigner(job.signer);
        if (archive && archive->apply(u, nullptr, error)) return true;
        archive.reset(); // a fresh connection next time
        return false;
    }

    void loadOutbox() {
        outboxLoaded = true;
        OutboxContents found;
        QString error;
        if (!readOutbox(outbox, &found, &error)) {
            // An outbox this program cannot read is kept for a person to look at.
            const QString aside = outbox + QStringLiteral(".unread-") + stamp();
            if (QFile::rename(outbox, aside)) {
                notice(QStringLiteral("Test arşivi: %1; dosya %2 olarak kenara alındı.").arg(error, aside),
                       QStringLiteral("Test archive: %1; the file was set aside as %2.").arg(error, aside));
            } else {
                outboxBlocked = true;
                notice(QStringLiteral("Test arşivi: %1 ve kenara alınamıyor; bekleyen güncellemeler "
                                      "program açık kaldıkça bellekte tutulacak.")
                           .arg(error),
                       QStringLiteral("Test archive: %1, and it cannot be set aside; the waiting updates are "
                                      "kept in memory while the program runs.")
                           .arg(error));
            }
            return;
        }
        if (found.damaged) {
            // The damaged file is kept whole for a person; every update it could read goes on.
            const QString aside = outbox + QStringLiteral(".damaged-") + stamp();
            QString why;
            if (QFile::copy(outbox, aside) && writeOutbox(outbox, found.updates, &why)) {
                notice(QStringLiteral("Test arşivi: bekleyen güncellemelerin dosyası hasarlı; okunabilen %1 "
                                      "güncelleme kurtarıldı, hasarlı dosya %2 olarak saklandı.")
                           .arg(found.updates.size())
                           .arg(aside),
                       QStringLiteral("Test archive: the file of waiting updates is damaged; the %1 readable "
                                      "updates were recovered, the damaged file was kept as %2.")
                           .arg(found.updates.size())
                           .arg(aside));
            } else {
                outboxBlocked = true;
                notice(QStringLiteral("Test arşivi: bekleyen güncellemelerin dosyası %1 hasarlı ve kenara "
                                      "alınamıyor; okunabilen %2 güncelleme bellekte tutuluyor.")
                           .arg(outbox)
                           .arg(found.updates.size()),
                       QStringLiteral("Test archive: the file of waiting updates %1 is damaged and cannot be "
                                      "set aside; the %2 readable updates are kept in memory.")
                           .arg(outbox)
                           .arg(found.updates.size()));
            }
        }
        for (WorkbookUpdate& u : found.updates)
            held.push_back({std::make_shared<const WorkbookUpdate>(std::move(u)), true});
    }

    void process(const Job& job) {
        if (!outboxLoaded) loadOutbox();
        if (job.update) held.push_back({job.update, false});
        bool outboxChanged = false;
        QString error;
        while (!held.empty()) {
            if (!deliver(*held.front().update, job, &error)) break;
            outboxChanged = outboxChanged || held.front().inOutbox;
            held.pop_front();
        }
        if (held.empty()) toldArchive = false;
        {
            // The end of the program gave up waiting: its outbox has these updates already.
            std::lock_guard lock(m);
            if (abandoned) return;
        }
        // The outbox follows: rewritten when updates of it were delivered, else appended to.
        if (!outboxBlocked) {
            QString why;
            bool ok = true;
            if (outboxChanged) {
                std::vector<WorkbookUpdate> all;
                for (const Held& h : held)
                    all.push_back(*h.update);
                ok = writeOutbox(outbox, all, &why);
                if (ok)
                    for (Held& h : held)
                        h.inOutbox = true;
            } else {
                std::vector<WorkbookUpdate> fresh;
                for (const Held& h : held)
                    if (!h.inOutbox) fresh.push_back(*h.update);
                ok = appendOutbox(outbox, fresh, &why);
                if (ok)
                    for (Held& h : held)
                        h.inOutbox = true;
            }
            if (ok) {
                toldOutbox = false;
            } else if (!toldOutbox) {
                toldOutbox = true;
                notice(QStringLiteral(
                           "Test arşivi güncellenemedi ve bekleyen güncellemeler dosyaya da "
                           "yazılamadı (%1): %2 güncelleme yalnızca bellekte; program açık kaldıkça "
                           "yeniden denenecek, kapanırken bir kez daha dosyaya yazılmaya çalışılacak.")
                           .arg(why)
                           .arg(held.size()),
                       QStringLiteral("The test archive could not be updated and the waiting updates could not "
                                      "be written to their file either (%1): %2 updates are in memory only; "
                                      "they are tried again while the program runs and written to the file "
                                      "once more when it closes.")
                           .arg(why)
                           .arg(held.size()));
                toldArchive = true;
                return;
            }
        }
        if (!held.empty() && !toldArchive) {
            toldArchive = true;
            const bool inFile = !outboxBlocked;
            notice(
                QStringLiteral("Test arşivi güncellenemedi (the test archive could not be updated):\r%1\r"
                               "Çalışma kitabı kaydedildi; %2 arşiv güncellemesi %3 ve bir sonraki kayıtta "
                               "yeniden denenecek.")
                    .arg(error)
                    .arg(held.size())
                    .arg(inFile ? QStringLiteral("%1 dosyasında bekliyor").arg(outbox)
                                : QStringLiteral("bellekte bekliyor")),
                QStringLiteral("The test archive could not be updated:\r%1\r"
                               "The workbook was saved; %2 archive updates %3 and are tried again at the next "
                               "save.")
                    .arg(error)
                    .arg(held.size())
                    .arg(inFile ? QStringLiteral("wait in %1").arg(outbox) : QStringLiteral("wait in memory")));
        }
    }
};

ArchiveRecorder::ArchiveRecorder(QString workFolder, std::function<Connection()> connection,
                                 std::function<void(const QString&)> notice)
    : connection_(std::move(connection)), notice_(std::move(notice)), context_(std::make_unique<QObject>()),
      worker_(std::make_shared<Worker>(QDir(workFolder).filePath(QString::fromLatin1(OutboxFileName)), workFolder)) {
    worker_->noticeTo = notice_;
    QObject* context = context_.get();
    worker_->wake = [this, context] {
        QMetaObject::invokeMethod(
            context, [this] { deliverNotices(); }, Qt::QueuedConnection);
    };
    thread_ = std::thread([w = worker_] { w->run(); });
}

ArchiveRecorder::~ArchiveRecorder() {
    std::unique_lock lock(worker_->m);
    worker_->wake = nullptr;
    worker_->stop = true;
    worker_->cancelImport = true; // an import stops before its next file
    worker_->work.notify_all();
    if (worker_->idle.wait_for(lock, std::chrono::milliseconds(RecorderExitWaitMs),
                               [&] { return worker_->finished; })) {
        lock.unlock();
        thread_.join();
        return;
    }
    // The archive holds up the update it is taking: that one and what is queued go to the outbox;
    // should the archive take it after all, applying it again changes nothing.
    worker_->abandoned = true;
    // The updates still to go, in their order; a save taken but not yet made into its update is
    // made into it here (the cache is the recorder thread's own).
    std::vector<std::shared_ptr<const WorkbookUpdate>> updates;
    std::vector<std::shared_ptr<const SavedWorkbook>> saves;
    if (worker_->inFlight || worker_->inFlightSave) {
        updates.push_back(worker_->inFlight);
        saves.push_back(worker_->inFlightSave);
    }
    for (const Worker::Job& j : worker_->queue)
        if (j.update || j.saved) {
            updates.push_back(j.update);
            saves.push_back(j.saved);
        }
    worker_->queue.clear();
    lock.unlock();
    std::vector<WorkbookUpdate> rest;
    for (std::size_t i = 0; i < updates.size(); ++i)
        rest.push_back(updates[i] ? *updates[i] : collectUpdate(*saves[i]));
    // The thread keeps its own share of the state and ends when the archive lets it go.
    thread_.detach();
    appendOutbox(worker_->outbox, rest, nullptr);
}

QString ArchiveRecorder::outboxPath() const {
    return worker_->outbox;
}

int ArchiveRecorder::pendingUpdates() const {
    std::lock_guard lock(worker_->m);
    return worker_->pending;
}

void ArchiveRecorder::workbookSaved(Definitions& d, const QString& workbook) {
    // Only a copy is taken here; the recorder's thread evaluates and compresses it.
    auto s = std::make_shared<const SavedWorkbook>(savedCopy(d, workbook));
    d.ResultChanges.clear();
    auto signer = signer_ ? signer_() : nullptr;
    Worker::Job job;
    job.connection = connection_();
    job.saved = std::move(s);
    job.signer = std::move(signer);
    std::lock_guard lock(worker_->m);
    worker_->queue.push_back(std::move(job));
    worker_->work.notify_one();
}

void ArchiveRecorder::retryOutbox() {
    auto signer = signer_ ? signer_() : nullptr;
    std::lock_guard lock(worker_->m);
    worker_->queue.push_back({nullptr, connection_(), nullptr, std::move(signer), nullptr});
    worker_->work.notify_one();
}

void ArchiveRecorder::setEnglish(std::function<bool()> english) {
    std::lock_guard lock(worker_->m);
    worker_->englishTo = std::move(english);
}

void ArchiveRecorder::refreshEquipmentCopy() {
    Worker::Job job;
    job.connection = connection_();
    job.equipmentCopy = true;
    std::lock_guard lock(worker_->m);
    worker_->queue.push_back(std::move(job));
    worker_->work.notify_one();
}

bool ArchiveRecorder::waitIdle(int timeoutMs) {
    bool done = false;
    {
        std::unique_lock lock(worker_->m);
        done = worker_->idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                      [&] { return worker_->queue.empty() && !worker_->busy; });
    }
    deliverNotices();
    return done;
}

void ArchiveRecorder::deliverNotices() {
    // A call may run an event loop (a modal progress window's setValue, a message box), in which a
    // later delivery would overtake the calls still waiting here (an import's end before its last
    // progress): the outer delivery alone makes the calls, in their order, until none is left.
    if (delivering_) return;
    delivering_ = true;
    for (;;) {
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard lock(worker_->m);
            calls.swap(worker_->calls);
        }
        if (calls.empty()) break;
        for (const auto& c : calls)
            c();
    }
    delivering_ = false;
}

void ArchiveRecorder::importFolders(const QStringList& folders, ImportProgress progress, ImportDone done) {
    auto import =
        std::make_shared<const Worker::Import>(Worker::Import{folders, std::move(progress), std::move(done)});
    auto signer = signer_ ? signer_() : nullptr;
    std::lock_guard lock(worker_->m);
    worker_->cancelImport = false;
    worker_->queue.push_back({nullptr, connection_(), std::move(import), std::move(signer), nullptr});
    worker_->work.notify_one();
}

void ArchiveRecorder::setSigner(std::function<std::shared_ptr<const ChainSigner>()> signer) {
    signer_ = std::move(signer);
}

void ArchiveRecorder::cancelImport() {
    worker_->cancelImport = true;
}

} // namespace kts::archive
