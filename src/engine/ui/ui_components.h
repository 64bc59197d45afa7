#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the interface's components under their own names: Canvas, UiRect, RowLayout, ColumnLayout,
/// GridLayout, UiImage, UiText, Button, Toggle, ToggleGroup, Slider, Dropdown, TextField, ScrollView,
/// Joystick and KeyBinding.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
