#include "eval/equipment_file.h"

#include "model/safe_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace kts::eval {

std::optional<std::vector<Equipment>> readEquipmentFile(const QString& path, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<std::vector<Equipment>> {
        if (error) *error = path + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    QFile f(path);
    if (!f.exists()) return std::vector<Equipment>{};
    if (!f.open(QIODevice::ReadOnly)) return fail(DosyaHatasiNedeni(f));
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError) return fail(pe.errorString());
    if (!doc.isArray()) return fail(QStringLiteral("not a list of equipment records"));
    std::vector<Equipment> out;
    const QJsonArray a = doc.array();
    for (qsizetype i = 0; i < a.size(); ++i) {
        QString why;
        auto eq = a[i].isObject() ? fromJson(a[i].toObject(), &why) : std::nullopt;
        if (!eq)
            return fail(QStringLiteral("record %1: %2")
                            .arg(i + 1)
                            .arg(why.isEmpty() ? QStringLiteral("not an object") : why));
        out.push_back(std::move(*eq));
    }
    return out;
}

QString equipmentFileIn(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(EquipmentFileName));
}

std::vector<Equipment> equipmentIn(const QString& folder) {
    return readEquipmentFile(equipmentFileIn(folder)).value_or(std::vector<Equipment>{});
}

bool writeEquipmentFile(const QString& path, const std::vector<Equipment>& records, QString* error) {
    DosyaHatasi h;
    if (GuvenliYaz(path, QJsonDocument(toJson(records)).toJson(QJsonDocument::Indented), &h)) return true;
    if (error) *error = h.metin();
    return false;
}

namespace {
QString serialKey(const QString& s) {
    QString t = s.trimmed();
    qsizetype i = 0;
    while (i + 1 < t.size() && t[i] == QLatin1Char('0'))
        ++i;
    return t.mid(i);
}
} // namespace

const Equipment* findEquipment(const std::vector<Equipment>& records, const QString& serial) {
    const QString key = serialKey(serial);
    if (key.isEmpty()) return nullptr;
    for (const Equipment& eq : records)
        if (serialKey(eq.serial) == key) return &eq;
    return nullptr;
}

QString readStationPress(const QString& folder) {
    QFile f(QDir(folder).filePath(QLatin1String(StationPressFileName)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readLine(64)).trimmed();
}

bool writeStationPress(const QString& folder, const QString& serial, QString* error) {
    const QString path = QDir(folder).filePath(QLatin1String(StationPressFileName));
    if (serial.trimmed().isEmpty()) {
        if (!QFile::exists(path) || QFile::remove(path)) return true;
        if (error) *error = path + QStringLiteral(": cannot be removed");
        return false;
    }
    DosyaHatasi h;
    if (GuvenliYaz(path, serial.trimmed().toUtf8() + '\n', &h)) return true;
    if (error) *error = h.metin();
    return false;
}

const Equipment* stationEquipment(const std::vector<Equipment>& records, const QString& chosen) {
    if (!chosen.trimmed().isEmpty()) return findEquipment(records, chosen);
    return records.size() == 1 ? &records.front() : nullptr;
}

} // namespace kts::eval
