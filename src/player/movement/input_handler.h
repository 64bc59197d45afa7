#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {
class InputSystem;
class Joystick;
}  // namespace engine

namespace greyfen {

/// Turns the on-screen joystick, and on a desktop the keyboard's arrows and WASD, into the move vector that
/// the local character copies every frame. A direction of the stick replaces the keys' in the same frame.
/// Without an authored stick it takes the HUD's, so that it can ride on the character.
class InputHandler final : public engine::Component {
public:
    static void Describe(engine::Schema<InputHandler>& schema);

    /// The move vector of this frame; length at most 1.
    static glm::vec2 MoveVector() { return moveVector_; }
    /// Sets it (tests, and the frame's reading).
    static void SetMoveVector(glm::vec2 value) { moveVector_ = value; }

    /// The direction of the keys held now: each axis -1, 0 or 1, the diagonal brought to length 1.
    static glm::vec2 KeyboardAxes(const engine::InputSystem& input);

    engine::Ref<engine::Joystick> joystick;

protected:
    void Update() override;
    void OnDisable() override;

private:
    static inline glm::vec2 moveVector_{0, 0};
};

}  // namespace greyfen
