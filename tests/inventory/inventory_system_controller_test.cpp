#include "core/events/global_events.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/stats_inventory_fixture.h"
#include "model/stats/limited_stat.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The inventory of the game with its controller wired, the local character set, and gestures made as the
/// pointer makes them: a drag begins on one cell, is dropped on another and ends on the first.
class InventoryControllerTest : public testing_support::StatsInventoryTest {
protected:
    InventoryControllerTest() {
        scene_->CreateObject("Drag").AddComponent<DragAndDropManager>();
        PlayerFactory::SetLocalCharacter(character);
        Frame();
    }

    static void Move(BaseItemSlot& from, BaseItemSlot& to) {
        engine::PointerEvent event;
        auto& source = static_cast<ItemSlot&>(from);
        source.OnBeginDrag(event);
        static_cast<ItemSlot&>(to).OnDrop(event);
        source.OnEndDrag(event);
    }

    /// A wearable copy at full durability, so that its modifiers count whole.
    template <class T>
    std::shared_ptr<T> Fresh(std::string_view id) {
        auto item = Copy<T>(id);
        item->Durability = item->MaxDurability;
        return item;
    }

    std::shared_ptr<Item> PutItem(BaseItemSlot& cell, std::shared_ptr<Item> item, int amount = 1) {
        cell.SetItem(item);
        cell.SetAmount(amount);
        return item;
    }

    void FillBag(std::size_t from = 0) {
        for (std::size_t i = from; i < 6; ++i) Put(Cell(i), "anvil");
    }
};

TEST_F(InventoryControllerTest, DraggingMovesMergesUpToTheLimitAndSwaps) {
    auto ammo = Put(Cell(0), "ammo_r56", 20);
    Move(Cell(0), Cell(3));
    EXPECT_FALSE(Cell(0).HasItem());
    EXPECT_EQ(Cell(3).GetItem(), ammo);
    EXPECT_EQ(Cell(3).Amount(), 20);

    auto stack = Put(Cell(1), "ammo_r56", 25);
    Move(Cell(3), Cell(1));
    EXPECT_EQ(Cell(1).GetItem(), stack);
    EXPECT_EQ(Cell(1).Amount(), 30);
    EXPECT_EQ(Cell(3).Amount(), 15);

    auto bandage = Put(Cell(2), "bandage", 4);
    Move(Cell(3), Cell(2));
    EXPECT_EQ(Cell(2).GetItem(), ammo);
    EXPECT_EQ(Cell(2).Amount(), 15);
    EXPECT_EQ(Cell(3).GetItem(), bandage);
    EXPECT_EQ(Cell(3).Amount(), 4);

    Move(Cell(3), Cell(3));
    EXPECT_EQ(Cell(3).Amount(), 4);

    // Only usable items go into the quick-use row.
    Move(Cell(2), Cell(6));
    EXPECT_FALSE(Cell(6).HasItem());
    Move(Cell(3), Cell(6));
    EXPECT_EQ(Cell(6).GetItem(), bandage);
}

TEST_F(InventoryControllerTest, DressingByDragPutsTheArmourOnAndUndressingTakesItOff) {
    const float bare = stats->physArmor->Value();
    auto vest = PutItem(Cell(0), Fresh<Chest>("vest"));
    Move(Cell(0), Worn(0));  // a helmet cell takes no vest
    EXPECT_EQ(Cell(0).GetItem(), vest);

    Move(Cell(0), Worn(1));
    EXPECT_EQ(Worn(1).GetItem(), vest);
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), bare + 20);

    // A second vest dragged onto the worn one takes its place; the first comes off into the bag.
    auto other = PutItem(Cell(2), Fresh<Chest>("vest"));
    Move(Cell(2), Worn(1));
    EXPECT_EQ(Worn(1).GetItem(), other);
    EXPECT_EQ(Cell(2).GetItem(), vest);
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), bare + 20);

    Move(Worn(1), Cell(4));
    EXPECT_FALSE(Worn(1).HasItem());
    EXPECT_EQ(Cell(4).GetItem(), other);
    EXPECT_FLOAT_EQ(stats->physArmor->Value(), bare);
}

TEST_F(InventoryControllerTest, DuringAWeaponChangeNothingLeavesTheEquipmentButItemsMayGoIn) {
    auto helmet = PutItem(Worn(0), Fresh<Helmet>("helmet"));
    GlobalEvents::SendOnCantShoot(2, false);
    Move(Worn(0), Cell(0));
    EXPECT_EQ(Worn(0).GetItem(), helmet);
    auto vest = PutItem(Cell(1), Fresh<Chest>("vest"));
    Move(Cell(1), Worn(1));
    EXPECT_EQ(Worn(1).GetItem(), vest);

    GlobalEvents::SendOnCanShoot();
    Move(Worn(0), Cell(0));
    EXPECT_EQ(Cell(0).GetItem(), helmet);
}

TEST_F(InventoryControllerTest, AWeaponAboveThePlayersSkillGoesNeitherInNorBackIn) {
    auto rifle = Copy<Weapon>("rifle");
    rifle->WeaponType = WeaponType::Automatic;
    rifle->RequiredSkill = stats->automatic->Value();
    PutItem(Worn(3), rifle);  // equal skill is enough
    auto heavy = Copy<Weapon>("rifle");
    heavy->WeaponType = WeaponType::Automatic;
    heavy->RequiredSkill = stats->automatic->Value() + 1;
    PutItem(Cell(0), heavy);

    Move(Cell(0), Worn(4));
    EXPECT_FALSE(Worn(4).HasItem());
    Move(Worn(3), Cell(0));  // would bring the heavy one into the cell
    EXPECT_EQ(Worn(3).GetItem(), rifle);
    EXPECT_EQ(Cell(0).GetItem(), heavy);
    TakeErrors();
}

TEST_F(InventoryControllerTest, OneTalismanOfANameIsWornWhicheverWayItComesIn) {
    auto named = [&](std::string name) {
        auto talisman = Copy<Talisman>("talisman");
        talisman->itemName = std::move(name);
        return talisman;
    };
    auto charm = PutItem(Worn(16), named("charm"));
    auto amulet = PutItem(Worn(17), named("amulet"));

    PutItem(Cell(0), named("amulet"));
    Move(Cell(0), Worn(16));
    EXPECT_EQ(Worn(16).GetItem(), charm);
    Move(Worn(16), Worn(17));  // the cell it comes from counts too
    EXPECT_EQ(Worn(17).GetItem(), amulet);
    // A worn talisman dragged onto one in the bag would bring in a second amulet.
    Move(Worn(16), Cell(0));
    EXPECT_EQ(Worn(16).GetItem(), charm);
    EXPECT_EQ(Cell(0).GetItem()->itemName, "amulet");

    auto ring = PutItem(Cell(1), named("ring"));
    Move(Worn(16), Cell(1));
    EXPECT_EQ(Worn(16).GetItem(), ring);
    EXPECT_EQ(Cell(1).GetItem(), charm);
}

TEST_F(InventoryControllerTest, ASightGoesOnAWeaponItFitsAndTheOldOneComesBack) {
    auto rifle = Copy<Weapon>("rifle");
    rifle->artDescKey = "rifle";
    // Modules name the templates they fit, as the authored ones do: a live weapon in the list and the sight on
    // it would hold each other.
    const auto rifleTemplate = std::static_pointer_cast<const Weapon>(ItemDatabase::GetItemReference("rifle"));
    auto sightFor = [&](const std::shared_ptr<const Weapon>& weapon) {
        auto sight = Copy<SightModule>("sight");
        if (weapon) sight->UsedBy = {weapon};
        return sight;
    };
    auto old = sightFor(rifleTemplate);
    rifle->Sight = old;
    PutItem(Cell(0), rifle);
    auto fresh = PutItem(Cell(1), sightFor(rifleTemplate));

    Move(Cell(1), Cell(0));
    EXPECT_EQ(rifle->Sight, fresh);
    ASSERT_TRUE(Cell(1).HasItem());
    EXPECT_NE(Cell(1).GetItem(), old);  // a copy of the old sight
    EXPECT_EQ(Cell(1).GetItem()->ID(), "sight");
    EXPECT_EQ(Cell(1).Amount(), 1);

    // Of a stack of two, one goes on and one stays; the sight it replaces goes into the bag.
    auto pair = PutItem(Cell(2), sightFor(rifleTemplate), 2);
    Move(Cell(2), Cell(0));
    EXPECT_EQ(Cell(2).GetItem(), pair);
    EXPECT_EQ(Cell(2).Amount(), 1);
    EXPECT_NE(rifle->Sight, pair);
    EXPECT_EQ(rifle->Sight->ID(), "sight");
    EXPECT_EQ(inventory->ItemCount("sight"), 3);

    // A sight made for another weapon changes nothing; onto an empty cell it moves like any item.
    auto foreign = PutItem(Cell(3), sightFor(nullptr));
    const auto mounted = rifle->Sight;
    Move(Cell(3), Cell(0));
    EXPECT_EQ(rifle->Sight, mounted);
    EXPECT_EQ(Cell(3).GetItem(), foreign);
    Move(Cell(3), Cell(5));
    EXPECT_EQ(Cell(5).GetItem(), foreign);
}

TEST_F(InventoryControllerTest, AFullBagRefusesWhatWouldNotFitBackAndNothingVanishes) {
    auto helmet = PutItem(Worn(0), Fresh<Helmet>("helmet"));
    FillBag();
    controller->UnequipByButton(&Worn(0));
    EXPECT_FALSE(controller->Unequip(std::static_pointer_cast<WearableItem>(helmet)));
    EXPECT_EQ(Worn(0).GetItem(), helmet);
    Move(Worn(0), Cell(0));  // an anvil cannot go on the head
    EXPECT_EQ(Worn(0).GetItem(), helmet);

    // One vest of a stack would put the worn one into a bag with no empty cell: refused as a whole.
    auto worn = PutItem(Worn(1), Fresh<Chest>("vest"));
    auto stacked = Fresh<Chest>("vest");
    stacked->maximumStacks = 2;
    PutItem(Cell(0), stacked, 2);
    controller->Equip(stacked);
    EXPECT_EQ(Worn(1).GetItem(), worn);
    EXPECT_EQ(Cell(0).Amount(), 2);

    // With an empty cell one unit goes on as an item of its own.
    Cell(5).SetAmount(0);
    controller->Equip(stacked);
    EXPECT_EQ(Cell(0).Amount(), 1);
    EXPECT_EQ(Cell(0).GetItem(), stacked);
    ASSERT_TRUE(Worn(1).HasItem());
    EXPECT_NE(Worn(1).GetItem(), stacked);
    EXPECT_EQ(Cell(5).GetItem(), worn);
}

TEST_F(InventoryControllerTest, ReleasedOnTheDropAreaAWearableIsPutOn) {
    auto* drag = DragAndDropManager::Instance();
    auto vest = PutItem(Cell(0), Fresh<Chest>("vest"));
    drag->SetCurrentDraggableItemSlot(&Cell(0));
    controller->DropItemOutsideUI();
    EXPECT_EQ(Worn(1).GetItem(), vest);

    auto ammo = Put(Cell(1), "ammo_r56", 5);
    drag->SetCurrentDraggableItemSlot(&Cell(1));
    controller->DropItemOutsideUI();
    EXPECT_EQ(Cell(1).GetItem(), ammo);

    // A talisman of a name already worn stays in the bag.
    auto worn = Put(Worn(16), "talisman");
    auto twin = Put(Cell(3), "talisman");
    drag->SetCurrentDraggableItemSlot(&Cell(3));
    controller->DropItemOutsideUI();
    EXPECT_EQ(Cell(3).GetItem(), twin);
    EXPECT_EQ(Worn(16).GetItem(), worn);
    EXPECT_FALSE(Worn(17).HasItem());

    // No open artifact cell: the artifact stays.
    for (BaseItemSlot* slot : equipment->ArtifactSlots()) slot->Owner().SetActive(false);
    EXPECT_FALSE(controller->CheckEmptyArtifactSlots());
    auto artifact = Put(Cell(2), "artifact");
    drag->SetCurrentDraggableItemSlot(&Cell(2));
    controller->DropItemOutsideUI();
    EXPECT_EQ(Cell(2).GetItem(), artifact);
    drag->SetCurrentDraggableItemSlot(nullptr);
}

TEST_F(InventoryControllerTest, ArtifactsChangeCellsStillWornAndTheWeaponInHandKeepsItsCell) {
    auto artifact = std::static_pointer_cast<WearableItem>(PutItem(Worn(8), Fresh<Artifact>("artifact")));
    Worn(8).Equip(*artifact);
    const float rad = stats->radArmor->Value();
    Move(Worn(8), Worn(9));
    EXPECT_EQ(Worn(9).GetItem(), artifact);
    EXPECT_FLOAT_EQ(stats->radArmor->Value(), rad);

    auto rifle = [&] {
        auto weapon = Copy<Weapon>("rifle");
        weapon->RequiredSkill = 0;
        return weapon;
    };
    auto first = PutItem(Worn(3), rifle());
    auto second = PutItem(Worn(4), rifle());
    equipment->SetActiveWeaponSlot(&Worn(3));
    Move(Worn(4), Worn(3));
    EXPECT_EQ(Worn(3).GetItem(), first);
    EXPECT_EQ(Worn(4).GetItem(), second);
    equipment->SetActiveWeaponSlot(nullptr);
    Move(Worn(4), Worn(3));
    EXPECT_EQ(Worn(3).GetItem(), second);
    EXPECT_EQ(Worn(4).GetItem(), first);
}

TEST_F(InventoryControllerTest, WhileTheItemsLoadASaveLeavesTheRecordAsStored) {
    SessionData::ItemData stored;
    stored.Id = "ammo_r56";
    stored.count = 7;
    record->inventory = std::vector<std::optional<SessionData::ItemData>>{stored};
    controller->IsLoading = true;
    controller->SaveItems();
    ASSERT_TRUE(record->inventory);
    ASSERT_EQ(record->inventory->size(), 1u);
    EXPECT_EQ((*record->inventory)[0]->count, 7);

    controller->IsLoading = false;
    controller->SaveItems();
    EXPECT_EQ(record->inventory->size(), 8u);
}

TEST_F(InventoryControllerTest, TheItemsAreSavedWhenTheGameIsSentAwayOrEnded) {
    for (engine::Event<>* moment : {&engine_.OnPause, &engine_.OnQuit}) {
        record->inventory.reset();
        record->equipment.reset();
        auto rifle = Copy<Weapon>("rifle");
        rifle->Ammo.x = 3;
        PutItem(Worn(3), rifle);
        Put(Cell(2), "ammo_r56", 11);
        moment->Raise();
        ASSERT_TRUE(record->inventory && record->equipment);
        ASSERT_TRUE((*record->inventory)[2]);
        EXPECT_EQ((*record->inventory)[2]->count, 11);
        ASSERT_TRUE((*record->equipment)[3] && (*record->equipment)[3]->WeaponData);
        EXPECT_EQ((*record->equipment)[3]->WeaponData->CurrentAmmo, 3);
    }
}

TEST_F(InventoryControllerTest, TheQueriesFindHealItemsDetectorsAndFreeCells) {
    auto kit = Copy<UsableItem>("bandage");
    kit->IsFirstAidKit = true;
    auto heal = [&] {
        auto item = Copy<UsableItem>("bandage");
        item->UsableItemType = UsableItemType::heal;
        return item;
    };
    PutItem(Cell(0), heal());
    auto last = PutItem(Cell(1), heal());
    EXPECT_EQ(controller->GetHealItem(), last);
    PutItem(Cell(6), kit);
    EXPECT_EQ(controller->GetHealItem(), kit);

    EXPECT_EQ(controller->CalculateFreeSlots(), 4);
    FillBag(2);
    EXPECT_EQ(controller->CalculateFreeSlots(), 0);
    EXPECT_EQ(controller->GetFreeItemSlot(), &Cell(7));  // a quick-use cell once the bag is full

    Put(Cell(2), "detector");
    EXPECT_FALSE(controller->CheckForDetector());
    Put(Worn(7), "detector");
    EXPECT_TRUE(controller->CheckForDetector());
}

TEST_F(InventoryControllerTest, AnOpenContainerTakesAndGivesBackOneUnitATap) {
    auto& box = scene_->CreateObject("Box");
    for (int i = 0; i < 2; ++i) box.CreateChild("Cell").AddComponent<ItemSlot>();
    auto& container = box.AddComponent<ItemContainer>();
    Frame();
    auto ammo = Put(Cell(0), "ammo_r56", 3);
    controller->OpenItemContainer(&container);
    Cell(0).OnPointerClick({});
    EXPECT_EQ(Cell(0).Amount(), 2);
    EXPECT_EQ(container.ItemCount("ammo_r56"), 1);
    EXPECT_NE(container.ItemSlots()[0]->GetItem(), ammo);

    container.ItemSlots()[0]->OnPointerClick({});
    EXPECT_EQ(container.ItemCount("ammo_r56"), 0);
    EXPECT_EQ(inventory->ItemCount("ammo_r56"), 3);

    controller->CloseItemContainer(&container);
    EXPECT_EQ(controller->OpenedItemContainer(), nullptr);
    Cell(0).OnPointerClick({});
    EXPECT_EQ(inventory->ItemCount("ammo_r56"), 3);
}

}  // namespace
}  // namespace greyfen
