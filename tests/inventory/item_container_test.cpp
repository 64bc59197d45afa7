#include "inventory/item_container.h"
#include "inventory/inventory_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// Counts the gestures that reach a listener of a container.
struct Ear : engine::Object {
    int heard = 0;
    void Hear(BaseItemSlot*) { ++heard; }
};

/// A plain container (a box) of a few cells, and the character's inventory for the searches that look there.
class ItemContainerTest : public testing_support::InventoryTest {
protected:
    ItemContainerTest() { MakeBox(3); }

    void MakeBox(int cells) {
        auto& object = scene_->CreateObject("Box" + std::to_string(++boxes));
        object.SetActive(false);
        box = &object.AddComponent<ItemContainer>();
        for (int i = 0; i < cells; ++i) {
            auto& cell = object.CreateChild("Cell" + std::to_string(i)).AddComponent<ItemSlot>();
            cell.ItemSlotType = ItemSlotType::dropContainer;
        }
        object.SetActive(true);
    }
    ItemSlot& BoxCell(std::size_t i) { return *box->ItemSlots().at(i); }

    ItemContainer* box = nullptr;
    int boxes = 0;
};

TEST_F(ItemContainerTest, OneUnitJoinsAStackBeforeAnEarlierEmptyCell) {
    Put(BoxCell(1), "ammo_r56", 29);
    EXPECT_TRUE(box->AddItem(Copy("ammo_r56")));
    EXPECT_EQ(BoxCell(1).Amount(), 30);
    EXPECT_FALSE(BoxCell(0).HasItem());
    EXPECT_TRUE(box->AddItem(Copy("ammo_r56")));  // the stack is full now
    EXPECT_EQ(BoxCell(0).Amount(), 1);
    Put(BoxCell(2), "anvil");
    EXPECT_FALSE(box->AddItem(Copy("helmet")));  // no room: nothing changes
}

TEST_F(ItemContainerTest, APartDoesNotJoinTheStackOfTheItemItWasMadeFrom) {
    auto plate = Copy<SparePart>("part_plate");
    plate->used = {"part_strap"};
    Put(BoxCell(0), "part_strap");
    static_cast<SparePart&>(*BoxCell(0).GetItem()).used = {"part_strap"};
    EXPECT_TRUE(box->AddItem(plate));
    EXPECT_EQ(BoxCell(0).Amount(), 1);
    EXPECT_EQ(BoxCell(1).GetItem(), plate);
}

TEST_F(ItemContainerTest, AStackGoesWholeIntoTheFirstEmptyOrFittingCell) {
    box->AddItems(Copy("ammo_r56"), 40);  // the first cell is empty: all 40, beyond the limit
    EXPECT_EQ(BoxCell(0).Amount(), 40);

    MakeBox(3);
    Put(BoxCell(0), "anvil");
    Put(BoxCell(1), "ammo_r56", 5);
    box->AddItems(Copy("ammo_r56"), 40);
    EXPECT_EQ(BoxCell(1).Amount(), 5);
    EXPECT_EQ(BoxCell(2).Amount(), 40);
}

TEST_F(ItemContainerTest, AStackFromASourceCellLeavesItOnlyWhenItFitsOntoAStack) {
    ItemSlot source;
    Put(source, "ammo_r56", 10);
    Put(BoxCell(0), "ammo_r56", 25);
    box->AddItems(source.GetItem(), 10,
                  &source);  // 35 does not fit: the empty cell takes them, the source keeps its 10
    EXPECT_EQ(BoxCell(1).Amount(), 10);
    EXPECT_EQ(source.Amount(), 10);

    MakeBox(2);
    Put(BoxCell(0), "ammo_r56", 20);
    box->AddItems(source.GetItem(), 10, &source);
    EXPECT_EQ(BoxCell(0).Amount(), 30);
    EXPECT_FALSE(source.HasItem());

    // A stack dropped back onto its own cell neither grows nor shrinks.
    Put(BoxCell(1), "ammo_r56", 10);
    box->AddItems(BoxCell(1).GetItem(), 10, &BoxCell(1));
    EXPECT_EQ(BoxCell(0).Amount(), 30);
    EXPECT_EQ(BoxCell(1).Amount(), 10);
}

TEST_F(ItemContainerTest, QuickUseCellsCountForRoomButNeverTakeASingleUnit) {
    for (ItemSlot* cell : inventory->GetOnlyInventoryItemSlots()) Put(*cell, "anvil");
    EXPECT_TRUE(inventory->CanAddItem(*Copy("ammo_r56"), 30));
    EXPECT_FALSE(inventory->ItemContainer::AddItem(Copy("ammo_r56")));
}

TEST_F(ItemContainerTest, RemovingByObjectByIdAndByName) {
    auto ammo = Put(BoxCell(0), "ammo_r56", 4);
    EXPECT_TRUE(box->RemoveItems(*ammo, 9));  // more than it holds: empty
    EXPECT_FALSE(BoxCell(0).HasItem());
    EXPECT_FALSE(box->RemoveItem(*ammo));

    auto bandage = Put(BoxCell(1), "bandage", 4);
    box->RemoveAllSlotItems(*bandage, 3);  // only a cell of exactly that count
    EXPECT_EQ(BoxCell(1).Amount(), 4);
    box->RemoveAllSlotItems(*bandage, 4);
    EXPECT_FALSE(BoxCell(1).HasItem());

    Put(BoxCell(0), "bandage", 2);
    auto kept = Put(BoxCell(2), "bandage", 4);
    EXPECT_EQ(box->ItemCount("bandage"), 6);
    EXPECT_EQ(box->FindAllItems("bandage"), 6);
    box->DeleteAllItems("bandage", 5);
    EXPECT_FALSE(BoxCell(0).HasItem());
    EXPECT_EQ(BoxCell(2).Amount(), 1);
    EXPECT_EQ(box->RemoveItem(std::string("bandage")), kept);  // the object that the cell let go
    EXPECT_FALSE(BoxCell(2).HasItem());
    EXPECT_EQ(box->RemoveItem(std::string("bandage")), nullptr);
}

TEST_F(ItemContainerTest, FreeCellSearches) {
    EXPECT_EQ(box->GetFreeSlot(), &BoxCell(0));
    for (std::size_t i = 0; i < 3; ++i) Put(BoxCell(i), "anvil");
    EXPECT_EQ(box->GetFreeSlot(), nullptr);
    EXPECT_FALSE(box->GetAllFreeSlots().has_value());  // none, not an empty list
    box->Clear();
    EXPECT_EQ(box->GetAllFreeSlots()->size(), 3u);

    PlayerFactory::SetLocalCharacter(character);
    Put(Cell(0), "anvil");
    EXPECT_EQ(box->GetFreeInventorySlot(), &Cell(1));  // the character's bag, whatever container is asked
    ItemSlot added;
    Put(added, "bandage", 5);
    Put(Cell(1), "bandage", 5);
    EXPECT_EQ(box->FindStackableSlot(added), nullptr);  // 5 + 5 would fill the stack exactly
    Cell(1).SetAmount(4);
    EXPECT_EQ(box->FindStackableSlot(added), &Cell(1));
}

TEST_F(ItemContainerTest, EachGestureReachesEachListenerOnceHoweverOftenTheListIsSet) {
    Ear ear;
    box->OnRightClickEvent.Add(&ear, &Ear::Hear);
    const std::vector<ItemSlot*> cells = box->ItemSlots();
    box->SetItemSlots(cells);
    box->SetItemSlots(cells);
    box->Owner().SetActive(false);  // a window closed and opened again takes its cells again
    box->Owner().SetActive(true);
    engine::PointerEvent tap;
    cells[0]->OnPointerClick(tap);
    EXPECT_EQ(ear.heard, 1);

    // Cells handed to another container stop reporting to this one.
    auto& other = scene_->CreateObject("Window").AddComponent<ItemContainer>();
    box->SetItemSlots({cells[1], cells[2]});
    other.SetItemSlots({cells[0]});
    cells[0]->OnPointerClick(tap);
    EXPECT_EQ(ear.heard, 1);
    cells[1]->OnPointerClick(tap);
    EXPECT_EQ(ear.heard, 2);

    box->UnsubscribeSlots();
    cells[1]->OnPointerClick(tap);
    EXPECT_EQ(ear.heard, 2);
    box->SubscribeSlots();
    box->SubscribeSlots();
    cells[1]->OnPointerClick(tap);
    EXPECT_EQ(ear.heard, 3);
}

TEST_F(ItemContainerTest, ACellWhoseDelegatesWereClearedForwardsAgainOnceWhenListedAgain) {
    Ear drags;
    Ear taps;
    box->OnBeginDragEvent.Add(&drags, &Ear::Hear);
    box->OnRightClickEvent.Add(&taps, &Ear::Hear);
    const std::vector<ItemSlot*> cells = box->ItemSlots();
    for (ItemSlot* cell : cells) cell->ClearDelegates();  // a world container released its cells
    box->SetItemSlots(cells);
    engine::PointerEvent gesture;
    cells[0]->OnBeginDrag(gesture);
    cells[0]->OnPointerClick(gesture);
    EXPECT_EQ(drags.heard, 1);
    EXPECT_EQ(taps.heard, 1);
    box->SetItemSlots(cells);
    cells[0]->OnBeginDrag(gesture);
    EXPECT_EQ(drags.heard, 2);
}

TEST_F(ItemContainerTest, AContainerLeftWithoutAListTakesNoCellsUntilGivenOne) {
    Ear ear;
    box->OnRightClickEvent.Add(&ear, &Ear::Hear);
    ItemSlot* first = box->ItemSlots().at(0);
    box->ClearItemSlots();
    EXPECT_TRUE(box->ItemSlots().empty());
    EXPECT_FALSE(box->AddItem(Copy("bandage")));
    engine::PointerEvent tap;
    first->OnPointerClick(tap);
    EXPECT_EQ(ear.heard, 0);
    box->Clear();  // takes its own cells again
    EXPECT_EQ(box->ItemSlots().size(), 3u);
}

TEST_F(ItemContainerTest, AContainerOnAHiddenObjectWorksOnItsCells) {
    auto& object = scene_->CreateObject("Far box");
    object.SetActive(false);
    auto& far = object.AddComponent<ItemContainer>();
    object.CreateChild("Cell").AddComponent<ItemSlot>().ItemSlotType = ItemSlotType::dropContainer;
    EXPECT_TRUE(far.AddItem(Copy("bandage")));
    EXPECT_EQ(far.ItemCount("bandage"), 1);
}

}  // namespace
}  // namespace greyfen
