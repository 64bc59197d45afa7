#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <string>

namespace engine {
class UiText;
}

namespace greyfen {

class CharacterEquipment;
class InventorySystemController;

/// The physical armour of the worn head, body and legs pieces beside the statistics' doll, written each
/// time the window is shown. A part with nothing worn, or with a piece that gives no physical armour, shows 0.
class PlayerStatsDoll final : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerStatsDoll>& schema);

    engine::Ref<engine::UiText> headArmor;
    engine::Ref<engine::UiText> bodyArmor;
    engine::Ref<engine::UiText> legArmor;
    /// The local character's inventory controller, taken when the doll is shown.
    engine::Ref<InventorySystemController> inventorySystemController;

    /// Writes the three texts from the equipment.
    void Refresh(CharacterEquipment* equipment);

protected:
    void OnEnable() override;
};

}  // namespace greyfen
