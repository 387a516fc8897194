// kts-press-sim: the press controller on a pseudo-terminal, for demonstrations, training and the
// integration tests.
//   kts-press-sim --link PATH [--rate HZ] [--speed FACTOR] [--capacity N] [--faults LIST] [--seed N]
// Prints PATH on stdout once the link exists and serves until SIGINT or SIGTERM.
#include "sim/pty_server.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> stopRequested{false}; // set by the signal handler only

extern "C" void onSignal(int) {
    stopRequested.store(true);
}

int usage(const char* msg) {
    if (msg) std::fprintf(stderr, "kts-press-sim: %s\n", msg);
    std::fprintf(stderr, "usage: kts-press-sim --link PATH [--rate HZ] [--speed FACTOR] [--capacity N]\n"
                         "                     [--faults LIST] [--seed N]\n"
                         "faults: noise, badsum[=N], split, burst, overload[=FORCE_N], devstop[=SAMPLE],\n"
                         "        elong[=EXTENSION_UM], hangup[=SAMPLE]\n");
    return 2;
}

bool number(const char* text, double lo, double hi, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    kts::sim::ServerOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(nullptr), 0;
        if (i + 1 >= argc) return usage(("missing value after " + a).c_str());
        const char* v = argv[++i];
        double x = 0;
        if (a == "--link")
            o.linkPath = v;
        else if (a == "--rate" && number(v, 0.01, 1000, x))
            o.controller.rateHz = x;
        else if (a == "--speed" && number(v, 0.01, 10000, x))
            o.speed = x;
        else if (a == "--capacity" && number(v, 1, 2e9, x))
            o.controller.capacity = std::int32_t(x);
        else if (a == "--seed" && number(v, 0, 4294967295.0, x))
            o.controller.seed = std::uint32_t(x);
        else if (a == "--faults") {
            std::string error;
            if (!kts::sim::parseFaults(v, o.controller.faults, &error)) return usage(error.c_str());
        } else
            return usage(("bad option or value: " + a + " " + v).c_str());
    }
    if (o.linkPath.empty()) return usage("--link PATH is required");

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    kts::sim::PtyServer server(o);
    std::string error;
    if (!server.open(&error)) {
        std::fprintf(stderr, "kts-press-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", o.linkPath.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "kts-press-sim: %s -> %s\n", o.linkPath.c_str(), server.slaveName().c_str());

    server.run(stopRequested);
    const auto& s = server.controller().stats();
    for (int k : s.corruptedSamples)
        std::fprintf(stderr, "kts-press-sim: sample %d sent with a bad checksum\n", k);
    if (server.hungUp()) std::fprintf(stderr, "kts-press-sim: line hung up\n");
    server.close();
    return 0;
}
