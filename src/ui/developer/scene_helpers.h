#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace greyfen {

/// Hides its own object; authors bind it to a button or an animation's end.
class DisableObject final : public engine::Component {
public:
    static void Describe(engine::Schema<DisableObject>& schema) {
        schema.Action("DisableObjectAction", &DisableObject::DisableObjectAction);
    }
    void DisableObjectAction();
};

/// Destroys the object it is given, named by its path below the destroyer's object ("." for that object
/// itself); authors bind it to a button or an animation event.
class Destroyer final : public engine::Component {
public:
    static void Describe(engine::Schema<Destroyer>& schema) { schema.Action("Destroy_", &Destroyer::Destroy_); }
    void Destroy_(const std::string& obj);
};

/// Marks the object that plays the learning animation; it has no behaviour of its own.
class ActiveLearningAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<ActiveLearningAnimation>&) {}
};

/// Marks an element of the trade window; it has no behaviour of its own.
class TradeElement final : public engine::Component {
public:
    static void Describe(engine::Schema<TradeElement>&) {}
};

}  // namespace greyfen
