/*
 * Runs the authored animator controller of the hands through holding, firing, reloading and stuns,
 * and checks the state reached and the IsAlreadyShooting flag after each step. The test sets the
 * input parameters but never that flag, so its value has to come from the controller and the
 * registered state hooks.
 */
#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_behaviour.h"
#include "engine/assets/asset_store.h"
#include "player/combat/combat_components.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

/// The hands' authored controller, with the game's state hooks registered as the game does.
class ShootingStateHooksTest : public testing_support::EngineTest {
protected:
    ShootingStateHooksTest() : assets_(GREYFEN_CONTENT_DIR) {
        // The hooks and both loaders are registered before the controller is fetched, since
        // loading it needs them.
        greyfen::RegisterCombatStateBehaviours(engine::StateBehaviourRegistry::Shared());
        engine::AnimationClip::RegisterLoader(assets_);
        engine::AnimatorController::RegisterLoader(assets_);
        hands = &scene_->CreateObject("Hands").AddComponent<engine::Animator>();
        hands->SetController(assets_.Get<engine::AnimatorController>("animations/doll/hands"));
        Frame();
    }

    engine::AssetStore assets_;
    engine::Animator* hands = nullptr;
};

TEST_F(ShootingStateHooksTest, AlreadyShootingFollowsTheShotStates) {
    enum class Step { holdRifle, holdPistol, fire, release, reload, wait, stun, recover };
    const struct {
        Step step;
        const char* state;
        bool alreadyShooting;
    } cases[] = {
        {Step::holdRifle, "Rifle", false},   {Step::fire, "ShotRifle", true},      {Step::release, "Rifle", false},
        {Step::fire, "ShotRifle", true},     {Step::reload, "ReloadRifle", false}, {Step::wait, "Rifle", false},
        {Step::holdPistol, "Pistol", false}, {Step::fire, "ShotPistol", true},     {Step::stun, "Stunned", false},
        {Step::recover, "Pistol", false},    {Step::fire, "ShotPistol", true},     {Step::release, "Pistol", false},
    };
    for (const auto& c : cases) {
        switch (c.step) {
            case Step::holdRifle:
                hands->SetInt("handsCountOnWeapon", 2);
                break;
            case Step::holdPistol:
                hands->SetInt("handsCountOnWeapon", 1);
                break;
            case Step::fire:
                hands->SetBool("IsShooting", true);
                break;
            case Step::release:
                hands->SetBool("IsShooting", false);
                break;
            case Step::reload:
                // Firing is lowered together with the trigger, so that the hands come back to
                // Rifle and not to ShotRifle when the reload ends.
                hands->SetBool("IsShooting", false);
                hands->SetTrigger("Reload");
                break;
            case Step::wait:
                // With the settling time before and after it, 2.5 s pass between the trigger and
                // the check for Rifle.
                Advance(1.5);  // the reload ends
                break;
            case Step::stun:
                // IsShooting stays true here, so the flag's expected fall shows that it follows
                // the state being left and not that parameter.
                hands->SetBool("IsStunned", true);
                break;
            case Step::recover:
                hands->SetBool("IsStunned", false);
                // The fire step's true has lasted through the stun; it is cleared here because the
                // row expects Pistol, not ShotPistol.
                hands->SetBool("IsShooting", false);
                break;
        }
        Advance(0.5);  // the hands settle
        EXPECT_EQ(hands->CurrentState(), c.state) << c.state;
        EXPECT_EQ(hands->GetBool("IsAlreadyShooting"), c.alreadyShooting) << c.state;
    }
}

}  // namespace
