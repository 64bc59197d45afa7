// The chat hears the character's real death and revive: friends then read "Wounded", and "Looting" again.
#include "online/chat/chat_test_fixture.h"
#include "player/death/death_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen::chat_test {
namespace {

// Puts a chat with a fake client into the scene of the death tests, so that the chat's status is
// driven by the real death and revive and not set by hand.
class ChatDeathTest : public testing_support::DeathTest {
protected:
    ChatDeathTest() {
        // The factory has to be in place before the chat starts and asks for a client. The service
        // owns the client; client_ merely observes it.
        engine_.AddSystem<engine::ChatService>().SetClientFactory(
            [this](engine::ChatClientListener& listener) -> std::unique_ptr<engine::ChatClient> {
                auto client = std::make_unique<FakeChatClient>(listener);
                client_ = client.get();
                return client;
            });
        engine::SceneObject& root = scene_->CreateObject("Chat");
        root.SetActive(false);
        chat_ = &root.AddComponent<ChatManager>();
        root.SetActive(true);
        Frame();
        Frame();
        Advance(ChatManager::kOpenDelay);
    }

    /// The status field of the last status string sent.
    std::string SentStatus() const {
        // Searches from the newest status back. The code and six values make seven fields, with
        // the status number at index 5.
        for (auto sent = client_->statuses.rbegin(); sent != client_->statuses.rend(); ++sent)
            if (sent->first == ChatManager::kStatusRegular && sent->second.starts_with("%/infsts")) {
                const auto fields = ParsString().Parse(sent->second);
                return fields.size() == 7 ? fields[5] : std::string();
            }
        return {};
    }

    ChatManager* chat_ = nullptr;
    FakeChatClient* client_ = nullptr;
};

// The status field changes at once, but the string goes out with the periodic send, so the test
// waits slightly longer than one interval before reading it.
TEST_F(ChatDeathTest, ADeathSendsWoundedAndTheReviveLooting) {
    ASSERT_NE(client_, nullptr);
    ASSERT_EQ(SentStatus(), "0");
    Kill();
    EXPECT_EQ(chat_->status, ChatManager::Wounded);
    Advance(ChatManager::kStatusInterval + 0.2);
    EXPECT_EQ(SentStatus(), "5");

    panel->RegularRevive();
    EXPECT_EQ(chat_->status, ChatManager::Looting);
    Advance(ChatManager::kStatusInterval + 0.2);
    EXPECT_EQ(SentStatus(), "0");
}

}  // namespace
}  // namespace greyfen::chat_test
