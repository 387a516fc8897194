// kts-tool equipment: list the presses' records, add a verified force range to a press (a new press
// or a range verified again), show one press with its history. JSON out. Without --db the archive is
// the working folder's, and every successful read also refreshes the folder's mirror of the records
// (kts812-equipment.json), as the program does.
#include "tools/equipment_command.h"

#include "archive/archive.h"
#include "eval/equipment_file.h"
#include "tools/archive_command.h"
#include "tools/command_helpers.h"
#include "tools/tool_output.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kts::tools {

namespace {

const char Kullanim[] =
    "usage: kts-tool equipment list [--db DB]\n"
    "       kts-tool equipment show [--db DB] SERIAL\n"
    "       kts-tool equipment add [--db DB] --serial N --name TEXT --class C --lower-limit-kn X\n"
    "                              --max-kn Y --resolution-n R --cal-u PCT --verified YYYY-MM-DD\n"
    "                              --due YYYY-MM-DD --certificate TEXT [--extension-class C|stroke]\n"
    "  add: a force range verified in ISO 7500-1 class C (0.5, 1, 2, 3); a range of the same class\n"
    "       and top is replaced (verified again), another is added. --extension-class: the ISO 9513\n"
    "       class of the extensometer, or \"stroke\" (the press's stroke, no class).\n";

int usage(QIODevice& err, const QString& why) {
    HataSatiri(err, why);
    err.write(Kullanim);
    return 2;
}

int writeJson(QIODevice& out, QIODevice& err, const QJsonDocument& doc) {
    const QByteArray b = doc.toJson(QJsonDocument::Indented);
    if (out.write(b) == b.size()) return 0;
    HataSatiri(err, QStringLiteral("cannot write the output: ") + out.errorString());
    return 1;
}

struct Opened {
    std::unique_ptr<archive::Archive> archive;
    bool workFolder = false; // the working folder's archive: its mirror is kept
};

std::optional<Opened> openArchive(const QString& db, bool write, QIODevice& err, int* code) {
    Opened o;
    QString error;
    std::optional<archive::Connection> c;
    if (db.isEmpty()) {
        c = WorkFolderArchive(err);
        o.workFolder = true;
    } else if (!(c = archive::Connection::parse(db, QDir::currentPath(), &error))) {
        *code = usage(err, QStringLiteral("--db: ") + error);
        return std::nullopt;
    }
    if (c->engine == archive::Connection::Engine::SQLite && !write && !QFileInfo::exists(c->target)) {
        HataSatiri(err, c->target + QStringLiteral(": no archive there"));
        *code = 1;
        return std::nullopt;
    }
    o.archive = archive::Archive::open(
        *c, &error, write ? archive::Archive::Access::Write : archive::Archive::Access::Read);
    if (!o.archive) {
        HataSatiri(err, QStringLiteral("archive ") + error);
        *code = 1;
        return std::nullopt;
    }
    return o;
}

// The records, read; the working folder's mirror refreshed when the archive is the folder's.
std::optional<std::vector<eval::Equipment>> records(Opened& o, QIODevice& err) {
    QString error;
    auto list = o.archive->equipment(&error);
    if (!list) {
        HataSatiri(err, QStringLiteral("archive ") + error);
        return std::nullopt;
    }
    if (o.workFolder && !eval::writeEquipmentFile(
                            eval::equipmentFileIn(QDir::currentPath()), *list, &error))
        HataSatiri(err, QStringLiteral("the folder's copy of the records was not written: ") + error);
    return list;
}

bool rejectUnknown(const QStringList& a, QIODevice& err, int* code) {
    for (const QString& s : a)
        if (s.startsWith(QLatin1String("--"))) {
            *code = usage(err, QStringLiteral("unknown option \"%1\"").arg(s));
            return true;
        }
    return false;
}

int listCommand(QStringList a, QIODevice& out, QIODevice& err) {
    QString db;
    bool given = false;
    if (!secenek(a, QStringLiteral("--db"), &db, &given))
        return usage(err, QStringLiteral("--db needs a value"));
    int code = 0;
    if (rejectUnknown(a, err, &code)) return code;
    if (!a.isEmpty()) return usage(err, QStringLiteral("equipment list takes no arguments"));
    auto o = openArchive(db, false, err, &code);
    if (!o) return code;
    const auto list = records(*o, err);
    if (!list) return 1;
    return writeJson(out, err, QJsonDocument(eval::toJson(*list)));
}

int showCommand(QStringList a, QIODevice& out, QIODevice& err) {
    QString db;
    bool given = false;
    if (!secenek(a, QStringLiteral("--db"), &db, &given))
        return usage(err, QStringLiteral("--db needs a value"));
    int code = 0;
    if (rejectUnknown(a, err, &code)) return code;
    if (a.size() != 1) return usage(err, QStringLiteral("equipment show takes one serial number"));
    auto o = openArchive(db, false, err, &code);
    if (!o) return code;
    const auto list = records(*o, err);
    if (!list) return 1;
    const eval::Equipment* eq = eval::findEquipment(*list, a[0]);
    if (!eq) {
        HataSatiri(err, QStringLiteral("no record of press %1 in the archive").arg(a[0]));
        return 1;
    }
    QJsonObject j = eval::toJson(*eq);
    QString error;
    const auto rows = o->archive->history(QStringLiteral("equipment:") + eq->serial, &error);
    if (!rows) {
        HataSatiri(err, QStringLiteral("archive ") + error);
        return 1;
    }
    QJsonArray h;
    for (const archive::HistoryEntry& r : *rows)
        h.append(QJsonObject{{"at", r.at.toString(Qt::ISODateWithMs)},
                             {"field", r.field},
                             {"old", r.oldValue},
                             {"new", r.newValue},
                             {"cause", r.cause},
                             {"osUser", r.osUser}});
    j[QStringLiteral("history")] = h;
    return writeJson(out, err, QJsonDocument(j));
}

int addCommand(QStringList a, QIODevice& out, QIODevice& err) {
    struct Opt {
        const char* name;
        bool needed;
        QString value;
        bool given = false;
    };
    Opt opts[] = {
        {"--db", false, {}},          {"--serial", true, {}},         {"--name", true, {}},
        {"--class", true, {}},        {"--lower-limit-kn", true, {}}, {"--max-kn", true, {}},
        {"--resolution-n", true, {}}, {"--cal-u", true, {}},          {"--verified", true, {}},
        {"--due", true, {}},          {"--certificate", true, {}},    {"--extension-class", false, {}}};
    for (Opt& o : opts)
        if (!secenek(a, QString::fromLatin1(o.name), &o.value, &o.given))
            return usage(err, QStringLiteral("%1 needs one value").arg(QLatin1String(o.name)));
    int code = 0;
    if (rejectUnknown(a, err, &code)) return code;
    if (!a.isEmpty()) return usage(err, QStringLiteral("unexpected \"%1\"").arg(a[0]));
    for (const Opt& o : opts)
        if (o.needed && !o.given)
            return usage(err, QStringLiteral("equipment add needs %1").arg(QLatin1String(o.name)));
    auto value = [&](const char* name) -> const QString& {
        for (const Opt& o : opts)
            if (qstrcmp(o.name, name) == 0) return o.value;
        Q_UNREACHABLE();
    };
    // The start report and the records know a press by a whole number.
    static const QRegularExpression digits(QStringLiteral("^\\s*[0-9]{1,9}\\s*$"));
    if (!digits.match(value("--serial")).hasMatch() || value("--serial").toInt() <= 0)
        return usage(err, QStringLiteral("--serial \"%1\": the press's serial number, a whole number")
                              .arg(value("--serial")));
    auto number = [&](const char* name, double* v) {
        bool ok = false;
        *v = value(name).toDouble(&ok);
        return ok && std::isfinite(*v) && *v >= 0;
    };
    eval::ForceRange r;
    const std::pair<const char*, double*> numbers[] = {{"--class", &r.cls},
                                                       {"--lower-limit-kn", &r.lowerLimitKN},
                                                       {"--max-kn", &r.maxKN},
                                                       {"--resolution-n", &r.resolutionN},
                                                       {"--cal-u", &r.calUPercent}};
    for (auto [name, v] : numbers)
        if (!number(name, v))
            return usage(err,
                         QStringLiteral("%1 \"%2\" is not a number").arg(QLatin1String(name), value(name)));
    for (auto [name, d] : {std::pair{"--verified", &r.verified}, std::pair{"--due", &r.due}}) {
        *d = QDate::fromString(value(name), Qt::ISODate);
        if (!d->isValid())
            return usage(
                err,
                QStringLiteral("%1 \"%2\" is not a date YYYY-MM-DD").arg(QLatin1String(name), value(name)));
    }
    if (r.due < r.verified) return usage(err, QStringLiteral("--due lies before --verified"));
    r.certificate = value("--certificate");

    auto o = openArchive(value("--db"), true, err, &code);
    if (!o) return code;
    const auto list = records(*o, err);
    if (!list) return 1;
    const QString serial = QString::number(value("--serial").toInt());
    eval::Equipment eq;
    if (const eval::Equipment* known = eval::findEquipment(*list, serial)) eq = *known;
    eq.serial = serial;
    eq.name = value("--name");
    auto same = std::find_if(eq.ranges.begin(), eq.ranges.end(), [&](const eval::ForceRange& x) {
        return std::abs(x.cls - r.cls) < 1e-9 && std::abs(x.maxKN - r.maxKN) < 1e-9;
    });
    if (same != eq.ranges.end())
        *same = r;
    else
        eq.ranges.push_back(r);
    if (const QString ext = value("--extension-class"); !ext.isEmpty()) {
        double c = 0;
        if (ext == u"stroke")
            eq.extension.cls.reset();
        else if (number("--extension-class", &c) && c > 0)
            eq.extension.cls = c;
        else
            return usage(
                err, QStringLiteral("--extension-class \"%1\": an ISO 9513 class or \"stroke\"").arg(ext));
    }
    QString error;
    if (!o->archive->saveEquipment(eq, archive::currentOsUser(), QString::fromLatin1(ProgramKimligi),
                                   &error)) {
        HataSatiri(err, QStringLiteral("archive ") + error);
        return 1;
    }
    const auto after = records(*o, err);
    const eval::Equipment* saved = after ? eval::findEquipment(*after, serial) : nullptr;
    if (!saved) return 1;
    return writeJson(out, err, QJsonDocument(eval::toJson(*saved)));
}

} // namespace

int EquipmentCommand(const QStringList& args, QIODevice& out, QIODevice& err) {
    if (args.isEmpty()) return usage(err, QStringLiteral("equipment needs list, add or show"));
    const QString sub = args[0];
    if (sub == u"--help" || sub == u"help") {
        out.write(Kullanim);
        return 0;
    }
    const QStringList a = args.mid(1);
    if (sub == u"list") return listCommand(a, out, err);
    if (sub == u"show") return showCommand(a, out, err);
    if (sub == u"add") return addCommand(a, out, err);
    return usage(err, QStringLiteral("unknown equipment command \"%1\"").arg(sub));
}

} // namespace kts::tools
