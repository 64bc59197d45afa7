// The game scene's one-a-scene services: a second one in the same scene removes itself, but the one of a game
// scene loaded anew (as going online loads it) takes over from the one of the scene that it replaces.
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/cooldown_handler.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/drops/drop_item_menu.h"
#include "inventory/drops/drop_manager.h"
#include "online/exits/exit_button.h"
#include "player/combat/camera_shake.h"
#include "player/death/respawn_handle_ui.h"
#include "support/engine_fixture.h"
#include "ui/quests/quest_dialogue.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/camera/camera_view_changer.h"
#include "world/locations/current_location_manager.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class SceneServicesTest : public testing_support::EngineTest {
protected:
    /// A second one in the same scene removes itself, unless it is one that only stands aside.
    template <class T>
    void ExpectOneAScene(bool secondRemovesItself = true) {
        auto& first = scene_->CreateObject("First").AddComponent<T>();
        Frame();
        ASSERT_EQ(T::Instance(), &first);
        const auto again = scene_->CreateObject("Again").AddComponent<T>().Id();
        Frame();
        EXPECT_EQ(T::Instance(), &first);
        if (secondRemovesItself) {
            EXPECT_EQ(engine::Object::Find(again), nullptr) << "a second one in the same scene stayed";
        }

        // The scene is loaded anew: the new one is built while the old one is still being unloaded.
        engine_.Scenes().Unload(*scene_);
        scene_ = &engine_.Scenes().CreateScene("Next");
        const auto next = scene_->CreateObject("Next").AddComponent<T>().Id();
        Frame();
        ASSERT_NE(engine::Object::Find(next), nullptr) << "the new scene's one removed itself";
        EXPECT_EQ(T::Instance(), engine::Object::Find(next));
        engine_.Scenes().Unload(*scene_);
        scene_ = &engine_.Scenes().CreateScene("Test");
        Frame();
    }
};

TEST_F(SceneServicesTest, TheOneOfAGameSceneLoadedAnewTakesOver) {
    {
        SCOPED_TRACE("the inventory");
        ExpectOneAScene<CharacterInventory>();
    }
    {
        SCOPED_TRACE("the drag manager");
        ExpectOneAScene<DragAndDropManager>();
    }
    {
        SCOPED_TRACE("the drop dialog");
        ExpectOneAScene<DropItemMenu>();
    }
    {
        SCOPED_TRACE("the amount dialog");
        ExpectOneAScene<ItemSeparationMenu>();
    }
    {
        SCOPED_TRACE("the cooldown handler");
        ExpectOneAScene<CooldownHandler>();
    }
    {
        SCOPED_TRACE("the respawn panel");
        ExpectOneAScene<RespawnHandleUI>();
    }
    {
        SCOPED_TRACE("the exit");
        ExpectOneAScene<ExitButton>();
    }
    {
        SCOPED_TRACE("the camera's shake");
        ExpectOneAScene<CameraShake>();
    }
    {
        SCOPED_TRACE("the zoom");
        ExpectOneAScene<CameraViewChanger>();
    }
    {
        SCOPED_TRACE("the drop manager");
        ExpectOneAScene<DropManager>(false);
    }
    {
        SCOPED_TRACE("the quest dialogue");
        ExpectOneAScene<QuestDialogue>();
    }
}

TEST_F(SceneServicesTest, TheContainerWindowOfAGameSceneLoadedAnewTakesOver) {
    // The switchboard settles the window when it comes on: a second window of the same scene removes itself.
    const auto hud = [&](const char* name) -> StashUI& {
        engine::SceneObject& canvas = scene_->CreateObject(name);
        canvas.SetActive(false);  // wired before it comes on, as a loaded scene is
        auto& window = canvas.CreateChild("Stash").AddComponent<StashUI>();
        canvas.AddComponent<UIGlobalController>().StashUI = &window;
        canvas.SetActive(true);
        return window;
    };
    StashUI& first = hud("HUD");
    Frame();
    ASSERT_EQ(StashUI::Instance(), &first);
    auto& second = scene_->CreateObject("Again").AddComponent<StashUI>();
    second.Init();  // as a switchboard does when it comes on
    const auto again = second.Id();
    Frame();
    EXPECT_EQ(StashUI::Instance(), &first);
    EXPECT_EQ(engine::Object::Find(again), nullptr) << "a second window in the same scene stayed";

    // The scene is loaded anew: its window is built while the old one is still being unloaded, and serves.
    engine_.Scenes().Unload(*scene_);
    scene_ = &engine_.Scenes().CreateScene("Next");
    const auto next = hud("HUD").Id();
    Frame();
    ASSERT_NE(engine::Object::Find(next), nullptr) << "the new scene's window removed itself";
    EXPECT_EQ(StashUI::Instance(), engine::Object::Find(next));
}

TEST_F(SceneServicesTest, TheLocationManagerOfAGameSceneLoadedAnewTakesOverAndKeepsTheWorldServicesBesideIt) {
    // Under the game scene's root, as the game authors it: a root manager would be kept across loads.
    engine::SceneObject& world = scene_->CreateObject("Game").CreateChild("World");
    auto& first = world.AddComponent<CurrentLocationManager>();
    world.AddComponent<CooldownHandler>();
    Frame();
    ASSERT_EQ(CurrentLocationManager::Instance(), &first);
    first.LostConnection = true;
    first.HasMovedByWarpPoint = true;

    // A second world in the same scene goes, services and all.
    const auto again = scene_->CreateObject("Again").AddComponent<CurrentLocationManager>().Id();
    Frame();
    EXPECT_EQ(CurrentLocationManager::Instance(), &first);
    EXPECT_EQ(engine::Object::Find(again), nullptr);

    // The scene is loaded anew: the new world keeps its cooldown handler and its manager serves, knowing what the
    // old one knew.
    engine_.Scenes().Unload(*scene_);
    scene_ = &engine_.Scenes().CreateScene("Next");
    engine::SceneObject& next = scene_->CreateObject("Game").CreateChild("World");
    const auto manager = next.AddComponent<CurrentLocationManager>().Id();
    const auto cooldowns = next.AddComponent<CooldownHandler>().Id();
    Frame();
    ASSERT_NE(engine::Object::Find(manager), nullptr) << "the new world removed itself";
    EXPECT_EQ(CurrentLocationManager::Instance(), engine::Object::Find(manager));
    EXPECT_EQ(CooldownHandler::Instance(), engine::Object::Find(cooldowns));
    EXPECT_TRUE(CurrentLocationManager::Instance()->LostConnection);
    EXPECT_TRUE(CurrentLocationManager::Instance()->HasMovedByWarpPoint);
}

}  // namespace
}  // namespace greyfen
