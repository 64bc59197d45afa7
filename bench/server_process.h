#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

/// The room server run as a child process on loopback, with the ports it chose, its output kept for the
/// failure message and its peak memory read from the system. It dies with the process that started it.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// Starts the executable with its arguments and waits until it says where it listens. False, with the
    /// reason in `error`, when it cannot be started, ends first or says nothing within the time-out.
    bool Start(const std::string& executable, const std::vector<std::string>& arguments, double timeoutSeconds,
               std::string& error);
    /// Asks it to stop (SIGTERM) and waits for it; false, with the reason, unless it exits 0 within the time-out.
    bool Stop(double timeoutSeconds, std::string& error);

    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    std::uint16_t UdpPort() const { return udpPort_; }
    std::uint16_t HttpPort() const { return httpPort_; }
    /// The most memory it has held at once (VmHWM), in kB; nothing when the system does not say.
    std::optional<std::int64_t> PeakResidentKb() const;
    /// Its last lines of output, for a failure message.
    std::string OutputTail() const;

private:
    void ReadOutput(int fd);
    void Kill();

    pid_t pid_ = -1;
    std::uint16_t udpPort_ = 0;
    std::uint16_t httpPort_ = 0;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> tail_;
    bool listening_ = false;
    bool closed_ = false;
};

}  // namespace bench
