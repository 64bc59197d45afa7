#pragma once

#include "engine/assets/data_asset.h"
#include "engine/assets/record_schema.h"
#include "model/items/item.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

/// One sector location of the world, authored under "configs/locations/". Its key names its scene: the key
/// with every "_" removed ("Sector_13" is the scene "Sector13").
class Location : public engine::DataAsset {
public:
    static void Describe(engine::RecordSchema<Location>& schema) {
        schema.Required("namekey", &Location::namekey);
        schema.Optional("musicNamekey", &Location::musicNamekey);
        schema.Optional("locationLevel", &Location::locationLevel);
        schema.Optional("WeaponBox", &Location::WeaponBox);
        schema.Optional("AmmoBox", &Location::AmmoBox);
        schema.Optional("StalkerBox", &Location::StalkerBox);
        schema.Optional("ConsumableBox", &Location::ConsumableBox);
        schema.Optional("DetailBox", &Location::DetailBox);
        schema.Optional("HasSaveZone", &Location::HasSaveZone);
        schema.Optional("SaveZonePosition", &Location::SaveZonePosition);
        schema.Optional("IsAlreadyVisited", &Location::IsAlreadyVisited);
        schema.Optional("LocationGuide", &Location::LocationGuide);
        schema.Optional("mutants", &Location::mutants);
    }

    using ItemList = std::vector<std::shared_ptr<const Item>>;

    std::string namekey;       ///< the location key, "Sector_13"; "BarScene" for the bar hub
    std::string musicNamekey;  ///< the name of the location's music track
    int locationLevel = 0;     ///< danger level
    // What a loot box of each kind may hold here.
    ItemList WeaponBox;
    ItemList AmmoBox;
    ItemList StalkerBox;
    ItemList ConsumableBox;
    ItemList DetailBox;
    bool HasSaveZone = false;
    /// Where a character appears when it does not come through a warp point, and where it is revived.
    glm::vec2 SaveZonePosition{0, 0};
    bool IsAlreadyVisited = false;  ///< visited from the start
    /// The template of the location's guide, whose GuideNPC names the sectors he leads to; empty: none.
    std::string LocationGuide;
    /// The creatures of the location (template paths) that side quests send the player after.
    std::vector<std::string> mutants;

    /// The scene of the location: its key without "_".
    std::string SceneName() const;
};

}  // namespace greyfen
