#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

class Character;

/// The overhead label of a unit: its name, its level coloured by the level's rarity, and its faction.
class EntityInfoLabel : public engine::Component {
public:
    static void Describe(engine::Schema<EntityInfoLabel>& schema);

    /// Writes the texts for a player character: offline its name and level (the faction text stays); in a
    /// room blank name and level, which the character's own online label shows.
    void SetText(Character& character);

    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> factionText;
    /// The character to show when enabled, when authored.
    engine::Ref<Character> character;

protected:
    void OnEnable() override;
};

}  // namespace greyfen
