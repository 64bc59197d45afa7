#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "inventory/character_inventory.h"

namespace greyfen {

/// A compact copy of the player's inventory in another window (the stash, the trade): each frame its cells
/// show the items and amounts of the main inventory's cells, and UpdateMainInventory writes its own back. It
/// is a mirror, not the inventory of the scene: it neither takes nor contests CharacterInventory::Instance()
/// and leaves the carry weight to the main inventory.
class LittleCharacterInventory : public CharacterInventory {
public:
    static void Describe(engine::Schema<LittleCharacterInventory>& schema);

    /// The inventory that it mirrors; when not set, CharacterInventory::Instance().
    engine::Ref<CharacterInventory> characterBigInventory;

    /// Writes the items and amounts of its cells back into the main inventory's cells.
    void UpdateMainInventory();
    void ShowLittleInventory();
    void HideLittleInventory();
    /// Nothing to do: the cells are mirrored each frame.
    void ReplaceItemSLotForBigItemSlot(ItemSlot* slot);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    CharacterInventory* Big() const;
};

}  // namespace greyfen
