/*
 * Tests keyframe sampling on tracks built in code, then the loading of clips from JSON through a
 * content folder. The good clip checks how values are normalised on loading; the faulty ones check
 * that the error tells an author which file and which entry to mend.
 */
#include "engine/animation/animation_clip.h"

#include "engine/animation/animation_content.h"
#include "engine/scene/schema.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using engine::Interpolation;
using engine::Keyframe;
using testing::HasSubstr;

TEST(AnimationClipTest, SamplesEachInterpolation) {
    const std::vector<Keyframe<float>> linear{{0, 0, Interpolation::linear}, {1, 10, Interpolation::linear}};
    const std::vector<Keyframe<float>> step{{0, 0, Interpolation::step}, {1, 10, Interpolation::step}};
    const std::vector<Keyframe<float>> smooth{{0, 0, Interpolation::smooth}, {1, 10, Interpolation::smooth}};
    struct Case {
        const std::vector<Keyframe<float>>* keys;
        float time;
        float expected;
    };
    // Times outside the keys take the nearest key: -1 gives 0 and 2 gives 10. A step holds 0 up to
    // 0.99 and jumps at exactly 1. The smooth value at 0.25 is 10 * (3 * 0.0625 - 2 * 0.015625) =
    // 1.5625.
    const Case cases[] = {
        {&linear, -1, 0}, {&linear, 0.25f, 2.5f}, {&linear, 2, 10},          {&step, 0.99f, 0},
        {&step, 1, 10},   {&smooth, 0.5f, 5},     {&smooth, 0.25f, 1.5625f},  // level at both ends
        {&smooth, 1, 10},
    };
    for (const Case& c : cases) EXPECT_NEAR(engine::Sample(*c.keys, c.time), c.expected, 1e-4f) << c.time;

    // Through a middle key, the smooth curve passes the key and keeps going the same way.
    const std::vector<Keyframe<float>> hill{
        {0, 0, Interpolation::smooth}, {1, 10, Interpolation::smooth}, {2, 20, Interpolation::smooth}};
    EXPECT_FLOAT_EQ(engine::Sample(hill, 1), 10);
    // Were the curve level or turning back at the middle key, this value would not be above 10.
    EXPECT_GT(engine::Sample(hill, 1.1f), 10);
    // Time 1 is halfway between the keys at 0 and 2, and both components are blended: (4, -2) / 2.
    const std::vector<Keyframe<glm::vec2>> path{{0, {0, 0}, Interpolation::linear},
                                                {2, {4, -2}, Interpolation::linear}};
    EXPECT_EQ(engine::Sample(path, 1), glm::vec2(2, -1));
    // Text cannot be blended, so it has a sampler of its own. A key takes effect at its own time,
    // not after it.
    const std::vector<Keyframe<std::string>> sprites{{0, "a", Interpolation::step}, {0.5f, "b", Interpolation::step}};
    EXPECT_EQ(engine::SampleStep(sprites, 0.49f), "a");
    EXPECT_EQ(engine::SampleStep(sprites, 0.5f), "b");
}

TEST(AnimationClipTest, LoadsFromContentByPath) {
    animation_testing::ContentFolder content;
    // The events are listed out of time order on purpose. The one at 1 s wraps to 0 because the
    // clip loops with length 1, and so it comes before the one at 0.5 s.
    content.Write("animations/doll/wave.json", R"({
        "length": 1, "loop": true,
        "tracks": [ { "bone": "Arm", "rotation": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ],
                      "sprite": [ { "time": 0.5, "value": "art/doll:open" } ] } ],
        "events": [ { "time": 1, "action": "Wave" }, { "time": 0.5, "action": "Say", "argument": "hi" } ] })");
    // The path has no extension and a capital letter that the file name lacks, and must still find
    // the clip.
    auto clip = content.Store().Get<engine::AnimationClip>("Animations/doll/wave");
    EXPECT_EQ(clip->length, 1.0f);
    EXPECT_TRUE(clip->loop);
    ASSERT_EQ(clip->tracks.size(), 1u);
    EXPECT_EQ(clip->tracks[0].bone, "Arm");
    // The key names no interpolation; sprite keys load as steps.
    EXPECT_EQ(clip->tracks[0].sprite[0].interpolation, Interpolation::step);
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].action, "Wave");  // at the end of a loop: the start of the next pass
    EXPECT_EQ(clip->events[0].time, 0.0f);
    EXPECT_EQ(clip->events[1].argument, "hi");
}

TEST(AnimationClipTest, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text breaks one rule, and the message is matched as a part of the error. In the fourth
    // case, for example, a key at 2 s lies outside a clip of length 1, and the indices lead to
    // that very key.
    const Case cases[] = {
        {R"({ "length": 1, "lopp": true })", "walk.json: unknown key \"lopp\""},
        {R"({ "loop": true })", "walk.json: misses \"length\""},
        {R"({ "length": 0 })", "length: must be above 0"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "rotation": [ { "time": 2, "value": 1 } ] } ] })",
         "tracks[0].rotation[0].time: lies outside"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "rotation": [ { "time": 0.5, "value": 1 },
                                                                   { "time": 0.2, "value": 1 } ] } ] })",
         "tracks[0].rotation[1].time: goes back in time"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "position": [ { "time": 0, "value": 3 } ] } ] })",
         "tracks[0].position[0].value: expected [x, y]"},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "scale": [ { "time": 0, "value": [1, 1],
                                                               "interpolation": "bouncy" } ] } ] })",
         "interpolation: unknown interpolation \"bouncy\""},
        {R"({ "length": 1, "tracks": [ { "bone": "A", "active": [ { "time": 0, "value": true,
                                                                "interpolation": "linear" } ] } ] })",
         "always steps"},
        {R"({ "length": 1, "tracks": [ { "bone": "A" }, { "bone": "A" } ] })", "tracks[1].bone: has a track already"},
        {R"({ "length": 1, "events": [ { "time": 0.5 } ] })", "events[0]: misses \"action\""},
        {R"({ "length": 1, )", "walk.json: not valid JSON"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so that no clip loaded earlier can answer for this one.
        animation_testing::ContentFolder content;
        content.Write("animations/walk.json", c.json);
        try {
            content.Store().Get<engine::AnimationClip>("animations/walk");
            // Reached only if loading did not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const engine::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
        }
    }
}

}  // namespace
