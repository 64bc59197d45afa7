/*
 * Runs promo code redemption end to end: the code in a text field goes over HTTP to a real room
 * server on loopback, and the answer becomes a popup and, on success, a stack in the bag and a
 * higher use count in the server's database. The fixture seeds that database before the server
 * starts, then points the static settings of Requests at the port it was given. Redeem drives one
 * attempt by stepping frames until the check ends. The tests judge it by popup titles, bag
 * contents, stored uses and captured log lines.
 */
#include "online/promo/promocode_entry.h"
#include "online/promo/requests.h"

#include "crafting/crafting_window_fixture.h"
#include "engine/services/log.h"
#include "engine/ui/text_field.h"
#include "model/items/item.h"
#include "model/items/item_database.h"
#include "server/room_server.h"
#include "server/webapi/promo_store.h"
#include "support/save_folder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using greyfen::PromocodeEntry;
using greyfen::Requests;

// Given to both the server and the client; distinctive, so a search of the log for it does not
// match unrelated text.
constexpr const char* kAccess = "Promo_test_access_0042";

server::PromoRecord Record(std::string code, std::string actionKey, std::string reward = "0") {
    server::PromoRecord record;
    record.game = "Greyfen";
    record.promoCode = std::move(code);
    record.actionKey = std::move(actionKey);
    record.reward = std::move(reward);
    return record;
}

/// The promo field over the small bag of the crafting windows, redeeming against a room server's web API on
/// loopback, with its own access code; every log line of the client and the server is kept.
class PromoRedeemTest : public testing_support::SaveFolder, public testing_support::CraftingWindowTest {
protected:
    PromoRedeemTest() {
        // Registered before the server is built, so its startup lines are captured too. The
        // callback holds this, so it must be removed before the fixture's members are destroyed.
        listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            const std::lock_guard lock(linesMutex_);
            lines_.emplace_back(line);
        });
        const auto serverDir = root / "server";
        std::filesystem::create_directories(serverDir);
        {
            // The inner scope closes this store before the server starts on the same folder, so
            // the codes are already on disk by then.
            server::PromoStore store(serverDir / "promocodes.sqlite");
            store.Add(Record("FEN-KIT", "ItemByKey_bandage_Good"));
            store.Add(Record("FEN-100", "Neuro", "100"));
        }
        server::RoomServerOptions options;
        // Port 0 lets the system pick a free port, so runs side by side do not collide; the port
        // chosen comes back in started.ports.
        options.port = 0;
        options.httpPort = 0;
        options.dataDir = serverDir;
        options.webApi.accessCode = kAccess;
        server_ = std::make_unique<server::RoomServer>(options);
        const server::StartResult started = server_->StartInBackground();
        // A fatal ASSERT cannot be used in a constructor, so a failed start is reported here and
        // the setup goes on.
        EXPECT_TRUE(started) << started.error;
        Requests::BaseAddress = "http://127.0.0.1:" + std::to_string(started.ports.http);
        Requests::AccessCode = kAccess;
        // Short enough that a server which never answers is given up well within the eight seconds
        // that Redeem waits.
        Requests::TimeoutSeconds = 2;

        engine_.ProjectContext().Bind(settings);
        engine_.ProjectContext().Bind(*controller);
        auto& panel = scene_->CreateObject("Promo");
        entry_ = &panel.AddComponent<PromocodeEntry>();
        field_ = &panel.CreateChild("Field").AddComponent<engine::TextField>();
        entry_->interName = field_;
        Frame();
    }
    ~PromoRedeemTest() override {
        // The server is destroyed while the listener is still registered, so its last lines are
        // kept; only then is the listener removed.
        server_.reset();
        engine::Log::RemoveListener(listener_);
        Requests::BaseAddress = "http://127.0.0.1:7180";
        Requests::AccessCode = std::string(server::WebApiSettings::kDefaultAccessCode);
        Requests::TimeoutSeconds = 10;
    }

    /// Types the code and submits it; the titles of the popups once the check has ended (each then closed).
    std::vector<std::string> Redeem(const std::string& code) {
        field_->SetText(code);
        entry_->InterCod();
        // The answer comes in real time from another thread, hence the real sleeps between frames.
        // The deadline turns a check that never ends into a failed expectation instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (entry_->Checking() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(entry_->Checking()) << code;
        // Read before the loop below hides the popups; hiding them keeps the next Redeem of the
        // same test from counting them again.
        std::vector<std::string> titles = Popups();
        engine::SceneObject& popups = greyfen::Messenger::Instance()->Owner();
        for (std::size_t i = 0; i < popups.ChildCount(); ++i) popups.Child(i).SetActive(false);
        Frame();
        return titles;
    }
    // Opens the database file beside the running server, so it sees what was stored and not what
    // the client believes. An unknown code gives -1, which keeps it apart from a known code with 0
    // uses.
    std::int64_t Uses(const std::string& code) {
        server::PromoStore store(root / "server" / "promocodes.sqlite");
        const auto found = store.Find("Greyfen", code);
        return found ? found->uses : -1;
    }
    /// The log lines so far that hold the text.
    std::vector<std::string> LinesWith(const std::string& text) {
        const std::lock_guard lock(linesMutex_);
        std::vector<std::string> found;
        for (const std::string& line : lines_)
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }

    std::unique_ptr<server::RoomServer> server_;
    PromocodeEntry* entry_ = nullptr;
    engine::TextField* field_ = nullptr;
    int listener_ = 0;
    // Guards lines_, which the log callback may fill from a server thread while LinesWith reads
    // it.
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
};

TEST_F(PromoRedeemTest, AnItemCodeGrantsAWholeStackIntoTheLastFreeCellOrNothing) {
    const auto bandage = greyfen::ItemDatabase::GetItemReference("bandage");
    ASSERT_TRUE(bandage);
    FillBag(0);
    // A refusal must leave both sides untouched; otherwise the second attempt below, with the same
    // code, would find it used.
    EXPECT_EQ(Redeem("FEN-KIT"), std::vector<std::string>{Text("JEvents.NoFreeSpace")});
    EXPECT_EQ(Units("bandage"), 0);
    EXPECT_EQ(Uses("FEN-KIT"), 0) << "nothing granted, nothing registered";

    // Exactly one free cell: the whole stack goes into it, and only then is the code used.
    Empty(*inventory->GetOnlyInventoryItemSlots().back());
    EXPECT_EQ(Redeem("FEN-KIT"), std::vector<std::string>{Text("DescWords.Congrats")});
    const greyfen::ItemSlot& cell = *inventory->GetOnlyInventoryItemSlots().back();
    ASSERT_TRUE(cell.HasItem());
    EXPECT_EQ(cell.GetItem()->ID(), "bandage");
    EXPECT_EQ(cell.Amount(), bandage->maximumStacks);
    // The ID would match for the template as well, so the addresses are compared.
    EXPECT_NE(cell.GetItem().get(), bandage.get()) << "a copy, never the template";
    EXPECT_EQ(Uses("FEN-KIT"), 1);

    // Saved with the used list: the bag's file holds the stack as the game is killed.
    KillAndLoad();
    EXPECT_EQ(Units("bandage"), bandage->maximumStacks);
    // Read from the save folder by a new SettingsStore, so the check does not rest on settings
    // still held in memory.
    EXPECT_TRUE(PromocodeEntry::IsUsed(PromocodeEntry::GetUsedPromocodesFromPrefs(engine::SettingsStore(folder)),
                                       "FEN-KIT", nullptr));
}

TEST_F(PromoRedeemTest, TheAccessCodeReachesNoLogOnSuccessOrOnAnyFailure) {
    // A web server that is not the API and tells in its error page what it was asked, the address included.
    httplib::Server echo;
    // The pattern matches every path, and target holds the path with its query, so whatever the
    // client put there comes back in the body.
    echo.Get(R"(/.*)", [](const httplib::Request& request, httplib::Response& response) {
        response.status = 404;
        response.set_content("Cannot GET " + request.target, "text/html");
    });
    // Bound on this thread, so the port is known before the serving thread runs.
    const int echoPort = echo.bind_to_any_port("127.0.0.1");
    std::thread echoThread([&echo] { echo.listen_after_bind(); });
    // Kept because the loop overwrites Requests::BaseAddress and several cases still need the real
    // server.
    const std::string api = Requests::BaseAddress;

    struct Case {
        const char* what;
        std::string base;
        std::string accessCode;
        std::string code;
    };
    const std::string otherAccess = "Another_access_code_99";
    // The order of the first two cases matters: FEN-100 is used already in the second only because
    // the first redeemed it.
    for (const Case& c : std::vector<Case>{
             {"a code redeemed", api, kAccess, "FEN-100"},
             {"a code used already", api, kAccess, "FEN-100"},
             {"an unknown code", api, kAccess, "FEN-NONE"},
             {"a wrong access code", api, otherAccess, "FEN-KIT"},
             {"a page that echoes the address", "http://127.0.0.1:" + std::to_string(echoPort), kAccess, "FEN-1"},
             {"a path past the server's length", api, kAccess, std::string(9000, 'L')},
             {"no server", "http://127.0.0.1:9", kAccess, "FEN-2"},
             {"no web address", "127.0.0.1:9/api", kAccess, "FEN-3"},
             {"a scheme that is not the web's", "ftp://127.0.0.1:9", kAccess, "FEN-4"}}) {
        SCOPED_TRACE(c.what);
        Requests::BaseAddress = c.base;
        Requests::AccessCode = c.accessCode;
        EXPECT_EQ(Redeem(c.code).size(), 1u) << "one message for each try";
        // Searches every line since the fixture began, and a comparison with an empty list prints
        // the offending lines on failure.
        EXPECT_EQ(LinesWith(kAccess), std::vector<std::string>{});
        EXPECT_EQ(LinesWith(otherAccess), std::vector<std::string>{});
    }
    // Without this the searches above could pass merely because the echoed reply was never logged.
    EXPECT_FALSE(LinesWith("Cannot GET").empty()) << "the echoing page's reply was logged, blotted";
    // stop() makes listen_after_bind return; without it join() would wait forever.
    echo.stop();
    echoThread.join();
}

}  // namespace
