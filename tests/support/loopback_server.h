#pragma once

#include "engine/net/room_client.h"
#include "server/room_server.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

/// A room server of the test on loopback ports of its own. List it as a base before the engine's fixture: it
/// then starts before the engine and outlives it, so that the engine's clients close cleanly.
struct LoopbackServer {
    LoopbackServer() {
        server::RoomServerOptions options;
        options.port = 0;
        options.httpPort = 0;
        server = std::make_unique<server::RoomServer>(options);
        const auto started = server->StartInBackground();
        EXPECT_TRUE(started) << started.error;
        address.host = "127.0.0.1";
        address.port = started.ports.udp;
    }

    std::unique_ptr<server::RoomServer> server;
    engine::ServerAddress address;
};

}  // namespace testing_support
