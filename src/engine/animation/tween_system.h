#pragma once

#include "engine/animation/sequence.h"
#include "engine/animation/tween.h"
#include "engine/render/color.h"
#include "engine/scene/engine.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;

/// Runs every tween once a frame, after the frame's routines, on scaled or real time. A tween made before
/// that step moves in the same frame; one made during it, from the next frame.
class TweenSystem final : public System {
public:
    /// The tween system of an engine, added on first use.
    static TweenSystem& Of(Engine& engine = Engine::Current());
    explicit TweenSystem(Engine& engine) : engine_(engine) {}

    /// A float, vec2 or Color read and written through a getter and a setter, for as long as target lives.
    template <class V>
    requires(std::is_same_v<V, float> || std::is_same_v<V, glm::vec2> ||
             std::is_same_v<V, Color>) Tween& To(const Object& target, std::function<V()> getter,
                                                 std::function<void(const V&)> setter, std::type_identity_t<V> end,
                                                 float duration) {
        return Keep(std::make_shared<ValueTween<V>>(target.Id(), std::move(getter), std::move(setter), end, duration));
    }

    /// The object's position in the world.
    Tween& Move(SceneObject& object, glm::vec2 to, float duration);
    Tween& MoveLocal(SceneObject& object, glm::vec2 to, float duration);
    Tween& Scale(SceneObject& object, glm::vec2 to, float duration);
    /// The object's rotation in the world, in degrees.
    Tween& Rotate(SceneObject& object, float degrees, float duration);
    Tween& RotateLocal(SceneObject& object, float degrees, float duration);

    Sequence& NewSequence(const Object& target);

    /// Kills every tween of the target, also inside sequences, without callbacks.
    void Kill(const Object& target);
    /// Tweens that have not ended yet (those inside sequences count with their sequence).
    std::size_t Count() const;

    void Animate() override;

private:
    Tween& Keep(std::shared_ptr<Tween> tween);

    Engine& engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
