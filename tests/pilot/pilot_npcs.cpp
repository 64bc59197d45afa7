// The "npcs" query: the live NPCs of the loaded scenes, nearest to the local character first.
#include "pilot/pilot.h"

#include "app/game.h"
#include "core/state_machine/state_machine.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "model/stats/requirement.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"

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

nlohmann::json NpcState(const greyfen::NPC& npc, glm::vec2 from) {
    const glm::vec2 at = npc.Owner().Position();
    const greyfen::BaseStats* stats = npc.stats.Get();
    const auto* health = stats ? stats->Health() : nullptr;
    const greyfen::StateMachine* machine = npc._stateMachine.Get();
    const auto* observer = npc.TargetsObserver.Get();
    const greyfen::ITarget* target = observer ? observer->CurrentTarget() : nullptr;
    return {{"path", npc.Owner().Path()},
            {"entity", npc.EntityName},
            {"position", nlohmann::json::array({at.x, at.y})},
            {"distance", glm::distance(at, from)},
            {"health", health ? nlohmann::json(health->CurrentValue()) : nlohmann::json(nullptr)},
            {"healthMax", health ? nlohmann::json(health->maxValue().Value()) : nlohmann::json(nullptr)},
            {"level", npc.LevelNumber()},
            {"enabled", npc.IsEnabled},
            {"dead", npc.IsDead},
            {"stunned", npc.IsStunned},
            {"targeted", npc.IsTargeted()},
            {"hasTarget", target != nullptr},
            {"state", StateName(machine ? machine->CurrentState() : nullptr)}};
}

}  // namespace

void Pilot::AddNpcQueries() {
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
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            engine::Scene& scene = scenes.SceneAt(s);
            if (scene.Unloading()) continue;
            for (greyfen::NPC* npc : scene.FindComponents<greyfen::NPC>(true))
                if (npc && !npc->Destroying() && !npc->Owner().Destroying() &&
                    glm::distance(npc->Owner().Position(), from) <= within)
                    found.push_back(NpcState(*npc, from));
        }
        std::sort(found.begin(), found.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
            return a["distance"].get<float>() < b["distance"].get<float>();
        });
        return nlohmann::json(found);
    });
}

}  // namespace pilot
