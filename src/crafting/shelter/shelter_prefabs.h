#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "engine/assets/data_asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetStore;
struct Sprite;
}  // namespace engine

namespace greyfen {

/// The templates of the shelter's objects: the workbench of each quality, the bed, the door and the free
/// spot, and the lists that the builder offers on a floor or a wall spot. Every value is a template path.
class ShelterPrefabs : public engine::DataAsset {
public:
    static constexpr std::string_view kAssetPath = "shelter/ShelterPrefabs.json";

    std::string commonWorksPrefab;
    std::string rareWorksPrefab;
    std::string legendWorksPrefab;
    std::string mythicalWorksPrefab;
    std::string bed;
    std::string door;
    std::string emptyConstructObject;
    std::vector<std::string> FloorObjects;
    std::vector<std::string> WallObjects;

    /// The template that a stored record is rebuilt from; empty for a type or quality without one.
    std::string TemplateFor(ConstructObjectDataContainer::TypeEnum type,
                            ConstructObjectDataContainer::QualityEnum quality) const;

    /// The asset from the store; none, with an error line, when it cannot be read.
    static std::shared_ptr<const ShelterPrefabs> Load(engine::AssetStore* assets);

    static void Describe(engine::RecordSchema<ShelterPrefabs>& schema);
};

/// What the builder shows of a template without building it: the fields authored on its object container.
struct ShelterChoice {
    std::string path;
    std::string Namekey;
    ConstructObjectDataContainer::TypeEnum type = ConstructObjectDataContainer::TypeEnum::Empty;
    std::shared_ptr<const engine::Sprite> ObjectSprite;

    /// Read from the template's outline; a template whose root has no object container gives a choice
    /// without name or picture.
    static ShelterChoice Of(const std::string& path, engine::AssetStore* assets);
};

}  // namespace greyfen
