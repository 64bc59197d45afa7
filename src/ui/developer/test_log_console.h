#pragma once

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"
#include "engine/ui/canvas_rect.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputSystem;
class SceneObject;
class TextField;
class Toggle;
class UiRect;
}  // namespace engine

namespace greyfen {

/// The developer's log console: a window over the game that lists every line written to the developer log
/// while it is enabled, coloured by kind, with "Clear" and "Collapse" (which hides a line equal to the one
/// just before it). Ctrl+` shows and hides it; lines keep arriving while it is hidden. Only with the developer
/// switch on.
///
/// It listens beside the log's other listeners and, when disabled, removes only its own. Lines written on
/// another thread (a room server inside the game) wait in an inbox until the next frame.
class TestLogConsole : public engine::Component {
public:
    /// The kinds of log line, numbered as stored.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    /// One collected line. The log gives no stack traces; the field stays for lines that bring one.
    struct Log {
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
    };

    static void Describe(engine::Schema<TestLogConsole>& schema);

    TestLogConsole();
    ~TestLogConsole() override;

    std::string toggleKey = "`";
    std::vector<Log> logs;
    glm::vec2 scrollPosition{0, 0};
    bool show = false;
    bool collapse = false;
    /// What is typed into the small text field; nothing reads it.
    std::string stringToEdit;
    /// Where the window stands, in canvas units, as it was last laid out (a dragged window stays there).
    engine::CanvasRect windowRect;

    // The window's parts (authored).
    /// What the toggle shows and hides: the window and the text field.
    engine::Ref<engine::SceneObject> window;
    /// The window's frame, which its title bar drags.
    engine::Ref<engine::UiRect> windowFrame;
    /// The column of lines inside the scroll view.
    engine::Ref<engine::SceneObject> lines;
    /// The template of one line: a text.
    std::string lineTemplate;
    engine::Ref<engine::Button> clearButton;
    engine::Ref<engine::Toggle> collapseToggle;
    engine::Ref<engine::TextField> textField;

    /// Text colours by kind: errors and exceptions red, warnings yellow, the rest white.
    static engine::Color ColorOf(LogType type);
    static LogType TypeOf(engine::LogLevel level);

    void HandleLog(std::string message, std::string stackTrace, LogType type);
    /// The lines that the window lists: with collapse on, a line whose text equals the one just before it
    /// (shown or not) is left out.
    std::vector<std::size_t> ShownLogs() const;
    void Clear();
    void SetCollapse(bool value);
    void ToggleShow();
    void SetShow(bool value);

    /// One frame of the keys; Update calls it.
    void HandleKeys(const engine::InputSystem& input);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct Inbox;

    void TakeInbox();
    void EditText(const std::string& text);
    /// Shows the lines again when they changed while the window is shown.
    void Refresh();

    std::shared_ptr<Inbox> inbox_;
    int listener_ = 0;
    bool dirty_ = true;
    std::vector<engine::Ref<engine::SceneObject>> rows_;
};

}  // namespace greyfen
