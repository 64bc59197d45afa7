#pragma once

namespace testing_support {

/// A dialogue window template for the dialogue manager: a message and two answer buttons with their labels.
inline constexpr const char* kTwoAnswerDialogue = R"({"name": "Dialogue", "components": [
    {"type": "Canvas"}, {"type": "UiRect"},
    {"type": "DialogueNpc", "messageNpc": "Message#UiText", "window": "Window#UiRect",
     "buttons": ["First#Button", "Second#Button"]}],
    "children": [{"name": "Window", "components": [{"type": "UiRect"}]},
                 {"name": "Message", "components": [{"type": "UiRect"}, {"type": "UiText"}]},
                 {"name": "First", "components": [{"type": "UiRect"}, {"type": "Button"}],
                  "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]},
                 {"name": "Second", "components": [{"type": "UiRect"}, {"type": "Button"}],
                  "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "UiText"}]}]}]})";

}  // namespace testing_support
