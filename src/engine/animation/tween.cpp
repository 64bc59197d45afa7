/*
 * Turns elapsed time into calls of Apply. Seek takes off the delay, splits the rest into a pass
 * number and a time within that pass, and calls EnterPass when the number changes. Callbacks and
 * setters can kill the tween while it is being moved, so killed_ is read again after each step
 * that may run them. Complete works by seeking to the end.
 */
#include "engine/animation/tween.h"

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

namespace engine {

Tween::Tween(HandleId target, float duration) : duration_(std::max(0.0f, duration)), target_(target) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopKind kind) {
    // Any negative count becomes -1, which stands for endless, and 0 becomes 1, so loops_ is never
    // 0.
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopKind_ = kind;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

// An object that is being destroyed counts as gone: its tweens stop in the frame in which it was destroyed.
bool Tween::TargetGone() const {
    Object* target = Object::Find(target_);
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Destroying();
    if (auto* component = dynamic_cast<Component*>(target)) return component->Destroying();
    return target == nullptr;
}

void Tween::KillTarget(HandleId target) {
    if (target_ == target) killed_ = true;
}

void Tween::Call(const std::function<void()>& callback, const char* what) const {
    // What a callback throws ends here, so that one failing tween does not stop the others from
    // being moved in the same frame.
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        std::string where = "a tween";
        Object* target = Object::Find(target_);
        if (auto* component = dynamic_cast<Component*>(target))
            where = component->LogName();
        else if (auto* object = dynamic_cast<SceneObject*>(target))
            where = object->Path();
        Log::Error("{}: tween {} failed: {}", where, what, error.what());
    } catch (...) {
        Log::Error("a tween's {} failed: unknown exception", what);
    }
}

// With a delay of 0.5, a duration of 2 and 3 passes this gives 6.5.
double Tween::FullLength() const { return delay_ + static_cast<double>(duration_) * std::max(loops_, 1); }

// begun_ stays set, so a replay keeps the start value taken the first time and does not call Begin
// again.
void Tween::ResetForReplay() {
    completed_ = false;
    pass_ = -1;
}

void Tween::EnterPass(long pass) {
    // A pass_ of -1 means that none has been entered yet, so there is nothing to close.
    if (pass_ >= 0) {
        // Close the pass being left, so that what happens at its end is not skipped by a long frame.
        const bool forward = Forward(pass_);
        Apply(forward ? duration_ : 0, forward);
    }
    pass_ = pass;
    Rewind();
}

bool Tween::Seek(double elapsed) {
    if (killed_) return false;
    if (elapsed < delay_) return completed_;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // With a delay of 0.5, a duration of 2 and 3 yoyo passes, an elapsed time of 3 gives time 2.5,
    // pass 1 and inPass 0.5. Pass 1 runs backwards, so Apply gets 2 - 0.5 = 1.5.
    const double time = elapsed - delay_;
    const long passes = loops_ < 0 ? LONG_MAX : loops_;
    long pass = 0;
    double inPass = 0;
    if (duration_ > 0) {
        pass = static_cast<long>(std::floor(time / duration_));
        inPass = time - static_cast<double>(pass) * duration_;
    } else {
        // Avoids dividing by zero. An endless tween without length stays in pass 0 and does not
        // complete by itself.
        pass = loops_ < 0 ? 0 : passes;  // nothing to wait for: a finite tween ends at once
    }
    if (pass >= passes) {
        const long last = passes - 1;
        if (pass_ != last) EnterPass(last);
        if (killed_) return false;
        const bool forward = Forward(last);
        Apply(forward ? duration_ : 0, forward);
        Call(onUpdate_, "OnUpdate");
        if (killed_) return false;
        if (!completed_) {
            // Set before the callback, so that a call of Complete from inside it returns at once
            // and OnComplete runs once until ResetForReplay.
            completed_ = true;
            Call(onComplete_, "OnComplete");
        }
        return true;
    }
    if (pass != pass_) EnterPass(pass);
    if (killed_) return false;
    const bool forward = Forward(pass);
    const float at = static_cast<float>(inPass);
    Apply(forward ? at : duration_ - at, forward);
    Call(onUpdate_, "OnUpdate");
    return completed_ && !killed_;
}

void Tween::Complete() {
    if (killed_ || completed_) return;
    // An endless tween gets a last pass, the one it is in: with pass_ at 4 it becomes 5 passes,
    // and before the first pass it becomes 1. FullLength then gives the end of that pass.
    if (loops_ < 0) loops_ = static_cast<int>(std::max(pass_ + 1, 1L));
    elapsed_ = std::max(elapsed_, FullLength());
    Seek(elapsed_);
}

}  // namespace engine
