#pragma once

#include "engine/scene/action_call.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "model/items/item_enums.h"

#include <vector>

namespace greyfen {

class EquipmentSlot;

/// Runs its authored calls whenever an item of one kind is put into a cell of the local character's
/// equipment, while it is enabled.
class OnEquipDetection final : public engine::Component {
public:
    /// The item kind listened for.
    ItemType equipmentType = ItemType::Weapon;
    std::vector<engine::ActionCall> detectedEvent;

    /// Runs the calls when the cell holds an item of the kind.
    void Detect(EquipmentSlot* slot);

    static void Describe(engine::Schema<OnEquipDetection>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Object> listenedTo_;
};

}  // namespace greyfen
