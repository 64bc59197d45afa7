/*
 * Drives the trade window through whole deals and checks money, bag, cells and mode afterwards.
 * Opening the window copies the bag and the trader's stock into its own cells; goods then move
 * into the deal area, by drag, tooltip button or direct assignment, and TryDeal settles them
 * against the real bag and purse. Two flags on the drag controller, IsBuying and IsSelling, say
 * which way the deal goes, and most checks depend on them being set and cleared at the right
 * moment. Skill and standing must be set before opening, and bag changes made later need a new
 * upload.
 */
#include "inventory/trade/trade_panel.h"
#include "engine/assets/asset_store.h"
#include "engine/services/localization.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "inventory/amount_dialog/item_separation_menu.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/stats_inventory_fixture.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "inventory/trade/trade_fixture.h"
#include "inventory/trade/trade_panel_controller.h"
#include "inventory/trade/traider_npc.h"
#include "model/stats/limited_stat.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/stats/skill_exp.h"
#include "quests/fractions/fraction.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

/// A trade window of four trader cells, three deal cells and a player area as large as the bag (six cells),
/// beside the bag of the inventory fixture and a trader of the faction "Loners".
class TradePanelTest : public testing_support::StatsInventoryTest {
protected:
    TradePanelTest() {
        scene_->CreateObject("Drag").AddComponent<DragAndDropManager>();
        window = &testing_support::MakeTradeWindow(*scene_, 4, 3, 6, controller);
        flags = window->tradePanelController.Get();
        trader = &testing_support::MakeTrader(*scene_);
        Frame();
        // The purse that the sums below start from, unless a test sets its own: a sale earning 100
        // must end at 1100.
        stats->Bruble.SetValue(1000);
    }

    ItemSlot& NpcCell(std::size_t i) { return *window->NpcCells().at(i); }
    ItemSlot& Deal(std::size_t i) { return *window->TradeCells().at(i); }
    ItemSlot& Mine(std::size_t i) { return *window->PlayerCells().at(i); }

    // Skill and standing are written first because ShowTradeWindow works out the price ratio and
    // the standing text as it opens. The defaults give a sale factor of 0.4 with nothing added for
    // standing.
    void Open(int tradeSkill = 20, int reputation = 0) {
        stats->trade->SetLimit(static_cast<float>(tradeSkill), 100);
        stats->playerFractionRelations = {SessionData::FractionData("Loners", reputation)};
        window->ShowTradeWindow(trader);
    }

    /// A drag from one cell of the window to another, as the cells report it.
    void DragOnto(ItemSlot& from, ItemSlot& to) {
        // The drop must fall between begin and end, and both of those get the source cell. A
        // single item moves at once, but for a stack of several units the drop merely asks for an
        // amount, so tests with stacks finish the move themselves.
        flags->BeginDrag(&from);
        flags->TryDrop(&to);
        flags->EndDrag(&from);
    }

    /// A helmet of that price and durability, ready to be put into a cell.
    std::shared_ptr<Item> Helmet(int buyPrice, float durability) {
        auto helmet = Copy<WearableItem>("helmet");
        helmet->BuyPrice = buyPrice;
        helmet->Durability = durability;
        return helmet;
    }

    // Counts units across cells, not stacks: six cells of 30 rounds give 180. Goods lying in the
    // window's own cells are not part of it.
    int BagUnits(const std::string& id) { return inventory->ItemCount(id); }

    TradePanel* window = nullptr;
    TradePanelController* flags = nullptr;
    NPC* trader = nullptr;
};

TEST_F(TradePanelTest, TheDealIsPricedByDurabilitySkillAndStandingAndASaleNeverCostsMoney) {
    struct Case {
        const char* what;
        bool buying;
        bool bandages;  // 2 bandages at 150, else a helmet at 1000
        int skill;
        int reputation;
        float expected;
    };
    // Purchases are negative and ignore the factor: 1000 x 55 / 100 = 550. Sales divide by 150
    // instead: 1000 x 50 / 150 = 333.33, which gives 133 at 0.4, 100 at 0.3 and 150 at 0.45. Each
    // point of standing is worth 0.0025, so -200 would turn 0.4 into -0.1; the result is held at 0
    // so that the player never pays to sell.
    const Case cases[] = {
        {"2 bandages at 150 cost 300, with no factor", true, true, 20, 40, -300},
        {"a helmet at 1000 and 55 % costs 550", true, false, 0, 0, -550},
        {"a helmet at 1000 and 50 % earns 333 x 0.4", false, false, 20, 0, 133},
        {"with skill 0 the factor is 0.3", false, false, 0, 0, 100},
        {"a standing of 20 adds 0.05", false, false, 20, 20, 150},
        {"a standing of -200 would make the factor negative", false, false, 20, -200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.skill, c.reputation);
        if (c.bandages) {
            auto bandage = Copy("bandage");
            bandage->BuyPrice = 150;
            Deal(0).SetItem(bandage);
            Deal(0).SetAmount(2);
        } else {
            Deal(0).SetItem(Helmet(1000, c.buying ? 55 : 50));
            Deal(0).SetAmount(1);
        }
        // The goods were put into the deal cell directly, so no drag has set the mode. It is
        // needed before pricing, as it selects both the formula and the sign.
        flags->IsBuying = c.buying;
        flags->IsSelling = !c.buying;
        EXPECT_FLOAT_EQ(window->PriceTradeArea(), c.expected);
        // The shown total follows 100 ms after the change.
        Advance(0.2);
        EXPECT_FLOAT_EQ(window->TotalPrice, c.expected);
    }
}

TEST_F(TradePanelTest, AWeaponSellsWithItsLoadedRoundsAndAMeleeWeaponWithoutAny) {
    Open(20, 0);
    auto rifle = Copy<Weapon>("rifle");
    rifle->BuyPrice = 300;
    rifle->Ammo.x = 10;
    auto rounds = Copy<Ammo>("ammo_r56");
    rounds->SellPrice = 5;
    rifle->ammoType = rounds;
    // 300 x 100 / 150 = 200, and 10 rounds at 5.
    EXPECT_FLOAT_EQ(window->SaleValue(*rifle, 1, true), 250);
    EXPECT_FLOAT_EQ(window->SaleValue(*rifle, 1, false), 200);
    // Without an ammo type the 10 in Ammo.x is worth nothing and must not be followed to a missing
    // item.
    rifle->ammoType = nullptr;
    EXPECT_FLOAT_EQ(window->SaleValue(*rifle, 1, true), 200);

    // The trade experience of the sale leaves the rounds out: floor(200 x 0.4) / 20 = 4, half of it gained.
    rifle->ammoType = rounds;
    Put(Cell(0), "bandage");
    Cell(0).SetItem(rifle);
    // The window was opened before the rifle reached the bag, so its player cells have to be
    // filled again before the drag.
    window->UploadCharacter();
    const int experience = stats->tradeExp->Exp();
    DragOnto(Mine(0), Deal(0));
    EXPECT_TRUE(flags->IsSelling);
    window->TryDeal();
    // The payment, unlike the experience, includes the rounds: (200 + 10 x 5) x 0.4 = 100.
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1100);
    EXPECT_EQ(stats->tradeExp->Exp(), experience + 2);
    EXPECT_FALSE(Cell(0).HasItem());
}

TEST_F(TradePanelTest, ASaleTakesExactlyTheUnitsSoldFromTheCellsTheyCameFrom) {
    // The stacks lie in cells 1 and 3 with gaps between them, so a cell's index in the window
    // differs from its index in the bag. A sale that mixed up the two would take units from the
    // wrong cell.
    auto first = Put(Cell(1), "ammo_r56", 20);
    auto second = Put(Cell(3), "ammo_r56", 10);
    Put(Cell(4), "bandage", 3);
    for (const auto& item : {first, second}) item->SellPrice = 10;
    Open(20, 0);
    // The player area is the bag packed to the front.
    EXPECT_EQ(Mine(0).GetItem(), first);
    EXPECT_EQ(Mine(1).GetItem(), second);
    EXPECT_EQ(Mine(2).Amount(), 3);

    // 5 units split off the first stack (as the amount dialog leaves them), then the whole second stack stacked
    // onto them: one deal cell of 15 units from two bag cells.
    flags->IsSelling = true;
    Deal(0).SetItem(first->GetCopy());
    Deal(0).SetAmount(5);
    Mine(0).SetAmount(15);
    DragOnto(Mine(1), Deal(0));  // a stack asks the amount dialog; "all" stacks it whole
    Deal(0).SetAmount(15);
    Mine(1).SetItem(nullptr);

    window->TryDeal();
    // 15 x 10 x 0.4 = 60.
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1060);
    // The 15 units are 5 of the 20 in cell 1 and all 10 of cell 3. Taking them by id from the
    // front would also leave 15 units in the bag, but as 5 and 10, so the cells are checked one by
    // one besides the total.
    EXPECT_EQ(Cell(1).GetItem(), first);
    EXPECT_EQ(Cell(1).Amount(), 15);
    EXPECT_FALSE(Cell(3).HasItem());
    EXPECT_EQ(Cell(4).Amount(), 3) << "the bag is not packed by a sale";
    EXPECT_EQ(BagUnits("ammo_r56"), 15);
    EXPECT_FALSE(Deal(0).HasItem());
    EXPECT_FALSE(flags->IsSelling);
}

TEST_F(TradePanelTest, AStackDroppedForSaleStaysASaleWhileTheAmountDialogAsks) {
    auto& menu = scene_->CreateObject("Amount").AddComponent<ItemSeparationMenu>();
    // With the menu connected the drop leaves the goods where they are until an amount is given.
    // The sale mode has to outlast that wait, because the answer below brings only a target cell
    // and a count.
    flags->itemSeparationMenu = &menu;
    Put(Cell(0), "ammo_r56", 20);
    Cell(0).GetItem()->SellPrice = 10;
    Open(20, 0);
    DragOnto(Mine(0), Deal(0));
    EXPECT_TRUE(flags->IsSelling) << "the dialog is asking: the deal is a sale";
    EXPECT_FALSE(Deal(0).HasItem());
    menu.AddStacksTrade(&Deal(0), 20);  // "all"
    window->TryDeal();
    // 20 x 10 x 0.4 = 80.
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1080);
    EXPECT_EQ(BagUnits("ammo_r56"), 0);
    EXPECT_FALSE(flags->IsSelling);
}

TEST_F(TradePanelTest, TheTooltipsBuyAndSellButtonsOfferTheWholeStackInTheirOwnModeOnly) {
    auto& tooltip = scene_->CreateObject("Tooltip").AddComponent<ItemToolTip>();
    Put(Cell(0), "ammo_r56", 20)->SellPrice = 10;
    Open();
    auto good = Copy("bandage");
    // The trader's good is priced at 100 and offered as 3 units, while the player's rounds sell at
    // 10. The different sums show which side a button has acted on.
    good->BuyPrice = 100;
    NpcCell(0).SetItem(good);
    NpcCell(0).SetAmount(3);

    tooltip.ShowToolTip(&Mine(0));
    tooltip.OnClickBuy();
    EXPECT_FALSE(flags->IsBuying) << "a player's cell is not bought";
    tooltip.OnClickSell();
    EXPECT_TRUE(flags->IsSelling);
    // The button moves all 20 units at once and asks for no amount, unlike a drag of the same
    // stack.
    EXPECT_EQ(Deal(0).Amount(), 20);
    EXPECT_FALSE(Mine(0).HasItem());
    EXPECT_FALSE(tooltip.Owner().ActiveSelf());
    tooltip.ShowToolTip(&NpcCell(0));
    tooltip.OnClickBuy();
    EXPECT_FALSE(Deal(1).HasItem()) << "no purchase while a sale is assembled";
    EXPECT_EQ(NpcCell(0).Amount(), 3);
    window->TryDeal();
    // 20 x 10 x 0.4 = 80.
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1080);
    EXPECT_EQ(BagUnits("ammo_r56"), 0);

    tooltip.ShowToolTip(&NpcCell(0));
    tooltip.OnClickBuy();
    EXPECT_TRUE(flags->IsBuying);
    window->TryDeal();
    // Three bandages at 100 are paid from the 1080 left by the sale: 1080 - 300 = 780.
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 780);
    EXPECT_EQ(BagUnits("bandage"), 3);

    // A full deal area takes nothing more.
    window->UploadNPCInventory();
    // All three deal cells are taken. They hold bandages like the good offered next, yet its 2
    // units are not stacked onto them and must stay in the trader's cell.
    for (int i = 0; i < 3; ++i) Put(Deal(i), "bandage");
    NpcCell(1).SetItem(good);
    NpcCell(1).SetAmount(2);
    tooltip.ShowToolTip(&NpcCell(1));
    tooltip.OnClickBuy();
    EXPECT_EQ(NpcCell(1).Amount(), 2);
}

TEST_F(TradePanelTest, ADealButtonWithNothingInTheDealAreaDoesNothing) {
    // The listener is a lambda turned into a plain function pointer, so it cannot capture anything
    // and counts in a static. That outlives a run of the test, hence the reset on the next line.
    static int done = 0;
    done = 0;
    window->OnTradeDone.Add(+[] { ++done; });
    Open();
    // A purchase or a sale whose amount dialog was closed unanswered: the mode stays, the deal area is empty.
    for (const bool buying : {true, false}) {
        SCOPED_TRACE(buying ? "buying" : "selling");
        flags->IsBuying = buying;
        flags->IsSelling = !buying;
        window->TryDeal();
        // Pressing the button ends the mode even though there was nothing to trade. No completed
        // trade is reported and the purse is unchanged, as checked after the loop.
        EXPECT_FALSE(flags->IsBuying || flags->IsSelling);
    }
    EXPECT_EQ(done, 0);
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1000);
}

TEST_F(TradePanelTest, ACancelledSaleKeepsEveryUnitOfAFullBagAndOnlyPacksIt) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "a full bag" : "a bag with gaps");
        for (int i = 0; i < 6; ++i) Cell(i).SetItem(nullptr);
        if (full) {
            for (int i = 0; i < 6; ++i) Put(Cell(i), "ammo_r56", 30);
        } else {
            Put(Cell(2), "helmet");
            Put(Cell(4), "ammo_r56", 30);
        }
        Open();
        DragOnto(Mine(full ? 5 : 0), Deal(0));  // a helmet moves at once; 30 rounds ask for an amount
        // The drag of 30 rounds has only asked for an amount, so the move and the mode are
        // completed by hand, as if "all" had been chosen. In a full bag there is no spare cell
        // that could take returned goods.
        if (full) {
            Deal(0).SetItem(Mine(5).GetItem());
            Deal(0).SetAmount(30);
            Mine(5).SetItem(nullptr);
            flags->IsSelling = true;
        }
        ASSERT_TRUE(flags->IsSelling);
        window->OnClose();
        EXPECT_FALSE(Deal(0).HasItem());
        EXPECT_FALSE(flags->IsSelling);
        EXPECT_FLOAT_EQ(window->TotalPrice, 0);
        // The full bag must again hold 6 x 30 = 180 rounds, none lost and none doubled. In the
        // other bag the helmet moves from cell 2 to cell 0 and the rounds from cell 4 to cell 1:
        // cancelling closes the gaps, while a completed sale leaves them.
        if (full) {
            EXPECT_EQ(BagUnits("ammo_r56"), 180);
        } else {
            EXPECT_EQ(Cell(0).GetItem()->ID(), "helmet");
            EXPECT_EQ(Cell(1).Amount(), 30);
            EXPECT_FALSE(Cell(2).HasItem());
        }
    }
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 1000);
}

TEST_F(TradePanelTest, APurchaseIsMadeWholeOrRefusedAndTheDealAreaIsAlwaysEmptied) {
    struct Case {
        const char* what;
        int money;
        int freeCells;     // empty bag cells; the others hold anvils
        bool roundsInBag;  // 20 rounds already in the bag
        int roundsBought;
        bool bought;
    };
    // The 20 rounds already held leave room for 10 more but not for 30, so the same stack accepts
    // one purchase and refuses the other when no cell is free. A refusal takes neither money nor
    // part of the goods. In the last case 30 rounds at 10 cost 300, one more than the purse holds.
    const Case cases[] = {
        {"into an empty cell", 1000, 1, false, 30, true},
        {"onto a stack, and the rest into a cell", 1000, 1, true, 30, true},
        {"onto a stack with room", 1000, 0, true, 10, true},
        {"more than the stack takes, and no cell", 1000, 0, true, 30, false},
        {"a full bag (the quick-use row does not take rounds)", 1000, 0, false, 1, false},
        {"an empty purse", 299, 1, false, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 8; ++i) Cell(i).SetItem(nullptr);
        // Anvils fill the bag from the front, then come the rounds, then the free cells. With one
        // free cell and rounds in the bag this is 6 - 1 - 1 = 4: anvils in cells 0 to 3, rounds in
        // cell 4 and cell 5 empty.
        const int firstFree = 6 - c.freeCells - (c.roundsInBag ? 1 : 0);
        for (int i = 0; i < firstFree; ++i) Put(Cell(i), "anvil");
        if (c.roundsInBag) Put(Cell(firstFree), "ammo_r56", 20);
        stats->Bruble.SetValue(static_cast<float>(c.money));
        Open();
        auto goods = Copy("ammo_r56");
        goods->BuyPrice = 10;
        // Every trader cell taken: a refused purchase has nowhere to go back to.
        for (int i = 0; i < 4; ++i) Put(NpcCell(i), "bandage");
        flags->IsBuying = true;
        Deal(0).SetItem(goods);
        Deal(0).SetAmount(c.roundsBought);

        window->TryDeal();
        EXPECT_FALSE(Deal(0).HasItem());
        EXPECT_FALSE(flags->IsBuying);
        const int before = c.roundsInBag ? 20 : 0;
        EXPECT_EQ(BagUnits("ammo_r56"), before + (c.bought ? c.roundsBought : 0));
        EXPECT_FLOAT_EQ(stats->Bruble.Value(), static_cast<float>(c.money - (c.bought ? 10 * c.roundsBought : 0)));
        // Cells 6 and 7 are the quick-use row. They are empty in every case, yet must not count as
        // room for rounds.
        for (int i = 6; i < 8; ++i) EXPECT_FALSE(Cell(i).HasItem()) << "quick-use cell " << i;
        for (const ItemSlot* cell : inventory->GetOnlyInventoryItemSlots())
            EXPECT_NE(cell->GetItem(), goods) << "the bag holds copies of the goods";
    }
}

TEST_F(TradePanelTest, APurchaseJoinsTheBagsStacksByTheBagsOwnRule) {
    // Spare parts stack by the item they were made from, not by their ids: the room is counted by that rule.
    struct Case {
        const char* what;
        const char* good;
        const char* madeFrom;
        bool freeCell;  // the fifth bag cell is empty, else it holds an anvil
        bool bought;
        std::vector<std::string> bag;  // the fifth and sixth bag cells after the deal
    };
    // The bag holds 3 plates in its last cell. A good made from the same item joins them despite
    // its other id, 3 + 5 = 8, and the stack keeps the id "part_plate". Plates made from the vest
    // share the id but not the origin, so they need a cell of their own or the purchase is
    // refused.
    const Case cases[] = {
        {"another id made from the same item joins the stack",
         "part_strap",
         "helmet",
         false,
         true,
         {"anvil x1", "part_plate x8"}},
        {"the same id made from another item finds no room",
         "part_plate",
         "vest",
         false,
         false,
         {"anvil x1", "part_plate x3"}},
        {"the same id made from another item takes a cell of its own",
         "part_plate",
         "vest",
         true,
         true,
         {"part_plate x5", "part_plate x3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 8; ++i) Cell(i).SetItem(nullptr);
        // Four anvils leave the fifth cell empty, five close it; the sixth is kept for the held
        // plates.
        for (int i = 0; i < (c.freeCell ? 4 : 5); ++i) Put(Cell(i), "anvil");
        const auto held = Put(Cell(5), "part_plate", 3);
        stats->Bruble.SetValue(1000);
        Open();
        auto good = Copy<SparePart>(c.good);
        good->used = {c.madeFrom};
        good->BuyPrice = 10;
        flags->IsBuying = true;
        Deal(0).SetItem(good);
        Deal(0).SetAmount(5);
        Advance(0.2);

        window->TryDeal();
        // Five parts at 10 cost 50, and a refused deal costs nothing.
        EXPECT_FLOAT_EQ(stats->Bruble.Value(), c.bought ? 950.0f : 1000.0f);
        std::vector<std::string> last;
        for (std::size_t i = 4; i < 6; ++i)
            last.push_back(Cell(i).HasItem() ? Cell(i).GetItem()->ID() + " x" + std::to_string(Cell(i).Amount()) : "-");
        EXPECT_EQ(last, c.bag);
        EXPECT_EQ(Cell(5).GetItem(), held) << "a stack that grows keeps its own part";
    }
}

TEST_F(TradePanelTest, ADealRightAfterAChangeIsPricedAsTheDealAreaStandsNow) {
    Open();
    for (int i = 0; i < 2; ++i) {
        auto good = Copy("bandage");
        good->BuyPrice = 200;
        NpcCell(i).SetItem(good);
        NpcCell(i).SetAmount(1);
    }
    DragOnto(NpcCell(0), Deal(0));
    Advance(0.2);
    EXPECT_FLOAT_EQ(window->TotalPrice, -200);
    DragOnto(NpcCell(1), Deal(1));
    window->TryDeal();  // before the pricing pass of the second good
    // Both goods are paid for: 1000 - 2 x 200 = 600. Settling by the total still shown, -200,
    // would have left 800 and given one bandage away.
    EXPECT_FLOAT_EQ(stats->Bruble.Value(), 600);
    EXPECT_EQ(BagUnits("bandage"), 2);
}

TEST_F(TradePanelTest, EveryOpeningStartsIdleWithAnEmptyDealAreaAndShowsTheStanding) {
    Put(Cell(3), "helmet");
    Open();
    DragOnto(Mine(0), Deal(0));
    ASSERT_TRUE(flags->IsSelling);
    // Hidden without its close button (the player died): the next opening forgets the pending sale.
    window->Owner().SetActive(false);
    window->Owner().SetActive(true);
    Open(0, -10);
    EXPECT_FALSE(flags->IsSelling);
    EXPECT_FALSE(Deal(0).HasItem());
    // The pending sale had only moved the helmet between the window's cells. The bag still holds
    // it in cell 3, so filling the window again brings it back to the first player cell.
    EXPECT_EQ(Mine(0).GetItem(), Cell(3).GetItem());
    // priceRatio carries the part from the skill alone: the standing of -10 does not lower the 0.3
    // of skill 0, nor does +10 raise the 0.4 below. The standing is shown separately as a bonus.
    EXPECT_FLOAT_EQ(window->priceRatio, 0.3f);

    auto& standing = window->Owner().CreateChild("Standing");
    standing.AddComponent<engine::UiRect>();
    auto& text = standing.AddComponent<engine::UiText>();
    window->relationsText = &text;
    Open(20, 10);
    EXPECT_FLOAT_EQ(window->priceRatio, 0.4f);
    // Ten points at 0.0025 are 2.5 %, shown without the fraction as 2 %, and likewise -2 % for a
    // standing of -10.
    EXPECT_EQ(text.Text(), "DescWords.Relation: (10) \nDescWords.Bonus: (2%)");
    Open(20, -10);
    EXPECT_EQ(text.Text(), "DescWords.Relation: (-10) \nDescWords.Bonus: (-2%)");
}

TEST_F(TradePanelTest, GoodsMoveOnlyBetweenTheDealAreaAndTheSideTheyCameFrom) {
    Put(Cell(0), "helmet");
    Put(Cell(1), "vest");
    Open();
    Put(NpcCell(0), "rifle");
    Put(NpcCell(1), "pistol");

    DragOnto(Mine(0), Deal(0));
    EXPECT_TRUE(flags->IsSelling);
    DragOnto(NpcCell(0), Deal(1));
    EXPECT_FALSE(Deal(1).HasItem()) << "no purchase while a sale is assembled";
    DragOnto(Deal(0), NpcCell(2));
    EXPECT_FALSE(NpcCell(2).HasItem()) << "the player's goods never reach the trader's side";
    DragOnto(Deal(0), Deal(1));
    EXPECT_EQ(Deal(0).GetItem()->ID(), "helmet");
    // A swap is allowed here because both items belong to the player; the deal area stays occupied
    // and the sale goes on.
    DragOnto(Deal(0), Mine(1));  // swapped with the vest
    EXPECT_EQ(Mine(1).GetItem()->ID(), "helmet");
    EXPECT_EQ(Deal(0).GetItem()->ID(), "vest");
    // Mine(0) has been empty since the first drag, so this is a move and not a swap, and it leaves
    // nothing in the deal area.
    DragOnto(Deal(0), Mine(0));
    EXPECT_FALSE(Deal(0).HasItem());
    // Back on the player's side with an empty deal area: the next drop finds the mode gone.
    DragOnto(Mine(0), Mine(2));
    EXPECT_FALSE(flags->IsSelling);

    DragOnto(NpcCell(0), Deal(0));
    EXPECT_TRUE(flags->IsBuying);
    DragOnto(Mine(0), Deal(1));
    EXPECT_FALSE(Deal(1).HasItem()) << "no sale while a purchase is assembled";
    DragOnto(Deal(0), Mine(2));
    EXPECT_EQ(Deal(0).GetItem()->ID(), "rifle");
    DragOnto(NpcCell(1), Mine(3));
    EXPECT_FALSE(Mine(3).HasItem());
    DragOnto(Deal(0), NpcCell(1));  // swapped with the pistol
    EXPECT_EQ(NpcCell(1).GetItem()->ID(), "rifle");
    EXPECT_EQ(Deal(0).GetItem()->ID(), "pistol");
    window->CancelBuyDeal();
    // The pistol goes to trader cell 0, free since the rifle left it. Its old place, cell 1, now
    // holds the rifle from the swap, so cancelling cannot rely on the cell an item came from.
    EXPECT_EQ(NpcCell(0).GetItem()->ID(), "pistol");
    EXPECT_FALSE(Deal(0).HasItem());
}

TEST_F(TradePanelTest, UsingATraderOpensTheWindowOnItsStockAsFullStacksAsFarAsTheCellsGo) {
    auto& object = scene_->CreateObject("Osric");
    object.SetActive(false);
    object.AddComponent<NPCStats>();
    auto& stock = object.AddComponent<NPCEquipment>();
    stock.isDecorativeNpc = true;
    auto& body = object.AddComponent<Humanoid>();
    stock.Humanoid = &body;
    auto& seller = object.AddComponent<TraiderNPC>();
    seller.TraiderNameCode = "Traders.Osric";
    // Five goods against four trader cells: the last stays in the stock without being shown, and
    // opening the window must cope with that.
    for (const char* id : {"ammo_r56", "bandage", "helmet", "rifle", "vest"})
        seller.traiderItemPool.push_back(ItemDatabase::GetItemReference(id));
    auto& name = window->Owner().CreateChild("Name");
    name.AddComponent<engine::UiRect>();
    window->NPCName = &name.AddComponent<engine::UiText>();
    object.SetActive(true);
    // One good a frame, the first at once.
    EXPECT_EQ(stock.NpcItems.size(), 1u);
    // Four more frames would complete the five goods. The fifth frame shows that filling stops
    // once the pool is used up.
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_EQ(stock.NpcItems.size(), 5u);

    stock.Use(character);
    EXPECT_EQ(window->NPCToTradeWith.Get(), &body);
    EXPECT_EQ(window->NPCName->Text(), "Traders.Osric");
    for (std::size_t i = 0; i < 4; ++i) {
        // The cells show the very objects of the stock, not copies. The stock lists items without
        // amounts, so each cell is given a full stack.
        EXPECT_EQ(NpcCell(i).GetItem(), stock.NpcItems[i]);
        EXPECT_EQ(NpcCell(i).Amount(), stock.NpcItems[i]->maximumStacks);
    }

    // Buying leaves the stock as it was.
    DragOnto(NpcCell(2), Deal(0));
    window->TryDeal();
    EXPECT_EQ(BagUnits("helmet"), 1);
    EXPECT_EQ(stock.NpcItems.size(), 5u);
    EXPECT_EQ(stock.NpcItems[2]->ID(), "helmet");
}

// A person who is no trader, traded with, is named as its kind among the creatures, the traders by their own key.
TEST_F(TradePanelTest, ThePersonTradedWithIsNamedInThePlayersLanguage) {
    engine::AssetStore store(GREYFEN_CONTENT_DIR);
    engine::Localization texts(store);
    // With real texts bound, names come out translated; the other tests run without them and see
    // bare keys.
    engine_.ProjectContext().Bind(texts);
    auto& name = window->Owner().CreateChild("Name");
    name.AddComponent<engine::UiRect>();
    window->NPCName = &name.AddComponent<engine::UiText>();
    // Makes a fresh person of the given entity name, trades with it and returns the name the
    // window shows. The frame lets the new components start before the equipment is used.
    const auto traded = [&](const std::string& entityName) {
        auto& object = scene_->CreateObject(entityName);
        object.AddComponent<NPCStats>();
        auto& stock = object.AddComponent<NPCEquipment>();
        stock.isDecorativeNpc = true;
        auto& body = object.AddComponent<Humanoid>();
        body.EntityName = entityName;
        stock.Humanoid = &body;
        Frame();
        stock.Use(character);
        return window->NPCName->Text();
    };
    EXPECT_EQ(traded("Harrow"), "Old Harrow");
    EXPECT_EQ(traded("BotNeutrals"), "Fenman");
    EXPECT_EQ(traded("Traders.Fixer"), "Tobiah, fixer");
    // The texts and their store are locals of this test, so the project context must let go of
    // them before they are destroyed.
    engine_.ProjectContext().Clear();
}

}  // namespace
}  // namespace greyfen
