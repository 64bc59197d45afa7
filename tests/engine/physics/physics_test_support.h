#pragma once

#include "engine/physics/collider.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

#include <string>
#include <vector>

namespace physics_testing {

/// Writes every contact that its object hears into a shared log, as "<listener> <event> <other>"; stays are
/// counted apart so that the log shows the order of the rest.
class ContactLog : public engine::Component, public engine::TriggerListener, public engine::CollisionListener {
public:
    void OnTriggerEnter(engine::Collider& other) override { Write("enter", other); }
    void OnTriggerStay(engine::Collider&) override { ++stays; }
    void OnTriggerExit(engine::Collider& other) override { Write("exit", other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        Write("hit", collision.other);
        normal = collision.normal;
    }
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
    void OnCollisionExit(const engine::Collision& collision) override { Write("part", collision.other); }

    std::vector<std::string>* lines = nullptr;
    int stays = 0;
    glm::vec2 normal{0, 0};

private:
    void Write(const char* what, engine::Collider& other) {
        if (lines) lines->push_back(Owner().Name() + " " + what + " " + other.Owner().Name());
    }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    engine::PhysicsWorld& World() { return engine::PhysicsSystem::Of(engine_).DefaultWorld(); }

    /// Runs frames until the given number of fixed steps has passed.
    void Steps(int count) {
        const double until = engine_.GetTime().fixedTime + count * engine::Time::fixedDeltaTime - 1e-6;
        while (engine_.GetTime().fixedTime < until) Frame();
    }

    /// An object at a place in its parent's frame.
    engine::SceneObject& Make(const std::string& name, glm::vec2 position, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = parent ? parent->CreateChild(name) : scene_->CreateObject(name);
        object.SetLocalPosition(position);
        return object;
    }

    ContactLog& Listen(engine::SceneObject& object) {
        auto& log = object.AddComponent<ContactLog>();
        log.lines = &lines_;
        return log;
    }

    std::vector<std::string> TakeLines() { return std::exchange(lines_, {}); }

    std::vector<std::string> lines_;
};

}  // namespace physics_testing
