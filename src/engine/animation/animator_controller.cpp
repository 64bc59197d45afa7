/*
 * Turns an authored JSON controller into a checked state machine of parameters, states and
 * transitions. Parse has to read them in that order, because speed parameters and conditions are
 * looked up among the parameters already read, and the entry and the transitions among the states.
 * State names become indices on the way. The first fault throws through JsonPlace::Fail and drops
 * the half-built controller; a successful parse hands it out as const. The loader at the end ties
 * Parse to the asset store, which Parse in turn asks for the clips.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/json_place.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

// Matching is exact, so "Float" is refused. No return follows Fail because it throws and is
// declared noreturn.
ParameterKind ReadKind(const JsonPlace& place) {
    const std::string name = place.String();
    if (name == "float") return ParameterKind::floatValue;
    if (name == "int") return ParameterKind::intValue;
    if (name == "bool") return ParameterKind::boolValue;
    if (name == "trigger") return ParameterKind::trigger;
    place.Fail("unknown kind \"" + name + "\" (float, int, bool or trigger)");
}

ConditionMode ReadMode(const JsonPlace& place) {
    const std::string name = place.String();
    if (name == "greater") return ConditionMode::greater;
    if (name == "less") return ConditionMode::less;
    if (name == "equals") return ConditionMode::equals;
    if (name == "true") return ConditionMode::isTrue;
    if (name == "false") return ConditionMode::isFalse;
    if (name == "trigger") return ConditionMode::trigger;
    place.Fail("unknown mode \"" + name + "\" (greater, less, equals, true, false or trigger)");
}

// True for the kinds that keep their value in number; a speed parameter and the modes greater and
// less accept just these two.
bool IsNumber(ParameterKind kind) { return kind == ParameterKind::floatValue || kind == ParameterKind::intValue; }

}  // namespace

// The index is what entry and a transition's from and to hold, so reordering states after parsing
// would redirect them.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the parameters vector and would dangle once that grows; Parse keeps one
// only after the list is complete.
const ParameterDeclaration* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& parameter : parameters)
        if (parameter.name == name) return &parameter;
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& json, std::string_view path,
                                                                    AssetStore& store) {
    auto controller = std::make_shared<AnimatorController>();
    controller->path = std::string(path);
    const JsonPlace root(json, std::string(path));
    root.Only({"parameters", "entry", "states", "transitions"});

    if (root.Has("parameters")) {
        const JsonPlace list = root.Get("parameters");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonPlace entry = list.At(i);
            entry.Only({"name", "kind", "default"});
            ParameterDeclaration declared;
            declared.name = entry.Get("name").String();
            if (declared.name.empty()) entry.Get("name").Fail("is empty");
            if (controller->FindParameter(declared.name)) entry.Get("name").Fail("is declared twice");
            declared.kind = ReadKind(entry.Get("kind"));
            if (entry.Has("default")) {
                const JsonPlace value = entry.Get("default");
                switch (declared.kind) {
                    case ParameterKind::floatValue:
                        declared.number = value.Number();
                        break;
                    case ParameterKind::intValue:
                        declared.number = static_cast<float>(value.Integer());
                        break;
                    case ParameterKind::boolValue:
                        declared.flag = value.Bool();
                        break;
                    case ParameterKind::trigger:
                        value.Fail("a trigger has no default");
                }
            }
            controller->parameters.push_back(std::move(declared));
        }
    }

    const JsonPlace states = root.Get("states");
    // With at least one state, the default entry of 0 is a valid index even when the file names no
    // entry.
    if (states.Size() == 0) states.Fail("needs at least one state");
    for (std::size_t i = 0; i < states.Size(); ++i) {
        const JsonPlace entry = states.At(i);
        entry.Only({"name", "clip", "speed", "speedParameter", "behaviours"});
        AnimatorState state;
        state.name = entry.Get("name").String();
        // A transition's from reads "any" as every state, so a state of that name could not be
        // given there as a source.
        if (state.name.empty() || state.name == "any") entry.Get("name").Fail("cannot name a state");
        if (controller->FindState(state.name) >= 0) entry.Get("name").Fail("names two states");
        if (entry.Has("clip")) {
            const JsonPlace clip = entry.Get("clip");
            // The store's message is raised again through clip.Fail, which puts the controller's
            // file and a place such as states[1].clip in front, so the author finds the reference.
            // Other exception types pass through unchanged.
            try {
                state.clip = store.Get<AnimationClip>(clip.String());
            } catch (const ContentError& error) {
                clip.Fail(error.what());
            }
        }
        if (entry.Has("speed")) state.speed = entry.Get("speed").Number();
        if (entry.Has("speedParameter")) {
            const JsonPlace parameter = entry.Get("speedParameter");
            state.speedParameter = parameter.String();
            const ParameterDeclaration* declared = controller->FindParameter(state.speedParameter);
            // A bool or a trigger is refused here, and so is an empty text, since no declared
            // parameter has an empty name.
            if (!declared || !IsNumber(declared->kind)) parameter.Fail("names no float or int parameter");
        }
        if (entry.Has("behaviours")) {
            const JsonPlace list = entry.Get("behaviours");
            for (std::size_t b = 0; b < list.Size(); ++b) {
                const JsonPlace name = list.At(b);
                auto behaviour = StateBehaviourRegistry::Shared().Create(name.String());
                if (!behaviour) name.Fail("names no state behaviour type");
                state.behaviours.push_back(std::move(behaviour));
            }
        }
        controller->states.push_back(std::move(state));
    }
    if (root.Has("entry")) {
        const JsonPlace entry = root.Get("entry");
        controller->entry = controller->FindState(entry.String());
        if (controller->entry < 0) entry.Fail("names no state");
    }

    if (root.Has("transitions")) {
        const JsonPlace list = root.Get("transitions");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonPlace entry = list.At(i);
            entry.Only({"from", "to", "conditions", "hasExitTime", "exitTime", "duration"});
            AnimatorTransition transition;
            const JsonPlace from = entry.Get("from");
            // For "any", from keeps its default anyState, which is -1, the same number that
            // FindState gives for an unknown name. The check below therefore has to stay: without
            // it a misspelt source would silently become a transition from any state.
            if (from.String() != "any") {
                transition.from = controller->FindState(from.String());
                if (transition.from < 0) from.Fail("names no state");
            }
            const JsonPlace to = entry.Get("to");
            transition.to = controller->FindState(to.String());
            if (transition.to < 0) to.Fail("names no state");
            if (entry.Has("conditions")) {
                const JsonPlace conditions = entry.Get("conditions");
                for (std::size_t c = 0; c < conditions.Size(); ++c) {
                    const JsonPlace item = conditions.At(c);
                    item.Only({"parameter", "mode", "value"});
                    TransitionCondition condition;
                    condition.parameter = item.Get("parameter").String();
                    const ParameterDeclaration* declared = controller->FindParameter(condition.parameter);
                    if (!declared) item.Get("parameter").Fail("names no declared parameter");
                    condition.mode = ReadMode(item.Get("mode"));
                    // Decides whether "value" is required or forbidden: mode "less" without one
                    // fails in Get, and mode "true" with one fails below.
                    const bool compares = condition.mode == ConditionMode::greater ||
                                          condition.mode == ConditionMode::less ||
                                          condition.mode == ConditionMode::equals;
                    if (compares) {
                        condition.value = item.Get("value").Number();
                        if (condition.mode != ConditionMode::equals && !IsNumber(declared->kind))
                            item.Get("mode").Fail("compares a parameter that is no number");
                    } else if (item.Has("value")) {
                        item.Get("value").Fail("this mode takes no value");
                    }
                    // Both sides must agree: trigger mode on a bool gives true != false and fails,
                    // mode "true" on a trigger gives false != true and fails, and trigger mode on
                    // a trigger passes.
                    if ((condition.mode == ConditionMode::trigger) != (declared->kind == ParameterKind::trigger))
                        item.Get("mode").Fail("\"trigger\" goes with trigger parameters, and only there");
                    transition.conditions.push_back(std::move(condition));
                }
            }
            if (entry.Has("hasExitTime")) transition.hasExitTime = entry.Get("hasExitTime").Bool();
            if (entry.Has("exitTime")) {
                // There is no upper limit, as normalized time counts passes: 2.5 lies halfway
                // through the third.
                transition.exitTime = entry.Get("exitTime").Number();
                if (transition.exitTime < 0) entry.Get("exitTime").Fail("is below 0");
            }
            if (entry.Has("duration")) {
                transition.duration = entry.Get("duration").Number();
                if (transition.duration < 0) entry.Get("duration").Fail("is below 0");
            }
            // An empty "conditions" list counts as none, and an exitTime does not help unless
            // hasExitTime is true.
            if (transition.conditions.empty() && !transition.hasExitTime)
                entry.Fail("needs a condition or an exit time, or it would fire every frame");
            controller->transitions.push_back(std::move(transition));
        }
    }
    return controller;
}

void AnimatorController::RegisterLoader(AssetStore& store) {
    // The extension is settled first, so "animations/doll/doll" and "animations/doll/doll.json"
    // read the same file, and faults name it in full. The parsed JSON is a temporary that lives
    // until Parse returns, which is long enough because the controller keeps no JsonPlace.
    store.SetLoader<AnimatorController>([](std::string_view path, AssetStore& assets) {
        const std::string file = JsonPlace::WithExtension(path, ".json");
        return Parse(JsonPlace::ParseFile(assets.ReadText(file), file), file, assets);
    });
}

}  // namespace engine
