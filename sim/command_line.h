#pragma once
// The command line of kts-press-sim, kept apart from main() so that the tests read it as the
// program does.
#include "sim/pty_server.h"

#include <cstdio>
#include <string>

namespace kts::sim {

enum class CommandLine { Serve, Help, Bad };

// Reads the options into `o`. Bad: `error` says what was wrong.
CommandLine parseCommandLine(int argc, const char* const* argv, ServerOptions& o, std::string* error);
void printUsage(std::FILE* to);

} // namespace kts::sim
