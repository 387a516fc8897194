#pragma once
// Starts the real kts812 program as a process with its start-up probe (KTS812_START_PROBE=quit, see
// app/testhooks/start_probe.h) and times it from the spawn to the lines the probe writes: the first frame
// of the main window ("shown") and the whole window drawn again after the first activation, with a
// workbook named on the command line opened ("drawn"). The program quits after "drawn".
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kts::bench {

// A working folder as a new user's first start finds it: the starter files of kts-tool.
struct YeniKlasor {
    QTemporaryDir dir;
    bool hazir = false;
    YeniKlasor() {
        QProcess p;
        p.start(QStringLiteral(KTS_TOOL), {QStringLiteral("starter-files"), dir.path()});
        hazir = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
};

struct ProbeSatiri {
    bool var = false;
    double duvarMs = 0; // real time since the spawn
    double cpuMs = 0;   // the program's own CPU time
    long hwmKb = 0, rssKb = 0;
};

struct ProgramOlcumu {
    ProbeSatiri shown, drawn;
    QString baslik;         // the window title at "drawn"
    double toplamCpuMs = 0; // the whole process, its exit included (from wait4)
    long maxRssKb = 0;      // its peak resident set (from wait4)
    QString hata;           // empty when both lines came and the program exited normally
};

// Runs `program` in the working folder `klasor` with `argumanlar`; the program's error output goes
// to klasor/kts812.err. Gives up after `sinirMs`.
inline ProgramOlcumu ProgramiOlc(const QString& program, const QString& klasor, const QStringList& argumanlar,
                                 int sinirMs = 60000) {
    using Saat = std::chrono::steady_clock;
    ProgramOlcumu o;
    int boru[2];
    if (::pipe2(boru, O_CLOEXEC) != 0) {
        o.hata = QStringLiteral("pipe: %1").arg(std::strerror(errno));
        return o;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, boru[1], STDOUT_FILENO);
    const std::string hataDosyasi = QDir(klasor).filePath(QStringLiteral("kts812.err")).toStdString();
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, hataDosyasi.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const std::string klasorYolu = klasor.toStdString();
    posix_spawn_file_actions_addchdir_np(&fa, klasorYolu.c_str());

    std::vector<std::string> ortam;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KTS812_START_PROBE=", 19) != 0) ortam.emplace_back(*e);
    ortam.emplace_back("KTS812_START_PROBE=quit");
    std::vector<std::string> arg{program.toStdString()};
    for (const QString& a : argumanlar)
        arg.push_back(a.toStdString());
    std::vector<char*> ortamP, argP;
    for (auto& s : ortam)
        ortamP.push_back(s.data());
    ortamP.push_back(nullptr);
    for (auto& s : arg)
        argP.push_back(s.data());
    argP.push_back(nullptr);

    const auto t0 = Saat::now();
    pid_t pid = 0;
    const int r = posix_spawn(&pid, argP[0], &fa, nullptr, argP.data(), ortamP.data());
    posix_spawn_file_actions_destroy(&fa);
    ::close(boru[1]);
    if (r != 0) {
        ::close(boru[0]);
        o.hata = QStringLiteral("spawn %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(r)));
        return o;
    }

    static const QRegularExpression satir(
        QStringLiteral("^kts812-probe (shown|drawn) cpu_ms=([0-9.]+) hwm_kb=(\\d+) rss_kb=(\\d+) ?(.*)$"));
    std::string tampon;
    bool bitti = false;
    while (!bitti) {
        const int kalan =
            sinirMs - int(std::chrono::duration_cast<std::chrono::milliseconds>(Saat::now() - t0).count());
        pollfd p{boru[0], POLLIN, 0};
        if (kalan <= 0 || ::poll(&p, 1, kalan) <= 0) {
            o.hata = QStringLiteral("no answer from the program within %1 ms").arg(sinirMs);
            ::kill(pid, SIGKILL);
            break;
        }
        char b[4096];
        const ssize_t n = ::read(boru[0], b, sizeof b);
        if (n <= 0) break; // the program closed its output
        const double ms = std::chrono::duration<double, std::milli>(Saat::now() - t0).count();
        tampon.append(b, std::size_t(n));
        for (std::size_t s; (s = tampon.find('\n')) != std::string::npos;) {
            const auto m = satir.match(QString::fromStdString(tampon.substr(0, s)));
            tampon.erase(0, s + 1);
            if (!m.hasMatch()) continue;
            ProbeSatiri& l = m.captured(1) == u"shown" ? o.shown : o.drawn;
            l = {true, ms, m.captured(2).toDouble(), m.captured(3).toLong(), m.captured(4).toLong()};
            if (&l == &o.drawn) o.baslik = m.captured(5);
        }
    }
    ::close(boru[0]);
    int durum = 0;
    rusage ru{};
    ::wait4(pid, &durum, 0, &ru);
    o.toplamCpuMs = (double(ru.ru_utime.tv_sec) + double(ru.ru_stime.tv_sec)) * 1e3 +
                    (double(ru.ru_utime.tv_usec) + double(ru.ru_stime.tv_usec)) / 1e3;
    o.maxRssKb = ru.ru_maxrss;
    if (o.hata.isEmpty() && (!o.shown.var || !o.drawn.var))
        o.hata = QStringLiteral("the program ended without its probe lines (see %1)")
                     .arg(QString::fromStdString(hataDosyasi));
    if (o.hata.isEmpty() && !(WIFEXITED(durum) && WEXITSTATUS(durum) == 0))
        o.hata = QStringLiteral("the program ended with status %1").arg(durum);
    return o;
}

} // namespace kts::bench
