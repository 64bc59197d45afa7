#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class UiText;
}

namespace greyfen {

class Character;
class Entity;

/// The overhead label of a unit: its name, its level coloured by the level's rarity, and its faction.
class EntityInfoLabel : public engine::Component {
public:
    static void Describe(engine::Schema<EntityInfoLabel>& schema);

    /// Writes the three texts for a unit: a notice board keeps them, a trader shows none, an NPC its name,
    /// level and faction; a player character offline its name and level, in a room only the faction (the
    /// character's own online label shows name and level).
    void SetText(Entity& unit);
    /// The same for a player character.
    void SetText(Character& unit);
    /// Empties all three texts (a label taken from the pool for a new unit).
    void Clear();

    engine::Ref<engine::UiText> nameText;
    engine::Ref<engine::UiText> levelText;
    engine::Ref<engine::UiText> factionText;
    /// The character to show when enabled, when authored.
    engine::Ref<Character> character;

protected:
    void OnEnable() override;
};

}  // namespace greyfen
