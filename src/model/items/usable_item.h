#pragma once

#include "model/items/stat_buff_item_effect.h"
#include "model/items/usable_item_effect.h"
#include "model/items/wearable_item.h"

#include <string>
#include <vector>

namespace greyfen {

class InventorySystemController;

/// Food, drink and medicine: instant effects on the local player's needs and health, and timed buffs.
class UsableItem : public WearableItem {
public:
    UsableItem() = default;
    UsableItem(const UsableItem& other) = default;

    ::greyfen::UsableItemType UsableItemType = ::greyfen::UsableItemType::drink;
    /// Using the item removes one unit of it.
    bool IsConsumable = false;
    std::vector<UsableItemEffect> Effects;
    std::vector<StatBuffItemEffect> Buffs;
    /// The sound that the using code plays.
    std::string UseSound;
    /// Can revive a fallen co-op player.
    bool IsFirstAidKit = false;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    /// "Consumable" or "Usable".
    std::string GetItemType() const override;
    std::string GetDescription() override;
    void ComposeDescription(BaseItemSlot& itemSlot) override;
    void ComposeDescription() override;

    /// Uses the item for the local player: effects in order, then buffs, then one unit is consumed.
    virtual void Use(InventorySystemController& character);

    static void Describe(engine::RecordSchema<UsableItem>& schema);

protected:
    void Awake() override { SetEquipmentType(::greyfen::EquipmentType::Usable); }
};

}  // namespace greyfen
