/*
 * Checks that an interaction observer on a copy of another player's character still finds targets
 * but leaves this client's button and crates alone, while the client's own character does act on
 * both. The fixture writes a template with a network view and an observer, builds a small HUD and
 * sets two crates near the origin. Each test first takes the copy that arrives on joining a room,
 * then makes its own character from the same template for contrast.
 */
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "player/targets/interaction_observe.h"
#include "support/engine_fixture.h"
#include "support/lasting_registry.h"
#include "support/room_fixture.h"
#include "ui/hud/buttons_manager.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

/// A usable object of a given priority.
class Crate final : public engine::Component, public IInteractable {
public:
    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool) override {}
    int Priority() const override { return priority; }
    void Use(Character*) override {}
    bool NotInterractable() const override { return false; }
    void SetNotInterractable(bool) override {}
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return nullptr; }
    void OnSelected() override { ++selected; }
    void OnDeselected() override { ++deselected; }
    ::greyfen::InteractionType InteractionType() const override { return InteractionType::regular; }
    void SetInteractionType(::greyfen::InteractionType) override {}

    int priority = 1;
    // The two counts only grow, so a mark that was set and taken off again still shows in their
    // sum.
    int selected = 0;
    int deselected = 0;
};

engine::ComponentRegistry& Registry() {
    return testing_support::LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<engine::NetworkView>("NetworkView");
        // The names given here have to match the "type" strings in peer.json below.
        made.Register<InteractionObserve>("InteractionObserve");
    });
}

class RemoteObserverTest : public testing_support::RoomTest<testing_support::EngineTest> {
protected:
    RemoteObserverTest() : store_(content_.Root()) {
        content_.Write("templates/net/peer.json",
                       R"({"components": [{"type": "NetworkView"},
                                          {"type": "InteractionObserve", "networkView": ".#NetworkView"}]})");
        engine_.ProjectContext().Bind(Registry());
        UseRooms(store_);

        auto& hud = scene_->CreateObject("HUD");
        // Kept inactive while the components are added and wired, so that both have their pointers
        // before the HUD becomes active.
        hud.SetActive(false);
        auto& board = hud.AddComponent<UIGlobalController>();
        auto& buttons = hud.AddComponent<ButtonsManager>();
        run = &hud.CreateChild("Run");
        buttons.runButton = &run->AddComponent<engine::Button>();
        board.buttonsManager = &buttons;
        hud.SetActive(true);
        // Whatever the order of the scan, the second crate replaces the first: nearer, or of higher priority.
        MakeCrate("Far", {2, 0}, 2);
        // Seen from the origin, Far is 2 away with priority 2 and Near 1 away with priority 1. Met
        // after Far, Near wins as 1 < 2; met after Near, Far wins as 2 > 1. The final choice thus
        // depends on the scan, and the tests ask only that there is one.
        MakeCrate("Near", {0, 1}, 1);
        Frame();
    }

    void MakeCrate(const std::string& name, glm::vec2 at, int priority) {
        auto& object = scene_->CreateObject(name);
        object.SetPosition(at);
        Crate& crate = object.AddComponent<Crate>();
        crate.priority = priority;
        crates.push_back(&crate);
        object.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
    }

    // Has to stay declared before store_, whose initialiser reads its root.
    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    /// The interaction observer of the copy of a character that another player made, once this client has joined.
    InteractionObserve* TheirObserver() {
        // The other player makes the object before this client joins, so the copy comes with the
        // joining. The result is null when no copy or no observer came, which callers have to
        // check.
        OtherOpens();
        const std::int64_t theirs = OtherMakes("peer");
        EngineJoins();
        engine::NetworkView* view = CopyOf(theirs);
        return view ? view->Owner().GetComponent<InteractionObserve>() : nullptr;
    }

    engine::SceneObject* run = nullptr;
    std::vector<Crate*> crates;
};

TEST_F(RemoteObserverTest, AnotherPlayersCopyNeverPointsThisClientsInteractionButton) {
    InteractionObserve* observer = TheirObserver();
    ASSERT_NE(observer, nullptr);

    run->SetActive(true);
    // A found crate proves that the button is left alone on purpose, not because the scan was
    // empty.
    EXPECT_NE(observer->GetClosestTarget(), nullptr);
    EXPECT_TRUE(run->ActiveSelf());  // untouched: the button is not this copy's

    engine::SceneObject* mine = rooms_->Instantiate("peer", {});
    ASSERT_NE(mine, nullptr);
    run->SetActive(true);
    EXPECT_NE(mine->GetComponent<InteractionObserve>()->GetClosestTarget(), nullptr);
    EXPECT_FALSE(run->ActiveSelf());  // this client's own observer hands its choice to the button
}

TEST_F(RemoteObserverTest, AnotherPlayersCopyMarksNothingOnThisClient) {
    InteractionObserve* observer = TheirObserver();
    ASSERT_NE(observer, nullptr);
    const auto marks = [this] {
        int count = 0;
        for (const Crate* crate : crates) count += crate->selected + crate->deselected;
        return count;
    };

    // The copy follows what stands near its player, and walks off again: no crate is marked or unmarked here.
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_NE(observer->CurrentTarget(), nullptr);
    // Far stands at x = 2, so from x = 40 it is 38 away and out of reach.
    observer->Owner().SetPosition({40, 0});
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_EQ(observer->CurrentTarget(), nullptr);
    EXPECT_EQ(marks(), 0);

    // This client's own character marks what it faces.
    ASSERT_NE(rooms_->Instantiate("peer", {}), nullptr);
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_GT(marks(), 0);
}

}  // namespace
}  // namespace greyfen
