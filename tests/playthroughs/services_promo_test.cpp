// Promo codes by real input: the player types codes into the settings window's promo field and redeems them. A
// code of each type (a date span with premium currency, a weekday with rubles, one for ever with a stack of an
// item) grants its reward once, and the device remembers it across a restart; a second try, an expired code, a
// wrong one and a dead server each give their message and change nothing, on the player or on the server. The
// game is killed, not closed, after the redemptions: each grant is on disk at once.
#include "pilot/showcase/needs_showcase.h"
#include "playthroughs/date_page.h"
#include "playthroughs/killed_game.h"
#include "playthroughs/playthrough_start.h"

#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "player/stats/player_stats.h"
#include "server/room_server.h"
#include "server/webapi/promo_store.h"
#include "world/time/game_time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using server::PromoRecord;

/// The game's clock reads Wednesday 6 January 2027, noon.
constexpr const char* kWednesday = "Wed, 06 Jan 2027 09:00:00 GMT";

PromoRecord Code(std::string code, std::string type, std::string actionKey, std::string reward) {
    PromoRecord record;
    record.game = "Greyfen";
    record.promoCode = std::move(code);
    record.type = std::move(type);
    record.actionKey = std::move(actionKey);
    record.reward = std::move(reward);
    return record;
}

PromoRecord Dated(PromoRecord record, std::string from, std::string to) {
    record.dateFrom = std::move(from);
    record.dateTo = std::move(to);
    return record;
}

class ServicesPromo : public playthrough::FreshStart {
protected:
    ServicesPromo() : FreshStart("promo"), serverDir_(dataDir_.string() + "-server") {
        std::filesystem::remove_all(serverDir_);
        std::filesystem::create_directories(serverDir_);
        server::PromoStore store(serverDir_ / "promocodes.sqlite");
        store.Add(Dated(Code("FEN-JANUARY", "date", "Neuro", "40"), "2027-01-01", "2027-01-31"));
        PromoRecord rubles = Code("FEN-WEDNESDAY", "period", "Bruble", "250");
        rubles.period = "3";
        store.Add(rubles);
        store.Add(Code("FEN-KIT", "infinity", "ItemByKey_rad_binder_Good", "0"));
        store.Add(Dated(Code("FEN-2020", "date", "Neuro", "500"), "2020-01-01", "2020-01-31"));
        PromoRecord sunday = Code("FEN-SUNDAY", "period", "Neuro", "500");
        sunday.period = "7";
        store.Add(sunday);
        store.Add(Code("FEN-LATER", "infinity", "Neuro", "500"));
    }
    ~ServicesPromo() override { std::filesystem::remove_all(serverDir_); }

    /// Starts the web API's server on free ports of loopback; its address.
    std::string StartServer() {
        server::RoomServerOptions options;
        options.port = 0;
        options.httpPort = 0;
        options.dataDir = serverDir_;
        server_ = std::make_unique<server::RoomServer>(options);
        const server::StartResult started = server_->StartInBackground();
        if (!started) throw pilot::PilotError("the server did not start: " + started.error);
        return "http://127.0.0.1:" + std::to_string(started.ports.http);
    }
    void StopServer() { server_.reset(); }

    pilot::PilotOptions At(const playthrough::DatePage& page, const std::string& webApi) const {
        pilot::PilotOptions options = Options();
        options.gameArguments = {"--date-page", page.Address(), "--web-api", webApi};
        return options;
    }

    /// The promo field of the settings window, from the HUD.
    static void OpenThePromoField(pilot::Pilot& pilot) {
        ASSERT_TRUE(WaitFor(
            pilot, [] { return greyfen::GameTime::DateTime.time_since_epoch().count() != 0; }, 10));
        pilot.Tap("InventoryButton");
        pilot.Wait(0.3);
        pilot.Tap("Tabs/Settings");
        pilot.Wait(0.3);
    }

    /// Whether a message shows, its button in reach.
    static bool MessageShown(pilot::Pilot& pilot) {
        for (const auto& control : pilot.Controls())
            if (control.path.ends_with("InfoPopup/Window/Buttons/Main") && control.reachable) return true;
        return false;
    }

    /// Types the code, redeems it, and answers the message's title and text once it shows; the message is closed.
    static std::pair<std::string, std::string> Redeem(pilot::Pilot& pilot, const std::string& code) {
        pilot.Tap("Promo/Field");
        for (int i = 0; i < 16; ++i) pilot.Key("Backspace");
        pilot.Type(code);
        pilot.Tap("Promo/Redeem");
        if (!WaitFor(
                pilot, [&] { return MessageShown(pilot); }, 15))
            throw pilot::PilotError("no message for " + code);
        std::pair<std::string, std::string> shown;
        for (const auto& text : pilot.Texts()) {
            if (text.path.ends_with("InfoPopup/Window/TitleBar/Title")) shown.first = text.text;
            if (text.path.ends_with("InfoPopup/Window/Text")) shown.second = text.text;
        }
        pilot.Tap("InfoPopup/Window/Buttons/Main");
        if (!WaitFor(
                pilot, [&] { return !MessageShown(pilot); }, 5))
            throw pilot::PilotError("the message for " + code + " stays");
        pilot.Wait(0.3);
        return shown;
    }

    static greyfen::PlayerStats& Stats() {
        greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        if (!stats) throw pilot::PilotError("no player stats");
        return *stats;
    }
    static int Neuro() { return static_cast<int>(Stats().NEuro.Value()); }
    static int Rubles() { return static_cast<int>(Stats().Bruble.Value()); }
    /// The bag's cells that hold the item, with their amounts.
    static std::vector<const greyfen::ItemSlot*> CellsOf(const std::string& id) {
        std::vector<const greyfen::ItemSlot*> cells;
        greyfen::InventorySystemController* controller = Local().InventorySystemController.Get();
        if (!controller || !controller->characterInventory) throw pilot::PilotError("no inventory");
        for (const greyfen::ItemSlot* cell : controller->characterInventory->GetInventoryAndUsableItemSlots())
            if (cell->HasItem() && cell->GetItem()->ID() == id) cells.push_back(cell);
        return cells;
    }
    std::int64_t Uses(const std::string& code) {
        server::PromoStore store(serverDir_ / "promocodes.sqlite");
        const auto found = store.Find("Greyfen", code);
        return found ? found->uses : -1;
    }

    std::filesystem::path serverDir_;
    std::unique_ptr<server::RoomServer> server_;
};

TEST_F(ServicesPromo, EachTypeOfCodeGrantsOnceAndEveryRefusalChangesNothing) {
    playthrough::DatePage page(kWednesday);
    const std::string webApi = StartServer();
    int neuroAtTheEnd = 0, rublesAtTheEnd = 0;
    {
        auto running = std::make_unique<pilot::Pilot>(At(page, webApi));
        pilot::Pilot& pilot = *running;
        pilot::EnterCamp(pilot);
        OpenThePromoField(pilot);
        const int neuro = Neuro(), rubles = Rubles();

        auto [title, text] = Redeem(pilot, "FEN-JANUARY");
        EXPECT_EQ(title, "Congratulations");
        EXPECT_NE(text.find("The code is activated"), std::string::npos) << text;
        EXPECT_EQ(Neuro(), neuro + 40);

        std::tie(title, text) = Redeem(pilot, "FEN-WEDNESDAY");
        EXPECT_EQ(Rubles(), rubles + 250) << "a Wednesday code on a Wednesday";

        std::tie(title, text) = Redeem(pilot, "FEN-KIT");
        EXPECT_NE(text.find("Received"), std::string::npos) << text;
        const auto kits = CellsOf("rad_binder");
        ASSERT_EQ(kits.size(), 1u);
        const auto reference = greyfen::ItemDatabase::GetItemReference("rad_binder");
        EXPECT_EQ(kits[0]->Amount(), reference->maximumStacks) << "a full stack";
        EXPECT_NE(kits[0]->GetItem().get(), reference.get()) << "a copy, never the template";

        // The refusals, each with its message, and nothing changes.
        std::tie(title, text) = Redeem(pilot, "FEN-JANUARY");
        EXPECT_EQ(title, "Not this time");
        EXPECT_NE(text.find("already been used"), std::string::npos) << text;
        std::tie(title, text) = Redeem(pilot, "FEN-2020");
        EXPECT_NE(text.find("not valid today"), std::string::npos) << text;
        std::tie(title, text) = Redeem(pilot, "FEN-SUNDAY");
        EXPECT_NE(text.find("only on Sunday!"), std::string::npos) << text;
        std::tie(title, text) = Redeem(pilot, "FEN-NOSUCH");
        EXPECT_NE(text.find("Wrong code"), std::string::npos) << text;
        std::tie(title, text) = Redeem(pilot, "..");
        EXPECT_NE(text.find("Wrong code"), std::string::npos) << "never sent: " << text;
        EXPECT_EQ(Neuro(), neuro + 40);
        EXPECT_EQ(Rubles(), rubles + 250);
        EXPECT_EQ(CellsOf("rad_binder").size(), 1u);

        StopServer();
        std::tie(title, text) = Redeem(pilot, "FEN-LATER");
        EXPECT_NE(text.find("Wrong code"), std::string::npos) << "a dead server: " << text;
        std::tie(title, text) = Redeem(pilot, "FEN-JANUARY");
        EXPECT_NE(text.find("already been used"), std::string::npos) << "known as used without the server: " << text;
        EXPECT_EQ(Neuro(), neuro + 40);
        neuroAtTheEnd = Neuro();
        rublesAtTheEnd = Rubles();
        // Killed with the promo field open: the rewards and the used list must be on disk already, without the
        // saves of closing the window or quitting.
        playthrough::KillTheGame(running, dataDir_);
    }
    EXPECT_EQ(Uses("FEN-JANUARY"), 1);
    EXPECT_EQ(Uses("FEN-WEDNESDAY"), 1);
    EXPECT_EQ(Uses("FEN-KIT"), 1);
    EXPECT_EQ(Uses("FEN-2020"), 0);
    EXPECT_EQ(Uses("FEN-LATER"), 0);

    // Started again, with the server back: the rewards were saved with the used list, and the device remembers.
    pilot::Pilot pilot(At(page, StartServer()));
    PlayTheFirstCard(pilot);
    EXPECT_EQ(CellsOf("rad_binder").size(), 1u);
    EXPECT_EQ(Neuro(), neuroAtTheEnd);
    EXPECT_EQ(Rubles(), rublesAtTheEnd);
    OpenThePromoField(pilot);
    const auto [title, text] = Redeem(pilot, "FEN-JANUARY");
    EXPECT_NE(text.find("already been used"), std::string::npos) << text;
    EXPECT_EQ(Neuro(), neuroAtTheEnd);
    EXPECT_EQ(Uses("FEN-JANUARY"), 1);
}

}  // namespace
