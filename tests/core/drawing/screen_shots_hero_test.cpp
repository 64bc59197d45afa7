/*
 * Checks that hiding the interface brings up the screenshot panel and that showing it again puts
 * the panel away.
 */
#include "core/drawing/screen_shots_hero.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace greyfen {
namespace {

using testing_support::EngineTest;

TEST_F(EngineTest, ScreenShotsHeroSwapsTheInterfaceAndTheScreenshotPanel) {
    auto& hero = scene_->CreateObject("Hero").AddComponent<ScreenShotsHero>();
    engine::SceneObject& interface = scene_->CreateObject("ControlCanvas");
    engine::SceneObject& panel = scene_->CreateObject("ScreenshotPanel");
    hero.panelUI = interface;
    hero.panel = panel;

    hero.HideInterface();
    EXPECT_FALSE(interface.ActiveSelf());
    EXPECT_TRUE(panel.ActiveSelf());
    // Starts from the state that the hiding left, so both objects have to change back.
    hero.ShowInterface();
    EXPECT_TRUE(interface.ActiveSelf());
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace greyfen
