/*
 * Drives the amount dialog as a player would: open it on a source cell and a target cell, move the
 * slider, then confirm or take all. The fixture builds the dialog and the trade window by hand and
 * wires them to one shared TradePanelController, whose flags choose between a buying and a selling
 * price. ShowMenu splits a stack inside the inventory, while ShowMenuTrade moves units into a
 * trade cell. The tests then compare amounts, item identity and visibility, since a refused move
 * must leave both cells as they were.
 */
#include "inventory/amount_dialog/item_separation_menu.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/stats_inventory_fixture.h"
#include "inventory/trade/trade_panel.h"
#include "inventory/trade/trade_panel_controller.h"
#include "model/stats/limited_stat.h"
#include "npc/npc.h"
#include "quests/fractions/fraction.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// The amount dialog as the game builds it (slider from 1, whole numbers), beside a trade window with two
/// trade cells and a trader.
class AmountDialogTest : public testing_support::StatsInventoryTest {
protected:
    AmountDialogTest() {
        auto& root = scene_->CreateObject("AmountDialog");
        // The root stays inactive until every reference below is set, so the dialog first becomes
        // active with all its parts in place.
        root.SetActive(false);
        auto& panel = root.CreateChild("Panel");
        auto& slider = panel.CreateChild("Slider");
        slider.AddComponent<engine::UiRect>();
        auto& control = slider.AddComponent<engine::Slider>();
        // The reference return type is needed: the addresses of the results are kept in the menu,
        // and a plain auto return would yield a copy.
        auto text = [&](const char* name) -> engine::UiText& {
            auto& object = panel.CreateChild(name);
            object.AddComponent<engine::UiRect>();
            return object.AddComponent<engine::UiText>();
        };
        menu = &root.AddComponent<ItemSeparationMenu>();
        menu->panel = &panel;
        menu->slider = &control;
        menu->count = &text("Count");
        menu->text = &text("Title");
        menu->totalPriceText = &text("Price");

        auto& tradeObject = scene_->CreateObject("Trade");
        for (int i = 0; i < 2; ++i)
            tradeObject.CreateChild("Cell").AddComponent<ItemSlot>().ItemSlotType = ItemSlotType::tradePanel;
        trade = &tradeObject.AddComponent<TradePanel>();
        flags = &tradeObject.AddComponent<TradePanelController>();
        trade->tradePanelController = flags;
        menu->tradePanel = trade;
        menu->tradeController = flags;
        root.SetActive(true);
        Frame();
        // The range starts with the single value 1; opening the dialog widens it to suit the
        // stack.
        control.SetRange(1, 1);
        control.SetWholeNumbers(true);
        menu->Hide();
    }

    // An index past the two cells throws from at() instead of reading beyond the list.
    ItemSlot& TradeCell(std::size_t i) { return *trade->ItemSlots().at(i); }
    engine::Slider& Slider() { return *menu->slider; }

    ItemSeparationMenu* menu = nullptr;
    TradePanel* trade = nullptr;
    TradePanelController* flags = nullptr;
};

TEST_F(AmountDialogTest, ASplitOffersAllButOneAndPutsTheChosenUnitsIntoTheFreeCellAsAnItemOfTheirOwn) {
    auto ammo = Put(Cell(0), "ammo_r56", 10);
    menu->ShowMenu(&Cell(0), inventory->GetFreeSlot());
    EXPECT_TRUE(menu->IsShown());
    EXPECT_FLOAT_EQ(Slider().MinValue(), 1);
    // One unit has to stay behind in a split, so a stack of 10 offers at most 9.
    EXPECT_FLOAT_EQ(Slider().MaxValue(), 9);
    EXPECT_EQ(menu->count->Text(), "1");
    EXPECT_FALSE(menu->totalPriceText->Owner().ActiveSelf());

    Slider().SetValue(4);
    EXPECT_EQ(menu->count->Text(), "4");
    menu->OnClick_DropItem();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(Cell(0).Amount(), 6);
    EXPECT_EQ(Cell(1).Amount(), 4);
    ASSERT_TRUE(Cell(1).HasItem());
    EXPECT_NE(Cell(1).GetItem(), ammo);  // two cells never share one item
    EXPECT_EQ(Cell(1).GetItem()->ID(), "ammo_r56");

    // Without a free cell nothing moves; a free cell filled meanwhile is not overwritten.
    menu->ShowMenu(&Cell(0), nullptr);
    menu->OnClick_DropItem();
    EXPECT_EQ(Cell(0).Amount(), 6);
    menu->ShowMenu(&Cell(0), &Cell(2));
    // The target was free when the dialog opened and is filled only now, so the refusal has to
    // come from a check made on confirming.
    Put(Cell(2), "bandage");
    menu->OnClick_DropItem();
    EXPECT_EQ(Cell(0).Amount(), 6);
    EXPECT_EQ(Cell(2).GetItem()->ID(), "bandage");
}

TEST_F(AmountDialogTest, ATradeCellTakesWhatFitsOnConfirmAndOnAll) {
    // One row is one move out of a stack of 10. A cell holds at most 30 of this item, so onto 25
    // only 5 fit: 5 stay in the source and the trade cell ends at 30.
    struct Case {
        const char* what;
        int held;        // units of the same item already in the trade cell (0: empty)
        bool otherItem;  // the trade cell holds another item
        bool all;
        int chosen;
        int left;  // units left in the source cell
        int inTrade;
    };
    const Case cases[] = {
        {"all of 10 onto an empty cell", 0, false, false, 10, 0, 10},
        {"3 of 10 onto an empty cell", 0, false, false, 3, 7, 3},
        {"10 onto 25 of 30", 25, false, false, 10, 5, 30},
        {"all onto 25 of 30", 25, false, true, 10, 5, 30},
        {"all onto another item", 0, true, true, 10, 10, 0},
        {"confirm onto another item", 0, true, false, 10, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ammo = Put(Cell(0), "ammo_r56", 10);
        // Both trade contents and source are cleared around each row, so that no units carry over
        // into the next count.
        TradeCell(0).SetItem(nullptr);
        if (c.held) Put(TradeCell(0), "ammo_r56", c.held);
        if (c.otherItem) Put(TradeCell(0), "bandage", 1);
        menu->ShowMenuTrade(&Cell(0), &TradeCell(0));
        EXPECT_TRUE(menu->IsShown());
        // A trade opens with the whole stack chosen, unlike a split, which opens at 1.
        EXPECT_FLOAT_EQ(Slider().Value(), 10);
        Slider().SetValue(static_cast<float>(c.chosen));
        c.all ? menu->OnClick_DropAllItems() : menu->OnClick_DropItem();
        EXPECT_FALSE(menu->IsShown());
        EXPECT_EQ(Cell(0).HasItem() ? Cell(0).Amount() : 0, c.left);
        EXPECT_EQ(trade->ItemCount("ammo_r56"), c.inTrade);
        // Item identity matters only when the stack ends up in both cells; a move of all 10 leaves
        // no second item to compare.
        if (c.left && c.inTrade) {
            EXPECT_NE(TradeCell(0).GetItem(), Cell(0).GetItem());
        }
        if (c.otherItem) {
            EXPECT_EQ(TradeCell(0).GetItem()->ID(), "bandage");
        }
        (void)ammo;
        Cell(0).SetItem(nullptr);
    }
}

TEST_F(AmountDialogTest, AfterATradeDialogASplitNeverSendsItsUnitsIntoTheTradeCell) {
    Put(Cell(0), "ammo_r56", 10);
    menu->ShowMenuTrade(&Cell(0), &TradeCell(0));
    menu->Hide();
    EXPECT_EQ(menu->dropItemSlot.Get(), nullptr);

    menu->ShowMenuTrade(&Cell(0), &TradeCell(0));
    // Opened straight over the trade dialog, without Hide between, so ShowMenu itself must replace
    // the old target.
    menu->ShowMenu(&Cell(0), &Cell(3));
    Slider().SetValue(2);
    menu->OnClick_DropItem();
    EXPECT_EQ(Cell(3).Amount(), 2);
    EXPECT_FALSE(TradeCell(0).HasItem());

    // Trade mode needs a trade cell; an equipment cell refuses "all" and the dialog stays.
    menu->ShowMenuTrade(&Cell(0), &Cell(4));
    EXPECT_FALSE(menu->IsShown());
    // Marking the worn cell as a trade cell gets it past the check in ShowMenuTrade, so the
    // refusal below is that of OnClick_DropAllItems. The 8 units are what the split of 2 left.
    Worn(0).ItemSlotType = ItemSlotType::tradePanel;
    menu->ShowMenuTrade(&Cell(0), &Worn(0));
    menu->OnClick_DropAllItems();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(Cell(0).Amount(), 8);
}

TEST_F(AmountDialogTest, ThePriceLineShowsWhatABuyCostsAndASaleEarns) {
    auto& npcObject = scene_->CreateObject("Trader");
    auto& npc = npcObject.AddComponent<NPC>();
    auto faction = std::make_shared<Fraction>();
    // The same name keys the player's relation set further down; the two must match for the
    // relation to apply to this trader.
    faction->fractionName = "Loners";
    npc.SetFraction(faction);
    trade->NPCToTradeWith = &npc;
    Frame();
    auto goods = Put(Cell(0), "ammo_r56", 10);
    goods->BuyPrice = 100;
    goods->SellPrice = 100;

    flags->IsBuying = true;
    menu->ShowMenuTrade(&Cell(0), &TradeCell(0));
    Slider().SetValue(3);
    EXPECT_EQ(menu->totalPriceText->Text(), "-300\u0e3f");

    // Buying and selling are separate flags, so changing mode means clearing one as well as
    // setting the other.
    flags->IsBuying = false;
    flags->IsSelling = true;
    stats->trade->SetLimit(20, 100);
    stats->playerFractionRelations = {SessionData::FractionData("Loners", 40)};
    // The slider still stands at 3 from the purchase. Going through 2 makes the next call a real
    // change, so the price is worked out again under the new flags.
    Slider().SetValue(2);
    Slider().SetValue(3);
    // Three units at 100 would be 300; with this trade stat and relation the sale earns half of
    // that, and without the minus sign of a purchase.
    EXPECT_EQ(menu->totalPriceText->Text(), "150\u0e3f");
}

}  // namespace
}  // namespace greyfen
