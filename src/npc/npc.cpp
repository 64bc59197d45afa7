#include "npc/npc.h"

#include "core/helpers/rounding.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "npc/npc_stats.h"
#include "player/stats/base_stats.h"

#include <algorithm>

namespace greyfen {

void NPC::Describe(engine::Schema<NPC>& schema) {
    schema.Inherit<Entity>();
    schema.Remote("NPCGetDamageRPC", &NPC::NPCGetDamageRPC);
}

void NPC::OnCreate() {
    if (!stats) stats = Owner().GetComponent<BaseStats>();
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
