// Rooms in play: game processes with a stalker each on a real server. A pause leaves the room and the sector
// comes back offline; resumed, the player rejoins the same room. The master leaves by the exit menu and the
// others play on. What a player took from a pile and learnt from a book while online is still there when the
// server dies and the sector comes back offline, and again after the game is started anew. A room takes four
// players, each seeing the other three; a fifth finds no place in it and makes a room of its own. The bar's
// doormen turn a player away, then let it in, and two players meet in the bar's room, in one room also when
// they come in at the same moment, the later one standing beside the other.
#include "coop.h"

#include "app/configuration.h"
#include "core/saves/save_load.h"
#include "core/saves/session_data.h"
#include "engine/storage/data_folder.h"

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace {

using coop::json;

bool InRoom(const json& online) { return online["inRoom"] == true; }

glm::vec2 At(const json& position) { return {position[0].get<float>(), position[1].get<float>()}; }

/// The bag cell that holds the item, if one does.
std::optional<std::size_t> CellHolding(const json& stalker, const std::string& id) {
    const json& bag = stalker["bag"];
    for (std::size_t cell = 0; cell < bag.size(); ++cell)
        if (bag[cell].get<std::string>().rfind(id + " x", 0) == 0) return cell;
    return std::nullopt;
}

/// An unread book of experience into the first free cell of a stored bag.
void PackBook(greyfen::SessionData& record) {
    greyfen::SessionData::ItemData book;
    book.Id = "book_linesman";
    book.Durability = book.MaxDurability = 100;
    auto& bag = record.inventory.value();
    const auto free = std::find(bag.begin(), bag.end(), std::nullopt);
    if (free == bag.end())
        bag.push_back(book);
    else
        *free = book;
}

std::string CellName(std::size_t cell) {
    char name[32];
    std::snprintf(name, sizeof name, "Bag/Cells/Cell%02zu", cell);
    return name;
}

class CoopRooms : public coop::Crew {
protected:
    int Number(std::size_t member) { return Online(member)["local"].get<int>(); }
    json Stalker(std::size_t member) { return crew_.State(member, "player"); }

    /// Waits until every one of the members sees the characters of them all, each once.
    void ExpectEachSeesTheOthers(const std::vector<std::size_t>& members) {
        std::vector<int> numbers;
        for (std::size_t member : members) numbers.push_back(Number(member));
        std::sort(numbers.begin(), numbers.end());
        for (std::size_t member : members) {
            SCOPED_TRACE(crew_.Name(member) + " looks round the room");
            WaitOnline(
                member, [&](const json& online) { return CharacterOwners(online) == numbers; }, 30);
        }
    }

    /// A stalker made in the game, then changed in its save as a long play would have left it.
    void Prepare(const std::string& name, const std::function<void(greyfen::SessionData&)>& change) {
        const std::size_t maker = Player(name, 1);
        ASSERT_EQ(crew_.Quit(maker), 0);
        engine::DataFolder folder(logs_ / (name + "-data"));
        greyfen::SaveLoad::Use(&folder, greyfen::Configuration{}.saveKey);
        const std::string file = greyfen::SaveLoad::GetSaveFilePath(name);
        auto record = greyfen::SaveLoad::ReadSaveText(folder.ReadText(file));
        ASSERT_TRUE(record) << "no save of " << name;
        change(*record);
        folder.WriteText(file, greyfen::SaveLoad::EncipheredText(*record));
        greyfen::SaveLoad::Use(nullptr, "");
    }

    /// The member's view of the room once it no longer holds a link to the server; its sector then reloads
    /// with its character, and the HUD takes a finger again.
    void ExpectBackOffline(std::size_t member, double realTimeout = 30) {
        SCOPED_TRACE(crew_.Name(member) + " comes back offline");
        const json online = crew_.WaitUntil(
            member, "online", [](const json& state) { return state["connected"] == false; }, 1e6, 0.05, realTimeout);
        EXPECT_EQ(online["inRoom"], false);
        crew_.Step(8);  // the sector's reload
        EXPECT_FALSE(crew_.State(member, "character").is_null()) << "no character in the sector";
        Do(member, "tap InventoryButton");
        Do(member, "tap Device/Close");
    }

    /// Whether the member's screen shows a text that holds the words.
    bool Shows(std::size_t member, const std::string& words) {
        const auto lines = crew_.Send(member, "texts");
        return std::any_of(lines.begin() + 1, lines.end(), [&](const std::string& line) {
            std::string text = json::parse(line)["text"].get<std::string>();
            std::replace(text.begin(), text.end(), '\n', ' ');  // a bubble breaks its lines anywhere
            return text.find(words) != std::string::npos;
        });
    }

    /// The member walks the legs in turn with the stick, each to within half a unit.
    void Walk(std::size_t member, const std::vector<glm::vec2>& legs) {
        for (const glm::vec2 leg : legs)
            Do(member, "walk " + std::to_string(leg.x) + "," + std::to_string(leg.y) + " 40 0.5");
    }

    /// The member walks east for a second and has moved.
    void ExpectWalks(std::size_t member) {
        const auto where = [&] { return At(Stalker(member)["position"]); };
        const glm::vec2 before = where();
        Do(member, "stick 1 0 1");
        EXPECT_GT(glm::distance(where(), before), 1.0f) << crew_.Name(member) << " cannot walk";
    }
};

TEST_F(CoopRooms, APauseLeavesTheRoomAndTheSectorComesBackOfflineThenItRejoins) {
    const std::size_t host = Player("Host", 111), guest = Player("Guest", 222);
    const json room = GoOnlineByTab(host, false);
    ASSERT_EQ(GoOnlineByTab(guest, true)["room"], room["room"]);
    ExpectEachSeesTheOthers({host, guest});

    // --- The guest's app is paused: it leaves, its sector comes back offline; resumed, it rejoins the room by
    // its name and each sees the other again, once.
    Do(guest, "pause");
    WaitOnline(guest, [](const json& online) { return online["connected"] == false; });
    Do(guest, "resume");
    const json again = crew_.WaitUntil(guest, "online", InRoom, 60, 0.05, 180);
    EXPECT_EQ(again["room"], room["room"]);
    EXPECT_EQ(again["master"], false);
    ExpectEachSeesTheOthers({host, guest});
    crew_.Step(8);  // the rejoin's wait panel is gone
    Do(guest, "tap InventoryButton");
    Do(guest, "tap Device/Close");
    ExpectWalks(guest);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopRooms, TheMasterLeavesByTheExitMenuAndPlayGoesOn) {
    const std::size_t host = Player("Host", 111), guest = Player("Guest", 222);
    const json room = GoOnlineByTab(host, false);
    ASSERT_EQ(GoOnlineByTab(guest, true)["room"], room["room"]);
    ExpectEachSeesTheOthers({host, guest});

    // --- The master leaves by the exit menu: it plays on offline in its sector; the guest becomes master and
    // plays on in the room, without the master's character.
    const int guestNumber = Number(guest);
    Do(host, "tap ExitMenu/MenuButton");
    Do(host, "tap Box/LeaveRoom");
    ExpectBackOffline(host);
    ExpectWalks(host);
    const json alone = WaitOnline(
        guest,
        [&](const json& online) {
            return online["master"] == true && CharacterOwners(online) == std::vector<int>{guestNumber};
        },
        30);
    EXPECT_EQ(alone["room"], room["room"]);
    ExpectWalks(guest);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopRooms, WhatWasTakenAndLearntOnlineIsKeptWhenTheServerDiesAndAfterARestart) {
    // The giver carries a book that the keeper has never had.
    Prepare("Giver", [](greyfen::SessionData& record) { PackBook(record); });
    const std::size_t keeper = Player("Keeper", 333), giver = Returning("Giver", 444);
    GoOnlineByTab(keeper, false);
    GoOnlineByTab(giver, true);
    ExpectEachSeesTheOthers({keeper, giver});
    {
        // The giver is placed beside the keeper (one unit east and north) once its wait after the join is over.
        const glm::vec2 keeperAt = At(Stalker(keeper)["position"]);
        crew_.WaitUntil(
            giver, "player",
            [&](const json& stalker) { return glm::distance(At(stalker["position"]), keeperAt) > 1.0f; }, 20);
    }

    // --- The giver drops the book from its tooltip and steps away from it: a character standing on the pile is
    // as near to the keeper there as the pile, and a healthy one offers nothing. The keeper walks to the pile and
    // takes all of it.
    const auto given = CellHolding(Stalker(giver), "book_linesman");
    ASSERT_TRUE(given);
    Do(giver, "tap InventoryButton");
    Do(giver, "tap " + CellName(*given));
    Do(giver, "tap ItemTooltip/Window/Buttons/Drop");
    Do(giver, "tap Device/Close");
    EXPECT_FALSE(CellHolding(Stalker(giver), "book_linesman"));
    Do(giver, "stick 1 0 1");
    crew_.WaitUntil(
        keeper, "find DropContainer", [](const json& found) { return !found.empty(); }, coop::kSoon);
    Do(keeper, "walk DropContainer 60 0.5");
    Do(keeper, "wait 0.5");
    Do(keeper, "tap Interaction/Use");
    crew_.Step(0.5);
    Do(keeper, "tap TakeAll");
    crew_.Step(0.5);
    // The emptied pile closes its window, back to the HUD, and goes from both: at once when its controller
    // hears of the emptying, else when its own 10 s after emptying are over.
    EXPECT_EQ(crew_.State(keeper, "object Windows/Stash")["active"], false);
    for (std::size_t member : {keeper, giver})
        crew_.WaitUntil(
            member, "find DropContainer", [](const json& found) { return found.empty(); }, coop::kSoon + 5);
    const json taken = Stalker(keeper);
    const auto book = CellHolding(taken, "book_linesman");
    ASSERT_TRUE(book) << taken.dump();

    // --- The keeper reads it a while: experience grows.
    Do(keeper, "tap InventoryButton");
    Do(keeper, "tap " + CellName(*book));
    Do(keeper, "tap ItemTooltip/Window/Buttons/Use");
    crew_.Step(7);  // three pages
    Do(keeper, "tap StopReading");
    crew_.Step(0.5);
    const json learnt = Stalker(keeper);
    const auto progress = [](const json& stalker) {
        return std::pair(stalker["level"].get<int>(), stalker["exp"].get<int>());
    };
    EXPECT_GT(progress(learnt), progress(taken));

    // --- The server dies: the keeper's sector comes back offline with the book and the experience.
    server_.Kill();
    ExpectBackOffline(keeper);
    ExpectBackOffline(giver);
    json offline = Stalker(keeper);
    EXPECT_EQ(offline["bag"], learnt["bag"]);
    EXPECT_EQ(offline["worn"], learnt["worn"]);
    EXPECT_EQ(offline["exp"], learnt["exp"]);
    EXPECT_EQ(offline["level"], learnt["level"]);
    EXPECT_FALSE(CellHolding(Stalker(giver), "book_linesman")) << "the book was doubled";

    // --- The game closes and starts again: all still there.
    ASSERT_EQ(crew_.Quit(keeper), 0);
    const std::size_t restarted = Returning("Keeper", 555);
    const json kept = Stalker(restarted);
    EXPECT_EQ(kept["bag"], learnt["bag"]);
    EXPECT_EQ(kept["exp"], learnt["exp"]);
    EXPECT_EQ(kept["level"], learnt["level"]);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopRooms, ARoomTakesFourEachSeeingTheOtherThreeAndAFifthMakesARoomOfItsOwn) {
    const std::vector<std::size_t> four = {Player("First", 11), Player("Second", 22), Player("Third", 33),
                                           Player("Fourth", 44)};
    const std::size_t fifth = Player("Fifth", 55);
    const json room = GoOnlineByTab(four[0], false);
    for (std::size_t i = 1; i < four.size(); ++i) EXPECT_EQ(GoOnlineByTab(four[i], true)["room"], room["room"]);
    ExpectEachSeesTheOthers(four);
    EXPECT_EQ(Online(four[3])["players"].size(), 4u);

    // --- The fifth asks to join: the only room of the sector is full, so it plays on offline.
    Do(fifth, "tap InventoryButton");
    Do(fifth, "tap Tabs/Online");
    Do(fifth, "tap OnlineTab/Join");
    WaitForLog(fifth, {"no co-op room of this sector is open"}, 30);
    ExpectBackOffline(fifth);

    // --- Going online instead, it makes a room of its own and is its master; the four stay as they were.
    const json own = GoOnlineByTab(fifth, false);
    EXPECT_NE(own["room"], room["room"]);
    EXPECT_EQ(own["master"], true);
    EXPECT_EQ(own["players"].size(), 1u);
    ExpectEachSeesTheOthers(four);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

/// From the save point of the Cinder Yards along the road east to the crossroads, south round the bar's east
/// side, into its square and up to its door.
const std::vector<glm::vec2> kToTheBarDoor = {{-16, -80}, {-4, -82},  {0, -86},  {0, -104}, {12, -115},
                                              {16, -130}, {22, -146}, {0, -146}, {0, -142}};

class CoopBar : public CoopRooms {
protected:
    /// Two stalkers whom the doormen let in (level 30, 50000 rubles), back in the Cinder Yards.
    std::pair<std::size_t, std::size_t> RegularAndPatron() {
        const auto inTheYards = [](greyfen::SessionData& record) {
            record.CurrentScene = "Sector14";
            record.CurrentSector = "Sector_14";
            record.stats.rubles = 50000;
            record.level = 30;
        };
        Prepare("Regular", inTheYards);
        Prepare("Patron", inTheYards);
        return {Returning("Regular", 666), Returning("Patron", 777)};
    }
};

TEST_F(CoopBar, TheDoormenRefuseAGreenhornThenAdmitItAtLevel30) {
    // Rich enough, one page short of level 30, with a book.
    Prepare("Regular", [&](greyfen::SessionData& record) {
        record.CurrentScene = "Sector14";
        record.CurrentSector = "Sector_14";
        record.stats.rubles = 60000;
        record.level = 29;
        record.exp = 4060;  // level 30 comes above 29 * 140 + 10
        PackBook(record);
    });
    const std::size_t regular = Returning("Regular", 666);

    // --- At level 29 the doormen turn the regular away with the level's refusal, not the money's.
    Walk(regular, kToTheBarDoor);
    Do(regular, "tap Interaction/Use");
    EXPECT_TRUE(Shows(regular, "Greenhorns wait outside")) << "no level refusal";
    EXPECT_FALSE(Shows(regular, "No 50,000 ฿"));
    crew_.Step(1);
    ASSERT_TRUE(crew_.State(regular, "scenes").dump().find("BarScene") == std::string::npos);

    // --- A page of the book makes level 30; now the door lets the regular in, and the bar makes its room.
    const auto book = CellHolding(Stalker(regular), "book_linesman");
    ASSERT_TRUE(book);
    Do(regular, "tap InventoryButton");
    Do(regular, "tap " + CellName(*book));
    Do(regular, "tap ItemTooltip/Window/Buttons/Use");
    crew_.Step(0.5);
    Do(regular, "tap StopReading");
    ASSERT_EQ(Stalker(regular)["level"], 30);
    crew_.Step(4);  // the refusals' bubbles are gone
    Do(regular, "tap Interaction/Use");
    crew_.WaitUntil(
        regular, "scenes", [](const json& scenes) { return scenes.dump().find("BarScene") != std::string::npos; }, 30);
    EXPECT_EQ(Stalker(regular)["rubles"].get<float>(), 60000);  // nothing is paid at the door
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopBar, TwoPlayersMeetInTheBarsRoom) {
    const auto [regular, patron] = RegularAndPatron();
    Walk(regular, kToTheBarDoor);
    Do(regular, "tap Interaction/Use");
    const json bar = WaitOnline(
        regular,
        [](const json& online) {
            return InRoom(online) && online["room"].get<std::string>().rfind("BarBarScene", 0) == 0;
        },
        60);
    EXPECT_EQ(bar["master"], true);

    // --- The patron walks in too and joins that room; each sees the other in the bar.
    Walk(patron, kToTheBarDoor);
    Do(patron, "tap Interaction/Use");
    EXPECT_EQ(WaitOnline(patron, InRoom, 60)["room"], bar["room"]);
    ExpectEachSeesTheOthers({regular, patron});
    for (std::size_t member : {regular, patron})
        EXPECT_NE(crew_.State(member, "scenes").dump().find("BarScene"), std::string::npos) << crew_.Name(member);
    EXPECT_EQ(Stalker(patron)["rubles"].get<float>(), 50000);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

TEST_F(CoopBar, TwoPlayersWhoComeInTogetherMeetInOneRoomAndStandApart) {
    const auto [regular, patron] = RegularAndPatron();
    Walk(regular, kToTheBarDoor);
    Walk(patron, kToTheBarDoor);

    // --- Both go in at the same moment: each bar looks for a bar room while neither has one yet.
    Do(regular, "tap Interaction/Use");
    Do(patron, "tap Interaction/Use");
    const json first = WaitOnline(regular, InRoom, 60), second = WaitOnline(patron, InRoom, 60);
    ASSERT_EQ(first["room"].get<std::string>().rfind("BarBarScene", 0), 0u) << first["room"];
    EXPECT_EQ(second["room"], first["room"]) << "two bar rooms";
    EXPECT_NE(Online(regular)["master"], Online(patron)["master"]);
    ExpectEachSeesTheOthers({regular, patron});

    // --- They stand at the bar's place, the later one beside the other: their names do not overlap.
    const auto apart = [&] { return glm::distance(At(Stalker(regular)["position"]), At(Stalker(patron)["position"])); };
    for (double waited = 0; apart() < 1 && waited < 15; waited += 0.5) crew_.Step(0.5);
    EXPECT_GE(apart(), 1.0f);
    for (std::size_t member : {regular, patron})
        EXPECT_LT(glm::distance(At(Stalker(member)["position"]), glm::vec2(-45, 3)), 5.0f) << crew_.Name(member);
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
}

}  // namespace
