// The game scene's HUD with real content and real input: the controls a thumb reaches, and the PDA that the
// inventory button opens and its close button (or Escape) shuts.
#include "pilot/pilot.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/items/item_rarity_colors.h"
#include "model/stats/formula_stat.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

namespace {

pilot::PilotOptions GameScene() {
    pilot::PilotOptions options;
    options.contentDir = GREYFEN_CONTENT_DIR;
    options.extraContentDir = GREYFEN_TEST_CONTENT_DIR;
    options.scene = "Game";
    return options;
}

std::set<std::string> Reachable(pilot::Pilot& pilot) {
    std::set<std::string> names;
    for (const auto& control : pilot.Controls())
        if (control.reachable) names.insert(control.name);
    return names;
}

TEST(HudPlaythrough, TheHudOffersItsControlsAndThePdaOpensAndClosesOverIt) {
    pilot::Pilot pilot(GameScene());
    pilot.Wait(0.5);
    const auto hud = Reachable(pilot);
    for (const char* control : {"Joystick", "RunButton", "InventoryButton", "CameraViewButton", "MiniMapButton"})
        EXPECT_TRUE(hud.count(control)) << control;
    // The hands are empty: nothing to fire or reload.
    EXPECT_FALSE(hud.count("FireButton"));
    EXPECT_FALSE(hud.count("ReloadButton"));
    EXPECT_FALSE(hud.count("Use"));  // nothing to use nearby
    EXPECT_FALSE(hud.count("Close"));

    pilot.Tap("InventoryButton");
    const auto pda = Reachable(pilot);
    EXPECT_TRUE(pda.count("Close"));
    EXPECT_TRUE(pda.count("Statistics"));
    EXPECT_FALSE(pda.count("InventoryButton"));

    pilot.Tap("Tabs/Statistics");
    const greyfen::UIGlobalController* board = greyfen::UIGlobalController::Instance();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->statisticPanel->ActiveSelf());
    EXPECT_FALSE(board->inventoryUI->ActiveSelf());

    pilot.Key("Escape");
    const auto back = Reachable(pilot);
    EXPECT_TRUE(back.count("InventoryButton"));
    EXPECT_FALSE(back.count("Close"));
}

int HeardPress(pilot::Pilot& pilot) {
    const nlohmann::json started = pilot.State("sounds");
    return started.contains("game/interface/Press") ? started["game/interface/Press"].get<int>() : 0;
}

// Buttons that open or shut a window click under the thumb; the PDA's tabs click on their own when it opens.
TEST(HudPlaythrough, TheWindowButtonsClickWhenPressed) {
    pilot::Pilot pilot(GameScene());
    pilot.Wait(0.5);
    for (const char* button : {"MiniMapButton", "Panels/MiniMap", "InventoryButton", "PDACanvas/Device/Close"}) {
        const int before = HeardPress(pilot);
        pilot.Tap(button);
        pilot.Wait(0.1);
        EXPECT_EQ(HeardPress(pilot), before + 1) << button;
    }
}

TEST(HudPlaythrough, TheGameSceneCarriesTheRarityColoursThatCardsAndPopupsTakeTheirTintFrom) {
    pilot::Pilot pilot(GameScene());
    pilot.Wait(0.2);
    const greyfen::ItemRarityColors* colours = greyfen::ItemRarityColors::singleton();
    ASSERT_NE(colours, nullptr);
    EXPECT_NE(colours->GetRarityColor("Rare"), colours->GetRarityColor("Common"));
    EXPECT_NE(colours->GetColorPerk("Luck"), colours->GetColorPerk("Vitality"));
}

// The player's own character carries the ring of its see distance, drawn round it at that radius.
TEST(HudPlaythrough, TheCharacterIsRingedByItsSeeDistance) {
    pilot::PilotOptions options;
    options.contentDir = GREYFEN_CONTENT_DIR;
    pilot::Pilot pilot(options);
    std::ostringstream answer;
    ASSERT_TRUE(pilot.Execute("enter Ringo", answer));
    ASSERT_FALSE(pilot.LastFailed()) << answer.str();
    pilot.Wait(0.5);
    const greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    ASSERT_NE(character, nullptr);
    const engine::SceneObject* ring = character->Owner().Find("SeeRadius");
    ASSERT_NE(ring, nullptr);
    const auto* line = ring->GetComponent<engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Enabled());
    const greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    ASSERT_TRUE(stats && stats->SeeDistance());
    const float radius = stats->SeeDistance()->Value();
    ASSERT_GT(radius, 0);
    ASSERT_GT(line->Points().size(), 2u);
    EXPECT_NEAR(line->Points().front().x, radius, 1e-3);
    EXPECT_NEAR(glm::length(line->Points()[line->Points().size() / 4]), radius, 1e-3);
}

}  // namespace
