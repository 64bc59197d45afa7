#pragma once

#include "pilot/pilot.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pilot {

class ChildProcess;

/// The server did not start, did not print what was awaited, or could not be stopped. The message quotes the
/// end of its output.
class ServerError : public PilotError {
public:
    using PilotError::PilotError;
};

/// A room server program run for a test on loopback, with ports that the system picks: it is started with
/// "--bind 127.0.0.1 --port 0 --http-port 0 --data-dir DIR" and the extra arguments, and is ready once it has
/// printed "listening udp 127.0.0.1:PORT http 127.0.0.1:PORT". A thread keeps reading its standard output
/// and error, so that however much it prints, it never waits on a full pipe.
class ServerProcess {
public:
    /// Starts the server and waits up to startTimeout real seconds for it to listen; throws ServerError when
    /// it ends or times out first. An empty data folder is a fresh temporary one, removed at the end. A
    /// "--port" among the extra arguments takes the place of a free port: {"--port", "7300"} starts a server
    /// again where one was.
    ServerProcess(std::filesystem::path program, std::filesystem::path dataDir = {},
                  std::vector<std::string> extraArguments = {}, double startTimeout = 30);
    /// Stops the server if it still runs (SIGTERM, then SIGKILL after a grace time) and reaps it.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// A loopback UDP port that was free a moment ago and that nothing listens on: a server that cannot be
    /// reached.
    static std::uint16_t UnusedUdpPort();

    std::uint16_t UdpPort() const { return udpPort_; }
    std::uint16_t HttpPort() const { return httpPort_; }
    /// "127.0.0.1:PORT", as a game's --server option takes it.
    std::string Address() const;
    const std::filesystem::path& DataDir() const { return dataDir_; }

    bool Running();
    /// The most memory that it has held at once (VmHWM), in kB; nothing once it has ended or when the system
    /// does not say.
    std::optional<std::int64_t> PeakResidentKb() const;
    /// SIGTERM, then waits up to the given real seconds; its exit code (128 + the signal when one ended it).
    /// Throws ServerError, after killing it, when it has not ended by then.
    int Terminate(double realTimeout = 10);
    /// SIGKILL, and reaps it.
    void Kill();

    /// Every line that it has printed so far, standard output and error together, in the order read.
    std::vector<std::string> Lines() const;
    /// Waits up to the given real seconds for a line holding the text, among those after the line that the
    /// previous call found (so that calls in turn find lines in turn), and returns it; throws ServerError
    /// when none comes in time or the server ends first.
    std::string WaitForLine(std::string_view text, double realTimeout);

private:
    /// Ends the server, if it still runs, and the reader; removes its own data folder.
    void Shut();
    void ReadOutput(int output, int error, int wake);
    std::string Tail(std::size_t lines = 20) const;

    std::filesystem::path dataDir_;
    std::filesystem::path ownDataDir_;
    std::unique_ptr<ChildProcess> process_;
    std::thread reader_;
    int wake_[2] = {-1, -1};  ///< tells the reader to stop even if something else still holds the pipes
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
    bool outputEnded_ = false;
    std::size_t searchFrom_ = 0;
    std::uint16_t udpPort_ = 0;
    std::uint16_t httpPort_ = 0;
};

}  // namespace pilot
