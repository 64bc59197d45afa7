#pragma once

#include "engine/assets/data_asset.h"
#include "engine/assets/record_schema.h"

#include <string>

namespace greyfen {

/// When the game was built, as the version text shows it.
class BuildInfo : public engine::DataAsset {
public:
    static void Describe(engine::RecordSchema<BuildInfo>& schema) {
        schema.Optional("buildDate", &BuildInfo::buildDate);
    }

    std::string buildDate;
};

}  // namespace greyfen
