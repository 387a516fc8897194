#include "sim/pty_server.h"

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace kts::sim {

namespace {
// What the line may hold back while nobody reads: beyond this the oldest output is dropped, as a
// device talking into an unplugged cable would lose it.
constexpr std::size_t PendingLimit = 1 << 20;
} // namespace

PtyServer::PtyServer(ServerOptions o)
    : o_(std::move(o)), controller_(o_.controller), shaper_(o_.controller.faults, o_.controller.seed) {
    if (!(o_.speed > 0)) o_.speed = 1;
}

PtyServer::~PtyServer() {
    close();
}

bool PtyServer::open(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        close();
        return false;
    };
    char name[PATH_MAX] = {};
    termios raw{};
    cfmakeraw(&raw);
    // Raw, so that the terminal neither echoes nor translates; the line settings are left far from
    // the program's (a pseudo-terminal ignores them) so that its own settings show.
    cfsetispeed(&raw, B38400);
    cfsetospeed(&raw, B38400);
    raw.c_cflag |= PARENB | CSTOPB | CRTSCTS;
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0) return fail("openpty");
    slaveName_ = name;
    // The master never blocks the serving loop; the slave stays open here so that the line
    // survives a client that closes and reopens it.
    const int fl = fcntl(master_, F_GETFL);
    if (fl < 0 || fcntl(master_, F_SETFL, fl | O_NONBLOCK) != 0) return fail("fcntl");
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);

    struct stat st {};
    if (lstat(o_.linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            errno = EEXIST;
            return fail(o_.linkPath);
        }
        if (unlink(o_.linkPath.c_str()) != 0) return fail(o_.linkPath);
    }
    if (symlink(slaveName_.c_str(), o_.linkPath.c_str()) != 0) return fail(o_.linkPath);
    linked_ = true;
    return true;
}

void PtyServer::close() {
    if (linked_) {
        char target[PATH_MAX] = {};
        const ssize_t n = readlink(o_.linkPath.c_str(), target, sizeof target - 1);
        if (n > 0 && slaveName_ == std::string(target, std::size_t(n))) unlink(o_.linkPath.c_str());
        linked_ = false;
    }
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
}

std::optional<termios> PtyServer::lineSettings() const {
    termios t{};
    if (slave_ < 0 || tcgetattr(slave_, &t) != 0) return std::nullopt;
    return t;
}

void PtyServer::writeOut(const LineShaper::Write& w) {
    if (w.pauseBefore && pending_.empty()) {
        // The gap between the pieces of a split frame, so that the reader can take them apart.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    pending_ += w.bytes;
    while (!pending_.empty()) {
        const ssize_t n = ::write(master_, pending_.data(), pending_.size());
        if (n > 0) {
            pending_.erase(0, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break; // the line is full: the rest goes when it drains
    }
    if (pending_.size() > PendingLimit) pending_.erase(0, pending_.size() - PendingLimit);
}

void PtyServer::run(const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto heldSince = last;
    auto lastEmpty = last; // when the reader last had taken everything
    // A burst gathers its frames for up to eight frame periods of real time (at least 50 ms, at
    // most a second), so that it holds several frames at any rate and speed.
    const double period = 1.0 / (o_.controller.rateHz * o_.speed);
    const auto burstWindow = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(std::clamp(8 * period, 0.05, 1.0)));
    char buf[4096];
    while (!stop.load() && master_ >= 0) {
        pollfd p{master_, short(POLLIN | (pending_.empty() ? 0 : POLLOUT)), 0};
        const int r = ::poll(&p, 1, 5);
        if (r < 0 && errno != EINTR) break;
        if (r > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) controller_.receive(std::string_view(buf, std::size_t(n)));
        }
        const auto now = Clock::now();
        controller_.advance(std::chrono::duration<double>(now - last).count() * o_.speed);
        last = now;
        const auto frames = controller_.takeFrames();
        const bool wasHolding = shaper_.holding();
        for (const auto& w : shaper_.shape(frames))
            writeOut(w);
        if (!wasHolding) heldSince = now;
        if (shaper_.holding() && now - heldSince > burstWindow)
            for (const auto& w : shaper_.flush())
                writeOut(w);
        if (!pending_.empty()) writeOut({});
        // Nobody reads (the program is closed or the port released): what the controller says goes
        // into the void, as on a serial cable, instead of waiting for the next program to open the
        // line and take a test that is long over for its own.
        int queued = 0;
        if (ioctl(slave_, FIONREAD, &queued) == 0 && queued == 0 && pending_.empty()) {
            lastEmpty = now;
        } else if (now - lastEmpty > std::chrono::seconds(3)) {
            tcflush(slave_, TCIFLUSH);
            pending_.clear();
            lastEmpty = now;
        }
        if (controller_.hangupRequested()) {
            hungUp_ = true;
            break;
        }
    }
    if (hungUp_) {
        // The line goes dead after the last frame: let the reader take what is on its way (up to
        // two seconds), then the terminal and its link vanish.
        // Bytes just written may not show in the queue yet, so the queue must stay empty a while.
        const auto until = Clock::now() + std::chrono::seconds(2);
        auto emptySince = Clock::now();
        while (Clock::now() < until && Clock::now() - emptySince < std::chrono::milliseconds(100)) {
            int queued = 0;
            if (ioctl(slave_, FIONREAD, &queued) != 0) break;
            if (queued > 0) emptySince = Clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        close();
    }
}

} // namespace kts::sim
