/*
 * Merges keyboard and joystick into one move vector per frame. Update starts from zero, fills in
 * the keys and lets a pushed stick overwrite them. The result is static, shared by all instances,
 * so readers need no handler at hand.
 */
#include "player/movement/input_handler.h"

#include "engine/input/input_system.h"
#include "engine/scene/engine.h"
#include "engine/ui/joystick.h"
#include "ui/switchboard/ui_global_controller.h"

#include <glm/geometric.hpp>

namespace greyfen {
namespace {

// Opposite keys cancel out: A and D together give 0, while two keys for the same direction still
// give 1.
float Axis(const engine::InputSystem& input, const char* negativeA, const char* negativeB, const char* positiveA,
           const char* positiveB) {
    float value = 0;
    if (input.KeyHeld(negativeA) || input.KeyHeld(negativeB)) value -= 1;
    if (input.KeyHeld(positiveA) || input.KeyHeld(positiveB)) value += 1;
    return value;
}

}  // namespace

void InputHandler::Describe(engine::Schema<InputHandler>& schema) {
    schema.Optional("joystick", &InputHandler::joystick);
}

glm::vec2 InputHandler::KeyboardAxes(const engine::InputSystem& input) {
    glm::vec2 axes{Axis(input, "A", "Left", "D", "Right"), Axis(input, "S", "Down", "W", "Up")};
    // Two keys at once would ask for more than a full push, which the movement reads as no direction.
    if (axes.x != 0 && axes.y != 0) axes = glm::normalize(axes);
    return axes;
}

void InputHandler::Update() {
    glm::vec2 value{0, 0};
    if (engine::Engine::Exists())
        if (const auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>();
            input && !input->TextInputActive())
            value = KeyboardAxes(*input);
    // Without an authored stick, the HUD's stick of the scene's switchboard.
    if (!joystick)
        if (const UIGlobalController* switchboard = UIGlobalController::Instance()) joystick = switchboard->Joystick();
    // A hidden or disabled stick is ignored, and one at rest leaves the keys' value in place.
    if (const engine::Joystick* stick = joystick.Get(); stick && stick->ActiveAndEnabled()) {
        const glm::vec2 direction = stick->Direction();
        if (direction.x != 0 || direction.y != 0) value = direction;
    }
    // A value given to SetMoveVector lasts only until the next Update of a handler.
    moveVector_ = value;
}

// Update no longer runs once disabled, so without this the last push would stay in force.
void InputHandler::OnDisable() { moveVector_ = {0, 0}; }

}  // namespace greyfen
