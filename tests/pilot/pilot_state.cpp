// The state queries: what a playthrough reads back from the running game.
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/ui_image.h"

#include <typeinfo>

namespace pilot {
namespace {

// Turns a line of text into JSON about the running game. State splits the line into a query name
// and an argument, looks the name up in queries_ and runs the handler that AddQuery stored there,
// so the standard names work only after AddStandardQueries has run. Handlers that take a path find
// their object through the pilot, and the longer answers are built by the helpers ahead of them. A
// handler that cannot answer throws PilotError instead of returning an empty value.
nlohmann::json Vector(glm::vec2 value) { return nlohmann::json::array({value.x, value.y}); }

// Prefers the name that the component's schema was registered under. Without a schema it falls
// back to typeid, whose spelling depends on the compiler, so a playthrough should not compare
// against that form.
std::string TypeName(const engine::Component& component) {
    if (const auto* schema = engine::ComponentRegistry::Shared().SchemaOf(component)) return schema->typeName;
    return typeid(component).name();
}

nlohmann::json ObjectState(engine::SceneObject& object) {
    nlohmann::json components = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const engine::Component& component = object.ComponentAt(i);
        // A component on its way out still has an index, so it is passed over here rather than
        // missing from the count.
        if (!component.Destroying()) components.push_back(TypeName(component));
    }
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) children.push_back(object.Child(i).Name());
    return {{"path", object.Path()},
            {"scene", object.GetScene().Name()},
            {"active", object.ActiveInHierarchy()},
            {"activeSelf", object.ActiveSelf()},
            {"position", Vector(object.Position())},
            {"rotation", object.Rotation()},
            {"scale", Vector(object.LocalScale())},
            {"layer", object.Layer()},
            {"tag", object.Tag()},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

nlohmann::json AnimatorState(engine::SceneObject& object) {
    const auto* animator = object.GetComponent<engine::Animator>();
    if (!animator) throw PilotError(object.Path() + " has no animator");
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [name, parameter] : animator->Parameters()) {
        switch (parameter.kind) {
            case engine::ParameterKind::floatValue:
                parameters[name] = parameter.number;
                break;
            case engine::ParameterKind::intValue:
                // Both numeric kinds are held in the same number field. The cast makes an integer
                // parameter come out as 3 rather than 3.0.
                parameters[name] = static_cast<int>(parameter.number);
                break;
            // Every kind other than the two numeric ones is read from the flag and comes out as
            // true or false.
            default:
                parameters[name] = parameter.flag;
                break;
        }
    }
    return {{"state", std::string(animator->CurrentState())},
            {"normalizedTime", animator->NormalizedTime()},
            {"inTransition", animator->InTransition()},
            {"parameters", std::move(parameters)}};
}

}  // namespace

void Pilot::AddStandardQueries() {
    AddQuery("scenes", [](Pilot& pilot, const std::string&) {
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        nlohmann::json list = nlohmann::json::array();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
            engine::Scene& scene = scenes.SceneAt(i);
            // "find" skips unloading scenes in the same way, so the two queries agree on which
            // scenes exist.
            if (scene.Unloading()) continue;
            nlohmann::json roots = nlohmann::json::array();
            for (std::size_t r = 0; r < scene.RootCount(); ++r) roots.push_back(scene.Root(r).Name());
            list.push_back({{"name", scene.Name()},
                            {"active", scenes.ActiveScene() == &scene},
                            {"live", scene.IsLive()},
                            {"roots", std::move(roots)}});
        }
        return list;
    });
    AddQuery("object", [](Pilot& pilot, const std::string& path) { return ObjectState(pilot.FindObject(path)); });
    AddQuery("find", [](Pilot& pilot, const std::string& name) {
        // State passes an empty argument when the query is the bare word "find". Without this
        // check the walk would look for objects whose name is empty.
        if (name.empty()) throw PilotError("find: no name given");
        nlohmann::json paths = nlohmann::json::array();
        engine::SceneManager& scenes = pilot.GetGame().GetEngine().Scenes();
        // A lambda cannot refer to itself by name in its own initializer, so it receives itself as
        // the first argument. The walk lists a parent before its children, and siblings in index
        // order.
        auto walk = [&](auto& self, engine::SceneObject& object) -> void {
            // Only the object itself is left out when it is being destroyed; the walk still goes
            // down to its children, which are judged by their own flag.
            if (object.Name() == name && !object.Destroying()) paths.push_back(object.Path());
            for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i));
        };
        for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
            engine::Scene& scene = scenes.SceneAt(s);
            if (scene.Unloading()) continue;
            for (std::size_t r = 0; r < scene.RootCount(); ++r) walk(walk, scene.Root(r));
        }
        // No match gives an empty array, not an error, so a playthrough can use this query to
        // check that something is absent.
        return paths;
    });
    AddQuery("animator", [](Pilot& pilot, const std::string& path) { return AnimatorState(pilot.FindObject(path)); });
    AddQuery("sprite", [](Pilot& pilot, const std::string& path) {
        engine::SceneObject& object = pilot.FindObject(path);
        const auto* renderer = object.GetComponent<engine::SpriteRenderer>();
        // The image is looked up only when there is no sprite renderer, so the renderer wins on an
        // object that has both.
        if (const auto* image = renderer ? nullptr : object.GetComponent<engine::UiImage>()) {
            const auto& sprite = image->GetSprite();
            const engine::Color color = image->ShownColor();
            // An image counts as shown without a sprite, as long as its colour is not fully
            // transparent. A missing sprite reads as an empty name.
            return nlohmann::json{{"sprite", sprite ? sprite->name : std::string()},
                                  {"shown", object.ActiveInHierarchy() && image->Enabled() && color.a > 0},
                                  {"alpha", color.a},
                                  {"color", {color.r, color.g, color.b}}};
        }
        if (!renderer) throw PilotError(object.Path() + " has neither a sprite renderer nor an image");
        const auto& sprite = renderer->GetSprite();
        // Here "shown" needs a sprite but does not look at the colour: a renderer faded to alpha 0
        // still reads as shown, so a test of a fade has to read "alpha" as well.
        return nlohmann::json{{"sprite", sprite ? sprite->name : std::string()},
                              {"shown", object.ActiveInHierarchy() && renderer->Enabled() && sprite != nullptr},
                              {"alpha", renderer->GetColor().a}};
    });
    AddQuery("sounds", [](Pilot& pilot, const std::string&) {
        nlohmann::json started = nlohmann::json::object();
        for (const auto& [clip, count] : engine::AudioSystem::Of(pilot.GetGame().GetEngine()).Started())
            started[clip] = count;
        return started;
    });
    AddQuery("time", [](Pilot& pilot, const std::string&) {
        engine::Engine& engine = pilot.GetGame().GetEngine();
        const engine::Time& time = engine.GetTime();
        return nlohmann::json{{"time", time.time},
                              {"unscaledTime", time.unscaledTime},
                              {"frame", time.frameCount},
                              {"timeScale", time.timeScale},
                              {"paused", engine.Paused()}};
    });
}

// Adding a name that is already there replaces its handler.
void Pilot::AddQuery(std::string name, Query query) { queries_[std::move(name)] = std::move(query); }

// Spaces before the name and before the argument are dropped, later ones are kept: "  find  Old
// Gate" gives the name "find" and the argument "Old Gate".
nlohmann::json Pilot::State(std::string_view query) {
    while (!query.empty() && query.front() == ' ') query.remove_prefix(1);
    const auto space = query.find(' ');
    const std::string name(query.substr(0, space));
    // The check for npos matters: npos + 1 wraps to 0, which would hand a query without an
    // argument its own name as the argument.
    std::string argument = space == std::string_view::npos ? std::string() : std::string(query.substr(space + 1));
    while (!argument.empty() && argument.front() == ' ') argument.erase(0, 1);
    const auto found = queries_.find(name);
    // An unknown name is answered with the list of registered ones, so a typing error in a
    // playthrough shows at once.
    if (found == queries_.end()) {
        std::string known;
        for (const auto& [queryName, _] : queries_) known += (known.empty() ? "" : ", ") + queryName;
        throw PilotError("no state query " + name + "; the queries: " + known);
    }
    return found->second(*this, argument);
}

}  // namespace pilot
