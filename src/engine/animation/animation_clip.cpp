/*
 * Turns clip JSON into an AnimationClip and evaluates key lists at a given time. Parse walks the
 * document through JsonPlace and refuses key times that leave the clip or go back. The key lists
 * it builds are therefore in time order, which the binary searches in SampleCurve and
 * SampleStepped depend on. The public Sample functions interpolate, while SampleStep holds the
 * last key reached. RegisterLoader connects Parse to the asset store, so clips can be asked for by
 * path.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/json_place.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/schema.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

template <class V>
V Lerp(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

// Catmull-Rom tangents on uneven key times; the first and the last key are level.
template <class V>
V Tangent(const std::vector<Keyframe<V>>& keys, std::size_t i) {
    // The test on i + 1 also covers a list with a single key, and keeps both neighbours read below
    // inside the list.
    if (i == 0 || i + 1 >= keys.size()) return V{};
    const float span = keys[i + 1].time - keys[i - 1].time;
    // The slope runs from the key before to the key after, per second: keys at 0, 1 and 3 with
    // values 0, 2 and 6 give the middle one (6 - 0) / (3 - 0) = 2. Neighbours at the same time
    // would divide by zero, so they give a level tangent.
    return span > 0 ? (keys[i + 1].value - keys[i - 1].value) / span : V{};
}

// The left key of a segment decides how the whole segment moves, so the interpolation of the last
// key has no effect.
template <class V>
V SampleCurve(const std::vector<Keyframe<V>>& keys, float time) {
    if (keys.empty()) return V{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than the time. The two returns above leave only times after the
    // first key and before the last, so next is neither begin nor end, and both i and i + 1 are
    // valid.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<V>& key) { return t < key.time; });
    const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
    const Keyframe<V>& a = keys[i];
    const Keyframe<V>& b = keys[i + 1];
    const float span = b.time - a.time;
    if (a.interpolation == Interpolation::step || span <= 0) return a.value;
    const float t = (time - a.time) / span;
    if (a.interpolation == Interpolation::linear) return Lerp(a.value, b.value, t);
    const float t2 = t * t, t3 = t2 * t;
    // Tangents are slopes per second, but the curve below runs over t from 0 to 1, so each is
    // scaled by the segment's length.
    const V m0 = Tangent(keys, i) * span;
    const V m1 = Tangent(keys, i + 1) * span;
    // Cubic Hermite weights: at t = 0.5 they are 0.5 for a, 0.125 for m0, 0.5 for b and -0.125 for
    // m1. At t = 0 only a counts and at t = 1 only b, so segments meet at the keys.
    return a.value * (2 * t3 - 3 * t2 + 1) + m0 * (t3 - 2 * t2 + t) + b.value * (-2 * t3 + 3 * t2) + m1 * (t3 - t2);
}

template <class V>
const V& SampleStepped(const std::vector<Keyframe<V>>& keys, float time) {
    // The result is a reference into the keys, so an empty list needs a value that outlives the
    // call.
    static const V none{};
    if (keys.empty()) return none;
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<V>& key) { return t < key.time; });
    // With keys at 0 and 0.5, time 0.5 already gives the second key, because the search looks for
    // a strictly later one.
    return next == keys.begin() ? keys.front().value : std::prev(next)->value;
}

Interpolation ReadInterpolation(const JsonPlace& place) {
    const std::string name = place.String();
    if (name == "linear") return Interpolation::linear;
    if (name == "step") return Interpolation::step;
    if (name == "smooth") return Interpolation::smooth;
    // There is no return after this, so the function relies on Fail throwing.
    place.Fail("unknown interpolation \"" + name + "\" (linear, step or smooth)");
}

// The unnamed pointer only carries a type: ReadKeys passes a null V* to pick the reader for its
// value type.
float ReadValue(const JsonPlace& place, float*) { return place.Number(); }
glm::vec2 ReadValue(const JsonPlace& place, glm::vec2*) { return place.Vec2(); }
std::string ReadValue(const JsonPlace& place, std::string*) { return place.String(); }
bool ReadValue(const JsonPlace& place, bool*) { return place.Bool(); }

template <class V>
std::vector<Keyframe<V>> ReadKeys(const JsonPlace& place, float length, bool stepped) {
    std::vector<Keyframe<V>> keys;
    for (std::size_t i = 0; i < place.Size(); ++i) {
        const JsonPlace key = place.At(i);
        key.Only({"time", "value", "interpolation"});
        Keyframe<V> frame;
        frame.time = key.Get("time").Number();
        if (frame.time < 0 || frame.time > length) key.Get("time").Fail("lies outside the clip's length");
        // Equal times are accepted. Two keys at 0.4 in the middle of a track make a jump: the
        // curve runs towards the first and continues from the second.
        if (!keys.empty() && frame.time < keys.back().time) key.Get("time").Fail("goes back in time");
        frame.value = ReadValue(key.Get("value"), static_cast<V*>(nullptr));
        if (key.Has("interpolation")) {
            // Refused even when it says "step", so a stepped track never carries the field.
            if (stepped) key.Get("interpolation").Fail("this track always steps");
            frame.interpolation = ReadInterpolation(key.Get("interpolation"));
        }
        if (stepped) frame.interpolation = Interpolation::step;
        keys.push_back(std::move(frame));
    }
    return keys;
}

}  // namespace

float Sample(const std::vector<Keyframe<float>>& keys, float time) { return SampleCurve(keys, time); }
glm::vec2 Sample(const std::vector<Keyframe<glm::vec2>>& keys, float time) { return SampleCurve(keys, time); }
const std::string& SampleStep(const std::vector<Keyframe<std::string>>& keys, float time) {
    return SampleStepped(keys, time);
}
bool SampleStep(const std::vector<Keyframe<bool>>& keys, float time) { return SampleStepped(keys, time); }

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const nlohmann::json& json, std::string_view path) {
    auto clip = std::make_shared<AnimationClip>();
    clip->path = std::string(path);
    const JsonPlace root(json, std::string(path));
    root.Only({"length", "loop", "tracks", "events"});
    // Read before the tracks and events, whose times are checked against it.
    clip->length = root.Get("length").Number();
    // Written as a negation so that NaN fails too. Playback divides by the length and wraps time
    // with it.
    if (!(clip->length > 0)) root.Get("length").Fail("must be above 0");
    if (root.Has("loop")) clip->loop = root.Get("loop").Bool();
    if (root.Has("tracks")) {
        const JsonPlace tracks = root.Get("tracks");
        for (std::size_t i = 0; i < tracks.Size(); ++i) {
            const JsonPlace entry = tracks.At(i);
            entry.Only({"bone", "position", "rotation", "scale", "sprite", "active"});
            BoneTrack track;
            track.bone = entry.Get("bone").String();
            // Compares with the tracks read so far, so the second entry for the same path is the
            // one reported.
            for (const auto& other : clip->tracks)
                if (other.bone == track.bone) entry.Get("bone").Fail("has a track already");
            if (entry.Has("position")) track.position = ReadKeys<glm::vec2>(entry.Get("position"), clip->length, false);
            if (entry.Has("rotation")) track.rotation = ReadKeys<float>(entry.Get("rotation"), clip->length, false);
            if (entry.Has("scale")) track.scale = ReadKeys<glm::vec2>(entry.Get("scale"), clip->length, false);
            if (entry.Has("sprite")) track.sprite = ReadKeys<std::string>(entry.Get("sprite"), clip->length, true);
            if (entry.Has("active")) track.active = ReadKeys<bool>(entry.Get("active"), clip->length, true);
            clip->tracks.push_back(std::move(track));
        }
    }
    if (root.Has("events")) {
        const JsonPlace events = root.Get("events");
        for (std::size_t i = 0; i < events.Size(); ++i) {
            const JsonPlace entry = events.At(i);
            entry.Only({"time", "action", "argument"});
            AnimationEvent event;
            event.time = entry.Get("time").Number();
            if (event.time < 0 || event.time > clip->length) entry.Get("time").Fail("lies outside the clip's length");
            // A looping pass covers times from 0 up to, but not including, the length, so an event
            // at the end would never fire. In a clip of 0.8, an event at 0.8 is stored at 0.
            if (clip->loop && event.time == clip->length) event.time = 0;
            event.action = entry.Get("action").String();
            if (event.action.empty()) entry.Get("action").Fail("names no action");
            if (entry.Has("argument")) event.argument = entry.Get("argument").Raw();
            clip->events.push_back(std::move(event));
        }
        // Events may be listed in any order, and the wrap above can move one to the front. The
        // stable sort keeps the file's order among events at the same time.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

void AnimationClip::RegisterLoader(AssetStore& store) {
    store.SetLoader<AnimationClip>([](std::string_view path, AssetStore& assets) {
        // The path with its extension becomes the clip's own path, and is the one that error
        // messages name.
        const std::string file = JsonPlace::WithExtension(path, ".json");
        return Parse(JsonPlace::ParseFile(assets.ReadText(file), file), file);
    });
}

}  // namespace engine
