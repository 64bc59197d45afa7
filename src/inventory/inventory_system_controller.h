#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

class CharacterEquipment;
class CharacterInventory;
class QuickPanel;
class WearableItem;

/// The local character's inventory controller: the inventory, the equipment and the weapon quick panel.
class InventorySystemController : public engine::Component {
public:
    engine::Ref<CharacterInventory> characterInventory;
    engine::Ref<CharacterEquipment> characterEquipment;
    engine::Ref<QuickPanel> weaponQuickPanel;
    /// The inventory window; whether it is shown is tested.
    engine::Ref<engine::SceneObject> charecterInventoryPanel;
    /// Set while an item is being used.
    bool IsUsing = false;
    /// True while the character's items are loaded from the record: no save is written meanwhile.
    bool IsLoading = false;

    /// Writes the carried and worn items into the character's record and saves its file.
    void SaveItems();

    static void Describe(engine::Schema<InventorySystemController>& schema);
};

}  // namespace greyfen
