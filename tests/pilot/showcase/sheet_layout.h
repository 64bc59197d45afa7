#pragma once

// Small pieces of the showcase pages: children, rectangles placed from a page's upper left, and labels.
#include "engine/render/color.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <glm/vec2.hpp>

#include <algorithm>
#include <string>
#include <string_view>

namespace pilot::sheet {

inline constexpr const char* kBold = "fonts/Play-Bold.ttf";
inline constexpr const char* kRegular = "fonts/Play-Regular.ttf";

inline engine::Color Hex(std::string_view text) { return engine::Color::Parse(text).value_or(engine::Color::White()); }

inline engine::SceneObject& Child(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& child = parent.GetScene().CreateObject(std::move(name));
    child.SetParent(&parent, false);
    return child;
}

/// A rectangle of `size` whose upper left corner lies at `corner` of the parent's upper left, y down.
inline engine::UiRect& Place(engine::SceneObject& object, glm::vec2 corner, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetPosition({corner.x, -corner.y});
    rect.SetSize(size);
    return rect;
}

/// A literal label that shrinks to fit its rectangle, never below 12 (or its own size, when smaller).
inline engine::UiText& Label(engine::SceneObject& parent, std::string text, glm::vec2 corner, glm::vec2 size,
                             float fontSize, const char* font, std::string_view color) {
    engine::SceneObject& object = Child(parent, "Label");
    Place(object, corner, size);
    auto& label = object.AddComponent<engine::UiText>();
    label.SetText(std::move(text));
    label.SetLiteral(true);
    label.SetFont(font);
    label.SetSize(fontSize);
    label.SetShrinkToFit(true);
    label.SetMinSize(std::min(fontSize, 12.0f));
    label.SetColor(Hex(color));
    return label;
}

}  // namespace pilot::sheet
