/*
 * Decides each late frame which way a doll faces and whether its upper body turns toward the aim
 * point. LateUpdate refreshes the direction, applies the facing and runs AimStep, which settles
 * the two flags UseAim and inMove and then passes the aim point to each tracked part. In a room
 * the owner's client works out the flags and sends changes, while the other clients copy the last
 * values received.
 */
#include "player/aim/human_aim.h"

#include "engine/animation/two_bone_ik.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "player/aim/aim_object.h"
#include "player/aim/aim_target.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <cmath>

namespace greyfen {
namespace {

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

}  // namespace

void HumanAim::OnCreate() {
    // A doll placed inside a character finds its character and the character's aim point by itself.
    if (!_character) _character = Owner().GetComponentInParent<Character>();
    if (!target)
        if (engine::SceneObject* parent = Owner().Parent()) target = parent->GetComponentInChildren<AimTarget>(true);
    // Each part needs its controller before it turns, because AimObject::Rotate measures from the
    // controller's position and rotation.
    for (auto& part : trackedObjects)
        if (auto* tracked = part.Get()) tracked->Init(*this);
    view = Owner().GetComponentInParent<engine::NetworkView>();
}

void HumanAim::SetCanRotate(bool value) {
    _canRotate = value;
    if (!value) {
        SetToDefault();
        // Set after the rest tweens start; their updates read it and stop moving the parts to
        // their follow objects. Allowing rotation again only clears it, and the next
        // AimObject::Rotate kills the tween.
        isDefaulted = true;
    } else {
        isDefaulted = false;
    }
}

void HumanAim::SetToDefault() {
    for (auto& part : trackedObjects)
        if (auto* tracked = part.Get()) tracked->RotateToDefault(*this);
}

void HumanAim::Flip(bool right) {
    glm::vec2 scale = Owner().LocalScale();
    // Taking the absolute value first makes repeated calls harmless: 0.5 and -0.5 both become -0.5
    // when facing left.
    scale.x = right ? std::fabs(scale.x) : -std::fabs(scale.x);
    Owner().SetLocalScale(scale);
    for (auto& handle : defaultLeft)
        if (auto* ik = handle.Get()) ik->SetFlipped(right);
    for (auto& handle : defaultRight)
        if (auto* ik = handle.Get()) ik->SetFlipped(!right);
}

void HumanAim::LateUpdate() {
    const AimTarget* aimPoint = target.Get();
    if (aimPoint) dirVector = aimPoint->Owner().Position() - Owner().Position();
    // A dead player's own doll keeps its facing; every other humanoid still turns.
    const PlayerStats* stats = PlayerStats::Instance();
    const Character* character = _character.Get();
    const bool frozen = stats && stats->IsDead && character && character == PlayerFactory::LocalCharacter();
    // This applies the facing found in the previous late frame, since isRight is updated further
    // down. While frozen, cachedRotation stays as it is, so a pending flip is made once the freeze
    // ends.
    if (isRight != cachedRotation && !frozen) {
        Flip(isRight);
        cachedRotation = isRight;
    }
    const float squared = dirVector.x * dirVector.x + dirVector.y * dirVector.y;
    // A direction of almost no length keeps the old facing and avoids a division by zero. A point
    // straight above has x = 0 and counts as left.
    if (squared >= 1e-10f) isRight = dirVector.x / std::sqrt(squared) > 0;
    if (IsAimEnabled) AimStep();
}

void HumanAim::AimStep() {
    if (!IsBot) {
        const bool online = InRoom();
        engine::NetworkView* own = view.Get();
        // Offline, or without a network view, the body counts as this client's own.
        if (!online || !own || own->IsMine()) {
            const Character* character = _character.Get();
            const glm::vec2 move = character ? glm::vec2(character->moveVector) : glm::vec2{0, 0};
            // A move of (0.2, 0.2) has length 0.28 and does not count as walking; (0.4, 0) does.
            // Without needTrashHold the flag is false.
            inMove = needTrashHold && std::hypot(move.x, move.y) >= kMoveThreshold;
            if (online && own) {
                // Compared with the last value received, so an unchanged flag sends nothing; the
                // Sync handler stores the new value, which ends the sending.
                if (inMove != isOnlinePlayerInMove)
                    own->Call("SyncIsOnlinePlayerInMove", engine::protocol::CallTarget::all, inMove);
                if (UseAim != isOnlinePlayerAim)
                    own->Call("SyncIsOnlinePlayerUseAim", engine::protocol::CallTarget::all, UseAim);
            }
        } else {
            inMove = isOnlinePlayerInMove;
            UseAim = isOnlinePlayerAim;
        }
    }
    // With both flags off the parts keep their current rotation; they are not returned to rest
    // here.
    if (!UseAim && !inMove) return;
    const AimTarget* aimPoint = target.Get();
    if (!aimPoint || !CanRotate()) return;
    for (auto& part : trackedObjects)
        if (auto* tracked = part.Get()) tracked->Rotate(*aimPoint);
}

void HumanAim::SyncIsOnlinePlayerInMove(bool value, const engine::CallInfo& info) {
    // A call from anyone but the body's owner is dropped, so other clients cannot change its
    // flags.
    if (!engine::SentByOwner(info)) return;
    isOnlinePlayerInMove = value;
    inMove = value;
}

void HumanAim::SyncIsOnlinePlayerUseAim(bool value, const engine::CallInfo& info) {
    if (!engine::SentByOwner(info)) return;
    isOnlinePlayerAim = value;
    UseAim = value;
}

void HumanAim::Describe(engine::Schema<HumanAim>& schema) {
    schema.Optional("_character", &HumanAim::_character);
    schema.Optional("UseAim", &HumanAim::UseAim);
    schema.Optional("needTrashHold", &HumanAim::needTrashHold);
    schema.Optional("IsBot", &HumanAim::IsBot);
    schema.Optional("trackedObjects", &HumanAim::trackedObjects);
    schema.Optional("defaultRight", &HumanAim::defaultRight);
    schema.Optional("defaultLeft", &HumanAim::defaultLeft);
    schema.Optional("target", &HumanAim::target);
    schema.Optional("IsAimEnabled", &HumanAim::IsAimEnabled);
    // These names must match the strings that AimStep passes to Call.
    schema.Remote("SyncIsOnlinePlayerInMove", &HumanAim::SyncIsOnlinePlayerInMove);
    schema.Remote("SyncIsOnlinePlayerUseAim", &HumanAim::SyncIsOnlinePlayerUseAim);
}

}  // namespace greyfen
