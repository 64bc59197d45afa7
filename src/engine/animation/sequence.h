#pragma once

#include "engine/animation/tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Tweens and callbacks laid out on a time line and run as one tween. Append puts the next item after
/// everything so far; Join starts it with the item appended or joined last; Insert puts it at a time.
/// A tween handed to a sequence leaves the tween system's own list: the sequence runs it from then on.
class Sequence final : public Tween {
public:
    explicit Sequence(HandleId target) : Tween(target, 0) {}

    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& Insert(float time, std::function<void()> callback);

    // The shared setters, returning the sequence for chaining.
    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int count, LoopKind kind = LoopKind::restart) { return Self(Tween::SetLoops(count, kind)); }
    Sequence& SetUnscaled(bool unscaled = true) { return Self(Tween::SetUnscaled(unscaled)); }
    Sequence& OnComplete(std::function<void()> callback) { return Self(Tween::OnComplete(std::move(callback))); }
    Sequence& OnUpdate(std::function<void()> callback) { return Self(Tween::OnUpdate(std::move(callback))); }

protected:
    void Apply(float time, bool forward) override;
    void Rewind() override;
    void KillTarget(HandleId target) override;

private:
    struct Item {
        float start = 0;
        std::shared_ptr<Tween> tween;    ///< or
        std::function<void()> callback;  ///< called once a pass, when a forward pass reaches its time
        bool called = false;
    };

    Sequence& Self(Tween&) { return *this; }
    void Add(float start, Tween* tween, std::function<void()> callback);

    std::vector<Item> items_;  ///< by start time, then in the order of adding
    float lastStart_ = 0;
};

}  // namespace engine
