#pragma once

#include "engine/assets/data_asset.h"
#include "engine/assets/record_schema.h"

#include <string>

namespace greyfen {

/// One sector location of the world.
class Location : public engine::DataAsset {
public:
    static void Describe(engine::RecordSchema<Location>& schema) {
        schema.Required("namekey", &Location::namekey);
        schema.Optional("musicNamekey", &Location::musicNamekey);
    }

    std::string namekey;       ///< the location key, "Sector_13"; "BarScene" for the bar hub
    std::string musicNamekey;  ///< the name of the location's music track
};

}  // namespace greyfen
