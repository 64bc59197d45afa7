#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

#include <vector>

namespace greyfen {

/// The parts of a popup that the messenger fills: texts, images and the ordered buttons (0 the main action,
/// 1 the second). How the buttons close the popup is authored in the popup itself.
class Message final : public engine::Component {
public:
    static void Describe(engine::Schema<Message>& schema) {
        schema.Optional("name_", &Message::name_);
        schema.Optional("stack", &Message::stack);
        schema.Optional("quality", &Message::quality);
        schema.Optional("featureDesc", &Message::featureDesc);
        schema.Optional("featureDescValues", &Message::featureDescValues);
        schema.Optional("infoDesc", &Message::infoDesc);
        schema.Optional("frame", &Message::frame);
        schema.Optional("ItemIcon", &Message::ItemIcon);
        schema.Optional("edging", &Message::edging);
        schema.Optional("buttons", &Message::buttons);
        schema.Action("Close", &Message::Close);
    }

    engine::Ref<engine::UiText> name_;
    engine::Ref<engine::UiText> stack;
    engine::Ref<engine::UiText> quality;
    engine::Ref<engine::UiText> featureDesc;
    engine::Ref<engine::UiText> featureDescValues;
    engine::Ref<engine::UiText> infoDesc;
    engine::Ref<engine::UiImage> frame;
    engine::Ref<engine::UiImage> ItemIcon;
    engine::Ref<engine::UiImage> edging;
    std::vector<engine::Ref<engine::Button>> buttons;

    /// The button at the index, or nullptr when the popup has none there.
    engine::Button* ButtonAt(std::size_t index) const;

    /// Removes the popup; its buttons call it.
    void Close();
};

}  // namespace greyfen
