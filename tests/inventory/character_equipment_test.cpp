/*
 * Checks how worn items move through the equipment cells and what they do to the character's
 * stats. Items enter by AddItem, by the controller's Equip or straight into a cell, and listeners
 * hear of each change with the cell concerned. The artifact tests add a controller that opens as
 * many artifact cells as the character's class allows and clears out the ones it closes. Storing
 * an item in a cell and wearing it are separate states, and several checks depend on that
 * difference. Equip and the skill check need the local character to be set first.
 */
#include "inventory/artifact_slots_controller.h"
#include "inventory/inventory_helper.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/stats/limited_stat.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// Notes the cells that the equipment reports.
struct Watcher : engine::Object {
    // Kept in the order of the reports. Active can receive null, which means that no weapon cell
    // is active.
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
    // Walking the stored container must give the same cell pointers in the same order as
    // EquipmentSlots().
    for (EquipmentSlot* slot : equipment->equipmentSlots) EXPECT_EQ(slot, cells[i++]);
    EXPECT_EQ(i, 18u);
    const auto records = equipment->GetItemsData();
    EXPECT_EQ(records.size(), 18u);
    // An empty cell still has an entry, a null one, so the index of a record is the index of its
    // cell.
    for (const auto& entry : records) EXPECT_FALSE(entry);
}

TEST_F(CharacterEquipmentTest, AThirdItemOfAKindWithTwoCellsReplacesTheLastOne) {
    std::shared_ptr<Item> previous;
    EquipmentSlot* slot = nullptr;
    auto first = Copy<WearableItem>("rifle");
    auto second = Copy<WearableItem>("rifle");
    auto third = Copy<WearableItem>("rifle");
    // AddItem reports through its last two arguments: the item it displaced, null if the cell was
    // free, and the cell it used, null on failure. Two rifles fill cells 3 and 4; the third goes
    // into cell 4 and hands back the second.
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
    // The third rifle is still in cell 4, so this shows that RemoveItem looks for the very object
    // and not for another item with the same id.
    EXPECT_FALSE(equipment->RemoveItem(*first));
}

TEST_F(CharacterEquipmentTest, EverySettingOfAnItemIsAnnouncedWithItsCell) {
    Watcher watcher;
    equipment->OnEquipmentChanged.Add(&watcher, &Watcher::Changed);
    Put(Worn(0), "helmet");
    Worn(0).SetItem(nullptr);
    // Clearing a cell is reported just like filling it, hence the same cell twice. The comparison
    // comes before the vest is put on, which would add another entry.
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
    // Emptying the hands keeps the last weapon cell as the previous one.
    EXPECT_EQ(equipment->previousEquipmentSlot(), &Worn(3));
    EXPECT_EQ(equipment->activeWeaponSlot(), nullptr);
}

TEST_F(CharacterEquipmentTest, PuttingOnAWornItemAppliesItsArmourAndGivesTheOldOneBack) {
    PlayerFactory::SetLocalCharacter(character);
    const float armour = stats->physArmor->Value();
    auto vest = Copy<Chest>("vest");
    // Armour is compared as an exact gain of 20, so both vests get the same fixed durability.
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
    // The old vest goes to cell 0, the first free one, and not to cell 2 where the new vest came
    // from. The armour stays at +20 and not +40, so the old vest's share was taken off.
    EXPECT_EQ(Cell(0).GetItem(), vest);
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), armour + 20);
}

TEST_F(CharacterEquipmentTest, AWeaponNeedsItsSkill) {
    PlayerFactory::SetLocalCharacter(character);
    auto rifle = Copy<Weapon>("rifle");
    rifle->WeaponType = WeaponType::Automatic;
    // Tests the edge: a requirement equal to the skill passes, one point more fails.
    rifle->RequiredSkill = stats->automatic->Value();
    EXPECT_TRUE(InventoryHelper::CheckWeaponSkill(*rifle));
    rifle->RequiredSkill += 1;
    EXPECT_FALSE(InventoryHelper::CheckWeaponSkill(*rifle));
    rifle->WeaponType = static_cast<WeaponType>(7);  // a family without a skill
    // The requirement is still one point too high here, so the weapon passes because its family
    // has no skill to compare.
    EXPECT_TRUE(InventoryHelper::CheckWeaponSkill(*rifle));
}

/// The artifact cells opened by a class, and their controller.
class ArtifactCellsTest : public CharacterEquipmentTest {
protected:
    /// A controller over the equipment's artifact cells, started for the class.
    ArtifactSlotsController& OpenFor(const std::string& className) {
        stats->Class = className;
        auto& object = scene_->CreateObject("Artifacts " + className);
        // The object is inactive until its cell list is complete, and the frame after activation
        // lets the controller start before the caller looks at the cells.
        object.SetActive(false);
        auto& artifacts = object.AddComponent<ArtifactSlotsController>();
        // The cast is unchecked; it relies on the equipment's artifact cells all being
        // EquipmentSlot objects.
        for (BaseItemSlot* slot : equipment->ArtifactSlots())
            artifacts.slots.emplace_back(static_cast<EquipmentSlot*>(slot));
        object.SetActive(true);
        Frame();
        return artifacts;
    }
    int OpenCells() {
        int open = 0;
        // Reads each cell's own active flag, which is how the controller's opening and closing
        // shows.
        for (BaseItemSlot* slot : equipment->ArtifactSlots()) open += slot->Owner().ActiveSelf() ? 1 : 0;
        return open;
    }
    /// An artifact worn in an equipment cell.
    std::shared_ptr<Artifact> Wear(std::size_t cell) {
        auto artifact = Copy<Artifact>("artifact");
        artifact->Type = ItemType::Artifact;
        Worn(cell).SetItem(artifact);
        Worn(cell).SetAmount(1);
        // SetItem stores the artifact; this call makes it count as worn and applies its effect, as
        // the radiation armour checks need.
        Worn(cell).Equip(*artifact);
        return artifact;
    }
};

TEST_F(ArtifactCellsTest, EachClassOpensItsNumberOfArtifactCells) {
    struct Case {
        const char* className;
        int open;
    };
    // The controllers share the same cells, so going from 6 to 4 to 5 also shows that a closed
    // cell is opened again.
    for (const Case& c :
         {Case{"Scientist", 6}, Case{"Soldier", 4}, Case{"Stalker", 5}, Case{"Bandit", 5}, Case{"Tourist", 0}}) {
        EXPECT_EQ(OpenFor(c.className).SlotsFor(c.className), c.open) << c.className;
        EXPECT_EQ(OpenCells(), c.open) << c.className;
    }
    EXPECT_EQ(equipment->EquipmentSlots().size(), 18u);  // a closed cell keeps its place in the list
}

TEST_F(ArtifactCellsTest, AClosedCellsArtifactGoesIntoTheBagOrStaysStoredButNotWorn) {
    PlayerFactory::SetLocalCharacter(character);
    // Taken before the artifact is worn, so that a return to this value proves its effect is gone.
    const float bare = stats->radArmor->Value();
    Wear(13);  // a stalker's sixth cell closes
    OpenFor("Stalker");
    EXPECT_FALSE(Worn(13).HasItem());
    EXPECT_EQ(Cell(0).GetItem()->ID(), "artifact");
    EXPECT_FLOAT_EQ(stats->radArmor->Value(), bare);

    // With a full bag the artifact stays in its closed cell, stored, but it is no longer worn.
    for (std::size_t i = 1; i < 6; ++i) Put(Cell(i), "bandage");
    // The bag's six cells are now full: the first artifact in cell 0 and bandages in 1 to 5. Cell
    // 12 is the fifth artifact cell, and a soldier opens four, so it closes with nowhere to move
    // its item.
    auto kept = Wear(12);
    EXPECT_EQ(equipment->GetEquipmentItemByType(ItemType::Artifact), kept);
    OpenFor("Soldier");
    EXPECT_EQ(Worn(12).GetItem(), kept);
    EXPECT_FLOAT_EQ(stats->radArmor->Value(), bare);
    EXPECT_FALSE(equipment->CheckHasItemType(ItemType::Artifact));
    EXPECT_EQ(equipment->GetEquipmentItemByType(ItemType::Artifact), nullptr);
    const auto records = equipment->GetItemsData();
    // The lookup by type skips the unworn artifact, but the record keeps it, so it is not lost
    // from the stored data.
    ASSERT_TRUE(records[12]);
    EXPECT_EQ(records[12]->Id, "artifact");
}

}  // namespace
}  // namespace greyfen
