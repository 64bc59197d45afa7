#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <string>
#include <string_view>

namespace greyfen {

/// The colours of the rarities and of the attributes, authored in a template that the scenes place. The
/// latest one created is the one in use.
class ItemRarityColors : public engine::Component {
public:
    engine::Color common, rare, legend, mythical, unique, special, modified;
    engine::Color vitality, strength, intelligence, agility, luck, perception;

    /// The one in use, or nullptr.
    static ItemRarityColors* singleton();
    static void ClearSingleton();

    /// The colour of a rarity by its enumerator name; `common` for any other text.
    engine::Color GetRarityColor(std::string_view r) const;
    /// The fixed code of a rarity ("#008ABA" for "Rare"); "#989898" for any other text. Needs no instance.
    static std::string GetRarityColorHex(std::string_view r);
    /// The colour of an attribute by its enumerator name; `vitality` for any other text.
    engine::Color GetColorPerk(std::string_view r) const;

    static void Describe(engine::Schema<ItemRarityColors>& schema);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace greyfen
