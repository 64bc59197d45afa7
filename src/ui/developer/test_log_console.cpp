/*
 * Collects log lines from any thread and shows them as rows in a window. The listener only appends
 * to a locked inbox; Update moves the inbox into logs, handles the toggle key and then redraws.
 * Changes to the lines or the view set dirty_, and Refresh clears it only when it can draw, so
 * lines that arrive while the window is hidden appear when it is next shown.
 */
#include "ui/developer/test_log_console.h"

#include "engine/assets/instantiate.h"
#include "engine/input/input_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "ui/developer/developer_mode.h"

#include <algorithm>
#include <mutex>

namespace greyfen {

/// Lines heard by the log's listener, which may run on any thread.
struct TestLogConsole::Inbox {
    // Held for each access to the lines: the push in the listener and the swap in TakeInbox.
    std::mutex mutex;
    std::vector<Log> lines;
};

namespace {

/// What the small text field takes.
constexpr int kTextFieldLength = 25;

}  // namespace

void TestLogConsole::Describe(engine::Schema<TestLogConsole>& schema) {
    schema.Optional("toggleKey", &TestLogConsole::toggleKey);
    schema.Optional("window", &TestLogConsole::window);
    schema.Optional("windowFrame", &TestLogConsole::windowFrame);
    schema.Optional("lines", &TestLogConsole::lines);
    schema.Optional("lineTemplate", &TestLogConsole::lineTemplate);
    schema.Optional("clearButton", &TestLogConsole::clearButton);
    schema.Optional("collapseToggle", &TestLogConsole::collapseToggle);
    schema.Optional("textField", &TestLogConsole::textField);
    schema.Action("Clear", &TestLogConsole::Clear);
    schema.Action("ToggleShow", &TestLogConsole::ToggleShow);
}

// The inbox is shared with the listener, so a log call still running on another thread keeps it
// alive after the console is gone.
TestLogConsole::TestLogConsole() : inbox_(std::make_shared<Inbox>()) {}

TestLogConsole::~TestLogConsole() {
    // Covers a console destroyed while still listening; OnDisable sets the handle to 0, so it is
    // not removed twice.
    if (listener_) engine::Log::RemoveListener(listener_);
}

engine::Color TestLogConsole::ColorOf(LogType type) {
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            return {1, 0, 0, 1};
        case LogType::Warning:
            return {1, 235.0f / 255, 4.0f / 255, 1};
        case LogType::Assert:
        case LogType::Log:
            return {1, 1, 1, 1};
    }
    return {1, 1, 1, 1};
}

// Debug and info both become Log. This mapping never yields Exception or Assert, though ColorOf
// has colours for them.
TestLogConsole::LogType TestLogConsole::TypeOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::error:
            return LogType::Error;
        case engine::LogLevel::warning:
            return LogType::Warning;
        case engine::LogLevel::debug:
        case engine::LogLevel::info:
            return LogType::Log;
    }
    return LogType::Log;
}

void TestLogConsole::OnCreate() {
    if (!DeveloperMode::IsOn()) return;
    if (clearButton) clearButton->OnClick.Add(this, &TestLogConsole::Clear);
    if (collapseToggle) {
        // The toggle takes the current state silently, before the listener is added, so setting it
        // up does not count as a change by the user.
        collapseToggle->SetIsOnWithoutNotify(collapse);
        collapseToggle->OnValueChanged.Add(this, &TestLogConsole::SetCollapse);
    }
    if (textField) {
        textField->SetMaxLength(kTextFieldLength);
        textField->OnValueChanged.Add(this, &TestLogConsole::EditText);
    }
    if (window) window->SetActive(show);
}

void TestLogConsole::OnEnable() {
    // A handle other than 0 means already listening; a second listener would enter each line
    // twice.
    if (!DeveloperMode::IsOn() || listener_) return;
    // Captures the inbox and not the component, because the call may come from another thread at
    // any time.
    listener_ = engine::Log::AddListener([inbox = inbox_](engine::LogLevel level, std::string_view line) {
        const std::lock_guard lock(inbox->mutex);
        // The text is copied, since a string_view does not own its characters. The stack trace
        // stays empty.
        inbox->lines.push_back({std::string(line), {}, TypeOf(level)});
    });
}

void TestLogConsole::OnDisable() {
    if (!listener_) return;
    // The listener goes first and the inbox is emptied after it; in the other order, a line logged
    // in between would be left in the inbox.
    engine::Log::RemoveListener(listener_);
    listener_ = 0;
    TakeInbox();  // what arrived up to now still counts
}

void TestLogConsole::TakeInbox() {
    std::vector<Log> arrived;
    {
        // The swap keeps the lock short. The lines are handled after it is released, so a log call
        // made meanwhile does not wait on a mutex its own thread holds.
        const std::lock_guard lock(inbox_->mutex);
        arrived.swap(inbox_->lines);
    }
    for (auto& line : arrived) HandleLog(std::move(line.message), std::move(line.stackTrace), line.type);
}

void TestLogConsole::HandleLog(std::string message, std::string stackTrace, LogType type) {
    logs.push_back({std::move(message), std::move(stackTrace), type});
    dirty_ = true;
}

std::vector<std::size_t> TestLogConsole::ShownLogs() const {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < logs.size(); ++i) {
        // Compares with the line directly before, not with all earlier ones, and ignores the type:
        // A, A, B, A shows indices 0, 2 and 3.
        if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
        shown.push_back(i);
    }
    return shown;
}

void TestLogConsole::Clear() {
    // Lines still waiting in the inbox are not cleared and arrive with the next TakeInbox. The row
    // objects stay and are hidden by Refresh.
    logs.clear();
    dirty_ = true;
}

void TestLogConsole::SetCollapse(bool value) {
    if (collapse == value) return;
    collapse = value;
    // Keeps the toggle in step when the change came from code; the silent setter avoids a second
    // call to this method.
    if (collapseToggle && collapseToggle->IsOn() != value) collapseToggle->SetIsOnWithoutNotify(value);
    dirty_ = true;
}

void TestLogConsole::EditText(const std::string& text) { stringToEdit = text; }

void TestLogConsole::ToggleShow() { SetShow(!show); }

void TestLogConsole::SetShow(bool value) {
    if (!DeveloperMode::IsOn()) return;
    show = value;
    if (window) window->SetActive(show);
    dirty_ = true;
}

void TestLogConsole::HandleKeys(const engine::InputSystem& input) {
    if (DeveloperMode::KeyPressed(input, toggleKey)) ToggleShow();
}

void TestLogConsole::Update() {
    if (!DeveloperMode::IsOn()) return;
    // Taking the inbox and the keys before Refresh lets new lines, or a window just opened, be
    // drawn in the same frame.
    TakeInbox();
    if (const auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) HandleKeys(*input);
    Refresh();
}

void TestLogConsole::LateUpdate() {
    // While the window is hidden, windowRect keeps the last place it had.
    if (DeveloperMode::IsOn() && show && windowFrame) windowRect = windowFrame->Rect();
}

void TestLogConsole::Refresh() {
    if (!dirty_ || !show || !lines || lineTemplate.empty()) return;
    dirty_ = false;
    const std::vector<std::size_t> shown = ShownLogs();
    // Rows destroyed elsewhere leave empty references, which must go before the loop below
    // dereferences each one.
    std::erase_if(rows_, [](const engine::Ref<engine::SceneObject>& row) { return !row; });
    while (rows_.size() < shown.size()) rows_.emplace_back(&engine::Instantiate(lineTemplate, *lines));
    float height = 0;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        engine::SceneObject& object = *rows_[row];
        // Rows are reused and their number does not shrink here: with 5 rows and 3 lines, the last
        // two are only hidden.
        const bool used = row < shown.size();
        object.SetActive(used);
        if (!used) continue;
        const Log& log = logs[shown[row]];
        if (auto* text = object.GetComponent<engine::UiText>()) {
            text->SetLiteral(true);  // a line is shown as it was written, tags and all
            text->SetText(log.message);
            text->SetColor(ColorOf(log.type));
        }
        if (const auto* rect = object.GetComponent<engine::UiRect>()) height += rect->Size().y;
    }
    auto* column = lines->GetComponent<engine::ColumnLayout>();
    auto* content = lines->GetComponent<engine::UiRect>();
    if (!content) return;
    if (column) {
        height += column->GetPadding().top + column->GetPadding().bottom;
        // The test matters because the size is unsigned: with no lines, size minus 1 would wrap to
        // a huge number.
        if (shown.size() > 1) height += static_cast<float>(shown.size() - 1) * column->Spacing();
    }
    content->SetSize({content->Size().x, height});
}

}  // namespace greyfen
