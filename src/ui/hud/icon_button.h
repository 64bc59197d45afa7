#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class Button;
class UiImage;
}  // namespace engine

namespace greyfen {

/// A button with an icon that code may change: the interaction buttons.
class IconButton : public engine::Component {
public:
    static void Describe(engine::Schema<IconButton>& schema);

    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Button> button;
};

}  // namespace greyfen
