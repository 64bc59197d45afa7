#include "inventory/inventory_system_controller.h"

#include "core/events/global_events.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "crafting/repair/repair_panel.h"
#include "crafting/toolset/toolset_panel.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "inventory/character_equipment.h"
#include "inventory/character_inventory.h"
#include "inventory/container_records.h"
#include "inventory/containers/drop_container.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/drop_item_area.h"
#include "inventory/inventory_helper.h"
#include "inventory/quick_panel.h"
#include "inventory/stands/collection_stand.h"
#include "inventory/stands/collection_stand_ui.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "inventory/usable_item_slot.h"
#include "inventory/weapon_icons/weapon_sprite_combiner.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/talisman.h"
#include "model/items/toolset.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/combat/accuracy_handler.h"
#include "player/combat/active_tool.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/camera/camera_view_changer.h"

#include <algorithm>

namespace greyfen {
namespace {

/// Whether a window cell, in the order of WindowCells, takes the item as a player's drag would put it there:
/// the toolset window's item cell a wearable that is no artifact, its tool cell a toolset, the repairer's cell a
/// wearable that he repairs.
bool WindowCellTakes(std::size_t cell, const Item& item) {
    const auto* worn = dynamic_cast<const WearableItem*>(&item);
    switch (cell) {
        case 0:
            return worn && !dynamic_cast<const Artifact*>(worn);
        case 1:
            return dynamic_cast<const Toolset*>(&item) != nullptr;
        case 2:
            return worn && !RepairPanel::IsRefused(item);
        default:
            return false;
    }
}

/// The equipment cells, then the bag and quick-use cells: where the side lists look for weapons.
std::vector<BaseItemSlot*> CarriedCells(CharacterEquipment* equipment, CharacterInventory* inventory) {
    std::vector<BaseItemSlot*> cells;
    if (equipment)
        for (EquipmentSlot* slot : equipment->EquipmentSlots()) cells.push_back(slot);
    if (inventory)
        for (ItemSlot* slot : inventory->GetInventoryAndUsableItemSlots()) cells.push_back(slot);
    return cells;
}

BaseItemSlot* DraggedSlot() {
    DragAndDropManager* manager = DragAndDropManager::Instance();
    return manager ? manager->CurrentDraggableItemSlot() : nullptr;
}

/// The item in the local character's hands, or nullptr.
Item* ToolInHands() {
    Character* character = PlayerFactory::LocalCharacter();
    ActiveTool* tool = character ? character->ActiveTool.Get() : nullptr;
    return tool ? tool->GetItem().get() : nullptr;
}

bool IsWeapon(const Item* item) { return dynamic_cast<const Weapon*>(item) != nullptr; }

/// Whether the module fits the weapon: one of the weapons it is made for bears the weapon's base name.
bool ModuleFits(const Module& module, const Weapon& weapon) {
    return std::any_of(module.UsedBy.begin(), module.UsedBy.end(), [&](const std::shared_ptr<const Weapon>& used) {
        return used && used->itemName == weapon.artDescKey;
    });
}

/// A shooting-range rack is filled anew from its list at every start and keeps nothing: while one is shown, the
/// player's items go neither onto its places nor, by a swap, in exchange for one of its weapons.
bool RangeRackAllows(const BaseItemSlot& dragged, const BaseItemSlot& target) {
    const CollectionStandUI* window = CollectionStandUI::Instance();
    if (!window || !window->IsShowing() || !dynamic_cast<const ShootingRangeStand*>(window->DropContainer()))
        return true;
    const bool fromRack = dragged.ItemSlotType == ItemSlotType::collectionStand;
    if (target.ItemSlotType == ItemSlotType::collectionStand) return fromRack;
    return !fromRack || !target.HasItem();
}

}  // namespace

void InventorySystemController::Inject(engine::Container& container) {
    if (!characterInventory) characterInventory = container.TryResolve<CharacterInventory>();
    if (!characterEquipment) characterEquipment = container.TryResolve<CharacterEquipment>();
    if (!weaponQuickPanel) weaponQuickPanel = container.TryResolve<QuickPanel>();
    if (!stashUI) stashUI = container.TryResolve<StashUI>();
    Wire();
}

InventorySystemController::InventorySystemController() {
    // Listens from its making on, shown or not: the window that carries it may be hidden, or never yet shown,
    // when the character is created. The listener goes with the controller. The swap lock listens as long:
    // a weapon change started on the HUD while the window is hidden must still lock the equipment when the
    // window opens during it.
    PlayerFactory::OnCharacterCreated.Add(this, &InventorySystemController::OnCharacterCreated);
    GlobalEvents::OnCantShoot.Add(this, &InventorySystemController::SetCantSwapActiveWeapon);
    GlobalEvents::OnCanShoot.Add(this, &InventorySystemController::SetCanSwapActiveWeapon);
    // The game may be ended or sent away at any moment: the rounds fired, the wear and the moves in the bag
    // since the last save are written then, as the stats are.
    if (engine::Engine::Exists()) {
        engine::Engine::Current().OnPause.Add(this, &InventorySystemController::SaveItems);
        engine::Engine::Current().OnQuit.Add(this, &InventorySystemController::SaveItems);
    }
}

InventorySystemController::~InventorySystemController() = default;

void InventorySystemController::OnDestroy() {
    Unwire();
    GlobalEvents::OnCantShoot.Remove(this, &InventorySystemController::SetCantSwapActiveWeapon);
    GlobalEvents::OnCanShoot.Remove(this, &InventorySystemController::SetCanSwapActiveWeapon);
    if (engine::Engine::Exists()) {
        engine::Engine::Current().OnPause.Remove(this, &InventorySystemController::SaveItems);
        engine::Engine::Current().OnQuit.Remove(this, &InventorySystemController::SaveItems);
    }
}

void InventorySystemController::Wire() {
    if (wired_) return;
    CharacterInventory* inventory = characterInventory.Get();
    CharacterEquipment* equipment = characterEquipment.Get();
    if (!inventory || !equipment) return;
    wired_ = true;
    inventory->OnRightClickEvent.Add(this, &InventorySystemController::ShowTooltip);
    inventory->OnBeginDragEvent.Add(this, &InventorySystemController::BeginDrag);
    inventory->OnEndDragEvent.Add(this, &InventorySystemController::EndDrag);
    inventory->OnDragEvent.Add(this, &InventorySystemController::Drag);
    inventory->OnDropEvent.Add(this, &InventorySystemController::Drop);
    equipment->OnRightClickEvent.Add(this, &InventorySystemController::CharacterEquipmentRightClick);
    equipment->OnBeginDragEvent.Add(this, &InventorySystemController::BeginDrag);
    equipment->OnEndDragEvent.Add(this, &InventorySystemController::EndDrag);
    equipment->OnDragEvent.Add(this, &InventorySystemController::Drag);
    equipment->OnDropEvent.Add(this, &InventorySystemController::Drop);
    if (DropItemArea* area = dropItemArea.Get())
        area->OnDropEvent.Add(this, &InventorySystemController::DropItemOutsideUI);
}

void InventorySystemController::Unwire() {
    if (!wired_) return;
    wired_ = false;
    if (CharacterInventory* inventory = characterInventory.Get()) {
        inventory->OnRightClickEvent.Remove(this, &InventorySystemController::ShowTooltip);
        inventory->OnBeginDragEvent.Remove(this, &InventorySystemController::BeginDrag);
        inventory->OnEndDragEvent.Remove(this, &InventorySystemController::EndDrag);
        inventory->OnDragEvent.Remove(this, &InventorySystemController::Drag);
        inventory->OnDropEvent.Remove(this, &InventorySystemController::Drop);
    }
    if (CharacterEquipment* equipment = characterEquipment.Get()) {
        equipment->OnRightClickEvent.Remove(this, &InventorySystemController::CharacterEquipmentRightClick);
        equipment->OnBeginDragEvent.Remove(this, &InventorySystemController::BeginDrag);
        equipment->OnEndDragEvent.Remove(this, &InventorySystemController::EndDrag);
        equipment->OnDragEvent.Remove(this, &InventorySystemController::Drag);
        equipment->OnDropEvent.Remove(this, &InventorySystemController::Drop);
    }
    if (DropItemArea* area = dropItemArea.Get())
        area->OnDropEvent.Remove(this, &InventorySystemController::DropItemOutsideUI);
}

BaseItemSlot* InventorySystemController::DropItemSlot() const { return dropItemSlot_.Get(); }

ItemContainer* InventorySystemController::OpenedItemContainer() const { return openItemContainer_.Get(); }

// --- Gestures ------------------------------------------------------------------------------------------------

void InventorySystemController::ShowTooltip(BaseItemSlot* slot) {
    Character* character = PlayerFactory::LocalCharacter();
    const PlayerAnimation* animation = character ? character->PlayerAnimation.Get() : nullptr;
    if (animation && animation->IsUninterrubtableAnimationPlaying) return;
    CharacterEquipmentRightClick(slot);
}

void InventorySystemController::CharacterEquipmentRightClick(BaseItemSlot* slot) {
    if (!slot || !slot->HasItem()) return;
    // The tooltip lives outside the inventory window: the switchboard knows it when none was authored.
    if (!toolTip)
        if (UIGlobalController* switchboard = UIGlobalController::Instance()) toolTip = switchboard->itemTooltip;
    ItemToolTip* tip = toolTip ? toolTip.Get() : ItemToolTip::Instance();
    if (!tip) return;
    tip->Owner().SetActive(true);
    tip->ShowToolTip(slot);
}

void InventorySystemController::RefreshWeaponIcon(Weapon& weapon, BaseItemSlot& slot) {
    slot.CellViewUpdate();
    auto held = std::dynamic_pointer_cast<Weapon>(slot.GetItem());
    if (WeaponSpriteCombiner* combiner = WeaponSpriteCombiner::Instance(); combiner && held.get() == &weapon)
        combiner->StartChangeIconRoutine(std::move(held), &slot);
}

void InventorySystemController::HideReticle() {
    Character* character = PlayerFactory::LocalCharacter();
    ActiveTool* tool = character ? character->ActiveTool.Get() : nullptr;
    if (AccuracyHandler* accuracy = tool ? tool->AccuracyHandler.Get() : nullptr) accuracy->DisableReticle();
}

void InventorySystemController::BeginDrag(BaseItemSlot* slot) {
    DragAndDropManager::BeginDrag(slot, draggableItem.Get());
}

void InventorySystemController::Drag(BaseItemSlot* slot) { DragAndDropManager::PlaceIcon(slot, draggableItem.Get()); }

void InventorySystemController::EndDrag(BaseItemSlot* slot) {
    (void)slot;
    DragAndDropManager::EndDrag(draggableItem.Get());
}

std::vector<ItemSlot*> InventorySystemController::TalismanCells() {
    std::vector<ItemSlot*> cells;
    for (const auto& ref : talismanSlots)
        if (ItemSlot* cell = ref.Get()) cells.push_back(cell);
    if (!cells.empty() || !talismanSlots.empty()) return cells;
    if (CharacterEquipment* equipment = characterEquipment.Get())
        for (EquipmentSlot* cell : equipment->EquipmentSlots())
            if (cell->equipmentType == EquipmentType::Talisman) cells.push_back(cell);
    return cells;
}

bool InventorySystemController::TalismanWorn(const std::string& itemName, const BaseItemSlot* except) {
    for (ItemSlot* cell : TalismanCells())
        if (cell != except && cell->HasItem() && cell->GetItem()->itemName == itemName) return true;
    return false;
}

bool InventorySystemController::BagCanTake(const Item& item) {
    CharacterInventory* inventory = characterInventory.Get();
    // The inventory adds one item only with an empty bag cell, even when a stack has room.
    return inventory && inventory->CheckFreeSlots() && inventory->CanAddItem(item, 1);
}

void InventorySystemController::Drop(BaseItemSlot* target) {
    BaseItemSlot* dragged = DraggedSlot();
    if (!dragged || !target) return;
    dropItemSlot_ = target;
    // A stack dropped back where it came from stays as it is.
    if (dragged == target || !dragged->HasItem()) return;
    if (!RangeRackAllows(*dragged, *target)) return;
    const std::shared_ptr<Item> draggedItem = dragged->GetItem();
    auto* draggedWorn = dynamic_cast<EquipmentSlot*>(dragged);
    auto* targetWorn = dynamic_cast<EquipmentSlot*>(target);
    if (draggedWorn && !canSwap) return;
    if (targetWorn && targetWorn->ItemSlotType != ItemSlotType::collectionStand)
        if (const auto* weapon = dynamic_cast<const Weapon*>(draggedItem.get());
            weapon && !InventoryHelper::CheckWeaponSkill(*weapon))
            return;
    if (draggedWorn && target->ItemSlotType != ItemSlotType::collectionStand)
        if (const auto* weapon = dynamic_cast<const Weapon*>(target->GetItem().get());
            weapon && !InventoryHelper::CheckWeaponSkill(*weapon))
            return;
    // One talisman of a name is worn: the incoming one is tested against the worn ones, the cell that it
    // comes from included when it comes from a talisman cell...
    if (targetWorn && dynamic_cast<const Talisman*>(draggedItem.get()) && TalismanWorn(draggedItem->itemName, nullptr))
        return;
    // ...and a talisman that a drag from a talisman cell brings back into it is tested against the others.
    if (draggedWorn && draggedWorn->equipmentType == EquipmentType::Talisman)
        if (const auto& incoming = target->GetItem();
            incoming && dynamic_cast<const Talisman*>(incoming.get()) && TalismanWorn(incoming->itemName, dragged))
            return;
    if (dynamic_cast<const Module*>(draggedItem.get()) && IsWeapon(target->GetItem().get())) {
        DropModule(*dragged, *target);
        return;
    }
    if (target->CanAddStack(*draggedItem, 1)) {
        AddStacks(target);
        return;
    }
    if (!target->CanReceiveItem(draggedItem.get()) || !dragged->CanReceiveItem(target->GetItem().get())) return;
    if (!OpenContainerAllows(*target)) return;
    // A window's cell takes by a swap only what it takes at all: a toolset swapped into the repairer's cell
    // would stay there with a full bag, and no load could put it back in view.
    const std::vector<ItemSlot*> windowCells = WindowCells();
    if (const auto from = std::find(windowCells.begin(), windowCells.end(), dragged);
        from != windowCells.end() && target->HasItem() &&
        !WindowCellTakes(static_cast<std::size_t>(from - windowCells.begin()), *target->GetItem()))
        return;
    SwapItems(target);
}

bool InventorySystemController::OpenContainerAllows(const BaseItemSlot& target) const {
    const StashUI* window = stashUI ? stashUI.Get() : StashUI::Instance();
    const PlayerContainer* shown = window && window->IsShowing() ? window->DropContainer() : nullptr;
    if (!shown) return true;
    // While a pile, a locked box or a creature's remains is shown, nothing is swapped onto an occupied cell, in
    // the bag either; a pile's cells take nothing by a swap, and the other two give their items only into
    // empty bag cells.
    const bool lootOrRemains =
        dynamic_cast<const EnemyDeadContainer*>(shown) || dynamic_cast<const DropContainer*>(shown);
    if ((lootOrRemains || shown->IsDropContainer) && target.HasItem()) return false;
    if (shown->IsDropContainer && target.ItemSlotType == ItemSlotType::dropContainer) return false;
    if (lootOrRemains) return target.ItemSlotType == ItemSlotType::characterInventory;
    return true;
}

bool InventorySystemController::DropModule(BaseItemSlot& dragged, BaseItemSlot& target) {
    const std::shared_ptr<Item> draggedItem = dragged.GetItem();
    const auto weapon = std::dynamic_pointer_cast<Weapon>(target.GetItem());
    const auto* sight = dynamic_cast<const SightModule*>(draggedItem.get());
    const auto* launcher = dynamic_cast<const LauncherModule*>(draggedItem.get());
    if ((!sight && !launcher) || !weapon || !ModuleFits(*static_cast<const Module*>(draggedItem.get()), *weapon))
        return true;
    const bool mounted = sight ? weapon->Sight.get() == sight : weapon->Launcher.get() == launcher;
    if (!mounted) {
        std::shared_ptr<const Module> old =
            sight ? std::shared_ptr<const Module>(weapon->Sight) : std::shared_ptr<const Module>(weapon->Launcher);
        // One unit of the dragged stack is mounted; the rest stays in its cell. When the cell keeps units, the
        // old module needs a bag cell of its own, or the change is refused.
        const bool cellKeepsUnits = dragged.Amount() > 1;
        if (old && cellKeepsUnits && !BagCanTake(*old)) return true;
        std::shared_ptr<Item> unit = cellKeepsUnits ? draggedItem->GetCopy() : draggedItem;
        if (!unit) return true;
        if (sight)
            weapon->Sight = std::static_pointer_cast<const SightModule>(std::shared_ptr<const Item>(unit));
        else
            weapon->Launcher = std::static_pointer_cast<const LauncherModule>(std::shared_ptr<const Item>(unit));
        if (cellKeepsUnits) {
            dragged.SetAmount(dragged.Amount() - 1);
            if (old)
                if (auto copy = old->GetCopy()) characterInventory->AddItem(copy);
        } else if (old) {
            dragged.SetItem(old->GetCopy());
            dragged.SetAmount(1);
        } else {
            dragged.SetItem(nullptr);
            dragged.SetAmount(0);
        }
        weapon->UpdateCurrentModules();
        target.SetItem(weapon);
    }
    RefreshWeaponIcon(*weapon, target);
    return true;
}

void InventorySystemController::AddStacks(BaseItemSlot* target) {
    BaseItemSlot* dragged = DraggedSlot();
    if (!dragged || !target || !target->HasItem()) return;
    const int room = target->GetItem()->maximumStacks - target->Amount();
    const int moved = std::max(0, std::min(room, dragged->Amount()));
    target->SetAmount(target->Amount() + moved);
    dragged->SetAmount(dragged->Amount() - moved);
}

void InventorySystemController::SwapItems(BaseItemSlot* target) {
    BaseItemSlot* dragged = DraggedSlot();
    if (!dragged || !target) return;
    if (dragged->ItemSlotType == ItemSlotType::dropContainer && target->HasItem()) return;
    if (target->ItemSlotType == ItemSlotType::dropContainer) return;
    auto* draggedWorn = dynamic_cast<EquipmentSlot*>(dragged);
    auto* targetWorn = dynamic_cast<EquipmentSlot*>(target);
    const std::shared_ptr<Item> draggedItem = dragged->GetItem();
    const std::shared_ptr<Item> targetItem = target->GetItem();
    const int draggedAmount = dragged->Amount();
    const int targetAmount = target->Amount();
    if (draggedWorn && targetWorn) {
        const EquipmentType a = draggedWorn->equipmentType;
        const EquipmentType b = targetWorn->equipmentType;
        if (a == b && (a == EquipmentType::MainWeapon || a == EquipmentType::AdditiveWeapon)) {
            EquipmentSlot* active = characterEquipment ? characterEquipment->activeWeaponSlot() : nullptr;
            if (active == draggedWorn || active == targetWorn) return;
        } else if (a == EquipmentType::Artifact && b == EquipmentType::Artifact) {
            // Both stay worn: nothing comes off or goes on.
            dragged->SetItem(targetItem);
            dragged->SetAmount(targetAmount);
            target->SetItem(draggedItem);
            target->SetAmount(draggedAmount);
            return;
        }
    }
    auto* p = dynamic_cast<WearableItem*>(draggedItem.get());
    auto* q = dynamic_cast<WearableItem*>(targetItem.get());
    Item* inHands = ToolInHands();
    if (targetWorn) {
        if (p && targetWorn->autoModify) {
            targetWorn->Equip(*p);
            if (q) q->Unequip();
        } else if (q && !inHands) {
            q->Unequip();
        }
    }
    if (draggedWorn) {
        if (p) {
            if (!inHands || !IsWeapon(p)) {
                p->Unequip();
            } else if (inHands == p) {
                p->Unequip();
                HideReticle();
            }
        }
        if (q && draggedWorn->autoModify) q->Equip();
    }
    dragged->SetItem(targetItem);
    dragged->SetAmount(targetAmount);
    target->SetItem(draggedItem);
    target->SetAmount(draggedAmount);
    if (CameraViewChanger* camera = CameraViewChanger::Instance()) camera->SetOrtoSizeByWeapon();
}

void InventorySystemController::DropItemOutsideUI() {
    BaseItemSlot* dragged = DraggedSlot();
    if (!dragged || !dragged->HasItem()) return;
    const std::shared_ptr<Item> item = dragged->GetItem();
    if (dynamic_cast<const Talisman*>(item.get()) && TalismanWorn(item->itemName, nullptr)) return;
    auto wearable = std::dynamic_pointer_cast<WearableItem>(item);
    if (!wearable) return;
    if (dynamic_cast<const Artifact*>(item.get()) && !CheckEmptyArtifactSlots()) return;
    Equip(wearable);
}

bool InventorySystemController::CheckEmptyArtifactSlots() {
    CharacterEquipment* equipment = characterEquipment.Get();
    if (!equipment) return false;
    for (BaseItemSlot* slot : equipment->ArtifactSlots())
        if (slot->Owner().ActiveInHierarchy() && !slot->HasItem()) return true;
    return false;
}

void InventorySystemController::UseItem(BaseItemSlot* slot) {
    if (!slot) return;
    if (auto wearable = std::dynamic_pointer_cast<WearableItem>(slot->GetItem())) Equip(wearable);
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
    if (!RecordItems()) return;
    try {
        SaveLoad::SaveGame(*LoadResources::CurrentSessionData());
    } catch (const SaveError& error) {
        engine::Log::Error("the character's items could not be saved: {}", error.what());
    }
}

bool InventorySystemController::RecordItems() {
    const auto record = LoadResources::CurrentSessionData();
    // While the items load the cells are half filled: the stored lists stay as they are, and the first save
    // after the load writes them whole.
    if (!record || IsLoading) return false;
    if (auto* inventory = characterInventory.Get()) record->inventory = inventory->GetItemsData();
    // In the same write as the bag: an item that moves between a window cell and the bag is stored once.
    record->WindowCellsInventory = WindowCellsData();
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
    return true;
}

engine::Task<> InventorySystemController::SaveDataManually() {
    SaveItems();
    co_await engine::Milliseconds(100);
}

void InventorySystemController::SaveManually() { StartTask(SaveDataManually()); }

void InventorySystemController::Equip(const std::shared_ptr<WearableItem>& item) {
    CharacterInventory* inventory = characterInventory.Get();
    CharacterEquipment* equipment = characterEquipment.Get();
    if (!item || !inventory || !equipment) return;
    if (const auto* weapon = dynamic_cast<const Weapon*>(item.get());
        weapon && !InventoryHelper::CheckWeaponSkill(*weapon))
        return;
    // Where the item goes and what comes out of it, as CharacterEquipment::AddItem decides: the first empty
    // cell of its kind, else the last one of its kind, whose item goes back into the bag.
    EquipmentSlot* emptyOfKind = nullptr;
    EquipmentSlot* lastOfKind = nullptr;
    for (EquipmentSlot* cell : equipment->EquipmentSlots()) {
        if (cell->equipmentType != item->EquipmentType()) continue;
        if (!cell->HasItem()) {
            emptyOfKind = cell;
            break;
        }
        lastOfKind = cell;
    }
    // Without a cell of its kind the item stays in the bag as it is.
    if (!emptyOfKind && !lastOfKind) return;
    if (!emptyOfKind) {
        // The previous item needs a bag cell: the one that the item leaves, when it leaves one, or another.
        ItemSlot* source = nullptr;
        for (ItemSlot* cell : inventory->ItemSlots())
            if (cell->GetItem() == item) {
                source = cell;
                break;
            }
        const bool freesBagCell = source && source->Amount() == 1 && !dynamic_cast<UsableItemSlot*>(source);
        if (!freesBagCell && !inventory->CheckFreeSlots()) return;
    }
    // One unit of a stack goes on: it becomes an item of its own, and the rest of the stack keeps the old one.
    std::shared_ptr<WearableItem> unit = item;
    for (ItemSlot* cell : inventory->ItemSlots())
        if (cell->GetItem() == item && cell->Amount() > 1) {
            unit = std::dynamic_pointer_cast<WearableItem>(item->GetCopy());
            break;
        }
    if (!unit || !inventory->RemoveItem(*item)) return;
    std::shared_ptr<Item> previous;
    EquipmentSlot* slot = nullptr;
    if (!equipment->AddItem(unit, previous, slot)) {
        inventory->AddItem(unit);
        return;
    }
    if (previous) {
        inventory->AddItem(previous);
        if (auto* worn = dynamic_cast<WearableItem*>(previous.get())) worn->Unequip();
    }
    slot->Equip(*unit);
}

bool InventorySystemController::Unequip(const std::shared_ptr<WearableItem>& item) {
    CharacterInventory* inventory = characterInventory.Get();
    CharacterEquipment* equipment = characterEquipment.Get();
    if (!item || !inventory || !equipment) return false;
    // Refused before anything moves when the bag would not take it: the item stays worn.
    if (!BagCanTake(*item)) return false;
    if (!equipment->RemoveItem(*item)) return false;
    item->Unequip();
    if (!inventory->AddItem(item)) {
        engine::Log::Error("the bag refused '{}' after saying it had room", item->ID());
        return false;
    }
    return true;
}

void InventorySystemController::UnequipByButton(BaseItemSlot* slot) {
    CharacterInventory* inventory = characterInventory.Get();
    if (!slot || !inventory) return;
    auto wearable = std::dynamic_pointer_cast<WearableItem>(slot->GetItem());
    if (wearable && inventory->CheckFreeSlots()) Unequip(wearable);
}

void InventorySystemController::DestroyItemInSlot(BaseItemSlot* slot) {
    if (!slot || !slot->HasItem()) return;
    const std::shared_ptr<Item> item = slot->GetItem();
    if (dynamic_cast<EquipmentSlot*>(slot))
        if (auto* worn = dynamic_cast<WearableItem*>(item.get())) worn->Unequip();
    item->Destroy();
    slot->SetItem(nullptr);
    slot->SetAmount(0);
}

// --- An open container ----------------------------------------------------------------------------------------

void InventorySystemController::OpenItemContainer(ItemContainer* container) {
    CharacterInventory* inventory = characterInventory.Get();
    if (!container || !inventory || openItemContainer_.Get() == container) return;
    if (ItemContainer* previous = openItemContainer_.Get()) CloseItemContainer(previous);
    openItemContainer_ = container;
    inventory->OnRightClickEvent.Remove(this, &InventorySystemController::UseItem);
    inventory->OnRightClickEvent.Add(this, &InventorySystemController::TransferToItemContainer);
    container->OnRightClickEvent.Add(this, &InventorySystemController::TransferToInventory);
    container->OnBeginDragEvent.Add(this, &InventorySystemController::BeginDrag);
    container->OnEndDragEvent.Add(this, &InventorySystemController::EndDrag);
    container->OnDragEvent.Add(this, &InventorySystemController::Drag);
    container->OnDropEvent.Add(this, &InventorySystemController::Drop);
}

void InventorySystemController::CloseItemContainer(ItemContainer* container) {
    if (!container || openItemContainer_.Get() != container) return;
    openItemContainer_.Reset();
    if (CharacterInventory* inventory = characterInventory.Get()) {
        inventory->OnRightClickEvent.Remove(this, &InventorySystemController::TransferToItemContainer);
        inventory->OnRightClickEvent.Add(this, &InventorySystemController::UseItem);
    }
    container->OnRightClickEvent.Remove(this, &InventorySystemController::TransferToInventory);
    container->OnBeginDragEvent.Remove(this, &InventorySystemController::BeginDrag);
    container->OnEndDragEvent.Remove(this, &InventorySystemController::EndDrag);
    container->OnDragEvent.Remove(this, &InventorySystemController::Drag);
    container->OnDropEvent.Remove(this, &InventorySystemController::Drop);
}

void InventorySystemController::TransferToItemContainer(BaseItemSlot* slot) {
    ItemContainer* container = openItemContainer_.Get();
    CharacterInventory* inventory = characterInventory.Get();
    if (!slot || !slot->HasItem() || !container || !inventory) return;
    const std::shared_ptr<Item> item = slot->GetItem();
    if (!container->CanAddItem(*item, 1)) return;
    // One unit of a stack moves as an item of its own.
    std::shared_ptr<Item> unit = slot->Amount() > 1 ? item->GetCopy() : item;
    if (!unit || !container->AddItem(unit)) return;
    inventory->RemoveItem(*item);
}

void InventorySystemController::TransferToInventory(BaseItemSlot* slot) {
    ItemContainer* container = openItemContainer_.Get();
    CharacterInventory* inventory = characterInventory.Get();
    if (!slot || !slot->HasItem() || !container || !inventory) return;
    const std::shared_ptr<Item> item = slot->GetItem();
    if (!inventory->CanAddItem(*item, 1)) return;
    std::shared_ptr<Item> unit = slot->Amount() > 1 ? item->GetCopy() : item;
    if (!unit || !inventory->AddItem(unit)) return;
    container->RemoveItem(*item);
}

void InventorySystemController::CloseInventory() {
    if (ItemContainer* container = openItemContainer_.Get()) CloseItemContainer(container);
    // A world container shown beside the bag is written back and its window hidden, the worn cells shown again.
    StashUI* window = stashUI ? stashUI.Get() : StashUI::Instance();
    if (window && window->Owner().ActiveSelf()) {
        window->CloseContainer();
        window->Owner().SetActive(false);
    }
    if (CollectionStandUI* stand = CollectionStandUI::Instance(); stand && stand->Owner().ActiveSelf()) stand->Hide();
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) {
        switchboard->DeactivateItemTooltip();
        switchboard->DectivatePDACanvas();
        switchboard->ActivateControlCanvas();
    }
}

// --- Swap lock and queries --------------------------------------------------------------------------------------

void InventorySystemController::SetCantSwapActiveWeapon(int seconds, bool isUsing) {
    (void)seconds;
    (void)isUsing;
    canSwap = false;
}

void InventorySystemController::SetCanSwapActiveWeapon() { canSwap = true; }

void InventorySystemController::ClearInventory() {
    CharacterInventory* inventory = characterInventory.Get();
    if (!inventory) return;
    for (ItemSlot* slot : inventory->GetOnlyInventorySlots())
        if (slot->HasItem()) inventory->RemoveAllSlotItems(*slot->GetItem(), slot->Amount());
}

std::shared_ptr<UsableItem> InventorySystemController::GetHealItem() {
    CharacterInventory* inventory = characterInventory.Get();
    if (!inventory) return nullptr;
    std::shared_ptr<UsableItem> heal;
    for (ItemSlot* slot : inventory->GetInventoryAndUsableItemSlots()) {
        auto usable = std::dynamic_pointer_cast<UsableItem>(slot->GetItem());
        if (!usable) continue;
        if (usable->IsFirstAidKit) return usable;
        if (usable->UsableItemType == UsableItemType::heal) heal = usable;
    }
    return heal;
}

bool InventorySystemController::CheckForDetector() {
    CharacterInventory* inventory = characterInventory.Get();
    if (!inventory) return false;
    for (EquipmentSlot* slot : inventory->GetOnlyEquipmentSlots())
        if (dynamic_cast<const Detector*>(slot->GetItem().get())) return true;
    return false;
}

int InventorySystemController::CalculateFreeSlots() {
    CharacterInventory* inventory = characterInventory.Get();
    if (!inventory) return 0;
    int free = 0;
    for (ItemSlot* slot : inventory->ItemSlots())
        if (!slot->HasItem() && !dynamic_cast<UsableItemSlot*>(slot)) ++free;
    return free;
}

ItemSlot* InventorySystemController::GetFreeItemSlot() {
    CharacterInventory* inventory = characterInventory.Get();
    return inventory ? inventory->GetFreeSlot() : nullptr;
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
        if (record) RestoreWindowCells(*record);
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
        item_records::ApplySignedValues(*item, item_records::SignedValuesIn(*entry));
        if (cell) cell->InvokeOnItemDataChanged();
    }
    PlaceLeftoversInBag();
    RestoreWindowCells(*record);
}

std::vector<ItemSlot*> InventorySystemController::WindowCells() {
    ToolsetPanel* tools = ToolsetPanel::Singleton();
    RepairPanel* repair = RepairPanel::singleton();
    return {tools ? tools->itemSlot.Get() : nullptr, tools ? tools->toolSlot.Get() : nullptr,
            repair ? repair->repairSlot.Get() : nullptr};
}

void InventorySystemController::RestoreWindowCells(const SessionData& record) {
    windowLeftovers_.clear();
    // The record holds the cells as it holds the bag: what they show now was saved with it, or was never saved.
    const std::vector<ItemSlot*> cells = WindowCells();
    for (ItemSlot* cell : cells)
        if (cell && cell->HasItem()) {
            cell->SetItem(nullptr);
            cell->SetAmount(0);
        }
    if (!record.WindowCellsInventory) return;
    const auto& entries = *record.WindowCellsInventory;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        std::shared_ptr<Item> item = RestoreItemFromRecord(*entries[i]);
        if (!item) continue;
        const int amount = std::max(1, entries[i]->count);
        CharacterInventory* inventory = characterInventory.Get();
        if (inventory && inventory->AddItem(item, amount)) continue;
        // An entry that names a cell that does not take its item (a damaged or hand-made record) is kept.
        if (ItemSlot* cell = i < cells.size() ? cells[i] : nullptr;
            cell && !cell->HasItem() && WindowCellTakes(i, *item)) {
            cell->SetItem(item);
            cell->SetAmount(amount);
            continue;
        }
        windowLeftovers_.emplace_back(i, *entries[i]);
    }
}

SessionData::ItemList InventorySystemController::WindowCellsData() const {
    const std::vector<ItemSlot*> cells = WindowCells();
    std::vector<std::optional<SessionData::ItemData>> entries(cells.size());
    bool any = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i] || !cells[i]->HasItem()) continue;
        entries[i] = ContainerRecordOf(*cells[i]->GetItem(), cells[i]->Amount());
        any = true;
    }
    // A kept entry whose cell has been filled meanwhile goes after the cells' entries: never out of the record.
    for (const auto& [place, entry] : windowLeftovers_) {
        if (place >= entries.size() || entries[place]) {
            entries.emplace_back(entry);
        } else {
            entries[place] = entry;
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return entries;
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
        item_records::ApplySignedValues(*wearable, item_records::SignedValuesIn(*entry));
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
    schema.Optional("stashUI", &InventorySystemController::stashUI);
    schema.Optional("talismanSlots", &InventorySystemController::talismanSlots);
    schema.Optional("characterInventoryUI", &InventorySystemController::characterInventoryUI);
    schema.Optional("dropItemArea", &InventorySystemController::dropItemArea);
    schema.Optional("draggableItem", &InventorySystemController::draggableItem);
    schema.Optional("toolTip", &InventorySystemController::toolTip);
    schema.Optional("characterEquipment", &InventorySystemController::characterEquipment);
    schema.Optional("weaponQuickPanel", &InventorySystemController::weaponQuickPanel);
    schema.Optional("charecterInventoryPanel", &InventorySystemController::charecterInventoryPanel);
    schema.Action("SaveManually", &InventorySystemController::SaveManually);
    schema.Action("CloseInventory", &InventorySystemController::CloseInventory);
}

}  // namespace greyfen
