#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pilot {

/// Where one of a child's standard streams goes: an open descriptor of this process (handed to the child as it
/// starts), a file (for output: created or emptied) or, when neither, where this process's own goes.
struct ChildStream {
    int descriptor = -1;
    std::filesystem::path file;
};

/// A program started by a test and owned by it: the test alone signals it, and it is always reaped, at the
/// latest by the destructor, which kills it if it still runs.
class ChildProcess {
public:
    /// Starts the program with the arguments after its name; throws std::runtime_error when it cannot start.
    /// The descriptors given for the streams should be close-on-exec, so that no other child inherits them.
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 ChildStream input = {}, ChildStream output = {}, ChildStream error = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    /// Still running: not ended, or ended but not yet reaped (which this call then does).
    bool Running();
    /// Sends a signal, unless the child has been reaped.
    void Signal(int signal);
    /// Waits up to the given real seconds for the child to end; its exit code, or nothing while it runs.
    std::optional<int> Wait(double realSeconds);
    /// SIGKILL, then reaps it; its exit code.
    int Kill();
    /// Sends the signal, waits up to the grace time, kills it if it still runs; its exit code.
    int Stop(int signal, double graceSeconds);
    /// The exit code once it ended; nothing while it runs.
    std::optional<int> ExitCode() const { return exitCode_; }

    /// An exit code in words: "exit code 3", "signal 9 (Killed)".
    static std::string Describe(int exitCode);

private:
    bool Reap(bool block);

    pid_t pid_ = -1;
    /// The exit status, or 128 + the signal that ended it, as a shell reports it.
    std::optional<int> exitCode_;
};

}  // namespace pilot
