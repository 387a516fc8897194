#pragma once
// The main() of a benchmark program that draws: Qt's offscreen platform unless one is chosen
// (QT_QPA_PLATFORM=xcb under Xvfb, for instance), the application object, then the benchmarks.
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <functional>

namespace kts::bench {

// `App` is QApplication for windows, QGuiApplication for painting alone. `once` runs when the
// application exists, before the first benchmark.
template <typename App> int QtBenchMain(int argc, char** argv, const std::function<void()>& once = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    if (once) once();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kts::bench
