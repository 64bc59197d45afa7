#pragma once

#include "core/saves/session_data.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/record_schema.h"
#include "model/items/item.h"
#include "model/items/wearable_item.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

/// A character class preset, authored under "classes/": its starting numbers, name, description and the
/// items a new character of the class carries and wears.
class ClassData : public engine::DataAsset {
public:
    /// One starting stack of the bag.
    struct ItemCount {
        std::shared_ptr<const greyfen::Item> Item;
        int Count = 1;

        static void Describe(engine::RecordSchema<ItemCount>& schema) {
            schema.Required("Item", &ItemCount::Item);
            schema.Optional("Count", &ItemCount::Count);
        }
    };

    static void Describe(engine::RecordSchema<ClassData>& schema);

    static constexpr std::string_view kFolder = "classes";

    /// The starting numbers, authored with the keys of the stored record's "stats".
    SessionData::Stats stats;
    std::string className;         ///< the key word of the class's texts, and the start of its default names
    std::string classDescription;  ///< authored description; the panel shows the localised texts
    std::vector<ItemCount> inventory;
    /// Worn at the start; an entry may be null (authored as null) and is then skipped.
    std::vector<std::shared_ptr<const WearableItem>> equipment;

    /// Every class of the folder, in path order; a file that does not load is an error line and left out.
    static std::vector<std::shared_ptr<const ClassData>> LoadAll(engine::AssetStore& assets);
};

}  // namespace greyfen
