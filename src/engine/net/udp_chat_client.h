#pragma once

#include "engine/net/chat_client.h"

#include <memory>
#include <string>

namespace engine {

/// A chat client over UDP, to the chat of a room server (which shares the rooms' port).
std::unique_ptr<ChatClient> MakeUdpChatClient(ChatClientListener& listener);

/// A new device token: random, hard to guess, never the same twice.
std::string MakeChatDeviceToken();

}  // namespace engine
