#pragma once

#include "engine/input/screen_scale.h"
#include "engine/scene/engine.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A touch, or the mouse, which is one finger of its own.
using FingerId = std::int64_t;
inline constexpr FingerId kMouseFinger = -1;

struct Finger {
    FingerId id = 0;
    glm::vec2 position{};        ///< window pixels, from the upper left
    glm::vec2 canvasPosition{};  ///< reference canvas units, from the lower left
    bool down = false;           ///< a touch is always down; the mouse only while its left button is
};

/// What happened to one finger, in the order in which it happened during the frame.
struct FingerEvent {
    enum class Kind { down, move, up };
    Kind kind = Kind::move;
    Finger finger;
};

enum class WindowChange { close, minimised, restored, focusLost, focusGained, resized };

/// Turns the window's events into fingers, keys, text and the wheel, once a frame in the Input step. Real events
/// and injected ones (tests, the pilot) take the same path: each is queued and handled in that step, in order.
/// Closing the window and SIGTERM quit the engine; minimising pauses it and restoring resumes it; losing the
/// focus changes nothing.
class InputSystem final : public System {
public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    void Input() override;

    // Injection: the same path as the window's own events, handled in the next Input step.
    void InjectFingerDown(FingerId id, glm::vec2 windowPoint);
    void InjectFingerMove(FingerId id, glm::vec2 windowPoint);
    void InjectFingerUp(FingerId id, glm::vec2 windowPoint);
    void InjectFingerUp(FingerId id);
    /// A key by its name ("Space", "W", "Left Shift", "Escape", ...), pressed or released.
    void InjectKey(std::string_view name, bool down);
    void InjectText(std::string_view utf8);
    /// Wheel steps; positive is away from the user, and reads as a pinch that spreads the fingers.
    void InjectWheel(float steps);
    void InjectWindow(WindowChange change, glm::ivec2 size = {});

    /// The window's size in pixels; set by whoever opens the window, and kept by its resize events.
    void SetWindowSize(glm::ivec2 size);
    glm::ivec2 WindowSize() const { return windowSize_; }
    ScreenScale Scale() const { return {glm::vec2(windowSize_), {1920, 1080}}; }

    // What the last Input step saw.
    const std::vector<FingerEvent>& FrameFingerEvents() const { return frameFingers_; }
    /// The fingers now on the screen, and the mouse once it has moved over the window.
    std::vector<Finger> Fingers() const;
    const Finger* FindFinger(FingerId id) const;
    bool KeyHeld(std::string_view name) const;
    bool KeyPressed(std::string_view name) const;   ///< went down in this frame
    bool KeyReleased(std::string_view name) const;  ///< went up in this frame
    /// Names of the keys that went down in this frame, in order.
    const std::vector<std::string>& FramePressedKeys() const { return framePressedOrder_; }
    const std::vector<std::string>& FrameReleasedKeys() const { return frameReleasedOrder_; }
    /// Text typed in this frame, UTF-8.
    const std::string& FrameText() const { return frameText_; }
    /// The wheel, or a pinch, in this frame: positive spreads.
    float PinchDelta() const { return pinch_; }

    /// Asks the platform for typed text (and a touch keyboard) while a text field has the focus.
    void SetTextInput(bool active);
    bool TextInputActive() const { return textInput_; }

    /// Key names are matched without regard to case.
    static std::string NormalKeyName(std::string_view name);

    // Used by the window's event translation.
    struct FingerInput {
        FingerEvent::Kind kind;
        FingerId id;
        glm::vec2 position;
        bool keepPosition = false;
    };
    struct KeyInput {
        std::string name;
        bool down;
    };
    struct TextInput {
        std::string text;
    };
    struct WheelInput {
        float steps;
    };
    struct WindowInput {
        WindowChange change;
        glm::ivec2 size;
    };
    using Raw = std::variant<FingerInput, KeyInput, TextInput, WheelInput, WindowInput>;
    // Built in place: a moved variant of strings trips the optimiser's uninitialised-use warning.
    template <class T>
    void Queue(T input) {
        if constexpr (std::is_same_v<T, Raw>)
            queue_.push_back(std::move(input));
        else
            queue_.emplace_back(std::in_place_type<T>, std::move(input));
    }

private:
    void PollWindow();
    void Handle(const FingerInput& input);
    void Handle(const KeyInput& input);
    void Handle(const TextInput& input);
    void Handle(const WheelInput& input);
    void Handle(const WindowInput& input);

    Engine& engine_;
    std::vector<Raw> queue_;
    glm::ivec2 windowSize_{1920, 1080};
    std::map<FingerId, Finger> fingers_;
    std::vector<FingerEvent> frameFingers_;
    std::set<std::string, std::less<>> held_;
    std::set<std::string, std::less<>> pressed_;
    std::set<std::string, std::less<>> released_;
    std::vector<std::string> framePressedOrder_;
    std::vector<std::string> frameReleasedOrder_;
    std::string frameText_;
    float pinch_ = 0;
    bool textInput_ = false;
    bool pausedByMinimise_ = false;
};

}  // namespace engine
