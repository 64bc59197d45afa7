#include "engine/services/log.h"
#include "server/room_server.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace {

/// Waits for SIGTERM or SIGINT on a thread of its own, since the signals are blocked everywhere else.
int WaitForSignal(sigset_t& signals) {
    int signal = 0;
    sigwait(&signals, &signal);
    return signal;
}

/// The access code from the first line of a file, so that it shows in no process list; nothing when the file
/// cannot be read or the code is not 22 letters, digits and underscores.
std::optional<std::string> ReadAccessCode(const std::string& file) {
    std::ifstream in(file);
    std::string code;
    if (!in || !std::getline(in, code)) return std::nullopt;
    if (!code.empty() && code.back() == '\r') code.pop_back();
    if (!server::WebApiSettings::IsAccessCode(code)) return std::nullopt;
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    server::RoomServerOptions options;
    std::string dataDir;
    std::string accessCodeFile;
    CLI::App app{"Greyfen's room server: relays what the players of a room say to each other, and carries the chat."};
    app.set_version_flag("--version", std::string("greyfen-server ") + GREYFEN_VERSION);
    app.add_option("--bind", options.bindAddress, "the address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "the UDP port of the rooms (0: any free one)")->capture_default_str();
    app.add_option("--http-port", options.httpPort, "the HTTP port (0: any free one)")->capture_default_str();
    app.add_option("--data-dir", dataDir, "where the server keeps its files (made when missing)");
    app.add_option("--access-code-file", accessCodeFile,
                   "a file whose first line is the web API's access code (default: the built-in one)");
    app.add_option("--game-tag", options.webApi.gameTag, "the one game whose promo codes the web API serves")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    options.dataDir = dataDir;

    // Standard output carries one line, the one that says where the server listens; the log goes to stderr.
    spdlog::set_default_logger(spdlog::stderr_color_mt("greyfen-server"));

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so that all inherit it

    if (!accessCodeFile.empty()) {
        const auto code = ReadAccessCode(accessCodeFile);
        if (!code) {
            engine::Log::Error("the access code file {} does not hold 22 letters, digits and underscores",
                               accessCodeFile);
            return 1;
        }
        options.webApi.accessCode = *code;
    }

    server::RoomServer roomServer(options);
    const server::StartResult started = roomServer.StartInBackground();
    if (!started) {
        engine::Log::Error("the server cannot start: {}", started.error);
        return 1;
    }
    std::printf("listening udp %s:%u http %s:%u\n", options.bindAddress.c_str(), started.ports.udp,
                options.bindAddress.c_str(), started.ports.http);
    std::fflush(stdout);

    const int signal = WaitForSignal(signals);
    engine::Log::Info("stopping on signal {}", signal);
    roomServer.Stop();
    roomServer.Join();
    const server::ServerCounters counters = roomServer.Counters();
    engine::Log::Info("stopped after {} messages in, {} out, {} kicks", counters.messagesReceived,
                      counters.messagesSent, counters.kicks);
    return 0;
}
