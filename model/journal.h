#pragma once
// The journal: no test is lost when the program or the machine dies.
//
// While the workbook has changes that were not saved, a journal file in the working folder mirrors
// them. `Journal::update` is called from a timer of its own (twice a second); it compares the
// workbook, the working records and the file flags with a shadow copy taken at the previous call
// (a slot by its header, the running test whole), and a writer thread appends what changed and flushes the
// file to the disk (fdatasync), so that a crash of the program or of the machine loses at most what arrived
// since the previous call. The journal stays out of the sample path: the run stores samples into its slot as
// always, the journal only reads the state, and the disk is the writer thread's.
//
// What is written:
//  - when a journal begins (the first change after a save, an open or the start): every slot that
//    holds a test, whole, so that the journal alone rebuilds the workbook;
//  - a slot that changes for the first time in the journal: the whole record;
//  - a slot already in the journal: only the changed byte range of its header, of each of its four
//    sample channels and of its note line (a running test adds a few samples and header bytes);
//  - the working records, the chosen material, the workbook name and file flags when they change;
//  - which slot is running, so that the restore knows the test that was interrupted (the run belongs
//    to the window, which tells the journal with `setRunning`);
//  - the lines of the notes memo when they change (the memo belongs to the window, which hands its
//    lines over with `setNotes`; the restore gives them back in JournalContents::notes);
//  - the changes of stored results the next save hands to the archive (a corrected final length, an
//    overdue press's reason), when they change, so that the archive's history keeps them.
//
// A save (DosyaDegisti false) or a deliberate close removes the journal. A journal found at the next
// start belongs to a run of the program that never saved: the program asks whether to bring back its
// tests; `readJournal` reads what is whole of it (a torn or damaged end is dropped) and
// `Journal::restore` puts the tests back into their slots.
//
// File layout: the 8 bytes "KTSJRNL1", then entries, each
//   u32 payload length | u8 kind | payload | u32 CRC-32 of kind and payload   (little-endian)
#include "model/definitions.h"
#include "model/safe_file.h"
#include "model/workbook.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace kts {

inline constexpr char JournalSignature[] = "KTSJRNL1";
inline constexpr int JournalSignatureSize = 8;
// The journal's file name in the working folder.
inline constexpr char JournalFileName[] = "kts812.journal";
// The largest payload of an entry: a whole record with its address.
inline constexpr quint32 JournalMaxPayload = quint32(KayitDataSize) + 6;

// Entry kinds.
namespace JournalEntry {
constexpr Byte Begin = 'B';    // i64 process id, i64 start time (ms since 1970): information only
constexpr Byte Name = 'N';     // u8 file flags (JournalFlag), then the workbook name in UTF-8
constexpr Byte Patch = 'P';    // u8 page (0 = working records), u8 slot, u32 offset, then the bytes
constexpr Byte Material = 'M'; // Malzeme_Calisan, whole
constexpr Byte Running = 'R';  // u8 page, u8 slot of the running test (0, 0: none)
constexpr Byte Notes = 'T';    // the notes memo: each line in UTF-8 followed by '\n' (none: empty)
// The changes of stored results not yet handed to the archive (Definitions::ResultChanges), all of
// them: each u8 page, u8 slot, u8 cause, i64 time (ms since 1970), then field, old and new value,
// each a u32 length and UTF-8
constexpr Byte Changes = 'C';
} // namespace JournalEntry

// Bits of the file-flags byte of a Name entry.
namespace JournalFlag {
constexpr Byte CekmeKirilma = 1;
constexpr Byte KaynakKirilma = 2;
constexpr Byte YapiBilgisi = 4;
constexpr Byte NumuneBilgisi = 8;
constexpr Byte MalzemeBilgisi = 16;
} // namespace JournalFlag

// A journal file as read: its whole entries in file order, and what they leave behind.
struct JournalContents {
    struct Entry {
        Byte kind = 0;
        QByteArray payload;
    };
    bool valid = false;      // the signature was found
    qint64 wholeBytes = 0;   // bytes of the signature and of the whole entries
    qint64 droppedBytes = 0; // bytes after the last whole entry (a torn or damaged end)
    std::vector<Entry> entries;

    // What the entries leave behind, for the start-up question.
    bool hasName = false;
    QString name;       // the workbook name
    SlotAdresi running; // the test running when the journal ended; {0, 0}: none
    bool hasNotes = false;
    QStringList notes; // the notes memo's lines as the journal last held them
    std::vector<ResultChange> changes; // the changes of stored results as the journal last held them
    std::array<std::array<Byte, SlotSayisi + 1>, SayfaSayisi + 1> kayitDolu{}; // per page and slot
    QList<SlotAdresi> tests() const; // slots holding a test (KayitDolu not 0), in page order
    bool empty() const { return entries.empty(); }
};

// Reads the entries of a journal's bytes up to the first torn or damaged one. Never fails: what is
// not whole is counted in droppedBytes.
JournalContents readJournal(const QByteArray& bytes);

// The tests of a journal that its workbook's file does not hold as the journal does: those whose
// record differs from the record in the same slot of the file named in the journal, or all of them
// when that file is missing or cannot be read. Reads the file; for the start-up question.
QList<SlotAdresi> unsavedTests(const JournalContents& contents);

// CRC-32 (the polynomial of zip and PNG), continuing from `crc`.
quint32 crc32(const void* data, std::size_t n, quint32 crc = 0);

class Journal {
public:
    // `path` is the journal file. Nothing is written until the workbook has an unsaved change.
    Journal(Definitions& d, QString path);
    ~Journal(); // leaves the file on disk: only a save or a deliberate close removes it
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const QString& path() const { return path_; }
    bool active() const; // a journal has been begun and not removed

    // Brings the journal up to date with the state; with no unsaved change, removes it. Compares
    // and hands the changes to the journal's writer thread, which appends and flushes them; returns
    // false when a write handed over earlier failed (`error` names file and cause), and the journal
    // is then begun again, whole.
    bool update(DosyaHatasi* error = nullptr);
    // The notes memo's lines as they stand now: journalled with the next update when they differ from
    // the lines the journal holds. Until the first call no notes are journalled.
    void setNotes(const QStringList& lines);

    // The slot of the test running now, as the journal's owner knows it from the run: its record is
    // compared whole at every update, and a restore brings it back stopped. {0, 0} (or a slot outside
    // the workbook): none runs. Until the first call none runs.
    void setRunning(SlotAdresi slot);

    // Waits until everything handed over is on the disk; false when a write failed.
    bool sync(DosyaHatasi* error = nullptr);

    // The workbook was saved or closed on purpose: removes the journal file (before returning); the
    // next change begins a new journal. False when the file could not be removed.
    bool remove(DosyaHatasi* error = nullptr);

    // Rebuilds the journal's workbook: empties the workbook (YeniDosya without a new name), applies
    // the entries, names the workbook as it was and marks it changed. A test that was running is kept
    // as stopped: flag 2 (started) without 4 (finished), unless it had finished. The journal file
    // stays until the next `update` replaces it by a new one that holds the restored tests.
    void restore(const JournalContents& contents);

    // Bytes handed to the writer by the last call of `update` (for the benchmark and the tests).
    qint64 lastWritten() const { return lastWritten_; }

private:
    struct Shadow;
    struct Writer;
    Shadow& shadow();
    Writer& writer();
    bool takeError(DosyaHatasi* error);
    void collect(QByteArray& out, bool beginning);
    SlotAdresi runningSlot() const;

    Definitions& d_;
    QString path_;
    std::unique_ptr<Shadow> shadow_;
    bool active_ = false;   // a Begin was handed over and no failure or removal came since
    bool mayExist_ = false; // a journal file of this run may be on the disk
    bool notesGiven_ = false;
    QStringList notes_;
    SlotAdresi running_;
    qint64 lastWritten_ = 0;
    std::unique_ptr<Writer> writer_; // last: stopped first
};

} // namespace kts
