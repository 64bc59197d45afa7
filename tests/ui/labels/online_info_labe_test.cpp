/*
 * Runs a networked creature template through a room and checks when its label writes over the
 * authored texts. The fixture writes the template, binds the component types its JSON names and
 * opens rooms on the same store. The test then makes the creature twice, once from another client
 * and once from the engine itself, and reads both children's texts after each label has started.
 */
#include "ui/labels/online_info_labe.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "npc/npc.h"
#include "player/stats/base_stats.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace greyfen {
namespace {

/// A creature's stat block as far as the label reads it: an authored level.
class TestNpcStats final : public BaseStats {
public:
    // The template's "level" lands here; a template without it keeps the default of 1.
    static void Describe(engine::Schema<TestNpcStats>& schema) { schema.Optional("level", &TestNpcStats::level); }
    std::string Name() const override { return "Snork"; }
    void SetName(std::string) override {}
    StatsSystem::Requirement* Health() const override { return nullptr; }
    StatsSystem::FormulaStat* SeeDistance() const override { return nullptr; }
    StatsSystem::FormulaStat* Regeneration() const override { return nullptr; }
    StatsSystem::FormulaStat* MoveSpeed() const override { return nullptr; }
    int level = 1;

protected:
    // Carries the authored number into the level stat as its base value, so the template's 12
    // reaches the label through the stat system.
    void OnCreate() override { Level()->SetBaseValue(static_cast<float>(level)); }
};

engine::ComponentRegistry& Registry() {
    return testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<engine::UiText>("UiText");
        made.Register<TestNpcStats>("TestNpcStats");
        made.Register<NPC>("NPC");
        made.Register<OnlineInfoLabe>("OnlineInfoLabe");
    });
}

class OnlineInfoLabeTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    OnlineInfoLabeTest() : store_(content_.Root()) {
        // The NPC, its stats and the label share one object, with the two texts as children.
        // "Level" starts as "authored" and "Name" has no text, so a label that wrote to either
        // would show.
        content_.Write("templates/net/snork.json", R"({"components": [
            {"type": "NetworkView"}, {"type": "TestNpcStats", "level": 12}, {"type": "NPC"},
            {"type": "OnlineInfoLabe", "npc": ".", "textLvl": "Level", "textName": "Name"}],
          "children": [{"name": "Level", "components": [{"type": "UiText", "text": "authored"}]},
                       {"name": "Name", "components": [{"type": "UiText"}]}]})");
        engine_.ProjectContext().Bind(Registry());
        UseRooms(store_);
    }

    // Dereferences both lookups unchecked, so the child must exist and carry a UiText.
    static engine::UiText& Text(engine::SceneObject& object, const char* child) {
        return *object.Find(child)->GetComponent<engine::UiText>();
    }

    // Must stay declared before store_, whose initialiser reads content_.Root(): members are built
    // in declaration order.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
};

TEST_F(OnlineInfoLabeTest, ACopyOfAnotherClientsNpcShowsItsLevelAndNameItsOwnCopyDoesNot) {
    // Another player drives a creature in the room.
    OtherOpens();
    const std::int64_t snork = OtherMakes("snork");
    EngineJoins();
    engine::NetworkView* view = nullptr;
    // The view is null until the creature arrives, so each poll looks it up again and tests it
    // before asking whether the label has started.
    ASSERT_TRUE(Until([&] {
        view = rooms_->FindView(snork);
        return view && view->Owner().GetComponent<OnlineInfoLabe>()->Started();
    }));
    EXPECT_FALSE(view->IsMine());
    EXPECT_EQ(Text(view->Owner(), "Level").Text(), "12");
    // The expected name is the scene object's, not the "Snork" that the stats return.
    EXPECT_EQ(Text(view->Owner(), "Name").Text(), view->Owner().Name());

    // The engine's own creature: its label is left as authored.
    engine::SceneObject* own = rooms_->Instantiate("snork", {});
    ASSERT_NE(own, nullptr);
    // Waits for the start here too; otherwise untouched texts could just mean that the label had
    // not run yet.
    ASSERT_TRUE(Until([&] { return own->GetComponent<OnlineInfoLabe>()->Started(); }));
    EXPECT_EQ(Text(*own, "Level").Text(), "authored");
    EXPECT_EQ(Text(*own, "Name").Text(), "");
}

}  // namespace
}  // namespace greyfen
