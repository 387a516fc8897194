// kts-tool archive: import folders of workbooks into the test archive, search it, show a test's
// history. The archive is the working folder's (the connection its kts812.cfg names, else the
// default file), or the one --db names.
#include "tools/archive_command.h"

#include "archive/archive.h"
#include "eval/verdict.h"
#include "model/config.h"
#include "model/numbers.h"
#include "reports/archive_page.h"
#include "sign/payload.h"
#include "tools/report_command.h"
#include "tools/tool_output.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstring>

namespace kts::tools {

namespace {

// Usage text, written to err after every argument error and to out for help; the DB note describes
// what openArchive does when --db is absent.
const char Kullanim[] =
    "usage: kts-tool archive import [--db DB] DIR...\n"
    "       kts-tool archive search [--db DB] [--text T] [--type CODE] [--grade G] [--diameter MM]\n"
    "                               [--verdict conforms|conditionally-conforms|\n"
    "                                conditionally-does-not-conform|does-not-conform|cannot-decide]\n"
    "                               [--owner O] [--yibf Y] [--report NO] [--workbook PATH] [--from YYYY-MM-DD]\n"
    "                               [--to YYYY-MM-DD] [--press SERIAL] [--deleted] [--limit N] [--csv]\n"
    "       kts-tool archive history [--db DB] TEST\n"
    "       kts-tool archive certificate [--db DB] [--config CFG] [--id CERTIFICATE] TEST OUT.pdf\n"
    "       kts-tool archive verify [--db DB]\n"
    "  DB: a SQLite file, or a PostgreSQL URI (postgresql://user@host/db, ?host=/socket/dir);\n"
    "      default: the archive of the current folder's configuration, else "
    "kts812-archive.sqlite\n";

// Reports the reason on one line, then the full usage, and returns exit code 2; code 1 is kept for
// failures after the arguments were accepted.
int usage(QIODevice& err, const QString& why) {
    HataSatiri(err, why);
    err.write(Kullanim);
    return 2;
}

// Succeeds only when every byte was written; a short write becomes an error line on err and the
// caller's exit code 1.
bool write(QIODevice& out, QIODevice& err, const QByteArray& data) {
    if (out.write(data) == data.size()) return true;
    HataSatiri(err, QStringLiteral("cannot write the output: ") + out.errorString());
    return false;
}

// Takes "--name VALUE" out of `a`; false when the option is there without a value.
bool option(QStringList& a, const char* name, QString* value, bool* given = nullptr) {
    // Only the first occurrence is taken out, so a repeated option stays in `a`, and each
    // command's check for leftover "--" words rejects it as unknown. The word after the name is
    // taken as the value even if it starts with "--". Example: ["--db", "x.sqlite", "dir"] gives
    // value "x.sqlite" and leaves ["dir"]. An absent option leaves `value` untouched and still
    // returns true.
    const qsizetype i = a.indexOf(QString::fromLatin1(name));
    if (given) *given = i >= 0;
    if (i < 0) return true;
    if (i + 1 >= a.size()) return false;
    *value = a[i + 1];
    a.remove(i, 2);
    return true;
}

// The archive to use; `create` allows a new SQLite file. Null after reporting why.
std::unique_ptr<archive::Archive> openArchive(const QString& db, bool create, QIODevice& err, int* code) {
    // With no --db, the working folder's connection is used, which always yields one, so `c` is
    // set on both branches before it is dereferenced below.
    QString error;
    std::optional<archive::Connection> c;
    if (db.isEmpty()) {
        c = WorkFolderArchive(err);
    } else {
        c = archive::Connection::parse(db, QDir::currentPath(), &error);
        if (!c) {
            *code = usage(err, QStringLiteral("--db: ") + error);
            return nullptr;
        }
    }
    // When reading, a missing SQLite file is reported with a hint and exit code 1 before any open
    // is tried. Only import passes create=true and gets write access. PostgreSQL targets skip this
    // file check.
    if (c->engine == archive::Connection::Engine::SQLite && !create && !QFileInfo::exists(c->target)) {
        HataSatiri(err, c->target + QStringLiteral(": no archive there (archive import makes one)"));
        *code = 1;
        return nullptr;
    }
    // Any open failure is reported here and sets code 1; the null pointer is still returned so
    // that callers return `code`.
    auto a = archive::Archive::open(
        *c, &error, create ? archive::Archive::Access::Write : archive::Archive::Access::Read);
    if (!a) {
        HataSatiri(err, QStringLiteral("archive ") + error);
        *code = 1;
    }
    return a;
}

// Parses arguments, checks every folder, imports, then prints a JSON summary. All folders are
// checked before the archive is opened, so a bad folder ends with code 1 and no archive is created
// or touched.
int importCommand(QStringList a, QIODevice& out, QIODevice& err) {
    QString db;
    if (!option(a, "--db", &db)) return usage(err, QStringLiteral("--db needs a value"));
    for (const QString& s : a)
        if (s.startsWith(QLatin1String("--")))
            return usage(err, QStringLiteral("unknown option \"%1\"").arg(s));
    if (a.isEmpty()) return usage(err, QStringLiteral("archive import needs at least one folder"));
    for (const QString& dir : a)
        if (!QFileInfo(dir).isDir()) {
            HataSatiri(err, dir + QStringLiteral(": not a folder"));
            return 1;
        }
    int code = 0;
    auto archive = openArchive(db, true, err, &code);
    if (!archive) return code;
    const auto r = archive->importFolders(a);
    QJsonObject o;
    o[QStringLiteral("files")] = r.files;
    o[QStringLiteral("workbooks")] = r.workbooks;
    o[QStringLiteral("added")] = r.summary.added;
    o[QStringLiteral("changed")] = r.summary.changed;
    o[QStringLiteral("unchanged")] = r.summary.unchanged;
    // Each file that was not imported appears twice: as an entry in the JSON "problems" array and
    // as a line on err.
    QJsonArray problems;
    for (const auto& p : r.problems) {
        problems.append(QJsonObject{{QStringLiteral("file"), p.file}, {QStringLiteral("reason"), p.reason}});
        HataSatiri(err, p.file + QStringLiteral(": not imported: ") + p.reason);
    }
    o[QStringLiteral("problems")] = problems;
    if (!write(out, err, QJsonDocument(o).toJson(QJsonDocument::Indented))) return 1;
    // The summary is printed even when there were problems, but then the exit code is 1.
    return r.problems.empty() ? 0 : 1;
}

// One archive entry as a JSON object for search output. An invalid test date becomes JSON null
// rather than an empty string. Evaluation and verdicts are kept as JSON text; text that does not
// parse to an object or array ends up as an empty object or array.
QJsonObject testJson(const archive::TestEntry& e) {
    QJsonObject o;
    o[QStringLiteral("identity")] = e.identity;
    o[QStringLiteral("workbook")] = e.workbook;
    o[QStringLiteral("savedAt")] = e.savedAt.toString(Qt::ISODate);
    o[QStringLiteral("testType")] = e.testType;
    o[QStringLiteral("testTypeName")] = e.testTypeName;
    o[QStringLiteral("page")] = e.page;
    o[QStringLiteral("slot")] = e.slot;
    o[QStringLiteral("testDate")] =
        e.testDate.isValid() ? QJsonValue(e.testDate.toString(Qt::ISODate)) : QJsonValue();
    o[QStringLiteral("testTime")] = e.testTime;
    o[QStringLiteral("pressSerial")] = e.pressSerial;
    o[QStringLiteral("specimen")] = e.specimen;
    o[QStringLiteral("grade")] = e.grade;
    o[QStringLiteral("diameter")] = e.diameter;
    o[QStringLiteral("owner")] = e.owner;
    o[QStringLiteral("address")] = e.address;
    o[QStringLiteral("pafta")] = e.pafta;
    o[QStringLiteral("ada")] = e.ada;
    o[QStringLiteral("parsel")] = e.parsel;
    o[QStringLiteral("yibf")] = e.yibf;
    o[QStringLiteral("brn")] = e.brn;
    o[QStringLiteral("labCode")] = e.labCode;
    o[QStringLiteral("reportNumber")] = e.reportNumber;
    o[QStringLiteral("reportDate")] = e.reportDate;
    o[QStringLiteral("verdict")] = e.verdict;
    o[QStringLiteral("deleted")] = e.deleted;
    QJsonObject values;
    for (auto it = e.values.begin(); it != e.values.end(); ++it)
        values[it.key()] = it.value();
    o[QStringLiteral("values")] = values;
    o[QStringLiteral("evaluation")] = QJsonDocument::fromJson(e.evaluation).object();
    o[QStringLiteral("verdicts")] = QJsonDocument::fromJson(e.verdicts).array();
    return o;
}

// Quotes a field only when it holds the separator, a quote or a line break, doubling any inner
// quotes. Example with ',': a"b becomes "a""b", while plain 12,5 under ';' stays unquoted.
QString csvField(QString s, QChar sep) {
    if (s.contains(sep) || s.contains(u'"') || s.contains(u'\n') || s.contains(u'\r')) {
        s.replace(QLatin1String("\""), QLatin1String("\"\""));
        return u'"' + s + u'"';
    }
    return s;
}

// Search results as CSV: a header row and one row per test, fields joined by the locale's
// separator, rows ending in CRLF, encoded as UTF-8.
QByteArray searchCsv(const std::vector<archive::TestEntry>& tests) {
    // The locale's separators: a decimal comma puts the fields apart with semicolons.
    const Ayiraclar a = SistemAyiraclari();
    // A list separator equal to the decimal comma would split numbers, so a ',' decimal switches
    // the separator to ';'.
    const QChar sep = a.ondalik == u',' ? u';' : u',';
    // Numbers arrive with '.' as the decimal point and are rewritten to the locale's point.
    // Example: "12.5" becomes "12,5" under a comma locale.
    auto num = [&](const QString& v) {
        QString t = v;
        if (a.ondalik != u'.') t.replace(u'.', a.ondalik);
        return t;
    };
    // The header has 22 names, in the same order as the 22 fields built for each row below; the
    // two lists must change together.
    const QStringList head = {"identity",   "workbook",      "test type", "page",  "slot",
                              "test date",  "test time",     "specimen",  "grade", "diameter",
                              "owner",      "address",       "pafta",     "ada",   "parsel",
                              "yibf",       "report number", "verdict",   "yield", "tensile",
                              "elongation", "final length"};
    QString o;
    for (int i = 0; i < head.size(); ++i)
        o += (i ? QString(sep) : QString()) + head[i];
    o += QLatin1String("\r\n");
    for (const auto& e : tests) {
        // A value the entry lacks (yield, tensile, elongation, final-length) comes out as an empty
        // field. The diameter is printed with up to 12 significant digits, so 12 prints as "12".
        const QStringList f = {e.identity,
                               e.workbook,
                               e.testTypeName,
                               QString::number(e.page),
                               QString::number(e.slot),
                               e.testDate.toString(Qt::ISODate),
                               e.testTime,
                               e.specimen,
                               e.grade,
                               num(QString::number(e.diameter, 'g', 12)),
                               e.owner,
                               e.address,
                               e.pafta,
                               e.ada,
                               e.parsel,
                               e.yibf,
                               e.reportNumber,
                               e.verdict,
                               num(e.values.value(QStringLiteral("yield"))),
                               num(e.values.value(QStringLiteral("tensile"))),
                               num(e.values.value(QStringLiteral("elongation"))),
                               num(e.values.value(QStringLiteral("final-length")))};
        for (int i = 0; i < f.size(); ++i)
            o += (i ? QString(sep) : QString()) + csvField(f[i], sep);
        o += QLatin1String("\r\n");
    }
    return o.toUtf8();
}

// Parses the filters, opens the archive for reading, searches, and prints JSON or, with --csv,
// CSV.
int searchCommand(QStringList a, QIODevice& out, QIODevice& err) {
    QString db, type, grade, diameter, verdict, owner, yibf, report, workbook, from, to, limit, text, press;
    struct Opt {
        const char* name;
        QString* value;
    };
    const Opt opts[] = {{"--db", &db},
                        {"--text", &text},
                        {"--type", &type},
                        {"--grade", &grade},
                        {"--diameter", &diameter},
                        {"--verdict", &verdict},
                        {"--owner", &owner},
                        {"--yibf", &yibf},
                        {"--report", &report},
                        {"--workbook", &workbook},
                        {"--from", &from},
                        {"--to", &to},
                        {"--limit", &limit},
                        {"--press", &press}};
    // Value options are all taken out before the flags and the unknown-option check, so any "--"
    // word still left is unknown or a repeat.
    for (const Opt& o : opts)
        if (!option(a, o.name, o.value))
            return usage(err, QStringLiteral("%1 needs a value").arg(QLatin1String(o.name)));
    // removeAll drops every copy, so the flags --csv and --deleted may repeat without error.
    const bool csv = a.removeAll(QStringLiteral("--csv")) > 0;
    archive::SearchFilter f;
    f.includeDeleted = a.removeAll(QStringLiteral("--deleted")) > 0;
    for (const QString& s : a)
        if (s.startsWith(QLatin1String("--")))
            return usage(err, QStringLiteral("unknown option \"%1\"").arg(s));
    // A free text may also come as the remaining words.
    if (!a.isEmpty()) text = (text + u' ' + a.join(u' ')).trimmed();
    f.text = text;
    f.testType = type;
    f.grade = grade;
    f.owner = owner;
    f.yibf = yibf;
    f.reportNumber = report;
    f.workbook = workbook;
    // The verdict must exactly equal one of eval::verdictName's names. On a mismatch, the error
    // lists all of them.
    if (!verdict.isEmpty()) {
        QStringList adlar;
        for (eval::Verdict v : eval::AllVerdicts)
            adlar << QString::fromLatin1(eval::verdictName(v));
        if (!adlar.contains(verdict))
            return usage(err, QStringLiteral("--verdict \"%1\": one of %2").arg(verdict, adlar.join(QStringLiteral(", "))));
        f.verdict = verdict;
    }
    // The locale's separators are tried first, then the default-constructed ones. When both parse,
    // the locale reading wins.
    if (!diameter.isEmpty()) {
        const auto v = StrToFloat(diameter, SistemAyiraclari());
        const auto p = StrToFloat(diameter, Ayiraclar{});
        if (!v && !p) return usage(err, QStringLiteral("--diameter \"%1\" is not a number").arg(diameter));
        f.diameter = v ? *v : *p;
    }
    // Each date is copied out with its name and a pointer to its filter field; an empty option
    // leaves that field unset.
    for (auto [name, text, date] : {std::tuple{"--from", from, &f.from}, std::tuple{"--to", to, &f.to}}) {
        if (text.isEmpty()) continue;
        *date = QDate::fromString(text, Qt::ISODate);
        if (!date->isValid())
            return usage(err,
                         QStringLiteral("%1 \"%2\" is not a date YYYY-MM-DD").arg(QLatin1String(name), text));
    }
    // The serial is trimmed and must be a whole number above zero.
    if (!press.isEmpty()) {
        bool ok = false;
        f.pressSerial = press.trimmed().toInt(&ok);
        if (!ok || *f.pressSerial <= 0)
            return usage(err, QStringLiteral("--press \"%1\" is not a press's serial number").arg(press));
    }
    // Unlike --press, --limit is not trimmed; it must be an integer of at least 1.
    if (!limit.isEmpty()) {
        bool ok = false;
        f.limit = limit.toInt(&ok);
        if (!ok || f.limit < 1)
            return usage(err, QStringLiteral("--limit \"%1\" is not a positive number").arg(limit));
    }
    int code = 0;
    // The archive is opened only after every argument has been checked, so argument errors return
    // 2 without touching it.
    auto archive = openArchive(db, false, err, &code);
    if (!archive) return code;
    QString error;
    const auto found = archive->search(f, &error);
    if (!found) {
        HataSatiri(err, QStringLiteral("archive ") + error);
        return 1;
    }
    if (csv) return write(out, err, searchCsv(*found)) ? 0 : 1;
    QJsonArray list;
    for (const auto& e : *found)
        list.append(testJson(e));
    return write(out, err, QJsonDocument(list).toJson(QJsonDocument::Indented)) ? 0 : 1;
}

// Prints the change history of exactly one test as a JSON array of rows, with each row's time in
// ISO form with milliseconds.
int historyCommand(QStringList a, QIODevice& out, QIODevice& err) {
    QString db;
    if (!option(a, "--db", &db)) return usage(err, QStringLiteral("--db needs a value"));
    for (const QString& s : a)
        if (s.startsWith(QLatin1String("--")))
            return usage(err, QStringLiteral("unknown option \"%1\"").arg(s));
    if (a.size() != 1) return usage(err, QStringLiteral("archive history takes one test identity"));
    int code = 0;
    auto archive = openArchive(db, false, err, &code);
    if (!archive) return code;
    QString error;
    const auto rows = archive->history(a[0], &error);
    if (!rows) {
        HataSatiri(err, error);
        return 1;
    }
    QJsonArray list;
    for (const auto& h : *rows)
        list.append(QJsonObject{{QStringLiteral("identity"), h.identity},
                                {QStringLiteral("at"), h.at.toString(Qt::ISODateWithMs)},
                                {QStringLiteral("field"), h.field},
                                {QStringLiteral("old"), h.oldValue},
                                {QStringLiteral("new"), h.newValue},
                                {QStringLiteral("cause"), h.cause},
                                {QStringLiteral("osUser"), h.osUser},
                                {QStringLiteral("programVersion"), h.programVersion},
                                {QStringLiteral("workbook"), h.workbook}});
    return write(out, err, QJsonDocument(list).toJson(QJsonDocument::Indented)) ? 0 : 1;
}

// The whole record of a test as the archive keeps it; null after telling why.
std::unique_ptr<KayitData> recordOf(archive::Archive& a, const QString& identity, archive::TestEntry* entry,
                                    QIODevice& err) {
    // Three failures are told apart. If the archive reports an error, that error is shown. If the
    // lookup fails without an error, the test is reported as absent. If the test exists but has no
    // whole record, the first 12 characters of its identity are shown. `entry` is written only on
    // success.
    QString error;
    const auto t = a.test(identity, &error);
    auto R = t ? archive::recordOf(*t) : nullptr;
    if (!R) {
        HataSatiri(
            err, t ? QStringLiteral("test %1: the archive holds no whole record of it").arg(identity.left(12))
                   : (error.isEmpty() ? QStringLiteral("no test %1 in the archive").arg(identity) : error));
        return nullptr;
    }
    *entry = *t;
    return R;
}

// The certificate of a found test from what the archive keeps of it alone: the certificate issued
// for it (the newest, or the one --id names) again, with the same id, content and signature; a
// test that was never issued one gets its page drawn without.
int certificateCommand(QStringList a, QIODevice& err) {
    // Writes the PDF to the second positional argument; the config file is used only when drawing
    // the page.
    QString db, cfg, which;
    if (!option(a, "--db", &db)) return usage(err, QStringLiteral("--db needs a value"));
    if (!option(a, "--config", &cfg)) return usage(err, QStringLiteral("--config needs a value"));
    if (!option(a, "--id", &which)) return usage(err, QStringLiteral("--id needs a certificate id"));
    for (const QString& s : a)
        if (s.startsWith(QLatin1String("--")))
            return usage(err, QStringLiteral("unknown option \"%1\"").arg(s));
    if (a.size() != 2)
        return usage(err, QStringLiteral("archive certificate takes one test identity and an output file"));
    int code = 0;
    auto archive = openArchive(db, false, err, &code);
    if (!archive) return code;
    QString error;
    // The given identity is resolved through the archive; an empty result means failure, with the
    // archive's reason in `error`.
    const QString id = archive->resolveIdentity(a[0], &error);
    if (id.isEmpty()) {
        HataSatiri(err, error);
        return 1;
    }
    const auto issued = archive->certificatesOf(id, &error);
    if (!issued) {
        HataSatiri(err, error);
        return 1;
    }
    // By default the first certificate the archive lists is chosen. With --id, the matching one is
    // used, the last match if several share the id, and a missing one is an error.
    const archive::IssuedCertificate* chosen = issued->empty() ? nullptr : &issued->front();
    if (!which.isEmpty()) {
        chosen = nullptr;
        for (const auto& c : *issued)
            if (c.id == which) chosen = &c;
        if (!chosen) {
            HataSatiri(err, QStringLiteral("test %1 has no certificate %2").arg(a[0], which));
            return 1;
        }
    }
    // A test with no issued certificate is drawn from its own record at its page and slot, with no
    // signature passed.
    if (!chosen) {
        archive::TestEntry t;
        const auto R = recordOf(*archive, id, &t, err);
        return R ? CertificateOfRecord(*R, t.page, t.slot, a[1], cfg, err) : 1;
    }
    // The stored signed content must read back; it is passed to the drawing so the certificate
    // keeps its id, content and signature.
    const auto s = archive::signedOf(*chosen);
    if (!s) {
        HataSatiri(err, QStringLiteral("certificate %1: its stored content cannot be read").arg(chosen->id));
        return 1;
    }
    // Every test of the certificate's page, each in its page and slot.
    std::vector<std::unique_ptr<KayitData>> records;
    // `records` owns each record while `page` holds raw pointers into them. Both live until
    // CertificateOfRecords returns, and any failing record ends the command before drawing.
    std::vector<reports::ArsivKaydi> page;
    for (const QString& test : chosen->tests) {
        archive::TestEntry t;
        auto R = recordOf(*archive, test, &t, err);
        if (!R) return 1;
        page.push_back({R.get(), t.page, t.slot});
        records.push_back(std::move(R));
    }
    // The tests are ordered by page, then slot; stable_sort keeps the archive's order for equal
    // positions.
    std::stable_sort(page.begin(), page.end(),
                     [](const reports::ArsivKaydi& x, const reports::ArsivKaydi& y) {
                         return std::pair(x.page, x.slot) < std::pair(y.page, y.slot);
                     });
    return CertificateOfRecords(page, a[1], cfg, err, &*s);
}

// Walks the history's and the certificates' chains and their signed heads.
int verifyCommand(QStringList a, QIODevice& out, QIODevice& err) {
    QString db;
    if (!option(a, "--db", &db)) return usage(err, QStringLiteral("--db needs a value"));
    // Any word other than --db is refused with usage code 2.
    if (!a.isEmpty()) return usage(err, QStringLiteral("archive verify takes only --db"));
    int code = 0;
    auto archive = openArchive(db, false, err, &code);
    if (!archive) return code;
    QString error;
    const auto r = archive->verifyChain(&error);
    if (!r) {
        HataSatiri(err, QStringLiteral("archive ") + error);
        return 1;
    }
    QString text = QStringLiteral("history: %1 rows; certificates: %2; signed heads: %3\n")
                       .arg(r->historyRows)
                       .arg(r->certificates)
                       .arg(r->signedHeads);
    // The unsigned line appears only when some history rows or certificates are unsigned.
    if (r->unsignedHistory || r->unsignedCertificates)
        text += QStringLiteral("not yet signed: the last %1 history rows and %2 certificates (the next save "
                               "with the laboratory key signs them)\n")
                    .arg(r->unsignedHistory)
                    .arg(r->unsignedCertificates);
    for (const QString& p : r->problems)
        text += QStringLiteral("BROKEN: ") + p + u'\n';
    // The final line and the exit code both follow whole(): WHOLE with 0, NOT WHOLE with 1.
    text += r->whole() ? QStringLiteral("WHOLE\n") : QStringLiteral("NOT WHOLE\n");
    if (!write(out, err, text.toUtf8())) return 1;
    return r->whole() ? 0 : 1;
}

} // namespace

// Exported form of openArchive with the same rules: null after reporting, with `code` set.
std::unique_ptr<archive::Archive> OpenArchive(const QString& db, bool create, QIODevice& err, int* code) {
    return openArchive(db, create, err, code);
}

// Without a readable kts812.cfg in the current folder, a default ConfigData is used. A
// configuration error is reported, but the connection computed for it is still returned, and paths
// are resolved against the current folder.
archive::Connection WorkFolderArchive(QIODevice& err) {
    ConfigData cfg;
    if (QFileInfo::exists(QStringLiteral("kts812.cfg")) &&
        YapilandirmaDosyasi(QStringLiteral("kts812.cfg"))) {
        auto d = std::make_unique<Definitions>();
        CfgFileRead(*d);
        cfg = d->CfgKayit;
    }
    QString error;
    const archive::Connection c = archive::configuredConnection(cfg, QDir::currentPath(), &error);
    if (!error.isEmpty())
        HataSatiri(err, QStringLiteral("kts812.cfg: ") + error + QStringLiteral("; using the default"));
    return c;
}

// The connection is captured by value, while the message callback holds err by reference; waitIdle
// runs before returning, while err is still in scope.
void RecordSave(Definitions& d, const QString& file, QIODevice& err) {
    const archive::Connection c = WorkFolderArchive(err);
    archive::ArchiveRecorder recorder(
        QDir::currentPath(), [c] { return c; }, [&err](const QString& m) { HataSatiri(err, m); });
    recorder.workbookSaved(d, file);
    recorder.waitIdle();
}

// Dispatches on the first word and hands the rest to the subcommand. Help goes to out with code 0;
// an empty or unknown subcommand gives usage code 2.
int ArchiveCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    if (args.isEmpty()) return usage(err, QStringLiteral("archive needs import, search or history"));
    const QString sub = args[0];
    if (sub == u"--help" || sub == u"help") {
        out.write(Kullanim);
        return 0;
    }
    const QStringList a = args.mid(1);
    if (sub == u"import") return importCommand(a, out, err);
    if (sub == u"search") return searchCommand(a, out, err);
    if (sub == u"history") return historyCommand(a, out, err);
    if (sub == u"certificate") return certificateCommand(a, err);
    if (sub == u"verify") return verifyCommand(a, out, err);
    return usage(err, QStringLiteral("unknown archive command \"%1\"").arg(sub));
}

} // namespace kts::tools
