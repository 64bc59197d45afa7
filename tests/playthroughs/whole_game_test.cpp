// Playthrough whole_game: one character from its creation on the menu through the story, act by act, by real
// input and without any help from outside the game. The acts live in files of their own (whole_game_*.cpp); each
// starts where the last one left the character.
#include "whole_game.h"

#include "core/saves/load_resources.h"
#include "engine/scene/scene_manager.h"
#include "player/stats/player_stats.h"
#include "ui/menu/creation/character_create.h"
#include "world/locations/scene_transaction.h"
#include "world/locations/warp_point.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstddef>
#include <iostream>
#include <optional>
#include <string>

namespace whole_game {

// Must begin in the menu scene with the first card empty. The name is typed before Create is
// tapped, and the session record is then read back to show that a character came of it. The last
// two waits end only when the sector is live with a local character in it and the transition panel
// has faded to nothing, so the first act starts on a clear screen.
void WholeGame::CreateTheCharacter(pilot::Pilot& pilot) {
    ASSERT_EQ(Scenes().ActiveScene()->Name(), "Menu");
    pilot.Tap("Card0");
    pilot.Wait(0.3);
    ASSERT_NE(Scenes().FindComponent<greyfen::CharacterCreate>(), nullptr) << "the empty card opened no creation";
    pilot.Tap("NameField");
    pilot.Type(kName);
    pilot.Tap("Create");
    const auto record = greyfen::LoadResources::CurrentSessionData();
    ASSERT_TRUE(record) << "the creation made no character";
    EXPECT_EQ(record->CharacterName, kName);
    EXPECT_EQ(record->stats.Class.value_or(""), "Stalker");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector13") && greyfen::PlayerFactory::LocalCharacter(); }, 60));
    const auto* transaction = Scenes().FindComponent<greyfen::SceneTransaction>(true);
    ASSERT_NE(transaction, nullptr);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return transaction->PanelAlpha() == 0; }, 5));
}

// Polls for up to 5 s, since a quest may come under way a moment after the last one ends. A quest
// in any other state by then is a fatal failure, reported with the quest and the character's
// standing.
void WholeGame::ExpectUnderWay(pilot::Pilot& pilot, const std::string& quest) {
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return StateOf(pilot, quest) == "IN_PROGRESS"; }, 5))
        << Quest(pilot, quest).dump() << " " << Standing(pilot);
    pilot.Wait(0.5);  // the first step's message comes a moment later
    std::cout << "[ whole_game ] " << quest << " under way at " << pilot.State("time")["time"].dump() << " s of play; "
              << Standing(pilot) << std::endl;
}

// The order matters: the fight is answered first, then the rifle is taken up, and only then is the
// worn state read, so the round count belongs to the weapon in hand. Wounds come last. A magazine
// short by a single round is already reloaded, provided the reload button is showing.
void WholeGame::GetReady(pilot::Pilot& pilot) {
    ExpectStanding(pilot);
    FireBack(pilot);
    TakeUpTheWeaponAgain(pilot, story::kRifle);
    const json me = Player(pilot);
    for (const json& worn : me["worn"])
        if (worn["kind"] == "MainWeapon" && worn["part"] == 0 && worn["holds"]["rounds"] < worn["holds"]["maxRounds"] &&
            pilot.FindObject("ControlCanvas/ReloadButton").ActiveInHierarchy()) {
            pilot.Tap("ReloadButton");
            pilot.Wait(2.2);  // a reload holds the fire for 2 s
        }
    // Health is tested before the bag, so no bandage is spent at or above kReadyHealth. The loop
    // also ends when no bandage can be used, so a caller may go on with less health than that.
    while (Player(pilot)["health"].get<float>() < kReadyHealth && UseFromTheBag(pilot, "bandage"))
        pilot.Wait(4);  // an item in use holds the fire for 4 s
}

// True means that a living one was found within the range, not that the character got to it; false
// means there was none to go after.
bool WholeGame::SeekOut(pilot::Pilot& pilot, const std::string& entity, float within) {
    const std::optional<json> prey = NearestAlive(pilot, entity, within);
    if (!prey) return false;
    const glm::vec2 at = hunt::At(*prey), from = Where();
    const float away = glm::distance(from, at);
    if (away > kWithinReach) {
        // The point lies on the line between the two, kWithinReach short of the prey. With a reach
        // of 10, a walker at x = 0 and prey at x = 40, it is 40 + (0 - 40) * (10 / 40) = 30.
        const glm::vec2 near = at + (from - at) * (kWithinReach / away);
        try {
            WalkTheWay(pilot, near, 2, true);
        } catch (const pilot::PilotError&) {  // the pack came first, or the ground ends: it fights from there
        }
    }
    return true;
}

void WholeGame::JourneyTo(pilot::Pilot& pilot, const std::string& scene) {
    const greyfen::WarpPoint* warp = WarpTo(scene);
    if (!warp) throw pilot::PilotError("no warp point to " + scene);
    const glm::vec2 at = warp->Owner().Position();
    if (Local().IsInSaveZone) LeaveTheCampToward(pilot, hunt::Place(at));
    GetReady(pilot);
    WalkTheWay(pilot, at, 3, true);
    // Made ready a second time because the armed walk to the warp may have cost rounds and health.
    GetReady(pilot);
    TravelTo(pilot, scene);
}

void WholeGame::WieldFromTheBag(pilot::Pilot& pilot, const std::string& id) {
    const json bag = Player(pilot)["bag"];
    for (std::size_t cell = 0; cell < bag.size(); ++cell) {
        // The space after the id makes the whole id match, so "reed" does not pick an item whose
        // id merely begins with those letters.
        if (!bag[cell].get<std::string>().starts_with(id + " ")) continue;
        pilot.Tap("InventoryButton");
        pilot.Wait(0.3);
        pilot.Drag((cell < 10 ? "Bag/Cells/Cell0" : "Bag/Cells/Cell") + std::to_string(cell), "Slots/MainWeapon0");
        pilot.Wait(0.3);
        pilot.Tap("PDACanvas/Device/Close");
        pilot.Wait(0.3);
        // Read afresh after the drag, because the copy of the bag above cannot tell whether the
        // weapon went onto the cell. Only the first matching cell is tried: the method then
        // returns or throws.
        const json me = Player(pilot);
        for (const json& worn : me["worn"])
            if (worn["kind"] == "MainWeapon" && worn["part"] == 0 && worn["holds"].is_object() &&
                worn["holds"]["id"] == id)
                return;
        throw pilot::PilotError("the " + id + " did not go onto the main weapon cell: " + me.dump());
    }
    throw pilot::PilotError("no " + id + " in the bag: " + bag.dump());
}

namespace {

// Cell numbers have at least two digits: area "Trader" with cell 3 gives "Trader/Cells/Cell03",
// with cell 12 "Trader/Cells/Cell12".
std::string TradeCell(const char* area, int cell) {
    return std::string(area) + "/Cells/Cell" + (cell < 10 ? "0" : "") + std::to_string(cell);
}

/// The amount dialog's count, or none while no dialog stands open.
std::optional<int> AmountShown(pilot::Pilot& pilot) {
    for (const pilot::TextInfo& text : pilot.Texts())
        if (text.path.ends_with("Amount/Count")) return std::stoi(text.text);
    return std::nullopt;
}

/// Pulls the amount dialog's slider until it shows the amount, or as near below it as the stack allows, and
/// confirms.
void ChooseAmount(pilot::Pilot& pilot, int wanted) {
    engine::CanvasRect track;
    for (const pilot::ControlInfo& control : pilot.Controls())
        if (control.path.ends_with("Amount/Slider")) track = control.rect;
    if (track.Size().x <= 0) throw pilot::PilotError("no amount dialog");
    // A bisection that relies on the count growing from left to right. If the slider ran evenly up
    // to 60 and 15 were wanted, the first pull at 0.5 would show 30 and the second at 0.25 would
    // show 15 and stop. When the stack is smaller than the amount, low keeps rising and the
    // twelfth pull is at 4095/4096 of the track.
    float low = 0, high = 1;
    for (int pull = 0; pull < 12; ++pull) {
        const float share = (low + high) / 2;
        const glm::vec2 at{track.min.x + track.Size().x * share, track.Center().y};
        pilot.Drag("Amount/Slider", std::to_string(at.x) + "," + std::to_string(at.y), 0.2);
        const int shown = AmountShown(pilot).value_or(0);
        if (shown == wanted) break;
        (shown < wanted ? low : high) = share;
    }
    pilot.Tap("Buttons/Confirm");
    pilot.Wait(0.2);
}

}  // namespace

// Deals are repeated until the count is reached, and what the bag gained is what counts, not what
// was asked for: if 60 are wanted and the first deal brings 40, the next asks for 20. A deal that
// brings nothing is a fatal failure, which also keeps the loop from running forever.
void WholeGame::Buy(pilot::Pilot& pilot, const std::string& trader, const std::string& item, int count) {
    const std::optional<json> npc = NearestAlive(pilot, trader, 1000);
    ASSERT_TRUE(npc) << "no " << trader << " in the sector";
    WalkTheWay(pilot, hunt::At(*npc), 1.2f);
    pilot.Wait(1);  // the interaction button follows the nearest target
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    // A repairer asks first whether it is a repair or a trade.
    for (const pilot::ControlInfo& control : pilot.Controls())
        if (control.reachable && control.path.ends_with("DialogueNpc/Window/Buttons/Second")) {
            pilot.Tap("DialogueNpc/Window/Buttons/Second");
            pilot.Wait(0.5);
            break;
        }
    const json trade = pilot.State("trade");
    ASSERT_EQ(trade["shown"], true) << trader << " opened no trade";
    for (int bought = 0; bought < count;) {
        // Read again for each deal, since the last one may have changed the shelf. Empty cells are
        // null and are skipped without closing the gap, so the index stays the cell's number on
        // the screen.
        const json goods = pilot.State("trade")["goods"];
        int cell = -1;
        for (int i = 0; i < static_cast<int>(goods.size()) && cell < 0; ++i)
            if (!goods[i].is_null() && goods[i]["id"] == item) cell = i;
        ASSERT_GE(cell, 0) << trade["trader"] << " has no more " << item << ": " << goods.dump();
        const int before = Carried(pilot, item);
        pilot.Drag(TradeCell("Trader", cell), TradeCell("Deal", 0), 0.3);
        pilot.Wait(0.2);
        if (AmountShown(pilot)) ChooseAmount(pilot, count - bought);
        pilot.Tap("TradeDeal");
        pilot.Wait(0.3);
        const int after = Carried(pilot, item);
        ASSERT_GT(after, before) << "the deal for " << item << " did not go through: " << Standing(pilot);
        bought += after - before;
    }
    pilot.Tap("TradeClose");
    pilot.Wait(0.3);
}

std::string WholeGame::Standing(pilot::Pilot& pilot) {
    const json me = Player(pilot);
    return "level " + me["level"].dump() + ", exp " + me["exp"].dump() + ", rubles " + me["rubles"].dump() +
           ", health " + me["health"].dump() + ", bag " + me["bag"].dump();
}

TEST_F(WholeGame, OneCharacterFromItsCreationThroughTheStory) {
    pilot::Pilot pilot(SmallOptions());
    CreateTheCharacter(pilot);
    // A fatal assertion leaves only the function it stands in, so without this check the next act
    // would start from where a failed one broke off.
    ASSERT_FALSE(HasFatalFailure());
    FirstLight(pilot);
    ASSERT_FALSE(HasFatalFailure());
    FerryFields(pilot);
    ASSERT_FALSE(HasFatalFailure());
    TheRoadToThePines(pilot);
    ASSERT_FALSE(HasFatalFailure());
    TheDishAndHome(pilot);
    ASSERT_FALSE(HasFatalFailure());
    NewHome(pilot);
    ASSERT_FALSE(HasFatalFailure());
    SunkenParish(pilot);
    ASSERT_FALSE(HasFatalFailure());
    AshenReach(pilot);
    ASSERT_FALSE(HasFatalFailure());
    TheBypassValve(pilot);
    ASSERT_FALSE(HasFatalFailure());
    // The ending: every quest of the chain finished, and no reward left waiting in the quest window.
    const json quests = pilot.State("quests");
    // Without the count, an empty or short list would pass the loop below.
    EXPECT_EQ(quests.size(), 15u);
    for (const json& quest : quests) EXPECT_EQ(quest["state"], "FINISHED") << quest.dump();
    EXPECT_EQ(pilot.State("questhud")["panel"]["claim"], false);
}

}  // namespace whole_game
