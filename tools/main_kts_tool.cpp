// kts-tool: see tools/kts_tool.h for the commands.
#include "tools/kts_tool.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile out, err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly)) return 1;
    const int rc = kts::tools::KtsTool(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return rc;
}
