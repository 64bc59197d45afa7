// The death, experience and escape calls of the NPC unit.

#include "core/events/global_events.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_client.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/containers/player_container.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_senders.h"
#include "player/aim/human_aim.h"
#include "player/appearance/npc_customize.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/targets/interaction_observe.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {
namespace {

/// The experience of a kill online.
constexpr int kKillExperience = 100;

/// The interaction button follows the local character's closest target, which may be this body now.
void RefreshInteractionButton() {
    UIGlobalController* ui = UIGlobalController::Instance();
    if (!ui) return;
    Character* local = PlayerFactory::LocalCharacter();
    InteractionObserve* observer = local ? local->interactionObserve.Get() : nullptr;
    IInteractable* target = observer ? observer->GetClosestTarget() : nullptr;
    ui->UpdateInteractionButton(target);
}

/// A body lies on the ground: the living walk over it, while the interaction observer's and the drop layer's
/// searches still find its collider, now one that does not push.
void LayDown(const NPC& npc) {
    for (engine::Collider* collider : npc.Owner().GetComponents<engine::Collider>()) collider->SetTrigger(true);
}

/// The equipment becomes a body to loot: a hidden stash that can be used.
void OpenBody(const NPC& npc) {
    auto* body = npc.Owner().GetComponent<PlayerContainer>();
    if (!body) return;
    body->SetNotInterractable(false);
    body->IsNPCContainer = true;
    body->IsHiddenStash = true;
}

}  // namespace

void NPC::SyncBotDeath(const engine::CallInfo& info) {
    if (!::greyfen::FromController(Owner(), View(), info, "SyncBotDeath")) return;
    LayDown(*this);
    IsEnabled = false;
    if (auto* aim = Owner().GetComponentInChildren<HumanAim>(true)) aim->SetEnabled(false);
    if (Owner().GetComponent<NPCEquipment>())
        if (auto* looks = Owner().GetComponent<NPCCustomize>()) looks->ToggleBloodPuddle(true);
    OpenBody(*this);
    RefreshInteractionButton();
    IsDead = true;
}

void NPC::SyncSnorkDeath(const engine::CallInfo& info) {
    if (!::greyfen::FromController(Owner(), View(), info, "SyncSnorkDeath")) return;
    LayDown(*this);
    OpenBody(*this);
    RefreshInteractionButton();
    IsDead = true;
}

void NPC::SyncNPCDeath(const engine::CallInfo& info) {
    if (!::greyfen::FromController(Owner(), View(), info, "SyncNPCDeath")) return;
    LayDown(*this);
    RefreshInteractionButton();
    IsDead = true;
}

void NPC::SyncTargeted(const engine::CallInfo& info) {
    if (!::greyfen::FromController(Owner(), View(), info, "SyncTargeted")) return;
    isTargeted = false;
    SendOnDead();
    GlobalEvents::SendOnEnemyDead(this, info.replay);
}

void NPC::SendOnDead() {
    if (!OnDead.Empty()) OnDead.Raise(this);
}

void NPC::SyncAddExp(int actor, const engine::CallInfo& info) {
    if (!::greyfen::FromController(Owner(), View(), info, "SyncAddExp")) return;
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetPlayer* killer = rooms ? rooms->FindPlayer(actor) : nullptr;
    engine::SceneObject* tag = killer ? killer->tagObject.Get() : nullptr;
    if (auto* character = tag ? tag->GetComponent<Character>() : nullptr) character->AddExpRPC(kKillExperience);
}

void NPC::SetIsEscaping(bool isEscaping) {
    engine::NetworkView* view = View();
    if (!engine::RoomService::Joined() || !view) {
        IsEscaping = isEscaping;
        return;
    }
    // The machine asks every step; only a change goes out, and the latest one stands for later joiners.
    if (isEscaping == IsEscaping) return;
    IsEscaping = isEscaping;
    view->CallSuperseding("SyncIsIscaping", isEscaping);
}

void NPC::SyncIsIscaping(bool isEscaping, const engine::CallInfo& info) {
    if (!::greyfen::FromController(Owner(), View(), info, "SyncIsIscaping")) return;
    IsEscaping = isEscaping;
}

}  // namespace greyfen
