#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/net/network_view.h"
#include "engine/physics/circle_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "player/targets/interaction_observe.h"
#include "support/engine_fixture.h"
#include "support/room_fixture.h"
#include "ui/hud/buttons_manager.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
    void OnSelected() override {}
    void OnDeselected() override {}
    ::greyfen::InteractionType InteractionType() const override { return InteractionType::regular; }
    void SetInteractionType(::greyfen::InteractionType) override {}

    int priority = 1;
};

engine::ComponentRegistry& Registry() {
    static engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry made;
        made.Register<engine::NetworkView>("NetworkView");
        made.Register<InteractionObserve>("InteractionObserve");
        return made;
    }();
    return registry;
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
        hud.SetActive(false);
        auto& board = hud.AddComponent<UIGlobalController>();
        auto& buttons = hud.AddComponent<ButtonsManager>();
        run = &hud.CreateChild("Run");
        buttons.runButton = &run->AddComponent<engine::Button>();
        board.buttonsManager = &buttons;
        hud.SetActive(true);
        // Whatever the order of the scan, the second crate replaces the first: nearer, or of higher priority.
        MakeCrate("Far", {2, 0}, 2);
        MakeCrate("Near", {0, 1}, 1);
        Frame();
    }

    void MakeCrate(const std::string& name, glm::vec2 at, int priority) {
        auto& object = scene_->CreateObject(name);
        object.SetPosition(at);
        object.AddComponent<Crate>().priority = priority;
        object.AddComponent<engine::CircleCollider>().SetRadius(0.2f);
    }

    testing_support::ContentFolder content_;
    engine::AssetStore store_;
    engine::SceneObject* run = nullptr;
};

TEST_F(RemoteObserverTest, AnotherPlayersCopyNeverPointsThisClientsInteractionButton) {
    OtherOpens();
    const std::int64_t theirs = OtherMakes("peer");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    auto* observer = view->Owner().GetComponent<InteractionObserve>();
    ASSERT_NE(observer, nullptr);

    run->SetActive(true);
    EXPECT_NE(observer->GetClosestTarget(), nullptr);
    EXPECT_TRUE(run->ActiveSelf());  // untouched: the button is not this copy's

    engine::SceneObject* mine = rooms_->Instantiate("peer", {});
    ASSERT_NE(mine, nullptr);
    run->SetActive(true);
    EXPECT_NE(mine->GetComponent<InteractionObserve>()->GetClosestTarget(), nullptr);
    EXPECT_FALSE(run->ActiveSelf());  // this client's own observer hands its choice to the button
}

}  // namespace
}  // namespace greyfen
