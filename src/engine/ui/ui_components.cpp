/*
 * Binds each interface component type to the name under which the registry finds it.
 */
#include "engine/ui/ui_components.h"

#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/column_layout.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/joystick.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/row_layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_keep_above.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {

// These strings are what authored data refers to: reading an action call looks up its "component"
// by this name and fails when the registry lacks it. Renaming one therefore breaks the data that
// uses it, and a new component needs its own line here or another registration.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas");
    registry.Register<UiRect>("UiRect");
    registry.Register<RowLayout>("RowLayout");
    registry.Register<ColumnLayout>("ColumnLayout");
    registry.Register<GridLayout>("GridLayout");
    // Its base UiGraphic is abstract and has no entry; the base's fields arrive through Inherit in
    // the schema.
    registry.Register<UiImage>("UiImage");
    registry.Register<UiText>("UiText");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<Dropdown>("Dropdown");
    registry.Register<TextField>("TextField");
    registry.Register<ScrollView>("ScrollView");
    registry.Register<Joystick>("Joystick");
    registry.Register<KeyBinding>("KeyBinding");
    registry.Register<UiGroupAlpha>("UiGroupAlpha");
    registry.Register<UiKeepAbove>("UiKeepAbove");
}

}  // namespace engine
