/*
 * Runs a ground strike as one timed routine: the indicator circle grows, the collider comes on,
 * and the object destroys itself when the strike time is up. The collider is switched off on
 * enabling, so the trigger callback deals damage only after the routine has switched it on.
 * Outside a room the callback hits the target directly; in a room it goes through remote calls.
 */
#include "npc/attacks/area_attack.h"

#include "core/sound/sound_manager.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "npc/npc_senders.h"
#include "player/character/character.h"

#include <algorithm>

namespace greyfen {

void AreaAttack::Describe(engine::Schema<AreaAttack>& schema) {
    schema.Optional("mainCircleTransform", &AreaAttack::mainCircleTransform);
    schema.Optional("indicationCircleTransform", &AreaAttack::indicationCircleTransform);
    schema.Optional("collider", &AreaAttack::collider);
    schema.Optional("attackSound", &AreaAttack::attackSound);
    // Does not time the strike itself, whose phases are constants. With the default of 1 s, equal
    // to the growth time, whoever waits for it resumes about when the damage begins.
    schema.Optional("Duration", &AreaAttack::duration_);
    schema.Optional("damageType", &AreaAttack::damageType);
    schema.Optional("damage", &AreaAttack::damage);
}

void AreaAttack::OnEnable() {
    // A circle shown from another start step (a lightning's) starts only in the next frame, after a physics step.
    if (engine::Collider* area = collider.Get()) area->SetEnabled(false);
}

void AreaAttack::Start() { StartRoutine(Strike()); }

engine::Routine AreaAttack::Strike() {
    engine::SceneObject* indicator = indicationCircleTransform.Get();
    const glm::vec2 target = mainCircleTransform ? mainCircleTransform->LocalScale() : glm::vec2(1, 1);
    const glm::vec2 start = indicator ? indicator->LocalScale() : target;
    float elapsed = 0;
    while (elapsed < kGrowSeconds) {
        // The raw pointer was taken before the waits, so the reference is tested again each frame
        // in case the circle has gone. Growing from 0.2 to 1, the scale is 0.6 after half a
        // second.
        if (indicator && indicationCircleTransform)
            indicator->SetLocalScale(start + (target - start) * std::clamp(elapsed / kGrowSeconds, 0.0f, 1.0f));
        co_await engine::NextFrame();
        elapsed += engine::Engine::Current().GetTime().deltaTime;
    }
    // The last step in the loop was drawn with less than the full time elapsed, so the exact
    // target size is set here.
    if (indicator && indicationCircleTransform) indicator->SetLocalScale(target);
    if (engine::Collider* area = collider.Get()) area->SetEnabled(true);
    SoundManager::PlaySound(attackSound);
    co_await engine::Seconds(kStrikeSeconds);
    Owner().Destroy();
}

void AreaAttack::OnTriggerEnter(engine::Collider& other) {
    const engine::Collider* area = collider.Get();
    // Ignores contacts reported while the area is off; an attack without a collider reference
    // passes this check.
    if (area && !area->Enabled()) return;
    auto* entity = other.Owner().GetComponent<Entity>();
    if (!entity) return;
    auto* character = dynamic_cast<Character*>(entity);
    auto* npc = character ? nullptr : dynamic_cast<NPC*>(entity);
    if (!character && !npc) return;
    const engine::RoomService* rooms = engine::RoomService::Joined();
    if (!rooms) {
        if (character)
            character->GetDamage(static_cast<float>(damage), damageType);
        else
            npc->NPCGetDamage(static_cast<float>(damage), static_cast<int>(WeaponType::Melee), nullptr);
        return;
    }
    // Every client runs the strike; the master alone hits, once for everyone.
    if (!IsMasterHere()) return;
    // The remote call goes through the target's own view, so a target without one takes no damage
    // in a room.
    engine::NetworkView* view = entity->View();
    if (!view) return;
    if (character)
        view->Call("GetDamageRPC", engine::protocol::CallTarget::all, damage, static_cast<int>(damageType));
    else
        view->Call("NPCGetDamageRPC", engine::protocol::CallTarget::all, static_cast<float>(damage), -1);
}

}  // namespace greyfen
