#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>

namespace greyfen {

class Item;

/// The character's animation state, as far as using items needs it.
class PlayerAnimation : public engine::Component {
public:
    /// An animation that nothing may interrupt is playing.
    bool IsUninterrubtableAnimationPlaying = false;
    /// The consuming animation is playing.
    bool IsConsuming = false;

    /// Begins the consuming animation with the item.
    void SetIsConsumingToTrue(std::shared_ptr<Item> item);
    /// Ends it.
    void SetIsConsumingToFalse();
    const std::shared_ptr<Item>& ConsumedItem() const { return consumedItem; }

    static void Describe(engine::Schema<PlayerAnimation>& schema);

private:
    std::shared_ptr<Item> consumedItem;
};

}  // namespace greyfen
