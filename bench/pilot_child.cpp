/*
 * Drives a child program through two pipes: commands go to its standard input as lines, and
 * answers come back from its standard output. Ask and Query are built on Send and ReadLine, which
 * share the unread bytes in pending_, so answers must be read in the order of their commands.
 */
#include "pilot_child.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

// Entering a sector other than the camp plays its loading, fades and first frames drawn by the processor at the
// bench's size: about twenty seconds.
constexpr int kAnswerTimeoutMs = 60000;

}  // namespace

PilotChild::PilotChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& logFile) {
    int in[2], out[2];
    // Close-on-exec keeps these ends out of other child processes; a stray copy of a write end
    // would stop the reader from ever seeing the end of the stream.
    if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the pilot's input");
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        throw std::runtime_error("no pipe for the pilot's output");
    }
    input_ = in[1];
    output_ = out[0];
    try {
        child_ = std::make_unique<pilot::ChildProcess>(program, arguments, pilot::ChildStream{in[0], {}},
                                                       pilot::ChildStream{out[1], {}}, pilot::ChildStream{-1, logFile});
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so all four ends are
        // closed here.
        for (const int end : {in[0], out[1], input_, output_}) ::close(end);
        throw;
    }
    ::close(in[0]);
    ::close(out[1]);
}

PilotChild::~PilotChild() {
    child_.reset();  // kills it if it still runs
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
}

// One deadline covers the whole line, however many reads it takes. Bytes after the newline wait in
// pending_: if "ok 3\nok\n" arrives at once, this call answers "ok 3" and the next one "ok"
// without reading.
bool PilotChild::ReadLine(std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{output_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
        std::array<char, 512> buffer;
        const ssize_t got = ::read(output_, buffer.data(), buffer.size());
        // Zero means that the output ended; an unfinished last line stays in pending_ and is not
        // handed out.
        if (got <= 0) return false;
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

bool PilotChild::Send(std::string_view command) {
    std::string line(command);
    line += '\n';
    return ::write(input_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

bool PilotChild::Ask(std::string_view command) {
    std::string line;
    return Send(command) && ReadLine(line) && line.rfind("ok", 0) == 0;
}

// The space after "ok" is required: "ok 3" answers "3", while a bare "ok" answers nothing.
std::optional<std::string> PilotChild::Query(std::string_view command) {
    std::string line;
    if (!Send(command) || !ReadLine(line) || line.rfind("ok ", 0) != 0) return std::nullopt;
    return line.substr(3);
}

void PilotChild::Quit() {
    constexpr std::string_view quit = "quit\n";
    if (::write(input_, quit.data(), quit.size()) < 0) {
        // Its input is gone: it ends by itself or by the signal below.
    }
    child_->Stop(SIGTERM, 5);
}

// Takes the first number of the VmRSS line, so "VmRSS:   1234 kB" gives 1234. A process that has
// gone has no status file, and the loop then ends at once with nothing.
std::optional<long long> ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("VmRSS:")) continue;
        const std::size_t first = line.find_first_of("0123456789");
        if (first == std::string::npos) return std::nullopt;
        long long kb = 0;
        const auto [rest, fault] = std::from_chars(line.data() + first, line.data() + line.size(), kb);
        if (fault != std::errc()) return std::nullopt;
        return kb;
    }
    return std::nullopt;
}

}  // namespace bench
