/*
 * Drives a HealthBar through its creature's health and through remote calls, and reads the outcome
 * from the slider and from which objects are still active. The offline tests build the creature by
 * hand and hand stamped calls straight to its NetworkView, so that a sender can be tried without a
 * server. The room tests load a smaller creature from a template and count what a second client
 * hears from this one. In both, health enters through the Requirement that CreatureStats owns.
 */
#include "ui/labels/health_bar.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/slider.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "player/stats/base_stats.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace greyfen {
namespace {

/// A creature's stat block with only its health.
class CreatureStats final : public BaseStats {
public:
    CreatureStats()
        : maximum_([] { return 40.0f; }, {}),
          health_(std::make_unique<StatsSystem::Requirement>("Health", engine::Color::White(), maximum_, [] {})) {
        // The creature starts at full health, 40 of 40, which is what the bar is first expected to
        // show.
        health_->SetCurrentValue(40);
    }
    std::string Name() const override { return "Fen hound"; }
    void SetName(std::string) override {}
    StatsSystem::Requirement* Health() const override { return health_.get(); }
    // Null stands for a stat that this creature does not have; health is the only one that can be
    // read through a pointer here.
    StatsSystem::FormulaStat* SeeDistance() const override { return nullptr; }
    StatsSystem::FormulaStat* Regeneration() const override { return nullptr; }
    StatsSystem::FormulaStat* MoveSpeed() const override { return nullptr; }

private:
    // Has to stay above health_: members are built in this order and destroyed in reverse, so the
    // maximum is there before the Requirement that is given it and goes after it.
    StatsSystem::FormulaStat maximum_;
    std::unique_ptr<StatsSystem::Requirement> health_;
};

// An offline creature with the stats, the view and the bar on one object, and the name, the level
// and the slider on children. The bar has started by the time a test body runs.
class HealthBarTest : public testing_support::EngineTest {
protected:
    HealthBarTest() {
        RegisterAllComponents();  // remote calls find their methods through the registry
        auto& creature = scene_->CreateObject("Creature");
        stats_ = &creature.AddComponent<CreatureStats>();
        view_ = &creature.AddComponent<engine::NetworkView>();
        name_ = &creature.CreateChild("Name");
        level_ = &creature.CreateChild("Level");
        bar_ = &creature.AddComponent<HealthBar>();  // beside the view, which its calls reach
        // The slider gets a child object of its own, so that hiding the bar can leave the creature
        // itself active.
        bar_->slider = creature.CreateChild("Bar").AddComponent<engine::Slider>();
        bar_->stats = *stats_;
        bar_->nameBar = *name_;
        bar_->creatureLevel = *level_;
        Frame();  // starts
    }

    // These point into objects that the scene holds, so they own nothing and are good only while
    // the creature lives.
    CreatureStats* stats_ = nullptr;
    engine::NetworkView* view_ = nullptr;
    engine::SceneObject* name_ = nullptr;
    engine::SceneObject* level_ = nullptr;
    HealthBar* bar_ = nullptr;
};

// No frame runs between a change of health and the check after it, so the slider has to be updated
// within SetCurrentValue itself.
TEST_F(HealthBarTest, OfflineTheBarFollowsHealthAndGoesWithNameAndLevelAtZero) {
    EXPECT_EQ(bar_->slider->MaxValue(), 40);
    EXPECT_EQ(bar_->slider->Value(), 40);
    stats_->Health()->SetCurrentValue(25);
    EXPECT_EQ(bar_->slider->Value(), 25);
    EXPECT_TRUE(bar_->slider->Owner().ActiveSelf());
    stats_->Health()->SetCurrentValue(0);
    EXPECT_EQ(bar_->slider->Value(), 0);
    EXPECT_TRUE(bar_->Owner().ActiveSelf());  // the creature stays
    EXPECT_FALSE(bar_->slider->Owner().ActiveSelf());
    EXPECT_FALSE(name_->ActiveSelf());
    EXPECT_FALSE(level_->ActiveSelf());
}

// Dispatch is expected to return true for a dropped call as well, so its result does not tell
// whether the call was obeyed. The slider does: it goes 40, 40 (refused), 12, 12 (refused), 7.
TEST_F(HealthBarTest, OnlyTheCreaturesControllerSetsItsHealthOrHidesItsLabels) {
    const engine::NetArray health{engine::NetValue(12.0)};
    // Offline the controller is this client (number 0); a call stamped by another player is dropped.
    EXPECT_TRUE(view_->Dispatch("SetHealthRPC", health, {.sender = 3, .view = view_}));
    EXPECT_EQ(bar_->slider->Value(), 40);
    EXPECT_TRUE(view_->Dispatch("SetHealthRPC", health, {.sender = view_->ControllerNumber(), .view = view_}));
    EXPECT_EQ(bar_->slider->Value(), 12);
    // In a room, by the server's marks: the master while the owner was present did not drive the creature.
    const engine::NetArray later{engine::NetValue(7.0)};
    EXPECT_TRUE(view_->Dispatch("SetHealthRPC", later, {.sender = 3, .view = view_, .fromMaster = true}));
    EXPECT_EQ(bar_->slider->Value(), 12);
    // The sender is number 3 here as in the refused call before; only the mark differs, so in a
    // room the mark decides and not the number.
    EXPECT_TRUE(view_->Dispatch("SetHealthRPC", later, {.sender = 3, .view = view_, .fromController = true}));
    EXPECT_EQ(bar_->slider->Value(), 7);

    // The fall, likewise: only the controller's word hides the bar, the name and the level.
    const engine::CallInfo refused[] = {{.sender = 3, .view = view_},
                                        {.sender = 3, .view = view_, .fromMaster = true},
                                        {.sender = 3, .view = view_, .fromOwner = true}};
    // The refused calls have to come before the accepted one. Once the labels are hidden, a
    // wrongly obeyed call would change nothing that could be seen.
    for (const engine::CallInfo& info : refused) {
        EXPECT_TRUE(view_->Dispatch("ToggleInfoLabel", {}, info));
        EXPECT_TRUE(bar_->slider->Owner().ActiveSelf()) << "master " << info.fromMaster << ", owner " << info.fromOwner;
        EXPECT_TRUE(name_->ActiveSelf());
    }
    EXPECT_TRUE(view_->Dispatch("ToggleInfoLabel", {}, {.sender = 3, .view = view_, .fromController = true}));
    EXPECT_FALSE(bar_->slider->Owner().ActiveSelf());
    EXPECT_FALSE(name_->ActiveSelf());
    EXPECT_FALSE(level_->ActiveSelf());
}

// Registers just the four types that the hound template uses. Each string has to match a "type" in
// that template.
engine::ComponentRegistry& RoomRegistry() {
    return testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<engine::Slider>("Slider");
        made.Register<CreatureStats>("CreatureStats");
        made.Register<HealthBar>("HealthBar");
    });
}

// Two clients and a hound template; each test decides which of them drives the hound.
class HealthBarRoomTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    HealthBarRoomTest() : store_(content_.Root()) {
        // The bar finds its stats on its own object (".") and its slider on the child "Bar". The
        // name and level references are left out, so here a fall has the slider's object alone to
        // hide.
        content_.Write("templates/net/hound.json", R"({"components": [
            {"type": "NetworkView"}, {"type": "CreatureStats"},
            {"type": "HealthBar", "stats": ".", "slider": "Bar"}],
          "children": [{"name": "Bar", "components": [{"type": "Slider"}]}]})");
        engine_.ProjectContext().Bind(RoomRegistry());
        UseRooms(store_);
    }

    // Declared before store_, which the constructor opens on this folder's root.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
};

// This engine makes the hound and so drives it; CallsHeard gives what the other client received.
TEST_F(HealthBarRoomTest, TheDriverTellsTheTicksLatestHealthAndAFallOnce) {
    EngineOpensOtherJoins();
    engine::SceneObject* hound = rooms_->Instantiate("hound", {});
    ASSERT_NE(hound, nullptr);
    Serve(10);
    StatsSystem::Requirement& health = *hound->GetComponent<CreatureStats>()->Health();

    // Three hits within a tick: the others hear the last health alone.
    for (const float left : {30.0f, 22.0f, 15.0f}) health.SetCurrentValue(left);
    ASSERT_TRUE(Until([&] { return !CallsHeard("SetHealthRPC").empty(); }));
    // More rounds are served after the first call has arrived, so that a late second one would be
    // counted too.
    Serve(10);
    ASSERT_EQ(CallsHeard("SetHealthRPC").size(), 1u);
    EXPECT_EQ(CallsHeard("SetHealthRPC")[0]->arguments, (engine::NetArray{engine::NetValue(15.0)}));

    // The fall hides the labels once; shots into the body add no second call for later joiners.
    for (const float left : {0.0f, -5.0f, -9.0f}) {
        health.SetCurrentValue(left);
        // Unlike the three hits above, each shot is followed by served rounds, so a single call at
        // the end is not merely the result of shots coming together.
        Serve(8);
    }
    ASSERT_TRUE(Until([&] { return !CallsHeard("ToggleInfoLabel").empty(); }));
    Serve(10);
    EXPECT_EQ(CallsHeard("ToggleInfoLabel").size(), 1u);
}

// The roles are turned round: the other client makes the hound, and this engine joins later and
// holds a copy that it does not drive.
TEST_F(HealthBarRoomTest, AGuestsCopyThatFallsWaitsForTheDriversWordAndTellsNobody) {
    OtherOpens();
    const std::int64_t id = OtherMakes("hound");
    EngineJoins();
    engine::NetworkView* copy = CopyOf(id);
    ASSERT_NE(copy, nullptr);
    Serve(10);
    engine::Slider& slider = *copy->Owner().GetComponent<HealthBar>()->slider;

    // This copy's own count of the hits says 0; the hound has not fallen where it is driven.
    copy->Owner().GetComponent<CreatureStats>()->Health()->SetCurrentValue(0);
    // That nothing happens can only be checked after some rounds, in which a wrong hiding or a
    // wrong call would have had time to show.
    Serve(10);
    EXPECT_TRUE(slider.Owner().ActiveSelf());

    OtherCalls(id, "ToggleInfoLabel", engine::protocol::CallTarget::allBuffered);
    ASSERT_TRUE(Until([&] { return !slider.Owner().ActiveSelf(); }));
    Serve(10);
    EXPECT_TRUE(CallsHeard("ToggleInfoLabel").empty()) << "the guest told a fall for everybody";
}

}  // namespace
}  // namespace greyfen
