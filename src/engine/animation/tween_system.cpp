/*
 * Owns the running tweens in one list and moves them once a frame. The factory methods only build
 * a tween and add it; Animate later adds the frame's time to each and calls Seek. Killing merely
 * marks a tween, and the list shrinks at one place, the end of Animate.
 */
#include "engine/animation/tween_system.h"

#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {

TweenSystem& TweenSystem::Of(Engine& engine) {
    if (auto* system = engine.GetSystem<TweenSystem>()) return *system;
    return engine.AddSystem<TweenSystem>(engine);
}

Tween& TweenSystem::Keep(std::shared_ptr<Tween> tween) {
    // The reference is taken before the pointer is moved away. It stays good while the list grows,
    // since the list holds pointers, but not once the tween has been erased and nobody else owns
    // it.
    Tween& kept = *tween;
    tweens_.push_back(std::move(tween));
    return kept;
}

Tween& TweenSystem::Move(SceneObject& object, glm::vec2 to, float duration) {
    // The lambdas outlive this call, so they hold a Ref instead of the reference. The getter first
    // runs in Begin, so the motion starts from where the object is when the delay ends, not from
    // where it is now.
    Ref<SceneObject> ref(object);
    return To<glm::vec2>(
        object, [ref] { return ref->Position(); }, [ref](const glm::vec2& v) { ref->SetPosition(v); }, to, duration);
}

Tween& TweenSystem::MoveLocal(SceneObject& object, glm::vec2 to, float duration) {
    Ref<SceneObject> ref(object);
    return To<glm::vec2>(
        object, [ref] { return ref->LocalPosition(); }, [ref](const glm::vec2& v) { ref->SetLocalPosition(v); }, to,
        duration);
}

Tween& TweenSystem::Scale(SceneObject& object, glm::vec2 to, float duration) {
    Ref<SceneObject> ref(object);
    return To<glm::vec2>(
        object, [ref] { return ref->LocalScale(); }, [ref](const glm::vec2& v) { ref->SetLocalScale(v); }, to,
        duration);
}

Tween& TweenSystem::Rotate(SceneObject& object, float degrees, float duration) {
    Ref<SceneObject> ref(object);
    return To<float>(
        object, [ref] { return ref->Rotation(); }, [ref](const float& v) { ref->SetRotation(v); }, degrees, duration);
}

Tween& TweenSystem::RotateLocal(SceneObject& object, float degrees, float duration) {
    Ref<SceneObject> ref(object);
    return To<float>(
        object, [ref] { return ref->LocalRotation(); }, [ref](const float& v) { ref->SetLocalRotation(v); }, degrees,
        duration);
}

Sequence& TweenSystem::NewSequence(const Object& target) {
    auto sequence = std::make_shared<Sequence>(target.Id());
    // Added here rather than through Keep, which would return a plain Tween&.
    Sequence& kept = *sequence;
    tweens_.push_back(std::move(sequence));
    return kept;
}

void TweenSystem::Kill(const Object& target) {
    // Only sets flags and leaves the list as it is, so a callback may call this while Animate
    // walks the list.
    for (auto& tween : tweens_) tween->KillTarget(target.Id());
}

std::size_t TweenSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->parent_ && tween->Active(); }));
}

void TweenSystem::Animate() {
    const Time& time = engine_.GetTime();
    // Callbacks may add tweens; those wait for the next frame.
    const std::size_t count = tweens_.size();
    // Walks by index, since a tween added by a callback may move the list's storage and break
    // iterators.
    for (std::size_t i = 0; i < count; ++i) {
        // This copy keeps the tween alive through its own callbacks and does not depend on the
        // list's storage.
        std::shared_ptr<Tween> tween = tweens_[i];
        if (tween->parent_ || !tween->Active()) continue;
        if (tween->TargetGone()) {
            // Marked without a Seek, so neither the setter nor a callback runs for a target that
            // is gone.
            tween->killed_ = true;
            continue;
        }
        tween->elapsed_ += tween->unscaled_ ? time.unscaledDeltaTime : time.deltaTime;
        tween->Seek(tween->elapsed_);
    }
    // Tweens that joined a sequence also leave here; from then on the sequence's item owns them.
    std::erase_if(tweens_, [](const auto& tween) { return tween->parent_ || !tween->Active(); });
}

}  // namespace engine
