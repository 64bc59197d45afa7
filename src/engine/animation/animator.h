#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore;
class SceneObject;

/// One value of an animator's store.
struct AnimatorParameter {
    ParameterKind kind = ParameterKind::floatValue;
    float number = 0;   ///< a float's value, or an int's (whole)
    bool flag = false;  ///< a bool's value, or whether a trigger is set
};

/// A value of an animator's store found once by name, for callers that set it every frame. It serves only
/// the animator that gave it, for as long as that animator lives: the store never drops a name, and its values
/// never move.
class AnimatorSlot {
public:
    AnimatorSlot() = default;
    explicit operator bool() const { return value_ != nullptr; }

private:
    friend class Animator;
    explicit AnimatorSlot(AnimatorParameter* value) : value_(value) {}
    AnimatorParameter* value_ = nullptr;
};

/// Plays an animator controller on its object's bones and keeps the parameters that drive it. The store
/// takes any name, declared by the controller or not, and gives back what was set, so game rules and remote
/// copies can use it as state even where nothing is drawn and no controller is set. Setting a declared
/// parameter through another kind converts the value to the declared kind (a bool set through SetFloat is
/// true when the number is not 0; an int takes the whole part); reading converts the same way, and an unknown
/// name reads as 0 or false.
///
/// Each frame, after the frame's routines, the current state's clip moves on by the frame's scaled time times
/// the state's speed, its events fire once per pass, and the first transition whose conditions hold (from any
/// state first, then from the current one) starts a cross-fade into its target, consuming the triggers it
/// tested. An any-state transition does not restart the state that is already playing. Transitions wait while
/// a cross-fade runs. Entering a state calls the state's behaviours, at the start of the cross-fade.
class Animator final : public Component {
public:
    static void Describe(Schema<Animator>& schema) { schema.Optional("controller", &Animator::controller_); }

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return parameters_.find(name) != parameters_.end(); }
    const std::map<std::string, AnimatorParameter, std::less<>>& Parameters() const { return parameters_; }
    /// The value of a name, added in the kind given when the store has no such name yet.
    AnimatorSlot Slot(std::string_view name, ParameterKind kindWhenNew);
    /// The same as by name, through a slot of this animator.
    void SetFloat(AnimatorSlot slot, float value);
    void SetInt(AnimatorSlot slot, int value);
    void SetBool(AnimatorSlot slot, bool value);
    /// Counts the changes of the store's names and kinds: a name added, a controller set.
    std::uint64_t StoreChanges() const { return storeChanges_; }
    /// Counts the changes of the store's values: a value set to another, a name added, a controller set. While
    /// it stays, every value reads as before.
    std::uint64_t ValueChanges() const { return valueChanges_; }
    /// Raised by every SetTrigger, so that a trigger that a transition consumes at once is still seen.
    Event<std::string_view> OnTriggerSet;

    /// Jumps to a state at once, without a cross-fade; false (and a warning) when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);
    /// The current state's name; empty without a controller.
    std::string_view CurrentState() const;
    /// Passes of the current state's clip so far: 0.5 halfway through the first, 2.25 a quarter into the third.
    float NormalizedTime() const;
    bool InTransition() const { return fadeDuration_ > 0; }

    /// Moves the animation on by seconds of game time; the animation step calls it every frame.
    void Advance(float seconds);

protected:
    void Inject(Container& context) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        std::vector<Ref<SceneObject>> bones;  ///< by track, found on first use
    };

    AnimatorParameter& Store(std::string_view name, ParameterKind kindWhenNew);
    /// Set a value, counting a change of what it holds.
    void SetNumber(AnimatorParameter& parameter, float value);
    void SetFlag(AnimatorParameter& parameter, bool value);
    void Enter(int state, float time);
    float StateSpeed(int state) const;
    float ClipLength(int state) const;
    void FireEvents(const AnimationClip& clip, double from, double to);
    void FireEvent(const AnimationEvent& event);
    bool Holds(const AnimatorTransition& transition, const AnimatorParameter* const* values) const;
    /// The store's values that the controller's conditions and speeds read, found again only when the
    /// controller or the set of names has changed since.
    void FindSlots();
    bool SlotsHold() const;
    void TryTransitions();
    void ApplyPose();
    void ApplyClip(const AnimationClip& clip, double time, float weight);
    Binding& Bind(const AnimationClip& clip);
    void SetSprite(SceneObject& bone, const std::string& sprite);

    std::shared_ptr<const AnimatorController> controller_;
    std::map<std::string, AnimatorParameter, std::less<>> parameters_;
    std::map<const AnimationClip*, Binding> bindings_;
    /// The bindings found last (a cross-fade asks for two clips each frame), newest first; emptied with bindings_.
    const AnimationClip* boundClips_[2] = {};
    Binding* bound_[2] = {};
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::string> shownSprites_;  ///< by bone
    std::set<std::string, std::less<>> warned_;
    // By condition (the transitions' conditions one after another), then by state's speed parameter: the value
    // that it reads, or nullptr where the store has no such name. A value's place in the store never moves, and
    // a name is never removed, so the slots hold while the controller and the number of names stay.
    std::vector<const AnimatorParameter*> conditionSlots_;
    std::vector<const AnimatorParameter*> speedSlots_;
    const AnimatorController* slotsController_ = nullptr;
    std::size_t slotsNames_ = 0;
    std::uint64_t storeChanges_ = 0;
    /// By state: whether a transition that it tries waits for an exit time.
    std::vector<bool> timed_;
    // Counts the changes of the store's values (a value set to another, a name added, a controller set). The
    // transitions last tried without success, in that state under that controller, at that count, fail again
    // while the count stays, unless an exit time is among them.
    std::uint64_t valueChanges_ = 0;
    std::uint64_t failedChanges_ = 0;
    const AnimatorController* failedController_ = nullptr;
    int failedState_ = -1;
    AssetStore* assets_ = nullptr;
    int current_ = -1;
    double time_ = 0;  ///< seconds into the current state, all passes counted
    int previous_ = -1;
    double previousTime_ = 0;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
};

/// An animator controller is authored as its asset path.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const AnimatorController>& field,
                     FieldReader& reader);
};

}  // namespace engine
