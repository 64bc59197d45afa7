/*
 * Forks the server with its standard output and error joined in one pipe, and learns from that
 * output which ports it chose. A reader thread cuts the pipe into lines, keeps the last ones and
 * reports through a mutex and condition variable, on which Start waits. Stop asks for an orderly
 * end, while Kill, also used by a failed Start and the destructor, forces one. A positive pid_
 * marks a child not yet reaped, so peak memory has to be read before Stop.
 */
#include "server_process.h"

#include <fmt/format.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string_view>

namespace bench {
namespace {

constexpr std::size_t kTailLines = 40;

/// The port after the last colon of "HOST:PORT" at the start of `text`.
std::optional<std::uint16_t> PortOf(std::string_view text) {
    // The last colon is taken so that a host with colons of its own works: "[::1]:7000 x" is cut
    // to "[::1]:7000" and gives 7000.
    const std::size_t end = text.find_first_of(" \t\r\n");
    const std::string_view address = text.substr(0, end);
    const std::size_t colon = address.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view digits = address.substr(colon + 1);
    unsigned value = 0;
    const auto [rest, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits must be used up to the end, so "80x", an empty port, 0 and 70000 all give
    // nothing.
    if (fault != std::errc() || rest != digits.data() + digits.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

/// Reads "listening udp HOST:PORT http HOST:PORT" anywhere in a line.
bool ParseListening(std::string_view line, std::uint16_t& udp, std::uint16_t& http) {
    constexpr std::string_view kUdp = "listening udp ";
    constexpr std::string_view kHttp = " http ";
    const std::size_t at = line.find(kUdp);
    if (at == std::string_view::npos) return false;
    const std::string_view rest = line.substr(at + kUdp.size());
    const std::size_t httpAt = rest.find(kHttp);
    if (httpAt == std::string_view::npos) return false;
    const auto udpPort = PortOf(rest.substr(0, httpAt));
    const auto httpPort = PortOf(rest.substr(httpAt + kHttp.size()));
    // Both ports are set together or not at all; a half-read line leaves the caller's values
    // alone.
    if (!udpPort || !httpPort) return false;
    udp = *udpPort;
    http = *httpPort;
    return true;
}

// Turns a status filled in by waitpid into words: on Linux 256 reads as exit status 1, and 9 as
// signal 9.
std::string Describe(int status) {
    if (WIFEXITED(status)) return fmt::format("exit status {}", WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return fmt::format("signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    return fmt::format("wait status {}", status);
}

}  // namespace

ServerProcess::~ServerProcess() { Kill(); }

bool ServerProcess::Start(const std::string& executable, const std::vector<std::string>& arguments,
                          double timeoutSeconds, std::string& error) {
    if (access(executable.c_str(), X_OK) != 0) {
        error = fmt::format("no server executable at {}: {}", executable, std::strerror(errno));
        return false;
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = fmt::format("no pipe for the server's output: {}", std::strerror(errno));
        return false;
    }
    // Everything the child needs is made before fork: between fork and exec only plain system calls run.
    std::vector<std::string> words;
    words.push_back(executable);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `words`, so that vector must be complete by now:
    // growing it later would move them.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0) {
        error = fmt::format("cannot start the server: {}", std::strerror(errno));
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
        // A group of its own, so that whatever it may start goes with it; and it dies with this process.
        setpgid(0, 0);
        // Linux sends this signal when the thread that forked ends, so the thread calling Start
        // must outlive the server.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would come; a changed parent id
        // shows that case.
        if (getppid() != parent) _exit(127);
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    pid_ = pid;
    setpgid(pid, pid);  // also here, so that the group exists whichever of the two runs first
    // While this process held a write end, the reader would never see the end of the output.
    close(pipeFds[1]);
    reader_ = std::thread([this, fd = pipeFds[0]] { ReadOutput(fd); });

    std::unique_lock lock(mutex_);
    // The condition is tested under the lock before waiting, so a line read before this point is
    // not missed.
    const bool ready = changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                         [this] { return listening_ || closed_; });
    if (listening_) return true;
    // Kill joins the reader, which needs the mutex to finish; holding it here would deadlock.
    lock.unlock();
    error = ready ? "the server ended before it listened"
                  : fmt::format("the server did not say where it listens within {} s", timeoutSeconds);
    // Comes before OutputTail, so that the reader has stored everything up to the end of the
    // output.
    Kill();
    error += "; its last output:\n" + OutputTail();
    return false;
}

bool ServerProcess::Stop(double timeoutSeconds, std::string& error) {
    if (pid_ <= 0) {
        error = "the server is not running";
        return false;
    }
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    pid_t done = 0;
    // Polls every 10 ms: 0 means still running, the pid means it ended and is reaped, a negative
    // value is a failure.
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        Kill();
        error = fmt::format("the server did not stop within {} s of SIGTERM", timeoutSeconds);
        return false;
    }
    kill(-pid_, SIGKILL);  // anything it left behind still holds its output open
    // The pid is reaped and may be reused by the system, so a later Kill must not signal it.
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
    if (done < 0) {
        error = fmt::format("cannot wait for the server: {}", std::strerror(errno));
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = fmt::format("the server stopped with {}; its last output:\n{}", Describe(status), OutputTail());
        return false;
    }
    return true;
}

std::optional<std::int64_t> ServerProcess::PeakResidentKb() const {
    if (pid_ <= 0) return std::nullopt;
    std::ifstream status(fmt::format("/proc/{}/status", pid_));
    std::string line;
    while (std::getline(status, line)) {
        // A line such as "VmHWM:    20480 kB" gives 20480.
        if (!line.starts_with("VmHWM:")) continue;
        const std::size_t first = line.find_first_of("0123456789");
        if (first == std::string::npos) return std::nullopt;
        std::int64_t kb = 0;
        const auto [rest, fault] = std::from_chars(line.data() + first, line.data() + line.size(), kb);
        if (fault != std::errc()) return std::nullopt;
        return kb;
    }
    return std::nullopt;
}

std::string ServerProcess::OutputTail() const {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const std::string& line : tail_) text += "  " + line + "\n";
    return text;
}

// Runs on the reader thread and owns `fd`. A read may end in mid-line, so the remainder waits in
// `pending` for the next one.
void ServerProcess::ReadOutput(int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t newline;
        while ((newline = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            // Locked for each line and not during read, which can block for long while others need
            // the mutex.
            std::lock_guard lock(mutex_);
            // The first matching line settles the ports; they are written before listening_ is
            // set, under the same lock, so whoever sees the flag sees them too.
            if (!listening_ && ParseListening(line, udpPort_, httpPort_)) {
                listening_ = true;
                changed_.notify_all();
            }
            tail_.push_back(std::move(line));
            if (tail_.size() > kTailLines) tail_.pop_front();
        }
    }
    close(fd);
    std::lock_guard lock(mutex_);
    // Last words without a newline are kept for the failure message, but not searched for ports.
    if (!pending.empty()) tail_.push_back(pending);
    closed_ = true;
    changed_.notify_all();
}

// Can be called repeatedly, but not with the mutex held. The group is killed first, which closes
// its ends of the pipe and lets the reader finish, so that the join returns.
void ServerProcess::Kill() {
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (reader_.joinable()) reader_.join();
}

}  // namespace bench
