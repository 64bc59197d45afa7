#pragma once

#include "engine/net/chat_client.h"
#include "engine/scene/engine.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine {

/// The engine's chat service: where the chat server is and how clients of it are made. The game makes its
/// clients here, one per connection, and services them itself each frame.
class ChatService final : public System {
public:
    using ClientFactory = std::function<std::unique_ptr<ChatClient>(ChatClientListener&)>;

    ChatService();

    /// The engine's chat service, or nullptr when it has none.
    static ChatService* Find();

    /// The settings that the next clients connect with (their user id is the caller's to set). They carry a
    /// device token made once for this process, so that every client of it counts as the same device.
    ChatConnectSettings& Settings() { return settings_; }
    /// Runs before each connection when no server was set: it may start a server in this process, or find one
    /// already there, and answers the address to use; nothing means no server can be had.
    void SetLocalServer(std::function<std::optional<ServerAddress>()> starter) { localServer_ = std::move(starter); }
    void SetServerConfigured(bool configured) { serverConfigured_ = configured; }
    /// The settings with the server to use now and the chat application kept with the room service's settings
    /// (when the engine has a room service), or nothing when no server can be had.
    std::optional<ChatConnectSettings> ResolvedSettings();

    /// A new client reporting to `listener`, which must outlive it; nullptr when clients cannot be made. By
    /// default a client over UDP to the chat of the room server.
    std::unique_ptr<ChatClient> CreateClient(ChatClientListener& listener);
    /// Replaces how clients are made (tests hand out clients of their own).
    void SetClientFactory(ClientFactory factory) { factory_ = std::move(factory); }

private:
    ChatConnectSettings settings_;
    std::function<std::optional<ServerAddress>()> localServer_;
    bool serverConfigured_ = false;
    ClientFactory factory_;
};

}  // namespace engine
