#pragma once

#include "engine/assets/record_schema.h"
#include "engine/scene/schema.h"
#include "model/items/craft_parts.h"
#include "model/items/rarity_config.h"

#include <memory>
#include <vector>

namespace greyfen {

/// The craft parts that a modification at the workbench takes, besides the item's own spare parts, for one
/// kind of item of one rarity. Authored with the workbench window.
struct Recipe {
    enum class typeEnum {
        Weapon = 0,
        Cloth = 1,
        Artifact = 2,
        Gadget = 3,
    };

    typeEnum type = typeEnum::Weapon;
    RarityConfig::RarityType quality = RarityConfig::RarityType::Common;
    std::vector<std::shared_ptr<const CraftParts>> listStuff;

    static void Describe(engine::RecordSchema<Recipe>& schema) {
        schema.Required("type", &Recipe::type);
        schema.Required("quality", &Recipe::quality);
        schema.Required("listStuff", &Recipe::listStuff);
    }
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::Recipe::typeEnum> {
    using E = greyfen::Recipe::typeEnum;
    static constexpr const char* typeName = "RecipeType";
    static constexpr std::pair<E, const char*> values[] = {
        {E::Weapon, "Weapon"}, {E::Cloth, "Cloth"}, {E::Artifact, "Artifact"}, {E::Gadget, "Gadget"}};
};
