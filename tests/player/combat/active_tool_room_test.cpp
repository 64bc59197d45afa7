#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "inventory/item_slot.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/combat_fixture.h"
#include "player/combat/reticle.h"
#include "support/room_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The local character in a room, and this client's copy of another player's character with hands of its own.
class RemoteToolTest : public testing_support::RoomTest<testing_support::CombatTest> {
protected:
    RemoteToolTest() {
        RegisterAllComponents();
        content.Write("templates/net/remote_player.json", R"({"components": [{"type": "NetworkView"},
            {"type": "Character", "ActiveTool": ".#ActiveTool"},
            {"type": "ActiveTool", "character": ".", "WeaponShoot": ".#WeaponShoot",
             "activeToolWeaponSprite": "Hands#SpriteRenderer"}, {"type": "WeaponShoot"}],
            "children": [{"name": "Hands", "components": [{"type": "SpriteRenderer"}]},
              {"name": "Reticle", "components": [{"type": "Reticle", "upper": "Reticle/Up", "lower": "Reticle/Down",
                 "upperRenderer": "Reticle/Up#SpriteRenderer", "lowerRenderer": "Reticle/Down#SpriteRenderer"}],
               "children": [{"name": "Up", "components": [{"type": "SpriteRenderer"}]},
                            {"name": "Down", "components": [{"type": "SpriteRenderer"}]}]},
              {"name": "Accuracy", "components": [{"type": "TestHitPercent"}]}]})");
        UseRooms(content.store);
    }
};

TEST_F(RemoteToolTest, AnotherPlayersHandsNeverStandForTheLocalOnes) {
    ASSERT_EQ(ActiveTool::Singleton(), tool);
    OtherOpens();
    const std::int64_t theirs = OtherMakes("remote_player");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    auto* copy = view->Owner().GetComponent<ActiveTool>();
    ASSERT_NE(copy, nullptr);
    Advance(0.1);  // past the copy's start
    EXPECT_EQ(ActiveTool::Singleton(), tool);
    copy->ChangeActiveSlot(nullptr);
    EXPECT_EQ(ActiveTool::Singleton(), tool);
}

TEST_F(RemoteToolTest, AnotherPlayersHandsNeverFollowTheLocalEquipment) {
    // The scene hands its equipment to every character made in it, as the game's does.
    scene_->Context().Bind(*equipment);
    tool->Init(equipment, nullptr, inventory, nullptr);
    EquipmentSlot* pistolSlot = equipment->SlotOf(EquipmentType::AdditiveWeapon);
    const auto pistol = content.Copy<Weapon>("items/rifle.json");
    pistolSlot->SetItem(pistol);
    pistolSlot->SetAmount(1);
    equipment->SetActiveWeaponSlot(pistolSlot);  // in the local hands before their character appears
    OtherOpens();
    const std::int64_t theirs = OtherMakes("remote_player");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    auto* copy = view->Owner().GetComponent<ActiveTool>();
    ASSERT_NE(copy, nullptr);
    Advance(0.1);
    EXPECT_FALSE(copy->tool);
    EXPECT_EQ(pistol->activeTool.Get(), tool);
    EquipmentSlot* slot = equipment->SlotOf(EquipmentType::MainWeapon);
    const auto rifle = content.Copy<Weapon>("items/rifle.json");
    slot->SetItem(rifle);
    slot->SetAmount(1);
    equipment->SetActiveWeaponSlot(slot);
    EXPECT_EQ(tool->tool, rifle);
    EXPECT_FALSE(copy->tool);
    EXPECT_EQ(rifle->activeTool.Get(), tool);
}

TEST_F(RemoteToolTest, AnotherPlayerAppearingLeavesTheLocalFireLoopRunning) {
    scene_->Context().Bind(*equipment);
    tool->Init(equipment, nullptr, inventory, nullptr);
    EquipmentSlot* slot = equipment->SlotOf(EquipmentType::MainWeapon);
    slot->SetItem(content.Copy<Weapon>("items/rifle.json"));
    slot->SetAmount(1);
    equipment->SetActiveWeaponSlot(slot);
    Aim(dummy);
    OtherOpens();
    EngineJoins();
    tool->Use();
    ASSERT_TRUE(shooting->IsFiring());
    const std::int64_t theirs = OtherMakes("remote_player");
    ASSERT_NE(CopyOf(theirs), nullptr);
    EXPECT_TRUE(shooting->IsFiring());
    EXPECT_EQ(equipment->activeWeaponSlot(), slot);
}

TEST_F(RemoteToolTest, AnotherPlayersCopyNeverReloadsFromTheLocalBag) {
    OtherOpens();
    const std::int64_t theirs = OtherMakes("remote_player");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    auto* copy = view->Owner().GetComponent<ActiveTool>();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->WeaponShoot.Get(), nullptr);
    Advance(0.1);
    const auto theirRifle = content.Copy<Weapon>("items/rifle.json");
    theirRifle->Ammo.x = 0;
    copy->SetItem(theirRifle);
    Put(0, "items/ammo/r545.json", 30);
    GlobalEvents::SendOnToolInteractionDown();  // every copy's shooting hears the tool button
    copy->WeaponShoot->Reload();
    EXPECT_FLOAT_EQ(theirRifle->Ammo.x, 0);
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots().at(0)->Amount(), 30);
}

TEST_F(RemoteToolTest, OnlyTheCharactersOwnerShowsOrHidesItsWeaponForEveryone) {
    OtherOpens();
    const std::int64_t theirs = OtherMakes("remote_player");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    auto* copy = view->Owner().GetComponent<ActiveTool>();
    ASSERT_NE(copy, nullptr);
    Advance(0.1);
    const auto alpha = [&] { return copy->activeToolWeaponSprite->GetColor().a; };
    ASSERT_FLOAT_EQ(alpha(), 1);

    // This client does not drive their character: it neither hides the weapon nor tells anyone.
    copy->ToggleWeaponSprite(false);
    Serve(10);
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_TRUE(CallsHeard("ToggleWeaponSpriteRpc").empty());

    // Their own call hides it here.
    OtherCalls(theirs, "ToggleWeaponSpriteRpc", engine::protocol::CallTarget::allBuffered, {engine::NetValue(false)});
    EXPECT_TRUE(Until([&] { return alpha() == 0; }));

    // Nor may they hide the weapon of a character that this client drives.
    engine::SceneObject* mine = rooms_->Instantiate("remote_player", {0, 0});
    ASSERT_NE(mine, nullptr);
    auto* own = mine->GetComponent<ActiveTool>();
    Advance(0.1);
    OtherCalls(mine->GetComponent<engine::NetworkView>()->ViewId(), "ToggleWeaponSpriteRpc",
               engine::protocol::CallTarget::all, {engine::NetValue(false)});
    OtherCalls(theirs, "ToggleWeaponSpriteRpc", engine::protocol::CallTarget::all, {engine::NetValue(true)});
    EXPECT_TRUE(Until([&] { return alpha() == 1; }));  // the later call has come
    EXPECT_FLOAT_EQ(own->activeToolWeaponSprite->GetColor().a, 1);
}

TEST_F(RemoteToolTest, AnotherPlayersReticleAndAccuracyNumberAreTheirsToSee) {
    OtherOpens();
    const std::int64_t theirs = OtherMakes("remote_player");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    auto* copy = view->Owner().GetComponent<ActiveTool>();
    auto* reticle = view->Owner().Find("Reticle")->GetComponent<Reticle>();
    ASSERT_NE(reticle, nullptr);
    Advance(0.1);
    copy->SetItem(content.Copy<Weapon>("items/rifle.json"));
    reticle->EnableReticle();
    reticle->SetReticlePosition(30);
    EXPECT_FALSE(reticle->Shown());
    EXPECT_FALSE(view->Owner().Find("Accuracy")->ActiveSelf());
}

}  // namespace
}  // namespace greyfen
