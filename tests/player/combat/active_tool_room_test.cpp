#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/net/network_view.h"
#include "engine/scene/scene_object.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "inventory/item_slot.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/combat_fixture.h"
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
            {"type": "ActiveTool", "character": ".", "WeaponShoot": ".#WeaponShoot"}, {"type": "WeaponShoot"}]})");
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
    OtherOpens();
    const std::int64_t theirs = OtherMakes("remote_player");
    EngineJoins();
    engine::NetworkView* view = CopyOf(theirs);
    ASSERT_NE(view, nullptr);
    auto* copy = view->Owner().GetComponent<ActiveTool>();
    ASSERT_NE(copy, nullptr);
    Advance(0.1);
    EquipmentSlot* slot = equipment->SlotOf(EquipmentType::MainWeapon);
    const auto rifle = content.Copy<Weapon>("items/rifle.json");
    slot->SetItem(rifle);
    slot->SetAmount(1);
    equipment->SetActiveWeaponSlot(slot);
    EXPECT_EQ(tool->tool, rifle);
    EXPECT_FALSE(copy->tool);
    EXPECT_EQ(rifle->activeTool.Get(), tool);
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

}  // namespace
}  // namespace greyfen
