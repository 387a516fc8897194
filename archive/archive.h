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

namespace kts::sign {
class SigningKey;
struct CertificateContent;
struct SignedCertificate;
} // namespace kts::sign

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
// The entries of the last update by the record's fingerprint, so that a test whose record has not
// changed since is not evaluated and compressed again.
struct EntryCache {
    QHash<QByteArray, TestEntry> entries;
    QByteArray judging; // the decision rule and equipment records the entries were judged with
    std::unique_ptr<Definitions> scratch; // where a SavedWorkbook's records are evaluated
    EntryCache();
    ~EntryCache();
};
// The finished tests of the workbook in `d`, saved as `workbook`, with the changes reported since
// the last save (Definitions::ResultChanges).
WorkbookUpdate collectUpdate(const Definitions& d, const QString& workbook, EntryCache* cache = nullptr);

// What a save hands over of the state object: a copy of its finished tests and of the little of the
// workbook their evaluation reads, with the changes reported since the last save. Taken on the
// window's thread (copying, nothing more); the entries are made from it elsewhere, never from the
// live state object.
struct SavedWorkbook {
    QString workbook; // absolute path
    QDateTime at;     // UTC
    QString osUser;
    QString programVersion;
    Byte tensionType = 0, weldType = 0; // the working records' test types
    QChar decimalSeparator = u'.', thousandSeparator = u',';
    // Where the verdicts' decision rule and equipment records come from: the configuration's rule
    // and its file (beside which the working folder's copy of the records lies), read by the worker.
    QString decisionRule, configFile;
    struct Test {
        int page = 0, slot = 0;
        KayitData record;
    };
    std::vector<Test> tests; // page by page, slot by slot
    std::vector<ResultChange> changes;
};
SavedWorkbook savedCopy(const Definitions& d, const QString& workbook);
// The update of a saved workbook: the same as collectUpdate of the state object it was copied from.
WorkbookUpdate collectUpdate(const SavedWorkbook& s, EntryCache* cache = nullptr);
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

// What kind of trouble an error of the archive is, for a window to name in its own language; the
// error's text beside it keeps the details (the database's own message, in its language).
enum class Fault {
    None,
    FolderMissing, // the SQLite file's folder does not exist
    NotADatabase,  // the file is not a SQLite database, or is damaged
    Locked,        // another station holds the file or the rows
    Unreachable,   // the file cannot be opened, the server not reached or the database not found
    TimedOut,      // the server did not answer in time
    NoPermission,  // the user may not read or write the archive
    NewerSchema,   // the archive was written by a newer version of the program
    Other,
};


inline constexpr int SchemaVersion = 5; // the number of migrations (archive/store.cpp)

// ---- issued certificates and the hash chain --------------------------------------------------------

// Signs the newest link of the archive's chains at each save: the laboratory key's public half and a
// function that signs a message with it. The archive never holds the key itself; its caller (the
// program, kts-tool) hands it a signer when it can reach the key, and a save without one leaves the
// head unsigned until the next save or certificate that has one signs it (the chain makes that
// signature cover every row before it).
struct ChainSigner {
    QByteArray publicKey; // 32 bytes
    QString keyId;
    std::function<QByteArray(const QByteArray& message)> sign;
};

// A signer with the laboratory key (kept alive by the signer).
std::shared_ptr<const ChainSigner> signerOf(std::shared_ptr<const sign::SigningKey> key);

// One issued certificate as the archive keeps it: what was signed, the signature and its key, and
// the tests whose rows the page printed.
struct IssuedCertificate {
    QString id;           // "<report number>/<yyyyMMdd>/<counter>"
    QString reportNumber; // the report number the id starts with
    QString replaces;     // the id of the certificate it corrects, or ""
    QDateTime issuedAt;   // UTC
    QString keyId;
    QByteArray content;   // the canonical content (sign::CertificateContent::canonical)
    QByteArray signature; // 64 bytes
    QStringList tests;    // identities of the tests on the page
};

// Between the signed certificate of a page and the archive's row of it. `tests` are the identities
// of the tests whose rows the content holds (testsOfCertificate).
IssuedCertificate issuedOf(const sign::SignedCertificate& s, const QStringList& tests);
std::optional<sign::SignedCertificate> signedOf(const IssuedCertificate& c);
QStringList testsOfCertificate(const Definitions& d, const sign::CertificateContent& c);

// What an issuer of certificates asks of the archive (the members of reports::AnahtarlaVeren of
// the same names): the counter of a new id, the certificate of the same content printed before, and
// keeping a new one with the tests of `d` it prints and the public key that signed it. `a` and `d`
// must outlive it.
struct CertificateBook {
    std::function<int(const QString& prefix)> counter;
    std::function<std::optional<sign::SignedCertificate>(const sign::CertificateContent&)> find;
    std::function<bool(const sign::SignedCertificate&, QString*)> keep;
};
class Archive;
CertificateBook certificateBook(Archive& a, const Definitions& d, const QByteArray& publicKey);

// The whole record of an archived test (its `record` loaded); null when the archive holds none.
std::unique_ptr<KayitData> recordOf(const TestEntry& e);

// The laboratory keys that signed something in the archive: a key is current from the time it was
// added until the next one was added, and stays valid for what it signed while current.
struct ArchiveKey {
    QString keyId;
    QByteArray publicKey;
    QDateTime addedAt, retiredAt; // retiredAt invalid while current
};

// What `verifyChain` found. Each chain (history, certificates) is walked in the order its rows were
// added; the first row whose content does not give its hash, or whose link does not name the row
// before it, is named and the walk of that chain stops there. Each signed head must name a row of
// its chain with that hash and carry a valid signature of a key that was current when it signed.
struct ChainCheck {
    int historyRows = 0, certificates = 0, signedHeads = 0;
    int unsignedHistory = 0, unsignedCertificates = 0; // rows after the newest signed head
    QStringList problems; // empty when the archive is whole
    bool whole() const { return problems.isEmpty(); }
};

class Archive {
public:
    // Read: searching and history only write nothing, and need no more than SELECT on PostgreSQL;
    // a database without the archive's tables finds no tests and gains none. Write: the schema is
    // created or brought up to date at once (else at the first apply or import).
    enum class Access { Read, Write };
    // Opens (a SQLite file is never overwritten when damaged). Returns null and the cause (locked,
    // damaged, unreachable, newer schema) in `error`.
    static std::unique_ptr<Archive> open(const Connection& c, QString* error, Access access = Access::Read,
                                         Fault* fault = nullptr);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const Connection& connection() const;
    int schemaVersion(); // as stored in the database
    // The kind of the last failure of a search, count, test, history or apply.
    Fault lastFault() const;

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
    // ---- issued certificates, the laboratory keys and the hash chain
    // Who signs the chains' heads at the saves of this archive (null: nobody; see ChainSigner).
    void setSigner(std::shared_ptr<const ChainSigner> signer);
    // The next counter for an id that starts with `prefix` ("<report number>/<yyyyMMdd>"): one more
    // than the highest stored, 1 for the first.
    std::optional<int> nextCertificateCounter(const QString& prefix, QString* error);
    // Keeps an issued certificate (its id must be new: two stations that took the same counter at
    // once are told so) and its key, as a new link of the certificates' chain. False with the cause.
    bool storeCertificate(const IssuedCertificate& c, const QByteArray& publicKey, QString* error);
    // The certificate issued earlier for the same content (all but its id's date and counter and its
    // time): a reprint gives it again. Nothing when there is none.
    std::optional<IssuedCertificate> certificateWithContent(const QByteArray& canonical, const QString& reportNumber,
                                                            QString* error);
    std::optional<IssuedCertificate> certificate(const QString& id, QString* error);
    // The certificates that printed a test, newest first.
    std::optional<std::vector<IssuedCertificate>> certificatesOf(const QString& identity, QString* error);
    std::optional<std::vector<ArchiveKey>> keys(QString* error);
    std::optional<ChainCheck> verifyChain(QString* error);

    // ---- importing folders of workbooks
    struct ImportProblem {
        // What went wrong, for a window to say in its language.
        enum class Kind {
            NotAFolder,   // a folder given is none
            NotFound,     // the file went away
            Unreadable,   // the file cannot be read; detail: the system's reason
            Unrecognised, // not a workbook
            Unsupported,  // a workbook of a version this program does not read; numbers: its code
            NotOpened,
            NoArchive,    // the archive could not be opened (nothing imported); detail, fault
            NotApplied,   // the archive did not take the workbook; detail, fault
            CutShort,     // read in part; numbers: bytes after the last whole record, whole records
            DamagedText,  // read whole, some texts damaged; numbers: page, slot; fields: which
        };
        QString file;
        QString reason; // in English (the command line's report)
        Kind kind = Kind::NotOpened;
        QString detail;              // a system's or a database's own text
        Fault fault = Fault::None;   // NoArchive, NotApplied
        std::vector<qint64> numbers; // as the kind says
        QStringList fields;          // DamagedText: "specimen", "grade", "owner", "address", "YIBF",
                                     // "report number", "time", "type name"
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

// The program's recorder. A save only copies its finished tests on the window's thread and hands
// them, as an immutable value, to the recorder's own thread, which makes the update (evaluation,
// compression; unchanged tests come from its EntryCache) and applies it to the configured archive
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
    // Whether its notices are told in English: asked on the window's thread as each is told (unset:
    // Turkish).
    void setEnglish(std::function<bool()> english);
    // Reads the archive's equipment records on the recorder's thread and mirrors them into the
    // working folder's copy (kts812-equipment.json), which BAŞLA reads (the program's start calls
    // it). An archive that cannot be read leaves the copy as it is.
    void refreshEquipmentCopy();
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
    int pendingUpdates() const;
    // Who signs the chains' heads: asked on the window's thread at each save (see ChainSigner), so
    // that a key made or mended meanwhile signs the next save; null: nobody.
    void setSigner(std::function<std::shared_ptr<const ChainSigner>()> signer); // updates not yet in the archive (in the outbox or held in memory)

private:
    struct Worker;
    void deliverNotices();
    bool delivering_ = false; // deliverNotices is making its calls (on the window's thread)
    std::function<Connection()> connection_;
    std::function<void(const QString&)> notice_;
    std::unique_ptr<QObject> context_; // queued notices are delivered through it
    std::shared_ptr<Worker> worker_;
    std::function<std::shared_ptr<const ChainSigner>()> signer_; // asked for each job
    std::thread thread_;
};

} // namespace kts::archive
