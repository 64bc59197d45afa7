/*
 * Maps shelter objects to the templates they are built from, and reads what the builder shows of a
 * template from its outline. Load fetches the table of paths, TemplateFor picks one for a stored
 * type and quality, and ShelterChoice::Of describes one path. Gaps come back as a null table, an
 * empty path or default fields, so callers need to test for them.
 */
#include "crafting/shelter/shelter_prefabs.h"

#include "engine/assets/instantiate.h"
#include "engine/render/sprite.h"
#include "engine/services/log.h"

namespace greyfen {

using TypeEnum = ConstructObjectDataContainer::TypeEnum;
using QualityEnum = ConstructObjectDataContainer::QualityEnum;

// Quality matters only for Work: Work with Rare gives rareWorksPrefab and Work with Unique gives
// an empty path, while Bed gives the same template at any quality.
std::string ShelterPrefabs::TemplateFor(TypeEnum type, QualityEnum quality) const {
    switch (type) {
        case TypeEnum::Work:
            switch (quality) {
                case QualityEnum::Common:
                    return commonWorksPrefab;
                case QualityEnum::Rare:
                    return rareWorksPrefab;
                case QualityEnum::Legend:
                    return legendWorksPrefab;
                case QualityEnum::Mythical:
                    return mythicalWorksPrefab;
                default:
                    return {};
            }
        case TypeEnum::Bed:
            return bed;
        case TypeEnum::Door:
            return door;
        // Both kinds share one template, so the path alone does not tell a wall spot from a floor
        // spot.
        case TypeEnum::EmptyWall:
        case TypeEnum::EmptyFloor:
            return emptyConstructObject;
        default:
            return {};
    }
}

std::shared_ptr<const ShelterPrefabs> ShelterPrefabs::Load(engine::AssetStore* assets) {
    if (!assets) return nullptr;
    try {
        return engine::LoadData<ShelterPrefabs>(*assets, kAssetPath);
    } catch (const engine::ContentError& error) {
        engine::Log::Error("[Shelter] the shelter's templates cannot be read: {}", error.what());
        return nullptr;
    }
}

void ShelterPrefabs::Describe(engine::RecordSchema<ShelterPrefabs>& schema) {
    // TemplateFor returns these seven paths unchecked, hence Required; the two lists may be left
    // out.
    schema.Required("commonWorksPrefab", &ShelterPrefabs::commonWorksPrefab);
    schema.Required("rareWorksPrefab", &ShelterPrefabs::rareWorksPrefab);
    schema.Required("legendWorksPrefab", &ShelterPrefabs::legendWorksPrefab);
    schema.Required("mythicalWorksPrefab", &ShelterPrefabs::mythicalWorksPrefab);
    schema.Required("bed", &ShelterPrefabs::bed);
    schema.Required("door", &ShelterPrefabs::door);
    schema.Required("emptyConstructObject", &ShelterPrefabs::emptyConstructObject);
    schema.Optional("FloorObjects", &ShelterPrefabs::FloorObjects);
    schema.Optional("WallObjects", &ShelterPrefabs::WallObjects);
}

ShelterChoice ShelterChoice::Of(const std::string& path, engine::AssetStore* assets) {
    ShelterChoice choice;
    choice.path = path;
    const engine::TemplateOutline outline = engine::Outline(path);
    const engine::TemplateOutline::Component* container = outline.Find<ConstructObjectDataContainer>();
    // The path is already set, so the choice still names its template, with its type left at
    // Empty.
    if (!container) return choice;
    if (const nlohmann::json* name = container->Field("Namekey"); name && name->is_string())
        choice.Namekey = name->get<std::string>();
    // The type is matched by exact name: "Bed" gives TypeEnum::Bed, while "bed" or a number leaves
    // Empty.
    if (const nlohmann::json* type = container->Field("objectType"); type && type->is_string())
        for (const auto& [value, name] : engine::EnumNames<TypeEnum>::values)
            if (type->get<std::string>() == name) choice.type = value;
    if (const nlohmann::json* sprite = container->Field("ObjectSprite"); sprite && sprite->is_string() && assets)
        choice.ObjectSprite = assets->Get<engine::Sprite>(sprite->get<std::string>());
    return choice;
}

}  // namespace greyfen
