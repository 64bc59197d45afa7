#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/schema.h"
#include "inventory/base_item_slot.h"

#include <memory>
#include <vector>

namespace greyfen {

class Item;

/// The character's worn equipment: one slot for each kind of equipment, in the order of the kinds.
class CharacterEquipment : public engine::Component {
public:
    CharacterEquipment();
    ~CharacterEquipment() override;

    std::vector<EquipmentSlot*> equipmentSlots;

    /// The slot of that kind, or nullptr.
    EquipmentSlot* SlotOf(EquipmentType type);
    /// Some slot holds an item of that kind.
    bool CheckHasItemType(ItemType type) const;
    /// The first worn item of that kind, or nullptr.
    std::shared_ptr<Item> GetEquipmentItemByType(ItemType type) const;

    /// One record a slot, in slot order, with the worn item's equipment kind; nothing for an empty slot.
    std::vector<std::optional<SessionData::EquipmentData>> GetItemsData();

    engine::Event<EquipmentSlot*> OnEquipmentChanged;

    static void Describe(engine::Schema<CharacterEquipment>& schema);

private:
    std::vector<std::unique_ptr<EquipmentSlot>> slots;
};

}  // namespace greyfen
