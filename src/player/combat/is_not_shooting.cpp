/*
 * Clears the animator's IsAlreadyShooting flag whenever its state is entered.
 */
#include "player/combat/is_not_shooting.h"

#include "engine/animation/animator.h"

namespace greyfen {

void IsNotShooting::OnStateEnter(engine::Animator& animator) const { animator.SetBool("IsAlreadyShooting", false); }

}  // namespace greyfen
