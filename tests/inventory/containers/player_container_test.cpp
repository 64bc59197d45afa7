/*
 * Drives a world container, the window that shows it and the player's bag through opening, moving
 * and closing, then compares what the cells hold. A container has cells of its own, reached
 * through Own, while the window has eight others, reached through Shown. Use brings the contents
 * into the window's cells, gestures and the two bulk buttons act on those, and CloseContainer
 * writes them back. So contents are put in before the opening, and the container's own cells are
 * read after the close. Cell(i) is the player's side: six bag cells, then quick-use cells from
 * index 6.
 */
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_text.h"
#include "inventory/containers/container_fixture.h"
#include "inventory/containers/drop_container.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using Contents = std::vector<std::string>;

/// Runs a routine of another component, as the drop manager does.
class Runner final : public engine::Component {
public:
    // Takes the routine by value and moves it on, so a temporary such as the result of
    // RemoveEmptyContainer() can be passed straight in.
    void Run(engine::Routine routine) { StartRoutine(std::move(routine)); }
};

class PlayerContainerTest : public testing_support::ContainerTest {
protected:
    // Marks the item before it goes into a cell, so the cell sees it broken from the start. The
    // caller sets the amount itself, since Put takes an id and not a prepared item.
    std::shared_ptr<Item> Broken(std::string_view id) {
        auto item = Copy(id);
        item->IsBroken = true;
        return item;
    }
    std::vector<ItemSlot*> Bag() { return inventory->GetOnlyInventoryItemSlots(); }
    void Open(PlayerContainer& container) { container.Use(character); }
};

// The button walks the window's cells in order and looks for a place in the bag for each. A broken
// item is passed over and stays in its cell, whereas a full bag ends the walk, so what lies behind
// that point stays too.
TEST_F(PlayerContainerTest, TakeAllMovesWhatFitsSkipsBrokenItemsAndStopsWhereTheBagIsFull) {
    struct Case {
        int emptyBagCells;
        Contents bag;
        Contents window;
    } cases[] = {
        // 10 onto 25 would pass the limit of 30: the cartridges take an empty cell, the rifle the next one.
        {2,
         {"ammo_r56 x25", "anvil x1", "anvil x1", "anvil x1", "ammo_r56 x10", "rifle x1"},
         {"-", "helmet x1", "-", "-"}},
        // One empty cell: the cartridges take it, and the empty third cell finds none and stops the scan.
        {1,
         {"ammo_r56 x25", "anvil x1", "anvil x1", "anvil x1", "anvil x1", "ammo_r56 x10"},
         {"-", "helmet x1", "-", "rifle x1"}},
    };
    for (const Case& c : cases) {
        // Both cases use the same bag, so what the first one left there has to go before the
        // second is set up.
        for (ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots()) cell->SetItem(nullptr);
        Put(Cell(0), "ammo_r56", 25);
        // With two empty cells wanted, the anvils fill cells 1 to 3 and leave 4 and 5. With one
        // wanted, they fill 1 to 4 and leave 5.
        for (int i = 1; i < 6 - c.emptyBagCells; ++i) Put(Cell(i), "anvil");
        Put(Own(*pile, 0), "ammo_r56", 10);
        Own(*pile, 1).SetItem(Broken("helmet"));
        Own(*pile, 1).SetAmount(1);
        Own(*pile, 2).SetItem(nullptr);
        Put(Own(*pile, 3), "rifle");

        Open(*pile);
        stash->OnClick_GetAllItems();
        EXPECT_EQ(Held(Bag()), c.bag) << c.emptyBagCells;
        EXPECT_EQ(Held(stash->UsableSlots()), c.window) << c.emptyBagCells;
        EXPECT_TRUE(stash->IsShowing());  // offline the window stays open with what is left
        stash->CloseContainer();
        EXPECT_EQ(Held(pile->GetContainerSlot()), c.window);
    }
}

TEST_F(PlayerContainerTest, TheWindowOffersOnlyTheContainersCellsAndMarksBrokenWearables) {
    auto& block = Shown(1).Owner().CreateChild("Block");
    Shown(1).Block = &block;
    // The pile has four cells, so this index lies outside it. Opening has to clear such a cell as
    // well as hide it, which the list of eight below checks.
    Put(Shown(6), "anvil");  // left over from a larger container shown before
    Own(*pile, 1).SetItem(Broken("vest"));
    Own(*pile, 1).SetAmount(1);

    Open(*pile);
    ASSERT_TRUE(stash->Owner().ActiveSelf());
    const std::vector<ItemSlot*> window = stash->GetContainerSlot();
    for (std::size_t i = 0; i < window.size(); ++i) EXPECT_EQ(window[i]->Owner().ActiveSelf(), i < 4) << i;
    EXPECT_EQ(Held(window), (Contents{"-", "vest x1", "-", "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(block.ActiveSelf());
    // While the container is open, ItemSlots() hands out the window's cells. GetContainerSlot() on
    // the container still gives its own.
    EXPECT_EQ(pile->ItemSlots(), stash->UsableSlots());
    for (ItemSlot* cell : stash->UsableSlots()) EXPECT_EQ(cell->ItemSlotType, ItemSlotType::dropContainer);
    // The weight of what the shown cells hold, to a tenth.
    Put(Shown(2), "bandage", 3);
    auto& weight = stash->Owner().CreateChild("Weight").AddComponent<engine::UiText>();
    // The label is attached after the opening and after the bandages are put in, so its text can
    // only come from the update during Advance. The vest and three bandages together make 6.3.
    stash->CurrentWeightText = &weight;
    Advance(0.1);
    EXPECT_EQ(weight.Text(), "DescWords.Weight: 6.3");
}

TEST_F(PlayerContainerTest, EveryCloseGivesTheContainerItsOwnCellsBack) {
    Open(*pile);
    stash->CloseContainer();
    // Something dropped into the pile afterwards lands in its own cells, not in the window's.
    EXPECT_TRUE(pile->AddItem(Copy("bandage")));
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"bandage x1", "-", "-", "-"}));
    // If the closed container still pointed at the window's cells, the bandage would turn up here
    // and the pile's own cells would stay empty.
    EXPECT_FALSE(Shown(0).HasItem());
    Open(*pile);
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"bandage x1", "-", "-", "-"}));
}

TEST_F(PlayerContainerTest, OpeningHidesTheWornCellsAndClosingTheInventoryWritesBackAndShowsThemAgain) {
    Put(Own(*pile, 0), "bandage", 2);
    engine::SceneObject* worn = window->GetScene().Find("Inventory/Window/Equipment");
    ASSERT_NE(worn, nullptr);
    Open(*pile);
    EXPECT_FALSE(worn->ActiveSelf());
    Move(Shown(0), Cell(2));
    // Closing the whole inventory has to close the container window with the same write-back as
    // CloseContainer. Otherwise the pile would still hold the bandages that were moved to the bag.
    controller->CloseInventory();
    EXPECT_FALSE(stash->Owner().ActiveSelf());
    EXPECT_TRUE(worn->ActiveSelf());
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"-", "-", "-", "-"}));
    EXPECT_EQ(Cell(2).Amount(), 2);
}

TEST_F(PlayerContainerTest, ACloseAfterTheWindowWasClosedWritesNothingBack) {
    Put(Own(*pile, 0), "ammo_r56", 10);
    Open(*pile);
    Move(Shown(0), Cell(4));
    stash->CloseContainer();
    EXPECT_FALSE(Own(*pile, 0).HasItem());
    // Meanwhile the pile is filled again; a death or a room change closes the hidden window once more.
    Put(Own(*pile, 0), "rifle");
    stash->Owner().SetActive(false);
    // The window's first cell was emptied by the earlier move. A second write-back would lay that
    // old state over the rifle that has since been put into the pile.
    stash->CloseContainer();
    EXPECT_EQ(Held(pile->GetContainerSlot()), (Contents{"rifle x1", "-", "-", "-"}));
}

TEST_F(PlayerContainerTest, AGestureOnTheWindowIsDeliveredOnceHoweverOftenItWasOpened) {
    auto& stashBox = MakeContainer("PersonalStash", 4);
    stashBox.isPersonalStash = true;
    for (ItemSlot* cell : stashBox.GetContainerSlot()) cell->ItemSlotType = ItemSlotType::personalStash;
    // Three rounds of opening and closing come before the one that counts. If each opening added
    // another handler, the move below would be carried out several times.
    for (int i = 0; i < 3; ++i) {
        Open(stashBox);
        stash->CloseContainer();
    }
    Open(stashBox);
    auto ammo = Put(Cell(0), "ammo_r56", 5);
    Move(Cell(0), Shown(1));
    EXPECT_EQ(Shown(1).GetItem(), ammo);
    EXPECT_FALSE(Cell(0).HasItem());
    stash->CloseContainer();
    // The pointer is compared and not just the id, so the same item object has to travel from the
    // bag through the window into the stash.
    EXPECT_EQ(Own(stashBox, 1).GetItem(), ammo);
}

TEST_F(PlayerContainerTest, PutAllFillsTheEmptyCellsOfAStashInOrderAndKeepsTheRest) {
    auto& stashBox = MakeContainer("PersonalStash", 4);
    stashBox.isPersonalStash = true;
    Put(Own(stashBox, 0), "anvil");
    Put(Own(stashBox, 2), "anvil");
    Put(Cell(0), "bandage", 3);
    Put(Cell(2), "rifle");
    Put(Cell(6), "ammo_r56", 7);  // the first quick-use cell
    Open(stashBox);
    // The gaps are cells 1 and 3. The bandages from bag cell 0 take the first and the rifle from
    // cell 2 the second, so no cell is left for the cartridges.
    stash->OnClick_PutAllItems();
    EXPECT_EQ(Held(stash->UsableSlots()), (Contents{"anvil x1", "bandage x3", "anvil x1", "rifle x1"}));
    EXPECT_EQ(Cell(6).Amount(), 7);
}

TEST_F(PlayerContainerTest, AFullContainerRefusesAnAddAndKeepsItsCells) {
    for (std::size_t i = 0; i < 4; ++i) Put(Own(*pile, i), "rifle");
    EXPECT_FALSE(pile->AddItem(Copy("rifle")));
    EXPECT_TRUE(pile->AddItem(nullptr) == false);
    // Put replaces the last rifle by 29 cartridges. One more fits and makes 30, the limit of the
    // stack, and the next is refused because there is neither room on the stack nor an empty cell.
    Put(Own(*pile, 3), "ammo_r56", 29);
    EXPECT_TRUE(pile->AddItem(Copy("ammo_r56")));
    EXPECT_EQ(Own(*pile, 3).Amount(), 30);
    EXPECT_FALSE(pile->AddItem(Copy("ammo_r56")));
}

TEST_F(PlayerContainerTest, UseDoesNothingWhileAnotherPlayerHasItOpen) {
    pile->isOpenedByPlayerNow = true;
    Open(*pile);
    EXPECT_FALSE(stash->IsShowing());
    EXPECT_FALSE(stash->Owner().ActiveSelf());
}

TEST_F(PlayerContainerTest, WhileAPileIsShownItemsComeOutOnlyIntoEmptyBagCells) {
    // With this flag set, a swap is refused too, as it would carry the bag's item into the pile.
    pile->IsDropContainer = true;
    Put(Own(*pile, 0), "bandage", 2);
    Put(Own(*pile, 1), "rifle");
    auto anvil = Put(Cell(0), "anvil");
    Open(*pile);
    Move(Shown(1), Cell(0));  // onto an occupied bag cell
    EXPECT_EQ(Cell(0).GetItem(), anvil);
    Move(Cell(0), Shown(2));  // into the pile
    EXPECT_EQ(Cell(0).GetItem(), anvil);
    EXPECT_FALSE(Shown(2).HasItem());
    Move(Shown(1), Cell(1));
    EXPECT_EQ(Cell(1).GetItem()->ID(), "rifle");
}

TEST_F(PlayerContainerTest, AnEmptiedPileGoesAtTheCloseAndOtherContainersStay) {
    auto& box = MakeContainer("Box", 2);
    pile->IsDropContainer = true;
    for (PlayerContainer* container : {pile, &box}) {
        Put(Own(*container, 0), "bandage");
        Open(*container);
        Move(Shown(0), Cell(0));
        // Empties the bag cell again so that the second container's bandage finds it free.
        Cell(0).SetItem(nullptr);
        stash->CloseContainer();
    }
    // Lets a frame pass before the lookups, so that a removal put off to the end of the frame
    // counts as well.
    Frame();
    EXPECT_EQ(scene_->Find("Pile"), nullptr);
    EXPECT_NE(scene_->Find("Box"), nullptr);
}

TEST_F(PlayerContainerTest, AnEmptyDespawnableContainerGoesAfterTenSecondsWithItsOwnerObject) {
    auto& body = scene_->CreateObject("Body");
    pile->IsDespawnable = true;
    pile->SetOwner(&body);
    int returned = 0;
    pile->returnToPull = [&](PlayerContainer&) { ++returned; };
    // The routine runs on an object of its own, not on the pile or the body that it removes. At
    // 9.5 seconds the body must still be there, at 10.5 it must be gone.
    scene_->CreateObject("Runner").AddComponent<Runner>().Run(pile->RemoveEmptyContainer());
    Advance(9.5);
    EXPECT_NE(scene_->Find("Body"), nullptr);
    Advance(1);
    EXPECT_EQ(scene_->Find("Body"), nullptr);
    EXPECT_EQ(returned, 1);
}

TEST_F(PlayerContainerTest, APileHoldingABackpackLiesTurnedWithItsIconAsWideAsThePile) {
    // Makes a square picture of 128 pixels, whose width in units is 128 divided by pixelsPerUnit.
    const auto sprite = [](float pixelsPerUnit) {
        auto made = std::make_shared<engine::Sprite>();
        made->rect = {0, 0, 128, 128};
        made->pixelsPerUnit = pixelsPerUnit;
        return made;
    };
    auto& renderer = pile->Owner().AddComponent<engine::SpriteRenderer>();
    pile->defaultContainerSprite = sprite(256);  // as the pile's picture: half a unit, 1.5 at scale 3
    auto backpack = Copy("anvil");
    backpack->Type = ItemType::Backpack;
    backpack->icon = sprite(64);  // as a bag icon: two units, ten at scale 5
    // The subscription has to come before the backpack is put in, because the change of the cell
    // is what turns the pile.
    pile->SubscribeCheckBackpack();
    Own(*pile, 2).SetItem(backpack);
    Own(*pile, 2).SetAmount(1);
    EXPECT_FLOAT_EQ(pile->Owner().Rotation(), -90);
    // The pile's picture is 128 / 256 = 0.5 units wide, or 1.5 at scale 3. The icon is 128 / 64 =
    // 2 units wide, so 1.5 / 2 gives 0.75.
    EXPECT_EQ(pile->Owner().LocalScale(), glm::vec2(0.75f, 0.75f));
    EXPECT_EQ(renderer.GetSprite(), backpack->icon);
    // Pictures without a size keep the scale of 5.
    EXPECT_FLOAT_EQ(pile->BackpackScale(std::make_shared<engine::Sprite>().get()), 5);
    Own(*pile, 2).SetItem(nullptr);
    EXPECT_FLOAT_EQ(pile->Owner().Rotation(), 0);
    EXPECT_EQ(pile->Owner().LocalScale(), glm::vec2(3, 3));
    EXPECT_EQ(renderer.GetSprite(), pile->defaultContainerSprite);
}

TEST_F(PlayerContainerTest, SecondActionIsRefusedAndDeselectingNeverFails) {
    EXPECT_THROW(pile->SecondAction(), std::logic_error);
    // Nothing was selected before, so deselecting has to cope without a selection to undo.
    pile->OnDeselected();
    EXPECT_EQ(pile->Priority(), 1);
}

}  // namespace
}  // namespace greyfen
