/*
 * Exercises the way items become stored records and come back. The first tests call the conversion
 * functions directly; the later ones go through the controller, either running a load task to its
 * end or setting the local character, which starts a load that pauses after a weapon and continues
 * as the test advances time. Position carries meaning throughout: entry i stands for cell i, and
 * an empty cell is an empty entry, so lists keep their gaps. Tests fill the fixture's shared
 * record before they start a load from it.
 */
#include "inventory/container_records.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/stats/modifiable_stat.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The character's record (see StatsInventoryTest) saving into a folder of the test.
class ContainerRecordsTest : public testing_support::StatsInventoryTest {
protected:
    // Takes the task by value, so a controller's load call can be passed straight in. The tests
    // look at the cells right after it returns, without advancing time.
    void Run(engine::Task<> load) { RunToEnd(std::move(load)); }

    // The list and its entry i must both be set: at() checks the index, but nothing here checks
    // the entry. The reference points into the list and lasts only as long as that entry.
    static const SessionData::EquipmentData& Entry(const SessionData::EquipmentList& list, std::size_t i) {
        return *list->at(i);
    }

    /// An equipment list of the game's eighteen cells with the given entries.
    static SessionData::EquipmentList Worn(std::initializer_list<std::pair<std::size_t, std::string_view>> entries) {
        // Starts with eighteen empty entries, so a cell the caller does not name stays a gap: {{1,
        // "vest"}} gives one entry at index 1 and seventeen empty ones.
        std::vector<std::optional<SessionData::EquipmentData>> list(18);
        for (const auto& [index, id] : entries) {
            // Weapons pass through here as well as armour: the tests name "rifle" beside "vest"
            // and "helmet".
            auto item = Copy<WearableItem>(id);
            item->Durability = item->MaxDurability;  // unworn: the full armour applies
            list[index] = EquipmentRecordOf(*item);
        }
        return list;
    }
    using StatsInventoryTest::Worn;

    /// The ids of the bag's items, "" for an empty cell.
    std::vector<std::string> BagIds() {
        std::vector<std::string> ids;
        for (ItemSlot* cell : inventory->GetOnlyInventoryItemSlots())
            ids.push_back(cell->HasItem() ? cell->GetItem()->ID() : "");
        return ids;
    }

    // Tells only that the file exists. Once a save has been written this stays true, so it can
    // prove a first write but not a second one.
    bool SaveWritten() { return data.Exists(SaveLoad::GetSaveFilePath(record->CharacterName)); }
};

TEST_F(ContainerRecordsTest, OneEntryPerCellWithAGapForAnEmptyOne) {
    Put(Cell(0), "rifle");
    Put(Cell(2), "bandage", 4);
    const auto records = inventory->GetItemsData();
    ASSERT_EQ(records.size(), 8u);  // six bag cells and two quick-use cells
    // Ends the test here if either entry is missing, because the checks below dereference both.
    ASSERT_TRUE(records[0] && records[2]);
    EXPECT_FALSE(records[1]);
    EXPECT_EQ(records[0]->Id, "rifle");
    ASSERT_TRUE(records[0]->WeaponData);
    EXPECT_EQ(records[0]->WeaponData->enumId, 3);
    EXPECT_EQ(records[2]->count, 4);
    EXPECT_FALSE(records[2]->WeaponData);
}

// The parts of a record depend on the kind of item: a detector fills the weapon part and the
// detector part together, while the bandage above has no weapon part.
TEST_F(ContainerRecordsTest, ADetectorWritesAWeaponRecordAndADetectorRecord) {
    auto detector = Copy<Detector>("detector");
    detector->Charge = 37;
    const SessionData::ItemData stored = ContainerRecordOf(*detector, 1);
    ASSERT_TRUE(stored.WeaponData && stored.DetectorData);
    EXPECT_EQ(stored.WeaponData->enumId, 4);
    EXPECT_EQ(stored.DetectorData->Charge, 37);
    EXPECT_EQ(stored.DetectorData->Id, "detector");
}

TEST_F(ContainerRecordsTest, AWearableWritesTruncatedValuesAndAPlainItemNone) {
    auto helmet = Copy<Helmet>("helmet");
    helmet->Durability = 61.9f;
    const SessionData::ItemData worn = ContainerRecordOf(*helmet, 1);
    // The template's physical armour is 12.7, so truncating gives 12 where rounding would give 13.
    // Durability goes the same way, from 61.9 to 61, and the item's own CurrentDurabilityToSave
    // shows that value too.
    EXPECT_EQ(worn.PhysArmor, 12);
    EXPECT_EQ(worn.ChemArmor, 0);
    EXPECT_EQ(worn.Durability, 61);
    EXPECT_EQ(helmet->CurrentDurabilityToSave, 61);
    EXPECT_EQ(worn.MaxDurability, 100);
    EXPECT_FALSE(worn.IsBroken);

    const SessionData::ItemData plain = ContainerRecordOf(*Copy("anvil"), 3);
    EXPECT_EQ(plain.count, 3);
    EXPECT_EQ(plain.Signature, "");
    EXPECT_EQ(plain.MaxDurability, 0);
}

TEST_F(ContainerRecordsTest, RestoringGivesDefaultsWhereTheRecordIsSilent) {
    SessionData::ItemData rifle("rifle", 1, 80, 0, "", 0, 0, 0, 0, 0);
    // The cast gives null for an item of another type as well as for no item, so the next check
    // covers both.
    auto weapon = std::dynamic_pointer_cast<Weapon>(RestoreItemFromRecord(rifle));
    ASSERT_TRUE(weapon);
    EXPECT_FLOAT_EQ(weapon->Ammo.x, 30);  // no weapon record: a full magazine
    EXPECT_FLOAT_EQ(weapon->Durability, 80);

    auto detector = std::dynamic_pointer_cast<Detector>(
        RestoreItemFromRecord(SessionData::ItemData("detector", 1, 5, 0, "", 0, 0, 0, 0, 0)));
    ASSERT_TRUE(detector);
    // The record's 5 is its durability; without a detector part it must not be taken for the
    // charge.
    EXPECT_EQ(detector->Charge, 100);

    SessionData::ItemData helmet("helmet", 1, 40, 0, "", 0, 7, 0, 0, 0);  // physical 0: the template's stays
    auto restored = std::dynamic_pointer_cast<Helmet>(RestoreItemFromRecord(helmet));
    EXPECT_FLOAT_EQ(restored->additiveMods[0].modifier->BaseValue, 12.7f);

    // An unknown id gives null instead of an item, and the caller has to check for it.
    EXPECT_EQ(RestoreItemFromRecord(SessionData::ItemData("nothing", 1, 0, 0, "", 0, 0, 0, 0, 0)), nullptr);
}

TEST_F(ContainerRecordsTest, AnUnsignedWeaponRecordBringsOnlyItsStateASignedOneItsValues) {
    auto rifle = Copy<Weapon>("rifle");
    rifle->Ammo.x = 12;
    rifle->Sight = std::dynamic_pointer_cast<const SightModule>(Copy("sight"));
    rifle->damage = 99;
    SessionData::ItemData stored = ContainerRecordOf(*rifle, 1);
    EXPECT_EQ(stored.WeaponData->SightID, "sight");

    auto plain = std::dynamic_pointer_cast<Weapon>(RestoreItemFromRecord(stored));
    EXPECT_FLOAT_EQ(plain->Ammo.x, 12);
    ASSERT_TRUE(plain->Sight);
    // The record was made from a rifle with damage 99, yet an unsigned one comes back with the
    // template's damage.
    EXPECT_FLOAT_EQ(plain->damage, Copy<Weapon>("rifle")->damage);

    // The stored damage is not touched here. That 99 comes back below shows that the record held
    // it all along and that restoring had passed it over.
    stored.WeaponData->Signature = "Kessler";
    stored.WeaponData->RarityType = static_cast<int>(RarityConfig::RarityType::Modified);
    stored.WeaponData->SightID = "";
    auto signed_ = std::dynamic_pointer_cast<Weapon>(RestoreItemFromRecord(stored));
    EXPECT_FLOAT_EQ(signed_->damage, 99);
    EXPECT_EQ(signed_->Signature, "Kessler");
    EXPECT_EQ(signed_->rarityType, RarityConfig::RarityType::Modified);
    EXPECT_FALSE(signed_->Sight);
}

TEST_F(ContainerRecordsTest, TheInventoryLoadsEntryIIntoCellIAndSkipsUnknownIds) {
    Put(Cell(5), "anvil");
    // Four entries for six bag cells: an unknown id, a gap, a rifle and seven bandages. The first
    // two must not shift the others, so the rifle lands in cell 2 and the bandages in cell 3.
    record->inventory = std::vector<std::optional<SessionData::ItemData>>{
        SessionData::ItemData("nothing", 3, 0, 0, "", 0, 0, 0, 0, 0), std::nullopt,
        ContainerRecordOf(*Copy("rifle"), 1), SessionData::ItemData("bandage", 7, 0, 0, "", 0, 0, 0, 0, 0)};
    Run(controller->LoadInventory(record));
    EXPECT_FALSE(Cell(0).HasItem());
    // The skipped entry had a count of 3; the cell must not keep a count without an item.
    EXPECT_EQ(Cell(0).Amount(), 0);
    EXPECT_FALSE(Cell(1).HasItem());
    EXPECT_EQ(Cell(2).GetItem()->ID(), "rifle");
    EXPECT_EQ(Cell(3).Amount(), 7);
    EXPECT_FALSE(Cell(5).HasItem());  // the inventory was emptied first
}

TEST_F(ContainerRecordsTest, AWornArtifactBehindAnEmptyCellComesBackToItsOwnCellWithItsValues) {
    auto artifact = Copy<Artifact>("artifact");
    artifact->additiveMods[0].modifier->BaseValue = 9;
    auto helmet = Copy<Helmet>("helmet");
    helmet->Durability = 55;
    auto rifle = Copy<Weapon>("rifle");
    rifle->Ammo.x = 4;
    equipment->EquipmentSlots()[0]->SetItem(helmet);
    equipment->EquipmentSlots()[4]->SetItem(rifle);      // the second main weapon
    equipment->EquipmentSlots()[11]->SetItem(artifact);  // artifact cell 3, the earlier ones empty
    // The item and its amount are set separately, so each of the three filled cells gets its count
    // here.
    for (int i : {0, 4, 11}) equipment->EquipmentSlots()[static_cast<std::size_t>(i)]->SetAmount(1);
    record->equipment = equipment->GetItemsData();
    ASSERT_EQ(record->equipment->size(), 18u);
    EXPECT_EQ(Entry(record->equipment, 11).RadArmor, 9);
    EXPECT_EQ(Entry(record->equipment, 4).enumId, 3);

    // Empties the live cells, so that whatever is found in them after the load can only have come
    // from the record.
    equipment->Clear();
    PlayerFactory::SetLocalCharacter(character);
    Run(controller->LoadEquipment(record));
    // Artifact cells begin at 8, which makes artifact cell 3 index 11. The load must not close the
    // gap by moving the artifact forward, nor move the second main weapon from 4 to 3.
    EXPECT_FALSE(Worn(8).HasItem());
    ASSERT_TRUE(Worn(11).HasItem());
    EXPECT_FLOAT_EQ(static_cast<Artifact&>(*Worn(11).GetItem()).additiveMods[0].modifier->BaseValue, 9);
    EXPECT_FLOAT_EQ(static_cast<Helmet&>(*Worn(0).GetItem()).Durability, 55);
    EXPECT_FALSE(Worn(3).HasItem());
    EXPECT_FLOAT_EQ(static_cast<Weapon&>(*Worn(4).GetItem()).Ammo.x, 4);
    for (ItemSlot* cell : inventory->GetOnlyInventoryItemSlots()) EXPECT_FALSE(cell->HasItem());
}

TEST_F(ContainerRecordsTest, CreatingTheCharacterLoadsItsItemsIntoTheHiddenWindowWithoutSavingMeanwhile) {
    record->equipment = Worn({{1, "vest"}});
    record->inventory = std::vector<std::optional<SessionData::ItemData>>{ContainerRecordOf(*Copy("pistol"), 1)};
    controller->Owner().SetActive(false);
    PlayerFactory::SetLocalCharacter(character);
    EXPECT_TRUE(controller->IsLoading);  // a weapon pauses the loading
    // The pistol's pause leaves the load unfinished, so a save now would store a state that is not
    // complete.
    controller->SaveItems();             // a save asked for meanwhile writes nothing
    EXPECT_FALSE(SaveWritten());
    Advance(0.5);
    EXPECT_FALSE(controller->IsLoading);
    EXPECT_EQ(Worn(1).GetItem()->ID(), "vest");
    EXPECT_EQ(Cell(0).GetItem()->ID(), "pistol");
    // The same call as before now writes, so it was the running load that held the save back.
    controller->SaveItems();
    EXPECT_TRUE(SaveWritten());
}

TEST_F(ContainerRecordsTest, AStoredItemInACellOfAnotherKindTakesAFreeCellOfItsKind) {
    // A rifle where the helmet goes, the helmet where the vest goes, the vest where the trousers go.
    record->equipment = Worn({{0, "rifle"}, {1, "helmet"}, {2, "vest"}, {3, "rifle"}});
    record->inventory = std::vector<std::optional<SessionData::ItemData>>{ContainerRecordOf(*Copy("bandage"), 2)};
    // Read before the load, so the sum at the end counts only what the load puts on.
    const float bare = stats->physArmor->Value();
    PlayerFactory::SetLocalCharacter(character);
    Advance(1);
    ASSERT_FALSE(controller->IsLoading);
    // Helmet and vest each move to the cell of their kind, 1 to 0 and 2 to 1. The rifle stored at
    // 0 shares the two main weapon cells with the one stored at 3, so both 3 and 4 end up filled.
    EXPECT_EQ(Worn(0).GetItem()->ID(), "helmet");
    EXPECT_EQ(Worn(1).GetItem()->ID(), "vest");
    EXPECT_FALSE(Worn(2).HasItem());
    EXPECT_EQ(Worn(3).GetItem()->ID(), "rifle");
    ASSERT_TRUE(Worn(4).HasItem());
    EXPECT_EQ(Worn(4).GetItem()->ID(), "rifle");
    EXPECT_EQ(BagIds(), (std::vector<std::string>{"bandage", "", "", "", "", ""}));
    // The helmet adds 12, not the template's 12.7, because the record keeps the truncated value.
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), bare + 12 + 20);  // both are worn, with their stored values
}

TEST_F(ContainerRecordsTest, AStoredItemWithoutACellOfItsKindGoesIntoTheLoadedBagOrStaysInTheRecord) {
    // A second vest and a third rifle: their kinds' cells are taken.
    record->equipment = Worn({{0, "vest"}, {1, "vest"}, {2, "rifle"}, {3, "rifle"}, {4, "rifle"}});
    record->inventory = std::vector<std::optional<SessionData::ItemData>>{ContainerRecordOf(*Copy("bandage"), 2)};
    PlayerFactory::SetLocalCharacter(character);
    Advance(1);
    ASSERT_FALSE(controller->IsLoading);
    // The bag's own entries keep their cells: the bandages stay in 0, and the vest and rifle left
    // over take the next free ones, 1 and 2.
    EXPECT_EQ(BagIds(), (std::vector<std::string>{"bandage", "vest", "rifle", "", "", ""}));
    EXPECT_EQ(Cell(0).Amount(), 2);

    // A full bag: the rifle stays in the record, also after the next save.
    record->equipment = Worn({{0, "rifle"}, {3, "rifle"}, {4, "rifle"}});
    record->inventory = std::vector<std::optional<SessionData::ItemData>>(6, ContainerRecordOf(*Copy("anvil"), 1));
    PlayerFactory::SetLocalCharacter(character);
    Advance(1);
    ASSERT_FALSE(controller->IsLoading);
    EXPECT_EQ(BagIds(), std::vector<std::string>(6, "anvil"));
    controller->SaveItems();
    // Cell 0 takes no rifle, so a list made from the cells alone would have a gap here and the
    // rifle would be lost with this save.
    ASSERT_TRUE(record->equipment->at(0));
    EXPECT_EQ(Entry(record->equipment, 0).Id, "rifle");
    EXPECT_EQ(Entry(record->equipment, 3).Id, "rifle");
}

TEST_F(ContainerRecordsTest, ASecondCharacterCreatedDuringALoadReplacesThatLoad) {
    record->equipment = Worn({{3, "rifle"}, {4, "rifle"}});
    record->inventory = std::vector<std::optional<SessionData::ItemData>>{ContainerRecordOf(*Copy("pistol"), 1),
                                                                          ContainerRecordOf(*Copy("bandage"), 3)};
    PlayerFactory::SetLocalCharacter(character);
    Advance(0.05);  // within the first rifle's pause
    ASSERT_TRUE(controller->IsLoading);
    // A separate copy, so the first record keeps its own lists and the cells show which of the two
    // filled them.
    auto next = std::make_shared<SessionData>(*record);
    next->equipment = Worn({{0, "helmet"}});
    next->inventory = std::vector<std::optional<SessionData::ItemData>>{
        std::nullopt, std::nullopt, ContainerRecordOf(*Copy("anvil"), 1), ContainerRecordOf(*Copy("rifle"), 1)};
    // Has to come before the character is set, since the load which that starts reads the current
    // session data.
    LoadResources::SetCurrentSessionData(next);
    PlayerFactory::SetLocalCharacter(character);
    EXPECT_TRUE(controller->IsLoading);  // the new load pauses after its rifle
    // The first pause began 0.05 before the second load, so 0.05 + 0.06 = 0.11 is past its end,
    // while the new pause is only 0.06 old. Were the replaced load to go on here, it could fill
    // cells or end the loading mark early.
    Advance(0.06);                       // the end of the first rifle's pause: the replaced load stays stopped
    EXPECT_TRUE(controller->IsLoading);
    Advance(1);
    EXPECT_FALSE(controller->IsLoading);
    EXPECT_EQ(Worn(0).GetItem()->ID(), "helmet");
    EXPECT_FALSE(Worn(3).HasItem());
    EXPECT_FALSE(Worn(4).HasItem());
    // The first load's pistol and bandages were due in cells 0 and 1, which the new list leaves
    // empty.
    EXPECT_EQ(BagIds(), (std::vector<std::string>{"", "", "anvil", "rifle", "", ""}));
}

}  // namespace
}  // namespace greyfen
