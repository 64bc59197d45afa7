#pragma once

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scheduler.h"
#include "engine/services/clock.h"
#include "engine/services/injection.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Engine;

/// A part of the engine that hooks into the frame (input, physics, drawing, network...).
class System {
public:
    virtual ~System() = default;
    virtual void Network() {}
    virtual void Input() {}
    /// After the components' FixedUpdate of each fixed step.
    virtual void FixedStep() {}
    /// After the frame's routines: tweens and animation.
    virtual void Animate() {}
    /// After LateUpdate, before destruction.
    virtual void LateFrame() {}
    virtual void Draw() {}
};

struct EngineOptions {
    Clock* clock = nullptr;  ///< nullptr: the system clock
    bool capFrameRate = true;
    float frameRate = 60;
};

/// The frame loop and the run-wide services. A frame is: network, input, starts, fixed steps of 0.02 s,
/// update, routines and tweens, late update, end-of-frame routines, destruction, drawing.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    Time& GetTime() { return time_; }
    Clock& GetClock() { return *clock_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    SceneManager& Scenes() { return *scenes_; }
    Container& ProjectContext() { return projectContext_; }

    /// Systems run in the order they were added; one may be added from inside another's hook.
    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *system;
        const std::size_t index = SystemIndex<S>();
        if (index >= systemsByType_.size()) systemsByType_.resize(index + 1, nullptr);
        systemsByType_[index] = system.get();
        systems_.push_back(std::move(system));
        return added;
    }
    /// The system of that class added last, or nullptr.
    template <class S>
    S* GetSystem() const {
        const std::size_t index = SystemIndex<S>();
        return index < systemsByType_.size() ? static_cast<S*>(systemsByType_[index]) : nullptr;
    }

    /// One frame, timed by the clock.
    void Frame();
    /// Frames until Quit, sleeping to the frame-rate cap.
    void Run();
    void Quit();
    bool QuitRequested() const { return quit_; }

    /// Minimising the window pauses the game; restoring it resumes.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    Event<> OnPause;
    Event<> OnResume;
    Event<> OnQuit;
    /// Objects have just been hidden, or are about to go while shown; their components are disabled already.
    Event<> OnObjectsHidden;

    // Used by the scene objects' life cycle.
    void QueueStart(Component& component);
    void QueueDestroy(Object& object);
    void DestroyPending();

private:
    void RunStarts();
    /// Calls a step on every started, enabled component of a shown object that has the step, in tree order.
    template <class F>
    void ForEachLiveComponent(unsigned step, F&& call);

    Time time_;
    std::unique_ptr<Clock> ownClock_;
    Clock* clock_;
    EngineOptions options_;
    Container projectContext_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<System>> systems_;
    /// A small number for each class of system, the same in every engine, given on first asking.
    template <class S>
    static std::size_t SystemIndex() {
        static const std::size_t index = systemClasses_++;
        return index;
    }

    std::vector<System*> systemsByType_;  ///< by the class's number
    inline static std::size_t systemClasses_ = 0;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<HandleId> pendingDestroy_;
    double lastFrameTime_ = -1;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    bool paused_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
