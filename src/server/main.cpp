#include "engine/services/log.h"
#include "server/room_server.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <thread>

namespace {

/// Waits for SIGTERM or SIGINT on a thread of its own, since the signals are blocked everywhere else.
int WaitForSignal(sigset_t& signals) {
    int signal = 0;
    sigwait(&signals, &signal);
    return signal;
}

}  // namespace

int main(int argc, char** argv) {
    server::RoomServerOptions options;
    std::string dataDir;
    CLI::App app{"Greyfen's room server: relays what the players of a room say to each other, and carries the chat."};
    app.set_version_flag("--version", std::string("greyfen-server ") + GREYFEN_VERSION);
    app.add_option("--bind", options.bindAddress, "the address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "the UDP port of the rooms (0: any free one)")->capture_default_str();
    app.add_option("--http-port", options.httpPort, "the HTTP port (0: any free one)")->capture_default_str();
    app.add_option("--data-dir", dataDir, "where the server keeps its files (made when missing)");
    CLI11_PARSE(app, argc, argv);
    options.dataDir = dataDir;

    // Standard output carries one line, the one that says where the server listens; the log goes to stderr.
    spdlog::set_default_logger(spdlog::stderr_color_mt("greyfen-server"));

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before any thread starts, so that all inherit it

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
