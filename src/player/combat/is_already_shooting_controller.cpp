/*
 * Raises the animator's IsAlreadyShooting flag on entering a state; the flag outlasts that state.
 */
#include "player/combat/is_already_shooting_controller.h"

#include "engine/animation/animator.h"

namespace greyfen {

void IsAlreadyShootingController::OnStateEnter(engine::Animator& animator) const {
    animator.SetBool("IsAlreadyShooting", true);
}

}  // namespace greyfen
