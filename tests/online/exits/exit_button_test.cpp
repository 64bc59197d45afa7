// The in-game exits alone: each saves first and changes to its scene; the delayed leave clears the sector
// at once and goes without waiting; one exit control a scene.
#include "online/exits/exit_button.h"
#include "engine/scene/engine.h"
#include "inventory/containers/drop_container.h"
#include "npc/npc.h"
#include "online/bar/bar_hub_fixture.h"
#include "online/rooms/room_connection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace greyfen {
namespace {

using ::testing::ElementsAre;

class ExitButtonTest : public BarHubTest {
protected:
    ExitButton& Exits() {
        auto& exits = Lasting().CreateObject("Exits").AddComponent<ExitButton>();
        exits.Init(transaction_, inventory_);
        Frame();
        return exits;
    }
    bool Saved() const { return std::filesystem::exists(SavePath("Vera.json")); }
};

TEST_F(ExitButtonTest, AnotherSectorIsLoadedByItsSceneNameAfterTheSave) {
    ExitButton& exits = Exits();
    exits.LeaveRoomAndGoToAnotherSector("Sector_13");
    EXPECT_EQ(changes_, 0);  // the items save first
    EXPECT_TRUE(Saved());
    Advance(1);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(StoredScene(), "Sector13");
    EXPECT_THAT(loaded_, ElementsAre("Game"));
}

TEST_F(ExitButtonTest, TheMainMenuTakesNoLocationAlongAndQuittingStoresTheSector) {
    ExitButton& exits = Exits();
    exits.Init(transaction_, nullptr);
    exits.GoToMainMenu();  // without the items' controller nothing at all
    Advance(1);
    EXPECT_TRUE(loaded_.empty());
    EXPECT_NE(CurrentLocationManager::Instance(), nullptr);

    exits.Init(transaction_, inventory_);
    record_->CurrentScene = "BarScene";
    exits.QuitGame();
    Advance(0.2);
    EXPECT_TRUE(engine_.QuitRequested());
    EXPECT_EQ(StoredScene(), "Sector14");

    exits.GoToMainMenu();
    Advance(1);
    EXPECT_TRUE(Saved());
    EXPECT_EQ(CurrentLocationManager::Instance(), nullptr);
    EXPECT_THAT(loaded_, ElementsAre("Menu"));
}

TEST_F(ExitButtonTest, TheDelayedLeaveAloneClearsTheSectorAndGoesAtOnce) {
    auto& wild = scene_->CreateObject("Wolf").AddComponent<NPC>();
    auto& local = scene_->CreateObject("Trader").AddComponent<NPC>();
    local.IsSpawnedLocally = true;
    auto& crate = scene_->CreateObject("Crate").AddComponent<DropContainer>();
    const engine::Ref<NPC> wolf(&wild), trader(&local);
    const engine::Ref<DropContainer> box(&crate);
    Lasting().CreateObject("Online").AddComponent<RoomConnection>();  // it clears the sector
    ExitButton& exits = Exits();

    exits.JustStartLeaveRoom();
    EXPECT_EQ(changes_, 1);  // nothing to wait for offline
    Frame();
    EXPECT_FALSE(wolf);
    EXPECT_FALSE(box);
    EXPECT_FALSE(trader);  // the leave takes every NPC, those spawned here too
    Advance(1);
    EXPECT_EQ(StoredScene(), "Sector14");
}

TEST_F(ExitButtonTest, ASecondExitControlRemovesItself) {
    ExitButton& first = Exits();
    auto& object = Lasting().CreateObject("MoreExits");
    object.AddComponent<ExitButton>();
    Frame();
    EXPECT_EQ(ExitButton::Instance(), &first);
    EXPECT_EQ(object.GetComponent<ExitButton>(), nullptr);
    first.Owner().Destroy();
    Frame();
    EXPECT_EQ(ExitButton::Instance(), nullptr);
}

}  // namespace
}  // namespace greyfen
