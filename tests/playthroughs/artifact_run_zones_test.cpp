// The world zones and the clock in the shipped camp, by real input: the camp's save zone keeps the weapon away,
// the Geiger sound is switched on in the PDA's settings, radiation climbs and shrinks health; the camp's fire
// heals, the tower widens the view of a drawn rifle, and walking into the camp puts the rifle away; the pond's
// fishing game is left and then won, and the range's keypad refuses a wrong code and opens for the right one;
// the clock runs from the server's date and night tints the world. In a room, another player's walking into
// the camp and into the radiation does nothing to this one.
#include "coop.h"
#include "pilot/server_process.h"
#include "pilot/showcase/needs_showcase.h"
#include "playthroughs/date_page.h"
#include "playthroughs/playthrough_start.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "model/stats/formula_stat.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/requirement.h"
#include "player/combat/active_tool.h"
#include "player/stats/player_stats.h"
#include "world/camera/camera_view_changer.h"
#include "world/fishing/fishing_controller.h"
#include "world/keypad/code_panel.h"
#include "world/time/game_time.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using greyfen::PlayerStats;
using playthrough::DatePage;

class ArtifactRunZones : public playthrough::FreshStart {
protected:
    ArtifactRunZones() : FreshStart("zones") {}

    /// The game with its clock asking that page for the date.
    pilot::PilotOptions WithDatePage(const std::string& page) const {
        pilot::PilotOptions options = Options();
        options.size = playthrough::kPictureSize;  // its pictures are kept to be looked at
        options.scene = "Title";
        options.gameArguments = {"--date-page", page};
        return options;
    }

    static std::string ShownText(pilot::Pilot& pilot, std::string_view pathEnd) {
        for (const auto& text : pilot.Texts())
            if (text.path.ends_with(pathEnd)) return text.text;
        return {};
    }
    /// How often a clip of that name has been started, in whichever sound folder.
    static int Sounded(pilot::Pilot& pilot, const std::string& name) {
        int started = 0;
        const nlohmann::json sounds = pilot.State("sounds");
        for (const auto& [clip, count] : sounds.items())
            if (clip == name || clip.ends_with("/" + name)) started += count.get<int>();
        return started;
    }
    template <class Panel>
    static bool Shown() {
        const Panel* panel = Scenes().FindComponent<Panel>(true);
        return panel && panel->Owner().ActiveInHierarchy();
    }
    /// The game in the camp, the page of its date saying nine in the morning (noon, three hours on).
    std::unique_ptr<pilot::Pilot> AtNoonInTheCamp() {
        noon_ = std::make_unique<DatePage>("Thu, 31 Dec 2026 09:00:00 GMT");
        auto pilot = std::make_unique<pilot::Pilot>(WithDatePage(noon_->Address()));
        pilot::EnterCamp(*pilot);
        return pilot;
    }
    std::unique_ptr<DatePage> noon_;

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
        // The minute of the day three hours on from the server's clock (this machine's), as it is now.
        const auto wallMinute = [] {
            const auto now =
                std::chrono::floor<std::chrono::minutes>(std::chrono::system_clock::now()) + std::chrono::hours(3);
            return static_cast<int>((now - std::chrono::floor<std::chrono::days>(now)).count());
        };
        const auto apart = [](int a, int b) { return std::min(std::abs(a - b), 1440 - std::abs(a - b)); };
        const int before = wallMinute();
        pilot::EnterCamp(pilot);
        ASSERT_TRUE(WaitFor(
            pilot, [] { return greyfen::GameTime::DateTime.time_since_epoch().count() != 0; }, 10));
        const std::string shown = ShownText(pilot, "Clock/Time");
        const int after = wallMinute();
        ASSERT_EQ(shown.size(), 8u) << shown;
        // Read between the two, so that the turn of an hour (or a day) in between does not matter.
        const int minute = std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3, 2));
        EXPECT_LE(std::min(apart(minute, before), apart(minute, after)), 1)
            << shown << ": the server's time, three hours on";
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
    const auto camp = AtNoonInTheCamp();
    pilot::Pilot& pilot = *camp;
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
    const int clicks = Sounded(pilot, "GeigerWeak");
    pilot.WalkTo("100,-68", 30, 1);
    EXPECT_FALSE(me.IsInSaveZone) << "out of the camp";
    EXPECT_TRUE(me.CanEquipActiveWeapon());
    const float healthMax = stats.Health()->maxValue().Value();
    pilot.Wait(4);
    EXPECT_GT(stats.RadiationLevel()->Value(), 1) << "the dose climbs, through the worn armour";
    EXPECT_LT(stats.Health()->maxValue().Value(), healthMax) << "and shrinks the health";
    EXPECT_GT(Sounded(pilot, "GeigerWeak"), clicks) << "the kit's detector clicks, its sound switched on";
    // Out to the north, round the birch that stands east of the patch.
    pilot.WalkTo("102,-63", 20, 1);
    const float dose = stats.RadiationLevel()->Value();
    pilot.Wait(3);
    EXPECT_LE(stats.RadiationLevel()->Value(), dose + 0.01f) << "no dose outside";
}

TEST_F(ArtifactRunZones, AFireHealsATowerWidensTheViewAndTheSaveZoneTakesTheWeapon) {
    const auto camp = AtNoonInTheCamp();
    pilot::Pilot& pilot = *camp;
    greyfen::Character& me = Local();
    PlayerStats& stats = *PlayerStats::Instance();
    const auto inHands = [] {
        const greyfen::ActiveTool* hands = greyfen::ActiveTool::Singleton();
        return hands && hands->GetItem() != nullptr;
    };

    // Away from the camp's fire (the arrival is in its reach) until its warmth has passed, then back to it: the
    // regeneration rises, and the health climbs.
    pilot.WalkTo("120,-84.5", 10, 0.5f);
    pilot.Wait(11);
    std::ostringstream answer;
    ASSERT_TRUE(pilot.Execute("prepare health=40", answer)) << answer.str();
    const float regeneration = stats.Regeneration()->Value();
    pilot.WalkTo("121,-78", 10, 0.5f);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return stats.Regeneration()->Value() > regeneration; }, 3));
    EXPECT_FLOAT_EQ(stats.Regeneration()->Value(), regeneration + 2);
    EXPECT_TRUE(me.IsNearCampfire);
    const float health = stats.Health()->CurrentValue();
    pilot.Wait(4);
    EXPECT_GT(stats.Health()->CurrentValue(), health) << "the fire heals";

    // Out of the camp to the tower, the rifle drawn: up there the far view widens with the sight.
    pilot.WalkTo("108,-86", 20, 2);
    pilot.WalkTo("100,-91", 20, 1);
    ASSERT_FALSE(me.IsInSaveZone);
    pilot.Tap("QuickPanels/Weapons/Main0/Button");
    pilot.Wait(2);  // the rifle takes a moment to come into the hands
    ASSERT_TRUE(inHands()) << "a weapon outside the camp";
    greyfen::CameraViewChanger& camera = *greyfen::CameraViewChanger::Instance();
    const float far = camera.maxOrtoSize;
    ASSERT_GT(far, camera.defaultMaxOrtoSize) << "the rifle reaches beyond the default view";
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    EXPECT_FLOAT_EQ(camera.maxOrtoSize, far + 7.5f) << "three more of sight, 2.5 each";
    EXPECT_FALSE(me.isTargeted) << "out of reach up there";
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    EXPECT_FLOAT_EQ(camera.maxOrtoSize, far);
    EXPECT_TRUE(me.isTargeted);

    // Into the camp with the rifle in hand: it is put away; out again, it can be drawn once more.
    pilot.WalkTo("108,-86", 20, 2);
    pilot.WalkTo("116,-82", 20, 1);
    ASSERT_TRUE(WaitFor(
        pilot, [&] { return me.IsInSaveZone; }, 3));
    EXPECT_FALSE(inHands()) << "the weapon goes away in the save zone";
    EXPECT_FALSE(me.CanEquipActiveWeapon());
    pilot.WalkTo("108,-86", 20, 2);
    EXPECT_FALSE(me.IsInSaveZone);
    EXPECT_TRUE(me.CanEquipActiveWeapon());
    pilot.Tap("QuickPanels/Weapons/Main0/Button");
    pilot.Wait(2);  // the rifle takes a moment to come into the hands
    EXPECT_TRUE(inHands()) << "drawn again outside";
}

TEST_F(ArtifactRunZones, TheFishingGameHasAWayOutAndEndsAtAFullCatchAndTheKeypadKnowsItsCode) {
    const auto camp = AtNoonInTheCamp();
    pilot::Pilot& pilot = *camp;
    greyfen::Character& me = Local();

    // The pond south-east of the camp opens the fishing game over the controls, and its close button leaves it.
    pilot.WalkTo("126,-78", 15, 0.8f);
    pilot.WalkTo("140,-78", 15, 0.8f);
    pilot.WalkTo("141,-93", 30, 0.8f);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    ASSERT_TRUE(Shown<greyfen::FishingController>());
    EXPECT_FALSE(Reachable(pilot, "ControlCanvas/Joystick")) << "the controls are put away meanwhile";
    EXPECT_FALSE(Reachable(pilot, "Interaction/Use"));
    pilot.Tap("Fishing/Close");
    pilot.Wait(0.2);
    EXPECT_FALSE(Shown<greyfen::FishingController>());
    EXPECT_TRUE(Reachable(pilot, "ControlCanvas/Joystick")) << "and given back";

    // Again, pulling the float into the green and letting it drift back, until the catch is full.
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.2);
    ASSERT_TRUE(Shown<greyfen::FishingController>());
    const auto* marker = Scenes().FindComponent<greyfen::FishingTriangle>(true);
    const auto* game = Scenes().FindComponent<greyfen::FishingController>(true);
    ASSERT_TRUE(marker && game);
    bool pulling = false;
    for (double played = 0; played < 60 && !game->Finished(); played += 0.05) {
        const float x = marker->X();
        if (!pulling && x < -120) {
            pilot.Hold("Pull");
            pulling = true;
        } else if (pulling && x > -40) {
            pilot.Release("Pull");
            pulling = false;
        }
        pilot.Wait(0.05);
    }
    if (pulling) pilot.Release("Pull");
    ASSERT_TRUE(game->Finished()) << "the catch is full";
    EXPECT_EQ(ShownText(pilot, "Fishing/Percent"), "100%");
    pilot.Wait(2);
    EXPECT_FALSE(Shown<greyfen::FishingController>()) << "the game closes after its message";
    EXPECT_TRUE(Reachable(pilot, "ControlCanvas/Joystick"));

    // Back through the camp to the range's keypad: a wrong code, then the right one.
    pilot.WalkTo("140,-78", 30, 0.8f);
    pilot.WalkTo("126,-78", 15, 0.8f);
    pilot.WalkTo("122.8,-80", 15, 0.8f);    // clear of the rack's end and the repairer, whichever way the walk ended
    pilot.WalkTo("122.5,-85.5", 15, 0.8f);  // and west of the stone before the well
    pilot.WalkTo("124,-87", 15, 0.8f);
    pilot.WalkTo("129.5,-88.5", 15, 1.2f);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.3);
    ASSERT_TRUE(Shown<greyfen::CodePanel>());
    for (const char* key : {"Digit1", "Digit2", "Digit3", "Digit4", "Confirm"})
        pilot.Tap(std::string("CodePanel/Keys/") + key);
    pilot.Wait(0.2);
    EXPECT_NE(ShownText(pilot, "CodePanel/Display/Text").find("Wrong"), std::string::npos);
    pilot.Wait(1.2);
    EXPECT_TRUE(Shown<greyfen::CodePanel>()) << "a wrong code leaves the panel open";
    for (const char* key : {"Digit0", "Digit4", "Digit5", "Digit1", "Confirm"})
        pilot.Tap(std::string("CodePanel/Keys/") + key);
    pilot.Wait(0.2);
    EXPECT_NE(ShownText(pilot, "CodePanel/Display/Text").find("Correct"), std::string::npos);
    pilot.Wait(2);
    EXPECT_FALSE(Shown<greyfen::CodePanel>());
    EXPECT_LT(glm::distance(me.Owner().Position(), pilot.FindObject("ShootingRange/Arrival").Position()), 1.0f)
        << "the right code leads onto the range";
}

class ArtifactRunZonesRoom : public coop::Crew {};

TEST_F(ArtifactRunZonesRoom, AnotherPlayersEnteringAZoneDoesNothingToThisOne) {
    const std::size_t host = Player("Host", 721), guest = Player("Guest", 722);
    GoOnlineByTab(host, false);
    GoOnlineByTab(guest, true);
    crew_.Step(7);
    // The host out of the camp's east gate with its rifle drawn.
    Do(host, "walk 126,-78 15 0.8");
    Do(host, "walk 140,-78 15 0.8");
    Do(host, "tap QuickPanels/Weapons/Main0/Button");
    crew_.Step(2);
    const std::string held = crew_.State(host, "detector")["held"];
    ASSERT_NE(held, "") << "the rifle in the host's hands";
    const coop::json before = crew_.State(host, "player");

    // The guest leaves the camp by its east gate and comes back into its save zone, then stands in the
    // radiation beyond its west side.
    Do(guest, "walk 126,-78 15 0.8");
    Do(guest, "walk 140,-78 15 0.8");
    Do(guest, "walk 126,-78 15 0.8");
    Do(guest, "walk 116,-81 15 0.8");
    crew_.Step(1);
    EXPECT_EQ(crew_.State(host, "detector")["held"], held) << "the host keeps its rifle";
    const float guestMax = crew_.State(guest, "player")["healthMax"].get<float>();
    Do(guest, "walk 100,-68 30 1");
    crew_.Step(5);
    EXPECT_LT(crew_.State(guest, "player")["healthMax"].get<float>(), guestMax) << "the guest is dosed";
    const coop::json after = crew_.State(host, "player");
    EXPECT_EQ(after["healthMax"], before["healthMax"]) << "the host is not";
    EXPECT_EQ(crew_.State(host, "detector")["held"], held);
    EXPECT_TRUE(CrashLines().empty()) << ::testing::PrintToString(CrashLines());
}

}  // namespace
