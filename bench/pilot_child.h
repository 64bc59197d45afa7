#pragma once

#include "pilot/child_process.h"

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

/// The pilot program as a child, driven over its line protocol: its answers are read back one line at a time,
/// and its log goes nowhere.
class PilotChild {
public:
    /// Starts the program with the arguments, its log into the file (none: nowhere); throws
    /// std::runtime_error when it cannot start.
    PilotChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& logFile = "/dev/null");
    ~PilotChild();
    PilotChild(const PilotChild&) = delete;
    PilotChild& operator=(const PilotChild&) = delete;

    pid_t Pid() const { return child_->Pid(); }
    /// The next line of its answers; false when none came within the answer time or its output ended.
    bool ReadLine(std::string& line);
    /// Sends one command without waiting for its answer, which ReadLine then reads; false when it cannot.
    bool Send(std::string_view command);
    /// Sends one command; true when its answer starts with "ok" (the lines that follow it stay unread).
    bool Ask(std::string_view command);
    /// Sends a one-line query ("state online") and answers what follows the "ok "; nothing on an error.
    std::optional<std::string> Query(std::string_view command);
    /// Sends "quit" and waits a little for the end, then stops it.
    void Quit();

private:
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
    std::unique_ptr<pilot::ChildProcess> child_;
};

/// The resident memory of a process now, in kilobytes (VmRSS of its status); nothing when it cannot be read.
std::optional<long long> ResidentKb(pid_t pid);

}  // namespace bench
