#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class BaseItemSlot;

/// The glow behind an item on a stand: its object's sprite in the rarity colour at half strength, hidden
/// while the cell is empty.
class RarityLighting final : public engine::Component {
public:
    /// The cell of the stand whose item glows.
    engine::Ref<BaseItemSlot> itemSlot;

    static void Describe(engine::Schema<RarityLighting>& schema);

protected:
    void FixedUpdate() override;
};

}  // namespace greyfen
