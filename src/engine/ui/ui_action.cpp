/*
 * Reads authored action calls and runs them. Reading checks the component and action names against
 * the registry, so a misspelt name fails at load; running looks them up again, finds the component
 * on the target and invokes the action under a guard.
 */
#include "engine/ui/ui_action.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

namespace engine {

void FieldCodec<UiActionCall>::Read(const nlohmann::json& value, UiActionCall& field, FieldReader& reader) {
    // The steps after each Fail rely on it not returning: the schema, for one, is used right after
    // its null check.
    if (!value.is_object()) reader.Fail("expected {\"target\", \"component\", \"action\"}");
    for (const auto& [key, item] : value.items())
        if (key != "target" && key != "component" && key != "action" && key != "argument")
            reader.Fail("unknown key \"" + key + "\" in an action call");
    if (!value.contains("target") || !value.contains("component") || !value.contains("action"))
        reader.Fail("an action call needs \"target\", \"component\" and \"action\"");
    FieldCodec<std::string>::Read(value["component"], field.component, reader);
    FieldCodec<std::string>::Read(value["action"], field.action, reader);
    const ComponentSchema* schema = ComponentRegistry::Shared().Find(field.component);
    if (!schema) reader.Fail("unknown component type \"" + field.component + "\"");
    if (!schema->FindAction(field.action))
        reader.Fail("\"" + field.component + "\" has no action \"" + field.action + "\"");
    // A missing argument is stored as null, so an authored null counts as none too.
    field.argument = value.contains("argument") ? value["argument"] : nlohmann::json();
    FieldCodec<Ref<SceneObject>>::Read(value["target"], field.target, reader);
}

void UiActionCall::Invoke(const nlohmann::json& value) const {
    SceneObject* object = target.Get();
    if (!object) {
        Log::Error("ui: the target of {}.{} is gone", component, action);
        return;
    }
    // The fields are public, so a call filled in by code may never have passed the checks in Read.
    const ComponentSchema* schema = ComponentRegistry::Shared().Find(component);
    const ComponentSchema::Action* call = schema ? schema->FindAction(action) : nullptr;
    if (!call) {
        Log::Error("ui: {} has no action {}.{}", object->Path(), component, action);
        return;
    }
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& candidate = object->ComponentAt(i);
        // The first live component of the type takes the call and the search ends there; further
        // ones of the same type are not called.
        if (candidate.Destroying() || !schema->isInstance(candidate)) continue;
        // An authored argument wins over the control's value: with 2 authored, a toggle passing
        // true still sends 2.
        const nlohmann::json& given = argument.is_null() ? value : argument;
        Lifecycle::Guard(candidate, action.c_str(), [&] { call->invoke(candidate, given, nullptr); });
        return;
    }
    Log::Error("ui: {} has no component {} for the action {}", object->Path(), component, action);
}

void InvokeAll(const std::vector<UiActionCall>& calls, const nlohmann::json& value) {
    // A call may change the list's owner; the copy keeps this run whole.
    const std::vector<UiActionCall> snapshot = calls;
    for (const UiActionCall& call : snapshot) call.Invoke(value);
}

}  // namespace engine
