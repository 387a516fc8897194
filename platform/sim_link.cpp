#include "platform/sim_link.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kts::platform {

QString SimulatorLinkPath() {
    constexpr qsizetype PortAdiSiniri = 50; // a port name in the configuration
#ifdef Q_OS_UNIX
    const QString uid = QString::number(::getuid());
#else
    const QString uid;
#endif
    QString klasor = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (klasor.isEmpty()) klasor = QStringLiteral("/tmp/kts-runtime-") + uid; // as scripts/start sets it
    const QString link = klasor + QStringLiteral("/kts812-press");
    return link.size() <= PortAdiSiniri ? link : QStringLiteral("/tmp/kts812-press-") + uid;
}

} // namespace kts::platform
