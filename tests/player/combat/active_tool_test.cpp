/*
 * Tests the tool in the player's hands: how it follows the active weapon slot, refuses a use that
 * comes too soon, ends the firing loop, lowers and raises the aim, and feeds the ammo text and the
 * camera shake. The fixture adds an initialised tool and a counter of its change events to the
 * shared combat set-up. The tests move time with Advance and Frame, so a check straight after Use
 * sees what the call did at once.
 */
#include "player/combat/active_tool.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_equipment.h"
#include "player/aim/human_aim.h"
#include "player/combat/camera_shake.h"
#include "player/combat/combat_fixture.h"
#include "player/combat/tool_interaction_button.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

class ActiveToolTest : public testing_support::CombatTest {
public:
    void Changed() { ++changes; }

protected:
    ActiveToolTest() {
        tool->Init(equipment, nullptr, inventory, nullptr);
        tool->OnActiveToolChanged.Add(static_cast<ActiveToolTest*>(this), &ActiveToolTest::Changed);
    }

    int changes = 0;
};

TEST_F(ActiveToolTest, TheActiveSlotsWeaponComesIntoTheHandsAndAnEmptySlotEmptiesThem) {
    EquipmentSlot* slot = equipment->SlotOf(EquipmentType::MainWeapon);
    const auto rifle = content.Copy<Weapon>("items/rifle.json");
    slot->SetItem(rifle);
    slot->SetAmount(1);
    equipment->SetActiveWeaponSlot(slot);
    EXPECT_EQ(tool->tool, rifle);
    EXPECT_EQ(rifle->activeTool.Get(), tool);
    EXPECT_EQ(changes, 1);
    equipment->SetActiveWeaponSlot(nullptr);
    EXPECT_FALSE(tool->tool);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ActiveTool::Singleton(), tool);
}

TEST_F(ActiveToolTest, AUseWaitsOutItsCooldownAndAWeaponChangeEndsTheLoopAtOnce) {
    const auto rifle = Hold("items/rifle.json");
    Aim(dummy);
    tool->Use();
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 29);
    GlobalEvents::SendOnFireButtonUp();
    Advance(0.15);
    // At 600 rounds a minute the released loop has ended by 0.1 s, so the check below can fail
    // only if this use starts a new one.
    tool->Use();  // within 0.2 s of the last: refused
    EXPECT_FALSE(shooting->IsFiring());
    Advance(0.1);
    // 0.25 s have now passed since the first use, so the 0.2 s wait is over.
    tool->Use();
    EXPECT_TRUE(shooting->IsFiring());
    tool->ChangeActiveSlot(nullptr);
    EXPECT_FALSE(shooting->IsFiring());
    EXPECT_FALSE(shooting->IsShooting);
}

TEST_F(ActiveToolTest, TheAimIsLoweredAfterThreeSecondsStandingWithoutATarget) {
    auto& aim = character->Owner().AddComponent<HumanAim>();
    tool->humanAim = &aim;
    Hold("items/rifle.json");
    aim.UseAim = true;
    Advance(2.9);
    EXPECT_TRUE(aim.UseAim);
    // 3.1 s in all without a target. The clock must pass 3 s, not merely reach the frame before
    // it.
    Advance(0.2);
    EXPECT_FALSE(aim.UseAim);
    Aim(dummy);
    Frame();
    EXPECT_TRUE(aim.UseAim);
}

TEST_F(ActiveToolTest, TheToolButtonCountsTheLoadedRoundsAndTheBagsAndShowsNothingForABlade) {
    auto& object = scene_->CreateObject("ToolButton");
    auto& button = object.AddComponent<ToolInteractionButton>();
    button.text = &object.AddComponent<engine::UiText>();
    const auto rifle = Hold("items/rifle.json");
    rifle->Ammo.x = 12;
    Put(0, "items/ammo/r545.json", 30);
    button.UpdateTotalAmmoText(tool);
    EXPECT_EQ(button.text->Text(), "42");
    rifle->WeaponType = WeaponType::Melee;
    button.UpdateTotalAmmoText(tool);
    EXPECT_EQ(button.text->Text(), "");
    tool->SetItem(nullptr);
    // The type goes back to a firearm's, so that the empty text comes from the empty hands and not
    // from the blade's rule.
    rifle->WeaponType = WeaponType::Automatic;
    button.UpdateTotalAmmoText(tool);
    EXPECT_EQ(button.text->Text(), "");
}

TEST_F(ActiveToolTest, AShotShakesTheCameraByATenthOfItsForceFadingToNothing) {
    auto& holder = scene_->CreateObject("Camera");
    holder.AddComponent<engine::Camera>();
    auto& shake = holder.AddComponent<CameraShake>();
    Frame();
    ASSERT_EQ(CameraShake::Instance(), &shake);
    Hold("items/rifle.json");  // shot force 25
    Aim(dummy);
    tool->Use();
    // Released at once, since a second shot 0.1 s later would start the shake again while its
    // fading is measured.
    GlobalEvents::SendOnFireButtonUp();
    // A tenth of 25 is expected as 2, not 2.5: the fraction is dropped.
    EXPECT_FLOAT_EQ(shake.AmplitudeGain(), 2);
    EXPECT_FLOAT_EQ(shake.shakeTimerTotal, 0.1f);
    // Half of the 0.1 s shake, so half of the gain of 2 is left.
    Advance(3.0 / 60);
    EXPECT_NEAR(shake.AmplitudeGain(), 1, 0.01);
    Advance(0.1);
    EXPECT_FLOAT_EQ(shake.AmplitudeGain(), 0);
    // A second one gives way to the first.
    const engine::Ref<CameraShake> second = &scene_->CreateObject("Other").AddComponent<CameraShake>();
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(CameraShake::Instance(), &shake);
}

}  // namespace
}  // namespace greyfen
