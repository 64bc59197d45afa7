/*
 * Drives the player's doll through equipment slots, weapon changes and received skins, then reads
 * back which renderer shows which sprite. The fixture adds a character, registered as the local
 * one, and a parent object for slots to the doll and item database it inherits. Some tests hand
 * slots straight to the doll, while another lets the doll listen to a CharacterEquipment and
 * changes only the equipment. Either way a weapon should show on the body or in the hands, not in
 * both at once.
 */
#include "doll_fixture.h"

#include "engine/net/remote_call.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_equipment.h"
#include "inventory/equipment_slot.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace greyfen {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class CharacterCustomizeTest : public testing_support::DollTest {
protected:
    // The local character is set before a test body runs, so the doll calls in the tests find one.
    // The cells get a parent of their own, which can also serve as the slot parent of an
    // equipment.
    CharacterCustomizeTest() {
        auto& owner = scene_->CreateObject("Character");
        character = &owner.AddComponent<Character>();
        PlayerFactory::SetLocalCharacter(character);
        cells = &owner.CreateChild("Cells");
    }
    // The local character is static state that outlives the test. It is reset here, before the
    // base fixture is torn down, so that no later test sees a pointer to a destroyed character.
    ~CharacterCustomizeTest() override { PlayerFactory::SetLocalCharacter(nullptr); }

    /// A cell of the equipment, holding a copy of an item when one is named.
    EquipmentSlot* Slot(EquipmentType kind, int id, const std::string& item = {}) {
        // The child count gives each cell its own name: the first is "Cell0", the next "Cell1".
        auto& cell = cells->CreateChild("Cell" + std::to_string(cells->ChildCount()));
        auto* slot = &cell.AddComponent<EquipmentSlot>();
        slot->equipmentType = kind;
        slot->id = id;
        // Without an item name the slot has its kind and id but no item, which is how a test gets
        // an empty slot to fill later.
        if (!item.empty()) {
            slot->SetItem(ItemDatabase::GetItemCopy(item));
            slot->SetAmount(1);
        }
        return slot;
    }
    // The hands are hidden by transparency as well as by having no sprite, so tests check the
    // alpha separately: 1 while something is held, 0 once the hands are empty.
    float HandsAlpha() const { return doll->activeWeapon->GetColor().a; }

    Character* character = nullptr;
    engine::SceneObject* cells = nullptr;
};

TEST_F(CharacterCustomizeTest, EachSlotDrawsAtItsIdWithinItsKindAndAnEmptySlotClearsIt) {
    // Id -1 addresses the whole kind, as a chest has no numbered places, while id 1 picks the
    // second of the two main weapon renderers.
    auto chest = Slot(EquipmentType::Chest, -1, "vest");
    auto second = Slot(EquipmentType::MainWeapon, 1, "ak2");
    doll->UpdatePlayerEquipment(chest);
    doll->UpdatePlayerEquipment(second);
    EXPECT_THAT(Shown(doll->mainWeapons), ElementsAre("", "ak2"));
    // The vest covers five renderers (chest, two upper arms, two forearms) and the rifle one,
    // which makes six.
    EXPECT_EQ(Worn().size(), 6u);
    // The emptied slot still has its kind and id, and these tell the doll what to clear: the five
    // chest renderers go blank and the rifle stays.
    chest->SetItem(nullptr);
    doll->UpdatePlayerEquipment(chest);
    EXPECT_THAT(Worn(), ElementsAre("main1=ak2"));
}

TEST_F(CharacterCustomizeTest, AnActiveWeaponMovesFromTheBodyIntoTheHandsAndBackWhenAnotherIsChosen) {
    auto rifle = Slot(EquipmentType::MainWeapon, 0, "ak");
    auto pistol = Slot(EquipmentType::AdditiveWeapon, 0, "pm");
    doll->UpdatePlayerEquipment(rifle);
    doll->UpdatePlayerEquipment(pistol);

    // The first argument is the slot that becomes active and the second the one that was active
    // before; either may be null.
    doll->OnPlayerWeaponChanged(rifle, nullptr);
    // Without a weapon object of its own the rifle shows as its icon in the hands.
    EXPECT_THAT(Worn(), UnorderedElementsAre("additive0=pm", "hands=ak"));
    EXPECT_FLOAT_EQ(HandsAlpha(), 1);

    // The previous slot goes back to its place on the body with its worn sprite, so the rifle that
    // was "ak" in the hands is "ak_back" at main0.
    doll->OnPlayerWeaponChanged(pistol, rifle);
    EXPECT_THAT(Worn(), UnorderedElementsAre("main0=ak_back", "hands=pm"));

    doll->OnPlayerWeaponChanged(nullptr, pistol);
    EXPECT_THAT(Worn(), UnorderedElementsAre("main0=ak_back", "additive0=pm"));
    EXPECT_FLOAT_EQ(HandsAlpha(), 0);
    EXPECT_FALSE(weaponController->PrefabShown());
}

TEST_F(CharacterCustomizeTest, TheDollFollowsTheEquipmentItIsGiven) {
    // The rifle's slot starts empty, so the equipment is set up around it and the later filling
    // arrives as a change.
    auto* rifle = Slot(EquipmentType::MainWeapon, 0);
    auto* pistol = Slot(EquipmentType::AdditiveWeapon, 0, "pm");
    auto& equipment = cells->AddComponent<CharacterEquipment>();
    equipment.equipmentSlotsParent = cells;
    equipment.Init();
    doll->Init(&equipment, nullptr);
    doll->Init(&equipment, nullptr);  // asked twice, it still listens once

    // The doll is not called here. The rifle can reach main0 only through the equipment the doll
    // was given.
    rifle->SetItem(ItemDatabase::GetItemCopy("ak"));
    rifle->SetAmount(1);
    EXPECT_THAT(Worn(), ElementsAre("main0=ak_back"));
    equipment.SetActiveWeaponSlot(rifle);
    EXPECT_THAT(Worn(), ElementsAre("hands=ak"));
    equipment.SetActiveWeaponSlot(pistol);
    EXPECT_THAT(Worn(), UnorderedElementsAre("main0=ak_back", "hands=pm"));
    // The active slot's own changes keep the item in the hands.
    doll->UpdatePlayerEquipment(pistol);
    EXPECT_THAT(Worn(), UnorderedElementsAre("main0=ak_back", "hands=pm"));
}

TEST_F(CharacterCustomizeTest, ADetectorShowsAsItsIconInTheHandsAndHidesTheWeaponObject) {
    auto detector = Slot(EquipmentType::Detector, -1, "scanner");
    // The weapon object is switched on first, so that finding it off below shows that the detector
    // hid it.
    weaponController->TogglePrefabOnline(true);
    doll->OnPlayerWeaponChanged(detector, nullptr);
    EXPECT_EQ(Shown(doll->activeWeapon), "scanner");
    EXPECT_FLOAT_EQ(HandsAlpha(), 1);
    EXPECT_FALSE(weaponController->PrefabShown());
}

TEST_F(CharacterCustomizeTest, AReceivedBaseSkinIsAppliedOnlyWhenWholeAndWithinTheLists) {
    // Starting from head0 makes a wrongly accepted skin visible, since the rejected texts that can
    // be read name other heads.
    doll->SetDefaultSkin({});
    // Each text breaks one rule: empty, not JSON, not an object, HandsId missing, index 4 past
    // lists that end at 3, a negative index, a number given as a string, and a fraction.
    for (const char* bad : {"", "not json", "[1, 2]", R"({"HeadId": 1, "BodyId": 1, "LegsId": 1})",
                            R"({"HeadId": 4, "BodyId": 1, "LegsId": 1, "HandsId": 1})",
                            R"({"HeadId": -1, "BodyId": 1, "LegsId": 1, "HandsId": 1})",
                            R"({"HeadId": "1", "BodyId": 1, "LegsId": 1, "HandsId": 1})",
                            R"({"HeadId": 1.5, "BodyId": 1, "LegsId": 1, "HandsId": 1})"}) {
        doll->UpdateBySkinRPC(bad, {});
        EXPECT_EQ(Shown(doll->head), "head0") << bad;
    }
    // The indices differ from each other and 3 is the last valid one, so swapped fields or a limit
    // set one too low would fail.
    const std::string good = R"({"HeadId":3,"BodyId":2,"LegsId":1,"HandsId":0})";
    doll->UpdateBySkinRPC(good, engine::CallInfo{.sender = 4});  // not the character's owner
    EXPECT_EQ(Shown(doll->head), "head0");
    doll->UpdateBySkinRPC(good, {});
    EXPECT_EQ(Shown(doll->head), "head3");
    EXPECT_THAT(Shown(doll->downLeg), ElementsAre("shin1", "shin1"));
}

}  // namespace
}  // namespace greyfen
