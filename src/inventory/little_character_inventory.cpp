#include "inventory/little_character_inventory.h"

#include "engine/scene/scene_object.h"
#include "inventory/item_slot.h"

#include <algorithm>

namespace greyfen {

void LittleCharacterInventory::Describe(engine::Schema<LittleCharacterInventory>& schema) {
    schema.Inherit<CharacterInventory>();
    schema.Optional("characterBigInventory", &LittleCharacterInventory::characterBigInventory);
    schema.Action("ShowLittleInventory", &LittleCharacterInventory::ShowLittleInventory);
    schema.Action("HideLittleInventory", &LittleCharacterInventory::HideLittleInventory);
    schema.Action("UpdateMainInventory", &LittleCharacterInventory::UpdateMainInventory);
}

// The mirror is not the scene's inventory: it leaves Instance() to the main one, and the carry weight too
// (its cells hold the main inventory's items, which would be weighed twice).
void LittleCharacterInventory::OnCreate() {}

void LittleCharacterInventory::OnEnable() { ItemContainer::OnEnable(); }  // NOLINT(bugprone-parent-virtual-call)

CharacterInventory* LittleCharacterInventory::Big() const {
    if (characterBigInventory) return characterBigInventory.Get();
    CharacterInventory* main = CharacterInventory::Instance();
    return main == this ? nullptr : main;
}

void LittleCharacterInventory::Update() {
    CharacterInventory* big = Big();
    if (!big) return;
    const std::vector<ItemSlot*> source = big->GetInventoryAndUsableItemSlots();
    const std::vector<ItemSlot*> own = GetInventoryAndUsableItemSlots();
    const std::size_t count = std::min(source.size(), own.size());
    // Only what differs is written, so that the cells raise their change events for changes alone.
    for (std::size_t i = 0; i < count; ++i) {
        if (own[i]->GetItem() != source[i]->GetItem()) own[i]->SetItem(source[i]->GetItem());
        if (own[i]->Amount() != source[i]->Amount()) own[i]->SetAmount(source[i]->Amount());
    }
}

void LittleCharacterInventory::UpdateMainInventory() {
    CharacterInventory* big = Big();
    if (!big) return;
    const std::vector<ItemSlot*> target = big->GetInventoryAndUsableItemSlots();
    const std::vector<ItemSlot*> own = GetInventoryAndUsableItemSlots();
    const std::size_t count = std::min(target.size(), own.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (target[i]->GetItem() != own[i]->GetItem()) target[i]->SetItem(own[i]->GetItem());
        if (target[i]->Amount() != own[i]->Amount()) target[i]->SetAmount(own[i]->Amount());
    }
}

void LittleCharacterInventory::ShowLittleInventory() { Owner().SetActive(true); }

void LittleCharacterInventory::HideLittleInventory() { Owner().SetActive(false); }

void LittleCharacterInventory::ReplaceItemSLotForBigItemSlot(ItemSlot*) {}

}  // namespace greyfen
