/*
 * Keeps a chosen index within the options and mirrors it in the caption. The rows exist only while
 * the list is open, so rows_ doubles as the open flag: Show fills it and Hide empties it. A click
 * on a row comes back through DropdownItem to SetValue, which reaches the listeners through Apply,
 * and then to Hide.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <algorithm>

namespace engine {

void Dropdown::OnCreate() {
    Selectable::OnCreate();
    // The authored value may lie outside the options; it is corrected silently, with no calls or
    // listeners run.
    value_ = Clean(value_);
    if (SceneObject* list = list_.Get()) list->SetActive(false);
    Refresh();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

int Dropdown::Clean(int value) const {
    if (options_.empty()) return -1;
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetViews(UiText* caption, SceneObject* list) {
    caption_ = caption;
    list_ = list;
    if (list && !Open()) list->SetActive(false);
    Refresh();
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    const bool open = Open();
    Hide();
    options_ = std::move(options);
    // The value is kept by index, not by text. Index 5 with three new options becomes 0, where
    // Clean(5) would give 2. No listener is told.
    value_ = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? value_ : Clean(0);
    Refresh();
    if (open) Show();
}

void Dropdown::SetValue(int value) { Apply(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Apply(value, false); }

void Dropdown::Apply(int value, bool notify) {
    value = Clean(value);
    // Compared after clamping: with three options and 2 chosen, SetValue(9) changes nothing and
    // tells nobody.
    if (value == value_) return;
    value_ = value;
    Refresh();
    if (!notify) return;
    InvokeAll(onValueChanged_, value);
    Lifecycle::Guard(*this, "OnValueChanged", [&] { OnValueChanged.Raise(value); });
}

void Dropdown::Refresh() {
    if (UiText* caption = caption_.Get()) caption->SetText(value_ >= 0 ? options_[value_] : std::string());
}

bool Dropdown::Open() const { return !rows_.empty(); }

void Dropdown::Show() {
    SceneObject* list = list_.Get();
    // Opening with no options would show the list while Open() still said false.
    if (!list || Open() || options_.empty()) return;
    list->SetActive(true);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        SceneObject& row = list->CreateChild("Option " + std::to_string(i));
        auto& rect = row.AddComponent<UiRect>();
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        // With a height of 88, row 2 gets y -176, below the first two rows.
        rect.SetPosition({0, -itemHeight_ * static_cast<float>(i)});
        rect.SetSize({0, itemHeight_});
        row.AddComponent<UiImage>().SetSprite(itemSprite_);
        row.AddComponent<DropdownItem>(*this, static_cast<int>(i));
        SceneObject& label = row.CreateChild("Label");
        label.AddComponent<UiRect>().Stretch();
        auto& text = label.AddComponent<UiText>();
        text.SetText(options_[i]);
        text.SetSize(itemTextSize_);
        text.SetShrinkToFit(true);
        rows_.emplace_back(row);
    }
}

void Dropdown::Hide() {
    for (const Ref<SceneObject>& row : rows_)
        if (SceneObject* object = row.Get()) {
            object->SetActive(false);
            object->Destroy();
        }
    rows_.clear();
    if (SceneObject* list = list_.Get()) list->SetActive(false);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!Usable()) return;
    if (Open())
        Hide();
    else
        Show();
}

void DropdownItem::OnPointerClick(const PointerEvent&) {
    Dropdown* owner = owner_.Get();
    if (!owner || !owner->Usable()) return;
    // Choosing the current option changes nothing but still closes the list. Hide destroys this
    // row, so it comes last.
    owner->SetValue(index_);
    owner->Hide();
}

}  // namespace engine
