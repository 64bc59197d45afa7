// The warp points between sectors and the shelter entrance: readiness, one use, the journey's saves and scene
// change, the arrival at the twin point, and the entrance that opens only with the shelter's key.
#include "world/locations/warp_point.h"
#include "engine/ui/ui_image.h"
#include "online/bar/bar_hub_fixture.h"
#include "world/locations/transition_point.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

// The entrance tests further down store lambdas that capture their fixture in a static member of
// TransitionPoint. Static state outlives a test, so the teardown resets it here, in the base both
// fixtures share.
class WarpPointTest : public BarHubTest {
protected:
    ~WarpPointTest() override { TransitionPoint::ResetForTests(); }

    WarpPoint& Warp(const std::string& to, glm::vec2 at = {}) {
        auto& object = Lasting().CreateObject("WarpTo" + to);
        object.SetPosition(at);
        auto& point = object.AddComponent<WarpPoint>();
        point.moveToSceneName = to;
        point.Init(transaction_, inventory_);
        return point;
    }
};

TEST_F(WarpPointTest, AReadyWarpPointSavesMakesTheTargetCurrentAndChangesTheSceneOnce) {
    WarpPoint& point = Warp("Sector13");
    // With the 0.2 s below this makes 3.1 s, so the point turns ready somewhere between 2.9 and
    // 3.1 s. The early use must leave isAlreadyUsed false, or the real use after it would be
    // refused.
    Advance(2.9);
    point.Use(character_);  // not ready: nothing, and not spent
    Advance(0.2);
    EXPECT_EQ(changes_, 0);
    EXPECT_FALSE(point.isAlreadyUsed);

    // Both uses fall before any time passes: the first spends the point, so the second may not
    // start another journey, and changes_ ends at 1.
    point.Use(character_);
    point.Use(character_);
    EXPECT_TRUE(manager_->HasMovedByWarpPoint);
    Advance(1);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(CurrentKey(), "Sector_13");
    EXPECT_EQ(manager_->PreviosLocation->namekey, "Sector_14");
    EXPECT_EQ(record_->CurrentSector, "Sector_13");
    EXPECT_EQ(StoredScene(), "Sector13");
    EXPECT_FALSE(point.Owner().ActiveSelf());

    EXPECT_EQ(WarpPoint::LocationKeyOf("Sector14"), "Sector_14");
    EXPECT_EQ(WarpPoint::LocationKeyOf("Bar"), "Bar");
}

TEST_F(WarpPointTest, AWarpToAnUnknownSectorStillSavesAndChangesTheScene) {
    WarpPoint& point = Warp("Sector99");
    Advance(3.1);
    point.Use(character_);
    Advance(1);
    EXPECT_EQ(changes_, 1);
    // No location has the key made from Sector99, so the current one stays Sector_14 while the
    // stored scene is already Sector99.
    EXPECT_EQ(CurrentKey(), "Sector_14");
    EXPECT_EQ(StoredScene(), "Sector99");
}

TEST_F(WarpPointTest, TheCharacterArrivesAtTheLastWarpPointLeadingBackOrElseAtTheSaveZone) {
    manager_->SetCurrentLocation(manager_->GetLocationByName("Sector_13"));  // came from Sector_14
    Warp("Sector14", {10, -3});
    Warp("Sector12", {50, -50});
    // Two points lead back to Sector_14; the one made last wins over the one at (10, -3), and the
    // point to Sector12 does not count.
    Warp("Sector14", {20, -7});
    manager_->HasMovedByWarpPoint = true;
    manager_->TeleportPlayerToSpawn(nullptr);
    Advance(1.1);
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(20, -7));
    EXPECT_FALSE(manager_->HasMovedByWarpPoint);

    // Any other arrival stands at the save zone, warp points or not.
    manager_->TeleportPlayerToSpawn(nullptr);
    Advance(1.1);
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(4, -2));
}

/// An entrance with its panel and the shelter spot.
class TransitionPointTest : public WarpPointTest {
protected:
    TransitionPointTest() {
        auto& object = Lasting().CreateObject("ShelterDoor");
        auto& panel = object.CreateChild("Panel").AddComponent<engine::UiImage>();
        panel.SetColor({0, 0, 0, 0});
        spot_ = &Lasting().CreateObject("ShelterSpot");
        spot_->SetPosition({300, 40});
        entrance_ = &object.AddComponent<TransitionPoint>();
        entrance_->shelterLocation = spot_;
        entrance_->loadingPanel = &panel;
    }
    bool finished_ = false;
    engine::SceneObject* spot_ = nullptr;
    TransitionPoint* entrance_ = nullptr;
};

TEST_F(TransitionPointTest, WithoutTheShelterKeyEveryUseIsRefusedAndNothingStarts) {
    for (int use = 0; use < 2; ++use) {
        entrance_->Use(character_);
        EXPECT_FALSE(TransitionPoint::IsPressed());
    }
    TransitionPoint::IsQuestFinished = [this](std::string_view id) {
        return id == TransitionPoint::kShelterQuest && finished_;
    };
    entrance_->Use(character_);
    // Five seconds outlast a whole passage, which the next test shows to be over after 4.6 s, so a
    // move that started late would be seen too.
    Advance(5);
    EXPECT_FALSE(TransitionPoint::IsPressed());
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(0, 0));
}

TEST_F(TransitionPointTest, TheMoveHappensMidwayBehindThePanelAndASecondPressWaitsForTheEnd) {
    finished_ = true;
    TransitionPoint::IsQuestFinished = [this](std::string_view) { return finished_; };
    entrance_->Use(character_);
    EXPECT_TRUE(TransitionPoint::IsPressed());
    // The passage by the sums of these steps: at 1.2 s the panel is opaque and the character has
    // not moved, by 1.6 s the character stands at the spot, by 4.3 s the panel is clear again, and
    // by 4.6 s the entrance can be used once more.
    Advance(1.2);
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(entrance_->loadingPanel->GetColor().a, 1);
    character_->Owner().SetPosition({5, 5});
    entrance_->Use(character_);  // while the first runs
    Advance(0.4);
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(300, 40));
    Advance(2.7);
    EXPECT_FLOAT_EQ(entrance_->loadingPanel->GetColor().a, 0);
    EXPECT_TRUE(TransitionPoint::IsPressed());
    Advance(0.3);
    EXPECT_FALSE(TransitionPoint::IsPressed());
}

TEST_F(TransitionPointTest, AnEntranceGoneMidwayLeavesTheOthersOpen) {
    TransitionPoint::IsQuestFinished = [](std::string_view) { return true; };
    entrance_->Use(character_);
    Advance(1);
    // The pressed state is static, shared by all entrances. An entrance destroyed in mid passage
    // cannot run to its end, so the state has to be released as it goes, or no other entrance
    // would open.
    entrance_->Owner().Destroy();
    Frame();
    EXPECT_FALSE(TransitionPoint::IsPressed());
}

}  // namespace
}  // namespace greyfen
