/*
 * Drives the game one frame at a time and holds the services that last for the whole run.
 * Components that wait for Start and objects that wait for destruction are only queued when asked
 * for; the frame works the two queues off at fixed points. Each queue is moved out before it is
 * worked through, so callbacks may add to it freely. Destruction comes after every step and before
 * drawing, so what went in a frame is not drawn in it.
 */
#include "engine/scene/engine.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Engine* current = nullptr;
// With steps of 0.02 s this covers 0.16 s of game time: a frame of 0.25 s at normal speed has 12
// steps due and runs 8.
constexpr int kMostFixedStepsPerFrame = 8;
constexpr float kLongestFrame = 0.25f;
}  // namespace

// `previous_` takes the engine current until now, which the destructor puts back, so nested
// engines must end in reverse order. `current` is set before the scheduler and the scenes are
// made, so that they can already ask for the engine.
Engine::Engine(EngineOptions options) : options_(options), previous_(current) {
    if (!options.clock) ownClock_ = std::make_unique<SystemClock>();
    clock_ = options.clock ? options.clock : ownClock_.get();
    current = this;
    scheduler_ = std::make_unique<Scheduler>(time_);
    scenes_ = std::make_unique<SceneManager>(projectContext_);
}

Engine::~Engine() {
    if (!quit_) Quit();
    scenes_.reset();  // objects first: their destructors may still ask for the engine
    systems_.clear();
    scheduler_.reset();
    current = previous_;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::QueueStart(Component& component) { pendingStarts_.emplace_back(component); }

// Keeps the id, not the pointer: an object queued twice, or gone with its parent meanwhile, is
// simply not found later.
void Engine::QueueDestroy(Object& object) { pendingDestroy_.push_back(object.Id()); }

void Engine::RunStarts() {
    if (pendingStarts_.empty()) return;
    std::vector<Ref<Component>> waiting;
    auto due = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const Ref<Component>& ref : due) {
        Component* component = ref.Get();
        if (!component || component->Destroying() || component->Started()) continue;
        if (component->ActiveAndEnabled())
            Lifecycle::CallStart(*component);
        else
            waiting.push_back(ref);  // starts when it is first enabled and shown
    }
    // Those still waiting are older than any queued by the Start calls above, so they go in front
    // and creation order holds.
    pendingStarts_.insert(pendingStarts_.begin(), waiting.begin(), waiting.end());
}

template <class F>
void Engine::ForEachLiveComponent(unsigned step, F&& call) {
    // Each scene keeps the components that the step calls in tree order: the walk reads that list rather than
    // every object of the tree.
    for (std::size_t s = 0; s < scenes_->SceneCount(); ++s)
        scenes_->SceneAt(s).Steps(step).ForEach([&](Component& component) {
            // Asked again at each call, because a callback earlier in the same walk may have
            // disabled or destroyed this one.
            if (component.Started() && component.Enabled() && !component.Destroying()) call(component);
        });
}

void Engine::DestroyPending() {
    // Destruction callbacks may destroy more; a few passes settle it.
    for (int pass = 0; pass < 8 && !pendingDestroy_.empty(); ++pass) {
        // What callbacks queue during this pass waits for the next; anything left after the eighth
        // stays queued for the next call.
        auto due = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (HandleId id : due) {
            Object* object = Object::Find(id);
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
                Lifecycle::DestroyObject(*sceneObject);
            else if (auto* component = dynamic_cast<Component*>(object))
                Lifecycle::DestroyComponent(*component);
        }
    }
    scenes_->RemoveUnloaded();
}

void Engine::Frame() {
    const double now = clock_->Now();
    // The first frame has no earlier time and gets 0; after a stall of 3 s the game moves on by
    // 0.25 s only.
    const float delta = lastFrameTime_ < 0 ? 0.0f : std::min(static_cast<float>(now - lastFrameTime_), kLongestFrame);
    lastFrameTime_ = now;
    time_.unscaledDeltaTime = delta;
    time_.unscaledTime += delta;
    time_.deltaTime = paused_ ? 0.0f : delta * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // Walked by index, here and below, because a hook may add a system and so move the vector's
    // storage.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Network();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input();
    if (paused_) {
        DestroyPending();
        return;
    }
    RunStarts();

    // The remainder carries over: from 0, a frame of 0.05 s runs two steps and leaves about 0.01 s
    // for the next.
    fixedAccumulator_ += time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < kMostFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        time_.fixedTime += Time::fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachLiveComponent(Component::kFixedUpdateKind,
                             [](Component& component) { Lifecycle::CallFixedUpdate(component); });
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep();
        scheduler_->RunFixedStep();
        time_.inFixedStep = false;
        ++steps;
    }
    if (steps == kMostFixedStepsPerFrame) fixedAccumulator_ = 0;  // too far behind: drop the backlog

    ForEachLiveComponent(Component::kUpdateKind, [](Component& component) { Lifecycle::CallUpdate(component); });
    scheduler_->RunFrameStep();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate();
    ForEachLiveComponent(Component::kLateUpdateKind,
                         [](Component& component) { Lifecycle::CallLateUpdate(component); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();
    scheduler_->RunEndOfFrame();
    DestroyPending();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Draw();
}

void Engine::Run() {
    while (!quit_) {
        const double start = clock_->Now();
        Frame();
        if (options_.capFrameRate && options_.frameRate > 0) clock_->SleepUntil(start + 1.0 / options_.frameRate);
    }
}

// The flag is set before the event, so a listener that calls Quit again returns at once and OnQuit
// is raised once.
void Engine::Quit() {
    if (quit_) return;
    quit_ = true;
    OnQuit.Raise();
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    (paused ? OnPause : OnResume).Raise();
}

}  // namespace engine
