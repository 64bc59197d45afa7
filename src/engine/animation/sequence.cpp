/*
 * Runs tweens and callbacks on one shared timeline. Items join through Add, which keeps items_
 * sorted by start and duration_ at the latest end. Apply eases the sequence's time and works out
 * each item's local time from it, and Rewind readies the items for another pass.
 */
#include "engine/animation/sequence.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

void Sequence::Add(float start, Tween* tween, std::function<void()> callback) {
    Item item;
    item.start = std::max(0.0f, start);
    item.callback = std::move(callback);
    float end = item.start;
    if (tween) {
        if (tween == this || tween->parent_) throw std::logic_error("a tween can join only one sequence, once");
        tween->parent_ = this;
        // The sequence becomes a co-owner, so the tween must already be held by a shared_ptr.
        item.tween = tween->shared_from_this();
        end += static_cast<float>(tween->FullLength());
    }
    lastStart_ = item.start;
    duration_ = std::max(duration_, end);
    // upper_bound places an item after those with the same start, so equal starts run forward in
    // the order they were added.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](float time, const Item& other) { return time < other.start; });
    items_.insert(at, std::move(item));
}

Sequence& Sequence::Append(Tween& tween) {
    Add(duration_, &tween, {});
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Add(lastStart_, &tween, {});
    return *this;
}

Sequence& Sequence::Insert(float time, Tween& tween) {
    const float last = lastStart_;
    Add(time, &tween, {});
    lastStart_ = last;  // an insertion does not move where Join starts
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStart_ stays: after a first Append of 1 s and an interval of 0.5 s, Join still starts at
    // 0, while the next Append starts at 1.5.
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Add(duration_, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::Insert(float time, std::function<void()> callback) {
    const float last = lastStart_;
    Add(time, nullptr, std::move(callback));
    lastStart_ = last;
    return *this;
}

void Sequence::Apply(float time, bool forward) {
    // Items follow the eased time: 1 s into a 2 s quadIn sequence gives 0.25 * 2 = 0.5, so an item
    // starting at 0.5 is reached then. A zero duration skips the division.
    const float eased = duration_ > 0 ? Evaluate(GetEase(), time / duration_) * duration_ : 0;
    auto step = [&](Item& item) {
        if (killed_) return;  // a callback may have killed the sequence
        const float local = eased - item.start;
        if (item.tween) {
            Tween& tween = *item.tween;
            if (tween.killed_) return;
            if (tween.TargetGone()) {
                tween.killed_ = true;
                return;
            }
            // A tween not yet begun is left alone before its start; one already begun is still
            // sought, clamped to 0, when time runs back past it.
            if (local < 0 && !tween.begun_) return;
            tween.Seek(std::clamp(static_cast<double>(local), 0.0, tween.FullLength()));
        } else if (forward && !item.called && local >= 0) {
            item.called = true;
            Call(item.callback, "callback");
        }
    };
    // Backwards, later items go first, so that the earliest one that touches a value has the last word.
    if (forward) {
        for (std::size_t i = 0; i < items_.size(); ++i) step(items_[i]);
    } else {
        for (std::size_t i = items_.size(); i-- > 0;) step(items_[i]);
    }
}

void Sequence::Rewind() {
    for (Item& item : items_) {
        // Left set, this flag would keep the callback silent on the next pass.
        item.called = false;
        if (item.tween) item.tween->ResetForReplay();
    }
}

void Sequence::KillTarget(HandleId target) {
    Tween::KillTarget(target);
    for (Item& item : items_)
        if (item.tween) item.tween->KillTarget(target);
}

}  // namespace engine
