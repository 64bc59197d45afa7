#pragma once

#include "engine/scene/action_call.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

#include <string>
#include <vector>

namespace engine {

/// A line of typed text. A click gives it the focus, and while it has the focus keys only type, move the
/// caret and edit: Backspace, Delete, Left, Right, Home and End; Return submits and Escape leaves. What is
/// typed is shown literally (its tags are not read), control characters are dropped, and `maxLength` (0: no
/// limit) counts characters, not bytes.
class TextField final : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<TextField>& schema) {
        schema.Inherit<Selectable>();
        schema.Optional("text", &TextField::text_);
        schema.Optional("maxLength", &TextField::maxLength_);
        schema.Optional("textView", &TextField::textView_);
        schema.Optional("placeholder", &TextField::placeholder_);
        schema.Optional("onValueChanged", &TextField::onValueChanged_, ReadValueCalls);
        schema.Optional("onSubmit", &TextField::onSubmit_, ReadValueCalls);
        schema.Action("Focus", &TextField::Focus);
    }

    const std::string& Text() const { return text_; }
    /// Replaces the text (cut to the maximum length); the caret goes to its end.
    void SetText(std::string_view text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }
    /// In characters from the start.
    std::size_t Caret() const { return caret_; }
    void SetViews(UiText* textView, SceneObject* placeholder);

    bool Focused() const;
    void Focus();
    void Unfocus();

    /// Typed text at the caret.
    void Type(std::string_view utf8);
    /// An editing key by its normal name ("backspace", "left", "return"...); false when it is not one.
    bool EditKey(const std::string& key);
    void Submit();

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    /// Blinks the caret while the field has the focus.
    void Update() override;

private:
    void Changed();
    void Refresh();

    std::string text_;
    int maxLength_ = 0;
    Ref<UiText> textView_;
    Ref<SceneObject> placeholder_;
    std::vector<ActionCall> onValueChanged_;
    std::vector<ActionCall> onSubmit_;
    std::size_t caret_ = 0;
    bool caretShown_ = false;
};

}  // namespace engine
