#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Button;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

/// One choice of the workbench's modification page. The name of its object, "mod0" to "mod4", is the id of
/// the modification.
class ModButton : public engine::Component {
public:
    engine::Ref<engine::UiText> descText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UiImage> frame;
    /// The choice may be made.
    bool open = true;

    /// The choice's press: it becomes the window's chosen modification and the page is built again. A
    /// closed choice says why in two popups and hides the modification button.
    void EnableMod();

    static void Describe(engine::Schema<ModButton>& schema);
};

}  // namespace greyfen
