/*
 * Checks how inventory cells hold, draw and report an item, mostly on one ItemSlot wired by hand
 * to a frame, an icon and a count. A Journal listens to the cell and appends one word per event,
 * so a test can pin down both which events arrive and their order. The usual course is to fill the
 * cell with Put, clear the journal, act on the cell or call its pointer handlers directly, and
 * then compare the record, the flags and what is drawn.
 */
#include "core/events/global_events.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/inventory_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace greyfen {
namespace {

/// Writes down which events of a cell arrive, in order.
struct Journal : engine::Object {
    std::vector<std::string> seen;
    void Changed(BaseItemSlot*) { seen.push_back("changed"); }
    void Data(BaseItemSlot*) { seen.push_back("data"); }
    void Enter(BaseItemSlot*) { seen.push_back("enter"); }
    void Exit(BaseItemSlot*) { seen.push_back("exit"); }
    void Begin(BaseItemSlot*) { seen.push_back("begin"); }
    void End(BaseItemSlot*) { seen.push_back("end"); }
    void Drop(BaseItemSlot*) { seen.push_back("drop"); }
    // Watch does not attach this one: the quest event is global, so the test that wants it adds
    // and removes it itself. The name is kept in the entry, as in "found vest".
    void Found(const std::string& name) { seen.push_back("found " + name); }

    void Watch(ItemSlot& slot) {
        slot.OnItemSlotChanged.Add(this, &Journal::Changed);
        slot.OnItemDataChanged.Add(this, &Journal::Data);
        slot.OnPointerEnterEvent.Add(this, &Journal::Enter);
        slot.OnPointerExitEvent.Add(this, &Journal::Exit);
        slot.OnBeginDragEvent.Add(this, &Journal::Begin);
        slot.OnEndDragEvent.Add(this, &Journal::End);
        slot.OnDropEvent.Add(this, &Journal::Drop);
    }
};

/// A cell drawn into a frame, an icon and a count.
class ItemSlotTest : public testing_support::InventoryTest {
protected:
    ItemSlotTest() {
        auto& object = scene_->CreateObject("Cell");
        frame = &object.AddComponent<engine::UiImage>();
        auto& iconObject = object.CreateChild("Icon");
        icon = &iconObject.AddComponent<engine::UiImage>();
        count = &object.CreateChild("Count").AddComponent<engine::UiText>();
        cell = &object.AddComponent<ItemSlot>();
        cell->itemContainer = frame;
        cell->itemImage = icon;
        cell->itemAmountText = count;
        cell->ItemSlotType = ItemSlotType::dropContainer;  // no quest events unless a test asks for them
        // From here on a test's own Put is recorded too, so a test that compares the whole record
        // after filling the cell has to clear it first.
        journal.Watch(*cell);
    }

    engine::UiImage* frame = nullptr;
    engine::UiImage* icon = nullptr;
    engine::UiText* count = nullptr;
    ItemSlot* cell = nullptr;
    Journal journal;
    engine::PointerEvent pointer;
};

TEST_F(ItemSlotTest, ANegativeAmountEmptiesTheCellAndReportsTheItemOnceAndTheDataTwice) {
    Put(*cell, "ammo_r56", 12);
    EXPECT_EQ(count->Text(), "12");
    journal.seen.clear();
    // -5 is stored as 0, and an amount of 0 drops the item. Dropping it gives "changed" and
    // "data", the same pair that SetItem(nullptr) gives below, and the amount itself adds the
    // second "data".
    cell->SetAmount(-5);
    EXPECT_EQ(cell->Amount(), 0);
    EXPECT_FALSE(cell->HasItem());
    EXPECT_EQ(count->Text(), "");
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"changed", "data", "data"}));
    EXPECT_EQ(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetColor(), cell->disabledColor);

    journal.seen.clear();
    cell->SetItem(nullptr);  // already empty: both events all the same
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"changed", "data"}));
}

TEST_F(ItemSlotTest, ClearingTheItemClearsTheAmount) {
    Put(*cell, "bandage", 3);
    cell->SetItem(nullptr);
    EXPECT_EQ(cell->Amount(), 0);
}

TEST_F(ItemSlotTest, AnItemThatDoesNotStackShowsNoCountWhateverItsAmount) {
    Put(*cell, "rifle", 2);
    EXPECT_EQ(count->Text(), "");
    // Clearing also resets the amount from 2 to 0, so the 4 seen below can only come from the next
    // call.
    cell->SetItem(nullptr);
    cell->SetAmount(4);  // an empty cell given an amount shows the number
    EXPECT_EQ(count->Text(), "4");
}

TEST_F(ItemSlotTest, StackingNeedsTheSameIdOrTheSameOriginAndRoomUpToTheLimit) {
    struct Case {
        const char* held;
        int heldAmount;
        const char* added;
        int amount;
        bool stacks;
    };
    const Case cases[] = {
        {"bandage", 7, "bandage", 3, true},        // reaches the limit of 10 exactly
        {"bandage", 7, "bandage", 4, false},       // one beyond it
        {"part_plate", 1, "part_strap", 1, true},  // other ids, made from the same item
        {"part_plate", 1, "helmet", 1, false},     // a part and an item that is not one: ids differ
        {"ammo_r56", 1, "bandage", 1, false},
    };
    for (const Case& c : cases) {
        // Refilled for each row, so that no row depends on the one before. The added item is a
        // separate copy, which means a match rests on ids and origin, not on both being the same
        // object.
        Put(*cell, c.held, c.heldAmount);
        EXPECT_EQ(cell->CanAddStack(*Copy(c.added), c.amount), c.stacks) << c.held << " + " << c.added;
    }
    cell->SetItem(nullptr);
    EXPECT_FALSE(cell->CanAddStack(*Copy("bandage"), 1));  // an empty cell stacks nothing
}

TEST_F(ItemSlotTest, CellsOfEachKindReceiveOnlyTheirItems) {
    EquipmentSlot helmetCell;
    UsableItemSlot quickCell;
    BaseItemSlot plainCell;
    struct Case {
        // A reference, so the cells above must outlive the table. Copying them into it would slice
        // the derived cells down to BaseItemSlot and lose their own rules.
        const BaseItemSlot& slot;
        const char* item;  // nullptr: none
        bool receives;
    };
    const Case cases[] = {
        {helmetCell, nullptr, true},  {helmetCell, "helmet", true}, {helmetCell, "vest", false},
        {helmetCell, "anvil", false}, {quickCell, nullptr, true},   {quickCell, "bandage", true},
        {quickCell, "rifle", false},  {*cell, "anvil", true},       {plainCell, "bandage", false},
    };
    for (const Case& c : cases) {
        // Held in a local because CanReceiveItem gets only a raw pointer; the item has to live
        // until the call returns.
        auto item = c.item ? Copy(c.item) : nullptr;
        EXPECT_EQ(c.slot.CanReceiveItem(item.get()), c.receives) << (c.item ? c.item : "none");
    }
}

TEST_F(ItemSlotTest, ABrokenItemIsNotDraggedButItsDragStillEnds) {
    // Put hands back the item that the cell holds, so setting IsBroken through this pointer
    // changes what the cell sees.
    auto rifle = Put(*cell, "rifle");
    rifle->IsBroken = true;
    cell->OnBeginDrag(pointer);
    EXPECT_TRUE(cell->isDragging);
    EXPECT_EQ(icon->GetColor(), cell->normalColor);  // no drag tint
    // The end is reported although no "begin" came before it. A listener to the end of a drag must
    // therefore not count on a matching start.
    cell->OnEndDrag(pointer);
    EXPECT_EQ(journal.seen.back(), "end");
    EXPECT_EQ(std::count(journal.seen.begin(), journal.seen.end(), "begin"), 0);

    rifle->IsBroken = false;
    cell->OnBeginDrag(pointer);
    EXPECT_EQ(icon->GetColor(), cell->dragColor);
    EXPECT_EQ(journal.seen.back(), "begin");
}

TEST_F(ItemSlotTest, HidingADraggedCellUnderThePointerEndsBoth) {
    Put(*cell, "ammo_r56", 5);
    cell->OnPointerEnter(pointer);
    cell->OnBeginDrag(pointer);
    journal.seen.clear();
    // No exit or end-drag handler is called here: hiding the owner has to produce both events and
    // reset both flags, with the exit before the end.
    cell->Owner().SetActive(false);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"exit", "end"}));
    EXPECT_FALSE(cell->isPointerOver);
    EXPECT_FALSE(cell->isDragging);
}

TEST_F(ItemSlotTest, RedrawingUnderThePointerReportsExitThenEnter) {
    cell->OnPointerEnter(pointer);
    journal.seen.clear();
    // The pointer does not move, yet the new item brings an exit and an enter, so whatever a
    // listener shows on entering is built anew for the helmet. The flag is true again afterwards.
    Put(*cell, "helmet");
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"changed", "data", "exit", "enter", "data"}));
    EXPECT_TRUE(cell->isPointerOver);
    EXPECT_EQ(icon->GetSprite(), Copy("helmet")->Icon());
}

TEST_F(ItemSlotTest, ADropOnADropContainerCellIsRefused) {
    cell->OnDrop(pointer);
    EXPECT_TRUE(journal.seen.empty());
    // The type is read at the time of the drop, so changing it on a living cell is enough to let
    // the next drop through.
    cell->ItemSlotType = ItemSlotType::characterInventory;
    cell->OnDrop(pointer);
    EXPECT_EQ(journal.seen, (std::vector<std::string>{"drop"}));
}

TEST_F(ItemSlotTest, AnItemCountsAsFoundInTheCharactersCellsOnlyWhileNothingLoads) {
    GlobalEvents::QuestEvents().OnItemFound.Add(&journal, &Journal::Found);
    cell->ItemSlotType = ItemSlotType::characterInventory;
    Put(*cell, "bandage");  // no local character yet
    PlayerFactory::SetLocalCharacter(character);
    controller->IsLoading = true;
    Put(*cell, "bandage");
    controller->IsLoading = false;
    // The only one of the four items that meets every condition: a local character is set, nothing
    // loads and the cell belongs to the character.
    Put(*cell, "vest");
    cell->ItemSlotType = ItemSlotType::tradePanel;
    Put(*cell, "helmet");
    // The event source is global and outlives the journal, so the listener must go before the test
    // ends.
    GlobalEvents::QuestEvents().OnItemFound.Remove(&journal, &Journal::Found);
    EXPECT_EQ(std::count_if(journal.seen.begin(), journal.seen.end(),
                            [](const std::string& line) { return line.starts_with("found"); }),
              1);
    EXPECT_NE(std::find(journal.seen.begin(), journal.seen.end(), "found vest"), journal.seen.end());
}

TEST_F(ItemSlotTest, ACellOfAHiddenWindowHoldsItsItemAndDrawsItWhenShown) {
    auto& hidden = scene_->CreateObject("Hidden window");
    // Hidden before the child gets its components, so that they are added without coming alive.
    hidden.SetActive(false);
    auto& object = hidden.CreateChild("Cell");
    auto& image = object.AddComponent<engine::UiImage>();
    auto& far = object.AddComponent<ItemSlot>();
    far.itemImage = &image;
    far.ItemSlotType = ItemSlotType::npcTrade;
    Put(far, "ammo_r56", 20);  // the components have never come alive
    EXPECT_EQ(far.Amount(), 20);
    // Wiped so that the sprite checked below can only come from showing the window, not from the
    // earlier Put.
    image.SetSprite(nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(image.GetSprite(), Copy("ammo_r56")->Icon());
}

TEST_F(ItemSlotTest, ASecondDragAndDropManagerRemovesItself) {
    auto& first = scene_->CreateObject("First").AddComponent<DragAndDropManager>();
    // A Ref turns empty once its object is destroyed, where a plain pointer would dangle and could
    // not be tested.
    engine::Ref<DragAndDropManager> second = &scene_->CreateObject("Second").AddComponent<DragAndDropManager>();
    Frame();
    EXPECT_EQ(DragAndDropManager::Instance(), &first);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace greyfen
