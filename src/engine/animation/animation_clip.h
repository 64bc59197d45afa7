#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;

/// How a value moves from one key to the next.
enum class Interpolation {
    linear,
    step,    ///< holds the key's value until the next key
    smooth,  ///< a curve through the keys, level at the first and the last
};

template <class V>
struct Keyframe {
    float time = 0;
    V value{};
    Interpolation interpolation = Interpolation::linear;
};

/// What a clip does to one bone: the bone's path below the animated object ("" for the object itself), and
/// keys of its local position, rotation (degrees), scale, sprite (an asset path) and whether it is shown.
/// Sprites and showing always step.
struct BoneTrack {
    std::string bone;
    std::vector<Keyframe<glm::vec2>> position;
    std::vector<Keyframe<float>> rotation;
    std::vector<Keyframe<glm::vec2>> scale;
    std::vector<Keyframe<std::string>> sprite;
    std::vector<Keyframe<bool>> active;
};

/// At its time, calls the action of that name on the components of the animated object.
struct AnimationEvent {
    float time = 0;
    std::string action;
    nlohmann::json argument;  ///< null when the action takes none
};

/// A cut-out animation, authored as JSON under content/animations/:
///
///     { "length": 0.8, "loop": true,
///       "tracks": [ { "bone": "Body/LegL",
///                     "rotation": [ { "time": 0, "value": -20, "interpolation": "smooth" },
///                                   { "time": 0.4, "value": 20 } ],
///                     "position": [ { "time": 0, "value": [0, 0.1] } ],
///                     "scale": [], "sprite": [ { "time": 0, "value": "art/doll:leg" } ],
///                     "active": [ { "time": 0, "value": true } ] } ],
///       "events": [ { "time": 0.2, "action": "PlayStep" }, { "time": 0.6, "action": "Say", "argument": "hi" } ] }
///
/// Key times lie within the length and never go back; "interpolation" is "linear" (the default), "step" or
/// "smooth". In a looping clip an event at the very end fires as the next pass begins.
class AnimationClip {
public:
    std::string path;
    float length = 0;
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;  ///< by time

    /// Reads a clip; throws ContentError naming the path and the place of the fault.
    static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& json, std::string_view path);
    /// Clips load from "animations/doll/walk" (the file animations/doll/walk.json).
    static void RegisterLoader(AssetStore& store);
};

/// The value of a track at a time; before the first key the first value, after the last key the last one.
float Sample(const std::vector<Keyframe<float>>& keys, float time);
glm::vec2 Sample(const std::vector<Keyframe<glm::vec2>>& keys, float time);
/// Stepped tracks: the value of the last key at or before the time (the first before any).
const std::string& SampleStep(const std::vector<Keyframe<std::string>>& keys, float time);
bool SampleStep(const std::vector<Keyframe<bool>>& keys, float time);

}  // namespace engine
