/*
 * Edits one line of UTF-8 text as a list of whole characters, so neither the caret nor a cut can
 * split a multi-byte one. Typing and deleting split text_, change the list at caret_, join it back
 * and end in Changed, which redraws the view before notifying the authored calls and then the
 * event's listeners. SetText redraws too but notifies no one. The focus is held by the UI system;
 * this code only asks for it, gives it up or compares itself with the holder.
 */
#include "engine/ui/text_field.h"

#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The characters of UTF-8 text; malformed bytes are dropped.
std::vector<std::string> Characters(std::string_view text) {
    // The lead byte gives the length and the bytes after it must look like 10xxxxxx. For C3 A9, C3
    // >> 5 is 6, so the length is 2; a stray A9 gives length 0 and is dropped.
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // The size is checked before the loop, so a sequence cut off at the end of the text is
        // never read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            // Skips one byte, not the announced length, so a good character after a broken lead
            // survives: C3 41 loses C3 and keeps the 41.
            ++i;
            continue;
        }
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::string Join(const std::vector<std::string>& characters) {
    std::string text;
    for (const auto& character : characters) text += character;
    return text;
}

// Matches one-byte controls only, such as tab and newline. The character must not be empty, which
// Characters guarantees.
bool Control(const std::string& character) {
    const auto c = static_cast<unsigned char>(character[0]);
    return character.size() == 1 && (c < 0x20 || c == 0x7F);
}

UiSystem* Ui() { return Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr; }

}  // namespace

void TextField::OnCreate() {
    Selectable::OnCreate();
    // Puts the authored text through the same filtering and cut as any other, and places the caret
    // at its end.
    SetText(text_);
}

void TextField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void TextField::SetViews(UiText* textView, SceneObject* placeholder) {
    textView_ = textView;
    placeholder_ = placeholder;
    Refresh();
}

void TextField::SetText(std::string_view text) {
    auto characters = Characters(text);
    std::erase_if(characters, Control);
    // Cuts after the controls are gone, so they use up none of the limit.
    if (maxLength_ > 0 && characters.size() > static_cast<std::size_t>(maxLength_)) characters.resize(maxLength_);
    text_ = Join(characters);
    caret_ = characters.size();
    Refresh();
}

void TextField::Update() {
    constexpr double kBlinkSeconds = 0.5;
    // On for the first half of each second: at 3.2 s the remainder is 0.2 and the caret shows, at
    // 3.7 s it is hidden. Focused comes first because it is false without an engine, which
    // Engine::Current needs.
    const bool shown =
        Focused() && std::fmod(Engine::Current().GetTime().unscaledTime, 2 * kBlinkSeconds) < kBlinkSeconds;
    if (shown == caretShown_) return;
    caretShown_ = shown;
    Refresh();
}

void TextField::Refresh() {
    if (UiText* view = textView_.Get()) {
        view->SetLiteral(true);
        if (caretShown_) {
            auto characters = Characters(text_);
            // The caret goes into a copy made for display, never into text_: "ab" with the caret
            // at 1 shows as "a|b".
            characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(std::min(caret_, characters.size())),
                              "|");
            view->SetText(Join(characters));
        } else {
            view->SetText(text_);
        }
    }
    if (SceneObject* placeholder = placeholder_.Get()) placeholder->SetActive(text_.empty() && !caretShown_);
}

void TextField::Changed() {
    Refresh();
    InvokeAll(onValueChanged_, text_);
    // Copied after the authored calls, which may have changed text_; a listener that sets the text
    // again does not alter what the others receive.
    const std::string text = text_;
    Lifecycle::Guard(*this, "OnValueChanged", [&] { OnValueChanged.Raise(text); });
}

bool TextField::Focused() const {
    const UiSystem* ui = Ui();
    return ui && ui->FocusedTextField() == this;
}

void TextField::Focus() {
    if (UiSystem* ui = Ui(); ui && Usable()) ui->SetFocus(this);
}

void TextField::Unfocus() {
    // Without the comparison, disabling one field would take the focus from another.
    if (UiSystem* ui = Ui(); ui && ui->FocusedTextField() == this) ui->SetFocus(nullptr);
}

void TextField::OnPointerClick(const PointerEvent&) { Focus(); }

void TextField::Type(std::string_view utf8) {
    auto characters = Characters(text_);
    auto typed = Characters(utf8);
    std::erase_if(typed, Control);
    if (maxLength_ > 0) {
        // With a limit of 5 and 4 characters present, room is 1 and typing "xyz" adds only "x".
        // The comparison precedes the unsigned subtraction, which would wrap if the limit had been
        // lowered below the present length.
        const std::size_t room =
            characters.size() >= static_cast<std::size_t>(maxLength_) ? 0 : maxLength_ - characters.size();
        if (typed.size() > room) typed.resize(room);
    }
    if (typed.empty()) return;
    caret_ = std::min(caret_, characters.size());
    characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(caret_), typed.begin(), typed.end());
    caret_ += typed.size();
    text_ = Join(characters);
    Changed();
}

// True means the key was recognised, even if it changed nothing, like backspace at the start. Only
// a real deletion reaches the end, where the text is stored and notified.
bool TextField::EditKey(const std::string& key) {
    auto characters = Characters(text_);
    caret_ = std::min(caret_, characters.size());
    if (key == "backspace") {
        if (caret_ == 0) return true;
        // Removes the character before the caret and moves the caret into its place: "abc" at 2
        // becomes "ac" at 1.
        characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(--caret_));
    } else if (key == "delete") {
        if (caret_ == characters.size()) return true;
        characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(caret_));
    } else if (key == "left") {
        if (caret_ > 0) --caret_;
        return true;
    } else if (key == "right") {
        if (caret_ < characters.size()) ++caret_;
        return true;
    } else if (key == "home") {
        caret_ = 0;
        return true;
    } else if (key == "end") {
        caret_ = characters.size();
        return true;
    } else if (key == "return" || key == "keypad enter") {
        Submit();
        return true;
    } else if (key == "escape") {
        Unfocus();
        return true;
    } else {
        return false;
    }
    text_ = Join(characters);
    Changed();
    return true;
}

void TextField::Submit() {
    // Copied first, so the calls and the listeners get the submitted text even if one of them
    // clears the field. The focus is dropped before they run, so a handler may give it back.
    const std::string text = text_;
    Unfocus();
    InvokeAll(onSubmit_, text);
    Lifecycle::Guard(*this, "OnSubmit", [&] { OnSubmit.Raise(text); });
}

}  // namespace engine
