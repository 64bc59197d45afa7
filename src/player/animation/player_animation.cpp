#include "player/animation/player_animation.h"

#include "model/items/item.h"

namespace greyfen {

void PlayerAnimation::SetIsConsumingToTrue(std::shared_ptr<Item> item) {
    consumedItem = std::move(item);
    IsConsuming = true;
}

void PlayerAnimation::SetIsConsumingToFalse() {
    consumedItem.reset();
    IsConsuming = false;
}

void PlayerAnimation::Describe(engine::Schema<PlayerAnimation>& schema) { (void)schema; }

}  // namespace greyfen
