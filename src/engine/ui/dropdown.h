#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/action_call.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_text.h"

#include <string>
#include <vector>

namespace engine {

/// A choice among `options`. A click opens `list`, where it builds one row of `itemHeight` for each option,
/// top down; a click on a row chooses it and closes the list, and a click on the control again closes it. The
/// caption shows the chosen option.
class Dropdown final : public Selectable, public PointerClickHandler {
public:
    static void Describe(Schema<Dropdown>& schema) {
        schema.Inherit<Selectable>();
        schema.Optional("options", &Dropdown::options_);
        schema.Optional("value", &Dropdown::value_);
        schema.Optional("caption", &Dropdown::caption_);
        schema.Optional("list", &Dropdown::list_);
        schema.Optional("itemHeight", &Dropdown::itemHeight_);
        schema.Optional("itemSprite", &Dropdown::itemSprite_);
        schema.Optional("itemTextSize", &Dropdown::itemTextSize_);
        schema.Optional("onValueChanged", &Dropdown::onValueChanged_, ReadValueCalls);
        schema.Action("SetValue", &Dropdown::SetValue);
        schema.Action("Show", &Dropdown::Show);
        schema.Action("Hide", &Dropdown::Hide);
    }

    const std::vector<std::string>& Options() const { return options_; }
    /// New options; the value is kept when it still names one, else it becomes the first.
    void SetOptions(std::vector<std::string> options);
    /// The index of the chosen option; -1 without options.
    int Value() const { return value_; }
    /// Held within the options; tells the authored calls and OnValueChanged when it changes.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void SetViews(UiText* caption, SceneObject* list);

    bool Open() const;
    void Show();
    void Hide();

    Event<int> OnValueChanged;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Apply(int value, bool notify);
    int Clean(int value) const;
    void Refresh();

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<UiText> caption_;
    Ref<SceneObject> list_;
    float itemHeight_ = 88;
    std::shared_ptr<const Sprite> itemSprite_;
    float itemTextSize_ = 32;
    std::vector<ActionCall> onValueChanged_;
    std::vector<Ref<SceneObject>> rows_;
};

/// One row of an open drop-down: a click chooses its option.
class DropdownItem final : public Component, public PointerClickHandler {
public:
    DropdownItem(Dropdown& owner, int index) : owner_(owner), index_(index) {}
    int Index() const { return index_; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    Ref<Dropdown> owner_;
    int index_;
};

}  // namespace engine
