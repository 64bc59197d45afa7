#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"

namespace greyfen {

class Character;

/// Spawns the local character and announces it.
class PlayerFactory : public engine::Component {
public:
    /// The local character, or nullptr while none is spawned.
    static Character* LocalCharacter();
    /// Makes a character the local one (nullptr: none) and, for a character, raises OnCharacterCreated.
    static void SetLocalCharacter(Character* character);

    static inline engine::Event<Character*> OnCharacterCreated;
    static inline engine::Event<Character*> OnCharacterDestroyed;

    static void Describe(engine::Schema<PlayerFactory>& schema);
};

}  // namespace greyfen
