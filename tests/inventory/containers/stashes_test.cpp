/*
 * Checks how stashes, weapon stands and refilling containers load, save and restock their cells.
 * Personal stashes keep their lists in the character's record, one per known sector, while the
 * common stash and the two kinds of stand share the common file. A component loads at its start,
 * which the fixture brings about with Frame(), so stored data and settings have to be in place
 * before that frame. Closing the window writes its cells back to the container and sets off the
 * save, after which the tests read the files again.
 */
#include "core/saves/save_load.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/containers/determined_container.h"
#include "inventory/containers/stashes/common_stash.h"
#include "inventory/containers/stashes/personal_stash.h"
#include "inventory/equipment_slot.h"
#include "inventory/rarity_lighting.h"
#include "inventory/stands/collection_stand.h"
#include "inventory/stands/collection_stand_ui.h"
#include "inventory/stands/stand_item.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using Contents = std::vector<std::string>;
using Entries = std::vector<std::optional<SessionData::ItemData>>;

// Makes an entry without weapon data, even for a weapon id. That is how the test of a rifle stored
// this way gets its input.
SessionData::ItemData Entry(std::string id, int count) {
    SessionData::ItemData entry;
    entry.Id = std::move(id);
    entry.count = count;
    return entry;
}

// Leaves count at its default, which is why the Ids overload for stands prints the id alone.
SessionData::WeaponData WeaponEntry(std::string id, int enumId, int ammo) {
    SessionData::WeaponData entry;
    entry.Id = std::move(id);
    entry.enumId = enumId;
    entry.CurrentAmmo = ammo;
    return entry;
}

/// The container window and inventory of the game beside a stand window of six weapon places.
class StashTest : public testing_support::ContainerTest {
protected:
    // The extra frame lets the new stand window start before a test opens a stand.
    StashTest() {
        standWindow = &testing_support::MakeStandWindow(*scene_, 6, controller);
        Frame();
    }

    /// A stash container of four cells that keep their kind, with a component of the stash kind beside it.
    PlayerContainer& StashBox(const std::string& name) {
        auto& box = MakeContainer(name, 4);
        box.isPersonalStash = true;
        for (ItemSlot* cell : box.GetContainerSlot()) cell->ItemSlotType = ItemSlotType::personalStash;
        return box;
    }
    // The container and the sector are set before the frame, because the load in that frame needs
    // both. A test that wants stored contents has to fill the record before it calls this, and to
    // put items into the cells by hand only afterwards.
    PersonalStash& Personal(const std::string& sector) {
        PlayerContainer& box = StashBox("Stash" + sector);
        auto& personal = box.Owner().AddComponent<PersonalStash>();
        personal.playerContainer = &box;
        personal.Sector = sector;
        Frame();
        return personal;
    }
    // The flag decides which list of the common file the stand loads and saves, so it is set
    // before the frame that loads it.
    CollectionStand& Stand(bool isMain, int places = 4) {
        auto& stand = MakeContainer<CollectionStand>(isMain ? "MainStand" : "AdditiveStand", places);
        stand.isMain = isMain;
        Frame();
        return stand;
    }

    // Reads and parses the file anew at each call, so the result is what is on disk and not the
    // record in memory. A save must have been written before, as the result is used unchecked.
    SessionData StoredCharacter() {
        return *SaveLoad::ReadSaveText(data.ReadText(SaveLoad::GetSaveFilePath("Tester")));
    }
    static SessionData StoredCommon() { return SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath()).value(); }

    // Writes entries in the form that Held uses for cells, such as "bandage x4", with "-" for an
    // empty one. Stored lists and cells can then be compared with the same kind of expectation.
    static Contents Ids(const Entries& entries) {
        Contents out;
        for (const auto& entry : entries) out.push_back(entry ? entry->Id + " x" + std::to_string(entry->count) : "-");
        return out;
    }
    // A list that was not stored makes value() throw, so the test fails there and does not mistake
    // it for an empty one.
    static Contents Ids(const SessionData::StandList& list) {
        Contents out;
        for (const auto& entry : list.value()) out.push_back(entry ? entry->Id : "-");
        return out;
    }
    // Gives the places of the stand being shown, four of the window's six for a stand of four, so
    // it is meant to be called after Use.
    std::vector<ItemSlot*> Places() { return standWindow->UsableSlots(); }

    CollectionStandUI* standWindow = nullptr;
};

TEST_F(StashTest, EachSectorHasItsOwnListAndAnyOtherSectorSharesThatOfSector13) {
    SessionData record;
    const std::pair<const char*, SessionData::ItemList*> cases[] = {
        {"Sector_12", &record.Sector_12StashInventory}, {"Sector_13", &record.Sector_13StashInventory},
        {"Sector_19", &record.Sector_19StashInventory}, {"Sector_20", &record.Sector_20StashInventory},
        {"Sector_6", &record.Sector_6StashInventory},   {"Sector_14", &record.Sector_14StashInventory},
        {"Sector_99", &record.Sector_13StashInventory}, {"", &record.Sector_13StashInventory},
    };
    // Addresses are compared, so two lists with the same content cannot pass for each other. Two
    // sectors without a list of their own would therefore share one stash.
    for (const auto& [sector, list] : cases) EXPECT_EQ(&PersonalStash::ListFor(record, sector), list) << sector;
}

TEST_F(StashTest, APersonalStashLoadsEntryIIntoCellIAndKeepsItsCellsWithoutAList) {
    struct Case {
        SessionData::ItemList list;
        Contents cells;
    } cases[] = {
        // Longer than the cells: the rest is ignored; null entries leave their cell empty.
        {Entries{Entry("bandage", 3), std::nullopt, Entry("rifle", 1), Entry("ammo_r56", 9), Entry("anvil", 1)},
         {"bandage x3", "-", "rifle x1", "ammo_r56 x9"}},
        // Shorter: the other cells are empty, whatever they held.
        {Entries{Entry("ammo_r56", 12)}, {"ammo_r56 x12", "-", "-", "-"}},
        // No list: the cells stay as authored.
        {std::nullopt, {"-", "anvil x1", "-", "-"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        record->Sector_20StashInventory = c.list;
        // The boxes of earlier cases stay in the scene, so a running number keeps their names
        // apart.
        PlayerContainer& box = StashBox("Stash" + std::to_string(n++));
        // The anvil tells the cases apart. The null entry of the first list clears it, the second
        // list ends before cell 1 and clears it too, and without a list it stays. It has to lie
        // there before the load, which is why Personal() is not used here.
        Put(Own(box, 1), "anvil");
        auto& personal = box.Owner().AddComponent<PersonalStash>();
        personal.playerContainer = &box;
        personal.Sector = "Sector_20";
        Frame();
        // The mark is set even when there was no list. The load has then still taken place.
        EXPECT_TRUE(personal.isLoaded);
        EXPECT_EQ(Held(box.GetContainerSlot()), c.cells);
    }
    // A rifle stored without weapon data comes back with a full magazine.
    record->Sector_20StashInventory = Entries{Entry("rifle", 1)};
    PersonalStash& personal = Personal("Sector_20");
    EXPECT_EQ(std::dynamic_pointer_cast<Weapon>(Own(*personal.playerContainer, 0).GetItem())->Ammo.x, 30);
}

TEST_F(StashTest, ASaveBeforeTheLoadIsRefusedAndLeavesTheStoredListAlone) {
    record->Sector_13StashInventory = Entries{Entry("bandage", 2)};
    PlayerContainer& box = StashBox("Early");
    auto& personal = box.Owner().AddComponent<PersonalStash>();
    personal.playerContainer = &box;
    // No frame has passed since the component was added, so nothing is loaded and the cells are
    // empty. Saving them now would replace the two bandages by empty entries.
    personal.SaveItems();  // before its start
    EXPECT_EQ(Ids(*record->Sector_13StashInventory), (Contents{"bandage x2"}));
}

TEST_F(StashTest, ClosingAPersonalStashSavesTheStashAndTheCharactersItemsInOneFile) {
    PersonalStash& personal = Personal("Sector_14");
    PlayerContainer& box = *personal.playerContainer;
    // Put in after Personal() has run its frame, so the load cannot touch the rifle any more.
    Put(Own(box, 2), "rifle");
    auto bandage = Put(Cell(0), "bandage", 4);
    box.Use(character);
    Move(Cell(0), Shown(0));
    Move(Shown(2), Cell(3));
    stash->CloseContainer();

    // Whenever the game ends now, the file holds each item once: the bandages in the stash, the rifle in the bag.
    const SessionData stored = StoredCharacter();
    EXPECT_EQ(Ids(*stored.Sector_14StashInventory), (Contents{"bandage x4", "-", "-", "-"}));
    ASSERT_TRUE(stored.inventory);
    EXPECT_FALSE((*stored.inventory)[0]);
    ASSERT_TRUE((*stored.inventory)[3]);
    EXPECT_EQ((*stored.inventory)[3]->Id, "rifle");
    // Saving the stash of one sector does not create a list for another.
    EXPECT_FALSE(stored.Sector_13StashInventory);
}

TEST_F(StashTest, TheCommonStashAndEachStandReplaceOnlyTheirOwnListOfTheCommonFile) {
    SessionData common;
    common.CommonStashInventory = Entries{Entry("bandage", 5)};
    common.MainStandWeaponData = SessionData::StandList::value_type{WeaponEntry("rifle", 3, 12), std::nullopt};
    common.AdditiveStandWeaponData = SessionData::StandList::value_type{WeaponEntry("pistol", 4, 3)};
    // The file has to be written before the stash and the stand start, since they load from it in
    // their first frame.
    SaveLoad::SaveCommonData(common);

    PlayerContainer& box = StashBox("Common");
    auto& commonStash = box.Owner().AddComponent<CommonStash>();
    commonStash.commonContainer = &box;
    // The frame inside Stand() starts the common stash too, which was added just before without a
    // frame of its own.
    CollectionStand& mainStand = Stand(true);
    EXPECT_EQ(Held(box.GetContainerSlot()), (Contents{"bandage x5", "-", "-", "-"}));
    EXPECT_EQ(Held(mainStand.GetContainerSlot()), (Contents{"rifle x1", "-", "-", "-"}));
    EXPECT_EQ(std::dynamic_pointer_cast<Weapon>(Own(mainStand, 0).GetItem())->Ammo.x, 12);

    // This character never opened the stands: the common stash's save leaves them as stored.
    box.Use(character);
    Move(Shown(0), Cell(0));
    stash->CloseContainer();
    SessionData stored = StoredCommon();
    EXPECT_EQ(Ids(*stored.CommonStashInventory), (Contents{"-", "-", "-", "-"}));
    // The list still has its two entries. Had the stand with its four cells been saved as well,
    // there would be four.
    EXPECT_EQ(Ids(stored.MainStandWeaponData), (Contents{"rifle", "-"}));
    EXPECT_EQ(Ids(stored.AdditiveStandWeaponData), (Contents{"pistol"}));
    // ...and the character's file has the bandages it took.
    EXPECT_EQ((*StoredCharacter().inventory)[0]->Id, "bandage");

    // A stand's save leaves the common stash and the other stand as stored.
    Put(Cell(1), "rifle");
    mainStand.Use(character);
    Move(Cell(1), *Places()[2]);
    standWindow->CloseContainer();
    stored = StoredCommon();
    // Now the stand itself was saved: the list grows from two entries to four, one for each place,
    // with the new rifle at index 2.
    EXPECT_EQ(Ids(stored.MainStandWeaponData), (Contents{"rifle", "-", "rifle", "-"}));
    EXPECT_EQ(Ids(*stored.CommonStashInventory), (Contents{"-", "-", "-", "-"}));
    EXPECT_EQ(Ids(stored.AdditiveStandWeaponData), (Contents{"pistol"}));
    EXPECT_FALSE((*StoredCharacter().inventory)[1]);
}

TEST_F(StashTest, AStandTakesOnlyItsKindOfWeaponByDragAndByPutAll) {
    struct Case {
        bool isMain;
        Contents places;
        Contents bagLeft;
    } cases[] = {
        {true, {"rifle x1", "rifle x1", "-", "-"}, {"-", "pistol x1", "-", "ammo_r56 x7", "detector x1", "helmet x1"}},
        // A detector is worn as an additive weapon, and racks as one.
        {false, {"pistol x1", "detector x1", "-", "-"}, {"rifle x1", "-", "rifle x1", "ammo_r56 x7", "-", "helmet x1"}},
    };
    for (const Case& c : cases) {
        // The weapons left over from the first case would otherwise mix with the second.
        for (ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots()) cell->SetItem(nullptr);
        const Contents bag = {"rifle", "pistol", "rifle", "ammo_r56", "detector", "helmet"};
        for (std::size_t i = 0; i < bag.size(); ++i) Put(Cell(i), bag[i], bag[i] == "ammo_r56" ? 7 : 1);
        CollectionStand& stand = Stand(c.isMain);
        stand.Use(character);
        ASSERT_TRUE(standWindow->IsShowing());
        // A drag of the wrong kind is refused.
        Move(Cell(c.isMain ? 1 : 0), *Places()[3]);
        // The main stand is offered the pistol from cell 1, the additive stand the rifle from cell
        // 0. The last place is used so that a wrongly accepted weapon would show.
        EXPECT_FALSE(Places()[3]->HasItem()) << c.isMain;
        // The button goes through the bag in order and skips what the stand does not take. For the
        // main stand, the rifles from cells 0 and 2 land next to each other in places 0 and 1.
        standWindow->OnClick_PutAllItems();
        EXPECT_EQ(Held(Places()), c.places) << c.isMain;
        EXPECT_EQ(Held(inventory->GetOnlyInventoryItemSlots()), c.bagLeft) << c.isMain;
        // A weapon on a rack is not worn.
        for (ItemSlot* place : Places()) EXPECT_FALSE(static_cast<EquipmentSlot*>(place)->autoModify);
        standWindow->CloseContainer();
        EXPECT_EQ(Held(stand.GetContainerSlot()), c.places);
        // Empty places are stored as well, so two weapons on four places make a list of four.
        EXPECT_EQ(Ids(c.isMain ? StoredCommon().MainStandWeaponData : StoredCommon().AdditiveStandWeaponData).size(),
                  4u);
        stand.Owner().Destroy();
        Frame();
    }
}

TEST_F(StashTest, AStandLoadsAsManyPlacesAsBothHaveAndLeavesTheRest) {
    SessionData common;
    common.AdditiveStandWeaponData =
        SessionData::StandList::value_type{std::nullopt, WeaponEntry("pistol", 4, 5), WeaponEntry("pistol", 4, 1)};
    SaveLoad::SaveCommonData(common);
    auto& stand = MakeContainer<CollectionStand>("Short", 2);
    Put(Own(stand, 0), "pistol");
    auto& longer = MakeContainer<CollectionStand>("Long", 4);
    Put(Own(longer, 3), "pistol");
    Frame();
    // The empty first entry removes the pistol from place 0, the second entry fills place 1, and
    // the third has no place to go.
    EXPECT_EQ(Held(stand.GetContainerSlot()), (Contents{"-", "pistol x1"}));
    // The list ends after index 2, so the pistol at index 3 stays. A personal stash differs here:
    // a list that is too short empties its remaining cells.
    EXPECT_EQ(Held(longer.GetContainerSlot()), (Contents{"-", "pistol x1", "pistol x1", "pistol x1"}));
    EXPECT_FALSE(stand.networkView);
}

TEST_F(StashTest, ADetectorComesBackFromTheRackWithTheChargeItWasPutThereWith) {
    auto detector = std::dynamic_pointer_cast<Detector>(Put(Cell(0), "detector"));
    ASSERT_TRUE(detector);
    // Taken from a separate copy, before the charge of the detector in the bag is changed.
    const int templateCharge = std::dynamic_pointer_cast<Detector>(Copy("detector"))->Charge;
    detector->Charge = 30;
    // A pointer and not a reference, because restart() below destroys the stand and points this at
    // its successor.
    CollectionStand* stand = &Stand(false);
    stand->Use(character);
    Move(Cell(0), *Places()[1]);
    standWindow->CloseContainer();
    // The next start of the scene reads the rack back from the common file.
    auto restart = [&] {
        stand->Owner().Destroy();
        // The frame lets the old stand go before a new one of the same name is made and loads the
        // file.
        Frame();
        stand = &Stand(false);
        return std::dynamic_pointer_cast<Detector>(Own(*stand, 1).GetItem());
    };
    auto back = restart();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Charge, 30);

    // A rack stored before it kept the battery gives the detector its template's, as it did.
    SessionData common;
    // The entry carries no charge, and its ammo of 0 must not be taken for one.
    common.AdditiveStandWeaponData = SessionData::StandList::value_type{std::nullopt, WeaponEntry("detector", 4, 0)};
    SaveLoad::SaveCommonData(common);
    back = restart();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Charge, templateCharge);
}

TEST_F(StashTest, ARangeStandFillsItselfASecondAfterItsStartWithoutLightsWhenItHasNone) {
    auto& stand = MakeContainer<ShootingRangeStand>("Range", 3);
    stand.isMain = true;
    // Index i of the list belongs to place i. The null at index 1 empties that place, so the
    // pistol put there below disappears at the fill, and the third place has no entry.
    stand.weaponList = {std::dynamic_pointer_cast<const Weapon>(Copy("rifle")), nullptr};
    auto& points = stand.Owner().CreateChild("Points");
    auto& point = points.CreateChild("Point0").AddComponent<StandItem>();
    // Ties the point to the first place, so that filling the place also reaches the light below
    // the point.
    point.connectedSlot = &Own(stand, 0);
    auto& light = point.Owner().CreateChild("Light").AddComponent<RarityLighting>();
    stand.weaponPoints = &points;
    Put(Own(stand, 1), "pistol");
    Advance(0.5);
    EXPECT_EQ(Held(stand.GetContainerSlot()), (Contents{"-", "pistol x1", "-"}));
    // Brings the time to 1.1 seconds, just past the fill. At 0.5 seconds the cells still had to be
    // as the test left them.
    Advance(0.6);
    EXPECT_EQ(Held(stand.GetContainerSlot()), (Contents{"rifle x1", "-", "-"}));
    EXPECT_FALSE(light.Owner().ActiveSelf());
    // Taken away, it is back at the next fill, as a fresh copy.
    const auto taken = Own(stand, 0).GetItem();
    Own(stand, 0).SetItem(nullptr);
    stand.LoadCollectionStandInventory(nullptr);
    EXPECT_NE(Own(stand, 0).GetItem(), taken);
    EXPECT_EQ(Held(stand.GetContainerSlot()), (Contents{"rifle x1", "-", "-"}));
}

TEST_F(StashTest, ARangeStandGivesItsWeaponsButTakesNoneOfThePlayers) {
    auto& stand = MakeContainer<ShootingRangeStand>("Range", 3);
    stand.isMain = true;
    stand.weaponList = {std::dynamic_pointer_cast<const Weapon>(Copy("rifle")),
                        std::dynamic_pointer_cast<const Weapon>(Copy("rifle"))};
    // Goes past the fill after one second, so places 0 and 1 hold rifles and place 2 is free.
    Advance(1.1);
    // The player's rifle has the same id as those on the stand, so only the pointer shows whether
    // it was swapped.
    const auto mine = Put(Cell(0), "rifle");
    stand.Use(character);
    ASSERT_TRUE(standWindow->IsShowing());
    Move(Cell(0), *Places()[2]);  // onto an empty place
    Move(Cell(0), *Places()[1]);  // a swap with one of its weapons
    Move(*Places()[0], Cell(0));  // the same swap from the rack's side
    standWindow->OnClick_PutAllItems();
    EXPECT_EQ(Held(Places()), (Contents{"rifle x1", "rifle x1", "-"}));
    EXPECT_EQ(Cell(0).GetItem(), mine);
    // Its own weapons move freely: between its places, and into the bag.
    Move(*Places()[1], *Places()[2]);
    Move(*Places()[0], Cell(1));
    EXPECT_EQ(Held(Places()), (Contents{"-", "-", "rifle x1"}));
    // The rifle from place 0 has gone to bag cell 1, and the one in cell 0 is still the player's
    // own.
    EXPECT_EQ(Held({&Cell(0), &Cell(1)}), (Contents{"rifle x1", "rifle x1"}));
    standWindow->CloseContainer();
    EXPECT_EQ(Cell(0).GetItem(), mine);
}

TEST_F(StashTest, AFixedContainerOffersFullStacksAgainThreeSecondsAfterAUse) {
    auto& box = MakeContainer<DeterminedContainer>("Supplies", 4);
    // Index i again stands for cell i, and a null leaves its cell empty. The templates give only
    // the kind of item, the amounts are those of full stacks: 30 cartridges and 10 bandages.
    box.itemList = {Copy("ammo_r56"), nullptr, Copy("bandage")};
    Frame();
    EXPECT_EQ(Held(box.GetContainerSlot()), (Contents{"ammo_r56 x30", "-", "bandage x10", "-"}));

    box.Use(character);
    Move(Shown(0), Cell(0));
    Advance(2.5);
    EXPECT_FALSE(Shown(0).HasItem());
    // Makes 3.1 seconds since the use. The window is still open, so the refill has to appear in
    // the cells it shows.
    Advance(0.6);
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"ammo_r56 x30", "-", "bandage x10", "-"}));
    EXPECT_EQ(Cell(0).Amount(), 30);

    // Closed and another container opened before the refill: the window keeps showing that one, and the
    // refill goes into the fixed container's own cells.
    Move(Shown(2), Cell(1));
    stash->CloseContainer();
    // The cartridges were refilled while the window was open and were written back by the close.
    // The bandages taken afterwards are missing until the next refill.
    EXPECT_EQ(Held(box.GetContainerSlot()), (Contents{"ammo_r56 x30", "-", "-", "-"}));
    // This use starts a new wait of three seconds. The window is closed at once and the pile
    // opened instead, so the refill falls due while another container is shown.
    box.Use(character);
    stash->CloseContainer();
    Put(Own(*pile, 0), "anvil");
    pile->Use(character);
    Advance(3.1);
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"anvil x1", "-", "-", "-"}));
    EXPECT_EQ(Held(box.GetContainerSlot()), (Contents{"ammo_r56 x30", "-", "bandage x10", "-"}));
    // Another player's open mark does not keep it shut.
    stash->CloseContainer();
    // The same mark keeps an ordinary container shut, as the pile shows in its own tests. Here Use
    // has to go on regardless.
    box.isOpenedByPlayerNow = true;
    box.Use(character);
    EXPECT_TRUE(stash->IsShowing());
    EXPECT_EQ(stash->DropContainer(), &box);
}

}  // namespace
}  // namespace greyfen
