#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_behaviour.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

enum class ParameterKind { floatValue, intValue, boolValue, trigger };

/// A parameter that a controller declares, with its starting value.
struct ParameterDeclaration {
    std::string name;
    ParameterKind kind = ParameterKind::floatValue;
    float number = 0;   ///< the default of a float or an int
    bool flag = false;  ///< the default of a bool
};

enum class ConditionMode { greater, less, equals, isTrue, isFalse, trigger };

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::isTrue;
    float value = 0;  ///< what greater, less and equals compare with
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< none: the state only waits
    float speed = 1;
    std::string speedParameter;  ///< when set, the speed is multiplied by this number parameter
    std::vector<std::shared_ptr<const StateBehaviour>> behaviours;  ///< called in their order on entering
};

struct AnimatorTransition {
    static constexpr int anyState = -1;
    int from = anyState;  ///< a state's index, or any state
    int to = 0;
    std::vector<TransitionCondition> conditions;  ///< all must hold
    bool hasExitTime = false;
    float exitTime = 1;  ///< the normalized time of the state from which it may leave
    float duration = 0;  ///< seconds of cross-fade
};

/// A state machine of clips, authored as JSON under content/animations/:
///
///     { "parameters": [ { "name": "isMove", "kind": "bool" }, { "name": "moveSpeed", "kind": "float", "default": 1 },
///                       { "name": "Shoot", "kind": "trigger" } ],
///       "entry": "Idle",
///       "states": [ { "name": "Idle", "clip": "animations/doll/idle" },
///                   { "name": "Walk", "clip": "animations/doll/walk", "speed": 1.2, "speedParameter": "moveSpeed" },
///                   { "name": "Shoot", "clip": "animations/doll/shoot", "behaviours": [ "MarkShooting" ] } ],
///       "transitions": [
///         { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "isMove", "mode": "true" } ], "duration": 0.1
///         }, { "from": "any", "to": "Shoot", "conditions": [ { "parameter": "Shoot", "mode": "trigger" } ] }, {
///         "from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] }
///
/// Kinds are "float", "int", "bool" and "trigger"; modes are "greater", "less", "equals" (with "value"),
/// "true", "false" and "trigger". The entry is the first state unless named. Transitions are tried in their
/// order, those from "any" state first; "any" is therefore no state's name. A state's "behaviours" name types
/// of the shared StateBehaviourRegistry, each called when an animator enters the state.
class AnimatorController {
public:
    std::string path;
    std::vector<ParameterDeclaration> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int entry = 0;

    /// The index of a state, or -1.
    int FindState(std::string_view name) const;
    const ParameterDeclaration* FindParameter(std::string_view name) const;

    /// Reads a controller and loads its clips through the store; throws ContentError naming the place.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& json, std::string_view path,
                                                           AssetStore& store);
    /// Controllers load from "animations/doll/doll" (the file animations/doll/doll.json).
    static void RegisterLoader(AssetStore& store);
};

}  // namespace engine
