/*
 * Makes the test room's components known to the engine's shared registry and lets a pilot read
 * their state as JSON through two queries.
 */
#include "pilot/netyard/netyard_components.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/schema.h"
#include "pilot/netyard/net_desk.h"
#include "pilot/netyard/net_token.h"
#include "pilot/pilot.h"

namespace netyard {

void RegisterNetYardComponents() {
    auto& registry = engine::ComponentRegistry::Shared();
    // Both names are registered together, so finding the first one makes a second call do nothing.
    if (registry.Find("NetYardDesk")) return;
    registry.Register<NetYardDesk>("NetYardDesk");
    registry.Register<NetYardToken>("NetYardToken");
}

void AddNetYardQueries(pilot::Pilot& pilot) {
    pilot.AddQuery("net", [](pilot::Pilot&, const std::string&) {
        auto* desk = engine::Engine::Current().Scenes().FindComponent<NetYardDesk>(true);
        if (!desk) throw pilot::PilotError("no NetYardDesk in the loaded scenes");
        return desk->State();
    });
    pilot.AddQuery("tokens", [](pilot::Pilot&, const std::string&) {
        nlohmann::json tokens = nlohmann::json::object();
        for (auto* token : engine::Engine::Current().Scenes().FindComponents<NetYardToken>(true)) {
            nlohmann::json state = token->State();
            // The view id is the key, so tokens without a view share "0" and the last one visited
            // stays.
            tokens[std::to_string(state["viewId"].get<std::int64_t>())] = state;
        }
        return tokens;
    });
}

}  // namespace netyard
