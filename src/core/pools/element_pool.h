#pragma once

#include "engine/scene/object.h"

#include <algorithm>
#include <cstddef>
#include <forward_list>
#include <functional>
#include <vector>

namespace greyfen {

/// What a pool does at each step of an element's life.
template <class T>
struct PoolSteps {
    std::function<T&()> create;        ///< makes a new element when none is idle
    std::function<void(T&)> take;      ///< an element leaves the pool
    std::function<void(T&)> giveBack;  ///< an element comes back
    std::function<void(T*)> destroy;   ///< an element is let go; absent when it is already gone
};

/// Keeps idle elements for reuse, at most a given number of them; one given back beyond that is destroyed.
/// It holds its elements by handle: an idle element that has been destroyed meanwhile is passed over. It does
/// not check for an element given back twice.
template <class T>
class ElementPool {
public:
    virtual ~ElementPool() = default;
    ElementPool(const ElementPool&) = delete;
    ElementPool& operator=(const ElementPool&) = delete;

    /// An idle element, or a new one when none is left; the take step runs on it.
    T& Get() {
        T* element = nullptr;
        while (!element && HasIdle()) element = PopIdle().Get();
        if (!element) element = &steps_.create();
        steps_.take(*element);
        return *element;
    }

    /// Runs the give-back step, then keeps the element idle, or destroys it when the pool is full.
    void Release(T& element) {
        steps_.giveBack(element);
        if (CountInactive() < maxIdle_)
            PushIdle(engine::Ref<T>(element));
        else
            steps_.destroy(&element);
    }

    /// Destroys every idle element.
    void Clear() {
        while (HasIdle()) steps_.destroy(PopIdle().Get());
    }

    virtual std::size_t CountInactive() const = 0;

protected:
    ElementPool(PoolSteps<T> steps, int maxIdle)
        : steps_(std::move(steps)), maxIdle_(static_cast<std::size_t>(std::max(maxIdle, 0))) {}

    virtual bool HasIdle() const = 0;
    virtual engine::Ref<T> PopIdle() = 0;
    virtual void PushIdle(engine::Ref<T> element) = 0;

private:
    PoolSteps<T> steps_;
    std::size_t maxIdle_;
};

/// Idle elements on a stack whose storage starts at a given size.
template <class T>
class StackPool final : public ElementPool<T> {
public:
    StackPool(PoolSteps<T> steps, int startingStorage, int maxIdle) : ElementPool<T>(std::move(steps), maxIdle) {
        idle_.reserve(static_cast<std::size_t>(std::max(startingStorage, 0)));
    }
    std::size_t CountInactive() const override { return idle_.size(); }

private:
    bool HasIdle() const override { return !idle_.empty(); }
    engine::Ref<T> PopIdle() override {
        engine::Ref<T> top = idle_.back();
        idle_.pop_back();
        return top;
    }
    void PushIdle(engine::Ref<T> element) override { idle_.push_back(element); }

    std::vector<engine::Ref<T>> idle_;
};

/// Idle elements in a linked list, the last one given back first.
template <class T>
class LinkedPool final : public ElementPool<T> {
public:
    LinkedPool(PoolSteps<T> steps, int maxIdle) : ElementPool<T>(std::move(steps), maxIdle) {}
    std::size_t CountInactive() const override { return count_; }

private:
    bool HasIdle() const override { return !idle_.empty(); }
    engine::Ref<T> PopIdle() override {
        engine::Ref<T> head = idle_.front();
        idle_.pop_front();
        --count_;
        return head;
    }
    void PushIdle(engine::Ref<T> element) override {
        idle_.push_front(element);
        ++count_;
    }

    std::forward_list<engine::Ref<T>> idle_;
    std::size_t count_ = 0;
};

}  // namespace greyfen
