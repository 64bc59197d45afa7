// The NPC queries: the live NPCs of the loaded scenes, nearest to the local character first, with what a hunt
// watches of them (kind, state, health, place, facing, blood, death, loot, whether the view has switched them
// off), the spawn zones with their kill counters, the warp points between sectors, and the ground's way from the
// local character to a place.
#include "pilot/pilot.h"

#include "app/game.h"
#include "core/state_machine/state_machine.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/net/network_view.h"
#include "engine/render/particle_emitter.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"
#include "model/items/item.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "npc/attacks/npc_attack.h"
#include "npc/attacks/snork_attack.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "npc/spawn/spawn_zone.h"
#include "npc/states/patrol_npc_state.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "quests/fractions/fraction.h"
#include "world/locations/warp_point.h"

#include <glm/geometric.hpp>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <typeinfo>

namespace pilot {
namespace {

/// The state's class, without its namespace.
std::string StateName(const greyfen::State* state) {
    if (!state) return "";
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*state).name(), nullptr, nullptr, &status),
                                                std::free);
    std::string shown = status == 0 && name ? name.get() : typeid(*state).name();
    const auto colon = shown.rfind("::");
    return colon == std::string::npos ? shown : shown.substr(colon + 2);
}

/// What a cell holds as a short word: "id xN".
std::string Holds(const greyfen::BaseItemSlot& cell) {
    return cell.GetItem()->ID() + " x" + std::to_string(cell.Amount());
}

nlohmann::json NpcState(greyfen::NPC& npc, glm::vec2 from) {
    engine::SceneObject& object = npc.Owner();
    const glm::vec2 at = object.Position();
    const greyfen::BaseStats* stats = npc.stats.Get();
    const auto* health = stats ? stats->Health() : nullptr;
    const greyfen::StateMachine* machine = npc._stateMachine.Get();
    const auto* observer = npc.TargetsObserver.Get();
    const greyfen::ITarget* target = observer ? observer->CurrentTarget() : nullptr;
    const engine::NetworkView* view = npc.View();
    const engine::ParticleEmitter* blood = npc.bloodSpillEffect.Get();
    nlohmann::json state{
        {"path", object.Path()},
        {"entity", npc.EntityName},
        {"position", nlohmann::json::array({at.x, at.y})},
        {"distance", glm::distance(at, from)},
        {"health", health ? nlohmann::json(health->CurrentValue()) : nlohmann::json(nullptr)},
        {"healthMax", health ? nlohmann::json(health->maxValue().Value()) : nlohmann::json(nullptr)},
        {"level", npc.LevelNumber()},
        {"enabled", npc.IsEnabled},
        {"dead", npc.IsDead},
        {"stunned", npc.IsStunned},
        {"escaping", npc.IsEscaping},
        {"targeted", npc.IsTargeted()},
        {"hasTarget", target != nullptr},
        {"target", target ? target->TargetObject().Path() : std::string()},
        {"state", StateName(machine ? machine->CurrentState() : nullptr)},
        {"faction", npc.fraction ? npc.fraction->fractionName : std::string()},
        {"lastHitter", npc.LastHittedCharacter},
        {"view", view ? view->ViewId() : 0},
        {"mine", npc.IsMine()},
        // Blood in flight from the last hits.
        {"blood", blood ? blood->ParticleCount() : 0},
        // Facing: the sign of the doll's x scale (beasts mirror the other way round, see FlipDollInRightSide).
        {"dollScaleX", npc.doll ? npc.doll->LocalScale().x : 0.0f},
        {"attacking", npc.npcAttack && npc.npcAttack->IsAttacking()}};
    if (const auto* snork = object.GetComponent<greyfen::SnorkAttack>()) state["jumping"] = snork->IsJumping;
    if (const auto* patrol = machine ? dynamic_cast<const greyfen::PatrolNpcState*>(machine->idleState.Get()) : nullptr)
        state["patrolPoint"] = {patrol->currentPoint.x, patrol->currentPoint.y};
    if (const engine::NavAgent* walker = npc.agent.Get()) {
        const glm::vec2 velocity = walker->Velocity();
        state["velocity"] = {velocity.x, velocity.y};
    }
    if (const auto* bot = object.GetComponent<greyfen::NPCBot>())
        state["weapon"] = bot->CurrentWeapon ? bot->CurrentWeapon->ID() : "";
    if (auto* body = object.GetComponent<greyfen::PlayerContainer>()) {
        nlohmann::json items = nlohmann::json::array();
        for (const auto* cell : body->GetContainerSlot())
            if (cell && cell->HasItem()) items.push_back(Holds(*cell));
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
            if (found && !found->Destroying() && !found->Owner().Destroying()) each(*found);
    }
}

}  // namespace

void Pilot::AddNpcQueries() {
    // "npcs [RADIUS]": every NPC, or those within RADIUS of the local character.
    AddQuery("npcs", [](Pilot& pilot, const std::string& argument) {
        const greyfen::Character* local = greyfen::PlayerFactory::LocalCharacter();
        const glm::vec2 from = local ? local->Owner().Position() : glm::vec2(0, 0);
        float within = std::numeric_limits<float>::infinity();
        if (!argument.empty()) {
            char* end = nullptr;
            within = std::strtof(argument.c_str(), &end);
            if (!end || *end != '\0' || !(within >= 0)) throw PilotError("npcs: the argument is a distance");
        }
        std::vector<nlohmann::json> found;
        ForEachLive<greyfen::NPC>(pilot, [&](greyfen::NPC& npc) {
            if (glm::distance(npc.Owner().Position(), from) <= within) found.push_back(NpcState(npc, from));
        });
        std::sort(found.begin(), found.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
            return a["distance"].get<float>() < b["distance"].get<float>();
        });
        return nlohmann::json(found);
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
    // "warps": every warp point with its place, the sector it leads to and whether a use would take the player.
    AddQuery("warps", [](Pilot& pilot, const std::string&) {
        nlohmann::json list = nlohmann::json::array();
        ForEachLive<greyfen::WarpPoint>(pilot, [&](greyfen::WarpPoint& warp) {
            const glm::vec2 at = warp.Owner().Position();
            list.push_back({{"path", warp.Owner().Path()},
                            {"position", {at.x, at.y}},
                            {"to", warp.moveToSceneName},
                            {"ready", warp.isReady},
                            {"used", warp.isAlreadyUsed}});
        });
        return list;
    });
    // "way X,Y": the corners of the way over the sector's ground from the local character to the place, and whether
    // it gets there; null with no character or no baked ground.
    AddQuery("way", [](Pilot& pilot, const std::string& argument) -> nlohmann::json {
        const auto place = ParsePoint(argument);
        if (!place) throw PilotError("way: the argument is a place, x,y");
        const greyfen::Character* local = greyfen::PlayerFactory::LocalCharacter();
        engine::NavSurface* ground = nullptr;
        ForEachLive<engine::NavSurface>(pilot, [&](engine::NavSurface& surface) {
            if (!ground && surface.Baked()) ground = &surface;
        });
        if (!local || !ground) return nullptr;
        const engine::NavPath way = ground->FindPath(local->Owner().Position(), *place);
        nlohmann::json corners = nlohmann::json::array();
        for (const glm::vec2 corner : way.corners) corners.push_back({corner.x, corner.y});
        return {{"corners", std::move(corners)}, {"complete", way.complete}};
    });
}

}  // namespace pilot
