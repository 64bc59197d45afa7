#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "world/locations/location.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
}

namespace greyfen {

class Character;

/// Knows the location the player is in and the one before; one instance is kept across scene loads (the
/// game scene holds it), none in the menu. A second one destroys itself and leaves the first as it is.
class CurrentLocationManager final : public engine::Component {
public:
    static void Describe(engine::Schema<CurrentLocationManager>&) {}

    /// The first location: the one a character without a known sector stands in.
    static constexpr std::string_view kFirstLocation = "Sector_13";
    /// The folder of the location records.
    static constexpr std::string_view kLocationsFolder = "configs/locations";

    /// The one location manager, or nullptr.
    static CurrentLocationManager* Instance() { return instance_.Get(); }

    std::shared_ptr<const Location> CurrentLocation;
    std::shared_ptr<const Location> PreviosLocation;
    std::vector<std::shared_ptr<const Location>> AllLocations;
    std::vector<std::shared_ptr<const Location>> VisitedLocations;
    /// Set by a warp point just before it changes the scene; cleared by the next placement.
    bool HasMovedByWarpPoint = false;
    /// Set when the bar hub's connection timed out and the sector was reloaded offline.
    bool LostConnection = false;

    /// The previous location takes the current one, the location becomes current, its key is written into
    /// the current record's CurrentSector and the record is saved (which writes nothing without a local
    /// character).
    void SetCurrentLocation(std::shared_ptr<const Location> location);
    /// The scene name of a location key: the key without "_"; nothing gives nothing.
    static std::optional<std::string> GetSectorNameForSceneChange(std::optional<std::string_view> sectorName);
    /// The first location whose key is exactly the name, or nullptr.
    std::shared_ptr<const Location> GetLocationByName(std::string_view name) const;
    /// Places the local character 1000 ms from now: at the warp point that leads back to the previous location
    /// when it came through one, else at the current location's save zone. The argument is not used.
    void TeleportPlayerToSpawn(Character* character);

    /// Every location record of the folder, in path order; a record that does not load is an error line and
    /// is left out.
    static std::vector<std::shared_ptr<const Location>> LoadLocations(engine::AssetStore& assets);

protected:
    void Inject(engine::Container& context) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> PlaceAfterSpawn();

    engine::AssetStore* assets_ = nullptr;
    bool duplicate_ = false;
    /// Took over from the manager of a scene being unloaded, with its locations.
    bool tookOver_ = false;
    static inline engine::Ref<CurrentLocationManager> instance_;
};

}  // namespace greyfen
