/*
 * Runs the server as a child process and turns its two output pipes into a list of lines that
 * tests can wait on. The constructor makes the pipes, starts the child, starts the reader thread
 * and then waits for the line that names the ports. ReadOutput fills lines_ and sets outputEnded_
 * under mutex_, and signals changed_, on which WaitForLine sleeps. Shut takes it all down in a
 * fixed order: the child, the reader, the wake pipe, then the temporary folder.
 */
#include "pilot/server_process.h"

#include "pilot/child_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

namespace pilot {
namespace {

namespace fs = std::filesystem;

/// How long the destructor lets the server end on SIGTERM before it kills it.
constexpr double kGraceSeconds = 5;

std::string Seconds(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end) + " s";
}

// Close-on-exec keeps these descriptors out of other programs started meanwhile. A stray copy of a
// write end there would keep the reader from seeing the end of the output.
void MakePipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0) throw ServerError(std::string("cannot make a pipe: ") + std::strerror(errno));
}

// Each descriptor becomes -1 once closed, so a second call on it does nothing and cannot close a
// number that has since been reused.
void CloseAll(std::initializer_list<int*> descriptors) {
    for (int* descriptor : descriptors) {
        if (*descriptor >= 0) close(*descriptor);
        *descriptor = -1;
    }
}

/// The port after the text in the line, followed by a space or the line's end; nothing when there is none.
std::optional<std::uint16_t> PortAfter(std::string_view line, std::string_view text) {
    const auto at = line.find(text);
    if (at == std::string_view::npos) return std::nullopt;
    const char* begin = line.data() + at + text.size();
    const char* end = line.data() + line.size();
    unsigned port = 0;
    const auto [stop, error] = std::from_chars(begin, end, port);
    if (error != std::errc() || stop == begin || (stop != end && *stop != ' ') || port == 0 || port > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

}  // namespace

ServerProcess::ServerProcess(fs::path program, fs::path dataDir, std::vector<std::string> extraArguments,
                             double startTimeout)
    : dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "greyfen-rooms-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw ServerError("cannot make a temporary data folder");
        // mkdtemp has written the real name over the X's in pattern. ownDataDir_ is set only here
        // and marks the folder for removal; a folder that the caller passed in is left alone.
        dataDir_ = ownDataDir_ = pattern;
    }
    // A port among the extras takes the place of a free one (a server started again where the last one was).
    const bool portGiven = std::find(extraArguments.begin(), extraArguments.end(), "--port") != extraArguments.end();
    std::vector<std::string> arguments{"--bind", "127.0.0.1"};
    // Port 0 lets the system pick; the number it picked is read back from the listening line
    // below.
    if (!portGiven) arguments.insert(arguments.end(), {"--port", "0"});
    arguments.insert(arguments.end(), {"--http-port", "0", "--data-dir", dataDir_.string()});
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());

    // Starting at -1 lets the catch block close whichever ends were made before the failure.
    int output[2] = {-1, -1}, error[2] = {-1, -1};
    try {
        MakePipe(output);
        MakePipe(error);
        MakePipe(wake_);
        process_ = std::make_unique<ChildProcess>(program, arguments, ChildStream{-1, "/dev/null"},
                                                  ChildStream{output[1], {}}, ChildStream{error[1], {}});
    } catch (const std::exception& failure) {
        CloseAll({&output[0], &output[1], &error[0], &error[1], &wake_[0], &wake_[1]});
        std::error_code ignored;
        if (!ownDataDir_.empty()) fs::remove_all(ownDataDir_, ignored);
        throw ServerError(failure.what());
    }
    // The parent must give up its copies of the write ends: while one is open, read never reports
    // the end of the output, even after the server has gone.
    CloseAll({&output[1], &error[1]});
    // From here on the reader owns the two read ends and closes them itself. The wake pipe stays
    // with this object.
    reader_ = std::thread([this, out = output[0], err = error[0], wake = wake_[0]] { ReadOutput(out, err, wake); });

    try {
        // What it prints when it listens, after any prefix that its log puts before a line.
        const std::string line = WaitForLine("listening udp ", startTimeout);
        const auto udp = PortAfter(line, "listening udp 127.0.0.1:"), http = PortAfter(line, " http 127.0.0.1:");
        if (!udp || !http) throw ServerError("the server does not listen where it was told to: " + line);
        udpPort_ = *udp;
        httpPort_ = *http;
    } catch (...) {
        process_->Kill();
        Shut();  // a constructor that throws gets no destructor
        throw;
    }
}

ServerProcess::~ServerProcess() { Shut(); }

void ServerProcess::Shut() {
    if (process_ && process_->Running()) process_->Stop(SIGTERM, kGraceSeconds);
    if (reader_.joinable()) {
        const char stop = 0;
        // One byte makes the wake end readable, which ends the reader's poll. Without it, join
        // could hang when a process started by the server still holds the output pipes.
        while (write(wake_[1], &stop, 1) < 0 && errno == EINTR) {
        }
        reader_.join();
    }
    // Only after the join, since the reader polls wake_[0] until it ends.
    CloseAll({&wake_[0], &wake_[1]});
    std::error_code ignored;
    if (!ownDataDir_.empty()) fs::remove_all(ownDataDir_, ignored);
    ownDataDir_.clear();
}

void ServerProcess::ReadOutput(int output, int error, int wake) {
    struct Source {
        int descriptor;
        // A read can end in the middle of a line, so the rest waits here: "lis" followed by
        // "tening\nfoo" emits "listening" and keeps "foo".
        std::string partial;
    };
    Source sources[2] = {{output, {}}, {error, {}}};
    auto emit = [&](std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        changed_.notify_all();
    };
    int open = 2;
    while (open > 0) {
        pollfd wanted[3] = {{sources[0].descriptor, POLLIN, 0}, {sources[1].descriptor, POLLIN, 0}, {wake, POLLIN, 0}};
        // There is no timeout: the loop ends when both pipes have ended, on the wake byte, or when
        // poll fails.
        if (poll(wanted, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (wanted[2].revents) break;
        for (int i = 0; i < 2; ++i) {
            Source& source = sources[i];
            // Any event leads to a read, not just POLLIN, because a closed pipe may report only a
            // hang-up and the read then returns 0.
            if (source.descriptor < 0 || !wanted[i].revents) continue;
            char buffer[65536];
            const ssize_t got = read(source.descriptor, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                // Last words without a newline, as from a crash, still become a line.
                if (!source.partial.empty()) emit(std::move(source.partial));
                source.partial.clear();
                close(source.descriptor);
                source.descriptor = -1;  // poll passes over a negative descriptor
                --open;
                continue;
            }
            source.partial.append(buffer, static_cast<std::size_t>(got));
            for (auto end = source.partial.find('\n'); end != std::string::npos; end = source.partial.find('\n')) {
                emit(source.partial.substr(0, end));
                source.partial.erase(0, end + 1);
            }
        }
    }
    for (Source& source : sources)
        if (source.descriptor >= 0) close(source.descriptor);
    const std::lock_guard lock(mutex_);
    // Set after the last line has been stored, so whoever sees it under the lock has every line
    // that will ever come.
    outputEnded_ = true;
    changed_.notify_all();
}

std::string ServerProcess::Address() const { return "127.0.0.1:" + std::to_string(udpPort_); }

bool ServerProcess::Running() { return process_->Running(); }

std::optional<std::int64_t> ServerProcess::PeakResidentKb() const {
    if (!process_ || process_->Pid() <= 0) return std::nullopt;
    std::ifstream status("/proc/" + std::to_string(process_->Pid()) + "/status");
    std::string line;
    while (std::getline(status, line)) {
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

int ServerProcess::Terminate(double realTimeout) {
    process_->Signal(SIGTERM);
    if (const auto code = process_->Wait(realTimeout)) return *code;
    process_->Kill();
    throw ServerError("the server did not end within " + Seconds(realTimeout) +
                      " of SIGTERM and was killed; the end of its output:\n" + Tail());
}

void ServerProcess::Kill() { process_->Kill(); }

std::vector<std::string> ServerProcess::Lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

std::string ServerProcess::Tail(std::size_t lines) const {
    const std::lock_guard lock(mutex_);
    std::string tail;
    // Comparing before subtracting keeps the unsigned difference from wrapping: 25 lines with a
    // limit of 20 start at index 5, and 3 lines start at 0.
    for (std::size_t i = lines_.size() > lines ? lines_.size() - lines : 0; i < lines_.size(); ++i)
        tail += "  " + lines_[i] + "\n";
    return tail.empty() ? "  (nothing)\n" : tail;
}

std::string ServerProcess::WaitForLine(std::string_view text, double realTimeout) {
    // One deadline covers the whole wait, however many other lines wake it, and the steady clock
    // ignores changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                                 std::chrono::duration<double>(realTimeout));
    std::unique_lock lock(mutex_);
    while (true) {
        for (; searchFrom_ < lines_.size(); ++searchFrom_) {
            // The increment leaves the next call just after this line. Lines passed over on the
            // way are not searched again, so waits must follow the order of printing.
            if (lines_[searchFrom_].find(text) != std::string::npos) return lines_[searchFrom_++];
        }
        if (outputEnded_) break;
        // A line that arrives right at the deadline still gets searched: the timeout counts only
        // when nothing new is in the list.
        if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && searchFrom_ == lines_.size()) {
            // Tail locks mutex_ itself, so holding it here would deadlock.
            lock.unlock();
            throw ServerError("the server printed no line with \"" + std::string(text) + "\" within " +
                              Seconds(realTimeout) + "; the end of its output:\n" + Tail());
        }
    }
    lock.unlock();
    // The pipes can close shortly before the process ends, so it gets a moment to give an exit
    // code for the message.
    const auto code = process_->Wait(kGraceSeconds);
    throw ServerError("the server " +
                      (code ? "ended (" + ChildProcess::Describe(*code) + ")" : std::string("closed its output")) +
                      " without a line with \"" + std::string(text) + "\"; the end of its output:\n" + Tail());
}

std::uint16_t ServerProcess::UnusedUdpPort() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (socket < 0) throw ServerError("no socket for a free port");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in address is still 0, so bind picks a free one and getsockname writes it back into
    // address.
    const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(socket);
    if (!bound) throw ServerError("no free loopback port");
    return ntohs(address.sin_port);
}

}  // namespace pilot
