// The world zones and the clock in the shipped camp, by real input: the camp's save zone keeps the weapon away,
// the Geiger sound is switched on in the PDA's settings, radiation climbs and shrinks health; the clock runs from
// the server's date and night tints the world.
#include "pilot/server_process.h"
#include "pilot/showcase/needs_showcase.h"
#include "playthroughs/date_page.h"
#include "playthroughs/playthrough_start.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "model/stats/formula_stat.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/requirement.h"
#include "player/stats/player_stats.h"
#include "world/camera/camera_view_changer.h"
#include "world/fishing/fishing_controller.h"
#include "world/keypad/code_panel.h"
#include "world/time/game_time.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

namespace {

using greyfen::PlayerStats;
using playthrough::DatePage;

class ArtifactRunZones : public playthrough::FreshStart {
protected:
    ArtifactRunZones() : FreshStart("zones") {}

    /// The game with its clock asking that page for the date.
    pilot::PilotOptions WithDatePage(const std::string& page) const {
        pilot::PilotOptions options = Options();
        options.scene = "Title";
        options.gameArguments = {"--date-page", page};
        return options;
    }

    static std::string ShownText(pilot::Pilot& pilot, std::string_view pathEnd) {
        for (const auto& text : pilot.Texts())
            if (text.path.ends_with(pathEnd)) return text.text;
        return {};
    }
    static int Sounded(pilot::Pilot& pilot, const std::string& name) {
        const auto sounds = pilot.State("sounds");
        return sounds.contains(name) ? sounds[name].get<int>() : 0;
    }
    template <class Panel>
    static bool Shown() {
        const Panel* panel = Scenes().FindComponent<Panel>(true);
        return panel && panel->Owner().ActiveInHierarchy();
    }
    static bool Reachable(pilot::Pilot& pilot, std::string_view pathEnd) {
        for (const auto& control : pilot.Controls())
            if (control.path.ends_with(pathEnd) && control.reachable) return true;
        return false;
    }
};

TEST_F(ArtifactRunZones, TheClockRunsFromTheServersDateAndNightTintsTheWorld) {
    {
        pilot::ServerProcess server(GREYFEN_SERVER_BINARY);
        pilot::Pilot pilot(WithDatePage("http://127.0.0.1:" + std::to_string(server.HttpPort()) + "/"));
        pilot::EnterCamp(pilot);
        const auto now =
            std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now()) + std::chrono::hours(3);
        const std::chrono::hh_mm_ss wall{now - std::chrono::floor<std::chrono::days>(now)};
        ASSERT_TRUE(WaitFor(
            pilot, [] { return greyfen::GameTime::DateTime.time_since_epoch().count() != 0; }, 10));
        const std::string shown = ShownText(pilot, "Clock/Time");
        ASSERT_EQ(shown.size(), 8u) << shown;
        EXPECT_EQ(std::stoi(shown.substr(0, 2)), wall.hours().count()) << "the server's hour, three hours on";
        EXPECT_NEAR(std::stoi(shown.substr(3, 2)), wall.minutes().count(), 1);
    }
    DatePage evening("Thu, 31 Dec 2026 17:30:00 GMT");
    pilot::Pilot pilot(WithDatePage(evening.Address()));
    pilot::EnterCamp(pilot);
    ASSERT_TRUE(WaitFor(
        pilot, [] { return greyfen::GameTime::JudgedNight(); }, 10));
    EXPECT_EQ(ShownText(pilot, "Clock/Time").substr(0, 5), "20:30");
    const auto filter = pilot.State("sprite WorldTint/NightFilter");
    EXPECT_TRUE(filter["shown"].get<bool>()) << filter.dump();
    pilot.Shot(testing::TempDir() + "zones_night.png");
}

TEST_F(ArtifactRunZones, ZonesActOnThePlayerAsItWalksThroughTheCamp) {
    DatePage noon("Thu, 31 Dec 2026 09:00:00 GMT");
    pilot::Pilot pilot(WithDatePage(noon.Address()));
    pilot::EnterCamp(pilot);
    greyfen::Character& me = Local();
    PlayerStats& stats = *PlayerStats::Instance();

    // The camp is a save zone: nothing in the hands.
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return me.IsInSaveZone; }, 5));
    EXPECT_FALSE(me.CanEquipActiveWeapon());

    // The Geiger sound is switched on where the settings are.
    pilot.Tap("InventoryButton");
    pilot.Tap("Tabs/Settings");
    pilot.Tap("GeigerSound");
    pilot.Key("Escape");
    pilot.Frames(2);

    // Into the weak radiation north-west of the camp: the dose climbs, the counter clicks, health shrinks.
    pilot.WalkTo("100,-68", 30, 1);
    EXPECT_FALSE(me.IsInSaveZone) << "out of the camp";
    EXPECT_TRUE(me.CanEquipActiveWeapon());
    const float healthMax = stats.Health()->maxValue().Value();
    pilot.Wait(4);
    EXPECT_GT(stats.RadiationLevel()->Value(), 1) << "the dose climbs, through the worn armour";
    EXPECT_LT(stats.Health()->maxValue().Value(), healthMax) << "and shrinks the health";
    pilot.WalkTo("110,-68", 20, 1);
    const float dose = stats.RadiationLevel()->Value();
    pilot.Wait(3);
    EXPECT_LE(stats.RadiationLevel()->Value(), dose + 0.01f) << "no dose outside";
}

}  // namespace
