#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace engine {
class Animator;
class NetworkView;
}  // namespace engine

namespace greyfen {

/// The local character's stun: for its duration the character cannot move, turn or shoot.
class HumanStunnedComponent : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    /// Starts a stun unless one runs.
    void GetStunned(float duration);
    /// The same, only when the hit character's view is this client's.
    void GetStunnedRPC(float duration, const engine::NetworkView* hitCharacter);
    bool IsStunned() const { return stunned; }

    static void Describe(engine::Schema<HumanStunnedComponent>& schema);

protected:
    /// A stun cut short by hiding gives the character back its moves.
    void OnDisable() override;

private:
    engine::Routine Stun(float duration);
    void Allow(bool allowed);

    engine::RoutineHandle stunRoutine;
    bool stunned = false;
};

}  // namespace greyfen
