/*
 * Checks where an OnlineEntityInfoLabel takes its texts from: the character's own stats offline, a
 * SyncText call from the owner, or its own SetText while connected but outside a room. The offline
 * fixture builds the character with its label hidden, and each test switches the label on when it
 * is ready. The connected test starts a room service and waits for it, then builds a character
 * whose label has no network view.
 */
#include "ui/labels/online_entity_info_label.h"

#include "app/game.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"
#include "ui/labels/level_text.h"
#include "ui/labels/named_stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace greyfen {
namespace {

using testing_support::NamedStats;

/// Offline: a character with its network view and a name label under it, built hidden and then shown.
class OnlineLabelTest : public testing_support::EngineTest {
protected:
    OnlineLabelTest() {
        RegisterAllComponents();  // remote calls find their methods through the registry
        auto& object = scene_->CreateObject("Character");
        view_ = &object.AddComponent<engine::NetworkView>();
        stats_ = &object.AddComponent<NamedStats>();
        stats_->name = "Mole";
        stats_->SetLevel(std::make_shared<StatsSystem::Attribute>("Level", 30.0f));
        character_ = &object.AddComponent<Character>();
        character_->stats = *stats_;
        labelObject_ = &object.CreateChild("Label");
        // Hidden before the label component is added, so that its text references and its position
        // are all set by the time a test shows it.
        labelObject_->SetActive(false);
        label_ = &labelObject_->AddComponent<OnlineEntityInfoLabel>();
        name_ = &labelObject_->CreateChild("Name").AddComponent<engine::UiText>();
        level_ = &labelObject_->CreateChild("Level").AddComponent<engine::UiText>();
        label_->nameText = name_;
        label_->levelText = level_;
        labelObject_->SetLocalPosition({0, 2.5f});
    }

    engine::NetworkView* view_ = nullptr;
    NamedStats* stats_ = nullptr;
    Character* character_ = nullptr;
    engine::SceneObject* labelObject_ = nullptr;
    OnlineEntityInfoLabel* label_ = nullptr;
    engine::UiText* name_ = nullptr;
    engine::UiText* level_ = nullptr;
};

TEST_F(OnlineLabelTest, ItStandsRaisedOverItsCharacterWithTheCharactersOwnNameAndLevel) {
    labelObject_->SetActive(true);
    Frame();  // starts
    // The raise is added to the authored height of 2.5 and does not replace it.
    EXPECT_FLOAT_EQ(labelObject_->LocalPosition().y, 2.5f + OnlineEntityInfoLabel::kRaiseOverCharacter);
    EXPECT_EQ(name_->Text(), "Mole");
    EXPECT_EQ(level_->Text(), PlayerLevelText(30));
}

// No frame runs in this test, so "Mole" is already written when the label is switched on. As the
// result of Dispatch is true for the dropped call too, the refusal shows only in the name that
// stays.
TEST_F(OnlineLabelTest, SyncTextIsTakenOnlyFromTheOwnerAndTheNameIsDrawnAsItStands) {
    labelObject_->SetActive(true);
    const engine::NetArray sent{engine::NetValue(std::string("<size=200><color=red>Boss")), engine::NetValue(7)};
    // Offline this client owns the character (number 0); a call stamped by another player is dropped.
    EXPECT_TRUE(view_->Dispatch("SyncText", sent, {.sender = 3, .view = view_}));
    EXPECT_EQ(name_->Text(), "Mole");
    EXPECT_TRUE(view_->Dispatch("SyncText", sent, {.sender = view_->OwnerNumber(), .view = view_}));
    EXPECT_EQ(name_->Text(), "<size=200><color=red>Boss");
    // The name comes from another player and may hold tags. Drawn literally, "<size=200>" appears
    // as letters and does not change the size of the text.
    EXPECT_TRUE(name_->Literal());
    // The level travels as a bare number and is given its wording and colour on this side: 7 takes
    // the place of 30.
    EXPECT_EQ(level_->Text(), PlayerLevelText(7));
}

// A client with a room service and no template store; the character is built by hand in the test.
class OnlineEntityInfoLabelTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    OnlineEntityInfoLabelTest() { UseRooms(); }
    ~OnlineEntityInfoLabelTest() override {
        // The instance is null if the test stopped before making its stats. Otherwise the order
        // counts: destroy the object, run a frame so that the destruction is carried out, and only
        // then clear the shared instance for the next test.
        if (PlayerStats* stats = PlayerStats::Instance()) stats->Owner().Destroy();
        Frame();
        PlayerStats::ResetInstance();
    }
};

TEST_F(OnlineEntityInfoLabelTest, ConnectedOutsideARoomTheLabelWritesItsOwnTexts) {
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    // A steady clock is not moved by changes to the system time. The loop ends on success or after
    // ten seconds, and the assertion after it tells the two apart.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!rooms_->IsConnectedAndReady() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(rooms_->IsConnectedAndReady());
    // Being connected without being in a room is the state under test, so it is made certain
    // before anything is built.
    ASSERT_FALSE(rooms_->InRoom());

    scene_->CreateObject("Stats").AddComponent<PlayerStats>();
    auto& character = scene_->CreateObject("Character").AddComponent<Character>();
    auto& labelObject = character.Owner().CreateChild("Label");  // a label without a network view
    auto& name = labelObject.CreateChild("Name").AddComponent<engine::UiText>();
    auto& level = labelObject.CreateChild("Level").AddComponent<engine::UiText>();
    auto& label = labelObject.AddComponent<OnlineEntityInfoLabel>();
    label.nameText = &name;
    label.levelText = &level;
    // An old text makes the check below meaningful: the empty name has to be written, not merely
    // left as it was.
    name.SetText("stale");
    // Called directly and without a frame, so the texts checked next are what SetText itself
    // writes. The character's own stats reference has not been set.
    label.SetText(character);
    EXPECT_EQ(name.Text(), "");  // no character chosen: no name
    EXPECT_EQ(level.Text(), PlayerLevelText(1));
}

}  // namespace
}  // namespace greyfen
