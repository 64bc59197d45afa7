/*
 * Starts a headless game on a clock moved by hand, loads the sector scenes one after another and
 * asks the navigation surface of each for a way from the spawn to the places that matter. The
 * places are collected only once the ground is baked, since the ways are searched on it. A sector
 * that does not get so far brings a single fault, and the check goes on with the next. The game's
 * data goes into a temporary folder that is deleted after the game is gone.
 */
#include "app/content_ways.h"

#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/instantiate.h"
#include "engine/nav/nav_surface.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "inventory/containers/player_container.h"
#include "inventory/trade/traider_npc.h"
#include "npc/spawn/stalker_npc_spawner.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/warp_point.h"
#include "world/travel/guide.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <unistd.h>

namespace greyfen {

namespace {

/// How near the end of a way must come to a place: within reach of its interaction.
constexpr float kReach = 2.5f;
/// Game seconds that a sector may take to load and bake its ground.
constexpr double kLongestLoad = 120;
/// The roots that hold a sector's world zones and anomaly fields.
constexpr const char* kZoneRoots[] = {"Zones", "Anomalies"};

// A target of a way: its name is the object's path in the scene, used in the fault's text.
struct Place {
    std::string name;
    glm::vec2 at;
};

// Climbs from the object to its root and puts each parent's name in front: a child "Lake" of the
// root "Zones" gives "Zones/Lake".
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

/// Whether a camp spawner's people are a trader or a guide, read from their templates.
bool MakesTraderOrGuide(const StalkerNPCSpawner& spawner) {
    // One match is enough. The try stands inside the loop, so a template that fails does not hide
    // a trader in a later element.
    for (const auto& element : spawner.spawnElements) {
        try {
            const engine::TemplateOutline outline = engine::Outline(element.prefab);
            if (outline.Find<TraiderNPC>() || outline.Find<GuideNPC>()) return true;
        } catch (const std::exception&) {
            // A broken template is the template check's fault, told there.
        }
    }
    return false;
}

std::vector<Place> PlacesOf(const engine::Scene& scene) {
    std::vector<Place> places;
    const auto add = [&](const engine::SceneObject& object) { places.push_back({PathOf(object), object.Position()}); };
    for (const WarpPoint* point : scene.FindComponents<WarpPoint>(true)) add(point->Owner());
    for (const PlayerContainer* stash : scene.FindComponents<PlayerContainer>(true)) add(stash->Owner());
    // The spawner's own position stands for its people, so they need not have been spawned.
    for (const StalkerNPCSpawner* spawner : scene.FindComponents<StalkerNPCSpawner>(true))
        if (MakesTraderOrGuide(*spawner)) add(spawner->Owner());
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        const engine::SceneObject& root = scene.Root(i);
        // Takes only the direct children of these roots; what lies deeper inside a zone is not
        // added here.
        for (const char* zones : kZoneRoots)
            if (root.Name() == zones)
                for (std::size_t child = 0; child < root.ChildCount(); ++child) add(root.Child(child));
    }
    return places;
}

}  // namespace

std::vector<std::string> CheckSectorWays(const std::filesystem::path& contentDir) {
    std::vector<std::string> faults;
    // The process id in the name keeps two checks running at once out of each other's data.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("greyfen-ways-" + std::to_string(::getpid()));
    // Declared before the game, which is given its address, so that it outlives the game.
    engine::ManualClock clock;
    GameOptions options;
    options.configuration.contentDir = contentDir;
    options.configuration.dataDir = data;
    options.headless = true;
    options.clock = &clock;
    options.seed = 1;
    options.openSoundDevice = false;
    {
        // A sector loaded alone misses the game scene's services, and its log may say so; only ways are judged.
        Game game(std::move(options));
        engine::Engine& engine = game.GetEngine();
        for (const auto& location : CurrentLocationManager::LoadLocations(game.Assets())) {
            const std::string sceneName = location->SceneName();
            const std::string file = "scenes/" + sceneName + ".json";
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. A location without a scene file is passed over without a fault.
            if (location->namekey.rfind("Sector_", 0) != 0 || !game.Assets().Exists(file)) continue;
            auto load = engine.Scenes().Load(sceneName);
            // Null again for each sector, so a load that never finishes ends in the fault below.
            engine::NavSurface* ground = nullptr;
            // Counts game time, not real time: at 0.05 seconds a frame, 120 seconds allow about
            // 2400 frames, and the loop ends early once the ground is baked.
            for (double waited = 0; waited < kLongestLoad; waited += 0.05) {
                clock.Advance(0.05);
                engine.Frame();
                if (!load->Done()) continue;
                ground = engine.Scenes().FindComponent<engine::NavSurface>();
                if (ground && ground->Baked()) break;
            }
            const engine::Scene* scene = engine.Scenes().Find(sceneName);
            if (!scene || !ground || !ground->Baked()) {
                faults.push_back(file + ": (root): the sector's navigation surface did not bake");
                continue;
            }
            const glm::vec2 spawn = location->SaveZonePosition;
            const std::vector<Place> places = PlacesOf(*scene);
            engine::Log::Debug("[ways] {}: {} places walked to from the spawn", sceneName, places.size());
            for (const Place& place : places) {
                const engine::NavPath way = ground->FindPath(spawn, place.at);
                // The way's last corner is measured because a way may end short of the place. For
                // a place at (10, 4), an end at (10, 2) is 2 away and counts as reached, one at
                // (10, 1) is 3 away and does not. The test for no corners must come first, as
                // back() needs at least one.
                const bool reached = !way.corners.empty() && glm::distance(way.corners.back(), place.at) <= kReach;
                if (!reached)
                    faults.push_back(fmt::format("{}: {}: cannot be walked to from the spawn ({}, {})", file,
                                                 place.name, spawn.x, spawn.y));
            }
        }
    }
    // The game was destroyed with the block above, so it no longer uses the folder. A deletion
    // that fails is ignored and leaves the result as it is.
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return faults;
}

}  // namespace greyfen
