// Travel in play. A stalker walks through every sector by its warp points, each time arriving at the twin point
// that leads back, with the bag as it was; the guide of the first camp takes him to the Cinder Yards for rubles,
// and the guide there for an ad; a guide turns away a character below level 3, and a sector above the player's
// level cannot be paid for. The PDA's world map shows the sectors he has been to, marks where he is and tells
// of a tapped sector; the HUD's mini-map opens and closes, and is open again after a restart when left open.
#include "playthrough_start.h"

#include "pilot/showcase/enter_sector.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/warp_point.h"
#include "world/travel/guide.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

class ArtifactRunTravel : public playthrough::FreshStart {
protected:
    ArtifactRunTravel() : FreshStart("travel") {}

    void Enter(pilot::Pilot& pilot, const std::string& location, const std::string& scene) {
        auto record = pilot::StalkerRecord(pilot, "Wanderer", {0, 0, 0, 0});
        record->CurrentSector = location;
        pilot::EnterSector(pilot, record, scene);
        ASSERT_TRUE(Live(scene));
    }
    static glm::vec2 Where() { return Local().Owner().Position(); }
    static std::string CurrentKey() {
        const auto* locations = greyfen::CurrentLocationManager::Instance();
        return locations && locations->CurrentLocation ? locations->CurrentLocation->namekey : "";
    }
    static greyfen::PlayerStats& Stats() {
        greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
        if (!stats) throw pilot::PilotError("no stats");
        return *stats;
    }
    /// The warp point of the loaded sectors that leads to that scene.
    static const greyfen::WarpPoint* WarpTo(const std::string& scene) {
        for (const greyfen::WarpPoint* point : Scenes().FindComponents<greyfen::WarpPoint>())
            if (point->moveToSceneName == scene) return point;
        return nullptr;
    }
    /// Steps up to the thing from a few units inland (the long roads between are spared) and uses it by the
    /// interaction button.
    static void UseFromNearby(pilot::Pilot& pilot, glm::vec2 at, glm::vec2 inland) {
        const glm::vec2 start = at + glm::normalize(inland - at) * 3.0f;
        Local().Owner().SetPosition(start);
        pilot.Wait(0.5);
        pilot.WalkTo(std::to_string(at.x) + "," + std::to_string(at.y), 15, 1.5f);
        pilot.Wait(1.5);  // the interaction button follows the nearest target
        pilot.Tap("Interaction/Use");
    }
};

TEST_F(ArtifactRunTravel, EverySectorIsWalkedThroughByItsWarpPointsWithTheBagKept) {
    pilot::Pilot pilot(Options());
    Enter(pilot, "Sector_13", "Sector13");
    pilot.Wait(4);  // the warp points are ready 3 s after the sector started
    const json bag = pilot.State("player")["bag"];
    const std::pair<const char*, const char*> legs[] = {{"Sector13", "Sector12"}, {"Sector12", "Sector6"},
                                                        {"Sector6", "Sector20"},  {"Sector20", "Sector19"},
                                                        {"Sector19", "Sector14"}, {"Sector14", "Sector13"}};
    for (const auto& [from, to] : legs) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        const greyfen::WarpPoint* warp = WarpTo(to);
        ASSERT_TRUE(warp);
        // The soak run finds its way by the same points, read through the pilot's query.
        const json listed = pilot.State("warps");
        const auto entry = std::find_if(listed.begin(), listed.end(), [&](const json& w) { return w["to"] == to; });
        ASSERT_NE(entry, listed.end()) << listed.dump();
        EXPECT_EQ((*entry)["position"], json::array({warp->Owner().Position().x, warp->Owner().Position().y}));
        EXPECT_TRUE((*entry)["ready"].get<bool>());
        const auto* locations = greyfen::CurrentLocationManager::Instance();
        UseFromNearby(pilot, warp->Owner().Position(), locations->CurrentLocation->SaveZonePosition);
        ASSERT_TRUE(WaitFor(
            pilot, [&] { return Live(to); }, 20));
        pilot.Wait(4);  // placed a second after the spawn, and the twin point gets ready
        EXPECT_EQ(CurrentKey(), greyfen::WarpPoint::LocationKeyOf(to));
        const greyfen::WarpPoint* twin = WarpTo(from);
        ASSERT_TRUE(twin);
        EXPECT_LT(glm::distance(Where(), twin->Owner().Position()), 1.5f);
        EXPECT_EQ(pilot.State("player")["bag"], bag);
    }
}

TEST_F(ArtifactRunTravel, TheGuidesTakeThePlayerOnForRublesOrAnAdButNotBelowTheirLevels) {
    pilot::Pilot pilot(Options());
    Enter(pilot, "Sector_13", "Sector13");
    pilot.Wait(3);
    const auto guide = [] { return Scenes().FindComponent<greyfen::DialogueInterraction>(); };
    ASSERT_TRUE(guide());
    const glm::vec2 camp{120, -80};

    // Below level 3 the guide says no.
    Stats().characterLevel = 2;
    UseFromNearby(pilot, guide()->Owner().Position(), camp);
    pilot.Wait(0.5);
    EXPECT_FALSE(pilot.FindObject("TravelScreens/Guide").ActiveSelf());

    // At level 3 he opens his panel; the Cinder Yards cost 2000 rubles.
    Stats().characterLevel = 3;
    Stats().Bruble.SetValue(5000);
    pilot.Tap("Interaction/Use");
    pilot.Wait(0.5);
    ASSERT_TRUE(pilot.FindObject("TravelScreens/Guide").ActiveSelf());
    pilot.Tap("Buttons/Sector_14");
    pilot.Wait(0.2);
    pilot.Tap("Menu/Window/Pay");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector14"); }, 20));
    pilot.Wait(3);
    EXPECT_EQ(CurrentKey(), "Sector_14");
    EXPECT_FLOAT_EQ(Stats().Bruble.Value(), 3000);
    EXPECT_LT(glm::distance(Where(), glm::vec2(-36, -80)), 1.5f);  // the save zone

    // The guide of the Yards leads to the Ashen Reach only from level 8.
    ASSERT_TRUE(guide());
    UseFromNearby(pilot, guide()->Owner().Position(), {-36, -80});
    pilot.Wait(0.5);
    ASSERT_TRUE(pilot.FindObject("TravelScreens/Guide").ActiveSelf());
    pilot.Tap("Buttons/Sector_20");
    pilot.Wait(0.2);
    EXPECT_FALSE(pilot.FindObject("Menu/Window/Pay").GetComponent<engine::Button>()->Interactable());
    EXPECT_FALSE(pilot.FindObject("Menu/Window/Ad").ActiveSelf());
    pilot.Tap("Menu/Window/Close");

    // The Sunken Parish for an ad: free of charge.
    pilot.Tap("Buttons/Sector_19");
    Stats().characterLevel = 6;
    pilot.Tap("Menu/Window/Close");
    pilot.Tap("Buttons/Sector_19");
    pilot.Wait(0.2);
    ASSERT_TRUE(pilot.FindObject("Menu/Window/Ad").ActiveSelf());
    pilot.Tap("Menu/Window/Ad");
    ASSERT_TRUE(WaitFor(
        pilot, [] { return Live("Sector19"); }, 30));
    pilot.Wait(3);
    EXPECT_EQ(CurrentKey(), "Sector_19");
    EXPECT_FLOAT_EQ(Stats().Bruble.Value(), 3000);
}

TEST_F(ArtifactRunTravel, TheWorldMapAndTheMiniMapOpenFromTheHud) {
    {
        pilot::PilotOptions options = Options();
        options.size = playthrough::kPictureSize;  // the map's picture is read at its canvas place
        pilot::Pilot pilot(options);
        Enter(pilot, "Sector_13", "Sector13");
        pilot.Wait(2);
        Stats().VisitedLocations.push_back("Sector_12");  // as if he had been there
        pilot.Tap("InventoryButton");
        pilot.Wait(0.5);
        pilot.Tap("Tabs/Map");
        pilot.Wait(0.5);
        const auto covered = [&](int sector) {
            return pilot.FindObject("Sectors/Sector_" + std::to_string(sector) + "/Gray").ActiveSelf();
        };
        EXPECT_FALSE(covered(13));
        EXPECT_FALSE(covered(12));
        EXPECT_TRUE(covered(14));
        EXPECT_TRUE(covered(20));
        EXPECT_FALSE(pilot.FindObject("Sectors/Sector_0").ActiveSelf());  // no such sector: hidden in its place
        EXPECT_TRUE(pilot.FindObject("Sector_12/Picture").GetComponent<engine::UiImage>()->Enabled());
        EXPECT_FALSE(pilot.FindObject("Sector_14/Picture").GetComponent<engine::UiImage>()->Enabled());
        EXPECT_EQ(pilot.FindObject("Marker/Name").GetComponent<engine::UiText>()->Text(), "[Wanderer]");
        EXPECT_EQ(pilot.FindObject("Sectors/Marker").LocalPosition(),
                  pilot.FindObject("Sectors/Sector_13").LocalPosition());

        pilot.Tap("Sectors/Sector_12");
        pilot.Wait(0.2);
        EXPECT_EQ(pilot.FindObject("Info/Name").GetComponent<engine::UiText>()->Text(),
                  greyfen::L::Localize("Location.Sector12"));
        EXPECT_EQ(pilot.FindObject("Info/Description").GetComponent<engine::UiText>()->Text(),
                  greyfen::L::Localize("Location.Sector12.Description"));

        // The opacity slider pulled to its left end fades the map's pictures with the map.
        const auto pictureColour = [&] {
            const engine::Image frame = pilot.Shot(testing::TempDir() + "travel_map_opacity.png");
            const engine::CanvasRect& rect =
                pilot.FindObject("Sector_13/Picture").GetComponent<engine::UiRect>()->Rect();
            const glm::vec2 centre = (rect.min + rect.max) / 2.0f;
            const std::uint8_t* pixel =
                frame.Row(frame.height - 1 - static_cast<int>(centre.y)) + 4 * static_cast<int>(centre.x);
            return std::array<int, 3>{pixel[0], pixel[1], pixel[2]};
        };
        const auto opaque = pictureColour();
        engine::CanvasRect slider{};
        for (const pilot::ControlInfo& control : pilot.Controls())
            if (control.name == "Opacity") slider = control.rect;
        ASSERT_GT(slider.max.x, slider.min.x) << "the map's opacity slider is shown";
        const float middle = (slider.min.y + slider.max.y) / 2;
        pilot.Drag(std::to_string((slider.min.x + slider.max.x) / 2) + "," + std::to_string(middle),
                   std::to_string(slider.min.x - 40) + "," + std::to_string(middle));
        pilot.Wait(0.2);
        const auto faded = pictureColour();
        int change = 0;
        for (int channel = 0; channel < 3; ++channel) change += std::abs(opaque[channel] - faded[channel]);
        EXPECT_GT(change, 40) << "the picture is drawn fainter";
        pilot.Tap("Device/Close");
        pilot.Wait(0.5);

        EXPECT_FALSE(pilot.FindObject("Panels/MiniMap").ActiveSelf());
        pilot.Tap("MiniMapButton");
        pilot.Wait(0.5);
        EXPECT_TRUE(pilot.FindObject("Panels/MiniMap").ActiveSelf());
        // The HUD's clock stands clear of the open mini-map.
        const engine::CanvasRect clock = pilot.FindObject("ControlCanvas/Clock").GetComponent<engine::UiRect>()->Rect();
        const engine::CanvasRect map = pilot.FindObject("Panels/MiniMap").GetComponent<engine::UiRect>()->Rect();
        EXPECT_TRUE(clock.max.y <= map.min.y || clock.min.y >= map.max.y || clock.max.x <= map.min.x ||
                    clock.min.x >= map.max.x)
            << "the clock " << clock.min.y << ".." << clock.max.y << ", the map " << map.min.y << ".." << map.max.y;
        // And the time shows once, by the HUD's clock, not a second time in the map's corner.
        const std::vector<pilot::TextInfo> texts = pilot.Texts();
        std::string time;
        for (const pilot::TextInfo& text : texts)
            if (text.path.ends_with("ControlCanvas/Clock/Time")) time = text.text;
        ASSERT_FALSE(time.empty()) << "the HUD's clock shows";
        EXPECT_EQ(std::ranges::count_if(texts, [&](const pilot::TextInfo& text) { return text.text == time; }), 1);
        pilot.Shot(testing::TempDir() + "travel_mini_map.png");
    }
    pilot::Pilot pilot(Options());
    Enter(pilot, "Sector_13", "Sector13");
    pilot.Wait(1);
    EXPECT_TRUE(pilot.FindObject("Panels/MiniMap").ActiveSelf());  // remembered
    pilot.Tap("Panels/MiniMap");
    pilot.Wait(0.5);
    EXPECT_FALSE(pilot.FindObject("Panels/MiniMap").ActiveSelf());
}

}  // namespace
