// The NPC queries: the units of the loaded scenes with what a hunt watches of them (kind, state, health,
// place, facing, death, loot, whether the view has switched them off), and the spawn zones with their kill
// counters.
#include "pilot/pilot.h"

#include "app/game.h"
#include "core/state_machine/state.h"
#include "engine/net/network_view.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/player_container.h"
#include "model/items/item.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "npc/attacks/snork_attack.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/states/npc_state_machine.h"
#include "npc/states/npc_states.h"
#include "npc/states/patrol_npc_state.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "quests/fractions/fraction.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace pilot {
namespace {

/// The state a machine is in, by its kind: "patrol", "follow", "attack", "jump", "cantReach", "stun",
/// "escape", "dead", or "" for none.
std::string StateName(const greyfen::State* state) {
    if (!state) return "";
    if (dynamic_cast<const greyfen::PatrolNpcState*>(state)) return "patrol";
    if (dynamic_cast<const greyfen::FollowNpcState*>(state)) return "follow";
    if (dynamic_cast<const greyfen::AttackNPCState*>(state)) return "attack";
    if (dynamic_cast<const greyfen::SnorkAttackState*>(state)) return "jump";
    if (dynamic_cast<const greyfen::CantReachNpcState*>(state)) return "cantReach";
    if (dynamic_cast<const greyfen::StunNPCState*>(state)) return "stun";
    if (dynamic_cast<const greyfen::EscapeNpcState*>(state)) return "escape";
    if (dynamic_cast<const greyfen::DeadNPCState*>(state)) return "dead";
    return "other";
}

nlohmann::json NpcState(greyfen::NPC& npc) {
    engine::SceneObject& object = npc.Owner();
    const glm::vec2 at = object.Position();
    nlohmann::json state{{"path", object.Path()},
                         {"kind", npc.EntityName},
                         {"position", {at.x, at.y}},
                         {"dead", npc.IsDead},
                         {"enabled", npc.IsEnabled && npc.Enabled()},
                         {"targeted", npc.IsTargeted()},
                         {"stunned", npc.IsStunned},
                         {"escaping", npc.IsEscaping},
                         {"level", npc.LevelNumber()},
                         {"faction", npc.fraction ? npc.fraction->fractionName : std::string()},
                         {"lastHitter", npc.LastHittedCharacter}};
    const engine::NetworkView* view = npc.View();
    state["view"] = view ? view->ViewId() : 0;
    state["mine"] = npc.IsMine();
    const greyfen::StatsSystem::Requirement* health = npc.npcStats ? npc.npcStats->Health() : nullptr;
    state["health"] = health ? health->CurrentValue() : 0.0f;
    state["healthMax"] = health ? health->maxValue().Value() : 0.0f;
    // Blood in flight from the last hits.
    const engine::ParticleEmitter* blood = npc.bloodSpillEffect.Get();
    state["blood"] = blood ? blood->ParticleCount() : 0;
    // Facing: the doll's x scale is mirrored to face left (beasts the other way round, see FlipDollInRightSide).
    if (const engine::SceneObject* doll = npc.doll.Get()) state["dollScaleX"] = doll->LocalScale().x;
    const auto* machine = object.GetComponent<greyfen::NpcStateMachine>();
    state["state"] = machine ? StateName(machine->CurrentState()) : "";
    const greyfen::ITarget* target = npc.TargetsObserver ? npc.TargetsObserver->CurrentTarget() : nullptr;
    state["target"] = target ? target->TargetObject().Path() : "";
    if (const auto* snork = object.GetComponent<greyfen::SnorkAttack>()) state["jumping"] = snork->IsJumping;
    if (npc.npcAttack) state["attacking"] = npc.npcAttack->IsAttacking();
    if (const auto* bot = object.GetComponent<greyfen::NPCBot>())
        state["weapon"] = bot->CurrentWeapon ? bot->CurrentWeapon->ID() : "";
    if (auto* body = object.GetComponent<greyfen::PlayerContainer>()) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto* cell : body->GetContainerSlot())
            if (cell && cell->HasItem()) items.push_back(cell->GetItem()->ID() + " x" + std::to_string(cell->Amount()));
        state["loot"] = std::move(items);
        state["lootable"] = body->IsHiddenStash && !body->NotInterractable();
        state["open"] = body->isOpenedByPlayerNow;
    }
    if (const auto* equipment = object.GetComponent<greyfen::NPCEquipment>()) {
        state["looted"] = equipment->IsAlreadyLooted;
        nlohmann::json worn = nlohmann::json::array();
        for (const auto& item : equipment->NpcItems)
            if (item) worn.push_back(item->ID());
        state["wears"] = std::move(worn);
    }
    return state;
}

template <typename T, typename Each>
void ForEachLive(Pilot& pilot, Each each) {
    engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        engine::Scene& scene = scenes.SceneAt(s);
        if (scene.Unloading()) continue;
        for (T* found : scene.FindComponents<T>(true))
            if (!found->Destroying() && !found->Owner().Destroying()) each(*found);
    }
}

}  // namespace

void Pilot::AddNpcQueries() {
    // "npcs [RADIUS]": every NPC, or those within RADIUS of the local character, nearest first, each with its
    // distance from the character ("distance", -1 without one).
    AddQuery("npcs", [](Pilot& pilot, const std::string& argument) {
        const float radius = argument.empty() ? std::numeric_limits<float>::infinity() : std::stof(argument);
        const greyfen::Character* local = greyfen::PlayerFactory::LocalCharacter();
        nlohmann::json list = nlohmann::json::array();
        ForEachLive<greyfen::NPC>(pilot, [&](greyfen::NPC& npc) {
            const float distance = local ? glm::distance(local->Owner().Position(), npc.Owner().Position()) : -1.0f;
            if (local && distance > radius) return;
            nlohmann::json state = NpcState(npc);
            state["distance"] = distance;
            list.push_back(std::move(state));
        });
        std::sort(list.begin(), list.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
            return a["distance"].get<float>() < b["distance"].get<float>();
        });
        return list;
    });
    // "zones": every spawn zone with its place and size, whether it is switched on, and a boss zone's kill count.
    AddQuery("zones", [](Pilot& pilot, const std::string&) {
        nlohmann::json list = nlohmann::json::array();
        ForEachLive<greyfen::SpawnZone>(pilot, [&](greyfen::SpawnZone& zone) {
            const glm::vec2 at = zone.Owner().Position();
            nlohmann::json state{{"path", zone.Owner().Path()},
                                 {"position", {at.x, at.y}},
                                 {"size", {zone.size.x, zone.size.y}},
                                 {"active", zone.Owner().ActiveInHierarchy() && zone.Enabled()},
                                 {"respawns", zone.npcPrefab}};
            if (const auto* snorks = dynamic_cast<const greyfen::BigSnorkSpawnZone*>(&zone))
                state["kills"] = snorks->snorkCounter;
            if (const auto* flesh = dynamic_cast<const greyfen::BigSwampFleshSpawnZone*>(&zone))
                state["kills"] = flesh->fleshCounter;
            list.push_back(std::move(state));
        });
        return list;
    });
}

}  // namespace pilot
