#pragma once

#include "engine/scene/schema.h"
#include "world/units/entity.h"

#include <glm/vec2.hpp>

namespace engine {
struct CallInfo;
}

namespace greyfen {

/// A non-player unit: bots, stalkers, traders, zombies and mutants. For now it is a unit with its stat block
/// and network view; the creatures' behaviour comes with them.
class NPC : public Entity {
public:
    static void Describe(engine::Schema<NPC>& schema);

    /// The offline hit: the hitter is remembered and health falls by the damage less the physical armour (a
    /// result below 0 counts as 1). The creatures' armour rolls and stuns come with them.
    virtual void NPCGetDamage(float damage, int weaponType, Entity* lastHittedEntity);
    /// "NPCGetDamageRPC", on every copy: the same hit from the player of that number.
    void NPCGetDamageRPC(float damage, int shooterNumber, const engine::CallInfo& info);
    /// Moves the unit by the offset over one second.
    void PushBack(glm::vec2 offset);
    /// Seconds that a push lasts.
    static constexpr float kPushSeconds = 1;

    /// The level of its stat block, truncated; 0 without one.
    int LevelNumber() const;
    /// Whether this client drives it: offline, or when its network view is this client's.
    bool IsMine() const;

protected:
    /// Takes the stat block on its object when none is set.
    void OnCreate() override;

private:
    void TakeHit(float damage);
    engine::Routine Push(glm::vec2 offset);
    engine::RoutineHandle pushRoutine;
};

}  // namespace greyfen
