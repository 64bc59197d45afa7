#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace engine {
class Animator;
}

namespace greyfen {

/// Marks a zombie: its animator poses and its living body that cannot be looted.
class ZombieNPC : public engine::Component {
public:
    static void Describe(engine::Schema<ZombieNPC>& schema);

    engine::Ref<engine::Animator> animator;
};

}  // namespace greyfen
