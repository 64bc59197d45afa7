/*
 * Looks up a popup's buttons by index and destroys the popup's object on Close.
 */
#include "core/popups/message.h"

#include "engine/scene/scene_object.h"

namespace greyfen {

engine::Button* Message::ButtonAt(std::size_t index) const {
    return index < buttons.size() ? buttons[index].Get() : nullptr;
}

void Message::Close() { Owner().Destroy(); }

}  // namespace greyfen
