// kts-tool: see tools/kts_tool.h for the commands.
#include "tools/kts_tool.h"
#include "tools/report_command.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    const auto app = kts::tools::MakeApplication(argc, argv);
    QFile out, err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly)) return 1;
    int rc = kts::tools::KtsTool(app->arguments().mid(1), out, err);
    // Output that did not reach its destination (a full disk, a closed pipe) is a failure.
    if (!out.flush() && rc == 0) {
        err.write("kts-tool: cannot write the output\n");
        rc = 1;
    }
    err.flush();
    return rc;
}
