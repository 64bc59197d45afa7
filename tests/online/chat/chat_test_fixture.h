/*
 * Assembles a complete chat window in a scene and runs it against an in-memory client that records
 * instead of sending. The fixture's constructor prepares the session record, the current location
 * and a client factory; Chat() then builds the window, activates it and runs frames until the
 * connection is reported. The factory leaves a plain pointer to the client it made in client_, and
 * that is where a test reads the recorded statuses, channels and messages. Until the factory has
 * run, client_ is null, so Chat() comes before any look at the records.
 */
#pragma once

#include "core/popups/popup_fixture.h"
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/net/chat_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "online/chat/chat_log.h"
#include "online/chat/chat_manager.h"
#include "online/chat/friend_block.h"
#include "online/chat/friends_save.h"
#include "support/engine_fixture.h"
#include "world/locations/current_location_manager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace greyfen::chat_test {

/// A chat client that connects at its first service and keeps what it was asked to send.
class FakeChatClient final : public engine::ChatClient {
public:
    explicit FakeChatClient(engine::ChatClientListener& listener) : listener_(listener) {}

    // Only notes the user and arms the connection: true means that connecting has begun, and
    // IsConnected() stays false until the next Service().
    bool Connect(const engine::ChatConnectSettings& settings) override {
        userId = settings.userId;
        connecting_ = true;
        return true;
    }
    // Tells the listener nothing and keeps the records, so they can still be read after a
    // disconnect.
    void Disconnect() override { connected = false; }
    void Service(double) override {
        if (!connecting_) return;
        // Both flags change before the listener is told, so whatever it sends from within
        // OnConnected() is accepted and recorded. Clearing connecting_ also makes the report
        // happen once for each Connect().
        connecting_ = false;
        connected = true;
        listener_.OnConnected();
    }
    bool IsConnected() const override { return connected; }
    // Like the other sending calls, this returns false and records nothing while disconnected, so
    // an entry in a list proves that the call came during a connection.
    bool SetOnlineStatus(int status, const std::string& message) override {
        if (connected) statuses.emplace_back(status, message);
        return connected;
    }
    bool Subscribe(const std::vector<std::string>& channels, int) override {
        if (connected) subscribed.insert(subscribed.end(), channels.begin(), channels.end());
        return connected;
    }
    bool Unsubscribe(const std::vector<std::string>& channels) override {
        if (connected) unsubscribed.insert(unsubscribed.end(), channels.begin(), channels.end());
        return connected;
    }
    bool PublishMessage(const std::string& channel, const std::string& message) override {
        if (connected) published.emplace_back(channel, message);
        return connected;
    }
    bool SendPrivateMessage(const std::string& target, const std::string& message) override {
        if (connected) privates.emplace_back(target, message);
        return connected;
    }
    // Replaces the list where the other calls append: friends holds the last request, not a
    // history.
    bool SetFriends(const std::vector<std::string>& names) override {
        if (connected) friends = names;
        return connected;
    }

    std::string userId;
    bool connected = false;
    std::vector<std::pair<int, std::string>> statuses;
    // These are histories, not the current state: a channel subscribed and then unsubscribed
    // stands in both lists.
    std::vector<std::string> subscribed, unsubscribed;
    std::vector<std::pair<std::string, std::string>> published, privates;
    std::vector<std::string> friends;

private:
    engine::ChatClientListener& listener_;
    bool connecting_ = false;
};

/// A chat of "Anna" with three friend slots and its window texts, over a fake chat service and the shipped
/// content (its heads, texts and popups).
class ChatTest : public testing_support::ShippedContentTest {
protected:
    ChatTest() {
        auto record = std::make_shared<SessionData>();
        record->CharacterName = "Anna";
        record->CurrentScene = "Sector13";
        record->CurrentSector = "Sector_13";
        LoadResources::SetCurrentSessionData(record);
        LoadResources::UseAssets(&assets_);
        LoadResources::LoadAllResources();
        record_ = record;
        // The player stands in the Reed Flats, whose channel is "Sector13".
        locations_ = &scene_->CreateObject("Locations").AddComponent<CurrentLocationManager>();
        auto sector = std::make_shared<Location>();
        // The location's key has an underscore that the scene's name lacks: "Sector_13" here,
        // "Sector13" in CurrentScene.
        sector->namekey = "Sector_13";
        locations_->CurrentLocation = sector;
        service_ = &engine_.AddSystem<engine::ChatService>();
        service_->SetClientFactory([this](engine::ChatClientListener& listener) -> std::unique_ptr<engine::ChatClient> {
            // Read at each call of the factory, so a test that wants client creation to fail
            // clears the flag before Chat().
            if (!makesClients_) return nullptr;
            auto client = std::make_unique<FakeChatClient>(listener);
            // The pointer is taken before ownership moves out with the return; a later client
            // replaces it.
            client_ = client.get();
            return client;
        });
    }
    // LoadResources is set up through static calls and was handed the address of assets_. The
    // reset runs in this destructor, before the base class's members are destroyed.
    ~ChatTest() override { LoadResources::Reset(); }

    template <class T>
    T& Part(engine::SceneObject& parent, const std::string& name) {
        return parent.CreateChild(name).AddComponent<T>();
    }

    /// The chat, connected and with its channel open unless told otherwise; its friend slots hidden, as in a
    /// window not yet opened, when told so.
    ChatManager& Chat(bool open = true, bool slotsShown = true) {
        engine::SceneObject& root = scene_->CreateObject("Chat");
        // Inactive while it is put together, so that no component starts before its fields are
        // set; activating it at the end lets them all start wired.
        root.SetActive(false);
        auto& save = root.AddComponent<FriendsSave>();
        // One empty name for each of the three slots made in the loop below; the two counts go
        // together.
        save.Friends = {"", "", ""};
        auto& chat = root.AddComponent<ChatManager>();
        chat.friendsSave = &save;
        chat.chatText = &Part<engine::UiText>(root, "ChatText");
        chat.privateText = &Part<engine::UiText>(root, "PrivateText");
        chat.textStatus = &Part<engine::UiText>(root, "Status");
        chat.numFriendOnlineText = &Part<engine::UiText>(root, "Online");
        chat.textMessage = &Part<engine::TextField>(root, "Message");
        chat.textPrivateMessage = &Part<engine::TextField>(root, "PrivateMessage");
        chat.userNamePrivate = &Part<engine::TextField>(root, "Addressee");
        // The log over the play field, hidden until the channel opens, as the HUD has it.
        engine::SceneObject& log = scene_->CreateObject("ChatLog");
        log.SetActive(false);
        log.AddComponent<ChatLog>().textTemplate = "templates/chat/chat_log_line.json";
        chat.chatLog = &log;
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& slot = root.CreateChild("Friend" + std::to_string(i));
            auto& block = slot.AddComponent<FriendBlock>();
            // The block's number equals its place in both chat.friendBlocks and blocks_, so
            // Slot(1) is the block with numBlock 1.
            block.numBlock = i;
            block.nameFriendText = &Part<engine::UiText>(slot, "Name");
            block.statusFriend = &Part<engine::UiText>(slot, "Status");
            block.namePlayer = &Part<engine::TextField>(slot, "Input");
            // The same "Input" child twice: namePlayer is its text field, inputName the object
            // that carries it.
            block.inputName = &block.namePlayer->Owner();
            block.addButton = &slot.CreateChild("Add");
            block.sendButton = &slot.CreateChild("Send");
            block.deleteButton = &slot.CreateChild("Delete");
            block.addInGrButton = &slot.CreateChild("Invite");
            block.playerPortret = &Part<engine::UiImage>(slot, "Portrait");
            chat.friendBlocks.emplace_back(&block);
            blocks_.push_back(&block);
            slot.SetActive(slotsShown);
        }
        root.SetActive(true);
        Frame();  // starts: connects
        Frame();  // the client reports the connection
        // Without this wait the chat is connected but its channel has not opened yet, which is the
        // state that open = false leaves to the test.
        if (open) Advance(ChatManager::kOpenDelay);
        return chat;
    }

    // Throws std::out_of_range before Chat() has filled the slots, or for an index outside them. A
    // second Chat() appends its blocks, so 0 to 2 would still be those of the first.
    FriendBlock& Slot(int index) { return *blocks_.at(static_cast<std::size_t>(index)); }
    /// What a friend's status update would say.
    static std::string StatusOf(std::string_view location, int level, int status, std::string_view head = "head_0") {
        return ChatManager::StatusString(location, "Boris", level, status, head);
    }

    std::shared_ptr<SessionData> record_;
    CurrentLocationManager* locations_ = nullptr;
    engine::ChatService* service_ = nullptr;
    // Not owned: valid only as long as the client handed to the service lives.
    FakeChatClient* client_ = nullptr;
    bool makesClients_ = true;
    std::vector<FriendBlock*> blocks_;
};

}  // namespace greyfen::chat_test
