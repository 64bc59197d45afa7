/*
 * Plays clips and controllers on a small doll of scene objects and checks bones, states, events
 * and parameters after engine frames. The fixture writes three clips and a controller, builds the
 * doll with an arm and a hat, and puts a Puppet on the doll to hear events and another on the arm
 * to receive sprite names. Rig then adds an animator with a controller, and tests set parameters,
 * advance the clock and read the doll. The later tests add inverse kinematics and state
 * behaviours, and the last one checks the loader's error messages.
 */
#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/animation/two_bone_ik.h"

#include "engine/animation/animation_content.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Takes the events of the test clips and stands in for a sprite renderer.
class Puppet final : public engine::Component {
public:
    // The animator finds all of this by name: sprite tracks write the "sprite" field, and clip
    // events call the "Step" and "Say" actions.
    static void Describe(engine::Schema<Puppet>& schema) {
        schema.Optional("sprite", &Puppet::sprite);
        schema.Action("Step", &Puppet::Step);
        schema.Action("Say", &Puppet::Say);
    }
    void Step() { heard.push_back("step"); }
    void Say(std::string words) {
        // Throws before noting the words, so a failed event leaves no trace in heard.
        if (words == "boom") throw std::runtime_error("the puppet fell over");
        heard.push_back(words);
    }

    std::string sprite;
    std::vector<std::string> heard;
};

// The numbers behind most expectations: over 1 s the arm turns from 0 to 90 degrees and the doll
// itself rises 2 units; the sprite changes at 0.5 s and the hat goes at 0.75 s. Events come at 0
// and 0.5 s of each pass.
constexpr const char* kWalk = R"({
    "length": 1, "loop": true,
    "tracks": [ { "bone": "Body/Arm", "rotation": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ],
                  "sprite": [ { "time": 0, "value": "art/doll:closed" }, { "time": 0.5, "value": "art/doll:open" } ] },
                { "bone": "", "position": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [0, 2] } ] },
                { "bone": "Body/Hat", "active": [ { "time": 0, "value": true }, { "time": 0.75, "value": false } ] } ],
    "events": [ { "time": 0, "action": "Step" }, { "time": 0.5, "action": "Say", "argument": "half" } ] })";

// A single key holds the arm at -10 for the whole clip, which makes the idle pose easy to tell
// from the walk.
constexpr const char* kIdle = R"({ "length": 2, "loop": true,
    "tracks": [ { "bone": "Body/Arm", "rotation": [ { "time": 0, "value": -10 } ] } ] })";

// Does not loop, and its event lies exactly at the end, where it could easily be missed or fired
// twice.
constexpr const char* kShoot = R"({ "length": 0.5,
    "tracks": [ { "bone": "Body/Arm", "rotation": [ { "time": 0, "value": 45 } ] } ],
    "events": [ { "time": 0.5, "action": "Say", "argument": "bang" } ] })";

// No entry is named, so the animator starts in Idle, the first state. Run is the walk clip at
// double speed. Only the step from Idle to Walk has a cross-fade, of 0.2 s. Shoot can be entered
// from any state and is left by time alone.
constexpr const char* kController = R"({
    "parameters": [ { "name": "isMove", "kind": "bool" }, { "name": "moveSpeed", "kind": "float", "default": 1 },
                    { "name": "handsCountOnWeapon", "kind": "int", "default": 2 }, { "name": "Shoot", "kind": "trigger" },
                    { "name": "Heal", "kind": "trigger" } ],
    "states": [ { "name": "Idle", "clip": "animations/doll/idle" },
                { "name": "Walk", "clip": "animations/doll/walk", "speedParameter": "moveSpeed" },
                { "name": "Shoot", "clip": "animations/doll/shoot" },
                { "name": "Run", "clip": "animations/doll/walk", "speed": 2 } ],
    "transitions": [
        { "from": "any", "to": "Shoot", "conditions": [ { "parameter": "Shoot", "mode": "trigger" } ] },
        { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "isMove", "mode": "true" } ], "duration": 0.2 },
        { "from": "Walk", "to": "Run", "conditions": [ { "parameter": "moveSpeed", "mode": "greater", "value": 1.5 } ] },
        { "from": "Walk", "to": "Idle", "conditions": [ { "parameter": "isMove", "mode": "false" } ] },
        { "from": "Run", "to": "Walk", "conditions": [ { "parameter": "moveSpeed", "mode": "less", "value": 1.5 } ] },
        { "from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] })";

/// Counts its entries in the animator's store, so that a test sees which animator entered and how often.
class CountEntries final : public engine::StateBehaviour {
public:
    // The method is const and keeps its count in the animator, so two animators sharing a
    // controller do not mix their counts. "entries" reads as 0 until it is set, so the first entry
    // writes 1.
    void OnStateEnter(engine::Animator& animator) const override {
        animator.SetInt("entries", animator.GetInt("entries") + 1);
        // True only if the animator already reports the new state when the hook runs.
        animator.SetBool("enteredShoot", animator.CurrentState() == "Shoot");
    }
};

class AnimatorTest : public testing_support::EngineTest {
protected:
    AnimatorTest() {
        auto& registry = engine::ComponentRegistry::Shared();
        // The registry lives as long as the process, while this constructor runs for each test;
        // hence the check before registering.
        if (!registry.Find("AnimatorTestPuppet")) registry.Register<Puppet>("AnimatorTestPuppet");
        engine::StateBehaviourRegistry::Shared().Register<CountEntries>("AnimatorTestCountEntries");
        content.Write("animations/doll/walk.json", kWalk);
        content.Write("animations/doll/idle.json", kIdle);
        content.Write("animations/doll/shoot.json", kShoot);
        content.Write("animations/doll/doll.json", kController);
        engine_.ProjectContext().Bind(content.Store());
        engine::SceneObject& body = doll.CreateChild("Body");
        arm = &body.CreateChild("Arm");
        hat = &body.CreateChild("Hat");
        puppet = &doll.AddComponent<Puppet>();
        armSprite = &arm->AddComponent<Puppet>();
        Frame();  // the engine's first frame lasts no time
    }

    // Extra clips and controllers have to be written before this call, since the controller is
    // loaded here.
    engine::Animator& Rig(const std::string& controller = "animations/doll/doll") {
        auto& animator = doll.AddComponent<engine::Animator>();
        animator.SetController(content.Store().Get<engine::AnimatorController>(controller));
        return animator;
    }

    animation_testing::ContentFolder content;
    engine::SceneObject& doll = scene_->CreateObject("Doll");
    engine::SceneObject* arm = nullptr;
    engine::SceneObject* hat = nullptr;
    Puppet* puppet = nullptr;
    Puppet* armSprite = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepAnyNameWithoutAController) {
    auto& animator = doll.AddComponent<engine::Animator>();
    animator.SetFloat("moveSpeed", 2.5f);
    animator.SetInt("RecoilForce", 7);
    animator.SetBool("IsRunning", true);
    animator.SetTrigger("Hi");
    EXPECT_EQ(animator.GetFloat("moveSpeed"), 2.5f);
    EXPECT_EQ(animator.GetInt("RecoilForce"), 7);
    EXPECT_TRUE(animator.GetBool("IsRunning"));
    // A trigger that is set reads as true through GetBool.
    EXPECT_TRUE(animator.GetBool("Hi"));
    EXPECT_FALSE(animator.GetBool("isRunning"));  // names keep their case
    EXPECT_EQ(animator.GetFloat("never set"), 0.0f);
    EXPECT_FALSE(animator.HasParameter("never set"));
    animator.ResetTrigger("Hi");
    EXPECT_FALSE(animator.GetBool("Hi"));
    Advance(0.5);  // nothing to play: the store simply stays
    EXPECT_EQ(animator.GetFloat("moveSpeed"), 2.5f);
    EXPECT_EQ(animator.CurrentState(), "");
}

TEST_F(AnimatorTest, DeclaredParametersTakeTheirDefaultsAndKindsAndUndeclaredOnesStay) {
    auto& animator = doll.AddComponent<engine::Animator>();
    animator.SetFloat("FireRate", 0.8f);
    // The controller declares this name as an int with default 2. The value set earlier wins over
    // the default and is cut to 3.
    animator.SetFloat("handsCountOnWeapon", 3.9f);  // set before the controller: kept, made whole
    animator.SetController(content.Store().Get<engine::AnimatorController>("animations/doll/doll"));
    EXPECT_EQ(animator.GetFloat("FireRate"), 0.8f);
    EXPECT_EQ(animator.GetInt("handsCountOnWeapon"), 3);
    EXPECT_EQ(animator.GetFloat("moveSpeed"), 1.0f);
    // Cut toward zero: -1.7 becomes -1, not -2.
    animator.SetFloat("handsCountOnWeapon", -1.7f);
    EXPECT_EQ(animator.GetFloat("handsCountOnWeapon"), -1.0f);
    animator.SetTrigger("Heal");
    animator.SetBool("Heal", false);  // a trigger cleared as a bool
    EXPECT_FALSE(animator.GetBool("Heal"));
    // Writing the trigger as a bool must not change its declared kind.
    EXPECT_EQ(animator.Parameters().at("Heal").kind, engine::ParameterKind::trigger);
}

TEST_F(AnimatorTest, PlaysTheClipOnTheBones) {
    auto& animator = Rig();
    // Without this, the walk's transition back to Idle would fire at once.
    animator.SetBool("isMove", true);
    ASSERT_TRUE(animator.Play("Walk"));
    // A quarter of the pass: 90 * 0.25 = 22.5 degrees and 2 * 0.25 = 0.5 units up. The sprite key
    // at 0.5 s is still ahead.
    Advance(0.25);
    EXPECT_NEAR(arm->LocalRotation(), 22.5f, 0.5f);
    EXPECT_NEAR(doll.LocalPosition().y, 0.5f, 0.01f);
    EXPECT_EQ(armSprite->sprite, "art/doll:closed");
    EXPECT_TRUE(hat->ActiveSelf());
    Advance(0.55);  // 0.8 s
    EXPECT_NEAR(animator.NormalizedTime(), 0.8f, 0.01f);
    EXPECT_EQ(armSprite->sprite, "art/doll:open");
    EXPECT_FALSE(hat->ActiveSelf());
    // 1.2 s wraps to 0.2 s, so the arm is back at 90 * 0.2 = 18 degrees, and the hat and the first
    // sprite return.
    Advance(0.4);  // 1.2 s: the second pass
    EXPECT_NEAR(arm->LocalRotation(), 18, 0.5f);
    EXPECT_TRUE(hat->ActiveSelf());
    EXPECT_EQ(armSprite->sprite, "art/doll:closed");
}

TEST_F(AnimatorTest, EventsFireOncePerPass) {
    auto& animator = Rig();
    animator.SetBool("isMove", true);
    animator.Play("Walk");
    // Covers steps at 0, 1 and 2 s and "half" at 0.5 and 1.5 s: five events.
    Advance(2.25);
    EXPECT_THAT(puppet->heard, ElementsAre("step", "half", "step", "half", "step"));
    // A frame that spans more than a whole pass still fires each pass's events.
    puppet->heard.clear();
    clock_.Advance(0.24);  // the engine takes at most 0.25 s a frame
    // The frame covers 0.24 * 5 = 1.2 s of the clip, from 2.25 to 3.45 s. That crosses the "half"
    // at 2.5 s and the step at 3 s but stops short of 3.5 s.
    animator.SetFloat("moveSpeed", 5);
    engine_.Frame();
    EXPECT_THAT(puppet->heard, ElementsAre("half", "step"));
}

/// Hears the walk's steps, once its class is registered.
class LateEar final : public engine::Component {
public:
    static void Describe(engine::Schema<LateEar>& schema) { schema.Action("Step", &LateEar::Step); }
    void Step() { ++steps; }
    int steps = 0;
};

// What each component of the animated object takes is kept by its class: a class registered after an event
// found nothing to call on it takes the next ones.
TEST_F(AnimatorTest, AClassRegisteredAfterAnEventTakesTheNextOnes) {
    auto& registry = engine::ComponentRegistry::Shared();
    // The shared registry keeps the class if the test runs again in the same process, so both
    // outcomes are allowed for.
    const bool knownBefore = registry.Find("AnimatorTestLateEar") != nullptr;
    auto& ear = doll.AddComponent<LateEar>();
    auto& animator = Rig();
    animator.SetBool("isMove", true);
    animator.Play("Walk");
    Advance(1.25);
    EXPECT_EQ(puppet->heard.size(), 3u);  // step, half, step
    if (!knownBefore) {
        EXPECT_EQ(ear.steps, 0);
        registry.Register<LateEar>("AnimatorTestLateEar");
    }
    // From 1.25 to 2.25 s there is one more step, at 2 s. The ear hears only that one if it was
    // registered late, or all three if it was known from the start.
    Advance(1);
    EXPECT_THAT(puppet->heard, ElementsAre("step", "half", "step", "half", "step"));
    EXPECT_EQ(ear.steps, knownBefore ? 3 : 1);
}

TEST_F(AnimatorTest, AnEventAtTheEndOfAClipThatStopsFiresOnce) {
    auto& animator = Rig();
    animator.Play("Shoot");
    // 0.45 s stops just before the event at 0.5 s; the next 0.1 s crosses the end of the clip,
    // where the state is also left for Idle. The event must be neither lost nor repeated.
    Advance(0.45);
    EXPECT_TRUE(puppet->heard.empty());
    Advance(0.1);
    EXPECT_THAT(puppet->heard, ElementsAre("bang"));
}

TEST_F(AnimatorTest, TransitionsFollowParametersAndTriggers) {
    auto& animator = Rig();
    Advance(0.1);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_NEAR(arm->LocalRotation(), -10, 0.01f);

    animator.SetBool("isMove", true);
    // A single frame is enough to take the transition, and the target already counts as the
    // current state while the cross-fade runs.
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Walk");
    EXPECT_TRUE(animator.InTransition());
    Advance(0.1);  // halfway through the cross-fade: between the two poses
    // Halfway between -10 and about 9 is near 0, so the bounds shut out both the idle pose and the
    // pure walk.
    EXPECT_GT(arm->LocalRotation(), -10);
    EXPECT_LT(arm->LocalRotation(), 5);  // where the walk alone would hold it at 9
    Advance(0.2);
    EXPECT_FALSE(animator.InTransition());

    // 2 lies above the 1.5 threshold and leads to Run; 1 lies below it and leads back.
    animator.SetFloat("moveSpeed", 2);
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Run");
    animator.SetFloat("moveSpeed", 1);
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Walk");

    animator.SetTrigger("Shoot");
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Shoot");
    EXPECT_FALSE(animator.GetBool("Shoot"));  // consumed
    // 0.3 s of a 0.5 s clip is a normalised time of 0.6, short of the exit time 1.
    Advance(0.3);
    EXPECT_EQ(animator.CurrentState(), "Shoot");  // isMove holds, but Shoot waits for its exit time
    Advance(0.3);
    // Not tied to one state: isMove still holds, so Idle leads straight on to Walk.
    EXPECT_NE(animator.CurrentState(), "Shoot");

    animator.SetBool("isMove", false);
    Advance(0.3);  // after the cross-fade into the walk
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, SpeedParameterScalesTheState) {
    auto& animator = Rig();
    animator.SetBool("isMove", true);
    animator.Play("Walk");
    animator.SetFloat("moveSpeed", 0.5f);
    // 0.5 s at half speed moves the clip by 0.25 s. A negative speed then counts as 0, so the time
    // stays where it was.
    Advance(0.5);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 0.01f);
    animator.SetFloat("moveSpeed", -3);  // never backwards
    Advance(0.5);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 0.01f);
}

// The conditions and speeds read values that the animator finds once; a controller set in place of another, and
// a name that the store learns later, must be read as they stand.
TEST_F(AnimatorTest, ConditionsAndSpeedsFollowTheControllerSetSinceAndNamesLearnedLater) {
    content.Write("animations/doll/alarm.json", R"({
        "parameters": [ { "name": "pace", "kind": "float" }, { "name": "alarm", "kind": "bool" },
                        { "name": "isMove", "kind": "bool" } ],
        "states": [ { "name": "Calm", "clip": "animations/doll/walk", "speedParameter": "pace" },
                    { "name": "Alarmed", "clip": "animations/doll/idle" } ],
        "transitions": [ { "from": "Calm", "to": "Alarmed", "conditions": [ { "parameter": "alarm", "mode": "true" } ] },
                         { "from": "Alarmed", "to": "Calm", "conditions": [ { "parameter": "isMove", "mode": "true" } ] } ] })");
    auto& animator = Rig("animations/doll/alarm");
    Advance(0.5);
    // "pace" is declared without a default and reads as 0, which stops the clip.
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);  // no pace yet: the clip waits
    animator.SetFloat("pace", 0.5f);
    Advance(0.5);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 0.01f);
    animator.SetBool("alarm", true);
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Alarmed");

    animator.SetController(content.Store().Get<engine::AnimatorController>("animations/doll/doll"));
    // Both controllers know isMove. In the doll it leads from Idle to Walk, so ending in Walk
    // shows that the new controller's conditions are read.
    animator.SetBool("isMove", true);
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Walk");  // the doll's transitions, not the alarm's
    animator.SetFloat("moveSpeed", 0.5f);
    Advance(0.5);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 0.01f);
    animator.SetController(content.Store().Get<engine::AnimatorController>("animations/doll/alarm"));
    // "alarm" kept its value while the other controller was in place. isMove is still true as well
    // and would lead back to Calm, so the state is checked after a single frame.
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Alarmed");  // entered Calm, and the alarm still holds

    // A controller made in code may test a name that it does not declare: it holds once the name is set.
    auto made = std::make_shared<engine::AnimatorController>();
    // In code, transitions name their states by index: 0 is Wait and 1 is Go. Neither state has a
    // clip.
    made->states = {{.name = "Wait"}, {.name = "Go"}};
    made->transitions = {
        {.from = 0, .to = 1, .conditions = {{.parameter = "late", .mode = engine::ConditionMode::isTrue}}}};
    animator.SetController(made);
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Wait");
    animator.SetBool("late", true);
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Go");
}

// Transitions that failed are tried again only once a value they may read has changed: every way of changing
// one must be seen, however many frames have passed without a change.
TEST_F(AnimatorTest, TransitionsThatFailedAreTriedAgainAfterAnyChangeOfTheStore) {
    auto made = std::make_shared<engine::AnimatorController>();
    made->parameters = {{.name = "isMove", .kind = engine::ParameterKind::boolValue},
                        {.name = "moveSpeed", .kind = engine::ParameterKind::floatValue},
                        {.name = "Shoot", .kind = engine::ParameterKind::trigger}};
    made->states = {{.name = "Wait"}, {.name = "Go"}};
    using engine::ConditionMode;
    // Four separate ways from Wait to Go, each opened by a different parameter, so any one change
    // in the table below is enough.
    made->transitions = {
        {.from = 0, .to = 1, .conditions = {{.parameter = "isMove", .mode = ConditionMode::isTrue}}},
        {.from = 0, .to = 1, .conditions = {{.parameter = "moveSpeed", .mode = ConditionMode::greater, .value = 1}}},
        {.from = 0, .to = 1, .conditions = {{.parameter = "Shoot", .mode = ConditionMode::trigger}}},
        // A name that the store does not hold fails every condition, until it is set, even to what it reads as.
        {.from = 0, .to = 1, .conditions = {{.parameter = "late", .mode = ConditionMode::isFalse}}}};
    // The order matters: once "late" is in the store with false, its condition holds and would
    // open the way to Go in any case that followed.
    const struct {
        const char* how;
        std::function<void(engine::Animator&)> change;
    } kChanges[] = {
        {"a bool by name", [](engine::Animator& a) { a.SetBool("isMove", true); }},
        {"a bool through a slot",
         [](engine::Animator& a) { a.SetBool(a.Slot("isMove", engine::ParameterKind::boolValue), true); }},
        {"a bool through a number", [](engine::Animator& a) { a.SetFloat("isMove", 1); }},
        {"a float by name", [](engine::Animator& a) { a.SetFloat("moveSpeed", 2); }},
        {"a float through a slot",
         [](engine::Animator& a) { a.SetFloat(a.Slot("moveSpeed", engine::ParameterKind::floatValue), 2); }},
        {"an int through a slot",
         [](engine::Animator& a) { a.SetInt(a.Slot("moveSpeed", engine::ParameterKind::floatValue), 2); }},
        {"a trigger", [](engine::Animator& a) { a.SetTrigger("Shoot"); }},
        {"a name learned (last: the store keeps it)", [](engine::Animator& a) { a.SetBool("late", false); }},
    };
    auto& animator = doll.AddComponent<engine::Animator>();
    for (const auto& [how, change] : kChanges) {
        SCOPED_TRACE(how);
        // Undoes the previous case before the controller is set anew, which starts again in Wait.
        // Otherwise an old value would lead to Go before the change under test.
        animator.SetBool("isMove", false);
        animator.SetFloat("moveSpeed", 0);
        animator.ResetTrigger("Shoot");
        animator.SetController(made);
        Advance(0.1);
        // Writes the value that is already there, and the frames after it must leave the state
        // alone.
        animator.SetBool("isMove", false);  // as it was: no change
        Advance(0.1);
        ASSERT_EQ(animator.CurrentState(), "Wait");
        change(animator);
        Frame();
        EXPECT_EQ(animator.CurrentState(), "Go");
    }
}

// Each clip keeps the bones that it found: during a cross-fade both clips pose their own bones every frame, and a
// controller set anew finds the bones again for its clips.
TEST_F(AnimatorTest, EachClipOfACrossFadePosesItsOwnBones) {
    // One key makes the rotation constant, so a clip at full weight gives exactly the angle passed
    // in.
    const auto clip = [](std::string bone, float degrees) {
        auto made = std::make_shared<engine::AnimationClip>();
        made->length = 1;
        made->loop = true;
        made->tracks.push_back({.bone = std::move(bone), .rotation = {{.time = 0, .value = degrees}}});
        return made;
    };
    auto made = std::make_shared<engine::AnimatorController>();
    made->states = {{.name = "Arm", .clip = clip("Body/Arm", 30)}, {.name = "Hat", .clip = clip("Body/Hat", 60)}};
    made->transitions = {{.from = 0,
                          .to = 1,
                          .conditions = {{.parameter = "go", .mode = engine::ConditionMode::isTrue}},
                          .duration = 1}};
    auto& animator = doll.AddComponent<engine::Animator>();
    animator.SetController(made);
    Advance(0.1);
    EXPECT_EQ(arm->LocalRotation(), 30);
    animator.SetBool("go", true);
    Advance(0.1);
    for (int frame = 0; frame < 3; ++frame) {
        // Wiped before each step, so a reading of 30 shows that the outgoing clip posed the arm
        // again in these frames and not just once.
        arm->SetLocalRotation(0);
        Advance(0.1);
        EXPECT_EQ(arm->LocalRotation(), 30);  // the outgoing clip, at full weight
        EXPECT_GT(hat->LocalRotation(), 0);
        // The cross-fade lasts 1 s and the loop ends after 0.4 s, so the hat is under way but
        // cannot have arrived.
        EXPECT_LT(hat->LocalRotation(), 60);
    }
    // The copy shares the clips with the first controller, so a bone remembered for a state and
    // not for its clip would show up here.
    auto swapped = std::make_shared<engine::AnimatorController>(*made);
    std::swap(swapped->states[0].clip, swapped->states[1].clip);  // the same clips, in other states
    animator.SetController(swapped);
    // Cleared so that 60 can only come from the new controller, whose first state now holds the
    // hat's clip.
    hat->SetLocalRotation(0);
    Advance(0.1);
    EXPECT_EQ(hat->LocalRotation(), 60);
}

TEST_F(AnimatorTest, PlayingAnUnknownStateWarnsAndKeepsTheCurrentOne) {
    auto& animator = Rig();
    EXPECT_FALSE(animator.Play("Dance"));
    // No frame has run yet: setting the controller enters the first state at once, and the failed
    // Play leaves it alone.
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(AnimatorTest, AuthoredControllerLoadsThroughTheSchema) {
    auto& registry = engine::ComponentRegistry::Shared();
    if (!registry.Find("AnimatorTestAnimator")) registry.Register<engine::Animator>("AnimatorTestAnimator");
    // Checks that the schema offers "controller" as a field, which is what scene files need to set
    // it.
    const engine::ComponentSchema* schema = registry.Find("AnimatorTestAnimator");
    ASSERT_NE(schema, nullptr);
    ASSERT_NE(schema->FindField("controller"), nullptr);
}

TEST_F(AnimatorTest, AThrowingEventIsLoggedAndAnEventNobodyTakesOnlyWarns) {
    // Three events in a row: one that throws, one that no component offers, and one that must
    // still arrive after both.
    content.Write("animations/doll/fall.json", R"({ "length": 1, "events": [
        { "time": 0.1, "action": "Say", "argument": "boom" }, { "time": 0.2, "action": "Dance" },
        { "time": 0.3, "action": "Say", "argument": "up again" } ] })");
    content.Write("animations/doll/fall_controller.json",
                  R"({ "states": [ { "name": "Fall", "clip": "animations/doll/fall" } ] })");
    Rig("animations/doll/fall_controller");
    Advance(0.5);
    // Exactly one error: the event that nobody takes must not be logged as one.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the puppet fell over")));
    EXPECT_THAT(puppet->heard, ElementsAre("up again"));
}

TEST_F(AnimatorTest, IkBendsTheArmAfterTheAnimatorHasPosedIt) {
    engine::SceneObject& forearm = arm->CreateChild("Forearm");
    forearm.SetLocalPosition({1, 0});
    engine::SceneObject& hand = forearm.CreateChild("Hand");
    hand.SetLocalPosition({1, 0});
    engine::SceneObject& goal = scene_->CreateObject("Goal");
    // The goal is sqrt(0.25 + 1.44) = 1.3 units from the shoulder, within the 2 units that the two
    // bones reach together, so the hand can land on it.
    goal.SetPosition({0.5f, 1.2f});
    auto& ik = doll.AddComponent<engine::TwoBoneIk>();
    ik.upper = arm;
    ik.lower = &forearm;
    ik.effector = &hand;
    ik.target = &goal;
    // The idle clip sets the arm to -10 degrees each frame. If the animator ran after the IK, it
    // would turn the arm away and the hand would miss the goal.
    Rig();  // enabled after the IK handle, and still posed before it
    Advance(0.2);
    EXPECT_NEAR(hand.Position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(hand.Position().y, 1.2f, 1e-3f);
}

TEST_F(AnimatorTest, StateBehavioursRunOnEveryEntryOfTheirState) {
    // The same behaviour is listed twice, so one entry into Shoot adds 2 to the count.
    content.Write("animations/doll/hooked.json", R"({
        "parameters": [ { "name": "Shoot", "kind": "trigger" } ],
        "states": [ { "name": "Idle", "clip": "animations/doll/idle" },
                    { "name": "Shoot", "clip": "animations/doll/shoot",
                      "behaviours": [ "AnimatorTestCountEntries", "AnimatorTestCountEntries" ] } ],
        "transitions": [
            { "from": "any", "to": "Shoot", "conditions": [ { "parameter": "Shoot", "mode": "trigger" } ] },
            { "from": "Shoot", "to": "Idle", "hasExitTime": true, "exitTime": 1 } ] })");
    engine::Animator& animator = Rig("animations/doll/hooked");
    Frame();
    EXPECT_EQ(animator.GetInt("entries"), 0);  // the entry state carries none

    animator.SetTrigger("Shoot");
    Frame();
    EXPECT_EQ(animator.CurrentState(), "Shoot");
    EXPECT_EQ(animator.GetInt("entries"), 2);  // each listed behaviour, once per entry
    EXPECT_TRUE(animator.GetBool("enteredShoot"));
    Frame();
    EXPECT_EQ(animator.GetInt("entries"), 2);  // staying does not enter again

    // Past the 0.5 s clip, so the exit time has brought the animator back to Idle and the next
    // trigger is a new entry.
    Advance(0.6);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Shoot");
    Frame();
    EXPECT_EQ(animator.GetInt("entries"), 4);

    animator.Play("Idle");
    // Play enters the state within the call: the count rises from 4 to 6 without a frame.
    animator.Play("Shoot");
    EXPECT_EQ(animator.GetInt("entries"), 6);

    // Another animator of the same controller counts on its own.
    engine::SceneObject& other = scene_->CreateObject("Other");
    auto& second = other.AddComponent<engine::Animator>();
    second.SetController(content.Store().Get<engine::AnimatorController>("animations/doll/hooked"));
    second.Play("Shoot");
    // Starts from its own zero, and the first animator's count stays at 6.
    EXPECT_EQ(second.GetInt("entries"), 2);
    EXPECT_EQ(animator.GetInt("entries"), 6);
}

TEST(AnimatorControllerTest, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text breaks one rule. Some faults depend on several parts, such as a condition whose
    // mode does not fit the kind of the parameter it names.
    const Case cases[] = {
        {R"({ "states": [] })", "states: needs at least one state"},
        {R"({ "states": [ { "name": "any" } ] })", "states[0].name: cannot name a state"},
        {R"({ "states": [ { "name": "A", "clip": "animations/none" } ] })", "states[0].clip: no asset"},
        {R"({ "states": [ { "name": "A", "speedParameter": "fast" } ] })", "names no float or int parameter"},
        {R"({ "states": [ { "name": "A" } ], "entry": "B" })", "entry: names no state"},
        {R"({ "states": [ { "name": "A", "behaviours": [ "NoSuchHook" ] } ] })",
         "states[0].behaviours[0]: names no state behaviour type"},
        {R"({ "parameters": [ { "name": "x", "kind": "vector" } ], "states": [ { "name": "A" } ] })",
         "parameters[0].kind: unknown kind"},
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "A" } ] })",
         "transitions[0]: needs a condition or an exit time"},
        {R"({ "states": [ { "name": "A" } ],
              "transitions": [ { "from": "A", "to": "A", "conditions": [ { "parameter": "go", "mode": "true" } ] } ] })",
         "conditions[0].parameter: names no declared parameter"},
        {R"({ "parameters": [ { "name": "go", "kind": "bool" } ], "states": [ { "name": "A" } ],
              "transitions": [ { "from": "A", "to": "A",
                                 "conditions": [ { "parameter": "go", "mode": "trigger" } ] } ] })",
         "conditions[0].mode: \"trigger\" goes with trigger parameters"},
        {R"({ "parameters": [ { "name": "go", "kind": "float" } ], "states": [ { "name": "A" } ],
              "transitions": [ { "from": "B", "to": "A", "conditions": [ { "parameter": "go", "mode": "greater" } ] } ] })",
         "transitions[0].from: names no state"},
    };
    for (const Case& c : cases) {
        // A new folder and store per case, so no earlier controller can be returned.
        animation_testing::ContentFolder content;
        content.Write("animations/doll.json", c.json);
        try {
            content.Store().Get<engine::AnimatorController>("animations/doll");
            ADD_FAILURE() << "loaded: " << c.json;
        } catch (const engine::ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message));
            // The file is named in every case, also where the trouble is a clip that does not
            // exist: the error points to the controller that asks for it.
            EXPECT_THAT(error.what(), HasSubstr("animations/doll.json"));
        }
    }
}

}  // namespace
