/*
 * Checks that the local player's hands and another player's hands stay apart when both characters
 * live in one scene. The other client opens a room and makes a character, this client joins, and
 * the copy that arrives is compared with the local tool, equipment, bag and reticle. The local
 * side comes from the combat fixture, and the equipment can be bound to the scene so that an
 * arriving copy has the chance to pick it up wrongly. Two tests work the other way round: this
 * client creates the room and makes the character itself. Calls between the clients take time, so
 * results are awaited with Until or after a stretch of served traffic.
 */
#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "inventory/item_slot.h"
#include "inventory/quick_panel.h"
#include "inventory/quick_panel/quick_list_element.h"
#include "player/aim/aim_object.h"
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
    // In the template's references, the part before # is an object path, with a dot for the object
    // itself, and the part after it is a component type. The copy thus gets hands, arm, shooting
    // and reticle of its own, and a change in them cannot be confused with one in the local
    // character's. The component types are registered before any template that names them is
    // built.
    RemoteToolTest() {
        RegisterAllComponents();
        content.Write("templates/net/remote_player.json", R"({"components": [{"type": "NetworkView"},
            {"type": "Character", "ActiveTool": ".#ActiveTool", "HandsRestrictor": "Arm#AimObject"},
            {"type": "ActiveTool", "character": ".", "WeaponShoot": ".#WeaponShoot",
             "activeToolWeaponSprite": "Hands#SpriteRenderer"}, {"type": "WeaponShoot"}],
            "children": [{"name": "Hands", "components": [{"type": "SpriteRenderer"}]},
              {"name": "Arm", "components": [{"type": "AimObject"}]},
              {"name": "Reticle", "components": [{"type": "Reticle", "upper": "Reticle/Up", "lower": "Reticle/Down",
                 "upperRenderer": "Reticle/Up#SpriteRenderer", "lowerRenderer": "Reticle/Down#SpriteRenderer"}],
               "children": [{"name": "Up", "components": [{"type": "SpriteRenderer"}]},
                            {"name": "Down", "components": [{"type": "SpriteRenderer"}]}]},
              {"name": "Accuracy", "components": [{"type": "TestHitPercent"}]}]})");
        UseRooms(content.store);
    }

    /// The other player opens the room and makes their character, this client joins: the copy's hands, past
    /// their start; nullptr when the copy never came.
    ActiveTool* TheirHands() {
        OtherOpens();
        // The id is kept in the fixture because later calls in the other player's name, and the
        // lookup of the copy's object, go through it.
        theirs = OtherMakes("remote_player");
        EngineJoins();
        engine::NetworkView* view = CopyOf(theirs);
        if (!view) return nullptr;
        Advance(0.1);
        return view->Owner().GetComponent<ActiveTool>();
    }
    // Call this only after TheirHands has found the copy: the view is looked up by the stored id
    // and used at once.
    engine::SceneObject& TheirCharacter() const { return rooms_->FindView(theirs)->Owner(); }

    /// The scene hands its equipment to every character made in it, as the game's does.
    void SceneGivesTheEquipment() {
        // Call this before the copy is made, so that the equipment is already there for the copy
        // to find. Init ties the local hands to the same equipment, which makes them the ones that
        // should react.
        scene_->Context().Bind(*equipment);
        tool->Init(equipment, nullptr, inventory, nullptr);
    }
    /// A rifle into the equipment's cell of that kind, which becomes the active one.
    std::shared_ptr<Weapon> TakeUp(EquipmentType kind) {
        EquipmentSlot* slot = equipment->SlotOf(kind);
        const auto rifle = content.Copy<Weapon>("items/rifle.json");
        // The cell is filled before it becomes the active one, so whoever reacts to the change of
        // slot finds the rifle already in it.
        slot->SetItem(rifle);
        slot->SetAmount(1);
        equipment->SetActiveWeaponSlot(slot);
        return rifle;
    }

    std::int64_t theirs = 0;
};

TEST_F(RemoteToolTest, AnotherPlayersHandsNeverStandForTheLocalOnes) {
    ASSERT_EQ(ActiveTool::Singleton(), tool);
    ActiveTool* copy = TheirHands();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ActiveTool::Singleton(), tool);
    // Clearing the copy's slot is a second chance for it to disturb the singleton, after its
    // arrival.
    copy->ChangeActiveSlot(nullptr);
    EXPECT_EQ(ActiveTool::Singleton(), tool);
}

TEST_F(RemoteToolTest, AnotherPlayersHandsNeverFollowTheLocalEquipment) {
    SceneGivesTheEquipment();
    const auto first = TakeUp(EquipmentType::AdditiveWeapon);  // in the local hands before theirs appear
    ActiveTool* copy = TheirHands();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->tool);
    EXPECT_EQ(first->activeTool.Get(), tool);
    // The first weapon tested what the copy takes over when it starts; this one tests whether it
    // reacts to a change made while it exists. The weapon's activeTool link is checked too, as it
    // would show the copy claiming the weapon even with its own hands empty.
    const auto rifle = TakeUp(EquipmentType::MainWeapon);
    EXPECT_EQ(tool->tool, rifle);
    EXPECT_FALSE(copy->tool);
    EXPECT_EQ(rifle->activeTool.Get(), tool);
}

TEST_F(RemoteToolTest, AnotherPlayersArmsNeverTakeThePostureOfTheLocalWeapon) {
    SceneGivesTheEquipment();
    ASSERT_NE(TheirHands(), nullptr);
    const auto* arm = TheirCharacter().Find("Arm")->GetComponent<AimObject>();
    ASSERT_NE(arm, nullptr);
    const glm::vec2 before = arm->anglesLimiter;
    // The arm's limits are compared after taking the weapon up and again after putting it away,
    // since either change could set a posture.
    TakeUp(EquipmentType::MainWeapon);
    EXPECT_EQ(arm->anglesLimiter, before);
    equipment->SetActiveWeaponSlot(nullptr);
    EXPECT_EQ(arm->anglesLimiter, before);
}

TEST_F(RemoteToolTest, ACharacterEnteringARoomUnframesEveryQuickWeaponElement) {
    content.Write("templates/net/own_player.json", R"({"components": [{"type": "NetworkView"}, {"type": "Character"}],
        "children": [{"name": "Hands", "components": [{"type": "PlayerWeaponController"}]}]})");
    // The controller and the equipment are bound before the character is made, so that its
    // components can find them in the scene's context.
    scene_->Context().Bind(*controller);
    scene_->Context().Bind(*equipment);
    // Two elements framed, neither the panel's selection: as a weapon change's marks may leave them.
    auto& row = scene_->CreateObject("Row");
    std::vector<QuickListElement*> elements;
    for (const char* name : {"Main0", "Main1"}) {
        auto& element = row.CreateChild(name).AddComponent<QuickListElement>();
        element.SelectionFrame = &element.Owner().CreateChild("Frame").AddComponent<engine::UiImage>();
        quickPanel->quickListElements.emplace_back(&element);
        elements.push_back(&element);
    }
    // This client opens the room itself, because the character entering must be its own and no
    // other player is needed.
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    ASSERT_TRUE(rooms_->CreateRoom("yard", {}));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    // With no element selected, clearing just the selection's frame would leave both showing.
    // These two checks make sure that the test starts from that state.
    ASSERT_EQ(quickPanel->SelectedElement(), nullptr);
    ASSERT_TRUE(elements[0]->FrameShown() && elements[1]->FrameShown());
    ASSERT_NE(rooms_->Instantiate("own_player", {0, 0}), nullptr);
    Advance(0.1);
    EXPECT_FALSE(elements[0]->FrameShown());
    EXPECT_FALSE(elements[1]->FrameShown());
}

TEST_F(RemoteToolTest, AnotherPlayerAppearingLeavesTheLocalFireLoopRunning) {
    SceneGivesTheEquipment();
    TakeUp(EquipmentType::MainWeapon);
    EquipmentSlot* active = equipment->activeWeaponSlot();
    Aim(dummy);
    OtherOpens();
    EngineJoins();
    tool->Use();
    ASSERT_TRUE(shooting->IsFiring());
    // The other character is made only now, unlike in TheirHands, so that its copy arrives while
    // the local weapon is already firing.
    ASSERT_NE(CopyOf(OtherMakes("remote_player")), nullptr);
    EXPECT_TRUE(shooting->IsFiring());
    EXPECT_EQ(equipment->activeWeaponSlot(), active);
}

TEST_F(RemoteToolTest, AnotherPlayersCopyNeverReloadsFromTheLocalBag) {
    ActiveTool* copy = TheirHands();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->WeaponShoot.Get(), nullptr);
    const auto theirRifle = content.Copy<Weapon>("items/rifle.json");
    // An empty rifle gives the reload a reason to take rounds, and the local bag holds 30 that it
    // might take. Checking both numbers at the end catches rounds that leave the bag as well as
    // rounds that reach the rifle.
    theirRifle->Ammo.x = 0;
    copy->SetItem(theirRifle);
    Put(0, "items/ammo/r545.json", 30);
    GlobalEvents::SendOnToolInteractionDown();  // every copy's shooting hears the tool button
    // The reload is also asked for directly, so the copy must refuse it by this way as well as by
    // the button event.
    copy->WeaponShoot->Reload();
    EXPECT_FLOAT_EQ(theirRifle->Ammo.x, 0);
    EXPECT_EQ(inventory->GetInventoryAndUsableItemSlots().at(0)->Amount(), 30);
}

TEST_F(RemoteToolTest, OnlyTheCharactersOwnerShowsOrHidesItsWeaponForEveryone) {
    ActiveTool* copy = TheirHands();
    ASSERT_NE(copy, nullptr);
    const auto alpha = [&] { return copy->activeToolWeaponSprite->GetColor().a; };
    ASSERT_FLOAT_EQ(alpha(), 1);

    // This client does not drive their character: it neither hides the weapon nor tells anyone.
    copy->ToggleWeaponSprite(false);
    // Traffic is served for a while first, so that an empty list of heard calls means that none
    // was sent, not that one is still on its way.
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
    // The call is sent by the other client but names the view of this client's character, so it
    // must be ignored.
    OtherCalls(mine->GetComponent<engine::NetworkView>()->ViewId(), "ToggleWeaponSpriteRpc",
               engine::protocol::CallTarget::all, {engine::NetValue(false)});
    // This permitted call follows the forbidden one and has a visible effect, taking their weapon
    // from 0 back to 1. Once that shows, the earlier call has been dealt with, and the alpha of 1
    // on this client's weapon means a refusal rather than a delay.
    OtherCalls(theirs, "ToggleWeaponSpriteRpc", engine::protocol::CallTarget::all, {engine::NetValue(true)});
    EXPECT_TRUE(Until([&] { return alpha() == 1; }));  // the later call has come
    EXPECT_FLOAT_EQ(own->activeToolWeaponSprite->GetColor().a, 1);
}

TEST_F(RemoteToolTest, ALaterJoinerHearsOnlyTheLastShowingOrHidingOfTheWeapon) {
    ASSERT_TRUE(rooms_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return rooms_->IsConnectedAndReady(); }));
    ASSERT_TRUE(rooms_->CreateRoom("yard", {}));
    ASSERT_TRUE(Until([&] { return rooms_->InRoom(); }));
    engine::SceneObject* mine = rooms_->Instantiate("remote_player", {0, 0});
    ASSERT_NE(mine, nullptr);
    Advance(0.1);
    auto* hands = mine->GetComponent<ActiveTool>();
    // The run ends on false, the opposite of the starting state, so the one call that remains can
    // be told apart from no change at all. The local sprite follows at once, before anything is
    // sent.
    for (const bool shown : {false, true, false, true, false}) hands->ToggleWeaponSprite(shown);
    EXPECT_FLOAT_EQ(hands->activeToolWeaponSprite->GetColor().a, 0);
    Advance(0.1);  // the latest goes out with the network tick

    ASSERT_TRUE(other_.client.Connect(Settings("other")));
    ASSERT_TRUE(Until([&] { return other_.client.IsConnectedAndReady(); }));
    ASSERT_TRUE(other_.client.JoinRoom("yard"));
    // Joining alone is not enough: the buffered calls must have been replayed before they are
    // counted.
    ASSERT_TRUE(Until([&] { return other_.replayed; }));
    const auto heard = CallsHeard("ToggleWeaponSpriteRpc");
    // A single call shows that the four earlier changes were not kept for the newcomer.
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard.front()->arguments.at(0), engine::NetValue(false));
}

TEST_F(RemoteToolTest, AnotherPlayersReticleAndAccuracyNumberAreTheirsToSee) {
    ActiveTool* copy = TheirHands();
    ASSERT_NE(copy, nullptr);
    auto* reticle = TheirCharacter().Find("Reticle")->GetComponent<Reticle>();
    ASSERT_NE(reticle, nullptr);
    // Empty hands would hide the reticle in any case. With a rifle held, the reticle enabled and a
    // position set, what keeps it hidden is that the character belongs to another player.
    copy->SetItem(content.Copy<Weapon>("items/rifle.json"));
    reticle->EnableReticle();
    reticle->SetReticlePosition(30);
    EXPECT_FALSE(reticle->Shown());
    EXPECT_FALSE(TheirCharacter().Find("Accuracy")->ActiveSelf());
}

}  // namespace
}  // namespace greyfen
