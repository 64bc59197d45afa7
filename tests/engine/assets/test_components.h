/*
 * Small components for tests to put into scenes, and one registry that knows them by name. Each
 * component's static Describe ties content keys to its members, and for Clicker also action names
 * to methods, so loading code can fill an object without knowing its class. Watcher instances
 * share a single call log, which outlives them.
 */
#pragma once

#include "engine/assets/content_folder.h"
#include "engine/scene/action_call.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "support/lasting_registry.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class Mover : public engine::Component {
public:
    static void Describe(engine::Schema<Mover>& schema) {
        schema.Required("speed", &Mover::speed);
        schema.Optional("target", &Mover::target);
        schema.Optional("partner", &Mover::partner);
    }
    float speed = 0;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Mover> partner;
};

class FastMover final : public Mover {
public:
    // FastMover adds no keys of its own, so "speed" stays required for it through Mover's
    // description.
    static void Describe(engine::Schema<FastMover>& schema) { schema.Inherit<Mover>(); }
};

class Paint final : public engine::Component {
public:
    static void Describe(engine::Schema<Paint>& schema) {
        schema.Optional("picture", &Paint::picture);
        schema.Optional("tint", &Paint::tint);
        schema.Optional("flip", &Paint::flip);
    }
    std::shared_ptr<const Picture> picture;
    std::string tint = "white";
    bool flip = false;
};

class Clicker final : public engine::Component {
public:
    static void Describe(engine::Schema<Clicker>& schema) {
        schema.Optional("onClick", &Clicker::onClick);
        schema.Action("Count", &Clicker::Count);
        schema.Action("Add", &Clicker::Add);
    }
    void Count() { ++count; }
    void Add(int amount) { count += amount; }
    void Click() {
        // Calls run in list order. With Count and then Add of 5, both aimed at this object, count
        // goes from 0 to 6.
        for (const auto& call : onClick) call.Invoke();
    }
    std::vector<engine::ActionCall> onClick;
    int count = 0;
};

/// Notes its callbacks, and whether its reference was there when it was created.
class Watcher final : public engine::Component {
public:
    static void Describe(engine::Schema<Watcher>& schema) { schema.Optional("watched", &Watcher::watched); }
    // The log lives as long as the process and is returned by reference. Entries from an earlier
    // test stay in it until somebody clears it.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    engine::Ref<engine::SceneObject> watched;

protected:
    // With a watched object named Door the entry is "create with Door", which shows that the
    // reference was already resolved before OnCreate ran.
    void OnCreate() override { Calls().push_back(watched ? "create with " + watched->Name() : "create"); }
    void OnEnable() override { Calls().push_back("enable"); }
    void Start() override { Calls().push_back("start"); }
};

inline engine::ComponentRegistry& TestRegistry() {
    return LastingRegistry([](engine::ComponentRegistry& made) {
        made.Register<Mover>("Mover");
        made.Register<FastMover>("FastMover");
        made.Register<Paint>("Paint");
        made.Register<Clicker>("Clicker");
        made.Register<Watcher>("Watcher");
    });
}

}  // namespace testing_support
