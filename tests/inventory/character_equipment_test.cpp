#include "inventory/artifact_slots_controller.h"
#include "inventory/inventory_helper.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/stats/limited_stat.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// Notes the cells that the equipment reports.
struct Watcher : engine::Object {
    std::vector<EquipmentSlot*> changed;
    std::vector<EquipmentSlot*> active;
    void Changed(EquipmentSlot* slot) { changed.push_back(slot); }
    void Active(EquipmentSlot* slot) { active.push_back(slot); }
};

using CharacterEquipmentTest = testing_support::StatsInventoryTest;

TEST_F(CharacterEquipmentTest, TheCellsAreTheGamesEighteenInTheirStoredOrder) {
    const auto cells = equipment->EquipmentSlots();
    ASSERT_EQ(cells.size(), 18u);
    EXPECT_EQ(cells[3]->equipmentType, EquipmentType::MainWeapon);
    EXPECT_EQ(cells[4]->id, 1);
    EXPECT_EQ(equipment->ArtifactSlots().size(), 6u);
    std::size_t i = 0;
    for (EquipmentSlot* slot : equipment->equipmentSlots) EXPECT_EQ(slot, cells[i++]);
    EXPECT_EQ(i, 18u);
    const auto records = equipment->GetItemsData();
    EXPECT_EQ(records.size(), 18u);
    for (const auto& entry : records) EXPECT_FALSE(entry);
}

TEST_F(CharacterEquipmentTest, AThirdItemOfAKindWithTwoCellsReplacesTheLastOne) {
    std::shared_ptr<Item> previous;
    EquipmentSlot* slot = nullptr;
    auto first = Copy<WearableItem>("rifle");
    auto second = Copy<WearableItem>("rifle");
    auto third = Copy<WearableItem>("rifle");
    EXPECT_TRUE(equipment->AddItem(first, previous, slot));
    EXPECT_EQ(slot, &Worn(3));
    EXPECT_TRUE(equipment->AddItem(second, previous, slot));
    EXPECT_EQ(slot, &Worn(4));
    EXPECT_FALSE(previous);
    EXPECT_TRUE(equipment->AddItem(third, previous, slot));
    EXPECT_EQ(slot, &Worn(4));
    EXPECT_EQ(previous, second);
    EXPECT_FALSE(equipment->AddItem(Copy<WearableItem>("bandage"), previous, slot));  // no cell of kind Usable
    EXPECT_EQ(slot, nullptr);

    EXPECT_TRUE(equipment->RemoveItem(*first));
    EXPECT_FALSE(Worn(3).HasItem());
    EXPECT_FALSE(equipment->RemoveItem(*first));
}

TEST_F(CharacterEquipmentTest, EverySettingOfAnItemIsAnnouncedWithItsCell) {
    Watcher watcher;
    equipment->OnEquipmentChanged.Add(&watcher, &Watcher::Changed);
    Put(Worn(0), "helmet");
    Worn(0).SetItem(nullptr);
    EXPECT_EQ(watcher.changed, (std::vector<EquipmentSlot*>{&Worn(0), &Worn(0)}));
    EXPECT_FALSE(equipment->CheckHasItemType(ItemType::Head));
    Put(Worn(1), "vest");
    EXPECT_EQ(equipment->GetEquipmentItemByType(ItemType::Body), Worn(1).GetItem());
}

TEST_F(CharacterEquipmentTest, TheWeaponInTheHandsChangesWithTheActiveSlot) {
    Watcher watcher;
    equipment->OnActiveItemChanged.Add(&watcher, &Watcher::Active);
    Put(Worn(3), "rifle");
    equipment->SetActiveWeaponSlot(&Worn(3));
    equipment->SetActiveWeaponSlot(nullptr);
    EXPECT_EQ(watcher.active, (std::vector<EquipmentSlot*>{&Worn(3), nullptr}));
    EXPECT_EQ(equipment->previousEquipmentSlot(), &Worn(3));
    EXPECT_EQ(equipment->activeWeaponSlot(), nullptr);
}

TEST_F(CharacterEquipmentTest, PuttingOnAWornItemAppliesItsArmourAndGivesTheOldOneBack) {
    PlayerFactory::SetLocalCharacter(character);
    const float armour = stats->physArmor->Value();
    auto vest = Copy<Chest>("vest");
    vest->Durability = 100;
    Cell(0).SetItem(vest);
    Cell(0).SetAmount(1);
    controller->Equip(vest);
    EXPECT_EQ(Worn(1).GetItem(), vest);
    EXPECT_FALSE(Cell(0).HasItem());
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), armour + 20);

    auto other = Copy<Chest>("vest");
    other->Durability = 100;
    Cell(2).SetItem(other);
    Cell(2).SetAmount(1);
    controller->Equip(other);
    EXPECT_EQ(Worn(1).GetItem(), other);
    EXPECT_EQ(Cell(0).GetItem(), vest);
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), armour + 20);
}

TEST_F(CharacterEquipmentTest, AWeaponNeedsItsSkill) {
    PlayerFactory::SetLocalCharacter(character);
    auto rifle = Copy<Weapon>("rifle");
    rifle->WeaponType = WeaponType::Automatic;
    rifle->RequiredSkill = stats->automatic->Value();
    EXPECT_TRUE(InventoryHelper::CheckWeaponSkill(*rifle));
    rifle->RequiredSkill += 1;
    EXPECT_FALSE(InventoryHelper::CheckWeaponSkill(*rifle));
    rifle->WeaponType = static_cast<WeaponType>(7);  // a family without a skill
    EXPECT_TRUE(InventoryHelper::CheckWeaponSkill(*rifle));
}

TEST_F(CharacterEquipmentTest, EachClassOpensItsNumberOfArtifactCells) {
    auto& object = scene_->CreateObject("Artifacts");
    object.SetActive(false);
    auto& artifacts = object.AddComponent<ArtifactSlotsController>();
    for (BaseItemSlot* slot : equipment->ArtifactSlots())
        artifacts.slots.emplace_back(static_cast<EquipmentSlot*>(slot));
    struct Case {
        const char* className;
        int open;
    };
    for (const Case& c :
         {Case{"Scientist", 6}, Case{"Soldier", 4}, Case{"Stalker", 5}, Case{"Bandit", 5}, Case{"Tourist", 0}})
        EXPECT_EQ(artifacts.SlotsFor(c.className), c.open) << c.className;

    // A stalker's sixth cell closes, and the artifact in it goes into the bag.
    PlayerFactory::SetLocalCharacter(character);
    Put(Worn(13), "artifact");
    object.SetActive(true);
    Frame();
    int open = 0;
    for (BaseItemSlot* slot : equipment->ArtifactSlots()) open += slot->Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(open, 5);
    EXPECT_FALSE(Worn(13).HasItem());
    EXPECT_EQ(Cell(0).GetItem()->ID(), "artifact");
    EXPECT_EQ(equipment->EquipmentSlots().size(), 18u);  // a closed cell keeps its place in the list
}

}  // namespace
}  // namespace greyfen
