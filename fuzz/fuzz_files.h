#pragma once
// What the file-reader fuzz targets share: reading and writing the file under test, and running a
// kts-tool listing command on it with the check that the tool accepts exactly what the reader does.
// Every failed check aborts, so that libFuzzer keeps the input.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <optional>

namespace kts::fuzz {

inline QByteArray dosyaOku(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

inline bool dosyaYaz(const QString& yol, const QByteArray& b) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size() && f.flush();
}

// Runs `komut` (a kts-tool command taking the file alone) on `yol`. It must succeed exactly when
// the reader accepted the file (`okundu`): then its output must be one JSON object, which is
// returned; a refusal must say why on its error output and print nothing else.
template <typename Komut>
std::optional<QJsonObject> aracCiktisi(Komut komut, const QString& yol, bool okundu) {
    QByteArray cikti, hata;
    QBuffer out(&cikti), err(&hata);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int rc = komut(QStringList{yol}, out, err);
    if ((rc == 0) != okundu) std::abort();
    if (rc != 0) {
        if (hata.isEmpty() || !cikti.isEmpty()) std::abort();
        return std::nullopt;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(cikti);
    if (doc.isNull() || !doc.isObject()) std::abort();
    return doc.object();
}

} // namespace kts::fuzz
