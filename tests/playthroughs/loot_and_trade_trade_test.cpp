// Trade in the real game: the first camp's trader buys loot and sells ammunition by drag and by amount, with the
// money, the goods and the trade experience changing, and refuses what a full bag or an empty purse cannot take;
// the bartender of the bar hub offers more as the player's standing with his faction grows.
#include "bag_and_gun.h"

#include "pilot/server_process.h"
#include "pilot/showcase/enter_sector.h"

#include "engine/net/room_service.h"
#include "inventory/trade/barman.h"
#include "inventory/trade/trade_panel.h"
#include "model/stats/modifiable_stat.h"
#include "npc/npc.h"
#include "player/stats/player_stats.h"
#include "player/stats/skill_exp.h"
#include "quests/fractions/fraction.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

/// Where a player stands to speak to the first camp's trader, west of the fire: nothing else to use is in reach.
constexpr glm::vec2 kBesideTheTrader{118.9f, -75.5f};
/// What the trader asks for one pistol round.
constexpr int kPistolRoundPrice = 8;

class LootAndTradeDeals : public bag_and_gun::Camp {
protected:
    static greyfen::PlayerStats& Stats() {
        greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        if (!stats) throw pilot::PilotError("no player stats");
        return *stats;
    }
    static int Rubles() { return static_cast<int>(Stats().Bruble.Value()); }
    static int TradeExp() { return Stats().tradeExp ? Stats().tradeExp->Exp() : -1; }
    static nlohmann::json Trade(pilot::Pilot& pilot) { return pilot.State("trade"); }
    /// What the trade window's area holds: "id xN" a filled cell, in cell order.
    static std::vector<std::string> Filled(const nlohmann::json& cells) {
        std::vector<std::string> held;
        for (const auto& cell : cells)
            if (!cell.is_null())
                held.push_back(cell["id"].get<std::string>() + " x" + std::to_string(cell["amount"].get<int>()));
        return held;
    }
    /// The first cell of an area that holds that item.
    static int Find(const nlohmann::json& cells, const std::string& id) {
        for (int i = 0; i < static_cast<int>(cells.size()); ++i)
            if (!cells[i].is_null() && cells[i]["id"] == id) return i;
        throw pilot::PilotError("no " + id + " in the trade window");
    }
    /// The units of an item in the bag and the quick-use cells together.
    static int Carried(const std::string& id) {
        int carried = 0;
        for (const std::string& held : Everything())
            if (held.rfind(id + " x", 0) == 0) carried += std::stoi(held.substr(id.size() + 2));
        return carried;
    }
    /// The units of an item that an area holds.
    static int Units(const nlohmann::json& cells, const std::string& id) {
        int units = 0;
        for (const auto& cell : cells)
            if (!cell.is_null() && cell["id"] == id) units += cell["amount"].get<int>();
        return units;
    }
    static std::string TradeCell(const char* area, int i) {
        return std::string(area) + "/Cells/Cell" + (i < 10 ? "0" : "") + std::to_string(i);
    }
    /// The amount dialog's slider pulled to that share of its track, then confirmed; the amount chosen.
    static int ChooseAmount(pilot::Pilot& pilot, float share) {
        engine::CanvasRect track;
        for (const auto& control : pilot.Controls())
            if (control.path.ends_with("Amount/Slider")) track = control.rect;
        if (track.Size().x <= 0) throw pilot::PilotError("no amount dialog");
        const glm::vec2 at{track.min.x + track.Size().x * share, track.Center().y};
        pilot.Drag("Amount/Slider", std::to_string(at.x) + "," + std::to_string(at.y), 0.3);
        const int chosen = std::stoi(Shown(pilot, "Amount/Count"));
        pilot.Tap("Buttons/Confirm");
        pilot.Wait(0.2);
        return chosen;
    }
    static std::string Shown(pilot::Pilot& pilot, const std::string& path) {
        for (const auto& text : pilot.Texts())
            if (text.path.ends_with(path)) return text.text;
        throw pilot::PilotError("no text " + path);
    }
    /// Walks up to the camp's trader and speaks to him: the trade window opens on his goods.
    static void OpenTrade(pilot::Pilot& pilot) {
        // From the camp's middle: between the fire and the west bench, then up beside him.
        if (glm::distance(Local().Owner().Position(), kBesideTheTrader) > 1.5f) pilot.WalkTo("118.9,-78.0", 20, 0.4f);
        pilot.WalkTo(std::to_string(kBesideTheTrader.x) + "," + std::to_string(kBesideTheTrader.y), 20, 0.3f);
        pilot.Wait(0.3);
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.3);
        const nlohmann::json trade = Trade(pilot);
        ASSERT_TRUE(trade["shown"].get<bool>());
        ASSERT_NE(trade["trader"].get<std::string>().find("Trader"), std::string::npos) << trade["trader"];
    }
};

TEST_F(LootAndTradeDeals, SellLootAndBuyAmmunitionByDragAndByAmountAndAFullBagOrAnEmptyPurseRefuseTheDeal) {
    pilot::Pilot pilot(Options());
    pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Vesna", {1, 2, 1, 2}));
    Put(Cell(10), "wren_6");
    Put(Cell(11), "hardtack", 2);
    OpenTrade(pilot);

    // A found pistol goes on the table by a drag: the window is selling and prices it, while the pistol stays in
    // the bag until the deal. The deal pays what was priced, grows the trade experience and takes the pistol.
    int rubles = Rubles();
    int exp = TradeExp();
    const int pistol = Find(Trade(pilot)["mine"], "wren_6");
    pilot.Drag(TradeCell("Player", pistol), TradeCell("Deal", 0));
    pilot.Wait(0.2);
    nlohmann::json trade = Trade(pilot);
    EXPECT_EQ(Filled(trade["deal"]), std::vector<std::string>{"wren_6 x1"});
    EXPECT_TRUE(trade["selling"].get<bool>());
    EXPECT_FALSE(trade["buying"].get<bool>());
    const int earned = static_cast<int>(trade["total"].get<float>());
    EXPECT_GT(earned, 0);
    EXPECT_EQ(Holds(Cell(10)), "wren_6 x1");
    pilot.Tap("TradeDeal");
    pilot.Wait(0.3);
    EXPECT_EQ(Rubles(), rubles + earned);
    EXPECT_GT(TradeExp(), exp);
    EXPECT_EQ(Holds(Cell(10)), "");
    EXPECT_EQ(Holds(Cell(11)), "hardtack x2");
    trade = Trade(pilot);
    EXPECT_TRUE(Filled(trade["deal"]).empty());
    EXPECT_FALSE(trade["selling"].get<bool>());

    // Pistol rounds by amount: the dialog asks how many of the trader's stack, and the purchase costs their
    // buying price each, with no factor of skill or standing.
    const nlohmann::json goods = Trade(pilot)["goods"];
    const int rounds = Find(goods, "ammo_p9");
    rubles = Rubles();
    pilot.Drag(TradeCell("Trader", rounds), TradeCell("Deal", 0));
    pilot.Wait(0.2);
    const int chosen = ChooseAmount(pilot, 0.3f);
    ASSERT_GT(chosen, 1);
    trade = Trade(pilot);
    EXPECT_EQ(Filled(trade["deal"]), std::vector<std::string>{"ammo_p9 x" + std::to_string(chosen)});
    EXPECT_TRUE(trade["buying"].get<bool>());
    EXPECT_EQ(static_cast<int>(trade["total"].get<float>()), -kPistolRoundPrice * chosen);
    pilot.Tap("TradeDeal");
    pilot.Wait(0.3);
    EXPECT_EQ(Rubles(), rubles - kPistolRoundPrice * chosen);
    EXPECT_EQ(Carried("ammo_p9"), 24 + chosen) << "the kit's 24 and the purchase";

    // An empty purse: the deal is refused, the rounds go back to the trader and nothing changes.
    Stats().Bruble.SetValue(0);
    std::vector<std::string> before = Everything();
    const int offered = Units(Trade(pilot)["goods"], "ammo_p9");
    pilot.Drag(TradeCell("Trader", rounds), TradeCell("Deal", 0));
    pilot.Wait(0.2);
    ChooseAmount(pilot, 0.5f);
    EXPECT_FALSE(Filled(Trade(pilot)["deal"]).empty());
    pilot.Tap("TradeDeal");
    pilot.Wait(0.3);
    EXPECT_EQ(Rubles(), 0);
    EXPECT_EQ(Everything(), before);
    trade = Trade(pilot);
    EXPECT_TRUE(Filled(trade["deal"]).empty());
    EXPECT_FALSE(trade["buying"].get<bool>());
    EXPECT_EQ(Units(trade["goods"], "ammo_p9"), offered);
    pilot.Tap("TradeClose");
    pilot.Wait(0.3);

    // A full bag: shotgun shells, which the bag holds none of, would find no cell, so the deal is refused and
    // the money and the bag stay as they were.
    Stats().Bruble.SetValue(100000);
    for (std::size_t i = 0; i < 40; ++i)
        if (Holds(Cell(i)).empty()) Put(Cell(i), "worn_hardhat");
    ASSERT_EQ(Carried("ammo_buck12"), 0);
    before = Everything();
    OpenTrade(pilot);
    EXPECT_EQ(Trade(pilot)["goods"], goods) << "the stock is whole again";
    pilot.Drag(TradeCell("Trader", Find(Trade(pilot)["goods"], "ammo_buck12")), TradeCell("Deal", 0));
    pilot.Wait(0.2);
    ChooseAmount(pilot, 0.5f);
    EXPECT_LT(Trade(pilot)["total"].get<float>(), 0);
    pilot.Tap("TradeDeal");
    pilot.Wait(0.3);
    EXPECT_EQ(Rubles(), 100000);
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(Carried("ammo_buck12"), 0);
    EXPECT_TRUE(Filled(Trade(pilot)["deal"]).empty());
    pilot.Tap("TradeClose");
}

/// The bar hub of a server of the test's own.
class LootAndTradeBar : public LootAndTradeDeals {
protected:
    pilot::PilotOptions OnlineOptions() const {
        pilot::PilotOptions options = Options();
        options.gameArguments = {"--server", server_.Address()};
        return options;
    }
    /// Speaks to the bartender and answers "Trade": the number of goods that the window offers.
    static int BartendersOffer(pilot::Pilot& pilot) {
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.5);
        pilot.Tap("DialogueNpc/Window/Buttons/Second");
        pilot.Wait(0.3);
        const nlohmann::json trade = Trade(pilot);
        EXPECT_TRUE(trade["shown"].get<bool>());
        const int offered = static_cast<int>(Filled(trade["goods"]).size());
        pilot.Tap("TradeClose");
        pilot.Wait(0.3);
        return offered;
    }

    pilot::ServerProcess server_{GREYFEN_SERVER_BINARY};
};

TEST_F(LootAndTradeBar, TheBartendersListGrowsWithReputation) {
    pilot::Pilot pilot(OnlineOptions());
    auto record = pilot::StalkerRecord(pilot, "Regular", {0, 0, 0, 0});
    record->CurrentSector = "BarScene";
    pilot::EnterSector(pilot, record, "BarScene");
    ASSERT_TRUE(WaitFor(
        pilot,
        [] {
            const engine::RoomService* rooms = engine::RoomService::Find();
            return rooms && rooms->InRoom() && Live("BarScene") && greyfen::PlayerFactory::LocalCharacter() &&
                   Scenes().FindComponent<greyfen::Barman>() != nullptr;
        },
        30));
    // The bar's loading panel goes before anything can be tapped.
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return !pilot.FindObject("BarLoadPanel/Panel").ActiveInHierarchy(); }, 30));
    auto* barman = Scenes().FindComponent<greyfen::Barman>();
    ASSERT_NE(barman, nullptr);
    Local().Owner().SetPosition(barman->GetPosition() + glm::vec2(0.9f, -1.2f));
    pilot.Wait(1);
    const auto& faction = *barman->npc->Fraction();
    Stats().UpdateFractionReputation(faction, 1);
    const int low = BartendersOffer(pilot);
    EXPECT_GT(low, 0);
    Stats().UpdateFractionReputation(faction, 9);
    const int high = BartendersOffer(pilot);
    EXPECT_GT(high, low);
}

}  // namespace
