#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// An authored call of a control: a target object, the registered name of a component type on it, and an
/// action of that type's schema, with an optional argument. Authored as
/// {"target": "Panel/Close", "component": "Window", "action": "Close", "argument": 2}. Without an authored
/// argument, an action that takes one receives the control's value (a toggle's state, a slider's value...).
struct UiActionCall {
    Ref<SceneObject> target;
    std::string component;
    std::string action;
    nlohmann::json argument;  ///< null when none was authored

    /// Runs the call; a missing target, component or action, or a failing action, is logged and skipped.
    void Invoke(const nlohmann::json& value = nullptr) const;
};

/// Runs the calls in their order.
void InvokeAll(const std::vector<UiActionCall>& calls, const nlohmann::json& value = nullptr);

/// The component type and the action must be registered; the target is resolved once the whole template or
/// screen exists.
template <>
struct FieldCodec<UiActionCall> {
    static void Read(const nlohmann::json& value, UiActionCall& field, FieldReader& reader);
};

}  // namespace engine
