// kts-press-sim: the press controller on a pseudo-terminal, for demonstrations, training and the
// integration tests.
//   kts-press-sim --link PATH [--rate HZ] [--speed FACTOR] [--capacity N] [--faults LIST] [--seed N]
//                 [--no-break] [--slack SECONDS] [--stop-answer none|5|3] [--material NAME]
//                 [--reh N] [--rel N] [--rm N] [--agt PERCENT]
// Prints PATH on stdout once the link exists and serves until SIGINT or SIGTERM. The true values of
// each tension test go to stderr when it ends, and all of them again at exit.
#include "sim/command_line.h"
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

int usage(const std::string& msg) {
    std::fprintf(stderr, "kts-press-sim: %s\n", msg.c_str());
    kts::sim::printUsage(stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    kts::sim::ServerOptions o;
    std::string error;
    switch (kts::sim::parseCommandLine(argc, argv, o, &error)) {
    case kts::sim::CommandLine::Help:
        kts::sim::printUsage(stdout);
        return 0;
    case kts::sim::CommandLine::Bad:
        return usage(error);
    case kts::sim::CommandLine::Serve:
        break;
    }

    o.controller.testEnded = [](const kts::sim::TestTruth& t) {
        std::fprintf(stderr, "%s\n", kts::sim::truthLine(t).c_str());
        std::fflush(stderr);
    };

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    kts::sim::PtyServer server(o);
    if (!server.open(&error)) {
        std::fprintf(stderr, "kts-press-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", o.linkPath.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "kts-press-sim: %s -> %s\n", o.linkPath.c_str(), server.slaveName().c_str());

    server.run(stopRequested);
    const auto& s = server.controller().stats();
    // Every test of the session by its number, then the last one as before.
    auto testLines = [](int n, const auto& t) {
        for (int k : t.corruptedSamples)
            std::fprintf(stderr, "kts-press-sim: test %d: bad checksum in sample %d\n", n, k);
        std::fprintf(stderr, "kts-press-sim: test %d: %d samples, peak %.0f N at %.0f um in sample %d\n", n,
                     t.samples, t.peak, t.extensionAtPeak, t.peakSample);
    };
    int n = 0;
    for (const auto& t : s.earlierTests)
        testLines(++n, t);
    if (s.starts > 0) testLines(++n, s);
    for (int k : s.corruptedSamples)
        std::fprintf(stderr, "kts-press-sim: sample %d sent with a bad checksum\n", k);
    std::fprintf(stderr, "kts-press-sim: last test: %d samples, peak %.0f N at %.0f um in sample %d\n",
                 s.samples, s.peak, s.extensionAtPeak, s.peakSample);
    for (const auto& t : server.controller().truths())
        std::fprintf(stderr, "%s\n", kts::sim::truthLine(t).c_str());
    if (server.hungUp()) std::fprintf(stderr, "kts-press-sim: line hung up\n");
    server.close();
    return 0;
}
