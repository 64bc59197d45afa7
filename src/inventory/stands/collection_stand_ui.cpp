/*
 * Shows one weapon stand at a time in a window of cells. SetDropContainer copies the stand's
 * weapons into the window and hands the window's cells to the stand as its slot list, so what the
 * player moves meanwhile changes the window and not the stand's own cells. UpdateContainerOnClose
 * copies the result back and lets the stand take its own cells again. The flag showing_ marks that
 * a write-back is due: it is set when a stand is shown and cleared as the write-back begins, so
 * the several ways of closing do not repeat it.
 */
#include "inventory/stands/collection_stand_ui.h"

#include "core/text/localize.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/stands/collection_stand.h"
#include "model/items/item.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>

namespace greyfen {
namespace {

// Set in OnCreate and cleared in OnDestroy, so Instance() gives nullptr while no window exists.
engine::Ref<CollectionStandUI> instance;

void Empty(ItemSlot& cell) {
    cell.SetItem(nullptr);
    cell.SetAmount(0);
}

}  // namespace

CollectionStandUI::~CollectionStandUI() = default;

CollectionStandUI* CollectionStandUI::Instance() { return instance.Get(); }

// A second window destroys itself while the first one's scene stays loaded. If that scene is being
// unloaded, the new window replaces it instead.
void CollectionStandUI::OnCreate() {
    // The window of a game scene loaded anew takes over from the one of the scene being unloaded.
    if (CollectionStandUI* current = instance.Get();
        current && current != this && !current->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance = this;
}

void CollectionStandUI::OnDestroy() {
    // A duplicate that destroyed itself, or a window already replaced, must not clear the
    // reference to the current one.
    if (instance.Get() == this) instance.Reset();
}

void CollectionStandUI::OnEnable() {
    if (auto* switchboard = ::greyfen::UIGlobalController::Instance()) switchboard->ResetJoystick();
}

void CollectionStandUI::OnDisable() {
    // However the window goes (a death, a room change, the canvas hidden), the stand gets its weapons back and
    // the bag shows its worn cells again.
    if (PlayerContainer* stand = container.Get(); stand && showing_) UpdateContainerOnClose(stand);
    ShowWornCells(inventorySystemController.Get());
}

PlayerContainer* CollectionStandUI::DropContainer() const { return container.Get(); }

void CollectionStandUI::SetDropContainer(PlayerContainer* value) {
    // The old stand is still in container here, because it has to be written back before the new
    // one takes its place.
    UpdateContainer(container.Get(), value);
    container = value;
}

std::vector<ItemSlot*> CollectionStandUI::GetContainerSlot() {
    engine::SceneObject* parent = slotsContainer.Get();
    // Without a separate parent for the cells, they are looked for below the window itself.
    if (!parent) parent = &Owner();
    return parent->GetComponentsInChildren<ItemSlot>(true);
}

std::vector<ItemSlot*> CollectionStandUI::UsableSlots() {
    std::vector<ItemSlot*> cells = GetContainerSlot();
    // The cells in use are the first ones: with 6 window cells and a stand of 4, usable_ is 4 and
    // the last two are cut from the list.
    if (cells.size() > usable_) cells.resize(usable_);
    return cells;
}

void CollectionStandUI::GetCurrentContainerTransform(engine::SceneObject* transform) { slotsContainer = transform; }

void CollectionStandUI::UpdateContainer(PlayerContainer* oldContainer, PlayerContainer* newContainer) {
    if (!newContainer) return;
    // This comes before the window's cells are emptied below, since they hold the only up-to-date
    // state of the old stand.
    if (oldContainer && showing_ && oldContainer != newContainer) UpdateContainerOnClose(oldContainer);

    if (const auto* stand = dynamic_cast<const CollectionStand*>(newContainer); stand && standTypeText)
        standTypeText->SetText(L::Localize(stand->isMain ? "DescWords.MainWeapon" : "DescWords.AdditiveWeapon"));

    const std::vector<ItemSlot*> window = GetContainerSlot();
    const std::vector<ItemSlot*> own = newContainer->GetContainerSlot();
    if (own.size() > window.size())
        engine::Log::Warning("[CollectionStandUI] {} has {} places, the window only {}", newContainer->Owner().Name(),
                             own.size(), window.size());
    // The smaller count wins, so that index i is valid in both lists: 4 own cells and 6 window
    // cells give 4, and window cells 4 and 5 are hidden.
    usable_ = std::min(own.size(), window.size());
    for (std::size_t i = 0; i < window.size(); ++i) {
        window[i]->ItemSlotType = ItemSlotType::collectionStand;
        Empty(*window[i]);
        window[i]->Owner().SetActive(i < usable_);
    }
    // The stand's own cells keep their weapons while the window is open. The write-back empties
    // them first, so a weapon taken out in the window does not stay behind in them.
    for (std::size_t i = 0; i < usable_; ++i)
        if (own[i]->HasItem()) {
            window[i]->SetItem(own[i]->GetItem());
            window[i]->SetAmount(own[i]->Amount());
        }
    Owner().SetActive(true);
    // From here on the stand's slot list is the window's cells, until UpdateContainerOnClose gives
    // the stand its own cells back.
    newContainer->SetItemSlots(UsableSlots());
    showing_ = true;
}

void CollectionStandUI::SetMainorAdditive(bool isMain) {
    for (ItemSlot* cell : GetContainerSlot())
        if (auto* place = dynamic_cast<EquipmentSlot*>(cell)) {
            place->equipmentType = isMain ? EquipmentType::MainWeapon : EquipmentType::AdditiveWeapon;
            // A weapon on a rack is not worn.
            place->autoModify = false;
        }
}

void CollectionStandUI::UpdateContainerOnClose(PlayerContainer* stand) {
    if (!stand) return;
    // Cleared before anything else, so that a disable or another close that follows finds nothing
    // left to write back.
    showing_ = false;
    const std::vector<ItemSlot*> own = stand->GetContainerSlot();
    CurrentItemSlots.clear();
    // Each own cell is emptied before the copy, as a window cell without an item is skipped below
    // and would otherwise leave the old weapon in place.
    for (ItemSlot* cell : own) {
        CurrentItemSlots.emplace_back(cell);
        Empty(*cell);
    }
    const std::vector<ItemSlot*> window = UsableSlots();
    for (std::size_t i = 0; i < window.size() && i < own.size(); ++i)
        if (window[i]->HasItem()) {
            own[i]->SetItem(window[i]->GetItem());
            own[i]->SetAmount(window[i]->Amount());
        }
    // The stand takes its own cells back and a collection stand is saved, with the character's items.
    stand->UpdateStandContainerItems();
}

// Writes back while the window is still active. Hiding it then runs OnDisable, which finds
// showing_ cleared and does not write a second time.
void CollectionStandUI::Hide() {
    if (PlayerContainer* stand = container.Get(); stand && showing_) UpdateContainerOnClose(stand);
    Owner().SetActive(false);
}

void CollectionStandUI::CloseContainer() {
    Hide();
    if (auto* switchboard = ::greyfen::UIGlobalController::Instance()) switchboard->TriggerCloseInventoryButton();
}

void CollectionStandUI::OnClick_GetAllItems() {
    if (PlayerContainer* stand = container.Get(); stand && showing_) stand->GetAllItems();
}

bool CollectionStandUI::StandIsMain() const {
    const PlayerContainer* stand = container.Get();
    if (const auto* collection = dynamic_cast<const CollectionStand*>(stand)) return collection->isMain;
    if (const auto* range = dynamic_cast<const ShootingRangeStand*>(stand)) return range->isMain;
    // No stand, or a container of another class, counts as additive.
    return false;
}

void CollectionStandUI::OnClick_PutAllItems() {
    // A range rack keeps nothing past the scene: the player's weapons are not put on it.
    if (!container.Get() || !showing_ || dynamic_cast<const ShootingRangeStand*>(container.Get())) return;
    Character* character = PlayerFactory::LocalCharacter();
    CharacterInventory* inventory = character && character->InventorySystemController
                                        ? character->InventorySystemController->characterInventory.Get()
                                        : nullptr;
    if (!inventory) return;
    const bool isMain = StandIsMain();
    const std::vector<ItemSlot*> places = UsableSlots();
    for (ItemSlot* cell : inventory->GetInventoryAndUsableSlots(true)) {
        const std::shared_ptr<Item> item = cell->GetItem();
        // Only what the rack takes moves: anything else would not be kept on it.
        if (!item || !StandAccepts(isMain, item.get())) continue;
        // A place must be both empty and willing to take this weapon. The search starts from the
        // front for each weapon, so places fill in order.
        auto free = std::find_if(places.begin(), places.end(), [&](const ItemSlot* place) {
            return !place->HasItem() && place->CanReceiveItem(item.get());
        });
        // The first weapon without a place ends the transfer: with 3 free places and 5 fitting
        // weapons, three move and the other two stay in the bag.
        if (free == places.end()) break;
        (*free)->SetItem(item);
        (*free)->SetAmount(cell->Amount());
        // The bag's cell is emptied only after the place holds the weapon and its amount.
        Empty(*cell);
    }
}

void CollectionStandUI::Describe(engine::Schema<CollectionStandUI>& schema) {
    schema.Optional("inventorySystemController", &CollectionStandUI::inventorySystemController);
    schema.Optional("UIGlobalController", &CollectionStandUI::UIGlobalController);
    schema.Optional("standTypeText", &CollectionStandUI::standTypeText);
    schema.Optional("slotsContainer", &CollectionStandUI::slotsContainer);
    schema.Action("CloseContainer", &CollectionStandUI::CloseContainer);
    schema.Action("OnClick_GetAllItems", &CollectionStandUI::OnClick_GetAllItems);
    schema.Action("OnClick_PutAllItems", &CollectionStandUI::OnClick_PutAllItems);
}

}  // namespace greyfen
