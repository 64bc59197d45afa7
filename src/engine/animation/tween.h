#pragma once

#include "engine/animation/ease.h"
#include "engine/render/color.h"
#include "engine/scene/object.h"

#include <functional>
#include <memory>

namespace engine {

enum class LoopKind {
    restart,  ///< every pass runs from the start value to the end value
    yoyo,     ///< passes alternate forwards and backwards
};

class Sequence;
class TweenSystem;

/// A value moved over time toward an end value. A tween belongs to a target object and is killed without any
/// callback once that object is gone. It starts after its delay, takes its start value then, runs its passes
/// and then calls OnComplete. The setters below configure it right after it has been made and return it, for
/// chaining; keep a TweenHandle rather than the reference.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// Runs count passes (-1: for ever) of the given kind.
    Tween& SetLoops(int count, LoopKind kind = LoopKind::restart);
    /// Runs on real time, also while the time scale is 0.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& OnComplete(std::function<void()> callback);
    /// Called after every step that moved the value.
    Tween& OnUpdate(std::function<void()> callback);

    /// Seconds of one pass.
    float Duration() const { return duration_; }
    Ease GetEase() const { return ease_; }
    HandleId Target() const { return target_; }
    /// Neither completed nor killed.
    bool Active() const { return !completed_ && !killed_; }
    bool Completed() const { return completed_; }

    /// Stops it where it stands; no callback runs.
    void Kill() { killed_ = true; }
    /// Moves it to its end value at once (the end of the current pass when it loops for ever) and calls
    /// OnComplete.
    void Complete();

protected:
    Tween(HandleId target, float duration);

    /// Takes the start value, when the delay has passed.
    virtual void Begin() {}
    /// Shows the state at a time within one pass, from 0 to Duration().
    virtual void Apply(float time, bool forward) = 0;
    /// A new pass begins.
    virtual void Rewind() {}
    virtual void KillTarget(HandleId target);

    /// Runs a callback of this tween, logging what it throws.
    void Call(const std::function<void()>& callback, const char* what) const;
    bool TargetGone() const;

    float duration_;

private:
    friend class Sequence;
    friend class TweenSystem;

    /// Moves it to a time since it was made (its delay included); true once it has run all its passes.
    bool Seek(double elapsed);
    void EnterPass(long pass);
    bool Forward(long pass) const { return loopKind_ == LoopKind::restart || pass % 2 == 0; }
    /// The delay and every pass; a tween that loops for ever counts one pass.
    double FullLength() const;
    void ResetForReplay();

    HandleId target_;
    Ease ease_ = Ease::linear;
    float delay_ = 0;
    int loops_ = 1;
    LoopKind loopKind_ = LoopKind::restart;
    bool unscaled_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    double elapsed_ = 0;
    long pass_ = -1;
    bool begun_ = false;
    bool completed_ = false;
    bool killed_ = false;
    Sequence* parent_ = nullptr;
};

/// Names one tween, for killing or completing it from elsewhere; it never keeps the tween alive.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tween& tween) : tween_(tween.weak_from_this()) {}

    bool Active() const {
        auto tween = tween_.lock();
        return tween && tween->Active();
    }
    void Kill() {
        if (auto tween = tween_.lock()) tween->Kill();
    }
    void Complete() {
        if (auto tween = tween_.lock()) tween->Complete();
    }

private:
    std::weak_ptr<Tween> tween_;
};

namespace detail {
template <class V>
V Blend(const V& from, const V& to, float t) {
    return from + (to - from) * t;
}
inline Color Blend(const Color& from, const Color& to, float t) { return Lerp(from, to, t); }
}  // namespace detail

/// A tween of one value read and written through a getter and a setter.
template <class V>
class ValueTween final : public Tween {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;

    ValueTween(HandleId target, Getter getter, Setter setter, V end, float duration)
        : Tween(target, duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

protected:
    void Begin() override { start_ = getter_(); }
    void Apply(float time, bool) override {
        const float t = duration_ > 0 ? Evaluate(GetEase(), time / duration_) : 1.0f;
        // The ends are set exactly, not through arithmetic that may miss them by a rounding.
        if (t == 1)
            setter_(end_);
        else if (t == 0)
            setter_(start_);
        else
            setter_(detail::Blend(start_, end_, t));
    }

private:
    Getter getter_;
    Setter setter_;
    V start_{};
    V end_;
};

}  // namespace engine
