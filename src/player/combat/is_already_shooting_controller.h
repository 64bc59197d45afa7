#pragma once

#include "engine/animation/state_behaviour.h"

namespace greyfen {

/// Carried by the hands' shot states: entering one tells the animator that the character is already shooting.
class IsAlreadyShootingController final : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator) const override;
};

}  // namespace greyfen
