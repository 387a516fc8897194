// What the archive keeps of a test, built from the state object without a database: the identity,
// the entry of each finished test, the update of a save and its form in the outbox.
#include "archive/archive.h"

#include "run/results.h"
#include "run/sonuclar.h"
#include "run/uygunluk.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace kts::archive {

namespace {

const char* const CauseNames[] = {"test-end",      "final-length", "manual-yield", "specimen-data",
                                  "re-evaluation", "deleted",      "restored",     "workbook",
                                  "import",        "equipment",    "press-overdue"};

QString number(double v) {
    return QString::number(v, 'g', 12);
}

QJsonValue jsonNumber(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue();
}

QJsonObject valueJson(const eval::Value& v) {
    QJsonObject o;
    o[QStringLiteral("value")] = jsonNumber(v.v);
    o[QStringLiteral("method")] = QString::fromLatin1(eval::methodName(v.method));
    if (!v) o[QStringLiteral("reason")] = QString::fromLatin1(eval::reasonName(v.reason));
    return o;
}

QByteArray evaluationJson(const eval::Evaluation& ev) {
    QJsonObject o;
    o[QStringLiteral("samples")] = ev.samples;
    o[QStringLiteral("yieldPhenomenon")] = ev.yieldPhenomenon;
    const std::pair<const char*, const eval::Value*> values[] = {{"mE", &ev.mE},
                                                                 {"ReH", &ev.ReH},
                                                                 {"ReL", &ev.ReL},
                                                                 {"Rp0.2", &ev.Rp02},
                                                                 {"Re", &ev.Re},
                                                                 {"Fm", &ev.Fm},
                                                                 {"Rm", &ev.Rm},
                                                                 {"Agt", &ev.Agt},
                                                                 {"Ag", &ev.Ag},
                                                                 {"A", &ev.A},
                                                                 {"extensionAtFm", &ev.extensionAtFm},
                                                                 {"proposedLu", &ev.proposedLu}};
    for (const auto& [name, v] : values)
        o[QString::fromLatin1(name)] = valueJson(*v);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray verdictJson(const eval::TestVerdict& v) {
    QJsonArray items;
    for (const eval::Judgement& j : v.items) {
        QJsonObject o;
        o[QStringLiteral("property")] = QString::fromLatin1(eval::propertyName(j.property));
        o[QStringLiteral("bound")] =
            j.bound == eval::Bound::Min ? QStringLiteral("min") : QStringLiteral("max");
        o[QStringLiteral("measured")] = jsonNumber(j.measured);
        o[QStringLiteral("limit")] = j.limit.text;
        if (j.U) o[QStringLiteral("U")] = *j.U;
        o[QStringLiteral("verdict")] = QString::fromLatin1(eval::verdictName(j.verdict));
        if (j.undecided != eval::Undecided::None)
            o[QStringLiteral("undecided")] = QString::fromLatin1(eval::undecidedName(j.undecided));
        items.append(o);
    }
    return QJsonDocument(items).toJson(QJsonDocument::Compact);
}

QDate dateOf(const QString& text) {
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "dd.MM.yy"}) {
        const QDate t = QDate::fromString(text.trimmed(), QString::fromLatin1(f));
        if (t.isValid()) return t;
    }
    return {};
}

QString osUser() {
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty()) u = qEnvironmentVariable("USERNAME");
    if (u.isEmpty()) u = qEnvironmentVariable("LOGNAME");
    // Without the variables (a service, a kiosk session) the account itself is asked.
    if (u.isEmpty())
        if (const passwd* pw = getpwuid(geteuid())) u = QString::fromLocal8Bit(pw->pw_name);
    return u;
}

Cause causeOf(ResultCause c) {
    switch (c) {
    case ResultCause::TestEnd:
        return Cause::TestEnd;
    case ResultCause::FinalLength:
        return Cause::FinalLength;
    case ResultCause::ManualYield:
        return Cause::ManualYield;
    case ResultCause::SpecimenData:
        return Cause::SpecimenData;
    case ResultCause::PressOverdue:
        return Cause::PressOverdue;
    case ResultCause::ReEvaluation:
        break;
    }
    return Cause::ReEvaluation;
}

} // namespace

QString currentOsUser() {
    return osUser();
}

const char* causeName(Cause c) {
    return CauseNames[int(c)];
}

std::optional<Cause> causeFromName(const QString& name) {
    for (int i = 0; i < int(std::size(CauseNames)); ++i)
        if (name == QLatin1String(CauseNames[i])) return Cause(i);
    return std::nullopt;
}

// ---- identity and entries ------------------------------------------------------------------------

QString testIdentity(const KayitData& R) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArrayView("kts-test/1"));
    const int n = run::OkunabilirSonIndex(R);
    const qint32 head[] = {R.TestTab, R.TestIndex, R.CSeriNo, n};
    h.addData(QByteArrayView(reinterpret_cast<const char*>(head), sizeof head));
    h.addData(QByteArrayView(reinterpret_cast<const char*>(&R.CTarih), sizeof R.CTarih));
    h.addData(QByteArrayView(reinterpret_cast<const char*>(&R.CZaman), sizeof R.CZaman));
    if (n > 0) {
        h.addData(QByteArrayView(reinterpret_cast<const char*>(R.Kuvvet.data()), qsizetype(n) * 4));
        h.addData(QByteArrayView(reinterpret_cast<const char*>(R.Kanal2.data()), qsizetype(n) * 4));
    }
    return QString::fromLatin1(h.result().toHex());
}

namespace {

TestEntry entryOf(const Definitions& d, int page, int slot, const QString& workbook, const QDateTime& at,
                  const run::KararAyari& ayar) {
    const KayitData& R = d.KTSKayit[page][slot];
    TestEntry e;
    e.identity = testIdentity(R);
    e.workbook = workbook;
    e.savedAt = at;
    e.testType = R.TestTipi ? QString(QChar(R.TestTipi)) : QString();
    e.testTypeName = R.TSE_Standardi.str();
    e.page = page;
    e.slot = slot;
    e.testDate = dateOf(R.CTarih.str());
    if (!e.testDate.isValid()) e.testDate = dateOf(R.DeneyTarihi.str());
    e.testTime = R.CZaman.str();
    e.pressSerial = R.CSeriNo;
    e.specimen = R.NumunePaketNo.str();
    e.grade = R.Mlz.MalzemeAdi.str();
    e.diameter = R.AnmaCapiB;
    e.owner = R.Sahibi.str();
    e.address = R.Adresi.str();
    e.pafta = R.Pafta.str();
    e.ada = R.Ada.str();
    e.parsel = R.Parsel.str();
    e.yibf = R.YIBF_NU.str();
    e.brn = (R.BRN_1.str() + u' ' + R.BRN_2.str()).trimmed();
    e.labCode = (R.LABKOD_1.str() + u' ' + R.LABKOD_2.str()).trimmed();
    e.reportNumber = R.RaporNumarasi.str();
    e.reportDate = R.RaporTarihi.str();

    const eval::Evaluation ev = run::Degerlendir(d, page, R);
    e.evaluation = evaluationJson(ev);
    // Judged as the laboratory judges: its decision rule, with U from the press's record.
    const eval::TestVerdict v = run::TestUygunlugu(d, page, slot, ev, &ayar);
    if (!v.items.empty()) e.verdict = QString::fromLatin1(eval::verdictName(v.overall));
    e.verdicts = verdictJson(v);

    e.values[QStringLiteral("specimen")] = e.specimen;
    e.values[QStringLiteral("grade")] = e.grade;
    e.values[QStringLiteral("nominal-diameter")] = number(R.AnmaCapiB);
    e.values[QStringLiteral("diameter")] = number(R.NumuneCapiB);
    e.values[QStringLiteral("mass")] = number(R.KutleB);
    e.values[QStringLiteral("initial-length")] = number(R.IlkBoy);
    e.values[QStringLiteral("final-length")] = number(R.SonBoy);
    e.values[QStringLiteral("cross-section")] = number(R.KesitB);
    for (const auto& [name, value] : run::KayitliSonuclar(R))
        e.values[name] = value;
    e.values[QStringLiteral("verdict")] = e.verdict;
    if (!v.items.empty()) e.values[QStringLiteral("decision-rule")] = QString::fromLatin1(eval::ruleName(v.rule));
    e.record = qCompress(reinterpret_cast<const uchar*>(&R), qsizetype(sizeof R), 1);
    return e;
}

} // namespace

namespace {

// What an entry is made of: the whole record, and what of the workbook its evaluation reads (the
// type of the working records, the page, the separators).
QByteArray fingerprint(const Definitions& d, int page, const KayitData& R) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(&R), sizeof R);
    const char16_t rest[] = {char16_t(page), d.Cekme_Calisan.TestTipi, d.Hasir_Calisan.TestTipi,
                             d.DecimalSeparator.unicode(), d.ThousandSeparator.unicode()};
    // Two seeds: 128 bits, so that two different records never meet by chance.
    const quint64 key[] = {quint64(qHash(bytes, 0x6b747331)), quint64(qHash(bytes, 0x6b747332)),
                           quint64(qHashBits(rest, sizeof rest, 1))};
    return QByteArray(reinterpret_cast<const char*>(key), sizeof key);
}

} // namespace

EntryCache::EntryCache() = default;
EntryCache::~EntryCache() = default;

namespace {

struct UpdateHead {
    QString workbook;
    QDateTime at;
    QString osUser, programVersion;
};

// The update of the finished tests `taken` of `d`, with the changes reported for them.
WorkbookUpdate updateOf(const Definitions& d, const std::vector<std::pair<int, int>>& taken,
                        const std::vector<ResultChange>& changes, UpdateHead head, EntryCache* cache) {
    WorkbookUpdate u;
    u.workbook = std::move(head.workbook);
    u.at = head.at;
    u.osUser = std::move(head.osUser);
    u.programVersion = std::move(head.programVersion);
    QMap<std::pair<int, int>, QString> identities;
    QHash<QByteArray, TestEntry> fresh; // the cache keeps this update's entries only
    // One reading of the rule and the records for the whole update; entries judged otherwise are
    // judged again.
    const run::KararAyari ayar = run::KararAyariniBul(d);
    if (cache) {
        const QByteArray judging = QByteArray(eval::ruleName(ayar.kural)) + '\n' +
                                   QJsonDocument(eval::toJson(ayar.techizat)).toJson(QJsonDocument::Compact);
        if (cache->judging != judging) {
            cache->entries.clear();
            cache->judging = judging;
        }
    }
    for (const auto& [page, slot] : taken) {
        const KayitData& R = d.KTSKayit[page][slot];
        if (!cache) {
            u.tests.push_back(entryOf(d, page, slot, u.workbook, u.at, ayar));
        } else {
            const QByteArray key = fingerprint(d, page, R);
            auto it = cache->entries.find(key);
            if (it == cache->entries.end())
                it = cache->entries.insert(key, entryOf(d, page, slot, u.workbook, u.at, ayar));
            TestEntry e = *it;
            e.workbook = u.workbook;
            e.savedAt = u.at;
            u.tests.push_back(std::move(e));
            fresh.insert(key, *it);
        }
        identities[{page, slot}] = u.tests.back().identity;
    }
    if (cache) cache->entries = std::move(fresh);
    for (const ResultChange& c : changes) {
        const auto it = identities.find({c.page, c.slot});
        if (it == identities.end()) continue; // not a finished test: nothing of it is archived
        HistoryEntry h;
        h.identity = *it;
        h.at = QDateTime::fromMSecsSinceEpoch(c.atMs, Qt::UTC);
        h.field = c.field;
        h.oldValue = c.oldValue;
        h.newValue = c.newValue;
        h.cause = QString::fromLatin1(causeName(causeOf(c.cause)));
        h.osUser = u.osUser;
        h.programVersion = u.programVersion;
        h.workbook = u.workbook;
        u.causes.push_back(h);
    }
    return u;
}

UpdateHead headOf(const QString& workbook) {
    return {QDir::cleanPath(QFileInfo(workbook).absoluteFilePath()), QDateTime::currentDateTimeUtc(),
            osUser(), QString::fromLatin1(ProgramKimligi)};
}

std::vector<std::pair<int, int>> finishedSlots(const Definitions& d) {
    std::vector<std::pair<int, int>> taken;
    for (int page = 1; page <= SayfaSayisi; ++page)
        for (int slot = 1; slot <= KullanilanSlot; ++slot)
            if (d.KTSKayit[page][slot].KayitDolu & KayitBitti) taken.emplace_back(page, slot);
    return taken;
}

} // namespace

WorkbookUpdate collectUpdate(const Definitions& d, const QString& workbook, EntryCache* cache) {
    return updateOf(d, finishedSlots(d), d.ResultChanges, headOf(workbook), cache);
}

SavedWorkbook savedCopy(const Definitions& d, const QString& workbook) {
    SavedWorkbook s;
    UpdateHead h = headOf(workbook);
    s.workbook = std::move(h.workbook);
    s.at = h.at;
    s.osUser = std::move(h.osUser);
    s.programVersion = std::move(h.programVersion);
    s.tensionType = d.Cekme_Calisan.TestTipi;
    s.weldType = d.Hasir_Calisan.TestTipi;
    s.decimalSeparator = d.DecimalSeparator;
    s.thousandSeparator = d.ThousandSeparator;
    s.decisionRule = d.CfgKayit.DecisionRule;
    s.configFile = d.CfgFileName;
    const auto taken = finishedSlots(d);
    s.tests.resize(taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
        s.tests[i].page = taken[i].first;
        s.tests[i].slot = taken[i].second;
        std::memcpy(static_cast<void*>(&s.tests[i].record),
                    static_cast<const void*>(&d.KTSKayit[taken[i].first][taken[i].second]),
                    sizeof(KayitData));
    }
    s.changes = d.ResultChanges;
    return s;
}

WorkbookUpdate collectUpdate(const SavedWorkbook& s, EntryCache* cache) {
    // The copies are evaluated in a state object of their own, which holds them and nothing else
    // of a workbook.
    std::unique_ptr<Definitions> own;
    if (!cache)
        own = std::make_unique<Definitions>();
    else if (!cache->scratch)
        cache->scratch = std::make_unique<Definitions>();
    Definitions& d = cache ? *cache->scratch : *own;
    d.Cekme_Calisan.TestTipi = s.tensionType;
    d.Hasir_Calisan.TestTipi = s.weldType;
    d.DecimalSeparator = s.decimalSeparator;
    d.ThousandSeparator = s.thousandSeparator;
    d.CfgKayit.DecisionRule = s.decisionRule;
    d.CfgFileName = s.configFile;
    std::vector<std::pair<int, int>> taken;
    taken.reserve(s.tests.size());
    for (const SavedWorkbook::Test& t : s.tests) {
        if (t.page < 1 || t.page > SayfaSayisi || t.slot < 1 || t.slot > KullanilanSlot) continue;
        std::memcpy(static_cast<void*>(&d.KTSKayit[t.page][t.slot]), static_cast<const void*>(&t.record),
                    sizeof(KayitData));
        taken.emplace_back(t.page, t.slot);
    }
    return updateOf(d, taken, s.changes, {s.workbook, s.at, s.osUser, s.programVersion}, cache);
}

// ---- the outbox's form ------------------------------------------------------------------------------

namespace {
constexpr quint32 UpdateMagic = 0x4b415531; // "KAU1"
} // namespace

void writeUpdate(QDataStream& s, const WorkbookUpdate& u) {
    s << UpdateMagic << u.workbook << u.at << u.osUser << u.programVersion << u.import
      << quint32(u.tests.size());
    for (const TestEntry& e : u.tests) {
        s << e.identity << e.workbook << e.savedAt << e.testType << e.testTypeName << qint32(e.page)
          << qint32(e.slot) << e.testDate << e.testTime << qint32(e.pressSerial) << e.specimen << e.grade
          << e.diameter << e.owner << e.address << e.pafta << e.ada << e.parsel << e.yibf << e.brn
          << e.labCode << e.reportNumber << e.reportDate << e.verdict << e.values << e.evaluation
          << e.verdicts << e.record;
    }
    s << quint32(u.causes.size());
    for (const HistoryEntry& h : u.causes)
        s << h.identity << h.at << h.field << h.oldValue << h.newValue << h.cause << h.osUser
          << h.programVersion << h.workbook;
}

bool readUpdate(QDataStream& s, WorkbookUpdate* u) {
    quint32 magic = 0, n = 0;
    s >> magic;
    if (magic != UpdateMagic) return false;
    *u = {};
    s >> u->workbook >> u->at >> u->osUser >> u->programVersion >> u->import >> n;
    if (s.status() != QDataStream::Ok || n > 100000) return false;
    u->tests.resize(n);
    for (TestEntry& e : u->tests) {
        qint32 page = 0, slot = 0, serial = 0;
        s >> e.identity >> e.workbook >> e.savedAt >> e.testType >> e.testTypeName >> page >> slot >>
            e.testDate >> e.testTime >> serial >> e.specimen >> e.grade >> e.diameter >> e.owner >>
            e.address >> e.pafta >> e.ada >> e.parsel >> e.yibf >> e.brn >> e.labCode >> e.reportNumber >>
            e.reportDate >> e.verdict >> e.values >> e.evaluation >> e.verdicts >> e.record;
        e.page = page;
        e.slot = slot;
        e.pressSerial = serial;
    }
    s >> n;
    if (s.status() != QDataStream::Ok || n > 1000000) return false;
    u->causes.resize(n);
    for (HistoryEntry& h : u->causes)
        s >> h.identity >> h.at >> h.field >> h.oldValue >> h.newValue >> h.cause >> h.osUser >>
            h.programVersion >> h.workbook;
    return s.status() == QDataStream::Ok;
}

} // namespace kts::archive
