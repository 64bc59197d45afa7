/*
 * Plays the states of an AnimatorController on a scene object. Setters write named parameters;
 * Advance moves the clip's time, fires the events it passed, moves a running cross-fade along,
 * looks for a transition and then writes the pose to the bones. Parameter lookups, bone lookups
 * and failed transition checks are kept between frames, and counters, sizes and addresses tell
 * when they are stale. Events and state behaviours run foreign code that may change the state or
 * the controller in the middle of a step, so the steps hold a copy of the controller and check it
 * afterwards.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_system.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/drawing_changes.h"
#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The field key that a sprite swap sets on a bone's component: the sprite renderer's authored sprite.
constexpr std::string_view kSpriteField = "sprite";

/// Reads the values that clips hand to components: asset paths, and arguments of events.
class ClipFieldReader final : public FieldReader {
public:
    // The store may be null: values that need no asset still read, and Assets fails only when one
    // is asked for.
    ClipFieldReader(AssetStore* assets, std::string place) : assets_(assets), place_(std::move(place)) {}
    std::string Place() const override { return place_; }
    [[noreturn]] void Fail(const std::string& message) const override { throw ContentError(place_ + ": " + message); }
    // Clips are shared data with no scene of their own, so a value that needs a live object is
    // refused.
    void Reference(const nlohmann::json&, const std::type_info&, bool, std::function<void(Object*)>) override {
        Fail("an animation cannot hand over a reference");
    }
    AssetStore& Assets() override {
        if (!assets_) Fail("no asset store is bound");
        return *assets_;
    }

private:
    AssetStore* assets_;
    std::string place_;
};

float Whole(float value) {
    if (!std::isfinite(value)) return 0;
    // The limits lie inside the range of a 32-bit int, so the casts by callers cannot overflow.
    // The fraction is dropped towards zero: -2.7 gives -2.
    return std::trunc(std::clamp(value, -2.0e9f, 2.0e9f));
}

bool IsNumber(ParameterKind kind) { return kind == ParameterKind::floatValue || kind == ParameterKind::intValue; }

/// Both give whether the stored value changed.
bool AssignNumber(AnimatorParameter& parameter, float value) {
    // The parameter's own kind decides what is stored, not the setter called: 0.7 becomes 0 in an
    // int and true in a bool or trigger.
    const AnimatorParameter before = parameter;
    if (parameter.kind == ParameterKind::floatValue)
        parameter.number = value;
    else if (parameter.kind == ParameterKind::intValue)
        parameter.number = Whole(value);
    else
        parameter.flag = value != 0;
    // NaN is unequal to itself, so storing it in a number counts as a change each time and has the
    // conditions looked at again.
    return !(parameter.number == before.number) || parameter.flag != before.flag;
}

bool AssignFlag(AnimatorParameter& parameter, bool value) {
    const AnimatorParameter before = parameter;
    if (IsNumber(parameter.kind))
        parameter.number = value ? 1.0f : 0.0f;
    else
        parameter.flag = value;
    return !(parameter.number == before.number) || parameter.flag != before.flag;
}

float AsNumber(const AnimatorParameter& parameter) {
    return IsNumber(parameter.kind) ? parameter.number : (parameter.flag ? 1.0f : 0.0f);
}

bool AsFlag(const AnimatorParameter& parameter) {
    return IsNumber(parameter.kind) ? parameter.number != 0 : parameter.flag;
}

// The id stands in for the address as the key of shownSprites_, so the map holds no pointer to a
// bone.
std::pair<std::uint32_t, std::uint32_t> Key(const Object& object) { return {object.Id().index, object.Id().version}; }

/// The shared registry's schema of a live component: the registry looks through every registered type, so
/// what it found is kept by the component's class (the registry only ever gains types, so a schema found stays
/// the one; a class without one is asked again).
const ComponentSchema* SchemaOf(const Component& component) {
    // One cache per thread, indexed by class, so no lock is needed. A null entry means that
    // nothing has been found yet.
    thread_local std::vector<const ComponentSchema*> byClass;
    const std::uint32_t index = component.ClassIndex();
    if (index < byClass.size() && byClass[index]) return byClass[index];
    const ComponentSchema* schema = ComponentRegistry::Shared().SchemaOf(component);
    // A component for which OfItsClass is false still gets its schema, but does not fill the entry
    // that others of its class index would read.
    if (schema && component.OfItsClass()) {
        if (index >= byClass.size()) byClass.resize(index + 1, nullptr);
        byClass[index] = schema;
    }
    return schema;
}

}  // namespace

void FieldCodec<std::shared_ptr<const AnimatorController>>::Read(const nlohmann::json& value,
                                                                 std::shared_ptr<const AnimatorController>& field,
                                                                 FieldReader& reader) {
    if (!value.is_string()) reader.Fail("expected the asset path of an animator controller");
    try {
        field = reader.Assets().Get<AnimatorController>(value.get<std::string>());
    } catch (const ContentError& error) {
        // A failed load is raised again through the reader, the same way as a value of the wrong
        // type.
        reader.Fail(error.what());
    }
}

// --- Parameters -------------------------------------------------------------------------------------------

AnimatorParameter& Animator::Store(std::string_view name, ParameterKind kindWhenNew) {
    // The kind counts only when the name is new; an existing parameter keeps its own.
    auto found = parameters_.find(name);
    if (found == parameters_.end()) {
        found = parameters_.emplace(std::string(name), AnimatorParameter{kindWhenNew}).first;
        ++storeChanges_;
        // A new name can give a value to a condition that had none, so the remembered failure in
        // TryTransitions must lapse.
        ++valueChanges_;
    }
    return found->second;
}

AnimatorSlot Animator::Slot(std::string_view name, ParameterKind kindWhenNew) {
    // The slot keeps the address of the map's entry, which spares its setters the lookup by name.
    // It holds only as long as that entry stays in place.
    return AnimatorSlot(&Store(name, kindWhenNew));
}

void Animator::SetNumber(AnimatorParameter& parameter, float value) {
    // Only a real change counts, so game code can write the same speed every frame without making
    // TryTransitions test its conditions again.
    if (AssignNumber(parameter, value)) ++valueChanges_;
}

void Animator::SetFlag(AnimatorParameter& parameter, bool value) {
    if (AssignFlag(parameter, value)) ++valueChanges_;
}

void Animator::SetFloat(AnimatorSlot slot, float value) {
    if (slot) SetNumber(*slot.value_, value);
}

void Animator::SetInt(AnimatorSlot slot, int value) {
    if (slot) SetNumber(*slot.value_, static_cast<float>(value));
}

void Animator::SetBool(AnimatorSlot slot, bool value) {
    if (slot) SetFlag(*slot.value_, value);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetNumber(Store(name, ParameterKind::floatValue), value);
}

void Animator::SetInt(std::string_view name, int value) {
    SetNumber(Store(name, ParameterKind::intValue), static_cast<float>(value));
}

void Animator::SetBool(std::string_view name, bool value) { SetFlag(Store(name, ParameterKind::boolValue), value); }

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that names it is taken or ResetTrigger is called.
    // Listeners hear of it after it is stored, and also when it was set already.
    SetFlag(Store(name, ParameterKind::trigger), true);
    OnTriggerSet.Raise(name);
}

void Animator::ResetTrigger(std::string_view name) { SetFlag(Store(name, ParameterKind::trigger), false); }

float Animator::GetFloat(std::string_view name) const {
    auto found = parameters_.find(name);
    // Reading an unknown name gives 0 and, unlike the setters, does not create it.
    return found == parameters_.end() ? 0.0f : AsNumber(found->second);
}

int Animator::GetInt(std::string_view name) const { return static_cast<int>(Whole(GetFloat(name))); }

bool Animator::GetBool(std::string_view name) const {
    auto found = parameters_.find(name);
    return found != parameters_.end() && AsFlag(found->second);
}

// --- Controller and states --------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Everything tied to the old controller is dropped first, then the parameters are matched to
    // the new declarations, and the entry state is entered last, so that its behaviours see the
    // declared parameters.
    controller_ = std::move(controller);
    slotsController_ = nullptr;  // a new controller may stand where a freed one stood
    ++storeChanges_;
    ++valueChanges_;
    // Bindings are keyed by clip address, which a new clip may reuse. The bound pointers lead into
    // this map, so they are cleared with it.
    bindings_.clear();
    boundClips_[0] = boundClips_[1] = nullptr;
    bound_[0] = bound_[1] = nullptr;
    previous_ = -1;
    fadeDuration_ = 0;
    current_ = -1;
    time_ = 0;
    // Without a controller there is no current state, but the parameters stay for the next one.
    if (!controller_) return;
    // Values set before keep their value, in the declared kind.
    for (const ParameterDeclaration& declared : controller_->parameters) {
        auto found = parameters_.find(declared.name);
        if (found == parameters_.end()) {
            parameters_.emplace(declared.name, AnimatorParameter{declared.kind, declared.number, declared.flag});
        } else if (found->second.kind != declared.kind) {
            const AnimatorParameter old = found->second;
            // Overwrites the entry in place, so slots handed out earlier still point to it. A
            // float of 0.5 declared as a bool becomes true; a true flag declared as an int becomes
            // 1.
            found->second = AnimatorParameter{declared.kind};
            if (IsNumber(old.kind))
                AssignNumber(found->second, old.number);
            else
                AssignFlag(found->second, old.flag);
        }
    }
    Enter(controller_->entry, 0);
}

void Animator::Enter(int state, float time) {
    // State and time are set before any behaviour runs, so a behaviour already sees the new state
    // and may itself move on with Play.
    current_ = state;
    time_ = time;
    const auto controller = controller_;  // a behaviour may change the controller meanwhile
    for (const auto& behaviour : controller->states[state].behaviours) {
        Lifecycle::Guard(*this, "state behaviour", [&] { behaviour->OnStateEnter(*this); });
        // The remaining behaviours belong to a state that has been left, so they are not told of
        // it.
        if (controller_ != controller || current_ != state) return;
    }
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    // An unknown state leaves the current one playing.
    if (index < 0) {
        Log::Warning("{}: no animator state \"{}\"", LogName(), state);
        return false;
    }
    // Play cuts: a running fade is dropped, and the pose is written at once instead of at the next
    // Advance.
    previous_ = -1;
    fadeDuration_ = 0;
    // A normalized time of 0.5 in a clip of 0.8 starts at 0.4. A state without a clip starts at 0.
    Enter(index, normalizedTime * ClipLength(index));
    ApplyPose();
    return true;
}

std::string_view Animator::CurrentState() const {
    // The view points into the controller's own name, so it must not outlive that controller.
    return controller_ && current_ >= 0 ? std::string_view(controller_->states[current_].name) : std::string_view();
}

float Animator::ClipLength(int state) const {
    const auto& clip = controller_->states[state].clip;
    return clip ? clip->length : 0.0f;
}

float Animator::NormalizedTime() const {
    if (!controller_ || current_ < 0) return 0;
    const float length = ClipLength(current_);
    // Not wrapped for loops: 1.6 seconds into a clip of 0.8 gives 2. A state without a clip counts
    // as finished, so exit times up to 1 pass at once.
    return length > 0 ? static_cast<float>(time_ / length) : 1.0f;
}

// Comparing the size is enough to notice a new parameter as long as parameters are only added.
// SetController clears the pointer for the case that the size happens to match.
bool Animator::SlotsHold() const { return slotsController_ == controller_.get() && slotsNames_ == parameters_.size(); }

void Animator::FindSlots() {
    if (SlotsHold()) return;
    const auto slot = [&](const std::string& name) -> const AnimatorParameter* {
        const auto found = parameters_.find(name);
        return found == parameters_.end() ? nullptr : &found->second;
    };
    // The condition slots of all transitions lie in one list, in the controller's order. If the
    // first two transitions have 2 and 1 conditions, those of the third start at 3.
    conditionSlots_.clear();
    speedSlots_.clear();
    timed_.assign(controller_->states.size(), false);
    bool anyTimed = false;
    for (const AnimatorTransition& transition : controller_->transitions) {
        // Pushed for every transition, with null for an unknown parameter, since a gap would shift
        // the values of all later ones.
        for (const TransitionCondition& condition : transition.conditions)
            conditionSlots_.push_back(slot(condition.parameter));
        if (!transition.hasExitTime) continue;
        if (transition.from == AnimatorTransition::anyState)
            anyTimed = true;
        else if (transition.from >= 0 && static_cast<std::size_t>(transition.from) < timed_.size())
            timed_[static_cast<std::size_t>(transition.from)] = true;
    }
    // A transition from any state with an exit time makes the answer depend on time in every
    // state.
    if (anyTimed) timed_.assign(timed_.size(), true);
    for (const AnimatorState& state : controller_->states)
        speedSlots_.push_back(state.speedParameter.empty() ? nullptr : slot(state.speedParameter));
    slotsController_ = controller_.get();
    slotsNames_ = parameters_.size();
}

float Animator::StateSpeed(int state) const {
    const AnimatorState& declared = controller_->states[state];
    float speed = declared.speed;
    if (!declared.speedParameter.empty()) {
        // A parameter added since FindSlots, by an event for instance, makes the slots stale, so
        // the value is then looked up by name.
        const AnimatorParameter* value = SlotsHold() ? speedSlots_[static_cast<std::size_t>(state)] : nullptr;
        speed *= value ? AsNumber(*value) : GetFloat(declared.speedParameter);
    }
    return std::isfinite(speed) && speed > 0 ? speed : 0.0f;  // clips do not run backwards
}

bool Animator::Holds(const AnimatorTransition& transition, const AnimatorParameter* const* values) const {
    // Normalized time keeps growing over loops, so an exit time of 0.9 stays reached after the
    // first pass. A transition with neither exit time nor conditions holds at once.
    if (transition.hasExitTime && NormalizedTime() < transition.exitTime) return false;
    for (std::size_t i = 0; i < transition.conditions.size(); ++i) {
        const TransitionCondition& condition = transition.conditions[i];
        // A parameter that does not exist fails its condition, even one that asks for false.
        if (!values[i]) return false;
        const AnimatorParameter& value = *values[i];
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::greater:
                holds = AsNumber(value) > condition.value;
                break;
            case ConditionMode::less:
                holds = AsNumber(value) < condition.value;
                break;
            case ConditionMode::equals:
                holds = AsNumber(value) == condition.value;
                break;
            case ConditionMode::isTrue:
            // A trigger is only read here; TryTransitions clears it once the transition is taken.
            case ConditionMode::trigger:
                holds = AsFlag(value);
                break;
            case ConditionMode::isFalse:
                holds = !AsFlag(value);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TryTransitions() {
    // Advance has done this already, but the events since then may have added parameters.
    FindSlots();
    // What the conditions read has not changed since they last failed in this state: they fail again. Only an
    // exit time makes the answer depend on the clip's time as well.
    const bool timed = timed_[static_cast<std::size_t>(current_)];
    if (!timed && failedState_ == current_ && failedController_ == controller_.get() && failedChanges_ == valueChanges_)
        return;
    // Transitions from any state come first, whatever their place in the list; within each round
    // the first that holds wins.
    for (const bool fromAny : {true, false}) {
        std::size_t first = 0;  // the transition's first condition among the slots
        for (const AnimatorTransition& transition : controller_->transitions) {
            const AnimatorParameter* const* values = conditionSlots_.data() + first;
            // Moved on before the tests below, so that skipped transitions still count their
            // conditions.
            first += transition.conditions.size();
            if (fromAny != (transition.from == AnimatorTransition::anyState)) continue;
            if (!fromAny && transition.from != current_) continue;
            // Otherwise a condition that stays true would restart the state on every frame.
            if (fromAny && transition.to == current_) continue;
            if (!Holds(transition, values)) continue;
            // Only the transition taken uses up its triggers. They are cleared before Enter, so a
            // trigger set again by a state behaviour survives.
            for (const TransitionCondition& condition : transition.conditions)
                if (condition.mode == ConditionMode::trigger) ResetTrigger(condition.parameter);
            if (transition.duration > 0) {
                previous_ = current_;
                // The outgoing clip keeps its own time and goes on playing under the fade.
                previousTime_ = time_;
                fadeDuration_ = transition.duration;
                fadeElapsed_ = 0;
            } else {
                previous_ = -1;
                fadeDuration_ = 0;
            }
            Enter(transition.to, 0);
            // At most one transition is taken per call. Enter may also have replaced the
            // controller, so the loop must not go on over its transitions.
            return;
        }
    }
    // Reached only when every transition failed. The value counter makes this lapse as soon as a
    // parameter changes or a controller is set.
    failedState_ = current_;
    failedController_ = controller_.get();
    failedChanges_ = valueChanges_;
}

void Animator::Advance(float seconds) {
    if (!controller_ || current_ < 0) return;
    const auto controller = controller_;  // an event may change the controller meanwhile
    // Negative and NaN steps count as 0: time stands still, but transitions are still tried and
    // the pose is still written.
    if (!(seconds > 0)) seconds = 0;
    FindSlots();
    const double before = time_;
    time_ += static_cast<double>(seconds) * StateSpeed(current_);
    // Events fire before transitions, so a parameter set by an event can start a transition in the
    // same frame.
    if (const auto clip = controller->states[current_].clip) FireEvents(*clip, before, time_);
    // A new controller has already entered its own state, and the rest of this step belongs to the
    // old one. A mere change of state goes on.
    if (controller_ != controller || current_ < 0) return;
    if (fadeDuration_ > 0) {
        previousTime_ += static_cast<double>(seconds) * StateSpeed(previous_);
        fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) {
            fadeDuration_ = 0;
            previous_ = -1;
        }
    }
    // No transition starts during a fade; a trigger set meanwhile waits. On the frame that ends
    // the fade they are tried right away.
    if (fadeDuration_ == 0) TryTransitions();
    ApplyPose();
}

// --- Events -----------------------------------------------------------------------------------------------

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    // The span includes its start but not its end, so an event exactly between two frames fires
    // once, in the later one. With no time passed, nothing fires.
    if (clip.events.empty() || !(to > from)) return;
    const double length = clip.length;
    if (!clip.loop) {
        // The last instant of a clip that ends counts, once.
        const double end = std::min(to, length);
        for (const AnimationEvent& event : clip.events)
            if (event.time >= from && (event.time < end || (event.time == length && end == length && from < length)))
                FireEvent(event);
        return;
    }
    constexpr long kMostPassesAFrame = 8;  // a very short clip on a long frame fires each pass, within reason
    const long first = static_cast<long>(std::floor(from / length));
    // Both ends are included, so at most nine passes are visited.
    const long last = std::min(static_cast<long>(std::floor(to / length)), first + kMostPassesAFrame);
    for (long pass = first; pass <= last; ++pass) {
        // With a length of 0.8, a step from 0.7 to 0.9 covers 0.7 to 0.8 in pass 0 and 0 to 0.1 in
        // pass 1.
        const double start = pass == first ? from - static_cast<double>(pass) * length : 0;
        const double end =
            pass == static_cast<long>(std::floor(to / length)) ? to - static_cast<double>(pass) * length : length;
        for (const AnimationEvent& event : clip.events)
            if (event.time >= start && event.time < end) FireEvent(event);
    }
}

void Animator::FireEvent(const AnimationEvent& event) {
    SceneObject& owner = Owner();
    bool received = false;
    // Every component with a matching action gets the event. The count is read each time, since an
    // action may add or remove components.
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        Component& component = owner.ComponentAt(i);
        if (component.Destroying()) continue;
        const ComponentSchema* schema = SchemaOf(component);
        const ComponentSchema::Action* action = schema ? schema->FindAction(event.action) : nullptr;
        if (!action) continue;
        received = true;
        ClipFieldReader reader(assets_, "animation event \"" + event.action + "\"");
        Lifecycle::Guard(component, "animation event", [&] { action->invoke(component, event.argument, &reader); });
    }
    // The insertion succeeds only for a name not yet in the set, so a repeating event does not
    // flood the log.
    if (!received && warned_.insert("event:" + event.action).second)
        Log::Warning("{}: no component takes the animation event \"{}\"", LogName(), event.action);
}

// --- Pose -------------------------------------------------------------------------------------------------

Animator::Binding& Animator::Bind(const AnimationClip& clip) {
    // A cross-fade asks for the same two clips in turn on every frame. The last two are kept with
    // the newest in front, which avoids the map lookup.
    if (boundClips_[0] == &clip) return *bound_[0];
    if (boundClips_[1] == &clip) {
        std::swap(boundClips_[0], boundClips_[1]);
        std::swap(bound_[0], bound_[1]);
        return *bound_[0];
    }
    auto found = bindings_.find(&clip);
    if (found == bindings_.end()) {
        found = bindings_.emplace(&clip, Binding{}).first;
        // One entry per track, at the same index; ApplyClip fills them as it finds the bones.
        found->second.bones.resize(clip.tracks.size());
    }
    // The map's entries stay where they are until it is emptied, which empties these too.
    boundClips_[1] = boundClips_[0];
    bound_[1] = bound_[0];
    boundClips_[0] = &clip;
    bound_[0] = &found->second;
    return found->second;
}

void Animator::ApplyPose() {
    if (!controller_ || current_ < 0) return;
    const float weight = fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
    // The outgoing clip is written in full first and the incoming one is mixed on top, so the
    // order matters. With positions 2 and 6 and a weight of 0.25, the bone ends at 3.
    if (fadeDuration_ > 0 && previous_ >= 0)
        if (const auto& clip = controller_->states[previous_].clip) ApplyClip(*clip, previousTime_, 1);
    if (const auto& clip = controller_->states[current_].clip) ApplyClip(*clip, time_, weight);
}

void Animator::ApplyClip(const AnimationClip& clip, double time, float weight) {
    // At time 2 in a clip of 0.8, a loop samples at 0.4, while a clip that ends stays at 0.8.
    const float at = static_cast<float>(clip.loop ? std::fmod(time, static_cast<double>(clip.length))
                                                  : std::min(time, static_cast<double>(clip.length)));
    Binding& binding = Bind(clip);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const BoneTrack& track = clip.tracks[i];
        SceneObject* bone = binding.bones[i].Get();
        if (!bone) {
            // Looked up when the reference is empty, which covers the first use and a bone that
            // has gone. A missing bone is searched for again on each pose, so it may appear later,
            // but is warned about once.
            bone = track.bone.empty() ? &Owner() : Owner().Find(track.bone);
            if (!bone) {
                if (warned_.insert("bone:" + track.bone).second)
                    Log::Warning("{}: {} animates \"{}\", which is not there", LogName(), clip.path, track.bone);
                continue;
            }
            binding.bones[i] = bone;
        }
        // During a cross-fade the incoming clip blends from the pose that stands; steps switch halfway.
        if (!track.position.empty())
            bone->SetLocalPosition(glm::mix(bone->LocalPosition(), Sample(track.position, at), weight));
        if (!track.rotation.empty()) {
            const float rotation = Sample(track.rotation, at);
            // Angles are mixed as plain numbers, not by the shorter way round: from 350 to 10 at
            // half weight gives 180.
            bone->SetLocalRotation(bone->LocalRotation() + (rotation - bone->LocalRotation()) * weight);
        }
        if (!track.scale.empty()) bone->SetLocalScale(glm::mix(bone->LocalScale(), Sample(track.scale, at), weight));
        // Until halfway, the sprite and visibility of the outgoing clip stand, since it was
        // applied with weight 1.
        if (weight < 0.5f) continue;
        if (!track.sprite.empty()) SetSprite(*bone, SampleStep(track.sprite, at));
        if (!track.active.empty()) bone->SetActive(SampleStep(track.active, at));
    }
}

void Animator::SetSprite(SceneObject& bone, const std::string& sprite) {
    std::string& shown = shownSprites_[Key(bone)];
    // Compares with what this animator last wrote, not with what the component holds, so a sprite
    // set from elsewhere stays until the clip's value changes.
    if (shown == sprite) return;
    // Noted before the write, so a sprite that fails to load is not tried again on every frame.
    shown = sprite;
    for (std::size_t i = 0; i < bone.ComponentCount(); ++i) {
        Component& component = bone.ComponentAt(i);
        const ComponentSchema* schema = SchemaOf(component);
        const ComponentSchema::Field* field = schema ? schema->FindField(kSpriteField) : nullptr;
        if (!field) continue;
        ClipFieldReader reader(assets_, bone.Path() + ": sprite");
        Lifecycle::Guard(*this, "sprite swap", [&] { field->read(component, nlohmann::json(sprite), reader); });
        drawing_changes::Tell(component);  // written past its setter
        // Only the first component with the field is changed.
        return;
    }
    if (warned_.insert("sprite:" + bone.Path()).second)
        Log::Warning("{}: {} has no component that shows a sprite", LogName(), bone.Path());
}

// --- Life -------------------------------------------------------------------------------------------------

void Animator::Inject(Container& context) { assets_ = context.TryResolve<AssetStore>(); }

void Animator::OnCreate() {
    // The field codec can fill controller_ without SetController; a negative state shows that the
    // entry state was not yet entered. The copy keeps the controller alive while SetController
    // replaces the member.
    if (controller_ && current_ < 0) SetController(std::shared_ptr<const AnimatorController>(controller_));
}

void Animator::OnEnable() { AnimationSystem::Of(Engine::Current()).Add(*this); }

void Animator::OnDisable() {
    // Uses GetSystem instead of Of, so that disabling does not create the system. An animator may
    // be disabled by its own event, as Remove leaves the list's positions unchanged.
    if (auto* system = Engine::Current().GetSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
