// Importing folders of workbooks: every *.kts under them, each file in its own transaction, with
// the files that could not be read, or not whole, listed with their reasons.
#include "archive/store_impl.h"

#include "model/workbook.h"
#include "run/sonuclar.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTimeZone>

namespace kts::archive {

namespace {

QString openProblem(const AcmaSonucu& s) {
    switch (s.durum) {
    case AcmaDurumu::Bulunamadi:
        return QStringLiteral("file not found");
    case AcmaDurumu::Okunamadi:
        return s.hata.neden.isEmpty() ? QStringLiteral("cannot be read") : s.hata.neden;
    case AcmaDurumu::Taninmayan:
        return QStringLiteral("unrecognised file format");
    case AcmaDurumu::Desteklenmeyen:
        return QStringLiteral("version code %1 is not supported").arg(s.kod);
    case AcmaDurumu::Vazgecildi:
    case AcmaDurumu::Acildi:
        break;
    }
    return QStringLiteral("not opened");
}

// A text of a test that no keyboard typed: control characters, or bytes that are no character.
bool damagedText(const QString& t) {
    for (const QChar c : t)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) ||
            c == QChar::ReplacementCharacter)
            return true;
    return false;
}

// What of a test that was read is not whole, or "".
QString damagedTest(const TestEntry& e) {
    const std::pair<const char*, const QString*> texts[] = {
        {"specimen", &e.specimen}, {"grade", &e.grade},
        {"owner", &e.owner},       {"address", &e.address},
        {"YIBF", &e.yibf},         {"report number", &e.reportNumber},
        {"time", &e.testTime},     {"type name", &e.testTypeName}};
    QStringList bad;
    for (const auto& [name, text] : texts)
        if (damagedText(*text)) bad << QString::fromLatin1(name);
    bad.removeDuplicates();
    if (bad.isEmpty()) return {};
    return QStringLiteral("page %1 slot %2: damaged text in %3 (imported as read)")
        .arg(e.page)
        .arg(e.slot)
        .arg(bad.join(QStringLiteral(", ")));
}

} // namespace

Archive::ImportReport Archive::importFolders(const QStringList& folders, const ImportProgress& progress) {
    ImportReport r;
    QStringList files;
    for (const QString& folder : folders) {
        if (!QFileInfo(folder).isDir()) {
            r.problems.push_back({folder, QStringLiteral("not a folder")});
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
            r.problems.push_back({files[i], openProblem(s)});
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
            r.problems.push_back({files[i], QStringLiteral("archive: ") + error});
            continue;
        }
        ++r.workbooks;
        r.summary.added += sum.added;
        r.summary.changed += sum.changed;
        r.summary.unchanged += sum.unchanged;
        if (s.eksikBayt > 0)
            r.problems.push_back(
                {files[i], QStringLiteral("cut short: %1 bytes after the last whole record; the %2 whole "
                                          "records before them were imported")
                               .arg(s.eksikBayt)
                               .arg(s.tamKayit)});
        for (const TestEntry& e : u.tests)
            if (const QString bad = damagedTest(e); !bad.isEmpty()) r.problems.push_back({files[i], bad});
    }
    if (progress && !r.cancelled) progress(int(files.size()), int(files.size()), QString());
    // The planner's statistics are refreshed when the tests grew by a tenth, not at every import.
    if (r.summary.added > 0 && (!before || r.summary.added * 10 >= *before)) refreshStatistics();
    return r;
}

} // namespace kts::archive
