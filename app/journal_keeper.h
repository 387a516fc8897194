#pragma once
// Keeps the journal of unsaved tests (model/journal.h) for the main window: a timer of its own that
// brings the journal up to date twice a second, the start-up question about a journal left by a run
// of the program that never saved, and the save and close hooks that remove it. A journal that
// cannot be written is told to the operator once, until writing works again.
#include "model/journal.h"

#include <QLockFile>
#include <QTimer>
#include <functional>

namespace kts::platform {
class Dialogs;
}

namespace kts::app {

class JournalKeeper {
public:
    // Interval of the journal's timer: a crash loses at most the samples of one interval.
    static constexpr int IntervalMs = 500;

    // `folder` is the working folder; `workbookReplaced` shows a restored workbook (as after Open).
    JournalKeeper(Definitions& d, platform::Dialogs& dialogs, const QString& folder,
                  std::function<void()> workbookReplaced);
    ~JournalKeeper();

    // The notes memo, which belongs to the window: `read` gives its lines at each tick, `show` puts
    // the lines of a restored journal back into it. Without them the memo is not journalled.
    void setNotes(std::function<QStringList()> read, std::function<void(const QStringList&)> show);
    // The run, which belongs to the window: `running` gives the slot of the test running at each
    // tick ({0, 0}: none). Without it the journal knows of no running test.
    void setRunning(std::function<SlotAdresi()> running);

    // At the first activation: asks about a journal left behind, then starts the timer. True when the
    // operator brought tests back: the workbook is then the restored one (a workbook named on the
    // command line must not replace it unasked).
    bool start();
    // The workbook was saved: the journal goes.
    void saved();
    // The program closes on purpose (saved or not): the journal goes and the timer stops.
    void closing();
    // One timer tick (also called by the tests).
    void tick();

    Journal& journal() { return journal_; }

private:
    bool turkish() const;
    bool askAboutLeftJournal();
    QString notProtectedText() const;
    void tellError(const QString& text);

    Definitions& d_;
    platform::Dialogs& dialogs_;
    Journal journal_;
    QLockFile lock_;
    QTimer timer_;
    std::function<void()> workbookReplaced_;
    std::function<QStringList()> readNotes_;
    std::function<void(const QStringList&)> showNotes_;
    std::function<SlotAdresi()> running_;
    bool started_ = false;
    bool locked_ = false;
    // Why the lock was not taken: another program holds it, or else the folder cannot be written.
    bool anotherProgram_ = false;
    bool errorTold_ = false;
    bool closed_ = false;
};

} // namespace kts::app
