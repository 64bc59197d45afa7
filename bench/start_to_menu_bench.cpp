#include "start_to_menu_bench.h"

#include "pilot/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kStarts = 5;
constexpr int kAnswerTimeoutMs = 20000;

/// Both ends of a pipe, closed on exec so that no other child keeps them.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
};

/// Reads one line of the child's answers; false on a time-out or the end of its output.
bool ReadLine(int descriptor, std::string& pending, std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;) {
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd waiting{descriptor, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
        std::array<char, 512> buffer;
        const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
        if (got <= 0) return false;
        pending.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

bool Say(int descriptor, std::string_view line) {
    return ::write(descriptor, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

std::optional<double> OneStart(const std::filesystem::path& program, const std::filesystem::path& contentDir) {
    Pipe input, output;
    if (input.read < 0 || output.read < 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    pilot::ChildProcess child(program, {"--content-dir", contentDir.string(), "--ready"}, {input.read, {}},
                              {output.write, {}}, {-1, "/dev/null"});
    ::close(input.read);
    input.read = -1;
    ::close(output.write);
    output.write = -1;
    std::string pending, line;
    // Ready once the menu scene is live; the next frame is its first drawn one.
    if (!ReadLine(output.read, pending, line) || line.rfind("ok", 0) != 0) return std::nullopt;
    if (!Say(input.write, "frames 1\n") || !ReadLine(output.read, pending, line) || line.rfind("ok", 0) != 0)
        return std::nullopt;
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    Say(input.write, "quit\n");
    child.Stop(SIGTERM, 5);
    return spent.count();
}

}  // namespace

std::optional<double> StartToMenuMs(const std::filesystem::path& pilotProgram,
                                    const std::filesystem::path& contentDir) {
    std::vector<double> spans;
    for (int i = 0; i < kStarts; ++i) {
        const auto span = OneStart(pilotProgram, contentDir);
        if (!span) return std::nullopt;
        spans.push_back(*span);
    }
    std::sort(spans.begin(), spans.end());
    return spans[spans.size() / 2];
}

}  // namespace bench
