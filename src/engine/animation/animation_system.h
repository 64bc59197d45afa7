#pragma once

#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <vector>

namespace engine {

class Animator;
class TwoBoneIk;

/// Runs the enabled animators once a frame, after the frame's routines, on scaled time, and then solves the
/// IK handles on the poses that they left.
class AnimationSystem final : public System {
public:
    /// The animation system of an engine, added on first use.
    static AnimationSystem& Of(Engine& engine = Engine::Current());
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(TwoBoneIk& handle);
    void Remove(TwoBoneIk& handle);

    void Animate() override;

private:
    Engine& engine_;
    std::vector<Ref<Animator>> animators_;  ///< in the order in which they were enabled
    std::vector<Ref<TwoBoneIk>> handles_;
};

}  // namespace engine
