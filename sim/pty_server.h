#pragma once
// The simulator's side of the line: a pseudo-terminal whose slave is linked at a path of the
// caller's choice (the program names that path as its port), served by a PressController.
#include "sim/press_controller.h"

#include <atomic>
#include <optional>
#include <string>
#include <termios.h>

namespace kts::sim {

struct ServerOptions {
    std::string linkPath; // the symbolic link to the pseudo-terminal
    double speed = 1;     // test time runs this much faster than real time
    ControllerOptions controller;
};

class PtyServer {
public:
    explicit PtyServer(ServerOptions o);
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Opens the pseudo-terminal and makes the link. An existing symbolic link is replaced; any other
    // file at the path is left alone and the open fails.
    bool open(std::string* error);
    // Serves until `stop` is set or the line hangs up (fault "hangup"). Safe to set `stop` from a
    // signal handler or another thread; it is seen within 20 ms.
    void run(const std::atomic<bool>& stop);
    // Closes the pseudo-terminal and removes the link (only when it still points at our terminal).
    void close();

    const std::string& slaveName() const { return slaveName_; }
    // The line settings that the client set on the terminal.
    std::optional<termios> lineSettings() const;
    bool hungUp() const { return hungUp_; }
    // Only between runs, or from the serving thread.
    const PressController& controller() const { return controller_; }

private:
    void writeOut(const LineShaper::Write& w);

    ServerOptions o_;
    PressController controller_;
    LineShaper shaper_;
    int master_ = -1;
    int slave_ = -1;
    std::string slaveName_;
    bool linked_ = false;
    bool hungUp_ = false;
    std::string pending_; // bytes the line could not take yet
};

} // namespace kts::sim
