#include "app/journal_keeper.h"

#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kts::app {

JournalKeeper::JournalKeeper(Definitions& d, platform::Dialogs& dialogs, const QString& folder,
                             std::function<void()> workbookReplaced)
    : d_(d), dialogs_(dialogs), journal_(d, QDir(folder).filePath(QString::fromLatin1(JournalFileName))),
      lock_(QDir(folder).filePath(QString::fromLatin1(JournalFileName) + QStringLiteral(".lock"))),
      workbookReplaced_(std::move(workbookReplaced)) {
    // The lock belongs to this run of the program: a lock left by a dead process is taken over by
    // its process id alone, whatever its age.
    lock_.setStaleLockTime(0);
    timer_.setInterval(IntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

JournalKeeper::~JournalKeeper() = default;

bool JournalKeeper::turkish() const {
    return d_.DilSecenek != 2;
}

void JournalKeeper::tellError(const QString& text) {
    if (errorTold_) return;
    errorTold_ = true;
    dialogs_.Hata(text);
}

void JournalKeeper::setNotes(std::function<QStringList()> read,
                             std::function<void(const QStringList&)> show) {
    readNotes_ = std::move(read);
    showNotes_ = std::move(show);
}

void JournalKeeper::setRunning(std::function<SlotAdresi()> running) {
    running_ = std::move(running);
}

bool JournalKeeper::start() {
    if (closed_ || started_) return false;
    started_ = true;
    // Another KTS812 working in this folder keeps the journal there: this one leaves it alone, and
    // tells the operator as soon as it has unsaved tests that it cannot protect (tick).
    locked_ = lock_.tryLock(0);
    // Held by another program only when the lock names its holder: a lock that could not be made
    // (a read-only folder) or read (a folder in its place) is a folder this program cannot use.
    qint64 pid = 0;
    QString host, app;
    anotherProgram_ = !locked_ && lock_.error() == QLockFile::LockFailedError && lock_.getLockInfo(&pid, &host, &app);
    // The ticks begin after the answer. While the question is open the workbook is still empty, and a
    // tick would bring the journal up to date with it, that is remove the journal left behind: a
    // crash before the answer would then lose its tests.
    const bool restored = locked_ && askAboutLeftJournal();
    timer_.start();
    return restored;
}

bool JournalKeeper::askAboutLeftJournal() {
    QFile f(journal_.path());
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly)) {
        // Left in place: a later start may read it.
        tellError(f.fileName() + QStringLiteral(": ") + f.errorString());
        return false;
    }
    const JournalContents c = readJournal(f.readAll());
    f.close();
    const QList<SlotAdresi> tests = c.tests();
    bool yes = false;
    if (c.empty() || (tests.isEmpty() && !c.hasName)) {
        yes = false; // nothing worth asking about
    } else {
        const QString name = QFileInfo(c.name).fileName();
        // Counted against the workbook's file: tests saved before the crash are not "unsaved".
        const qsizetype unsaved = unsavedTests(c).size();
        QString what;
        if (unsaved > 0)
            what = turkish() ? QStringLiteral("%1: kaydedilmemiş %2 deney").arg(name).arg(unsaved)
                             : QStringLiteral("Unsaved tests in %1: %2").arg(name).arg(unsaved);
        else
            what = turkish() ? QStringLiteral("%1: kaydedilmemiş değişiklikler").arg(name)
                             : QStringLiteral("Unsaved changes in %1").arg(name);
        yes = dialogs_.Soru(turkish() ? QStringLiteral("Program son çalışmasında kaydetmeden kapandı.")
                                      : QStringLiteral("The program's last run ended without a save."),
                            what,
                            turkish() ? QStringLiteral("Deneyler geri getirilsin mi ?")
                                      : QStringLiteral("Bring the tests back ?"),
                            0, turkish() ? QStringLiteral("Uyarı") : QStringLiteral("Warning")) == 0;
    }
    if (yes) {
        journal_.restore(c);
        if (workbookReplaced_) workbookReplaced_();
        if (c.hasNotes && showNotes_) showNotes_(c.notes);
        // The restored tests go into a new journal at once; the old one stays until it is written.
        tick();
    } else {
        DosyaHatasi h;
        if (!journal_.remove(&h)) tellError(h.metin());
    }
    return yes;
}

QString JournalKeeper::notProtectedText() const {
    const QString path = QDir::toNativeSeparators(journal_.path());
    if (anotherProgram_)
        return turkish() ? QStringLiteral("Bu klasörde çalışan başka bir KTS812 deney günlüğünü tutuyor:\r"
                                          "bu pencerenin kaydedilmemiş deneyleri çökmeye karşı "
                                          "korunmuyor.\r") +
                               path
                         : QStringLiteral("Another KTS812 working in this folder keeps the test journal:\r"
                                          "unsaved tests of this window are not protected against a "
                                          "crash.\r") +
                               path;
    // The lock file could not be made: a read-only folder, a full disk or a name taken by a folder.
    const QString folder = QDir::toNativeSeparators(QFileInfo(journal_.path()).absolutePath());
    return turkish() ? QStringLiteral("Çalışma klasörüne yazılamıyor (salt okunur ya da dolu olabilir):\r"
                                      "kaydedilmemiş deneyler çökmeye karşı korunmuyor.\r") +
                           folder
                     : QStringLiteral("The working folder cannot be written (it may be read-only or full):\r"
                                      "unsaved tests are not protected against a crash.\r") +
                           folder;
}

void JournalKeeper::tick() {
    if (closed_) return;
    if (!locked_) {
        if (d_.DosyaDegisti) tellError(notProtectedText());
        return;
    }
    if (readNotes_) journal_.setNotes(readNotes_());
    if (running_) journal_.setRunning(running_());
    DosyaHatasi h;
    if (journal_.update(&h)) {
        errorTold_ = false; // a later failure is told again
        return;
    }
    tellError(turkish()
                  ? QStringLiteral("Deney günlüğü yazılamıyor: kaydedilmemiş deneyler çökmeye karşı "
                                   "korunmuyor.\r") +
                        h.metin()
                  : QStringLiteral("The test journal cannot be written: unsaved tests are not protected "
                                   "against a crash.\r") +
                        h.metin());
}

void JournalKeeper::saved() {
    if (!locked_) return;
    DosyaHatasi h;
    if (!journal_.remove(&h)) tellError(h.metin());
}

void JournalKeeper::closing() {
    saved();
    closed_ = true;
    timer_.stop();
}

} // namespace kts::app
