/*
 * Reads calls to component actions from content and runs them later by name. ActionCall::Read
 * checks the names and the argument against the registry while loading and leaves the target to
 * the reader's reference handling. Invoke looks the action up again, finds a live receiver on the
 * target and turns every failure into a logged error and a false result. Two small readers serve
 * the arguments: ArgumentCheck wraps the loader's reader during the check, and ArgumentReader
 * stands alone during a call. Both refuse references.
 */
#include "engine/scene/action_call.h"

#include "engine/assets/asset_store.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Reads an action's argument where no template is being loaded: values only, no references or assets.
class ArgumentReader final : public FieldReader {
public:
    ArgumentReader(std::string place, const ComponentRegistry& registry)
        : place_(std::move(place)), registry_(registry) {}
    std::string Place() const override { return place_; }
    // During a call this exception ends in the catch of Invoke, which logs it.
    [[noreturn]] void Fail(const std::string& message) const override { throw ContentError(place_ + ": " + message); }
    void Reference(const nlohmann::json&, const std::type_info&, bool, std::function<void(Object*)>) override {
        Fail("an action's argument cannot be a reference");
    }
    AssetStore& Assets() override {
        // Outside loading, the store comes from the running engine's project context; without an
        // engine or a bound store the argument fails like any other bad value.
        if (Engine::Exists())
            if (auto* assets = Engine::Current().ProjectContext().TryResolve<AssetStore>()) return *assets;
        Fail("no asset store is bound");
    }
    const ComponentRegistry& Components() const override { return registry_; }

private:
    std::string place_;
    const ComponentRegistry& registry_;
};

// Checks an argument through the loader's reader, but refuses references: nothing would resolve them.
class ArgumentCheck final : public FieldReader {
public:
    explicit ArgumentCheck(FieldReader& outer) : outer_(outer) {}
    std::string Place() const override { return outer_.Place(); }
    [[noreturn]] void Fail(const std::string& message) const override {
        outer_.Fail(message);
        throw ContentError(message);  // a reader's Fail never returns; this keeps the promise if one did
    }
    void Reference(const nlohmann::json&, const std::type_info&, bool, std::function<void(Object*)>) override {
        Fail("an action's argument cannot be a reference");
    }
    AssetStore& Assets() override { return outer_.Assets(); }
    const ComponentRegistry& Components() const override { return outer_.Components(); }

private:
    FieldReader& outer_;
};

}  // namespace

bool ActionCall::Invoke(const nlohmann::json& value) const {
    const std::string what = component + "." + action;
    SceneObject* object = target.Get();
    // An object already marked for destruction counts as gone, even though it can still be
    // reached.
    if (!object || object->Destroying()) {
        Log::Error("cannot call {}: its target is gone", what);
        return false;
    }
    const ComponentRegistry& types = registry ? *registry : ComponentRegistry::Shared();
    const ComponentSchema* schema = types.Find(component);
    const ComponentSchema::Action* entry = schema ? schema->FindAction(action) : nullptr;
    if (!entry) {
        Log::Error("{}: cannot call {}: no such action", object->Path(), what);
        return false;
    }
    Component* receiver = nullptr;
    // The search stops at the first match and passes over components being destroyed, so a live
    // one further on can still receive the call. The schema is not null here, because an entry was
    // found through it.
    for (std::size_t i = 0; i < object->ComponentCount() && !receiver; ++i) {
        Component& candidate = object->ComponentAt(i);
        if (!candidate.Destroying() && schema->isInstance(candidate)) receiver = &candidate;
    }
    if (!receiver) {
        Log::Error("{}: cannot call {}: the object has no {}", object->Path(), what, component);
        return false;
    }
    // The authored argument wins: with 2 authored, a slider's 0.5 is ignored. Null stands for no
    // argument, so the value then steps in.
    const nlohmann::json& given = argument.is_null() ? value : argument;
    if (entry->takesArgument && given.is_null()) {
        Log::Error("{}: cannot call {}: it needs an argument", object->Path(), what);
        return false;
    }
    try {
        ArgumentReader reader(object->Path() + ": " + what, types);
        // The conditional yields a fresh json, so the action works on a copy that stays valid even
        // if it changes the list holding this call. An action without an argument gets null,
        // whatever value was passed.
        entry->invoke(*receiver, entry->takesArgument ? given : nlohmann::json(), &reader);
        return true;
    } catch (const std::exception& error) {
        Log::Error("{}: {} failed: {}", object->Path(), what, error.what());
    } catch (...) {
        Log::Error("{}: {} failed: unknown exception", object->Path(), what);
    }
    return false;
}

void InvokeAll(const std::vector<ActionCall>& calls, const nlohmann::json& value) {
    // A call may change the list's owner; the copy keeps this run whole.
    const std::vector<ActionCall> snapshot = calls;  // NOLINT(performance-unnecessary-copy-initialization)
    // The results are ignored on purpose of order: a call that fails has logged its error, and the
    // ones after it still run.
    for (const ActionCall& call : snapshot) call.Invoke(value);
}

void ActionCall::Read(const nlohmann::json& value, ActionCall& field, FieldReader& reader, bool valueGiven) {
    if (!value.is_object()) reader.Fail("expected {\"target\": ..., \"call\": \"Component.Action\"}");
    for (const auto& [key, item] : value.items())
        if (key != "target" && key != "call" && key != "argument") reader.Fail(key + ": unknown key");
    if (!value.contains("call") || !value["call"].is_string()) reader.Fail("call: expected \"Component.Action\"");
    const std::string call = value["call"].get<std::string>();
    // Splits at the first dot: "Menu.Open" gives "Menu" and "Open", while ".Open" and "Menu." are
    // refused because one side is empty.
    const auto dot = call.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
        reader.Fail("call: expected \"Component.Action\", not \"" + call + "\"");
    field.component = call.substr(0, dot);
    field.action = call.substr(dot + 1);
    // Only the pointer is kept and Invoke uses it later, so the registry must outlive the call.
    field.registry = &reader.Components();
    const ComponentSchema* schema = field.registry->Find(field.component);
    if (!schema) reader.Fail("call: unknown component type \"" + field.component + "\"");
    const ComponentSchema::Action* action = schema->FindAction(field.action);
    if (!action) reader.Fail("call: " + field.component + " has no action \"" + field.action + "\"");
    const bool hasArgument = value.contains("argument");
    // Whether the caller will supply a value decides this case: a slider's listener may omit the
    // argument, a button's may not.
    if (action->takesArgument && !hasArgument && !valueGiven) reader.Fail("call: " + call + " needs an argument");
    if (!action->takesArgument && hasArgument) reader.Fail("argument: " + call + " takes no argument");
    field.argument = hasArgument ? value["argument"] : nlohmann::json();
    // Running the check now reports an argument of the wrong kind while the content loads, instead
    // of at the first call.
    if (hasArgument && action->checkArgument) {
        ArgumentCheck check(reader);
        action->checkArgument(field.argument, check);
    }
    if (!value.contains("target")) reader.Fail("target: missing required key");
    // The callback holds a reference to field, so field must stay at the same address until the
    // reader has run it.
    reader.Reference(value["target"], typeid(SceneObject), true,
                     [&field](Object* target) { field.target = dynamic_cast<SceneObject*>(target); });
}

void ReadValueCalls(const nlohmann::json& value, std::vector<ActionCall>& calls, FieldReader& reader) {
    if (!value.is_array()) reader.Fail("expected a list");
    calls.clear();
    // Reserving the full size first keeps the elements from moving as the list grows; the target
    // callbacks of earlier calls point into them.
    calls.reserve(value.size());
    for (const auto& item : value) ActionCall::Read(item, calls.emplace_back(), reader, true);
}

}  // namespace engine
