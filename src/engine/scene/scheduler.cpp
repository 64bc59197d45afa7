#include "engine/scene/scheduler.h"

#include "engine/services/failures.h"
#include "engine/services/log.h"

#include <algorithm>

namespace engine {
namespace {
Scheduler* current = nullptr;
}

namespace detail {

std::coroutine_handle<> PromiseBase::FinishNested(PromiseBase& promise) noexcept {
    if (promise.parent) {
        if (promise.entry) promise.entry->current = promise.parent;
        return promise.parent;
    }
    if (promise.entry) promise.entry->finished = true;
    return std::noop_coroutine();
}

void Suspend(PromiseBase& promise, std::coroutine_handle<> handle) {
    if (promise.entry) promise.entry->current = handle;
}

}  // namespace detail

void Wait::Begin(detail::PromiseBase& promise, std::coroutine_handle<> handle) const {
    if (!promise.entry) throw std::logic_error("a wait outside a started routine");
    promise.entry->current = handle;
    promise.entry->scheduler->BeginWait(*promise.entry, *this);
}

bool RoutineHandle::Running() const {
    Scheduler* scheduler = Scheduler::Current();
    return scheduler && scheduler->Running(*this);
}

Scheduler::Scheduler(const Time& time) : time_(time), previous_(current) { current = this; }

Scheduler::~Scheduler() {
    for (auto& entry : entries_) Destroy(*entry);
    if (current == this) current = previous_;
}

Scheduler* Scheduler::Current() { return current; }

RoutineHandle Scheduler::Launch(std::coroutine_handle<> handle, detail::PromiseBase* promise, HandleId owner,
                                bool endsWhenHidden, std::string label) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->scheduler = this;
    entry->owner = owner;
    entry->endsWhenHidden = endsWhenHidden;
    entry->label = std::move(label);
    entry->root = handle;
    entry->rootPromise = promise;
    entry->current = handle;
    entry->waitSerial = runSerial_;
    entry->chance = Random::Scoped();
    promise->entry = entry.get();
    RoutineEntry& started = *entry;
    entries_.push_back(std::move(entry));
    const RoutineHandle result(started.id);
    Resume(started);
    if (started.finished && !started.running) {
        Destroy(started);
        if (running_ == 0) Sweep();
    }
    return result;
}

void Scheduler::BeginWait(RoutineEntry& entry, const Wait& wait) {
    entry.wait = wait;
    entry.waitSerial = runSerial_;
    entry.frame = time_.frameCount;
    switch (wait.kind) {
        case Wait::Kind::scaledSeconds:
            entry.until = time_.time + wait.seconds;
            break;
        case Wait::Kind::realSeconds:
            entry.until = time_.unscaledTime + wait.seconds;
            break;
        default:
            break;
    }
}

void Scheduler::Resume(RoutineEntry& entry) {
    if (entry.finished || entry.cancelled || !entry.current) return;
    entry.running = true;
    ++running_;
    if (entry.chance) {
        Random::Scope scope(*entry.chance);
        entry.current.resume();
    } else {
        entry.current.resume();
    }
    --running_;
    entry.running = false;
    if (entry.finished && entry.rootPromise->error) {
        try {
            std::rethrow_exception(entry.rootPromise->error);
        } catch (const std::exception& error) {
            Failures::Report((entry.label.empty() ? "(no owner)" : entry.label) + ": routine", error.what());
        } catch (...) {
            Failures::Report((entry.label.empty() ? "(no owner)" : entry.label) + ": routine", "unknown exception");
        }
    }
    if (entry.cancelled) Destroy(entry);
}

void Scheduler::Destroy(RoutineEntry& entry) {
    entry.cancelled = true;
    if (entry.root) {
        auto root = std::exchange(entry.root, {});
        entry.current = {};
        root.destroy();  // destroys the nested coroutines that it awaits too
    }
}

void Scheduler::Stop(RoutineHandle routine) {
    RoutineEntry* entry = Find(routine.Id());
    if (!entry) return;
    if (entry->running) {
        entry->cancelled = true;  // it ends at its next wait
        return;
    }
    Destroy(*entry);
}

void Scheduler::StopOwnedBy(HandleId owner, bool onlyRoutines) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.owner != owner || entry.cancelled) continue;
        if (onlyRoutines && !entry.endsWhenHidden) continue;
        Stop(RoutineHandle(entry.id));
    }
}

bool Scheduler::Running(RoutineHandle routine) const {
    const RoutineEntry* entry = Find(routine.Id());
    return entry && !entry->finished && !entry->cancelled;
}

std::size_t Scheduler::Count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const auto& entry) { return !entry->finished && !entry->cancelled; });
}

RoutineEntry* Scheduler::Find(std::uint64_t id) const {
    if (id == 0) return nullptr;
    for (const auto& entry : entries_)
        if (entry->id == id) return entry.get();
    return nullptr;
}

template <class Ready>
void Scheduler::Run(Ready ready) {
    const std::uint64_t serial = ++runSerial_;
    ++running_;
    // Entries started during the run are appended and looked at too; their waits begin in this run.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.finished || entry.cancelled || entry.running || entry.waitSerial >= serial) continue;
        if (ready(entry)) Resume(entry);
    }
    --running_;
    if (running_ == 0) Sweep();
}

void Scheduler::RunFrameStep() {
    Run([this](RoutineEntry& entry) {
        switch (entry.wait.kind) {
            case Wait::Kind::scaledSeconds:
                return time_.time >= entry.until;
            case Wait::Kind::realSeconds:
                return time_.unscaledTime >= entry.until;
            case Wait::Kind::nextFrame:
                return time_.frameCount > entry.frame;
            case Wait::Kind::until:
                return entry.wait.condition();
            case Wait::Kind::routine:
                return !Running(RoutineHandle(entry.wait.routine));
            default:
                return false;
        }
    });
}

void Scheduler::RunFixedStep() {
    Run([](RoutineEntry& entry) { return entry.wait.kind == Wait::Kind::fixedStep; });
}

void Scheduler::RunEndOfFrame() {
    Run([](RoutineEntry& entry) { return entry.wait.kind == Wait::Kind::endOfFrame; });
}

void Scheduler::Sweep() {
    for (auto& entry : entries_)
        if (entry->finished && entry->root) Destroy(*entry);
    std::erase_if(entries_, [](const auto& entry) { return (entry->finished || entry->cancelled) && !entry->running; });
}

}  // namespace engine
