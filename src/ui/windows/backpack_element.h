#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

#include <memory>

namespace greyfen {

class Item;

/// A row that shows one item: its name, a button and a picture. It has no behaviour of its own.
class BackpackElement final : public engine::Component {
public:
    static void Describe(engine::Schema<BackpackElement>& schema) {
        schema.Optional("itemName", &BackpackElement::itemName);
        schema.Optional("button", &BackpackElement::button);
        schema.Optional("image", &BackpackElement::image);
    }

    engine::Ref<engine::UiText> itemName;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UiImage> image;
    std::shared_ptr<Item> currentItem;
};

}  // namespace greyfen
