#include "engine/net/chat_service.h"

#include "engine/net/room_service.h"
#include "engine/net/udp_chat_client.h"

namespace engine {

ChatService::ChatService() : factory_(MakeUdpChatClient) {
    // One device token for the whole process: a client made after a pause takes back the name at once.
    settings_.deviceToken = MakeChatDeviceToken();
}

ChatService* ChatService::Find() { return Engine::Exists() ? Engine::Current().GetSystem<ChatService>() : nullptr; }

std::optional<ChatConnectSettings> ChatService::ResolvedSettings() {
    ChatConnectSettings settings = settings_;
    if (RoomService* rooms = RoomService::Find()) settings.appId = rooms->ChatAppId();
    if (!serverConfigured_ && localServer_) {
        const std::optional<ServerAddress> local = localServer_();
        if (!local) return std::nullopt;
        settings.server = *local;
    }
    return settings;
}

std::unique_ptr<ChatClient> ChatService::CreateClient(ChatClientListener& listener) {
    return factory_ ? factory_(listener) : nullptr;
}

}  // namespace engine
