#include "sim/command_line.h"

#include <cstdlib>

namespace kts::sim {
namespace {

bool number(const char* text, double lo, double hi, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v >= lo && v <= hi)) return false;
    out = v;
    return true;
}

} // namespace

void printUsage(std::FILE* to) {
    std::fprintf(
        to, "usage: kts-press-sim --link PATH [--rate HZ] [--speed FACTOR] [--capacity N]\n"
            "                     [--faults LIST] [--seed N] [--no-break] [--slack SECONDS]\n"
            "                     [--stop-answer none|5|3] [--material NAME] [--reh N] [--rel N]\n"
            "                     [--rm N] [--agt PERCENT]\n"
            "  --link PATH         symbolic link to the pseudo-terminal; the program's port name\n"
            "  --rate HZ           sample frames per second of test time (10)\n"
            "  --speed FACTOR      test time runs this much faster than real time (1)\n"
            "  --capacity N        press capacity, newtons (600000): reported at the start; a test\n"
            "                      that reaches it ends with an overload report\n"
            "  --seed N            seed of the noise, the scatter and the line faults (1)\n"
            "  --no-break          the controller does not notice the fracture: it keeps sending the\n"
            "                      low readings of the broken specimen until the program stops the test\n"
            "  --slack SECONDS     slack take-up before loading: force a little below 0 (0: none)\n"
            "  --stop-answer A     what a stop command of a running test gets: none, 5 (device stop\n"
            "                      report) or 3 (completion report) (none)\n"
            "  --material NAME     what rebars are made of (hot-rolled):\n"
            "    hot-rolled        upper yield 470, lower yield 455 up to 1.8 %% strain, Rm 540 at 11 %%\n"
            "    cold-worked       no yield point: elastic to 0.8 Rm, Rm 600 at 4.5 %%\n"
            "    quenched-tempered upper yield 520, lower yield 505 for 0.64 %% strain, Rm 620 at 9 %%\n"
            "  --reh N, --rel N    upper and lower yield of a rebar, N/mm² (not for cold-worked)\n"
            "  --rm N              tensile strength of a rebar, N/mm²\n"
            "  --agt PERCENT       total strain of a rebar at its tensile strength\n"
            "  --faults LIST       comma-separated, each NAME or NAME=VALUE:\n"
            "    noise             random bytes between frames\n"
            "    badsum[=N]        one sample frame in N (20) with a wrong checksum\n"
            "    split             frames written in pieces\n"
            "    burst             several frames in one write\n"
            "    overload[=N]      one overload report when the force passes N newtons (40000)\n"
            "    devstop[=K]       a device stop report after sample K (100); the test ends\n"
            "    elong[=UM]        one excessive-elongation report past UM micrometres (40000)\n"
            "    hangup[=K]        the line vanishes after sample K (50)\n"
            "    seq[=K]           sample K sent twice, a sample numbered 0 after sample 2K, ten\n"
            "                      numbers missing after sample 3K (20)\n"
            "    types[=K]         frames of types 4, 7, 8, 9 and 11 after sample K (30)\n"
            "    nutfail[=S]       nut test: the nut lets go S seconds into the hold (5)\n"
            "The test follows the start frame: tension of a rebar, of an anchor bolt (preference 2,\n"
            "divisor 1000.00) or of an ISO 898-1 bolt (a stress area below the nominal circle), mesh\n"
            "weld shear, nut proof load (the load of the start frame, held until stopped), bend.\n"
            "The true values of each tension test go to stderr when it ends and again at exit:\n"
            "  truth test=N slot=S area=MM2 gauge=MM E=N ReH=N ReL=N Rp0.2=N Rm=N Agt=PERCENT\n"
            "in N/mm², \"-\" for a value the curve does not have.\n");
}

CommandLine parseCommandLine(int argc, const char* const* argv, ServerOptions& o, std::string* error) {
    auto bad = [&](const std::string& what) {
        if (error) *error = what;
        return CommandLine::Bad;
    };
    Material material = Material::HotRolled;
    GradeValues grade;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return CommandLine::Help;
        if (a == "--no-break") {
            o.controller.detectBreak = false;
            continue;
        }
        if (i + 1 >= argc) return bad("missing value after " + a);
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
        else if (a == "--slack" && number(v, 0, 3600, x))
            o.controller.slackSeconds = x;
        else if (a == "--stop-answer" && parseStopAnswer(v, o.controller.stopAnswer))
            continue;
        else if (a == "--material" && parseMaterial(v, material))
            continue;
        else if (a == "--reh" && number(v, 1, 10000, x))
            grade.ReH = x;
        else if (a == "--rel" && number(v, 1, 10000, x))
            grade.ReL = x;
        else if (a == "--rm" && number(v, 1, 10000, x))
            grade.Rm = x;
        else if (a == "--agt" && number(v, 0.01, 100, x))
            grade.Agt = x;
        else if (a == "--faults") {
            if (!parseFaults(v, o.controller.faults, error)) return CommandLine::Bad;
        } else
            return bad("bad option or value: " + a + " " + v);
    }
    if (o.linkPath.empty()) return bad("--link PATH is required");
    std::string why;
    if (!barGrade(material, grade, o.controller.barGrade, &why)) return bad("bad material: " + why);
    return CommandLine::Serve;
}

} // namespace kts::sim
