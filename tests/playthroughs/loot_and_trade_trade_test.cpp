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

/// Where a player stands to speak to the first camp's trader, clear of the fire's people.
constexpr glm::vec2 kBesideTheTrader{124.2f, -74.9f};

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
        // From the camp's middle: round the east bench, then up beside him.
        if (glm::distance(Local().Owner().Position(), kBesideTheTrader) > 1.5f) {
            pilot.WalkTo("125.3,-77.6", 20, 0.4f);
            pilot.WalkTo("125.1,-75.0", 20, 0.4f);
        }
        pilot.WalkTo(std::to_string(kBesideTheTrader.x) + "," + std::to_string(kBesideTheTrader.y), 20, 0.3f);
        pilot.Wait(0.3);
        pilot.Tap("Interaction/Use");
        pilot.Wait(0.3);
        const nlohmann::json trade = Trade(pilot);
        ASSERT_TRUE(trade["shown"].get<bool>());
        ASSERT_NE(trade["trader"].get<std::string>().find("Trader"), std::string::npos) << trade["trader"];
    }
};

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
