#pragma once
// The test archive: an index and a history of the finished tests of many workbooks, beside the
// workbooks themselves (a workbook stays the record of its job). Qt SQL over an embedded SQLite file
// in the working folder by default, or one PostgreSQL database shared by several stations. One
// schema with versioned migrations applied when an archive is opened; the same statements on both
// engines. Qt Core and Qt SQL only: the archive window and the connection settings window build on
// this header.
//
// A test is known by its identity (see testIdentity): it survives renaming and copying the
// workbook and does not change when the final length, the yield or the specimen data are
// corrected. Per test the archive keeps the workbook's path at its last save, the type, the
// specimen and building data, the stored results, every value of the evaluator with its method,
// the verdict and the whole record compressed (curve included), so that a certificate can be
// printed again from the archive alone. A change of a stored value adds a history row (old and new
// value, time, cause, operating-system user, program version); history rows are never changed or
// removed.
#include "eval/equipment.h"
#include "model/definitions.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QDataStream;

namespace kts::archive {

// ---- where the archive lives ----------------------------------------------------------------------

// The file name of the default archive in the working folder.
inline constexpr const char DefaultFileName[] = "kts812-archive.sqlite";

struct Connection {
    enum class Engine { SQLite, PostgreSQL };
    Engine engine = Engine::SQLite;
    // SQLite: the file's path. PostgreSQL: a libpq connection URI ("postgresql://user@host:5432/db",
    // "postgresql:///db?host=/run/postgresql" for a Unix socket). Never a password: libpq takes
    // it from ~/.pgpass, a service file (PGSERVICEFILE) or the environment (PGPASSWORD).
    QString target;

    // "" means the default file in `workFolder`; a text starting "postgresql://" or "postgres://"
    // is a PostgreSQL URI; anything else a SQLite file path (relative to `workFolder`). Returns
    // nothing and a message naming the fault when the text is not usable (a URI that carries a
    // password, one that cannot be parsed).
    static std::optional<Connection> parse(const QString& text, const QString& workFolder, QString* error);
    // The text `parse` takes back (the file path, or the URI).
    QString text() const;
    // For messages: the file, or the URI's host and database.
    QString describe() const;
    friend bool operator==(const Connection&, const Connection&) = default;
};

// The connection stored in the configuration (ConfigData::ArchiveConnection; empty: the default
// file in `workFolder`). A stored text that does not parse gives the default and the reason.
Connection configuredConnection(const ConfigData& c, const QString& workFolder, QString* error = nullptr);
// Stores `text` (as Connection::parse takes it) in the configuration after checking it; the
// configuration file gets it at its next write. Returns false with the reason and changes nothing
// when the text is refused (a password in it, more than ArchiveConnectionMax characters).
bool storeConnection(ConfigData& c, const QString& text, const QString& workFolder, QString* error);

// ---- what is kept per test -------------------------------------------------------------------------

// The identity of a test: SHA-1 (hex) over the measured samples (force and extension, 1..SonIndex),
// the page and slot it was run in, its date and time and the press's serial number. Nothing the
// operator corrects after the test enters it.
QString testIdentity(const KayitData& R);

// One finished test as the archive keeps it (also what a search returns; `record` only when asked).
struct TestEntry {
    QString identity;
    QString workbook;     // absolute path of the workbook at its last save (or import)
    QDateTime savedAt;    // UTC time of that save
    QString testType;     // the type code of the record ("@", "C", "S", "A", "P", "Q", "R", "B")
    QString testTypeName; // e.g. "TS 708 DEMİR ÇEKME"
    int page = 0, slot = 0;
    QDate testDate; // from CTarih (invalid when the record's text is not a date)
    QString testTime;
    int pressSerial = 0;
    QString specimen;    // NumunePaketNo
    QString grade;       // the material's name
    double diameter = 0; // nominal diameter (AnmaCapiB), mm
    QString owner, address, pafta, ada, parsel;
    QString yibf, brn, labCode;
    QString reportNumber, reportDate;
    QString verdict; // "conforms", "does-not-conform", "cannot-decide"; "" for a type without one
    // The stored values by stable name ("final-length", "yield", "yield-source", "tensile",
    // "elongation", "initial-length", "cross-section", ...): the record's numbers as text.
    QMap<QString, QString> values;
    QByteArray evaluation; // JSON: every value of the evaluator with its method or reason
    QByteArray verdicts;   // JSON: each limited property with measured value, limit and verdict
    bool deleted = false;  // no longer in the workbook it was last saved in
    QByteArray record;     // qCompress of the whole KayitData (curve included); empty unless loaded
};

// Why a value changed (the history's cause column keeps the stable name).
enum class Cause {
    TestEnd,      // "test-end": the evaluation at the end of the test
    FinalLength,  // "final-length": the final length typed (again)
    ManualYield,  // "manual-yield": a yield set on the chart
    SpecimenData, // "specimen-data": specimen data corrected
    ReEvaluation, // "re-evaluation": evaluated again (evaluation view, opening a workbook)
    Deleted,      // "deleted": the test left its workbook
    Restored,     // "restored": a deleted test is in its workbook again
    Workbook,     // "workbook": found changed in the workbook without a reported cause
    Import,       // "import": an imported workbook holds other values
    Equipment,    // "equipment": a press's verification record was added or changed
    PressOverdue, // "press-overdue": tested on a press whose verification was overdue (the reason)
};
const char* causeName(Cause c);
// The operating-system user a history row names.
QString currentOsUser();
std::optional<Cause> causeFromName(const QString& name);

struct HistoryEntry {
    QString identity;
    QDateTime at; // UTC
    QString field;
    QString oldValue, newValue;
    QString cause; // causeName
    QString osUser;
    QString programVersion;
    QString workbook;
};

// What one save (or one imported file) hands to the archive: built from the state object without
// touching any database, so that it can wait in the outbox.
struct WorkbookUpdate {
    QString workbook; // absolute path
    QDateTime at;     // UTC
    QString osUser;
    QString programVersion;
    bool import = false;              // from an import: existing tests keep their path
    std::vector<TestEntry> tests;     // the finished tests, record included
    std::vector<HistoryEntry> causes; // the reported changes (identity, field, cause, time, old, new)
};
// The finished tests of the workbook in `d`, saved as `workbook`, with the changes reported since
// the last save (Definitions::ResultChanges).
// The entries of the last update by the record's fingerprint, so that a test whose record has not
// changed since is not evaluated and compressed again.
struct EntryCache {
    QHash<QByteArray, TestEntry> entries;
};
WorkbookUpdate collectUpdate(const Definitions& d, const QString& workbook, EntryCache* cache = nullptr);
void writeUpdate(QDataStream& s, const WorkbookUpdate& u);
bool readUpdate(QDataStream& s, WorkbookUpdate* u);

// What applying an update did.
struct RecordSummary {
    int added = 0;   // tests new to the archive
    int changed = 0; // tests whose values changed (a history row per value)
    int deleted = 0; // tests of this workbook no longer in it
    int unchanged = 0;
};

// ---- searching -----------------------------------------------------------------------------------

struct SearchFilter {
    QString text;     // free text, case-insensitive, in specimen, grade, owner, address, map
                      // reference, YİBF, BRN, laboratory code, report number and workbook path
    QString testType; // a type code, "" for all
    QString grade;    // exact grade name
    std::optional<double> diameter;
    QString verdict;      // a verdict name
    QString owner;        // part of the owner's name
    QString yibf;         // exact
    QString reportNumber; // exact
    QString workbook;     // part of the path
    QDate from, to;       // test date, inclusive; invalid = open
    std::optional<int> pressSerial; // the press's serial number (CSeriNo)
    bool includeDeleted = false;
    int limit = 1000; // newest test dates first
    int offset = 0;
};

// ---- the archive ----------------------------------------------------------------------------------

inline constexpr int SchemaVersion = 3;

class Archive {
public:
    // Read: searching and history only write nothing, and need no more than SELECT on PostgreSQL;
    // a database without the archive's tables finds no tests and gains none. Write: the schema is
    // created or brought up to date at once (else at the first apply or import).
    enum class Access { Read, Write };
    // Opens (a SQLite file is never overwritten when damaged). Returns null and the cause (locked,
    // damaged, unreachable, newer schema) in `error`.
    static std::unique_ptr<Archive> open(const Connection& c, QString* error, Access access = Access::Read);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const Connection& connection() const;
    int schemaVersion(); // as stored in the database

    // Applies one update in one transaction: new tests are added; a test whose values differ gets
    // its new values and a history row per changed value (the cause reported for it, else
    // "workbook"); tests stored for this workbook that it no longer holds are marked deleted. An
    // update that changes nothing writes nothing. False with the cause when nothing was written.
    bool apply(const WorkbookUpdate& u, RecordSummary* summary, QString* error);

    std::optional<std::vector<TestEntry>> search(const SearchFilter& f, QString* error);
    // How many tests the filter finds (ignoring limit and offset).
    std::optional<int> count(const SearchFilter& f, QString* error);
    // One test with its record; nothing when unknown.
    std::optional<TestEntry> test(const QString& identity, QString* error);
    // The history of a test, oldest first. `identity` may be a unique prefix of at least 8 digits.
    std::optional<std::vector<HistoryEntry>> history(const QString& identity, QString* error);
    // The full identity for a unique prefix; empty when none or several match.
    QString resolveIdentity(const QString& prefix, QString* error);

    // ---- the presses' verification records
    // Every press's record, by serial number. A database without the records' table has none.
    std::optional<std::vector<eval::Equipment>> equipment(QString* error);
    // Adds or replaces the record of `eq.serial` in one transaction: a history row per changed value
    // (identity "equipment:<serial>", field e.g. "range 1 due", cause "equipment"). A record equal
    // to the stored one writes nothing. False with the cause when nothing was written.
    bool saveEquipment(const eval::Equipment& eq, const QString& osUser, const QString& programVersion,
                       QString* error);

    // ---- importing folders of workbooks
    struct ImportProblem {
        QString file;
        QString reason;
    };
    struct ImportReport {
        int files = 0;     // .kts files found
        int workbooks = 0; // read and applied
        RecordSummary summary;
        std::vector<ImportProblem> problems; // unreadable files with their reasons, in order
        bool cancelled = false;
    };
    // Called before each file: index (0-based), total, path. Returning false cancels the import
    // (what was applied stays).
    using ImportProgress = std::function<bool(int done, int total, const QString& file)>;
    // Every *.kts under the folders (recursively, any version the program reads). Importing the
    // same files again adds nothing.
    ImportReport importFolders(const QStringList& folders, const ImportProgress& progress = {});
    // Refreshes the query planner's statistics (an import does it when the tests grew by a tenth).
    void refreshStatistics();
    // SQLite: the journal mode in force ("wal" once the archive has been written); "" on PostgreSQL.
    QString journalMode();

private:
    struct Impl;
    explicit Archive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// ---- the save hook ---------------------------------------------------------------------------------

// What the main window calls after every successful save of a workbook. The window holds one only
// when the program runs with an archive; its tests run without.
class SaveRecorder {
public:
    virtual ~SaveRecorder() = default;
    // `d` has just been written to `workbook`. Empties d.ResultChanges (they are in the update).
    virtual void workbookSaved(Definitions& d, const QString& workbook) = 0;
};

// The outbox: updates that could not reach the archive, in the working folder. Each update is
// appended as a frame of its own with its checksum, so that a damaged part loses only itself; the
// updates are applied in order before the next update, at the next save or start.
inline constexpr const char OutboxFileName[] = "kts812-archive.outbox";

// What an outbox holds: the updates it could read, oldest first, and whether parts of it could not
// be read (those are skipped: every whole update before and after them is recovered).
struct OutboxContents {
    std::vector<WorkbookUpdate> updates;
    bool damaged = false;
};
// False with the reason when the file cannot be read or is not an outbox; a missing file is empty.
bool readOutbox(const QString& path, OutboxContents* out, QString* error);
// Appends `updates` (a new file gets the header first; an outbox of the earlier form is rewritten
// whole in the new one). A failed append leaves the file as it was.
bool appendOutbox(const QString& path, const std::vector<WorkbookUpdate>& updates, QString* error);
// Writes `updates` as the whole outbox through GuvenliYaz, or removes it when there are none.
bool writeOutbox(const QString& path, const std::vector<WorkbookUpdate>& updates, QString* error);

// How long the end of the program waits for an update the archive is taking before it writes what
// is still queued, that one included, to the outbox.
inline constexpr int RecorderExitWaitMs = 2000;

// The program's recorder. A save only collects its update on the window's thread and hands it, as
// an immutable value, to the recorder's own thread, which applies it to the configured archive
// (within the bounded waits of the connection) or keeps it in the outbox. `notice` hears of trouble
// once, on the thread that made the recorder (a queued call; waitIdle delivers it too), with the
// truth about where the update waits; it hears nothing more until the archive has worked again.
// What is still queued at the end goes to the outbox.
class ArchiveRecorder : public SaveRecorder {
public:
    // `connection` is asked on the window's thread at each save, so that a changed setting takes
    // effect at the next save.
    ArchiveRecorder(QString workFolder, std::function<Connection()> connection,
                    std::function<void(const QString&)> notice);
    ~ArchiveRecorder() override;
    void workbookSaved(Definitions& d, const QString& workbook) override;
    // Has the updates that wait in the outbox applied (the program's start calls it).
    void retryOutbox();
    // Imports folders on the recorder's thread (after what is queued before): `progress` before each
    // file and `done` with the report are called on the window's thread; cancelImport stops before
    // the next file (what was applied stays).
    using ImportProgress = std::function<void(int done, int total, const QString& file)>;
    using ImportDone = std::function<void(const Archive::ImportReport&)>;
    void importFolders(const QStringList& folders, ImportProgress progress, ImportDone done);
    void cancelImport();
    // Waits until the recorder's thread has nothing left to do (at most `timeoutMs`), then delivers
    // its notices, progress and reports on this thread. False on timeout.
    bool waitIdle(int timeoutMs = 60000);
    QString outboxPath() const;
    int pendingUpdates() const; // updates not yet in the archive (in the outbox or held in memory)

private:
    struct Worker;
    void deliverNotices();
    std::function<Connection()> connection_;
    std::function<void(const QString&)> notice_;
    std::unique_ptr<QObject> context_; // queued notices are delivered through it
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
    EntryCache cache_;
};

} // namespace kts::archive
