#pragma once
// A measuring aid for the start-up benchmarks (bench/startup_bench.cpp, bench/memory_bench.cpp); it
// does nothing in normal use.
//
// FirstShowProbe calls back once, after the window's first frame has been painted and put on the
// screen (the first paint of the window or one of its children, then the event loop's next turn).
//
// With KTS812_START_PROBE set in the environment, the program writes on its standard output
//   kts812-probe shown cpu_ms=<process CPU time> hwm_kb=<VmHWM> rss_kb=<VmRSS>
// at its main window's first frame. With KTS812_START_PROBE=quit it then repaints the whole window at
// once (the page of a workbook named on the command line, opened at the first activation, is drawn),
// writes the same line as "drawn" followed by the window title, and quits.
#include <QObject>
#include <functional>

class QWidget;

namespace kts::app::ui {

class FirstShowProbe : public QObject {
public:
    FirstShowProbe(QWidget& window, std::function<void()> shown);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget& window_;
    std::function<void()> shown_;
    bool painted_ = false;
};

// The process's CPU time in milliseconds, its peak and current resident set in kB (0 when unknown).
struct ProcessFigures {
    double cpuMs = 0;
    long hwmKb = 0;
    long rssKb = 0;
};
ProcessFigures CurrentProcessFigures();

// Installs the probe when KTS812_START_PROBE is set (see above); `window` is the main window.
void StartProbeFromEnvironment(QWidget& window);

} // namespace kts::app::ui
