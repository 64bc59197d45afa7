#pragma once

#include "engine/scene/schema.h"
#include "world/units/entity.h"

namespace greyfen {

/// A non-player unit: bots, stalkers, traders, zombies and mutants. For now it is a unit with its stat block
/// and network view; the creatures' behaviour comes with them.
class NPC : public Entity {
public:
    static void Describe(engine::Schema<NPC>& schema) { schema.Inherit<Entity>(); }

    /// The level of its stat block, truncated; 0 without one.
    int LevelNumber() const;
    /// Whether this client drives it: offline, or when its network view is this client's.
    bool IsMine() const;

protected:
    /// Takes the stat block on its object when none is set.
    void OnCreate() override;
};

}  // namespace greyfen
