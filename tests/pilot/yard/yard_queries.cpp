/*
 * Adds the pilot's queries about the yard. Each one finds the object by the given path, takes the
 * part it needs through one shared helper, and builds its JSON from the part's state at that
 * moment. Nothing is stored between queries and no part is changed, so two answers may differ when
 * frames ran between them.
 */
#include "pilot/yard/yard_queries.h"

#include "engine/nav/nav_agent.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "pilot/pilot.h"
#include "pilot/yard/item_icon.h"
#include "pilot/yard/item_slot.h"
#include "pilot/yard/trigger_counter.h"
#include "pilot/yard/walker.h"

#include <string>

namespace yard {
namespace {

// An array of x, then y. JSON numbers are doubles here, so 0.1f comes out as about 0.100000001 and
// is best compared with a tolerance.
nlohmann::json Vector(glm::vec2 value) { return nlohmann::json::array({value.x, value.y}); }

/// The part of a kind on the named object, or an error that says which is missing.
template <class T>
T& Part(pilot::Pilot& pilot, const std::string& path, const char* kind) {
    engine::SceneObject& object = pilot.FindObject(path);
    T* part = object.GetComponent<T>();
    // Names the object by its own path rather than by the text of the request, so a short name
    // shows which object it led to.
    if (!part) throw pilot::PilotError(object.Path() + " has no " + kind);
    return *part;
}

}  // namespace

void AddYardQueries(pilot::Pilot& pilot) {
    pilot.AddQuery("sorting", [](pilot::Pilot& p, const std::string& path) {
        return nlohmann::json{{"order", Part<engine::SortingGroup>(p, path, "sorting group").SortingOrder()}};
    });
    pilot.AddQuery("zone", [](pilot::Pilot& p, const std::string& path) {
        const auto& zone = Part<YardTriggerCounter>(p, path, "trigger counter");
        // Occupied follows from the two counts: 3 entries and 2 exits mean that one is still
        // inside.
        return nlohmann::json{{"entries", zone.Entries()}, {"exits", zone.Exits()}, {"occupied", zone.Occupied()}};
    });
    pilot.AddQuery("agent", [](pilot::Pilot& p, const std::string& path) {
        const auto& agent = Part<engine::NavAgent>(p, path, "navigation agent");
        return nlohmann::json{{"arrived", agent.Arrived()},
                              {"pathComplete", agent.PathComplete()},
                              {"velocity", Vector(agent.Velocity())}};
    });
    pilot.AddQuery("slot", [](pilot::Pilot& p, const std::string& path) {
        const YardIcon* item = Part<YardSlot>(p, path, "slot").Item();
        // Both branches are JSON values because the conditional needs one type; a default one is
        // null, the answer for an empty slot.
        return nlohmann::json{{"item", item ? nlohmann::json(item->Owner().Path()) : nlohmann::json()}};
    });
    pilot.AddQuery("icon", [](pilot::Pilot& p, const std::string& path) {
        const YardIcon& icon = Part<YardIcon>(p, path, "item icon");
        const engine::SceneObject* parent = icon.Owner().Parent();
        // Only the direct parent counts. While the icon is dragged its parent is the canvas, so
        // the slot reads as null until it settles.
        const bool inSlot = parent && parent->GetComponent<YardSlot>();
        return nlohmann::json{{"dragged", icon.Dragged()},
                              {"slot", inSlot ? nlohmann::json(parent->Path()) : nlohmann::json()}};
    });
    pilot.AddQuery("walker", [](pilot::Pilot& p, const std::string& path) {
        const auto& walker = Part<YardWalker>(p, path, "walker");
        // Running tells whether the run button is pressed, not whether the doll moves: with the
        // stick at rest it can still be true.
        return nlohmann::json{{"facingLeft", walker.FacingLeft()}, {"running", walker.Running()}};
    });
    pilot.AddQuery("button", [](pilot::Pilot& p, const std::string& path) {
        return nlohmann::json{{"pressed", Part<engine::Button>(p, path, "button").Pressed()}};
    });
    pilot.AddQuery("stick", [](pilot::Pilot& p, const std::string& path) {
        const auto& stick = Part<engine::Joystick>(p, path, "stick");
        return nlohmann::json{{"held", stick.Held()}, {"direction", Vector(stick.Direction())}};
    });
}

}  // namespace yard
