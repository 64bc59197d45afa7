// The gun in the camp with real content: a rifle taken into the hands fires at the training dummy while the
// character walks, with its sound and the "-N" over the dummy, runs dry, reloads, and jams when worn.
#include "pilot/pilot.h"
#include "pilot/showcase/gun_showcase.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/dummy.h"
#include "player/combat/weapon_shoot.h"
#include "player/spawn/player_factory.h"
#include "player/weapon_views/weapon_flame.h"

#include <gtest/gtest.h>

namespace {

pilot::PilotOptions TitleFirst() {
    pilot::PilotOptions options;
    options.contentDir = GREYFEN_CONTENT_DIR;
    options.scene = "Title";
    return options;
}

TEST(GunPlaythrough, ARifleFiresAtTheDummyRunsDryReloadsAndJamsWhenWorn) {
    pilot::Pilot pilot(TitleFirst());
    pilot::ArmInCamp(pilot);
    greyfen::Character* character = greyfen::PlayerFactory::LocalCharacter();
    ASSERT_NE(character, nullptr);
    greyfen::ActiveTool* hands = character->ActiveTool.Get();
    ASSERT_NE(hands, nullptr);
    ASSERT_TRUE(hands->tool);
    greyfen::Weapon& rifle = *hands->tool;
    auto* dummy = pilot.GetGame().GetEngine().Scenes().FindComponent<greyfen::Dummy>();
    ASSERT_NE(dummy, nullptr);

    auto* flame = character->Owner().GetComponentInChildren<greyfen::WeaponFlame>();
    ASSERT_NE(flame, nullptr);
    pilot.Stick(0, 1, 0);
    pilot.Hold("FireButton");
    int flashesSeen = 0;
    for (int look = 0; look < 30; ++look) {
        pilot.Wait(0.05);
        if (flame->flameSprite->GetColor().a > 0) ++flashesSeen;
    }
    pilot.Release("FireButton");
    pilot.ReleaseStick();
    EXPECT_LT(rifle.Ammo.x, rifle.Ammo.y);
    EXPECT_GT(flashesSeen, 0) << "the muzzle flash never showed while firing";
    EXPECT_LT(dummy->npcStats->Health()->CurrentValue(), greyfen::Dummy::kMaxHealth);
    EXPECT_NE(pilot.State("sounds").dump().find("rifle_shot"), std::string::npos) << pilot.State("sounds").dump();

    // Run dry: the last round starts a reload from the bag's box.
    rifle.Ammo.x = 1;
    pilot.Wait(0.5);
    pilot.Hold("FireButton");
    pilot.Wait(0.6);
    pilot.Release("FireButton");
    EXPECT_FALSE(hands->WeaponShoot->canShoot);
    pilot.Wait(2.2);
    EXPECT_FLOAT_EQ(rifle.Ammo.x, rifle.Ammo.y);
    EXPECT_NE(pilot.State("sounds").dump().find("reloadGP"), std::string::npos) << pilot.State("sounds").dump();

    // Worn to nothing, it jams on most pulls.
    rifle.Durability = 1;
    int jams = 0;
    for (int pull = 0; pull < 12; ++pull) {
        const float before = rifle.Ammo.x;
        pilot.Tap("FireButton");
        pilot.Wait(0.3);
        if (!hands->WeaponShoot->IsFiring() && rifle.Ammo.x == before - 1) ++jams;
    }
    EXPECT_GT(jams, 3);
}

}  // namespace
