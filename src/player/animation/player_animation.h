#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {
class Animator;
class NetworkView;
class SpriteRenderer;
class TwoBoneIk;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class ActiveTool;
class AimObject;
class Character;
class HumanAim;
class Item;
class SimpleCustomize;
class Weapon;

/// Drives the character's animator: shooting, reloads, item uses, reading, the travel map and footsteps.
class PlayerAnimation : public engine::Component {
public:
    /// Raised by every footstep.
    engine::Event<float> OnStep;
    /// An emote or a use animation is playing.
    bool IsUninterrubtableAnimationPlaying = false;
    /// The use animation is playing (the animator's "IsConsuming").
    bool IsConsuming = false;
    /// Set by the watch tower: steps sound of wood.
    bool IsOnWood = false;

    engine::Ref<engine::Animator> Animator;
    /// Shows a used item's icon in the hand.
    engine::Ref<engine::SpriteRenderer> consumableItemSprite;
    /// The doll whose weapon object is hidden during a use.
    engine::Ref<SimpleCustomize> weaponController;
    engine::Ref<engine::TwoBoneIk> leftArm;
    engine::Ref<engine::TwoBoneIk> rightArm;
    engine::Ref<AimObject> pelvisAim;
    /// The pelvis window saved during a use.
    glm::vec2 previousAngleLimiter{0, 0};
    engine::Ref<ActiveTool> activeTool;
    engine::Ref<HumanAim> humanAim;
    engine::Ref<Character> character;
    /// Steps sound of stone (the bar hub).
    bool isOnConcrete = false;

    /// Fire rate 750 plays the shot clips at their authored speed.
    static constexpr float kFireRateUnit = 750;
    /// The location whose ground is stone: the bar hub.
    static constexpr const char* kConcreteLocation = "BarScene";

    void SetShoot(bool isShooting, int fireRate);
    void SetRecoilForce(int force);
    /// "Reload" for a main weapon, "AdditiveReload" for an additive one; nothing for none.
    void SetReload(const Weapon* weapon);
    void SetIsAiming(bool value);
    void TriggerShoot();
    /// Trigger "Heal"; listens to the use button while enabled.
    void PlayUseAnim();
    /// Begins the use animation with the item.
    void SetIsConsumingToTrue(std::shared_ptr<Item> item);
    /// Ends it; listens to the can-shoot event while enabled.
    void SetIsConsumingToFalse();
    /// Remote calls of the character's owner.
    void SyncUseAnim(const std::string& itemId, const engine::CallInfo& info);
    void SyncCancelUseAnim(const engine::CallInfo& info);
    void SetStunAnimation(bool value);
    void PlayerReadingAnimation();
    void SetGlobalMapTrue();
    void SetGlobalMapFalse();
    /// A footstep of the animation: its sound at the character, then OnStep.
    void PlayStep();
    void InvokeOnStep();
    void FlipLeftArm();
    void FlipRightArm();

    /// The animator that it drives: the authored one, else its object's, else the first below it.
    engine::Animator* GetAnimator();

    /// The name of the step sound for the ground under the character.
    std::string StepSoundName() const;

    static void Describe(engine::Schema<PlayerAnimation>& schema);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowItemInHand(const Item& item);
    void HideItemInHand();
    void SetWeaponSprites(bool shown);
    bool Online() const;

    std::shared_ptr<Item> consumedItem;
    engine::Ref<engine::NetworkView> pv;
};

}  // namespace greyfen
