#include "inventory/inventory_system_controller.h"

#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/container_records.h"
#include "inventory/inventory_helper.h"
#include "inventory/quick_panel.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"

#include <algorithm>

namespace greyfen {
namespace {

/// The equipment cells, then the bag and quick-use cells: where the side lists look for weapons.
std::vector<BaseItemSlot*> CarriedCells(CharacterEquipment* equipment, CharacterInventory* inventory) {
    std::vector<BaseItemSlot*> cells;
    if (equipment)
        for (EquipmentSlot* slot : equipment->EquipmentSlots()) cells.push_back(slot);
    if (inventory)
        for (ItemSlot* slot : inventory->GetInventoryAndUsableItemSlots()) cells.push_back(slot);
    return cells;
}

}  // namespace

void InventorySystemController::Inject(engine::Container& container) {
    if (!characterInventory) characterInventory = container.TryResolve<CharacterInventory>();
    if (!characterEquipment) characterEquipment = container.TryResolve<CharacterEquipment>();
    if (!weaponQuickPanel) weaponQuickPanel = container.TryResolve<QuickPanel>();
}

InventorySystemController::InventorySystemController() {
    // Listens from its making on, shown or not: the window that carries it may be hidden, or never yet shown,
    // when the character is created. The listener goes with the controller.
    PlayerFactory::OnCharacterCreated.Add(this, &InventorySystemController::OnCharacterCreated);
}

void InventorySystemController::OnCharacterCreated(Character* character) {
    (void)character;
    auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    // A character created while the previous one's items still load replaces that load: never do two
    // loads fill the same cells.
    StopRoutine(loading_);
    loading_ = StartTask(LoadItems(std::move(record)));
}

engine::Task<> InventorySystemController::LoadItems(std::shared_ptr<SessionData> record) {
    IsLoading = true;
    co_await LoadEquipment(record);
    co_await LoadInventory(record);
    IsLoading = false;
}

void InventorySystemController::SaveItems() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    if (auto* inventory = characterInventory.Get()) record->inventory = inventory->GetItemsData();
    if (auto* equipment = characterEquipment.Get()) {
        record->equipment = equipment->GetItemsData();
        // A worn item that found no cell on loading keeps its entry: at its own place while that is free, else
        // at the first free one (a loader puts an entry of another kind where its kind goes).
        auto& entries = *record->equipment;
        for (const Leftover& kept : unplaced_) {
            auto free = kept.index < entries.size() && !entries[kept.index]
                            ? entries.begin() + static_cast<std::ptrdiff_t>(kept.index)
                            : std::find(entries.begin(), entries.end(), std::nullopt);
            if (free != entries.end()) *free = kept.entry;
        }
    }
    try {
        SaveLoad::SaveGame(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("the character's items could not be saved: {}", error.what());
    }
}

void InventorySystemController::Equip(std::shared_ptr<WearableItem> item) {
    CharacterInventory* inventory = characterInventory.Get();
    CharacterEquipment* equipment = characterEquipment.Get();
    if (!item || !inventory || !equipment) return;
    if (const auto* weapon = dynamic_cast<const Weapon*>(item.get());
        weapon && !InventoryHelper::CheckWeaponSkill(*weapon))
        return;
    if (!inventory->RemoveItem(*item)) return;
    std::shared_ptr<Item> previous;
    EquipmentSlot* slot = nullptr;
    if (!equipment->AddItem(item, previous, slot)) {
        inventory->AddItem(item);
        return;
    }
    if (previous) {
        inventory->AddItem(previous);
        if (auto* worn = dynamic_cast<WearableItem*>(previous.get())) worn->Unequip();
    }
    slot->Equip(*item);
}

std::vector<SessionData::WeaponData> InventorySystemController::GetWeaponsData() {
    std::vector<SessionData::WeaponData> records;
    for (BaseItemSlot* cell : CarriedCells(characterEquipment.Get(), characterInventory.Get()))
        if (const auto* weapon = dynamic_cast<const Weapon*>(cell->GetItem().get()))
            if (auto record = WeaponRecordOf(*weapon)) records.push_back(std::move(*record));
    return records;
}

std::vector<SessionData::DetectorData> InventorySystemController::GetDetectorData() {
    std::vector<SessionData::DetectorData> records;
    for (BaseItemSlot* cell : CarriedCells(characterEquipment.Get(), characterInventory.Get()))
        if (const auto* detector = dynamic_cast<const Detector*>(cell->GetItem().get()))
            records.emplace_back(detector->Charge, detector->ID());
    return records;
}

void InventorySystemController::SaveWeaponData() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    record->Weapons = GetWeaponsData();
    try {
        SaveLoad::SaveGame(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("the character's weapons could not be saved: {}", error.what());
    }
}

void InventorySystemController::SaveDetectorData() {
    const auto record = LoadResources::CurrentSessionData();
    if (!record) return;
    record->Detectors = GetDetectorData();
    try {
        SaveLoad::SaveGame(*record);
    } catch (const SaveError& error) {
        engine::Log::Error("the character's detectors could not be saved: {}", error.what());
    }
}

void InventorySystemController::PlaceLeftoversInBag() {
    CharacterInventory* inventory = characterInventory.Get();
    for (Leftover& leftover : leftovers_)
        if (!inventory || !inventory->AddItem(leftover.item)) unplaced_.push_back(std::move(leftover));
    leftovers_.clear();
}

engine::Task<> InventorySystemController::LoadInventory(std::shared_ptr<SessionData> record) {
    engine::Ref<CharacterInventory> inventory = characterInventory;
    if (!record || !record->inventory || !inventory) {
        PlaceLeftoversInBag();
        co_return;
    }
    inventory->Clear();
    const auto entries = *record->inventory;  // the record may be saved over while this waits
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!inventory) co_return;
        const std::vector<ItemSlot*> cells = inventory->ItemSlots();
        if (i >= cells.size()) break;
        engine::Ref<ItemSlot> cell = cells[i];
        const auto& entry = entries[i];
        if (!entry) {
            cell->SetItem(nullptr);
            cell->SetAmount(0);
            continue;
        }
        auto item = ItemDatabase::GetItemCopy(entry->Id);
        cell->SetItem(item);
        if (!item) continue;
        cell->SetAmount(entry->count);
        item_restore::ApplyDurability(*item, entry->Durability);
        if (dynamic_cast<Weapon*>(item.get())) {
            item_restore::ApplyWeapon(*item, entry->WeaponData ? &*entry->WeaponData : nullptr);
            co_await engine::Milliseconds(100);
        }
        item_restore::ApplyDetector(*item, entry->DetectorData ? &*entry->DetectorData : nullptr);
        if (entry->SparePartData) item_restore::ApplySparePart(*item, *entry->SparePartData, entry->RarityType);
        item_restore::ApplyWearable(*item, entry->PhysArmor, entry->ChemArmor, entry->RadArmor, entry->PsiArmor,
                                    entry->Signature, entry->RarityType, entry->MaxDurability);
        if (cell) cell->InvokeOnItemDataChanged();
    }
    PlaceLeftoversInBag();
}

engine::Task<> InventorySystemController::LoadEquipment(std::shared_ptr<SessionData> record) {
    leftovers_.clear();
    unplaced_.clear();
    if (!record || !record->equipment) co_return;
    engine::Ref<CharacterEquipment> equipment = characterEquipment;
    if (!equipment) co_return;
    equipment->Clear();
    const auto entries = *record->equipment;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!equipment) co_return;
        const std::vector<EquipmentSlot*> cells = equipment->EquipmentSlots();
        if (i >= cells.size()) break;
        engine::Ref<EquipmentSlot> cell = cells[i];
        const auto& entry = entries[i];
        if (!entry) {
            cell->SetItem(nullptr);
            cell->SetAmount(0);
            continue;
        }
        auto wearable = std::dynamic_pointer_cast<WearableItem>(ItemDatabase::GetItemCopy(entry->Id));
        if (!wearable) continue;
        // Entry i belongs to cell i: its stored values are applied before it is put on, so that its
        // modifiers count with them.
        item_restore::ApplyDurability(*wearable, entry->Durability);
        item_restore::ApplyDetector(*wearable, entry->DetectorData ? &*entry->DetectorData : nullptr);
        item_restore::ApplyWearable(*wearable, entry->PhysArmor, entry->ChemArmor, entry->RadArmor, entry->PsiArmor,
                                    entry->Signature, entry->RarityType, entry->MaxDurability);
        const bool isWeapon = dynamic_cast<Weapon*>(wearable.get()) != nullptr;
        if (isWeapon) item_restore::ApplyWeapon(*wearable, entry->WeaponData ? &*entry->WeaponData : nullptr);
        if (cell->CanReceiveItem(wearable.get())) {
            cell->SetItem(wearable);
            cell->SetAmount(1);
            if (!isWeapon && cell->IsOpen()) cell->Equip(*wearable);
        } else {
            // A record of another kind than its cell (a list of an older layout): placed once every entry
            // has its own cell.
            leftovers_.push_back({i, *entry, wearable});
        }
        if (isWeapon) co_await engine::Milliseconds(100);
    }
    if (!equipment) co_return;
    // The leftovers take the free cells of their kind; the others wait for the bag, which is loaded next.
    std::erase_if(leftovers_, [&](const Leftover& leftover) {
        for (EquipmentSlot* cell : equipment->EquipmentSlots()) {
            if (cell->HasItem() || cell->equipmentType != leftover.item->EquipmentType()) continue;
            cell->SetItem(leftover.item);
            cell->SetAmount(1);
            if (!dynamic_cast<Weapon*>(leftover.item.get()) && cell->IsOpen()) cell->Equip(*leftover.item);
            return true;
        }
        return false;
    });
    if (PlayerStats* stats = PlayerStats::Instance()) stats->UpdateCurrentStatValues();
}

void InventorySystemController::Describe(engine::Schema<InventorySystemController>& schema) {
    schema.Optional("characterInventory", &InventorySystemController::characterInventory);
    schema.Optional("characterEquipment", &InventorySystemController::characterEquipment);
    schema.Optional("weaponQuickPanel", &InventorySystemController::weaponQuickPanel);
    schema.Optional("charecterInventoryPanel", &InventorySystemController::charecterInventoryPanel);
}

}  // namespace greyfen
