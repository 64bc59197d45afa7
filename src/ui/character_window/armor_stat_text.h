#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/items/item_enums.h"

#include <string>

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

namespace StatsSystem {
class ModifiableStat;
}

/// What the worn gear gives to one stat, and what the artifacts add: the two sums that an armour row shows.
struct WornContribution {
    float worn = 0;
    float art = 0;
};

/// One armour row: the localised stat name and what the worn gear and the artifacts give to it.
class ArmorStatText final : public engine::Component {
public:
    static void Describe(engine::Schema<ArmorStatText>& schema);

    /// Writes the row for the stat from the worn items.
    void UpdateText(const StatsSystem::ModifiableStat& stat, const WornContribution& contribution);
    /// "{0}" with worn, or "{0} <color=green>(+{1})</color>" with worn and art when art is not 0.
    static std::string FormatValue(const WornContribution& contribution);

    engine::Ref<engine::UiText> Text, ValueText;
    engine::Ref<engine::UiImage> Icon;
    StatType Stat = StatType::PhysArmor;
};

}  // namespace greyfen
