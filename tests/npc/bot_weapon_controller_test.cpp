#include "npc/bots/bot_weapon_controller.h"
#include "player/weapon_views/weapon_prefab.h"
#include "player/weapon_views/weapon_views_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class BotWeaponControllerTest : public testing_support::WeaponViewsTest {
protected:
    BotWeaponControllerTest() {
        engine::SceneObject& hands = scene_->CreateObject("Hands");
        flash = &hands.CreateChild("Flash");
        controller = &hands.AddComponent<BotWeaponController>();
        controller->muzzleFlash = flash;
        Frame();
    }
    engine::SceneObject* flash = nullptr;
    BotWeaponController* controller = nullptr;
};

TEST_F(BotWeaponControllerTest, TheHandsTakeTheRigOfTheWeaponAndLoseItWhenItIsTaken) {
    const auto rifle = WeaponCopy("rifle", /*sight=*/true);
    auto rig = controller->FindRig(rifle->itemName);
    ASSERT_NE(rig, nullptr);
    controller->SwapCurrentWeapon(rig, rifle.get());
    ASSERT_NE(controller->WeaponPrefab.Get(), nullptr);
    EXPECT_EQ(controller->HeldWeapon()->itemName, "Rifle");
    EXPECT_EQ(Shown(controller->WeaponPrefab->SightSprite.Get()), "sight");
    EXPECT_EQ(flash->Parent(), controller->WeaponPrefab->MuzzleFlashPosition.Get());

    controller->RemoveWeapon();  // looted from the body
    Frame();
    EXPECT_EQ(controller->HeldWeapon(), nullptr);
    EXPECT_EQ(flash->Parent(), &controller->Owner()) << "the muzzle flash went with the weapon";

    // With no weapon object left in the hands, the next rig simply becomes the current one.
    controller->SwapCurrentWeapon(controller->FindRig("Pistol"), nullptr);
    ASSERT_NE(controller->WeaponPrefab.Get(), nullptr);
    EXPECT_EQ(controller->HeldWeapon()->itemName, "Pistol");
    EXPECT_EQ(controller->weaponObject.Get(), &controller->WeaponPrefab->Owner());
}

}  // namespace
}  // namespace greyfen
