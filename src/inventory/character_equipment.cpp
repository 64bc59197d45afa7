/*
 * Gathers the equipment cells below one parent object, relays their events and moves wearables in
 * and out of them. Init fills the shared cell list once, and the lookups, changes and records
 * reach it through EquipmentSlots, which runs Init first, so they work before injection too. The
 * active weapon slot is tracked apart from the cells' contents: only SetActiveWeaponSlot equips or
 * unequips, while adding, removing and clearing items leave that slot as it is.
 */
#include "inventory/character_equipment.h"

#include "engine/scene/scene_object.h"
#include "inventory/container_records.h"
#include "model/items/wearable_item.h"

#include <algorithm>

namespace greyfen {

CharacterEquipment::CharacterEquipment() = default;

CharacterEquipment::~CharacterEquipment() = default;

void CharacterEquipment::Inject(engine::Container& container) {
    (void)container;
    Init();
}

void CharacterEquipment::Init() {
    if (initialised_) return;
    engine::SceneObject* parent = equipmentSlotsParent.Get();
    // Returns before the flag is set, so a later call can still gather the cells once the parent
    // is there.
    if (!parent) return;
    initialised_ = true;
    for (EquipmentSlot* slot : parent->GetComponentsInChildren<EquipmentSlot>(true)) {
        // Hidden cells count too (the artifact cells that a class keeps closed), so that the stored list
        // has one entry for every cell whatever the class.
        if (!slot->Enabled()) continue;
        equipmentSlots.slots_.emplace_back(slot);
        slot->OnRightClickEvent.Add(this, &CharacterEquipment::ForwardRightClick);
        slot->OnBeginDragEvent.Add(this, &CharacterEquipment::ForwardBeginDrag);
        slot->OnEndDragEvent.Add(this, &CharacterEquipment::ForwardEndDrag);
        slot->OnDragEvent.Add(this, &CharacterEquipment::ForwardDrag);
        slot->OnDropEvent.Add(this, &CharacterEquipment::ForwardDrop);
        slot->OnItemSlotChanged.Add(this, &CharacterEquipment::ForwardItemSet);
        // Artifact cells stand in both lists, so they are also covered by the walks over all
        // cells.
        if (slot->equipmentType == EquipmentType::Artifact) artifactSlots_.emplace_back(slot);
    }
}

void CharacterEquipment::Forward(BaseItemSlot* slot, engine::Event<BaseItemSlot*>& event) { event.Raise(slot); }

void CharacterEquipment::ForwardItemSet(BaseItemSlot* slot) {
    // The downcast holds because Init subscribes this handler to EquipmentSlot cells only.
    OnEquipmentChanged.Raise(static_cast<EquipmentSlot*>(slot));
}

std::vector<EquipmentSlot*> CharacterEquipment::EquipmentSlots() {
    Init();
    std::vector<EquipmentSlot*> slots;
    // A cell that no longer exists reads as nullptr and is left out, so callers can use every
    // pointer without a test.
    for (EquipmentSlot* slot : equipmentSlots)
        if (slot) slots.push_back(slot);
    return slots;
}

EquipmentSlot* CharacterEquipment::SlotOf(EquipmentType type) {
    for (EquipmentSlot* slot : EquipmentSlots())
        if (slot->equipmentType == type) return slot;
    return nullptr;
}

std::vector<BaseItemSlot*> CharacterEquipment::ArtifactSlots() {
    Init();
    std::vector<BaseItemSlot*> slots;
    for (const auto& ref : artifactSlots_)
        if (BaseItemSlot* slot = ref.Get()) slots.push_back(slot);
    return slots;
}

void CharacterEquipment::SetArtifactSlots(const std::vector<BaseItemSlot*>& slots) {
    // Replaces only the artifact list; equipmentSlots and the event subscriptions stay as they
    // were.
    artifactSlots_.clear();
    for (BaseItemSlot* slot : slots) artifactSlots_.emplace_back(slot);
}

void CharacterEquipment::SetActiveWeaponSlot(EquipmentSlot* slot) {
    EquipmentSlot* previous = activeWeaponSlot_.Get();
    previousEquipmentSlot_ = previous;
    activeWeaponSlot_ = slot;
    // Raised after both slot fields are stored but before the items change: a listener already
    // reads the new slot, while the previous weapon has not been unequipped yet.
    OnActiveItemChanged.Raise(slot);
    // Unequipping comes before equipping, so setting the same slot again ends with its item
    // equipped. An empty cell gives a null cast and is passed over.
    if (previous)
        if (auto* worn = dynamic_cast<WearableItem*>(previous->GetItem().get())) worn->Unequip();
    if (slot)
        if (auto* worn = dynamic_cast<WearableItem*>(slot->GetItem().get())) worn->Equip();
}

bool CharacterEquipment::AddItem(std::shared_ptr<WearableItem> item, std::shared_ptr<Item>& previous,
                                 EquipmentSlot*& slot) {
    previous = nullptr;
    slot = nullptr;
    if (!item) return false;
    // Remembers the latest filled cell of the kind as the fallback. With two such cells, A filled
    // and B empty, the item goes into B; with both filled it also goes into B, and B's old item is
    // handed back.
    EquipmentSlot* lastOfKind = nullptr;
    for (EquipmentSlot* candidate : EquipmentSlots()) {
        if (candidate->equipmentType != item->EquipmentType()) continue;
        if (!candidate->HasItem()) {
            slot = candidate;
            break;
        }
        lastOfKind = candidate;
    }
    if (!slot && lastOfKind) {
        slot = lastOfKind;
        // Must be read before SetItem below replaces it, or the caller could not get the displaced
        // item back.
        previous = lastOfKind->GetItem();
    }
    if (!slot) return false;
    slot->SetItem(std::move(item));
    slot->SetAmount(1);
    return true;
}

bool CharacterEquipment::RemoveItem(const WearableItem& item) {
    for (EquipmentSlot* slot : EquipmentSlots()) {
        // Compares addresses, so another item with equal values does not match.
        if (slot->GetItem().get() != &item) continue;
        slot->SetItem(nullptr);
        slot->SetAmount(0);
        return true;
    }
    return false;
}

void CharacterEquipment::Clear() {
    for (EquipmentSlot* slot : EquipmentSlots()) {
        slot->SetItem(nullptr);
        slot->SetAmount(0);
    }
}

bool CharacterEquipment::CheckHasItemType(ItemType type) { return GetEquipmentItemByType(type) != nullptr; }

std::shared_ptr<Item> CharacterEquipment::GetEquipmentItemByType(ItemType type) {
    // A closed cell's item is stored, not worn.
    for (EquipmentSlot* slot : EquipmentSlots())
        if (slot->HasItem() && slot->IsOpen() && slot->GetItem()->Type == type) return slot->GetItem();
    return nullptr;
}

std::vector<std::optional<SessionData::EquipmentData>> CharacterEquipment::GetItemsData() {
    std::vector<std::optional<SessionData::EquipmentData>> records;
    for (EquipmentSlot* slot : EquipmentSlots()) {
        if (!slot->HasItem()) {
            // An empty optional keeps the positions aligned: filled, empty, filled gives record,
            // nothing, record.
            records.emplace_back();
            continue;
        }
        records.emplace_back(EquipmentRecordOf(*slot->GetItem()));
    }
    return records;
}

void CharacterEquipment::Describe(engine::Schema<CharacterEquipment>& schema) {
    schema.Optional("equipmentSlotsParent", &CharacterEquipment::equipmentSlotsParent);
}

}  // namespace greyfen
