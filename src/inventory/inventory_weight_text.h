#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace greyfen {

class CharacterInventory;

/// Refreshes the weight line each time the inventory window opens.
class InventoryWeightText final : public engine::Component {
public:
    engine::Ref<CharacterInventory> charInventory;

    static void Describe(engine::Schema<InventoryWeightText>& schema);

protected:
    void OnEnable() override;

private:
    engine::Routine Refresh();
};

}  // namespace greyfen
