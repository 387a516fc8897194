#pragma once
// Where the press simulator links its pseudo-terminal. The start script and the program agree on
// this place, so that the port window can always offer the simulator while it runs, whatever port
// was chosen before and wherever the working folder is.
#include <QString>

namespace kts::platform {

// "$XDG_RUNTIME_DIR/kts812-press" (the runtime folder being "/tmp/kts-runtime-<uid>" when not set),
// or "/tmp/kts812-press-<uid>" when that is longer than the 50 characters a port name can have in
// the configuration. scripts/start uses the same rule.
QString SimulatorLinkPath();

} // namespace kts::platform
