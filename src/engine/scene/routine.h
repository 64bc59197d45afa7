#pragma once

#include "engine/scene/object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

class Scheduler;
struct RoutineEntry;

namespace detail {

/// What every coroutine of the engine shares: the entry that runs it and its outcome.
struct PromiseBase {
    RoutineEntry* entry = nullptr;
    std::coroutine_handle<> parent;  ///< the coroutine that awaits this one, when nested
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            return FinishNested(self.promise());
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    static std::coroutine_handle<> FinishNested(PromiseBase& promise) noexcept;
};

void Suspend(PromiseBase& promise, std::coroutine_handle<> handle);  // records the handle as the one to resume

template <class T>
struct ValuePromise : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};

struct VoidPromise : PromiseBase {
    void return_void() {}
};

/// Runs a nested coroutine and owns its frame until the awaiting coroutine has its result.
template <class Promise, class Result>
struct NestedAwaiter {
    std::coroutine_handle<Promise> child;

    explicit NestedAwaiter(std::coroutine_handle<Promise> handle) : child(handle) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    NestedAwaiter& operator=(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
        if (child) child.destroy();
    }

    bool await_ready() const noexcept { return !child; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) {
        child.promise().entry = awaiting.promise().entry;
        child.promise().parent = awaiting;
        Suspend(child.promise(), child);
        return child;
    }
    Result await_resume() {
        if (!child) throw std::logic_error("awaited an empty coroutine");
        if (child.promise().error) std::rethrow_exception(child.promise().error);
        if constexpr (!std::is_void_v<Result>) return std::move(*child.promise().value);
    }
};

/// A coroutine object that owns its frame until it is started or awaited.
template <class Promise, class Result>
class Coroutine {
public:
    using Handle = std::coroutine_handle<Promise>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    /// Hands the frame over to whoever runs it from now on.
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    /// Awaiting runs this coroutine at once, inside the awaiting one's entry, and resumes the awaiting one when
    /// it ends; its exception reaches the awaiting one.
    NestedAwaiter<Promise, Result> operator co_await() && { return NestedAwaiter<Promise, Result>(Release()); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

}  // namespace detail

class Routine;
template <class T = void>
class Task;

namespace detail {
struct RoutinePromise : VoidPromise {
    Routine get_return_object();
};
template <class T>
struct TaskPromise : ValuePromise<T> {
    Task<T> get_return_object();
};
template <>
struct TaskPromise<void> : VoidPromise {
    Task<void> get_return_object();
};
}  // namespace detail

/// A coroutine that belongs to a component: it ends when its object is hidden or destroyed.
class Routine : public detail::Coroutine<detail::RoutinePromise, void> {
public:
    using promise_type = detail::RoutinePromise;
    using Coroutine::Coroutine;
};

/// A coroutine that survives hiding; one started by a component ends when that component is destroyed.
/// It may give a value to the coroutine that awaits it.
template <class T>
class Task : public detail::Coroutine<detail::TaskPromise<T>, T> {
public:
    using promise_type = detail::TaskPromise<T>;
    using detail::Coroutine<detail::TaskPromise<T>, T>::Coroutine;
};

namespace detail {
inline Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

/// Names one running routine or task, for stopping it or waiting for it. Empty once it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    /// True while the routine runs.
    bool Running() const;
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    std::uint64_t id_ = 0;
};

/// The kinds of wait; each is an awaitable built by the functions below.
struct Wait {
    enum class Kind { scaledSeconds, realSeconds, nextFrame, endOfFrame, fixedStep, until, routine };
    Kind kind;
    double seconds = 0;
    std::function<bool()> condition;
    std::uint64_t routine = 0;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Begin(handle.promise(), handle);
    }
    void await_resume() const noexcept {}

    void Begin(detail::PromiseBase& promise, std::coroutine_handle<> handle) const;
};

/// Game seconds: stops while the time scale is 0.
inline Wait Seconds(double seconds) { return {Wait::Kind::scaledSeconds, seconds}; }
/// Real seconds, whatever the time scale.
inline Wait RealSeconds(double seconds) { return {Wait::Kind::realSeconds, seconds}; }
/// Real milliseconds, whatever the time scale.
inline Wait Milliseconds(double milliseconds) { return {Wait::Kind::realSeconds, milliseconds / 1000.0}; }
/// Resumes in the next frame's routine step.
inline Wait NextFrame() { return {Wait::Kind::nextFrame}; }
/// Resumes after this frame's late update, before destruction and drawing.
inline Wait EndOfFrame() { return {Wait::Kind::endOfFrame}; }
/// Resumes after the next fixed step.
inline Wait NextFixedStep() { return {Wait::Kind::fixedStep}; }
/// A condition that Until may take where it stands. The compiler that builds the game destroys a temporary
/// closure or functor of a co_await expression twice when the coroutine resumes, so that what it captured by
/// value (a shared pointer, a string) is released twice: such a condition is named before it is awaited
/// (`const auto ready = [done] { return *done; }; co_await Until(ready);`). Conditions that capture only
/// references, pointers or numbers may stand in the expression.
template <class Condition>
concept UntilCondition = std::is_invocable_r_v < bool,
        std::remove_cvref_t<Condition>
& > &&(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>);

/// Resumes in the first routine step at which the condition holds.
template <UntilCondition Condition>
Wait Until(Condition&& condition) {
    return {Wait::Kind::until, 0, std::function<bool()>(std::forward<Condition>(condition))};
}
/// Resumes once another routine or task has ended.
inline Wait Finished(RoutineHandle other) { return {Wait::Kind::routine, 0, {}, other.Id()}; }

}  // namespace engine
