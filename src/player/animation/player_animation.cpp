/*
 * Drives the player's animator and the things tied to it: the item shown in the hand, the weapon
 * sprites, the limits on aiming and the step sounds. Most setters only write one animator
 * parameter and do nothing without an animator. Using an item is a longer path:
 * SetIsConsumingToTrue saves the pelvis window, stops the aim and shows the item, and
 * SetIsConsumingToFalse undoes this. In a room the hand item is shown and hidden through remote
 * calls, otherwise directly.
 */
#include "player/animation/player_animation.h"

#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/sound/sound_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "player/aim/aim_object.h"
#include "player/aim/human_aim.h"
#include "player/appearance/simple_customize.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"

#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace greyfen {

// OnCanShoot ends the use of an item, so SetIsConsumingToFalse can also run when nothing is being
// consumed. OnDisable must remove the same two handlers.
void PlayerAnimation::OnEnable() {
    GlobalEvents::OnUse.Add(this, &PlayerAnimation::PlayUseAnim);
    GlobalEvents::OnCanShoot.Add(this, &PlayerAnimation::SetIsConsumingToFalse);
}

void PlayerAnimation::OnDisable() {
    GlobalEvents::OnUse.Remove(this, &PlayerAnimation::PlayUseAnim);
    GlobalEvents::OnCanShoot.Remove(this, &PlayerAnimation::SetIsConsumingToFalse);
}

void PlayerAnimation::Start() {
    GetAnimator();
    if (!character) character = Owner().GetComponentInParent<Character>();
    if (!humanAim) humanAim = Owner().GetComponent<HumanAim>();
    // Needs the character found just above, since the tool is taken from it.
    if (!activeTool)
        if (auto* own = character.Get()) activeTool = own->ActiveTool;
    if (!pv) pv = Owner().GetComponentInParent<engine::NetworkView>();
    // The ground of the location the character stands in; the record's stored sector only while none is current.
    std::optional<std::string> location;
    if (const CurrentLocationManager* locations = CurrentLocationManager::Instance();
        locations && locations->CurrentLocation)
        location = locations->CurrentLocation->namekey;
    else if (const auto record = LoadResources::CurrentSessionData(); record && record->CurrentSector)
        location = *record->CurrentSector;
    // Decided once at start. An empty location equals no name, so without a location or stored
    // sector the ground is not concrete.
    isOnConcrete = location == kConcreteLocation;
}

// Looks on this object first, then below it, and keeps what it finds. It may still return null,
// which callers check.
engine::Animator* PlayerAnimation::GetAnimator() {
    if (!Animator) {
        if (auto* own = Owner().GetComponent<engine::Animator>())
            Animator = own;
        else if (auto* below = Owner().GetComponentInChildren<engine::Animator>(true))
            Animator = below;
    }
    return Animator.Get();
}

// Also tells callers that pv is set: they call through it without another check.
bool PlayerAnimation::Online() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom() && pv;
}

void PlayerAnimation::SetShoot(bool isShooting, int fireRate) {
    auto* animator = GetAnimator();
    if (!animator) return;
    // The cast comes before the division, so a rate that is not a multiple of the unit keeps its
    // fraction.
    animator->SetFloat("FireRate", static_cast<float>(fireRate) / kFireRateUnit);
    animator->SetBool("IsShooting", isShooting);
    animator->SetInt("RandomIndex", engine::Random::Shared().Range(0, 2));
}

void PlayerAnimation::SetRecoilForce(int force) {
    if (auto* animator = GetAnimator()) animator->SetInt("RecoilForce", force);
}

void PlayerAnimation::SetReload(const Weapon* weapon) {
    auto* animator = GetAnimator();
    if (!weapon || !animator) return;
    // The two weapon kinds have their own triggers; a weapon of neither kind, or a null one, sets
    // none.
    if (dynamic_cast<const MainWeapon*>(weapon))
        animator->SetTrigger("Reload");
    else if (dynamic_cast<const AdditiveWeapon*>(weapon))
        animator->SetTrigger("AdditiveReload");
}

void PlayerAnimation::SetIsAiming(bool value) {
    if (auto* animator = GetAnimator()) animator->SetBool("IsAiming", value);
}

void PlayerAnimation::TriggerShoot() {
    if (auto* animator = GetAnimator()) animator->SetTrigger("Shoot");
}

void PlayerAnimation::PlayUseAnim() {
    if (auto* animator = GetAnimator()) animator->SetTrigger("Heal");
}

void PlayerAnimation::SetIsConsumingToTrue(std::shared_ptr<Item> item) {
    IsUninterrubtableAnimationPlaying = true;
    const auto* usable = dynamic_cast<const UsableItem*>(item.get());
    if (!usable) return;
    // The raw pointer usable stays valid after the move, because consumedItem now holds the item
    // it points to.
    consumedItem = std::move(item);
    if (auto* pelvis = pelvisAim.Get()) {
        // The window must be read before SetAlmostNoRotation replaces it with {-10, 5}, or the end
        // of the use would have nothing wider to restore.
        previousAngleLimiter = pelvis->GetCurrentAngleLimieter();
        pelvis->SetAlmostNoRotation();
    }
    // Sends the tracked parts back to rest and blocks turning until SetIsConsumingToFalse allows
    // it.
    if (auto* aim = humanAim.Get()) aim->SetCanRotate(false);
    if (Online()) {
        // In a room the sprites are left to SyncUseAnim, so that clients showing this body change
        // them by the same code. Only the item's id travels.
        pv->Call("SyncUseAnim", engine::protocol::CallTarget::all, consumedItem->ID());
    } else {
        ShowItemInHand(*consumedItem);
        SetWeaponSprites(false);
    }
    IsConsuming = true;
    auto* animator = GetAnimator();
    if (!animator) return;
    animator->SetBool("IsConsuming", true);
    const int useIndex = static_cast<int>(usable->UsableItemType);
    // A type outside 0 to 3, such as 4, leaves the previous UseIndex in the animator.
    if (useIndex >= 0 && useIndex <= 3) animator->SetInt("UseIndex", useIndex);
}

void PlayerAnimation::SetIsConsumingToFalse() {
    if (auto* aim = humanAim.Get()) aim->SetCanRotate(true);
    // A window of {0, 0} stands for nothing saved, so the pelvis then keeps its present limits.
    if (auto* pelvis = pelvisAim.Get(); pelvis && (previousAngleLimiter.x != 0 || previousAngleLimiter.y != 0))
        pelvis->SetAngleLimiter(previousAngleLimiter.x, previousAngleLimiter.y);
    const Character* local = PlayerFactory::LocalCharacter();
    const ActiveTool* tool = local ? local->ActiveTool.Get() : nullptr;
    // The weapon sprites return only if the local player's tool holds an item, and that item is
    // not a detector.
    if (tool && tool->GetItem() && !dynamic_cast<const Detector*>(tool->GetItem().get())) SetWeaponSprites(true);
    const auto* hand = consumableItemSprite.Get();
    // The sprite itself marks that an item is on show. With an empty hand no cancel call is sent,
    // which matters because OnCanShoot may come without a use.
    if (hand && hand->GetSprite()) {
        if (Online())
            pv->Call("SyncCancelUseAnim", engine::protocol::CallTarget::all);
        else
            HideItemInHand();
    }
    consumedItem.reset();
    IsConsuming = false;
    if (auto* animator = GetAnimator()) animator->SetBool("IsConsuming", false);
    IsUninterrubtableAnimationPlaying = false;
}

void PlayerAnimation::SyncUseAnim(const std::string& itemId, const engine::CallInfo& info) {
    // Only the body's owner may change what its hand shows; calls from other senders are ignored.
    if (!engine::SentByOwner(info)) return;
    const auto item = ItemDatabase::GetItemCopy(itemId);
    if (!item) return;  // an id that names no item shows nothing
    ShowItemInHand(*item);
    SetWeaponSprites(false);
}

void PlayerAnimation::SyncCancelUseAnim(const engine::CallInfo& info) {
    if (!engine::SentByOwner(info)) return;
    HideItemInHand();
    SetWeaponSprites(true);
}

void PlayerAnimation::ShowItemInHand(const Item& item) {
    auto* hand = consumableItemSprite.Get();
    if (!hand) return;
    hand->SetSprite(item.Icon());
    hand->SetEnabled(true);
}

void PlayerAnimation::HideItemInHand() {
    auto* hand = consumableItemSprite.Get();
    if (!hand) return;
    hand->SetEnabled(false);
    // Disabling the renderer is not enough: SetIsConsumingToFalse checks the sprite, and one left
    // here would make it cancel again.
    hand->SetSprite(nullptr);
}

void PlayerAnimation::SetWeaponSprites(bool shown) {
    if (auto* doll = weaponController.Get()) doll->SetWeaponSpritesShown(shown);
}

void PlayerAnimation::SetStunAnimation(bool value) {
    if (auto* animator = GetAnimator()) animator->SetBool("IsStunned", value);
}

void PlayerAnimation::PlayerReadingAnimation() {
    if (auto* animator = GetAnimator()) animator->SetBool("IsReading", true);
}

void PlayerAnimation::SetGlobalMapTrue() {
    if (auto* animator = GetAnimator()) animator->SetBool("IsGlobalMap", true);
}

void PlayerAnimation::SetGlobalMapFalse() {
    if (auto* animator = GetAnimator()) animator->SetBool("IsGlobalMap", false);
}

std::string PlayerAnimation::StepSoundName() const {
    auto& random = engine::Random::Shared();
    // Concrete wins over wood when both flags are set. A draw of 3 gives "StoneStepMD-003"; the
    // fixed zeros suit numbers of one digit.
    if (isOnConcrete) return fmt::format("StoneStepMD-00{}", random.Range(1, 7));
    if (IsOnWood) return fmt::format("WoodenStep_{}", random.Range(0, 2));
    return fmt::format("Steps{}", random.Range(0, 3));
}

void PlayerAnimation::PlayStep() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    // In a room another player's body stops here, so it neither plays the sound nor raises OnStep.
    // Offline the step goes through.
    if (rooms && rooms->InRoom() && pv && !pv->IsMine()) return;
    const Character* own = character.Get();
    const glm::vec2 at = own ? own->Owner().Position() : Owner().Position();
    SoundManager::PlaySoundWithLocation(StepSoundName(), {at.x, at.y, 0});
    OnStep.Raise(-0.1f);
}

// Raises the same event as PlayStep, but without a sound and without asking who owns the body.
void PlayerAnimation::InvokeOnStep() { OnStep.Raise(-0.1f); }

void PlayerAnimation::FlipLeftArm() {
    // Toggles the present state, so two calls cancel out. HumanAim::Flip instead sets the state
    // from the facing, and replaces this one if it handles the same solver.
    if (auto* arm = leftArm.Get()) arm->SetFlipped(!arm->Flipped());
}

void PlayerAnimation::FlipRightArm() {
    if (auto* arm = rightArm.Get()) arm->SetFlipped(!arm->Flipped());
}

void PlayerAnimation::Describe(engine::Schema<PlayerAnimation>& schema) {
    schema.Optional("Animator", &PlayerAnimation::Animator);
    schema.Optional("consumableItemSprite", &PlayerAnimation::consumableItemSprite);
    schema.Optional("weaponController", &PlayerAnimation::weaponController);
    schema.Optional("leftArm", &PlayerAnimation::leftArm);
    schema.Optional("rightArm", &PlayerAnimation::rightArm);
    schema.Optional("pelvisAim", &PlayerAnimation::pelvisAim);
    schema.Optional("activeTool", &PlayerAnimation::activeTool);
    schema.Optional("humanAim", &PlayerAnimation::humanAim);
    schema.Optional("character", &PlayerAnimation::character);
    schema.Action("PlayStep", &PlayerAnimation::PlayStep);
    schema.Action("InvokeOnStep", &PlayerAnimation::InvokeOnStep);
    schema.Action("TriggerShoot", &PlayerAnimation::TriggerShoot);
    schema.Action("PlayerReadingAnimation", &PlayerAnimation::PlayerReadingAnimation);
    schema.Action("FlipLeftArm", &PlayerAnimation::FlipLeftArm);
    schema.Action("FlipRightArm", &PlayerAnimation::FlipRightArm);
    schema.Action("SetGlobalMapTrue", &PlayerAnimation::SetGlobalMapTrue);
    schema.Action("SetGlobalMapFalse", &PlayerAnimation::SetGlobalMapFalse);
    // The remote names must equal the strings passed to pv->Call, or the hand item would not reach
    // the other clients.
    schema.Remote("SyncUseAnim", &PlayerAnimation::SyncUseAnim);
    schema.Remote("SyncCancelUseAnim", &PlayerAnimation::SyncCancelUseAnim);
}

}  // namespace greyfen
