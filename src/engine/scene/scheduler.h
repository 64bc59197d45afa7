#pragma once

#include "engine/scene/routine.h"
#include "engine/services/clock.h"
#include "engine/services/random.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One running coroutine, with the nested ones that it awaits.
struct RoutineEntry {
    std::uint64_t id = 0;
    class Scheduler* scheduler = nullptr;
    HandleId owner;               ///< the component that started it, if any
    bool endsWhenHidden = false;  ///< a Routine; a Task survives hiding
    std::string label;            ///< names it in the log
    std::coroutine_handle<> root;
    detail::PromiseBase* rootPromise = nullptr;
    std::coroutine_handle<> current;  ///< the innermost coroutine, the one to resume
    Wait wait{Wait::Kind::nextFrame};
    double until = 0;
    std::int64_t frame = 0;
    std::uint64_t waitSerial = 0;
    bool finished = false;
    bool cancelled = false;
    bool running = false;
    Random* chance = nullptr;  ///< the source scoped when it started, which it draws from as it runs
};

/// Runs routines and tasks: each runs at once up to its first wait and is then resumed by the frame loop.
class Scheduler {
public:
    explicit Scheduler(const Time& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts a coroutine; it runs now until its first wait. An owner's destruction (and, for a routine,
    /// its object's hiding) stops it through StopOwnedBy.
    template <class C>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the label is moved on; the check misreads the template
    RoutineHandle Start(C coroutine, HandleId owner = {}, bool endsWhenHidden = false, std::string label = {}) {
        auto handle = coroutine.Release();
        if (!handle) return {};
        return Launch(handle, &handle.promise(), owner, endsWhenHidden, std::move(label));
    }

    /// Stops a routine; safe from inside itself (it then ends at its next wait).
    void Stop(RoutineHandle routine);
    /// Stops what the owner started: everything, or only routines (not tasks) when the owner is hidden.
    void StopOwnedBy(HandleId owner, bool onlyRoutines);
    bool Running(RoutineHandle routine) const;
    std::size_t Count() const;

    void RunFrameStep();   ///< time waits, next frame and conditions
    void RunFixedStep();   ///< waits for the fixed step
    void RunEndOfFrame();  ///< waits for the end of the frame

    const Time& GetTime() const { return time_; }
    void BeginWait(RoutineEntry& entry, const Wait& wait);

    /// The scheduler of the running engine.
    static Scheduler* Current();

private:
    RoutineHandle Launch(std::coroutine_handle<> handle, detail::PromiseBase* promise, HandleId owner,
                         bool endsWhenHidden, std::string label);
    template <class Ready>
    void Run(Ready ready);
    void Resume(RoutineEntry& entry);
    void Destroy(RoutineEntry& entry);
    void Sweep();
    RoutineEntry* Find(std::uint64_t id) const;

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t runSerial_ = 0;
    int running_ = 0;
    Scheduler* previous_ = nullptr;
};

}  // namespace engine
