#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace engine {
class Animator;
}

namespace greyfen {

/// Marks a zombie: its animator poses, and its living body that cannot be looted.
class ZombieNPC : public engine::Component {
public:
    static void Describe(engine::Schema<ZombieNPC>& schema);

    engine::Ref<engine::Animator> animator;

protected:
    /// Poses the animator as a zombie's and locks the equipment, unless the NPC is already dead (a late
    /// joiner's copy, whose death call came before this start): its body stays lootable.
    void Start() override;
};

}  // namespace greyfen
