/*
 * Keeps the enabled animators and IK handles and steps them once per Animate call. Animators go
 * first, because the handles solve on the poses that they leave. Add and Remove may be called from
 * inside the step, so removal only empties an entry, and the empty ones are swept out after both
 * loops.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/two_bone_ik.h"
#include "engine/scene/lifecycle.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // Adding an item already listed does nothing, so it is not advanced twice in a frame.
    const Ref<T> ref(item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

// Removal only empties the entry, so that a removal from inside the step does not move the others.
template <class T>
void Forget(std::vector<Ref<T>>& list, T& item) {
    const Ref<T> ref(item);
    for (auto& entry : list)
        if (entry == ref) entry.Reset();
}

}  // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<AnimationSystem>()) return *system;
    return engine.AddSystem<AnimationSystem>(engine);
}

void AnimationSystem::Add(Animator& animator) { AddOnce(animators_, animator); }
void AnimationSystem::Remove(Animator& animator) { Forget(animators_, animator); }
void AnimationSystem::Add(TwoBoneIk& handle) { AddOnce(handles_, handle); }
void AnimationSystem::Remove(TwoBoneIk& handle) { Forget(handles_, handle); }

void AnimationSystem::Animate() {
    const float seconds = engine_.GetTime().deltaTime;
    // Goes by index and reads the size each time, because Advance can enable another animator and
    // make the vector reallocate. One added this way still runs in the same frame.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* animator = animators_[i].Get();
        if (!animator || !animator->ActiveAndEnabled()) continue;
        Lifecycle::Guard(*animator, "animation", [&] { animator->Advance(seconds); });
    }
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        TwoBoneIk* handle = handles_[i].Get();
        if (!handle || !handle->ActiveAndEnabled()) continue;
        Lifecycle::Guard(*handle, "IK", [&] { handle->Solve(); });
    }
    std::erase_if(animators_, [](const Ref<Animator>& ref) { return !ref; });
    std::erase_if(handles_, [](const Ref<TwoBoneIk>& ref) { return !ref; });
}

}  // namespace engine
