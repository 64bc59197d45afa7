/*
 * Opens the fishing game when the character that this client drives uses the spot; a null sender
 * or another player's copy does nothing.
 */
#include "world/zones/water.h"

#include "engine/render/sprite.h"
#include "player/character/character.h"
#include "ui/switchboard/ui_global_controller.h"

#include <stdexcept>

namespace greyfen {

void Water::Describe(engine::Schema<Water>& schema) {
    schema.Optional("interactionType", &Water::interactionType);
    // The content key differs from the member: "fishingIcon" fills interactIcon.
    schema.Optional("fishingIcon", &Water::interactIcon);
    schema.Optional("NotInterractable", &Water::notInterractable);
}

void Water::Use(Character* sender) {
    if (!sender || !sender->IsMine()) return;
    if (UIGlobalController* controller = UIGlobalController::Instance()) controller->ActivateFishingController();
}

void Water::SecondAction() { throw std::logic_error("water has no second action"); }

}  // namespace greyfen
