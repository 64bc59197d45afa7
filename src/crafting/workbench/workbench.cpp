/*
 * Runs the workbench window, in which an item and a toolset are turned into a repair or into spare
 * parts. The window works on its own cells: they are filled from the current workbench, each
 * change is copied back shortly after, and hiding the window stores the benches and then the bag.
 * A cell change also schedules one readiness check, which sorts out wrong items and rebuilds the
 * texts and buttons. A job start checks the cells, then a routine waits beside the wait panel, and
 * the finish step reads the cells again before it changes anything. The figures come from rarity
 * tables multiplied by coefWorkbench, so that coefficient has to be set before texts or jobs use
 * it.
 */
#include "crafting/workbench/workbench.h"
#include "crafting/spare_part_choice.h"

#include "core/popups/messenger.h"
#include "core/saves/save_load.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "crafting/shelter/construct_object_data_container.h"
#include "crafting/shelter/shelter_section.h"
#include "crafting/workbench/mod_button.h"
#include "crafting/workbench/workbench_object.h"
#include "crafting/workbench/workbench_text.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/tooltip/item_tool_tip.h"
#include "model/items/ammo.h"
#include "model/items/chest.h"
#include "model/items/craft_parts.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/launcher_module.h"
#include "model/items/pants.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/toolset.h"
#include "model/items/weapon.h"
#include "player/animation/player_animation.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "quests/main_quests/main_quest_helper.h"
#include "ui/hud/wait_panel.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace greyfen {
namespace {

using RarityKind = RarityConfig::RarityType;

// The one slot for the registered window. As a function-local static it is initialised on first
// use, so a window constructed during static initialisation can still register.
Workbench*& Current() {
    static Workbench* current = nullptr;
    return current;
}

// Makes the target mirror the source. A null or empty source empties the target, which
// LoadCurrentWorkbench relies on to clear window cells that have no counterpart on the bench.
void CopyCell(const ItemSlot* from, ItemSlot* to) {
    if (!to) return;
    const bool live = from && from->HasItem();
    to->SetItem(live ? from->GetItem() : nullptr);
    to->SetAmount(live ? from->Amount() : 0);
}

void Empty(BaseItemSlot* cell) {
    if (!cell) return;
    cell->SetItem(nullptr);
    cell->SetAmount(0);
}

void Show(const engine::Ref<engine::SceneObject>& control, bool shown) {
    if (engine::SceneObject* object = control.Get()) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (engine::UiText* shown = text.Get()) shown->SetText(std::move(value));
}

// Null while there is no local character, so each caller has to test the result.
InventorySystemController* LocalController() {
    Character* character = PlayerFactory::LocalCharacter();
    return character ? character->InventorySystemController.Get() : nullptr;
}

CharacterInventory* LocalBag() {
    InventorySystemController* controller = LocalController();
    return controller ? controller->characterInventory.Get() : nullptr;
}

// Rows: the toolset's rarity (Common, Rare, Legend); columns: the item's rarity in rarity order.
constexpr std::array<std::array<float, 7>, 3> kDuration = {{
    {4, 8, 16, 32, 8, 4, 16},
    {3, 6, 12, 24, 6, 3, 12},
    {2, 4, 8, 16, 4, 2, 8},
}};
// Rows: Common to Mythical toolsets.
constexpr std::array<std::array<int, 7>, 4> kRepairPercent = {{
    {25, 5, 1, 0, 5, 25, 10},
    {100, 25, 5, 1, 25, 100, 25},
    {100, 100, 25, 5, 100, 100, 50},
    {100, 100, 100, 50, 100, 100, 100},
}};
// Same rows as the repair table. These are base counts before coefWorkbench: an 8 at a coefficient
// of 1.5 gives 12 parts. A 0 stays 0 at any coefficient, and DemountItem then answers with the
// failure popup.
constexpr std::array<std::array<int, 7>, 4> kDetailQuantity = {{
    {4, 2, 0, 0, 2, 4, 0},
    {8, 4, 1, 0, 4, 8, 1},
    {16, 8, 4, 2, 8, 16, 4},
    {32, 16, 8, 4, 16, 32, 8},
}};

// The enumerator's number is the table index, so reordering the rarities would silently shift the
// tables. The lookups test the toolset's row; the item's rarity must be below 7, the number of
// columns.
std::size_t Index(RarityKind rarity) { return static_cast<std::size_t>(rarity); }

// The kinds accepted in the item cell. A null pointer gives false, because dynamic_cast of null is
// null.
bool IsWorkedItem(const Item* item) {
    return dynamic_cast<const Weapon*>(item) || dynamic_cast<const Chest*>(item) || dynamic_cast<const Helmet*>(item) ||
           dynamic_cast<const Pants*>(item);
}

bool IsMaterial(const Item* item) {
    return dynamic_cast<const CraftParts*>(item) || dynamic_cast<const SparePart*>(item);
}

/// Whether the cell's item is the material of that name: a craft part by its name, a spare part by the item
/// it was made from.
bool IsMaterialNamed(const Item* item, const std::string& name) {
    // FinishDemount appends the dismantled item's base name to used, so the front entry is that
    // name as long as the template's own list is empty.
    if (const auto* part = dynamic_cast<const SparePart*>(item))
        return !part->used.empty() && part->used.front() == name;
    return dynamic_cast<const CraftParts*>(item) && item->itemName == name;
}

std::string RarityName(RarityKind rarity) { return EnumName(rarity); }

}  // namespace

// Without a controller the answer is 0, so a job that needs bag cells is refused rather than
// started.
int Workbench::FreeBagCells() {
    InventorySystemController* controller = LocalController();
    return controller ? controller->CalculateFreeSlots() : 0;
}

// The window is found while it is hidden too: a workbench opens it.
Workbench::Workbench() { Current() = this; }

Workbench::~Workbench() {
    // Another window may have registered since; clearing the slot without this test would lose
    // that one.
    if (Current() == this) Current() = nullptr;
}

Workbench* Workbench::Singleton() { return Current(); }

// --- Lifecycle --------------------------------------------------------------------------------------------------

void Workbench::OnCreate() {
    // The constructor registered this window already. Doing it again makes the window created last
    // the current one, even if another was constructed in between.
    Current() = this;
    ShelterSection::Gather(shelterSections);
}

void Workbench::Start() {
    // SetAnimatorFlag remembers the last flag switched on, and Demount is the only one switched on
    // here, so the window starts in that state and OnEnable can bring it back later.
    SetText(repairDesc, "");
    SetText(demountDesc, "");
    SetText(modificDesc, "");
    Demount(true);
    Repair(false);
    Modific(false);
    Idle(false);
    if (!currRecipe) HideModButtons(false);
}

std::vector<ItemSlot*> Workbench::PanelCells() const {
    // Collects the cells that are set, so the callers can subscribe, unsubscribe and clear without
    // testing for null. The subscriptions made in OnEnable and removed in OnDisable both depend on
    // this list.
    std::vector<ItemSlot*> cells;
    if (itemSlot) cells.push_back(itemSlot.Get());
    if (toolSlot) cells.push_back(toolSlot.Get());
    for (const engine::Ref<ItemSlot>& cell : slots)
        if (cell) cells.push_back(cell.Get());
    return cells;
}

void Workbench::OnEnable() {
    for (ItemSlot* cell : PanelCells()) {
        cell->OnItemDataChanged.Add(this, &Workbench::CellChanged);
        // The tool cell gets a second handler, because a different toolset changes the coefficient
        // at once and not just at the delayed check.
        if (cell == toolSlot.Get()) cell->OnItemDataChanged.Add(this, &Workbench::ToolCellChanged);
    }
    SetItemSlots(PanelCells());
    SubscribeSlots();
    // The flag keeps the container's events from being subscribed twice, which would run each drop
    // two times. OnDisable clears it after removing the handlers.
    if (!listening_) {
        OnBeginDragEvent.Add(this, &Workbench::BeginDrag);
        OnEndDragEvent.Add(this, &Workbench::EndDrag);
        OnDragEvent.Add(this, &Workbench::Drag);
        OnDropEvent.Add(this, &Workbench::TryDrop);
        OnRightClickEvent.Add(this, &Workbench::ShowInfoPanel);
        listening_ = true;
    }
    // Changes made while the window was hidden scheduled no check, so one is scheduled on every
    // show.
    StartProcessReadinessRoutine();
    // Puts the animator back into the last state that was switched on before the window was
    // hidden.
    if (!currentAniamtionState.empty()) {
        SetAnimatorFlag("Idle", false);
        SetAnimatorFlag(currentAniamtionState.c_str(), true);
    }
}

void Workbench::OnDisable() {
    // A job cut short by closing, dying or quitting applies nothing, and its wait panel goes with it.
    if (jobRunning_) {
        // The job ends first, so that the routine can no longer reach its finish step while the
        // window is being taken down.
        CancelJob();
        if (UIGlobalController* switchboard = UIGlobalController::Instance())
            if (WaitPanel* wait = switchboard->waitPanel.Get()) wait->CancelProgressRoutine();
    }
    // This also kills a readiness check still waiting. Its flag has to be cleared by hand,
    // otherwise StartProcessReadinessRoutine would take the dead check for a pending one and
    // refuse new ones.
    StopAllRoutines();
    readinessPending_ = false;
    // Any delayed copy was stopped just above, so the cells have to be copied and stored here or
    // the last change would be lost.
    StoreWorkbenches();
    for (ItemSlot* cell : PanelCells()) {
        cell->OnItemDataChanged.Remove(this, &Workbench::CellChanged);
        cell->OnItemDataChanged.Remove(this, &Workbench::ToolCellChanged);
    }
    if (listening_) {
        OnBeginDragEvent.Remove(this, &Workbench::BeginDrag);
        OnEndDragEvent.Remove(this, &Workbench::EndDrag);
        OnDragEvent.Remove(this, &Workbench::Drag);
        OnDropEvent.Remove(this, &Workbench::TryDrop);
        OnRightClickEvent.Remove(this, &Workbench::ShowInfoPanel);
        listening_ = false;
    }
    UnsubscribeSlots();
    // Hidden with the device (its close, a death, a scene change), the window stays closed when the device
    // opens again: left open, it would show this bench's cells beside the bag wherever the player stood.
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->CloseWorkBenchPanel();
}

void Workbench::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}

void Workbench::StoreWorkbenches() {
    // The cells as they are now, not as the last delayed copy left them.
    CopyIntoWorkbench();
    // The order matters: benches first, bag second, and the bag only if the benches succeeded. An
    // item moved from bag to bench would otherwise be missing from both stored states after a
    // failed write.
    try {
        StoreSections();
    } catch (const SaveError& error) {
        // The bag is not stored either: its stored items and the file then still agree.
        engine::Log::Error("[Workbench] The workbenches were not stored: {}", error.what());
        return;
    }
    // What left the bag for a workbench, or came back from one, is stored with the workbenches.
    if (InventorySystemController* controller = LocalController()) controller->SaveItems();
}

// Saves the benches of all gathered sections and notes whether the open one was among them, by
// comparing the addresses of the owning objects. An open bench that belongs to no section is then
// saved by itself.
void Workbench::StoreSections() {
    bool storedCurrent = false;
    WorkbenchObject* current = currentWorkbench.Get();
    // The shelter may have been loaded, or left, since the panel was made.
    ShelterSection::Gather(shelterSections);
    for (const engine::Ref<ShelterSection>& held : shelterSections) {
        ShelterSection* section = held.Get();
        if (!section) continue;
        section->SaveWorkbenches();
        // Without an open bench there is nothing to look for, but the section above is still
        // saved.
        if (!current) continue;
        for (const engine::Ref<ConstructObjectDataContainer>& built : section->constructObjects)
            if (built && &built->Owner() == &current->Owner()) storedCurrent = true;
    }
    if (current && !storedCurrent) current->SaveItems(nullptr);
}

// --- Opening and closing ----------------------------------------------------------------------------------------

void Workbench::SetCurrentWorkbench(WorkbenchObject* workbench) { currentWorkbench = workbench; }

void Workbench::LoadCurrentWorkbench(WorkbenchObject* workbench) {
    // Fills the window from the bench. Later copies go back to currentWorkbench, not to this
    // argument, so SetCurrentWorkbench has to name the same bench or the contents end up in
    // another one.
    if (!workbench) return;
    CopyCell(workbench->mainItemSlot.Get(), itemSlot.Get());
    CopyCell(workbench->toolSlot.Get(), toolSlot.Get());
    // Window cells beyond the bench's count are emptied. With five cells here and three on the
    // bench, the last two get a null source and lose what an earlier bench left in them.
    for (std::size_t i = 0; i < slots.size(); ++i)
        CopyCell(i < workbench->Slots.size() ? workbench->Slots[i].Get() : nullptr, slots[i].Get());
    if (fonWork && workbench->constructObjectData && workbench->constructObjectData->ObjectSprite)
        fonWork->SetSprite(workbench->constructObjectData->ObjectSprite);
}

void Workbench::LoadItems() {
    WorkbenchObject* workbench = currentWorkbench.Get();
    if (!workbench) return;
    // Unlike CopyCell this sets the item alone: amounts stay as they are, and an empty bench cell
    // leaves the window's cell untouched.
    auto take = [](const ItemSlot* from, ItemSlot* to) {
        if (from && to && from->HasItem()) to->SetItem(from->GetItem());
    };
    take(workbench->mainItemSlot.Get(), itemSlot.Get());
    take(workbench->toolSlot.Get(), toolSlot.Get());
    for (std::size_t i = 0; i < slots.size() && i < workbench->Slots.size(); ++i)
        take(workbench->Slots[i].Get(), slots[i].Get());
    if (fonWork && workbench->constructObjectData && workbench->constructObjectData->ObjectSprite)
        fonWork->SetSprite(workbench->constructObjectData->ObjectSprite);
    // The figures depend on the toolset that was just loaded, so the coefficient is worked out
    // after the cells.
    WorkbenchCoefficient(toolSlot.Get());
}

void Workbench::WorkbenchCoefficient(BaseItemSlot* toolCell) {
    // Works out the multiplier for repair percent and part count, and shows it beside the bench's
    // name. Without a current bench the earlier values stay.
    WorkbenchObject* workbench = currentWorkbench.Get();
    if (!workbench) return;
    const auto* toolset = toolCell ? dynamic_cast<const Toolset*>(toolCell->GetItem().get()) : nullptr;
    // An Efficiency of 50 gives 0.2. An empty cell or another kind of item gives 0.
    coefTools = toolset ? toolset->Efficiency * 0.004F : 0.0F;
    const ConstructObjectDataContainer* built = workbench->constructObjectData.Get();
    const auto quality = built ? built->quality : ConstructObjectDataContainer::QualityEnum::Common;
    const PlayerStats* stats = PlayerStats::Instance();
    const float craft = stats && stats->craft ? stats->craft->Value() : 0.0F;
    // With 0.2 from the toolset, a quality of number 1 and a craft value of 10 this is 0.2 + (0.5
    // + 0.9 + 0.1) = 1.7. The bench's part is at least 0.9 as long as craft is not negative.
    coefWorkbench = coefTools + (static_cast<float>(quality) * 0.5F + 0.9F + craft / 100.0F);
    // The quality is turned into a rarity by its number, so both enums must keep the same order
    // for the name to match.
    SetText(nameText, workbench_text::WorkbenchName(EnumName(static_cast<RarityKind>(quality)), coefWorkbench));
}

void Workbench::ClearAllSlots() {
    // The item and toolset pointers are dropped with the cells, so that they do not keep
    // describing contents that are gone.
    for (ItemSlot* cell : PanelCells()) Empty(cell);
    mainItem.reset();
    tool.reset();
}

void Workbench::Close() {
    // Clears the texts and schedules the copy to the bench; it does not hide the window itself. If
    // the window is hidden before the delayed copy runs, OnDisable makes the copy instead.
    SetText(repairDesc, "");
    SetText(demountDesc, "");
    SetText(modificDesc, "");
    SaveItems(nullptr);
}

// --- Cells ------------------------------------------------------------------------------------------------------

void Workbench::CellChanged(BaseItemSlot* slot) {
    // Both reactions are delayed. A move sets item and amount in separate calls, and the delay
    // lets the whole move finish before the cells are judged or copied.
    StartProcessReadinessRoutine();
    SaveItems(slot);
}

// Runs at once, so coefWorkbench is already up to date when the delayed check writes the texts.
void Workbench::ToolCellChanged(BaseItemSlot* slot) { WorkbenchCoefficient(slot); }

bool Workbench::ReturnItem(BaseItemSlot* slot) {
    // Moves the whole stack into one free bag cell, without merging it into existing stacks. False
    // means that nothing moved: the cell was empty, or there was no controller or free cell. The
    // bag's cell is filled before this one is emptied, since the item and amount are read from
    // here.
    if (!slot || !slot->HasItem()) return false;
    InventorySystemController* controller = LocalController();
    ItemSlot* free = controller ? controller->GetFreeItemSlot() : nullptr;
    if (!free) return false;
    free->SetItem(slot->GetItem());
    free->SetAmount(slot->Amount());
    Empty(slot);
    return true;
}

void Workbench::HandleWrongItem(BaseItemSlot* slot) {
    // The result is not used: the error sound plays whether the item went back or had to stay.
    ReturnItem(slot);
    SoundManager::PlaySound("Error");
}

// One cell must hold the full count by itself. Two cells with 3 each do not satisfy a request for
// 5.
bool Workbench::FindItem(const std::string& name, int count) const {
    for (const engine::Ref<ItemSlot>& cell : slots)
        if (cell && cell->HasItem() && IsMaterialNamed(cell->GetItem().get(), name) && cell->Amount() >= count)
            return true;
    return false;
}

// Takes the count from the matching cells in order. For 5 out of cells with 3 and 4, the first is
// emptied and the second keeps 2. A shortage is not reported, so the caller has to check the stock
// beforehand.
void Workbench::DeleteDetails(const std::string& name, int count) {
    for (const engine::Ref<ItemSlot>& cell : slots) {
        if (count <= 0) return;
        if (!cell || !cell->HasItem() || !IsMaterialNamed(cell->GetItem().get(), name)) continue;
        const int taken = std::min(count, cell->Amount());
        count -= taken;
        if (cell->Amount() - taken <= 0)
            Empty(cell.Get());
        else
            cell->SetAmount(cell->Amount() - taken);
    }
}

void Workbench::DepleteToolset() {
    ItemSlot* cell = toolSlot.Get();
    if (!cell) return;
    // A last toolset empties the cell instead of leaving an item with amount 0.
    if (cell->Amount() > 1)
        cell->SetAmount(cell->Amount() - 1);
    else
        Empty(cell);
}

void Workbench::SaveItems(BaseItemSlot*) {
    // A hidden window runs no routines: its cells are copied at once.
    if (!Owner().ActiveInHierarchy()) {
        CopyIntoWorkbench();
        return;
    }
    // Several changes in a row start several copies. That does no harm, since each one copies the
    // cells as they are when it runs.
    StartRoutine(DelayedCopy());
}

engine::Routine Workbench::DelayedCopy() {
    co_await engine::Milliseconds(100);
    CopyIntoWorkbench();
}

void Workbench::CopyIntoWorkbench() {
    // The way back from window to bench. Empty window cells empty the bench's cells too, so a
    // removed item does not return at the next load. Just the indexes that both sides have are
    // copied.
    WorkbenchObject* workbench = currentWorkbench.Get();
    if (!workbench) return;
    CopyCell(itemSlot.Get(), workbench->mainItemSlot.Get());
    CopyCell(toolSlot.Get(), workbench->toolSlot.Get());
    for (std::size_t i = 0; i < slots.size() && i < workbench->Slots.size(); ++i)
        CopyCell(slots[i].Get(), workbench->Slots[i].Get());
}

// --- Drag and drop ----------------------------------------------------------------------------------------------

void Workbench::BeginDrag(BaseItemSlot* slot) {
    if (jobRunning_) return;  // the cells stay as the job found them
    DragAndDropManager::BeginDrag(slot, draggableItem.Get());
}

void Workbench::Drag(BaseItemSlot* slot) { DragAndDropManager::PlaceIcon(slot, draggableItem.Get()); }

void Workbench::EndDrag(BaseItemSlot*) { DragAndDropManager::EndDrag(draggableItem.Get()); }

// Takes the dragged cell from the manager, not from the argument, which is the target. Worked
// items and toolsets are kept out of detail cells, and materials go nowhere else. An item dropped
// into the wrong one of the item and tool cells is accepted here and sorted out by CheckReadiness.
void Workbench::TryDrop(BaseItemSlot* drop) {
    DragAndDropManager* manager = DragAndDropManager::Instance();
    BaseItemSlot* drag = manager ? manager->CurrentDraggableItemSlot() : nullptr;
    // Dropping a cell onto itself must stop here: the move or stack steps below would otherwise
    // treat one cell as both source and target.
    if (!drop || !drag || !drag->HasItem() || drag == drop || jobRunning_) return;
    const Item* dragged = drag->GetItem().get();
    const bool toDetail = drop->ItemSlotType == ItemSlotType::detailSlot;
    if (IsWorkedItem(dragged) || dynamic_cast<const Toolset*>(dragged)) {
        if (toDetail) return;
    } else if (!toDetail) {
        SoundManager::PlaySound("Error");
        return;
    } else if (!IsMaterial(dragged)) {
        return;
    }
    if (!drop->HasItem()) {
        drop->SetItem(drag->GetItem());
        drop->SetAmount(drag->Amount());
        // Emptied last, because both the item and the amount were still read from it.
        Empty(drag);
    } else if (drop->CanAddStack(*drag->GetItem(), 1)) {
        // Room for a single unit is enough to choose stacking over swapping; AddStacks then moves
        // as many as fit.
        AddStacks(drop);
    } else {
        // The target's contents are kept aside before being overwritten, otherwise the swap would
        // have nothing to put into the dragged cell.
        auto held = drop->GetItem();
        const int amount = drop->Amount();
        drop->SetItem(drag->GetItem());
        drop->SetAmount(drag->Amount());
        drag->SetItem(std::move(held));
        drag->SetAmount(amount);
        // The dragged cell now holds the other item, so the manager's record of it as the drag's
        // source is cleared.
        manager->SetCurrentDraggableItemSlot(nullptr);
    }
}

void Workbench::AddStacks(BaseItemSlot* drop) {
    DragAndDropManager* manager = DragAndDropManager::Instance();
    BaseItemSlot* drag = manager ? manager->CurrentDraggableItemSlot() : nullptr;
    if (!drop || !drag || !drop->HasItem() || !drag->HasItem()) return;
    // With a maximum of 20, 15 in the target and 8 dragged, 5 move and 3 stay in the dragged cell.
    // A full target gives 0 or less and nothing happens.
    const int moved = std::min(drop->GetItem()->maximumStacks - drop->Amount(), drag->Amount());
    if (moved <= 0) return;
    drop->SetAmount(drop->Amount() + moved);
    if (drag->Amount() - moved <= 0)
        Empty(drag);
    else
        drag->SetAmount(drag->Amount() - moved);
}

void Workbench::ShowInfoPanel(BaseItemSlot*) {
    if (jobRunning_) return;  // the tooltip's buttons could take the item from under the job
    const Character* character = PlayerFactory::LocalCharacter();
    const PlayerAnimation* animation = character ? character->PlayerAnimation.Get() : nullptr;
    if (animation && animation->IsUninterrubtableAnimationPlaying) return;
    // The clicked cell is ignored: the tooltip is for the item cell, whichever cell was clicked.
    ItemSlot* cell = itemSlot.Get();
    if (!cell || !cell->HasItem()) return;
    // The tooltip lives outside the window: the switchboard knows it when none was authored.
    if (!toolTip)
        if (UIGlobalController* switchboard = UIGlobalController::Instance()) toolTip = switchboard->itemTooltip;
    ItemToolTip* tooltip = toolTip ? toolTip.Get() : ItemToolTip::Instance();
    if (!tooltip) return;
    tooltip->Owner().SetActive(true);
    tooltip->ShowToolTip(cell);
}

// --- Readiness ----------------------------------------------------------------------------------------------

void Workbench::StartProcessReadinessRoutine() {
    // The pending flag folds a burst of changes into one check, which is enough because the check
    // reads the cells when it runs. A hidden window starts none; OnEnable schedules one when it is
    // shown.
    if (readinessPending_ || !Owner().ActiveInHierarchy()) return;
    readinessPending_ = true;
    processRedinessRoutine = StartRoutine(ProcessReadiness());
}

engine::Routine Workbench::ProcessReadiness() {
    co_await engine::Seconds(0.1);
    CheckReadiness();
}

void Workbench::CheckReadiness() {
    // Brings mainItem, tool, texts and buttons in line with the cells. The cells are judged first,
    // since the text methods below work from mainItem and tool.
    SetText(repairDesc, "");
    SetText(demountDesc, "");
    SetText(modificDesc, "");
    ItemSlot* itemCell = itemSlot.Get();
    ItemSlot* toolCell = toolSlot.Get();
    if (itemCell && itemCell->HasItem()) {
        if (IsWorkedItem(itemCell->GetItem().get()))
            mainItem = std::dynamic_pointer_cast<WearableItem>(itemCell->GetItem());
        else
            ReturnItem(itemCell);
    }
    // Read after the possible return above, so an item that went back to the bag counts as gone.
    const bool itemEmpty = !itemCell || !itemCell->HasItem();
    if (itemEmpty) mainItem.reset();
    if (toolCell && toolCell->HasItem()) {
        if (auto toolset = std::dynamic_pointer_cast<Toolset>(toolCell->GetItem())) {
            tool = toolset;
            // Only the toolset's share is renewed here. The figures multiply by coefWorkbench,
            // which WorkbenchCoefficient sets.
            coefTools = toolset->Efficiency * 0.004F;
        } else {
            // With a full bag the wrong item stays in the cell: it must not pass for the toolset it replaced.
            tool.reset();
            coefTools = 0;
            HandleWrongItem(toolCell);
            Show(repairButton, false);
            Show(demountButton, false);
        }
        if (itemEmpty) {
            Show(repairButton, false);
            Show(demountButton, false);
            Show(modificButton, false);
        }
    }
    // Also reached when HandleWrongItem has just emptied the cell, so the cell is tested afresh
    // instead of using an earlier result.
    if (!toolCell || !toolCell->HasItem()) {
        tool.reset();
        coefTools = 0;
        Show(repairButton, false);
        Show(demountButton, false);
    }
    // Anything that is no material goes back to the bag, or stays in its cell when the bag has no
    // room.
    for (const engine::Ref<ItemSlot>& cell : slots)
        if (cell && cell->HasItem() && !IsMaterial(cell->GetItem().get())) ReturnItem(cell.Get());
    DescNameItem();
    DescNameTools();
    // A repair and a dismantling both need the two together, so the descriptions and their buttons
    // appear only with both present.
    if (mainItem && tool) {
        DescRepair();
        DescDemount();
        DescModific();
        Show(repairButton, true);
        // A main item that is a Detector gets no dismantling button, and DescRepair leaves its
        // text blank.
        Show(demountButton, !dynamic_cast<const Detector*>(mainItem.get()));
    } else {
        // A recipe belongs to the item and toolset that were present, so it is dropped as soon as
        // one of them is missing.
        currRecipe = nullptr;
        HideModButtons(true);
    }
    // Cleared at the end, so a change event raised during the check, for instance by an item going
    // back, does not schedule another check.
    readinessPending_ = false;
    processRedinessRoutine = {};
}

// --- Texts --------------------------------------------------------------------------------------------------

void Workbench::DescNameItem() {
    engine::UiText* text = itemText.Get();
    if (!text) return;
    if (!mainItem) {
        text->SetText(workbench_text::Prompt("DescWords.NeedToPutItem"));
        return;
    }
    text->SetText(L::Localize(mainItem->NameKey()));
    if (const ItemRarityColors* colours = ItemRarityColors::singleton())
        text->SetColor(colours->GetRarityColor(RarityName(mainItem->rarityType)));
}

void Workbench::DescNameTools() {
    engine::UiText* text = toolText.Get();
    if (!text) return;
    if (!tool) {
        text->SetText(workbench_text::Prompt("DescWords.NeedToPutTool"));
        return;
    }
    text->SetText(L::Localize(tool->NameKey()));
    if (const ItemRarityColors* colours = ItemRarityColors::singleton())
        text->SetColor(colours->GetRarityColor(RarityName(tool->rarityType)));
}

void Workbench::DescRepair() {
    // The product goes to the text unrounded, while FinishRepair cuts it to a whole number: 25
    // percent at a coefficient of 1.5 is passed on as 37.5 and applied as 37.
    if (!tool || !mainItem || dynamic_cast<const Detector*>(mainItem.get())) return;
    const int percent = CalculateRepairPercent(itemSlot.Get(), toolSlot.Get());
    SetText(repairDesc, workbench_text::RepairText(*mainItem, GetRarityCoef(RarityName(mainItem->rarityType)),
                                                   coefWorkbench * static_cast<float>(percent)));
}

void Workbench::DescDemount() {
    if (!mainItem) return;
    // The same truncated product as in DemountItem and FinishDemount: 4 parts at 1.7 give 6.8, so
    // 6. A change to the formula has to be made in all three places, or the text promises another
    // number than the job pays.
    const int count =
        static_cast<int>(coefWorkbench * static_cast<float>(CalculateDetailQuantity(itemSlot.Get(), toolSlot.Get())));
    SetText(demountDesc, workbench_text::DemountText(*mainItem, count));
}

// --- Tables -------------------------------------------------------------------------------------------------

float Workbench::CalculateDuration(RarityKind toolset, RarityKind item) {
    // The table ends at Legend toolsets; any rarity with a higher number takes a flat 2 seconds
    // whatever the item is.
    if (Index(toolset) >= kDuration.size()) return 2;
    return kDuration[Index(toolset)][Index(item)];
}

int Workbench::CalculateRepairPercent(RarityKind toolset, RarityKind item) {
    // Toolsets beyond the last row repair nothing, unlike the duration, which falls back to a
    // positive value.
    if (Index(toolset) >= kRepairPercent.size()) return 0;
    return kRepairPercent[Index(toolset)][Index(item)];
}

int Workbench::CalculateDetailQuantity(RarityKind toolset, RarityKind item) {
    // The 0 for a toolset beyond the table makes DemountItem refuse the job.
    if (Index(toolset) >= kDetailQuantity.size()) return 0;
    return kDetailQuantity[Index(toolset)][Index(item)];
}

// Mind the argument order: the cell versions take the item first, the rarity versions the toolset
// first. An empty or null cell gives 0 in all three.
float Workbench::CalculateDuration(const BaseItemSlot* item, const BaseItemSlot* toolset) const {
    if (!item || !toolset || !item->HasItem() || !toolset->HasItem()) return 0;
    return CalculateDuration(toolset->GetItem()->rarityType, item->GetItem()->rarityType);
}

int Workbench::CalculateRepairPercent(const BaseItemSlot* item, const BaseItemSlot* toolset) const {
    if (!item || !toolset || !item->HasItem() || !toolset->HasItem()) return 0;
    return CalculateRepairPercent(toolset->GetItem()->rarityType, item->GetItem()->rarityType);
}

int Workbench::CalculateDetailQuantity(const BaseItemSlot* item, const BaseItemSlot* toolset) const {
    if (!item || !toolset || !item->HasItem() || !toolset->HasItem()) return 0;
    return CalculateDetailQuantity(toolset->GetItem()->rarityType, item->GetItem()->rarityType);
}

// Feeds the repair text; the repair itself does not use it. A name that is not in the list gets
// 0.5, the same as Rare and Unique.
float Workbench::GetRarityCoef(std::string_view rarity) {
    static constexpr std::pair<std::string_view, float> kCoefs[] = {
        {"Common", 0.25F}, {"Rare", 0.5F},     {"Legend", 1.0F},   {"Mythical", 2.0F},
        {"Unique", 0.5F},  {"Special", 0.25F}, {"Modified", 1.0F},
    };
    for (const auto& [name, coef] : kCoefs)
        if (name == rarity) return coef;
    return 0.5F;
}

std::shared_ptr<const SparePart> Workbench::GetSparePartPrefabByType(const Item& item) const {
    // The explosive template is not among the candidates handed over, so it cannot be chosen. The
    // result may be null, and both dismantling steps test for that.
    return ChooseSparePart(item, {sparePartAutomatic, sparePartPistol, sparePartShotgun, sparePartBody, sparePartHelmet,
                                  sparePartLegs, sparePartGadget});
}

std::string Workbench::GetCategoryString(const Item& item) { return IsWorkedItem(&item) ? EnumName(item.Type) : ""; }

std::string Workbench::GetTypeString(const Item& item) { return IsWorkedItem(&item) ? EnumName(item.Type) : ""; }

// --- Animator -----------------------------------------------------------------------------------------------

void Workbench::SetAnimatorFlag(const char* name, bool on) {
    if (engine::Animator* shown = animator.Get()) shown->SetBool(name, on);
    // Switching a flag off leaves the remembered state alone. The name is kept even without an
    // animator.
    if (on) currentAniamtionState = name;
}

void Workbench::Demount(bool on) { SetAnimatorFlag("Demount", on); }
void Workbench::Repair(bool on) { SetAnimatorFlag("Repair", on); }
void Workbench::Modific(bool on) { SetAnimatorFlag("Modific", on); }
void Workbench::Idle(bool on) { SetAnimatorFlag("Idle", on); }

// --- Jobs ---------------------------------------------------------------------------------------------------

void Workbench::BeginJob(engine::Routine routine, float seconds) {
    // The flag is what locks dragging, the tooltip and further job starts, so it is set before
    // anything waits. The wait panel gets the same number of seconds, but it is the routine that
    // applies the result.
    jobRunning_ = true;
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        switchboard->StartWaitPanel(seconds, [panel = engine::Ref<Workbench>(this)] {
            // The callback holds a Ref and tests it, because the wait panel may call back when
            // this window is already gone.
            if (Workbench* shown = panel.Get()) shown->CancelJob();
        });
    demountRoutine = StartRoutine(std::move(routine));
}

void Workbench::EndJob() {
    // Called before the finish step. If something in that step hides the window, OnDisable no
    // longer sees a running job and does not cancel one that is already being applied.
    jobRunning_ = false;
    demountRoutine = {};
}

void Workbench::CancelJob() {
    // Repair and dismantling change nothing before their finish step, so stopping the routine is
    // all it takes to undo them.
    if (demountRoutine) StopRoutine(demountRoutine);
    if (soundRoutine_) StopRoutine(soundRoutine_);
    if (processRedinessRoutine) StopRoutine(processRedinessRoutine);
    demountRoutine = {};
    soundRoutine_ = {};
    processRedinessRoutine = {};
    // The readiness check was stopped as well; with the flag left set, no later change could
    // schedule a new one.
    readinessPending_ = false;
    jobRunning_ = false;
}

bool Workbench::HoldsToolset(const ItemSlot* cell) {
    // An empty cell gives a null item, for which the cast is null and the answer false.
    return cell && dynamic_cast<const Toolset*>(cell->GetItem().get()) != nullptr;
}

void Workbench::RepairItem() {
    if (jobRunning_) return;
    ItemSlot* itemCell = itemSlot.Get();
    ItemSlot* toolCell = toolSlot.Get();
    if (!itemCell || !itemCell->HasItem() || !HoldsToolset(toolCell)) return;
    const auto* wearable = dynamic_cast<const WearableItem*>(itemCell->GetItem().get());
    // An item at full durability is refused, so that no toolset is spent on it. This refusal, like
    // the others here, shows no message.
    if (!wearable || wearable->Durability >= wearable->MaxDurability) return;
    const float seconds = CalculateDuration(itemCell, toolCell);
    BeginJob(RepairRoutine(seconds), seconds);
}

engine::Routine Workbench::RepairRoutine(float seconds) {
    co_await engine::Seconds(seconds);
    // The job is marked as over before its result is applied; DemountRoutine keeps the same order.
    EndJob();
    FinishRepair();
}

void Workbench::FinishRepair() {
    ItemSlot* itemCell = itemSlot.Get();
    if (!itemCell || !itemCell->HasItem()) return;
    auto* wearable = dynamic_cast<WearableItem*>(itemCell->GetItem().get());
    if (!wearable) return;
    // Has to come before DepleteToolset: once the last toolset is gone, the lookup finds an empty
    // cell and returns 0.
    const int percent =
        static_cast<int>(coefWorkbench * static_cast<float>(CalculateRepairPercent(itemCell, toolSlot.Get())));
    const int condition = static_cast<int>(wearable->DurabilityPercent() * 100.0F);
    // With a maximum of 200, a condition of 40 and a percent of 37, the result is 200 * 77 / 100 =
    // 154. The repair adds a share of the maximum, not of what is missing, and the clamp stops it
    // at the maximum.
    wearable->Durability = std::clamp(wearable->MaxDurability * static_cast<float>(percent + condition) / 100.0F, 0.0F,
                                      wearable->MaxDurability);
    // Counted from the percent before the clamp: 37 gives 370 points even when less durability was
    // missing.
    if (PlayerStats* stats = PlayerStats::Instance()) stats->AddCraftExp(percent * 10);
    engine::Log::Info("[Workbench] Repair experience {}", percent * 10);
    DepleteToolset();
    // The durability was changed inside the item, with no call on the cell, so the event is raised
    // by hand. It makes CellChanged refresh the texts and copy the cells to the bench.
    itemCell->InvokeOnItemDataChanged();
    StartProcessReadinessRoutine();
}

void Workbench::DemountItem() {
    if (jobRunning_) return;
    ItemSlot* itemCell = itemSlot.Get();
    ItemSlot* toolCell = toolSlot.Get();
    if (!itemCell || !itemCell->HasItem() || !HoldsToolset(toolCell)) return;
    const Item& item = *itemCell->GetItem();
    const int count = static_cast<int>(coefWorkbench * static_cast<float>(CalculateDetailQuantity(itemCell, toolCell)));
    const std::shared_ptr<const SparePart> part = GetSparePartPrefabByType(item);
    // Rounds up to whole cells: 45 parts in stacks of 20 need (45 + 19) / 20 = 3. Without a usable
    // stack size, each part counts as one cell.
    int needed = part && part->maximumStacks > 0 ? (std::max(count, 0) + part->maximumStacks - 1) / part->maximumStacks
                                                 : std::max(count, 0);
    // The sight, the launcher and the loaded rounds come back separately, so each claims a cell
    // besides the parts.
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) {
        needed += weapon->Sight ? 1 : 0;
        needed += weapon->Launcher ? 1 : 0;
        needed += weapon->Ammo.x > 0 ? 1 : 0;
    }
    Messenger* messenger = Messenger::Instance();
    // Tested before the wait, so the player does not sit through a job that cannot pay out.
    // FinishDemount tests again.
    if (FreeBagCells() < needed) {
        if (messenger)
            messenger->ShowInfoMessage(L::Localize("JEvents.NoFreeSpace"), L::Localize("JEvents.NoFreeSpaceDesc"));
        return;
    }
    // The count can be 0 even where the table is not: 1 part at a coefficient of 0.95 is cut to 0.
    if (count <= 0 || !part) {
        if (messenger)
            messenger->ShowInfoMessage(L::Localize("DescWords.DemountFailed"),
                                       L::Localize("DescWords.DemountFailedDesc"));
        return;
    }
    const float seconds = CalculateDuration(itemCell, toolCell);
    BeginJob(DemountRoutine(seconds), seconds);
}

engine::Routine Workbench::DemountRoutine(float seconds) {
    co_await engine::Seconds(seconds);
    EndJob();
    FinishDemount();
}

bool Workbench::FinishDemount() {
    ItemSlot* itemCell = itemSlot.Get();
    ItemSlot* toolCell = toolSlot.Get();
    CharacterInventory* bag = LocalBag();
    InventorySystemController* controller = LocalController();
    if (!itemCell || !toolCell || !itemCell->HasItem() || !toolCell->HasItem() || !bag || !controller) return false;
    // This pointer keeps the item alive to the end of the method. The cell lets go of it below,
    // and weapon points into the same object.
    std::shared_ptr<Item> item = itemCell->GetItem();
    int count = static_cast<int>(coefWorkbench * static_cast<float>(CalculateDetailQuantity(itemCell, toolCell)));
    const std::shared_ptr<const SparePart> templatePart = GetSparePartPrefabByType(*item);
    if (!templatePart || count <= 0) return false;
    // At least 1, so the division below cannot divide by zero and each pass of the placing loop
    // makes progress.
    const int stack = std::max(templatePart->maximumStacks, 1);
    auto* weapon = dynamic_cast<Weapon*>(item.get());
    int needed = (count + stack - 1) / stack;
    if (weapon) needed += (weapon->Sight ? 1 : 0) + (weapon->Launcher ? 1 : 0) + (weapon->Ammo.x > 0 ? 1 : 0);
    // The bag may have filled while the job waited: then the job pays nothing out and takes nothing.
    if (controller->CalculateFreeSlots() < needed) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("JEvents.NoFreeSpace"), L::Localize("JEvents.NoFreeSpaceDesc"));
        return false;
    }
    if (weapon) {
        // The modules are given back as copies, because the weapon that holds the originals is
        // destroyed further down.
        if (weapon->Sight)
            if (auto sight = weapon->Sight->GetCopy()) bag->AddItem(std::move(sight));
        if (weapon->Launcher)
            if (auto launcher = weapon->Launcher->GetCopy()) bag->AddItem(std::move(launcher));
        const int rounds = static_cast<int>(weapon->Ammo.x);
        // Rounds come back only when the weapon names its ammo type and is not a melee weapon.
        if (rounds > 0 && weapon->ammoType && weapon->WeaponType != WeaponType::Melee)
            if (auto ammo = weapon->ammoType->GetCopy()) bag->AddItems(std::move(ammo), rounds);
    }
    const std::string base = BaseName(*item);
    // The template is shared by every dismantling, so the names and rarity below are written into
    // a copy.
    auto part = std::dynamic_pointer_cast<SparePart>(templatePart->GetCopy());
    if (!part) return false;
    part->itemName = "SpareParts";
    part->SparePartItemName = base;
    // IsMaterialNamed recognises a spare part by this list, so without the entry the parts would
    // not match a request for this item's material.
    part->used.push_back(base);
    part->SparePartItemCategory = GetCategoryString(*item);
    part->SparePartItemType = GetTypeString(*item);
    // The parts take the rarity of the database entry with the item's ID, not that of the
    // dismantled item itself. Without an entry the template's rarity stays.
    standardItem = ItemDatabase::GetItemCopy(item->ID());
    if (standardItem) part->rarityType = standardItem->rarityType;
    // The loop counts count down, so the full number is kept for the quest message and the
    // experience.
    const int total = count;
    while (count > 0) {
        ItemSlot* free = controller->GetFreeItemSlot();
        if (!free) break;
        // 45 parts in stacks of 20 are placed as 20, 20 and 5. Each cell gets its own copy, so the
        // stacks do not share one item object.
        const int placed = std::min(count, stack);
        free->SetItem(part->GetCopy());
        free->SetAmount(placed);
        count -= placed;
    }
    if (MainQuestHelper::HasNeededTypeForQuestStep(ActionType::DemountItem))
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowQuestInfoMessage(L::Localize("DescWords.Demount"), workbench_text::DemountQuestText(total),
                                            ActionType::DemountItem);
    item->Destroy();
    // The cell and mainItem are both cleared, so that nothing in the window goes on pointing at
    // the destroyed item.
    Empty(itemCell);
    mainItem.reset();
    // 12 parts give 240 points.
    if (PlayerStats* stats = PlayerStats::Instance()) stats->AddCraftExp(total * 20);
    // Used up last, since the part count was read from the toolset in this cell.
    DepleteToolset();
    return true;
}

// Gives parts of a worn-down item the same name as parts of its ordinary version, so that both
// count as the same material: "Rusty_Pistol" becomes "Pistol" and "Worn_Jacket" becomes "Jacket".
// Other names stay as they are.
std::string Workbench::BaseName(const Item& item) {
    std::string base = item.itemName;
    if (dynamic_cast<const Weapon*>(&item) && item.itemName.find("Rusty") != std::string::npos)
        base = workbench_text::Without(item.itemName, "Rusty_");
    if (dynamic_cast<const WearableItem*>(&item) && item.itemName.find("Worn") != std::string::npos)
        base = workbench_text::Without(item.itemName, "Worn_");
    return base;
}

void Workbench::Describe(engine::Schema<Workbench>& schema) {
    // The references are registered as optional, which is why the methods test them for null
    // before use. The strings are the names by which authored data finds fields and actions, so
    // renaming one breaks the data that uses it.
    schema.Inherit<ItemContainer>();
    schema.Optional("draggableItem", &Workbench::draggableItem);
    schema.Optional("toolTip", &Workbench::toolTip);
    schema.Optional("animator", &Workbench::animator);
    schema.Optional("nameText", &Workbench::nameText);
    schema.Optional("itemText", &Workbench::itemText);
    schema.Optional("toolText", &Workbench::toolText);
    schema.Optional("itemSlot", &Workbench::itemSlot);
    schema.Optional("toolSlot", &Workbench::toolSlot);
    schema.Optional("slots", &Workbench::slots);
    schema.Optional("demountButton", &Workbench::demountButton);
    schema.Optional("demountDesc", &Workbench::demountDesc);
    schema.Optional("repairButton", &Workbench::repairButton);
    schema.Optional("repairDesc", &Workbench::repairDesc);
    schema.Optional("modificButton", &Workbench::modificButton);
    schema.Optional("textButton", &Workbench::textButton);
    schema.Optional("modificDesc", &Workbench::modificDesc);
    schema.Optional("recipes", &Workbench::recipes);
    schema.Optional("mods", &Workbench::mods);
    schema.Optional("fonWork", &Workbench::fonWork);
    schema.Optional("sparePartAutomatic", &Workbench::sparePartAutomatic);
    schema.Optional("sparePartPistol", &Workbench::sparePartPistol);
    schema.Optional("sparePartShotgun", &Workbench::sparePartShotgun);
    schema.Optional("sparePartExplosive", &Workbench::sparePartExplosive);
    schema.Optional("sparePartBody", &Workbench::sparePartBody);
    schema.Optional("sparePartHelmet", &Workbench::sparePartHelmet);
    schema.Optional("sparePartLegs", &Workbench::sparePartLegs);
    schema.Optional("sparePartGadget", &Workbench::sparePartGadget);
    schema.Action("RepairItem", &Workbench::RepairItem);
    schema.Action("DemountItem", &Workbench::DemountItem);
    schema.Action("ModificItem", &Workbench::ModificItem);
    schema.Action("CancelJob", &Workbench::CancelJob);
    schema.Action("Close", &Workbench::Close);
}

}  // namespace greyfen
