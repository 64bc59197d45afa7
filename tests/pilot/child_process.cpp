/*
 * Starts a program with posix_spawn and tracks it until its exit status has been collected. The
 * constructor turns the stream descriptions into file actions and stores the new process id; after
 * that, Reap alone calls waitpid and fills exitCode_. Running, Wait and Kill go through Reap, and
 * Stop chains Signal, Wait and Kill. Once exitCode_ is set the id no longer belongs to the child,
 * so further signals and waits are skipped.
 */
#include "pilot/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace pilot {
namespace {

/// The file actions of posix_spawn, freed on every path.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    void Connect(const ChildStream& stream, int target, int fileFlags) {
        if (stream.descriptor >= 0) {
            // dup2 leaves its copy without the close-on-exec flag, so the program keeps this
            // stream even when the source descriptor closes at exec.
            posix_spawn_file_actions_adddup2(&actions_, stream.descriptor, target);
        } else if (!stream.file.empty()) {
            paths_.push_back(stream.file.string());
            posix_spawn_file_actions_addopen(&actions_, target, paths_.back().c_str(), fileFlags, 0644);
        }
    }
    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
    std::vector<std::string> paths_;
};

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           ChildStream input, ChildStream output, ChildStream error) {
    // The file actions run in order, so a source numbered 0 to 2 could already have been replaced
    // by an earlier one.
    for (const ChildStream* stream : {&input, &output, &error})
        if (stream->descriptor >= 0 && stream->descriptor <= 2)
            throw std::invalid_argument("a child's stream cannot be one of this process's standard ones");
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers refer into words, which must stay unchanged until the spawn returns.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    FileActions actions;
    actions.Connect(input, STDIN_FILENO, O_RDONLY);
    actions.Connect(output, STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    actions.Connect(error, STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    // posix_spawn returns the error number itself, and it takes argv[0] as a path without
    // searching PATH.
    const int failed = posix_spawn(&pid_, argv[0], actions.Get(), nullptr, argv.data(), environ);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(failed));
    }
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !exitCode_) Kill();
}

bool ChildProcess::Reap(bool block) {
    if (exitCode_) return true;
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return false;
    if (done < 0) {
        exitCode_ = -1;  // not ours to wait for any more; nothing more can be known of it
        return true;
    }
    // An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool ChildProcess::Running() { return !Reap(false); }

void ChildProcess::Signal(int signal) {
    if (!exitCode_) kill(pid_, signal);  // a zombie that is not reaped yet keeps its id, so this cannot miss
}

std::optional<int> ChildProcess::Wait(double realSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The child is checked before the deadline, so even a wait of zero seconds notices one that
    // has already ended.
    while (!Reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return exitCode_;
}

int ChildProcess::Kill() {
    Signal(SIGKILL);
    // A blocking Reap returns only with exitCode_ set, which makes the dereference below valid;
    // for a child reaped earlier, its stored code comes back.
    Reap(true);
    return *exitCode_;
}

int ChildProcess::Stop(int signal, double graceSeconds) {
    Signal(signal);
    if (const auto code = Wait(graceSeconds)) return *code;
    return Kill();
}

std::string ChildProcess::Describe(int exitCode) {
    // 137 becomes signal 9, while 128 itself still reads as an exit code.
    if (exitCode > 128) return "signal " + std::to_string(exitCode - 128) + " (" + strsignal(exitCode - 128) + ")";
    return "exit code " + std::to_string(exitCode);
}

}  // namespace pilot
