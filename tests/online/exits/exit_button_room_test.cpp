// The exits in a room: leaving hands over only what this client drives, to the first of the others; the way
// to the main menu hands nothing over; a peer cannot end this client's character; the bar's entrance turns
// away a player who is online.
#include "app/game.h"
#include "core/log/game_log.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "online/bar/bar_entry.h"
#include "online/bar/bar_hub_fixture.h"
#include "online/exits/exit_button.h"
#include "quests/dialogue/dialogue_bubble_npc.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

/// A third player of the room, who hears every change of hands.
struct Witness final : engine::RoomClientListener {
    // Tells ThreeInTheRoom() that the witness has caught up with the room, so what a test does
    // next reaches it as news.
    bool replayed = false;
    std::map<std::int64_t, int> owners;  ///< view id: new owner, for each change heard
    void OnReplayDone() override { replayed = true; }
    void OnOwnershipChanged(std::int64_t viewId, int owner) override { owners[viewId] = owner; }
    // Declared last, so the fields that the callbacks write exist before the client is built and
    // outlive it.
    engine::RoomClient client{*this};
};

class ExitButtonRoomTest : public testing_support::RoomTest<BarHubTest> {
protected:
    // The exits have the fixed view id 5, while the crate's template names none; tests therefore
    // ask each crate for its id after making it.
    ExitButtonRoomTest() {
        RegisterAllComponents();
        content_.Write("templates/net/crate.json", R"({"components": [{"type": "NetworkView"}]})");
        content_.Write(
            "templates/exits.json",
            R"({"name": "Exits", "components": [{"type": "NetworkView", "viewId": 5}, {"type": "ExitButton"}]})");
        UseRooms(content_.store);
    }

    /// The engine opens the room, the other player and the witness join it.
    void ThreeInTheRoom() {
        // The order of joining matters: the engine comes first and opens the room, and the witness
        // comes last, after the other player.
        EngineOpensOtherJoins();
        ASSERT_TRUE(witness_.client.Connect(Settings("witness")));
        ASSERT_TRUE(Until3([&] { return witness_.client.IsConnectedAndReady(); }));
        ASSERT_TRUE(witness_.client.JoinRoom("yard"));
        ASSERT_TRUE(Until3([&] { return witness_.replayed; }));
    }
    // The witness is serviced inside the condition, before done() is asked, so each check sees
    // what has just reached it.
    bool Until3(const std::function<bool()>& done) {
        return Until([&] {
            witness_.client.Service(clock_.Now());
            return done();
        });
    }
    // Runs a fixed number of passes, for checks that something did not happen. The sleep gives
    // messages real time to travel, which the test clock cannot: 20 passes take at least 20 ms.
    void Serve3(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            other_.client.Service(clock_.Now());
            witness_.client.Service(clock_.Now());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ExitButton& Exits() {
        engine::TemplateBuilder templates(content_.store);
        // Made from the template so that the button shares its object with a NetworkView, through
        // which a peer can address it.
        auto& exits = *templates.Instantiate("templates/exits.json", Lasting()).GetComponent<ExitButton>();
        exits.Init(transaction_, inventory_);
        Frame();
        return exits;
    }

    Witness witness_;
};

TEST_F(ExitButtonRoomTest, LeavingHandsOnlyWhatThisClientDrivesToTheFirstOfTheOthers) {
    ThreeInTheRoom();
    const std::int64_t mine = rooms_->Instantiate("crate", {0, 0})->GetComponent<engine::NetworkView>()->ViewId();
    const std::int64_t shared =
        rooms_->InstantiateRoomObject("crate", {1, 0})->GetComponent<engine::NetworkView>()->ViewId();
    const std::int64_t theirs = OtherMakes("crate");
    // This client must hold a copy of the other player's crate; otherwise its absence from the
    // changes heard later would prove nothing.
    ASSERT_NE(CopyOf(theirs), nullptr);
    Serve3(20);
    // Read before leaving, while the others are still listed.
    const int heir = rooms_->PlayerListOthers().front()->number;
    ASSERT_EQ(rooms_->PlayerListOthers().size(), 2u);

    ExitButton& exits = Exits();
    exits.LeaveRoom();
    ASSERT_TRUE(Until3([&] { return !rooms_->IsConnected() && witness_.owners.count(mine); }));
    // The wait above ends with the first expected change; these passes let any further one arrive
    // before the counts below are checked.
    Serve3(20);
    EXPECT_EQ(witness_.owners[mine], heir);
    EXPECT_EQ(witness_.owners.count(shared), 0u);  // the room's own objects follow the next master
    EXPECT_EQ(witness_.owners.count(theirs), 0u);
    // The view in question is mine, so one entry means that nothing else changed hands, the exits'
    // own view included.
    EXPECT_EQ(witness_.owners.size(), 1u);
}

TEST_F(ExitButtonRoomTest, TheDelayedLeaveInARoomWaitsFourSecondsThenHandsOverAndLeaves) {
    ThreeInTheRoom();
    const std::int64_t mine = rooms_->Instantiate("crate", {0, 0})->GetComponent<engine::NetworkView>()->ViewId();
    Serve3(20);
    ExitButton& exits = Exits();
    exits.JustStartLeaveRoom();
    // Short of the four seconds, so the room and the scene must still be as they were; the rest of
    // the wait passes within Until3 below.
    Advance(3.5);
    Serve3(5);
    EXPECT_TRUE(rooms_->InRoom());
    EXPECT_EQ(changes_, 0);
    ASSERT_TRUE(Until3([&] { return !rooms_->IsConnected() && witness_.owners.count(mine); }));
    EXPECT_EQ(changes_, 1);
}

TEST_F(ExitButtonRoomTest, TheWayToTheMainMenuLeavesWithoutHandingOver) {
    ThreeInTheRoom();
    const std::int64_t mine = rooms_->Instantiate("crate", {0, 0})->GetComponent<engine::NetworkView>()->ViewId();
    Serve3(20);
    ExitButton& exits = Exits();
    exits.GoToMainMenu();
    ASSERT_TRUE(Until3([&] { return !rooms_->IsConnected(); }));
    // A handover would reach the witness late, so its absence is checked only after these passes.
    Serve3(20);
    EXPECT_EQ(witness_.owners.count(mine), 0u);
    EXPECT_EQ(CurrentLocationManager::Instance(), nullptr);
}

TEST_F(ExitButtonRoomTest, APeerCannotEndThisClientsCharacterNorCanAPlayerOnlineEnterTheBar) {
    ThreeInTheRoom();
    ExitButton& exits = Exits();
    const std::int64_t exitView = exits.Owner().GetComponent<engine::NetworkView>()->ViewId();
    // A Ref turns false once its object is destroyed, so it can be tested after the call without
    // touching a dead character.
    const engine::Ref<Character> local(character_);
    // Sent by the other player to everyone, this client included, on the view of the exits.
    OtherCalls(exitView, "DestroyPlayerRPC", CallTarget::all);
    Serve3(30);
    EXPECT_TRUE(local);

    auto& door = Lasting().CreateObject("BarDoor").AddComponent<BarEntry>();
    engine::SceneObject& guard = Lasting().CreateObject("Guard");
    engine::SceneObject& box = guard.CreateChild("Bubble");
    box.SetActive(false);
    auto& bubble = guard.AddComponent<DialogueBubbleNPC>();
    bubble.dialogueBubble = &box.AddComponent<engine::UiRect>();
    bubble.bubbleText = &box.CreateChild("Text").AddComponent<engine::UiText>();
    door.connectedBubbleDialogue = &bubble;
    door.moveToSceneName = "BarScene";
    door.Init(transaction_, inventory_);
    stats_->Bruble.SetValue(10);  // poor as well: online comes first and alone
    Advance(4.1);
    door.Use(character_);
    Serve3(10);
    // The bubble began hidden, so this shows that the guard said nothing; the next two checks show
    // that the door neither changed the scene nor took the player out of the room.
    EXPECT_FALSE(box.ActiveSelf());
    EXPECT_EQ(changes_, 0);
    EXPECT_TRUE(rooms_->InRoom());
}

}  // namespace
}  // namespace greyfen
