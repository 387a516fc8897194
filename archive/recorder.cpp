// The save hook: each save's update goes to the archive, or waits in the outbox when the archive
// cannot take it. The workbook is already written when this runs; nothing here can fail the save.
#include "archive/archive.h"

#include "model/safe_file.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

namespace kts::archive {

namespace {

constexpr quint32 OutboxMagic = 0x4b414f42; // "KAOB"
constexpr quint32 OutboxVersion = 1;

// The updates in the outbox, oldest first. A file that is not an outbox is left as it is.
bool readOutbox(const QString& path, std::vector<WorkbookUpdate>* out, QString* error) {
    out->clear();
    QFile f(path);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = path + QStringLiteral(": ") + DosyaHatasiNedeni(f);
        return false;
    }
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, n = 0;
    s >> magic >> version >> n;
    if (magic != OutboxMagic || version != OutboxVersion || s.status() != QDataStream::Ok) {
        if (error) *error = path + QStringLiteral(": not an archive outbox");
        return false;
    }
    out->resize(n);
    for (WorkbookUpdate& u : *out) {
        if (!readUpdate(s, &u)) {
            if (error) *error = path + QStringLiteral(": damaged");
            return false;
        }
    }
    return true;
}

bool writeOutbox(const QString& path, const std::vector<WorkbookUpdate>& updates, QString* error) {
    if (updates.empty()) {
        if (!QFile::exists(path) || QFile::remove(path)) return true;
        if (error) *error = path + QStringLiteral(": cannot be removed");
        return false;
    }
    DosyaHatasi h;
    const bool ok = GuvenliYaz(
        path,
        [&](QIODevice& dev) {
            QDataStream s(&dev);
            s.setVersion(QDataStream::Qt_6_4);
            s << OutboxMagic << OutboxVersion << quint32(updates.size());
            for (const WorkbookUpdate& u : updates)
                writeUpdate(s, u);
            return s.status() == QDataStream::Ok;
        },
        &h);
    if (!ok && error) *error = h.metin();
    return ok;
}

} // namespace

ArchiveRecorder::ArchiveRecorder(QString workFolder, std::function<Connection()> connection,
                                 std::function<void(const QString&)> notice)
    : workFolder_(std::move(workFolder)), connection_(std::move(connection)), notice_(std::move(notice)) {}

ArchiveRecorder::~ArchiveRecorder() = default;

QString ArchiveRecorder::outboxPath() const {
    return QDir(workFolder_).filePath(QString::fromLatin1(OutboxFileName));
}

int ArchiveRecorder::pendingUpdates() const {
    std::vector<WorkbookUpdate> u;
    return readOutbox(outboxPath(), &u, nullptr) ? int(u.size()) : -1;
}

bool ArchiveRecorder::deliver(const WorkbookUpdate& u) {
    QString error;
    const Connection c = connection_();
    if (archive_ && !(archive_->connection() == c)) archive_.reset();
    if (!archive_) archive_ = Archive::open(c, &error);
    if (archive_ && archive_->apply(u, nullptr, &error)) return true;
    archive_.reset(); // a fresh connection next time
    fail(error);
    return false;
}

void ArchiveRecorder::fail(const QString& cause) {
    if (told_) return;
    told_ = true;
    if (notice_)
        notice_(QStringLiteral("Test arşivi güncellenemedi (the test archive could not be updated):\r%1\r"
                               "Çalışma kitabı kaydedildi; arşiv güncellemesi %2 dosyasında bekliyor ve bir "
                               "sonraki kayıtta yeniden denenecek.")
                    .arg(cause, outboxPath()));
}

bool ArchiveRecorder::retryOutbox() {
    std::vector<WorkbookUpdate> pending;
    QString error;
    if (!readOutbox(outboxPath(), &pending, &error)) {
        fail(error);
        return false;
    }
    std::size_t done = 0;
    while (done < pending.size() && deliver(pending[done]))
        ++done;
    if (done == 0) return pending.empty();
    pending.erase(pending.begin(), pending.begin() + qsizetype(done));
    if (!writeOutbox(outboxPath(), pending, &error)) {
        fail(error);
        return false;
    }
    if (pending.empty()) told_ = false;
    return pending.empty();
}

void ArchiveRecorder::workbookSaved(Definitions& d, const QString& workbook) {
    WorkbookUpdate u = collectUpdate(d, workbook, &cache_);
    d.ResultChanges.clear();
    std::vector<WorkbookUpdate> pending;
    QString error;
    if (!readOutbox(outboxPath(), &pending, &error)) {
        // An outbox this program cannot read is kept for a person to look at; the update goes beside it.
        fail(error);
        const QString aside = outboxPath() + QStringLiteral(".unread-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        if (!QFile::rename(outboxPath(), aside)) return;
        pending.clear();
    }
    pending.push_back(std::move(u));
    std::size_t done = 0;
    while (done < pending.size() && deliver(pending[done]))
        ++done;
    if (done == pending.size()) told_ = false;
    pending.erase(pending.begin(), pending.begin() + qsizetype(done));
    if (done == 1 && pending.empty() && !QFile::exists(outboxPath())) return;
    if (!writeOutbox(outboxPath(), pending, &error)) fail(error);
}

} // namespace kts::archive
