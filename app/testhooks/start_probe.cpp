#include "app/testhooks/start_probe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace kts::app::ui {

FirstShowProbe::FirstShowProbe(QWidget& window, std::function<void()> shown)
    : QObject(&window), window_(window), shown_(std::move(shown)) {
    qApp->installEventFilter(this);
}

bool FirstShowProbe::eventFilter(QObject* o, QEvent* e) {
    // A grab of the hidden window paints too, but shows nothing.
    if (!painted_ && e->type() == QEvent::Paint && o->isWidgetType() && window_.isVisible() &&
        static_cast<QWidget*>(o)->window() == &window_) {
        painted_ = true;
        qApp->removeEventFilter(this);
        // The frame is put on the screen when this paint and those of the other widgets are done:
        // the call waits for the event loop's next turn.
        QMetaObject::invokeMethod(
            this, [this] { shown_(); }, Qt::QueuedConnection);
    }
    return false;
}

ProcessFigures CurrentProcessFigures() {
    ProcessFigures f;
    timespec t{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) == 0)
        f.cpuMs = double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            const auto kb = [&line] { return line.mid(6).trimmed().split(' ').value(0).toLong(); };
            if (line.startsWith("VmHWM:")) f.hwmKb = kb();
            if (line.startsWith("VmRSS:")) f.rssKb = kb();
        }
    }
    return f;
}

namespace {

void Yaz(const char* olay, const QString& ek = {}) {
    const ProcessFigures f = CurrentProcessFigures();
    std::printf("kts812-probe %s cpu_ms=%.1f hwm_kb=%ld rss_kb=%ld%s%s\n", olay, f.cpuMs, f.hwmKb, f.rssKb,
                ek.isEmpty() ? "" : " ", qPrintable(ek));
    std::fflush(stdout);
}

} // namespace

void StartProbeFromEnvironment(QWidget& window) {
    if (!qEnvironmentVariableIsSet("KTS812_START_PROBE")) return;
    const bool quit = qgetenv("KTS812_START_PROBE") == "quit";
    new FirstShowProbe(window, [&window, quit] {
        Yaz("shown");
        if (!quit) return;
        // The layouts that the first activation changed are settled first, as the next frame would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.repaint();
        Yaz("drawn", window.windowTitle());
        QCoreApplication::quit();
    });
}

} // namespace kts::app::ui
