#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class SceneObject;

/// A call authored in content, such as a button's listener: an action of a component on a target object,
/// with at most one argument. Authored as {"target": "Panel/Menu", "call": "Menu.Open", "argument": 2}; the
/// component type and the action are checked against the registry when the content loads.
struct ActionCall {
    Ref<SceneObject> target;
    std::string component;  ///< the registered type name
    std::string action;
    nlohmann::json argument;
    /// The registry that names the component type; nullptr: the shared one.
    const ComponentRegistry* registry = nullptr;

    /// Calls the action on the first component of the registered type on the target. Logs an error and
    /// returns false when the target, the component or the action is gone, or when the action throws.
    bool Invoke() const;
};

template <>
struct FieldCodec<ActionCall> {
    static void Read(const nlohmann::json& value, ActionCall& field, FieldReader& reader);
};

}  // namespace engine
