#pragma once

// The shipped content under the input and interface systems, laid out on the shapes of screen that the game
// meets: 4:3, 16:9 and a wide phone's 20:9.
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "support/shipped_content.h"

#include <glm/vec2.hpp>

namespace testing_support {

struct ScreenShape {
    glm::ivec2 window;
    glm::vec2 canvas;  ///< the screen canvas that the window shows
};

inline constexpr ScreenShape kScreenShapes[] = {
    {{1024, 768}, {1920, 1440}}, {{1280, 720}, {1920, 1080}}, {{2400, 1080}, {2400, 1080}}};

class ShippedLayoutTest : public ShippedItemsTest {
protected:
    ShippedLayoutTest()
        : input_(engine_.AddSystem<engine::InputSystem>(engine_)),
          ui_(engine_.AddSystem<engine::UiSystem>(engine_, input_)) {}

    void LayOut(const ScreenShape& shape) {
        input_.SetWindowSize(shape.window);
        ui_.Layout();
    }

    engine::InputSystem& input_;
    engine::UiSystem& ui_;
};

}  // namespace testing_support
