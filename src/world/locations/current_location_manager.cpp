#include "world/locations/current_location_manager.h"

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "world/locations/warp_point.h"

#include <algorithm>

namespace greyfen {

void CurrentLocationManager::Inject(engine::Container& context) { assets_ = context.TryResolve<engine::AssetStore>(); }

void CurrentLocationManager::OnCreate() {
    if (CurrentLocationManager* live = instance_.Get(); live && live != this && !live->Destroying()) {
        if (!live->Owner().GetScene().Unloading()) {
            // The first manager keeps its state; this copy goes.
            duplicate_ = true;
            Owner().Destroy();
            return;
        }
        // The game scene loaded anew (as going online loads it): the manager of the scene it replaces goes with
        // that scene, so this one takes over what it knew. Its object, which carries the scene's other world
        // services, stays.
        CurrentLocation = live->CurrentLocation;
        PreviosLocation = live->PreviosLocation;
        HasMovedByWarpPoint = live->HasMovedByWarpPoint;
        LostConnection = live->LostConnection;
        tookOver_ = true;
    }
    instance_ = this;
    if (!Owner().Parent()) Owner().KeepAcrossLoads();
    if (assets_) AllLocations = LoadLocations(*assets_);
    for (const auto& location : AllLocations)
        if (location->IsAlreadyVisited) VisitedLocations.push_back(location);
}

void CurrentLocationManager::Start() {
    // A manager that took over already knows the current location; making it current again would push the one
    // before it out of PreviosLocation.
    if (duplicate_ || tookOver_) return;
    const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData();
    std::shared_ptr<const Location> location;
    if (record && record->CurrentSector) location = GetLocationByName(*record->CurrentSector);
    // A new character has no sector yet, and a stored key may name a location that is gone: both stand in
    // the first location, which every placement, map and quest can then read.
    if (!location) location = GetLocationByName(kFirstLocation);
    if (location) SetCurrentLocation(location);
}

void CurrentLocationManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void CurrentLocationManager::SetCurrentLocation(std::shared_ptr<const Location> location) {
    PreviosLocation = CurrentLocation;
    CurrentLocation = std::move(location);
    const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData();
    if (!record || !CurrentLocation) return;
    record->CurrentSector = CurrentLocation->namekey;
    try {
        SaveLoad::SaveGame(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("[CurrentLocationManager] the location could not be saved: {}", error.what());
    }
}

std::optional<std::string> CurrentLocationManager::GetSectorNameForSceneChange(
    std::optional<std::string_view> sectorName) {
    if (!sectorName) return std::nullopt;
    std::string scene(*sectorName);
    std::erase(scene, '_');
    return scene;
}

std::shared_ptr<const Location> CurrentLocationManager::GetLocationByName(std::string_view name) const {
    for (const auto& location : AllLocations)
        if (location->namekey == name) return location;
    return nullptr;
}

void CurrentLocationManager::TeleportPlayerToSpawn(Character*) { StartTask(PlaceAfterSpawn()); }

engine::Task<> CurrentLocationManager::PlaceAfterSpawn() {
    co_await engine::Milliseconds(1000);
    Character* character = PlayerFactory::LocalCharacter();
    if (!character) co_return;
    // A character that came through a warp point stands at the one leading back (the last one found). Without
    // one it would stay where the spawner put it, which may be anywhere in the sector, so it goes to the save
    // zone as every other arrival does.
    bool placed = false;
    if (HasMovedByWarpPoint && PreviosLocation) {
        const std::optional<std::string> from = GetSectorNameForSceneChange(PreviosLocation->namekey);
        for (const WarpPoint* point : engine::Engine::Current().Scenes().FindComponents<WarpPoint>())
            if (point->moveToSceneName == *from) {
                character->Owner().SetPosition(point->Owner().Position());
                placed = true;
            }
    }
    if (!placed && CurrentLocation) character->Owner().SetPosition(CurrentLocation->SaveZonePosition);
    HasMovedByWarpPoint = false;
}

std::vector<std::shared_ptr<const Location>> CurrentLocationManager::LoadLocations(engine::AssetStore& assets) {
    std::vector<std::shared_ptr<const Location>> locations;
    for (const std::string& path : assets.ListRecursive(kLocationsFolder, ".json")) {
        try {
            locations.push_back(engine::LoadData<Location>(assets, path));
        } catch (const std::exception& error) {
            engine::Log::Error("[CurrentLocationManager] {}", error.what());
        }
    }
    return locations;
}

}  // namespace greyfen
