// The ads and the first run. A stalker opens the quest tab and watches an ad for two new notices on the board,
// and the ad's events are found in the analytics file. A player's very first character, made in the menu,
// meets the controls tour once it stands in the camp, goes through every page of it (the ring of the quick-slot
// page stands on a weapon of its own, the bag's pages open the device on their own tabs) and never meets it
// again: not after a restart, not with a second character.

#include "playthrough_start.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "pilot/showcase/enter_sector.h"
#include "ui/tutorial/tutorial.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class ServicesAds : public playthrough::FreshStart {
protected:
    ServicesAds() : FreshStart("services-ads") {}

    /// The game as it starts on a player's device, with the tour of a first character.
    pilot::PilotOptions Options() const {
        pilot::PilotOptions options = FreshStart::Options();
        options.firstRunTour = true;
        return options;
    }

    static int BoardQuests(pilot::Pilot& pilot) {
        const json board = pilot.State("sidequests")["board"];
        return static_cast<int>(
            std::count_if(board.begin(), board.end(), [](const json& slot) { return !slot.is_null(); }));
    }

    /// Every line of the analytics file as "service: event" or "service: adRevenue".
    std::vector<std::string> AnalyticsLines() const {
        std::vector<std::string> lines;
        std::ifstream file(dataDir_ / "analytics.jsonl");
        for (std::string line; std::getline(file, line);) {
            const json entry = json::parse(line);
            const std::string service = entry["service"];
            if (entry.contains("event")) lines.push_back(service + ": " + entry["event"]["name"].get<std::string>());
            if (entry.contains("adRevenue")) lines.push_back(service + ": adRevenue");
        }
        return lines;
    }

    static greyfen::Tutorial* Tour() { return Scenes().FindComponent<greyfen::Tutorial>(); }

    static bool Shows(pilot::Pilot& pilot, const std::string& path) {
        const auto controls = pilot.Controls();
        return std::any_of(controls.begin(), controls.end(),
                           [&](const pilot::ControlInfo& control) { return control.path.ends_with(path); });
    }

    /// Whether the tour's ring stands on a weapon cell of the quick row that holds one of the character's weapons.
    static bool RingsAWornWeapon(pilot::Pilot& pilot, const greyfen::Tutorial& tour) {
        if (!tour.marker || !tour.marker->Owner().ActiveInHierarchy()) return false;
        const glm::vec2 ring = tour.marker->Rect().Center();
        const json worn = pilot.State("player")["worn"];
        const std::string row = "QuickPanels/Weapons/";
        for (const auto& control : pilot.Controls()) {
            const auto at = control.path.find(row);
            if (at == std::string::npos || !control.rect.Contains(ring)) continue;
            const std::string cell =
                control.path.substr(at + row.size(), control.path.find('/', at + row.size()) - at - row.size());
            if (cell.empty() || !std::isdigit(static_cast<unsigned char>(cell.back()))) continue;
            const std::string kind = cell.substr(0, cell.size() - 1) + "Weapon";
            const int part = cell.back() - '0';
            for (const json& item : worn)
                if (item["kind"] == kind && item["part"] == part) return true;
        }
        return false;
    }

    /// Makes a character in the menu, on the first free card, and waits until it stands in the camp.
    static void CreateInTheMenu(pilot::Pilot& pilot, const std::string& card, const std::string& name) {
        pilot.Tap(card);
        pilot.Wait(0.3);
        pilot.Tap("NameField");
        pilot.Type(name);
        pilot.Tap("Create");
        ASSERT_TRUE(WaitFor(
            pilot, [] { return greyfen::PlayerFactory::LocalCharacter() != nullptr; }, 60));
    }
};

TEST_F(ServicesAds, AnAdWatchedFromTheQuestTabBringsTwoNoticesAndItsEventsReachTheAnalyticsFile) {
    pilot::Pilot pilot(Options());
    pilot::EnterSector(pilot, pilot::StalkerRecord(pilot, "Reklama", {1, 2, 1, 2}));
    pilot.Wait(1.5);  // the ads have loaded
    EXPECT_EQ(Tour(), nullptr) << "a character played in from a prepared record meets no tour";

    pilot.Tap("InventoryButton");
    pilot.Wait(0.3);
    pilot.Tap("Tabs/Quests");
    pilot.Wait(0.3);
    ASSERT_EQ(BoardQuests(pilot), 0);
    pilot.Tap("Board/AdQuests");
    pilot.Wait(0.5);
    EXPECT_TRUE(Shows(pilot, "AdCard/Window/Close")) << "the ad stands over the device";
    pilot.Wait(5);
    EXPECT_EQ(BoardQuests(pilot), 2);

    const auto lines = AnalyticsLines();
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    ASSERT_NE(at("events: ad_impression"), lines.end());
    ASSERT_NE(at("events: Add_NewQuests"), lines.end());
    EXPECT_LT(at("events: ad_impression"), at("events: Add_NewQuests"));
    EXPECT_NE(at("revenue: adRevenue"), lines.end());
    EXPECT_NE(at("revenue: Ad rewarded"), lines.end());

    // Closed early, the next ad still brings notices: the last free slot takes one.
    pilot.Wait(1.5);
    pilot.Tap("Board/AdQuests");
    pilot.Wait(1);
    pilot.Tap("AdCard/Window/Close");
    pilot.Wait(0.3);
    EXPECT_EQ(BoardQuests(pilot), 3);
    const auto after = AnalyticsLines();
    EXPECT_EQ(std::count(after.begin(), after.end(), "events: Add_NewQuests"), 2);
}

TEST_F(ServicesAds, TheFirstCharacterOfADeviceMeetsTheToursPagesOnceAndGoesThroughThem) {
    {
        pilot::Pilot pilot(Options());
        CreateInTheMenu(pilot, "Card0", "Nova");
        ASSERT_TRUE(WaitFor(
            pilot, [] { return Tour() != nullptr; }, 15))
            << "the tour comes up in the camp";
        greyfen::Tutorial& tour = *Tour();
        const std::vector<std::string> texts = [&] {
            std::vector<std::string> shown;
            for (const auto& text : pilot.Texts()) shown.push_back(text.text);
            return shown;
        }();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Welcome to the Greyfen"), texts.end());

        // Page by page with its Next button; the bag's pages open the device on the tab they speak of.
        const std::vector<engine::Ref<engine::SceneObject>> pages = tour.Tutor_1Messages;
        ASSERT_GE(pages.size(), 10u);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            ASSERT_TRUE(pages[page]) << page;
            const std::string name = pages[page]->Name();
            ASSERT_TRUE(pages[page]->ActiveInHierarchy()) << name;
            if (name == "Pack") {
                EXPECT_TRUE(Shows(pilot, "PDACanvas/Device/Close")) << "the bag is open";
            }
            if (name == "Quick") {
                EXPECT_TRUE(RingsAWornWeapon(pilot, tour)) << "the quick-slot page points at a filled cell";
            }
            pilot.Tap("Tutorial/Messages/" + name + "/Buttons/Next");
            pilot.Wait(0.3);
        }
        EXPECT_EQ(Tour(), nullptr) << "the last page ends the tour";
        EXPECT_FALSE(Shows(pilot, "PDACanvas/Device/Close")) << "and leaves the device closed";
        pilot.Tap("InventoryButton");  // the controls are the player's again
        pilot.Wait(0.3);
        EXPECT_TRUE(Shows(pilot, "PDACanvas/Device/Close"));
    }
    {
        // Started again: the same character comes back without the tour, and so does a second one.
        pilot::Pilot pilot(Options());
        PlayTheFirstCard(pilot);
        EXPECT_EQ(Tour(), nullptr);
        CloseTheGame(pilot);
    }
    pilot::Pilot pilot(Options());
    CreateInTheMenu(pilot, "Card1", "Sova");
    pilot.Wait(4);
    EXPECT_EQ(Tour(), nullptr);
}

}  // namespace
