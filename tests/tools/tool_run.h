#pragma once
// kts-tool run in-process: its exit code and what it wrote to its output and error streams.
#include "tools/kts_tool.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>

namespace kts::test {

struct Cikti {
    int rc;
    QByteArray out, err;
};

inline Cikti calistir(const QStringList& args) {
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int rc = tools::KtsTool(args, out, err);
    return {rc, out.data(), err.data()};
}

} // namespace kts::test
