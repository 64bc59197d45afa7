#pragma once

#include "inventory/item_container.h"

#include <memory>
#include <vector>

namespace greyfen {

namespace StatsSystem {
class StatModifier;
}

/// The character's own inventory: the item area and the usable-items area, and the carried weight against
/// the player's carry limit.
class CharacterInventory : public ItemContainer {
public:
    CharacterInventory();
    ~CharacterInventory() override;

    /// The authored number of usable-item slots (the item area has slotCount).
    int usableSlotCount = 0;

    float CurrentWeight = 0;
    bool IsOverweight = false;
    bool CantMove = false;

    /// The item area's slots followed by the usable area's, numbered from 0 and marked as the character's.
    std::vector<ItemSlot*> GetInventoryAndUsableItemSlots() override;
    /// The item area's slots alone.
    std::vector<ItemSlot*> GetOnlyInventoryItemSlots();
    /// Recomputes the carried weight; above the carry limit the character is overweight and slowed. The
    /// argument is not read.
    void CheckWeightForOverweight(BaseItemSlot* baseItemSlot);

    static void Describe(engine::Schema<CharacterInventory>& schema);

protected:
    void OnCreate() override;

private:
    std::vector<ItemSlot*> usableSlots;
    std::shared_ptr<StatsSystem::StatModifier> overweightSpeed;
    bool overweightLogged = false;
};

}  // namespace greyfen
