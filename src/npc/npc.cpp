#include "npc/npc.h"

#include "core/helpers/rounding.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "npc/npc_stats.h"
#include "npc/spawn/spawn_zone.h"
#include "player/stats/base_stats.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <cmath>

namespace greyfen {

void NPC::Describe(engine::Schema<NPC>& schema) {
    schema.Inherit<Entity>();
    schema.Optional("bloodSpillEffect", &NPC::bloodSpillEffect);
    schema.Optional("Portret", &NPC::Portret);
    schema.Optional("DeathSound", &NPC::DeathSound);
    schema.Optional("IsStalker", &NPC::IsStalker);
    schema.Optional("IsEnabled", &NPC::IsEnabled);
    schema.Optional("Damage", &NPC::Damage);
    schema.Optional("IsDead", &NPC::IsDead);
    schema.Optional("IsLimping", &NPC::IsLimping);
    schema.Optional("DoNotDisable", &NPC::DoNotDisable);
    schema.Optional("CreatureNameLabel", &NPC::CreatureNameLabel);
    schema.Remote("NPCGetDamageRPC", &NPC::NPCGetDamageRPC);
}

void NPC::OnCreate() {
    if (!stats) stats = Owner().GetComponent<BaseStats>();
    if (!npcStats) npcStats = Owner().GetComponent<NPCStats>();
}

void NPC::Initialize(DropManager* drops, StashUI* stash, InventorySystemController* inventory,
                     UIGlobalController* uiglobalcontroller, SceneUnits* sceneunits, SpawnZone* spawnZone) {
    dropManager = drops;
    stashUI = stash;
    isc = inventory;
    uiGlobalController = uiglobalcontroller;
    // Bots and zombies never enter the unit registry.
    const bool unregistered = Owner().GetComponent<NPCBot>() || Owner().GetComponent<ZombieNPC>();
    SetUnits(unregistered ? nullptr : sceneunits);
    spawnZoneConnectedToNPC = spawnZone;
}

void NPC::FlipDollInRightSide(bool isRight) {
    engine::SceneObject* body = doll.Get();
    if (!body) return;
    glm::vec2 scale = body->LocalScale();
    scale.x = isRight ? std::abs(scale.x) : -std::abs(scale.x);
    body->SetLocalScale(scale);
}

int NPC::LevelNumber() const {
    const BaseStats* block = stats.Get();
    return block && block->Level() ? TruncateToInt(block->Level()->Value()) : 0;
}

bool NPC::IsMine() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->InRoom()) return true;
    const engine::NetworkView* view = View();
    return !view || view->IsMine();
}

void NPC::TakeHit(float damage) {
    const BaseStats* block = stats.Get();
    StatsSystem::Requirement* health = block ? block->Health() : nullptr;
    if (!health) return;
    const auto* own = dynamic_cast<const NPCStats*>(block);
    float taken = damage - (own && own->physArmor ? own->physArmor->Value() : 0.0f);
    if (taken < 0) taken = 1;  // armour blunts a hit, it never heals
    health->SetCurrentValue(health->CurrentValue() - taken);
}

void NPC::NPCGetDamage(float damage, int, Entity* lastHittedEntity) {
    LastHittedEntity = lastHittedEntity;
    TakeHit(damage);
}

void NPC::NPCGetDamageRPC(float damage, int shooterNumber, const engine::CallInfo& info) {
    // A shot names its own shooter: a number that is not the sender's is no shot.
    if (info.sender != 0 && info.sender != shooterNumber) return;
    if (damage < 0) return;
    TakeHit(damage);
}

void NPC::PushBack(glm::vec2 offset) {
    if (pushRoutine) StopRoutine(pushRoutine);
    pushRoutine = StartRoutine(Push(offset));
}

engine::Routine NPC::Push(glm::vec2 offset) {
    const glm::vec2 start = Owner().Position();
    float elapsed = 0;
    while (elapsed < kPushSeconds) {
        co_await engine::NextFrame();
        elapsed += engine::Engine::Exists() ? engine::Engine::Current().GetTime().deltaTime : kPushSeconds;
        Owner().SetPosition(start + offset * std::min(elapsed / kPushSeconds, 1.0f));
    }
}

}  // namespace greyfen
