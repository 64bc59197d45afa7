/*
 * Registers the icon and the button as optional schema entries; it has no other behaviour.
 */
#include "ui/hud/icon_button.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace greyfen {

void IconButton::Describe(engine::Schema<IconButton>& schema) {
    schema.Optional("icon", &IconButton::icon);
    schema.Optional("button", &IconButton::button);
}

}  // namespace greyfen
