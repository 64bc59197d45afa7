// The second sector and the bar on foot: a character whose save names the Cinder Yards arrives at its save
// point and walks the roads to the bar's door; a character in the bar arrives where the bar places its guests
// and reaches the counter, the tables, the stage and the far corners of the room. Each leg is walked with the
// stick, so a prop, a wall or a collider in the way fails the walk.
#include "playthrough_start.h"

#include "pilot/showcase/enter_sector.h"

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/scene_object.h"
#include "online/bar/bar_connection.h"
#include "player/stats/player_stats.h"
#include "world/locations/current_location_manager.h"

#include <glm/geometric.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Places : public playthrough::FreshStart {
protected:
    Places() : FreshStart("places") {}

    /// A new stalker whose save names the location, played into its scene.
    void Enter(pilot::Pilot& pilot, const std::string& location, const std::string& scene) {
        auto record = pilot::StalkerRecord(pilot, "Surveyor", {0, 0, 0, 0});
        record->CurrentSector = location;
        pilot::EnterSector(pilot, record, scene);
        ASSERT_TRUE(Live(scene));
        const greyfen::CurrentLocationManager* locations = greyfen::CurrentLocationManager::Instance();
        ASSERT_TRUE(locations && locations->CurrentLocation);
        EXPECT_EQ(locations->CurrentLocation->namekey, location);
    }

    static glm::vec2 Where() { return Local().Owner().Position(); }

    /// Where the scene's ground of that tile layer lies: its tiles' object, or nowhere when there is none.
    static std::optional<glm::vec2> TilesAt(std::string_view scene, std::string_view layer) {
        const engine::Scene* loaded = Scenes().Find(scene);
        if (!loaded) return std::nullopt;
        for (std::size_t i = 0; i < loaded->RootCount(); ++i)
            if (loaded->Root(i).Name() == "Tiles " + std::string(layer)) return loaded->Root(i).Position();
        return std::nullopt;
    }

    /// The place's walkers find a whole way from the start to each point.
    static void ExpectWays(glm::vec2 from, const std::vector<glm::vec2>& points) {
        engine::NavSurface* ground = Scenes().FindComponent<engine::NavSurface>();
        ASSERT_TRUE(ground && ground->Baked());
        for (const glm::vec2 point : points)
            EXPECT_TRUE(ground->FindPath(from, point).complete) << "no way to " << point.x << ", " << point.y;
    }

    /// Walks the legs in turn; each must end within half a unit of its point.
    static void Walk(pilot::Pilot& pilot, const std::vector<glm::vec2>& legs) {
        for (const glm::vec2 point : legs) {
            SCOPED_TRACE("walking to " + std::to_string(point.x) + ", " + std::to_string(point.y));
            pilot.WalkTo(std::to_string(point.x) + "," + std::to_string(point.y), 40, 0.5f);
            EXPECT_LT(glm::distance(Where(), point), 0.6f);
        }
    }
};

TEST_F(Places, TheCinderYardsLeadFromTheSavePointToTheBarDoor) {
    pilot::Pilot pilot(Options());
    Enter(pilot, "Sector_14", "Sector14");
    // The ground is drawn where the map shifted it, west of x = 0, under the walls and the props.
    EXPECT_EQ(TilesAt("Sector14", "Ground"), glm::vec2(-120, 0));
    // The save point is where an arrival stands.
    EXPECT_LT(glm::distance(Where(), glm::vec2(-36, -80)), 1.0f);
    // Walkers find their way from the save point to the bar door and to the far places of the map.
    ExpectWays({-36, -80}, {{0, -142}, {60, -40}, {-70, -36}, {70, -100}, {-100, -140}, {110, -150}});
    // Out of the checkpoint to the east; from the crossroads (set there, to spare the long road), south down the
    // paved road round the bar's east side, into the square and up to the door.
    Walk(pilot, {{-16, -80}});
    Local().Owner().SetPosition({0, -96});
    Walk(pilot, {{0, -104}, {12, -115}, {22, -128}, {22, -146}, {0, -146}, {0, -142}});
    // The door's place is open ground: standing there, the character is not pushed off it.
    pilot.Wait(1);
    EXPECT_LT(glm::distance(Where(), glm::vec2(0, -142)), 0.6f);
}

TEST_F(Places, TheBarRoomHasRoomFromItsArrivalPointToEveryCorner) {
    // The bar finds no internet, so it stays offline: this walk needs no room, and a room's scene load would
    // cut it short.
    greyfen::BarConnection::SetProbe([](const std::string&) { return false; });
    pilot::Pilot pilot(Options());
    Enter(pilot, "BarScene", "BarScene");
    EXPECT_LT(glm::distance(Where(), glm::vec2(-45, 3)), 1.0f);
    EXPECT_EQ(TilesAt("BarScene", "Floor"), glm::vec2(-64, 14));
    ExpectWays({-45, 3}, {{-20, 2}, {-22, -8}, {-61, -11}, {-61, 7}, {-20, -12}});
    // Along the stools to the counter's far end, down to the stage, across the tables to the west wall, back
    // to where guests arrive.
    Walk(pilot, {{-30, 2.4f}, {-20, 2}, {-22, -8}, {-36, -11}, {-50, -11}, {-61, -11}, {-61, 7}, {-50, 7}, {-45, 3}});
    greyfen::BarConnection::SetProbe({});
}

TEST_F(Places, TheBarsDoorLeadsIntoTheBarWhichIsThenTheCurrentLocation) {
    // Offline in the bar, as without the internet: the walk-in alone is under test.
    greyfen::BarConnection::SetProbe([](const std::string&) { return false; });
    pilot::Pilot pilot(Options());
    Enter(pilot, "Sector_14", "Sector14");
    greyfen::PlayerStats* stats = greyfen::PlayerStats::Instance();
    ASSERT_TRUE(stats);
    stats->characterLevel = 30;
    stats->Bruble.SetValue(50000);
    Local().Owner().SetPosition({0, -142});
    pilot.Wait(1);
    pilot.Tap("Interaction/Use");
    pilot.Wait(8);
    ASSERT_TRUE(Live("BarScene"));
    const greyfen::CurrentLocationManager* locations = greyfen::CurrentLocationManager::Instance();
    ASSERT_TRUE(locations && locations->CurrentLocation);
    EXPECT_EQ(locations->CurrentLocation->namekey, "BarScene");
    ASSERT_TRUE(locations->PreviosLocation);
    EXPECT_EQ(locations->PreviosLocation->namekey, "Sector_14");
    const auto record = greyfen::LoadResources::CurrentSessionData();
    ASSERT_TRUE(record && record->CurrentSector);
    EXPECT_EQ(*record->CurrentSector, "BarScene");
    greyfen::BarConnection::SetProbe({});
}

TEST_F(Places, TheShelterSaysItCannotGrowWhenTheCharacterWalksIntoItsFarWall) {
    pilot::Pilot pilot(Options());
    Enter(pilot, "Sector_13", "Sector13");
    const auto farWallMessage = [&pilot] {
        for (const pilot::TextInfo& text : pilot.Texts())
            if (text.text.find("cannot be extended") != std::string::npos) return true;
        return false;
    };
    // Set down in the room (the hatch's key is the story's), then along the floor to the west wall and back:
    // only the far east wall answers.
    Local().Owner().SetPosition({18, -147.75f});
    pilot.Wait(1);
    Walk(pilot, {{7, -147.75f}, {18, -147.75f}, {27, -147.75f}});
    EXPECT_FALSE(farWallMessage());
    pilot.Stick(1, 0, 1.5);
    pilot.Wait(0.5);
    EXPECT_TRUE(farWallMessage());
    EXPECT_LT(Where().x, 29.8f);
}

}  // namespace
