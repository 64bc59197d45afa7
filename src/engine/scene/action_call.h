#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A call authored in content, such as a button's listener: an action of a component on a target object,
/// with at most one argument. Authored as {"target": "Panel/Menu", "call": "Menu.Open", "argument": 2}; the
/// component type and the action are checked against the registry when the content loads, and the argument
/// is given exactly when the action takes one. A control that runs its calls with a value of its own (a
/// toggle's state, a slider's value) reads them with ReadValueCalls: there an action that takes an argument
/// may leave it out, and receives the value.
struct ActionCall {
    Ref<SceneObject> target;
    std::string component;  ///< the registered type name
    std::string action;
    nlohmann::json argument;  ///< null when none was authored
    /// The registry that names the component type; nullptr: the shared one.
    const ComponentRegistry* registry = nullptr;

    /// Calls the action on the first component of the registered type on the target, with the authored
    /// argument, or else with the value, when the action takes one. Logs an error and returns false when the
    /// target, the component or the action is gone, when there is no argument to give, or when the action
    /// throws.
    bool Invoke(const nlohmann::json& value = nullptr) const;

    /// Reads one call; with valueGiven, an action that takes an argument may leave it out.
    static void Read(const nlohmann::json& value, ActionCall& field, FieldReader& reader, bool valueGiven);
};

/// Runs the calls in their order, each with the value (see ActionCall::Invoke).
void InvokeAll(const std::vector<ActionCall>& calls, const nlohmann::json& value = nullptr);

/// Reads the calls of a control that runs them with its value:
/// `schema.Optional("onValueChanged", &Toggle::onValueChanged_, ReadValueCalls);`
void ReadValueCalls(const nlohmann::json& value, std::vector<ActionCall>& calls, FieldReader& reader);

template <>
struct FieldCodec<ActionCall> {
    static void Read(const nlohmann::json& value, ActionCall& field, FieldReader& reader) {
        ActionCall::Read(value, field, reader, false);
    }
};

}  // namespace engine
