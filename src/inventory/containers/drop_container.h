#pragma once

#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"

namespace greyfen {

/// A loot box: a world container that a spawn zone places in a sector; it may be locked.
class DropContainer : public PlayerContainer {
public:
    static void Describe(engine::Schema<DropContainer>& schema) { schema.Inherit<PlayerContainer>(); }
};

}  // namespace greyfen
