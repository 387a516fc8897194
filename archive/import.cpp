// Importing folders of workbooks: every *.kts under them, each file in its own transaction, with
// the files that could not be read, or not whole, listed with their reasons.
#include "archive/store_impl.h"

#include "model/workbook.h"
#include "run/sonuclar.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTimeZone>

#include <optional>

namespace kts::archive {

namespace {

using Problem = Archive::ImportProblem;

Problem openProblem(const QString& file, const AcmaSonucu& s) {
    Problem p;
    p.file = file;
    switch (s.durum) {
    case AcmaDurumu::Bulunamadi:
        p.kind = Problem::Kind::NotFound;
        p.reason = QStringLiteral("file not found");
        return p;
    case AcmaDurumu::Okunamadi:
        p.kind = Problem::Kind::Unreadable;
        p.detail = s.hata.neden;
        p.reason = s.hata.neden.isEmpty() ? QStringLiteral("cannot be read") : s.hata.neden;
        return p;
    case AcmaDurumu::Taninmayan:
        p.kind = Problem::Kind::Unrecognised;
        p.reason = QStringLiteral("unrecognised file format");
        return p;
    case AcmaDurumu::Desteklenmeyen:
        p.kind = Problem::Kind::Unsupported;
        p.numbers = {s.kod};
        p.reason = QStringLiteral("version code %1 is not supported").arg(s.kod);
        return p;
    case AcmaDurumu::Vazgecildi:
    case AcmaDurumu::Acildi:
        break;
    }
    p.kind = Problem::Kind::NotOpened;
    p.reason = QStringLiteral("not opened");
    return p;
}

// A text of a test that no keyboard typed: control characters, or bytes that are no character.
bool damagedText(const QString& t) {
    for (const QChar c : t)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
            c == QChar::ReplacementCharacter)
            return true;
    return false;
}

// What of a test that was read is not whole; nothing when it is.
std::optional<Problem> damagedTest(const QString& file, const TestEntry& e) {
    const std::pair<const char*, const QString*> texts[] = {
        {"specimen", &e.specimen}, {"grade", &e.grade},
        {"owner", &e.owner},       {"address", &e.address},
        {"YIBF", &e.yibf},         {"report number", &e.reportNumber},
        {"time", &e.testTime},     {"type name", &e.testTypeName}};
    QStringList bad;
    for (const auto& [name, text] : texts)
        if (damagedText(*text)) bad << QString::fromLatin1(name);
    bad.removeDuplicates();
    if (bad.isEmpty()) return std::nullopt;
    Problem p;
    p.file = file;
    p.kind = Problem::Kind::DamagedText;
    p.numbers = {e.page, e.slot};
    p.fields = bad;
    p.reason = QStringLiteral("page %1 slot %2: damaged text in %3 (imported as read)")
                   .arg(e.page)
                   .arg(e.slot)
                   .arg(bad.join(QStringLiteral(", ")));
    return p;
}

} // namespace

Archive::ImportReport Archive::importFolders(const QStringList& folders, const ImportProgress& progress) {
    ImportReport r;
    QStringList files;
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            Problem p;
            p.file = folder;
            p.kind = Problem::Kind::NotAFolder;
            p.reason = QStringLiteral("not a folder");
            r.problems.push_back(p);
            continue;
        }
        QDirIterator it(folder, {QStringLiteral("*.kts"), QStringLiteral("*.KTS")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList here;
        while (it.hasNext())
            here << QDir::cleanPath(QFileInfo(it.next()).absoluteFilePath());
        here.sort();
        files += here;
    }
    files.removeDuplicates();
    r.files = int(files.size());
    const std::optional<int> before = count({}, nullptr);
    auto d = std::make_unique<Definitions>();
    for (int i = 0; i < files.size(); ++i) {
        if (progress && !progress(i, int(files.size()), files[i])) {
            r.cancelled = true;
            break;
        }
        const AcmaSonucu s = run::CalismaKitabiAc(*d, files[i], [](const QString&) { return true; });
        if (!s.ok()) {
            r.problems.push_back(openProblem(files[i], s));
            continue;
        }
        d->ResultChanges.clear();
        WorkbookUpdate u = collectUpdate(*d, files[i]);
        u.import = true;
        // The workbook's state is as old as its last write: a newer save, or a newer copy of the
        // same workbook, is never replaced by an older one.
        const QDateTime written = QFileInfo(files[i]).lastModified().toUTC();
        if (written.isValid()) u.at = written;
        RecordSummary sum;
        QString error;
        if (!apply(u, &sum, &error)) {
            Problem p;
            p.file = files[i];
            p.kind = Problem::Kind::NotApplied;
            p.detail = error;
            p.fault = lastFault();
            p.reason = QStringLiteral("archive: ") + error;
            r.problems.push_back(p);
            continue;
        }
        ++r.workbooks;
        r.summary.added += sum.added;
        r.summary.changed += sum.changed;
        r.summary.unchanged += sum.unchanged;
        if (s.eksikBayt > 0) {
            Problem p;
            p.file = files[i];
            p.kind = Problem::Kind::CutShort;
            p.numbers = {qint64(s.eksikBayt), qint64(s.tamKayit)};
            p.reason = QStringLiteral("cut short: %1 bytes after the last whole record; the %2 whole "
                                      "records before them were imported")
                           .arg(s.eksikBayt)
                           .arg(s.tamKayit);
            r.problems.push_back(p);
        }
        for (const TestEntry& e : u.tests)
            if (auto bad = damagedTest(files[i], e)) r.problems.push_back(*bad);
    }
    if (progress && !r.cancelled) progress(int(files.size()), int(files.size()), QString());
    // The planner's statistics are refreshed when the tests grew by a tenth, not at every import.
    if (r.summary.added > 0 && (!before || r.summary.added * 10 >= *before)) refreshStatistics();
    return r;
}

} // namespace kts::archive
