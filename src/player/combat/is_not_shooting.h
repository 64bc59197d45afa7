#pragma once

#include "engine/animation/state_behaviour.h"

namespace greyfen {

/// Carried by the hands' states that do not shoot: entering one ends the animator's "already shooting".
class IsNotShooting final : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator) const override;
};

}  // namespace greyfen
