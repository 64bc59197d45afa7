/*
 * Runs two kinds of weapon rack that differ in where their items come from. CollectionStand
 * restores its cells at Start from the common save and writes them back through SaveItems, pairing
 * records and cells by position; ShootingRangeStand fills its cells from weaponList after a delay
 * and takes nothing from saved data. Both open through OpenInStandWindow, which hands the rack and
 * its cells to the shared stand window, and isMain tells a rack for main weapons from one for
 * additive weapons.
 */
#include "inventory/stands/collection_stand.h"

#include "core/helpers/get_child.h"
#include "core/saves/common_lists.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/container_records.h"
#include "inventory/containers/stashes/common_stash.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/rarity_lighting.h"
#include "inventory/stands/collection_stand_ui.h"
#include "inventory/stands/stand_item.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/items/weapon.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

namespace greyfen {
namespace {

/// The opening steps shared by both racks: the bag beside the stand window, without its worn cells, and no
/// controls meanwhile. Nothing is sent and nobody else is asked: stands are each device's own.
void OpenInStandWindow(PlayerContainer& stand, bool isMain, InventorySystemController* isc) {
    UIGlobalController* switchboard = UIGlobalController::Instance();
    // The window comes alive the first time it is shown.
    CollectionStandUI* window = CollectionStandUI::Instance();
    // Instance() can be null before the first opening, so the switchboard's reference and then a
    // search of the scene stand in. With no window at all the function returns before the controls
    // are switched off, and the player keeps them.
    if (!window && switchboard) window = switchboard->MainStandUI.Get();
    if (!window) window = stand.Owner().GetScene().FindComponent<CollectionStandUI>(true);
    if (!window) return;
    if (switchboard) {
        switchboard->OpenInventory();
        switchboard->ActivateMainStandUI();
        switchboard->DeactivateControlCanvas();
    }
    window->SetDropContainer(&stand);
    // The window is shared between racks, so the cells of the one opened before must go first.
    window->CurrentItemSlots.clear();
    for (ItemSlot* cell : stand.GetInventoryAndUsableItemSlots()) window->CurrentItemSlots.emplace_back(cell);
    engine::SceneObject* inventoryWindow = nullptr;
    if (switchboard && switchboard->CharacterInventoryUI) inventoryWindow = switchboard->CharacterInventoryUI.Get();
    if (!inventoryWindow && isc)
        inventoryWindow = isc->characterInventoryUI ? isc->characterInventoryUI.Get() : &isc->Owner();
    // The worn cells are found by name: without a child called Equipment nothing is hidden.
    if (inventoryWindow)
        if (engine::SceneObject* worn = GetChild::FindChild(*inventoryWindow, "Equipment", true))
            worn->SetActive(false);
    window->SetMainorAdditive(isMain);
}

InventorySystemController* LocalController() {
    Character* character = PlayerFactory::LocalCharacter();
    return character ? character->InventorySystemController.Get() : nullptr;
}

}  // namespace

// A null item or one that is no weapon fails the cast and is refused, as is a weapon whose
// equipment type is neither of the two.
bool StandAccepts(bool isMain, const Item* item) {
    const auto* weapon = dynamic_cast<const Weapon*>(item);
    return weapon && weapon->EquipmentType() == (isMain ? EquipmentType::MainWeapon : EquipmentType::AdditiveWeapon);
}

// --- Collection stand -------------------------------------------------------------------------------------------

void CollectionStand::OnCreate() {
    PlayerContainer::OnCreate();
    networkView.Reset();
}

void CollectionStand::Start() {
    PlayerContainer::Start();
    const std::optional<SessionData> stored = SaveLoad::LoadCommonData(SaveLoad::GetCommonDataPath());
    // The pointer serves this call alone, since stored ends with Start; with nothing stored it is
    // null and the cells stay as they are.
    LoadCollectionStandInventory(stored ? &*stored : nullptr);
}

void CollectionStand::LoadCollectionStandInventory(const SessionData* sessionData) {
    if (!sessionData) return;
    const SessionData::StandList& list =
        isMain ? sessionData->MainStandWeaponData : sessionData->AdditiveStandWeaponData;
    if (!list) return;
    const std::vector<ItemSlot*> cells = GetContainerSlot();
    // Cells and records pair by index, and the shorter side ends the loop. With three cells and a
    // list of one record and one empty entry, the first cell is filled, the second emptied and the
    // third left alone.
    for (std::size_t i = 0; i < cells.size() && i < list->size(); ++i) {
        ItemSlot& cell = *cells[i];
        const std::optional<SessionData::StandWeaponData>& record = (*list)[i];
        std::shared_ptr<Item> item = record ? ItemDatabase::GetItemCopy(record->Id) : nullptr;
        if (record && !item) engine::Log::Warning("[CollectionStand] no weapon \"{}\" for place {}", record->Id, i);
        if (item) {
            item_restore::ApplyDurability(*item, record->Durability);
            item_restore::ApplyWeapon(*item, &*record);
            // A detector's battery; one stored without it keeps its template's.
            if (record->Charge) {
                const SessionData::DetectorData battery(*record->Charge, record->Id);
                item_restore::ApplyDetector(*item, &battery);
            }
        }
        cell.SetItem(item);
        cell.SetAmount(item ? 1 : 0);
    }
}

// An empty cell still yields an entry, because the position in the list is the place on the rack:
// a weapon, nothing and a weapon give a record, an empty entry and a record. An item that is no
// weapon is stored as an empty place.
std::vector<std::optional<SessionData::StandWeaponData>> CollectionStand::GetWeaponsData() {
    std::vector<std::optional<SessionData::StandWeaponData>> list;
    for (ItemSlot* cell : ItemSlots()) {
        const auto* weapon = dynamic_cast<const Weapon*>(cell->GetItem().get());
        std::optional<SessionData::WeaponData> record = weapon ? WeaponRecordOf(*weapon) : std::nullopt;
        if (!record) {
            list.emplace_back();
            continue;
        }
        const auto* detector = dynamic_cast<const Detector*>(weapon);
        list.emplace_back(SessionData::StandWeaponData(std::move(*record),
                                                       detector ? std::optional<int>(detector->Charge) : std::nullopt));
    }
    return list;
}

void CollectionStand::SaveItems() {
    std::vector<std::optional<SessionData::StandWeaponData>> list = GetWeaponsData();
    // Copied here and moved further down; in the other order the session's record would receive a
    // list already moved from.
    if (const std::shared_ptr<SessionData> record = LoadResources::CurrentSessionData())
        (isMain ? record->MainStandWeaponData : record->AdditiveStandWeaponData) = list;
    // Two files, one after the other. The common file goes first: should the game end between the two writes,
    // a weapon put on the rack is kept twice (the character's file still has it), but one taken from it is lost
    // (the character's file does not have it yet).
    common_lists::StoreStand(isMain, std::move(list));
    SaveLocalCharacterItems();
}

void CollectionStand::Use(Character*) { OpenInStandWindow(*this, isMain, LocalController()); }

void CollectionStand::Describe(engine::Schema<CollectionStand>& schema) {
    schema.Inherit<PlayerContainer>();
    schema.Optional("isMain", &CollectionStand::isMain);
}

// --- Shooting-range stand ---------------------------------------------------------------------------------------

void ShootingRangeStand::OnCreate() {
    PlayerContainer::OnCreate();
    networkView.Reset();
}

void ShootingRangeStand::Start() {
    PlayerContainer::Start();
    StartRoutine(FillLater());
}

engine::Routine ShootingRangeStand::FillLater() {
    co_await engine::Seconds(kFillSeconds);
    FillFromList();
}

// The session data is ignored, so loading this rack restocks it from weaponList.
void ShootingRangeStand::LoadCollectionStandInventory(const SessionData*) { FillFromList(); }

// Unlike the loading of a collection stand, this sets every cell: places past the end of
// weaponList, or with a null entry there, are emptied, and a repeated call restocks the whole
// rack. The list supplies just the ids; the cells get copies from the database.
void ShootingRangeStand::FillFromList() {
    const std::vector<ItemSlot*> cells = GetContainerSlot();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::shared_ptr<Item> item;
        if (i < weaponList.size() && weaponList[i]) item = ItemDatabase::GetItemCopy(weaponList[i]->ID());
        cells[i]->SetItem(item);
        cells[i]->SetAmount(item ? 1 : 0);
    }
    // Disabling the sprite alone would not last, as RarityLighting enables it again at each step
    // while its cell holds an item, so the light's whole object is switched off.
    if (hasLight) return;
    if (engine::SceneObject* points = weaponPoints.Get())
        for (StandItem* standItem : points->GetComponentsInChildren<StandItem>(true))
            if (RarityLighting* light = standItem->Lightning()) light->Owner().SetActive(false);
}

void ShootingRangeStand::Use(Character*) { OpenInStandWindow(*this, isMain, LocalController()); }

void ShootingRangeStand::Describe(engine::Schema<ShootingRangeStand>& schema) {
    schema.Inherit<PlayerContainer>();
    schema.Optional("isMain", &ShootingRangeStand::isMain);
    schema.Optional("weaponList", &ShootingRangeStand::weaponList);
    schema.Optional("weaponPoints", &ShootingRangeStand::weaponPoints);
    schema.Optional("hasLight", &ShootingRangeStand::hasLight);
}

}  // namespace greyfen
