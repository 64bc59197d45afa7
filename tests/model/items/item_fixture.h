#pragma once

#include "app/component_types.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "model/items/item.h"

#include <memory>
#include <string>

namespace testing_support {

/// A content folder of item files and a store that reads them with the game's item types.
class ItemContent {
public:
    ItemContent() {
        greyfen::RegisterGameDataAssets(registry);
        engine::RegisterEngineAssets(store);
        registry.InstallLoader(store);
    }

    void Write(const std::string& path, const std::string& json) const { folder.Write(path, json); }

    /// The template of a file.
    template <class T = greyfen::Item>
    std::shared_ptr<const T> Load(const std::string& path) {
        return engine::LoadData<T>(store, path);
    }

    /// A live copy of a file's template, of its own class.
    template <class T = greyfen::Item>
    std::shared_ptr<T> Copy(const std::string& path) {
        return std::dynamic_pointer_cast<T>(Load(path)->GetCopy());
    }

    ContentFolder folder;
    engine::AssetStore store{folder.Root()};
    engine::DataAssetRegistry registry;
};

}  // namespace testing_support
