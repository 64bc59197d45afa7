// Travel in a room: warp points and the shelter entrance go at once in a connected game; one that was there
// before the connection refuses with the message and stays spent; the guide refuses; a watched ad leaves the
// room, handing this client's objects over, and loads the sector offline.
#include "app/component_types.h"
#include "core/text/localize.h"
#include "engine/analytics/analytics.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "online/ads/ads_controller.h"
#include "online/bar/bar_hub_fixture.h"
#include "support/room_fixture.h"
#include "support/shown_log.h"
#include "world/locations/transition_point.h"
#include "world/locations/warp_point.h"
#include "world/travel/guide.h"
#include "world/travel/location_choose_menu.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

// Each test builds its travel objects either before or after the connection opens, because the
// outcome depends on which came first.
class TravelRoomTest : public testing_support::RoomTest<BarHubTest> {
protected:
    TravelRoomTest() {
        // The crate template below names its component by the string NetworkView, so the component
        // types are registered before a room makes a crate from it.
        RegisterAllComponents();
        content_.Write("templates/net/crate.json", R"({"components": [{"type": "NetworkView"}]})");
        UseRooms(content_.store);
    }
    // IsQuestFinished is static and one test puts a lambda in it. Clearing it here keeps the
    // lambda from reaching the next test, even when an ASSERT ends the body early.
    ~TravelRoomTest() override { TransitionPoint::IsQuestFinished = nullptr; }

    WarpPoint& MakeWarpPoint() {
        auto& object = Lasting().CreateObject("Warp");
        auto& point = object.AddComponent<WarpPoint>();
        point.moveToSceneName = "Sector13";
        point.Init(transaction_, inventory_);
        return point;
    }
    TransitionPoint& MakeEntrance() {
        auto& object = Lasting().CreateObject("Hatch");
        auto& panel = object.CreateChild("Panel").AddComponent<engine::UiImage>();
        auto& entrance = object.AddComponent<TransitionPoint>();
        entrance.shelterLocation = &object.CreateChild("Spot");
        entrance.loadingPanel = &panel;
        return entrance;
    }
    // The whole line as shown: the red tag, then the localized text, with no closing tag. The
    // tests compare it for equality, not as a part of a longer line.
    std::string Refusal() const { return "<color=red>" + L::Localize("DescWords.NeedToDisconnect"); }
};

TEST_F(TravelRoomTest, WarpPointsAndTheShelterEntranceGoAtOnceInAConnectedGame) {
    EngineOpensOtherJoins();
    const engine::Ref<WarpPoint> point(&MakeWarpPoint());
    // Taken while the point still exists, since its owner can only be reached through it. The Refs
    // turn false when their targets go, where a plain reference would dangle.
    const engine::Ref<engine::SceneObject> object(&point->Owner());
    const engine::Ref<TransitionPoint> entrance(&MakeEntrance());
    Frame();
    Frame();
    EXPECT_FALSE(point);
    EXPECT_FALSE(entrance);
    EXPECT_TRUE(object);  // the object stays, its interaction goes
}

TEST_F(TravelRoomTest, APointFromBeforeTheConnectionRefusesOnlineAndStaysSpent) {
    testing_support::ShownLog log(engine_, *scene_);
    // Both are made and started offline, so they outlive the connection that follows. In the test
    // above the connection comes first and they are removed.
    WarpPoint& point = MakeWarpPoint();
    TransitionPoint& entrance = MakeEntrance();
    TransitionPoint::IsQuestFinished = [](std::string_view) { return true; };
    Advance(3.2);
    // Checked before going online, so that the refusal below cannot be confused with a point that
    // was not ready yet.
    ASSERT_TRUE(point.isReady);
    EngineOpensOtherJoins();

    point.Use(character_);
    Advance(1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{Refusal()});
    EXPECT_TRUE(point.isAlreadyUsed);
    EXPECT_TRUE(rooms_->InRoom());
    EXPECT_EQ(changes_, 0);

    // The call only begins the disconnection, so the test waits for its end before it tries the
    // point offline.
    rooms_->Disconnect();
    ASSERT_TRUE(Until([&] { return !rooms_->IsConnected(); }));
    point.Use(character_);  // spent: not even offline
    Advance(1);
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(log.Lines().size(), 1u);

    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnected(); }));
    // A known position away from the origin, so that a move by the entrance would show in the
    // comparison after five seconds.
    character_->Owner().SetPosition({7, 7});
    entrance.Use(character_);
    EXPECT_FALSE(TransitionPoint::IsPressed());  // stays free for later
    Advance(5);
    EXPECT_EQ(character_->Owner().Position(), glm::vec2(7, 7));
}

TEST_F(TravelRoomTest, TheGuideRefusesAPlayerOnline) {
    testing_support::ShownLog log(engine_, *scene_);
    auto& panel = Lasting().CreateObject("GuidePanel");
    // Hidden beforehand, so an active panel at the end could only mean that the guide had opened
    // it.
    panel.SetActive(false);
    auto& controller = Lasting().CreateObject("Dialogues").AddComponent<DialogueController>();
    controller.guideDialogue = &panel;
    auto& guide = Lasting().CreateObject("Guide").AddComponent<DialogueInterraction>();
    guide.Init(&controller);
    stats_->characterLevel = 3;
    EngineOpensOtherJoins();
    guide.Use(character_);
    Advance(0.1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{Refusal()});
}

TEST_F(TravelRoomTest, AnAdInARoomHandsOverLeavesAndLoadsTheSectorOffline) {
    engine::Analytics analytics(Folder());
    engine_.ProjectContext().Bind(analytics);
    auto& ads = Lasting().CreateObject("Ads").AddComponent<AdsController>();
    auto& root = Lasting().CreateObject("Travel");
    // The menu stays inactive while it gets its services and its sector, and is shown just before
    // the ad completes.
    root.SetActive(false);
    auto& menu = root.AddComponent<LocationChooseMenu>();
    menu.Init(transaction_, inventory_);
    menu.SelectedLocation = "Sector_13";
    EngineOpensOtherJoins();
    engine::NetworkView* mine = rooms_->Instantiate("crate", {0, 0})->GetComponent<engine::NetworkView>();
    Serve(20);
    // Read while still in the room: the first of the other players is the one expected to receive
    // the crate.
    const int heir = rooms_->PlayerListOthers().front()->number;
    stats_->Bruble.SetValue(10);

    root.SetActive(true);
    ads.OnRewardedAdCompleted.Raise();
    // Checked straight after the event, with no frame between: the handover happens inside the
    // handler, while this client is still connected.
    EXPECT_EQ(mine->OwnerNumber(), heir);
    ASSERT_TRUE(Until([&] { return !rooms_->IsConnected(); }));
    Advance(1);
    EXPECT_EQ(changes_, 1);
    // The location key has an underscore, the scene stored for it has none.
    EXPECT_EQ(CurrentKey(), "Sector_13");
    EXPECT_EQ(StoredScene(), "Sector13");
    // Still the 10 set before the ad, so this journey cost nothing.
    EXPECT_FLOAT_EQ(stats_->Bruble.Value(), 10);
    const std::string lines = Folder().ReadText(analytics.File());
    EXPECT_NE(lines.find(LocationChooseMenu::kAdTravelEvent), std::string::npos) << lines;
    // The analytics object is a local of this test, so its binding is dropped before it goes out
    // of scope.
    engine_.ProjectContext().Clear();
}

}  // namespace
}  // namespace greyfen
