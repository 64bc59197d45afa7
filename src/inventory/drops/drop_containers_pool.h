#pragma once

#include "core/pools/object_pool.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"

namespace greyfen {

/// A pool of world containers: the piles of dropped items and the containers of dead creatures' loot.
class DropContainersPool : public ObjectPool<PlayerContainer> {
public:
    static void Describe(engine::Schema<DropContainersPool>&) {}
};

}  // namespace greyfen
