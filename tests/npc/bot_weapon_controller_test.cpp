/*
 * Checks that a bot's hands take up a weapon rig, give it back, and are emptied by the doll when
 * the weapon leaves the body. A rig is found by item name and handed to SwapCurrentWeapon, after
 * which HeldWeapon reports it. The doll compares the held weapon with the body's items whenever it
 * is dressed again, and clears the hands if nothing matches. It reaches the hands either as its
 * child or through a field set by hand, and both ways are covered.
 */
#include "npc/bots/bot_weapon_controller.h"
#include "model/items/weapon.h"
#include "player/appearance/npc_customize.h"
#include "player/weapon_views/weapon_prefab.h"
#include "player/weapon_views/weapon_views_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace greyfen {
namespace {

class BotWeaponControllerTest : public testing_support::WeaponViewsTest {
protected:
    BotWeaponControllerTest() {
        engine::SceneObject& hands = scene_->CreateObject("Hands");
        flash = &hands.CreateChild("Flash");
        controller = &hands.AddComponent<BotWeaponController>();
        // Assigned before the frame runs, so the controller already has its flash when it starts.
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
    // The flash is moved under the rig to sit at the muzzle. It therefore has to return to the
    // hands when the weapon goes, or it would vanish together with the rig.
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

TEST_F(BotWeaponControllerTest, TheDollEmptiesTheHandsWhenTheBodyNoLongerCarriesTheHeldKindOfWeapon) {
    // The doll above the hands, dressed again from the body's items as the loot changes.
    engine::SceneObject& body = scene_->CreateObject("Body");
    // The hands are placed under the body before the doll's first frame, so it can find them as
    // its child; no field is set here.
    controller->Owner().SetParent(&body);
    auto& doll = body.AddComponent<NPCCustomize>();
    Frame();
    const std::shared_ptr<Item> rifle = WeaponCopy("rifle");
    const std::shared_ptr<Item> pistol = WeaponCopy("pistol");
    struct Case {
        const char* what;
        const char* held;
        std::vector<std::shared_ptr<Item>> items;
        bool kept;
    } cases[] = {
        {"the rifle still on the body", "Rifle", {pistol, rifle}, true},
        {"the rifle taken, a pistol left", "Rifle", {pistol}, false},
        {"everything taken", "Pistol", {}, false},
        {"the pistol still on the body", "Pistol", {pistol}, true},
    };
    // All cases share one pair of hands, so each begins by arming them again, whether the last
    // case left them full or empty.
    for (const Case& c : cases) {
        // No item is passed with the rig, so the doll cannot match the held weapon to the body's
        // items by identity; it has to go by the kind of weapon.
        controller->SwapCurrentWeapon(controller->FindRig(c.held), nullptr);
        ASSERT_NE(controller->HeldWeapon(), nullptr) << c.what;
        doll.UpdateNPCEquipment(c.items);
        Frame();
        EXPECT_EQ(controller->HeldWeapon() != nullptr, c.kept) << c.what;
    }
}

TEST_F(BotWeaponControllerTest, TheDollEmptiesItsAuthoredHandsThoughTheyAreNoChildOfIt) {
    auto& doll = scene_->CreateObject("Body").AddComponent<NPCCustomize>();
    // Must be set before the frame, because these hands are not below the body and could not be
    // found there.
    doll.botWeaponController = controller;
    Frame();
    controller->SwapCurrentWeapon(controller->FindRig("Rifle"), nullptr);
    ASSERT_NE(controller->HeldWeapon(), nullptr);
    doll.UpdateNPCEquipment({WeaponCopy("pistol")});
    Frame();
    EXPECT_EQ(controller->HeldWeapon(), nullptr);
}

}  // namespace
}  // namespace greyfen
