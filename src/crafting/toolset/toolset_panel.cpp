/*
 * Runs the toolset window, where one wearable item is repaired or dismantled at the cost of one
 * toolset from a stack. Changes in the two cells go through ProcessReadiness, which sets item and
 * tool and rewrites the texts; the buttons then start a timed job that looks up its time and yield
 * by the two rarities. Nothing is used before the wait ends, so cancelling needs no undoing. While
 * job_ runs, drops, right clicks, new toolsets and Close are refused. Closing or hiding the window
 * returns both cells to the bag.
 */
#include "crafting/toolset/toolset_panel.h"
#include "crafting/spare_part_choice.h"

#include "core/helpers/rounding.h"
#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "crafting/toolset/panel_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/drag_and_drop_manager.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/ammo.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/toolset.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/hud/wait_panel.h"
#include "ui/switchboard/ui_global_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace greyfen {
namespace {

ToolsetPanel*& Current() {
    static ToolsetPanel* current = nullptr;
    return current;
}

// Rows: the toolset's rarity, Common to Mythical. Columns: the item's rarity in RarityType order.
constexpr std::array<std::array<int, 7>, 4> kDuration{{
    {4, 8, 16, 32, 8, 0, 0},
    {3, 6, 12, 24, 6, 0, 0},
    {2, 4, 8, 16, 4, 0, 0},
    {1, 2, 5, 10, 2, 0, 0},
}};
// Same rows and columns as above. Each value is added in percentage points to the current
// condition: 25 takes an item from 45 % to 70 %.
constexpr std::array<std::array<int, 7>, 4> kRepairPercent{{
    {25, 5, 1, 0, 5, 0, 25},
    {100, 25, 5, 1, 25, 0, 50},
    {100, 100, 25, 5, 100, 0, 100},
    {100, 100, 50, 10, 100, 0, 100},
}};
// Parts gained, by the same rows and columns. A 0 means that this toolset gets nothing from the
// item: the third column, for example, gives 0, 0, 4 and 8 down the rows.
constexpr std::array<std::array<int, 7>, 4> kDetailQuantity{{
    {4, 2, 0, 0, 2, 0, 0},
    {8, 4, 0, 0, 4, 0, 0},
    {16, 8, 4, 2, 8, 0, 0},
    {32, 16, 8, 4, 16, 0, 0},
}};

int Lookup(const std::array<std::array<int, 7>, 4>& table, RarityType toolset, RarityType item) {
    const int row = static_cast<int>(toolset);
    const int column = static_cast<int>(item);
    // A rarity outside the table gives 0 instead of reading past the arrays; the casts to int come
    // first so that negative values are caught too.
    if (row < 0 || row >= 4 || column < 0 || column >= 7) return 0;
    return table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

/// The name of the item's kind for a weapon or a wearable item, else nothing.
std::string KindName(const Item& source) {
    return dynamic_cast<const WearableItem*>(&source) ? EnumName(source.Type) : std::string();
}

std::string RarityName(const Item& source) { return EnumName(source.rarityType); }

/// The durability in whole percent, nothing for zero.
std::string PercentText(const WearableItem& worn) {
    // 0.454 becomes 45.4 and is shown as 45; a value that rounds to 0 gives the empty text.
    const int percent = RoundToEvenInt(static_cast<double>(worn.DurabilityPercent()) * 100.0);
    return percent == 0 ? std::string() : std::to_string(percent);
}

// The search restarts at the front after each cut, so "Worn_Worn_Coat" becomes "Coat". The part
// must not be empty: it would be found at 0 forever.
void RemoveAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

/// A cell's name line: the item's name in its rarity's colour, or the request to put one in.
void NameText(engine::UiText* text, const Item* shown) {
    if (!text) return;
    if (!shown) {
        text->SetText("<color=yellow>" + L::Localize("DescWords.NeedToPutItem") + "</color>");
        // White resets the rarity colour that an earlier item left on the label; the yellow comes
        // from the markup.
        text->SetColor(engine::Color::White());
        return;
    }
    text->SetText(L::Localize(shown->NameKey()));
    if (const ItemRarityColors* colors = ItemRarityColors::singleton())
        text->SetColor(colors->GetRarityColor(RarityName(*shown)));
}

bool IsDetector(const Item* source) { return dynamic_cast<const Detector*>(source) != nullptr; }

}  // namespace

// The panel is found while it is hidden too: the toolset opens it.
ToolsetPanel::ToolsetPanel() { Current() = this; }

// Only the panel still registered clears the pointer, so an old panel that goes late does not
// unregister its successor.
ToolsetPanel::~ToolsetPanel() {
    if (Current() == this) Current() = nullptr;
}

ToolsetPanel* ToolsetPanel::Singleton() { return Current(); }

void ToolsetPanel::Describe(engine::Schema<ToolsetPanel>& schema) {
    schema.Inherit<ItemContainer>();
    schema.Optional("itemText", &ToolsetPanel::itemText);
    schema.Optional("toolText", &ToolsetPanel::toolText);
    schema.Optional("itemSlot", &ToolsetPanel::itemSlot);
    schema.Optional("toolSlot", &ToolsetPanel::toolSlot);
    schema.Optional("sparePartAutomatic", &ToolsetPanel::sparePartAutomatic);
    schema.Optional("sparePartPistol", &ToolsetPanel::sparePartPistol);
    schema.Optional("sparePartShotgun", &ToolsetPanel::sparePartShotgun);
    schema.Optional("sparePartExplosive", &ToolsetPanel::sparePartExplosive);
    schema.Optional("sparePartBody", &ToolsetPanel::sparePartBody);
    schema.Optional("sparePartHelmet", &ToolsetPanel::sparePartHelmet);
    schema.Optional("sparePartLegs", &ToolsetPanel::sparePartLegs);
    schema.Optional("sparePartGadget", &ToolsetPanel::sparePartGadget);
    schema.Optional("demountButton", &ToolsetPanel::demountButton);
    schema.Optional("repairButton", &ToolsetPanel::repairButton);
    schema.Optional("demountDesc", &ToolsetPanel::demountDesc);
    schema.Optional("repairDesc", &ToolsetPanel::repairDesc);
    schema.Action("RepairItem", &ToolsetPanel::RepairItem);
    schema.Action("DemountItem", &ToolsetPanel::DemountItem);
    schema.Action("Close", &ToolsetPanel::Close);
}

void ToolsetPanel::OnCreate() {
    Current() = this;
    // Only the item cell is handed to the container; the toolset cell is filled by PutTools and
    // counted down by UpdateItemAmount.
    if (ItemSlot* cell = itemSlot.Get()) SetItemSlots({cell});
}

void ToolsetPanel::OnDestroy() {
    if (Current() == this) Current() = nullptr;
}

void ToolsetPanel::OnEnable() {
    ItemContainer::OnEnable();
    Listen(true);
    // The cells may have changed while nobody listened, so the state is worked out once without
    // waiting for an event.
    ProcessReadiness(nullptr);
}

void ToolsetPanel::OnDisable() {
    // Hidden by any road (the PDA closing, a death, a scene change): the job ends with nothing used, and the
    // cells go back into the bag before anything saves the bag without them.
    if (job_.Running()) {
        CancelJob();
        if (UIGlobalController* switchboard = UIGlobalController::Instance(); switchboard && switchboard->waitPanel)
            switchboard->waitPanel->CancelProgressRoutine();
    }
    // The listeners go before the cells are emptied, so giving back does not run ProcessReadiness
    // for a window on its way out.
    Listen(false);
    // Nobody is there to read a popup (a death, the game quitting): what finds no room stays in its cell
    // quietly, saved with the character, and comes back when the items load again.
    GiveBack(false);
    // The window stays closed when the PDA opens again, and the inventory gets its parts back.
    if (UIGlobalController* switchboard = UIGlobalController::Instance()) switchboard->CloseToolsPanel();
}

void ToolsetPanel::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    for (ItemSlot* cell : {itemSlot.Get(), toolSlot.Get()}) {
        if (!cell) continue;
        if (on)
            cell->OnItemDataChanged.Add(this, &ToolsetPanel::ProcessReadiness);
        else
            cell->OnItemDataChanged.Remove(this, &ToolsetPanel::ProcessReadiness);
    }
    if (on) {
        SubscribeSlots();
        OnDropEvent.Add(this, &ToolsetPanel::TryDrop);
        OnRightClickEvent.Add(this, &ToolsetPanel::RemoveItemFromSlot);
    } else {
        UnsubscribeSlots();
        OnDropEvent.Remove(this, &ToolsetPanel::TryDrop);
        OnRightClickEvent.Remove(this, &ToolsetPanel::RemoveItemFromSlot);
    }
}

void ToolsetPanel::Open() {
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        switchboard->OpenToolsPanel();
    else
        Owner().SetActive(true);
}

bool ToolsetPanel::PutTools(std::shared_ptr<Toolset> toolset, int amount) {
    // False means nothing was taken over, neither item nor amount. A running job refuses new tools
    // because it relies on those in the cell.
    if (!toolset || amount < 1 || !toolSlot || job_.Running()) return false;
    // The stack held so far goes back first; overwriting it would lose it.
    if (!GiveBackToBag(*toolSlot)) return false;
    // Opened before the cell is filled: OnEnable attaches the listeners, and the change below then
    // reaches ProcessReadiness.
    Open();
    toolSlot->SetItem(std::move(toolset));
    toolSlot->SetAmount(amount);
    return true;
}

// --- Cells --------------------------------------------------------------------------------------------------

void ToolsetPanel::ProcessReadiness(BaseItemSlot* slot) {
    (void)slot;
    // An item set without its amount yet is still being placed: the amount's change runs this again.
    if (itemSlot && itemSlot->HasItem() && itemSlot->Amount() < 1) return;
    // Cleared first, so that each way out below, the early return included, leaves no text of the
    // last pair.
    SetText(repairDesc, {});
    SetText(demountDesc, {});
    if (itemSlot && itemSlot->HasItem()) {
        auto worn = std::dynamic_pointer_cast<WearableItem>(itemSlot->GetItem());
        // An item that is both a WearableItem and a UsableItem is sent back like one that is not
        // wearable at all.
        if (worn && !std::dynamic_pointer_cast<UsableItem>(worn)) {
            item = std::move(worn);
        } else {
            // When the bag is full the thing stays in the cell with item null, and both jobs
            // refuse to start on it.
            item = nullptr;
            if (ReturnItem(itemSlot.Get())) return;  // the emptied cell runs this again
        }
    }
    tool = toolSlot && toolSlot->HasItem() ? std::dynamic_pointer_cast<Toolset>(toolSlot->GetItem()) : nullptr;
    if (!itemSlot || !itemSlot->HasItem()) item = nullptr;
    DescNameItem();
    DescNameTools();
    if (item && tool) {
        SetText(repairDesc, DescRepair());
        SetText(demountDesc, DescDemount());
    }
}

void ToolsetPanel::TryDrop(BaseItemSlot* target) {
    DragAndDropManager* drags = DragAndDropManager::Instance();
    BaseItemSlot* dragged = drags ? drags->CurrentDraggableItemSlot() : nullptr;
    if (!target || !dragged || !dragged->HasItem() || dragged == target) return;
    if (!PlayerFactory::LocalCharacter()) return engine::Log::Error("PlayerFactory.LocalCharacter is null");
    if (!LocalInventoryController()) return engine::Log::Error("InventorySystemController is null");
    if (!LocalBag()) return engine::Log::Error("characterInventory is null");
    const auto* worn = dynamic_cast<const WearableItem*>(dragged->GetItem().get());
    // Onto an empty cell a wrong kind is ignored in silence, while a filled target, a stack of two
    // or more or a running job sounds the error.
    if (!target->HasItem() && (!worn || dynamic_cast<const Artifact*>(worn))) return;
    if (target->HasItem() || dragged->Amount() >= 2 || job_.Running()) {
        SoundManager::PlaySound("Error");
        return;
    }
    const int amount = dragged->Amount();
    std::shared_ptr<Item> moved = dragged->GetItem();
    // The source cell is emptied before the target is filled, so no event sees the item in both;
    // moved holds it in between.
    dragged->SetItem(nullptr);
    dragged->SetAmount(0);
    target->SetItem(std::move(moved));
    target->SetAmount(amount);
}

void ToolsetPanel::RemoveItemFromSlot(BaseItemSlot* slot) {
    if (!slot || job_.Running()) return;
    ReturnItem(slot);
}

bool ToolsetPanel::ReturnItem(BaseItemSlot* slot) { return !slot || GiveBackToBag(*slot); }

bool ToolsetPanel::TakeItem() { return TakeItem(true); }

bool ToolsetPanel::TakeTools() { return TakeTools(true); }

// On a refusal item stays set, in line with the cell that still holds it; an absent cell counts as
// emptied.
bool ToolsetPanel::TakeItem(bool tell) {
    if (!itemSlot) return true;
    if (!GiveBackToBag(*itemSlot, tell)) return false;
    item = nullptr;
    return true;
}

bool ToolsetPanel::TakeTools(bool tell) {
    if (!toolSlot) return true;
    if (!GiveBackToBag(*toolSlot, tell)) return false;
    tool = nullptr;
    return true;
}

bool ToolsetPanel::GiveBack(bool tell) {
    // Noted before the cells are emptied, so that a window with nothing in it causes no save.
    const bool held = (itemSlot && itemSlot->HasItem()) || (toolSlot && toolSlot->HasItem());
    // Both results are taken before they are combined: a full bag for the item must not keep the
    // tools from being tried.
    const bool itemBack = TakeItem(tell);
    const bool toolsBack = TakeTools(tell);
    // Written at once, the bag with what lies in the cells still (the character's save keeps the cells):
    // each item is stored exactly once whenever the game ends.
    if (InventorySystemController* controller = LocalInventoryController(); held && controller) controller->SaveItems();
    return itemBack && toolsBack;
}

void ToolsetPanel::UpdateItemAmount(BaseItemSlot* slot) {
    if (!slot || !slot->HasItem()) return;
    // One toolset is used per job: 3 becomes 2 and the method ends, 1 becomes 0 and the cell is
    // cleared with a message.
    slot->SetAmount(slot->Amount() - 1);
    if (slot->Amount() > 0) return;
    slot->SetItem(nullptr);
    slot->SetAmount(0);
    if (Messenger* messenger = Messenger::Instance()) {
        // The message can be answered after the panel is gone, so the callback holds a checked
        // reference instead of this.
        const engine::Ref<ToolsetPanel> self{this};
        messenger->ShowConfirmationAllMessage(
            [self] {
                if (ToolsetPanel* panel = self.Get()) panel->Close();
            },
            L::Localize("DescWords.NoToolsets"), L::Localize("DescWords.NoToolsetsDesc"));
    }
}

// --- Jobs ---------------------------------------------------------------------------------------------------

void ToolsetPanel::Update() {
    const bool held = itemSlot && itemSlot->HasItem();
    ShowObject(repairButton, held);
    ShowObject(demountButton, held && !IsDetector(itemSlot->GetItem().get()));
}

void ToolsetPanel::StartJob(engine::Routine routine, float duration) {
    const engine::Ref<ToolsetPanel> self{this};
    // The handle is stored before the wait panel gets its callback, so that a cancel finds the job
    // to stop.
    job_ = StartRoutine(std::move(routine));
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        switchboard->StartWaitPanel(duration, [self] {
            if (ToolsetPanel* panel = self.Get()) panel->CancelJob();
        });
}

void ToolsetPanel::RepairItem() {
    if (job_.Running() || !item || !tool || !itemSlot || !itemSlot->HasItem()) return;
    if (item->Durability >= item->MaxDurability) return;  // nothing to do, nothing used
    // The first row's toolset needs 8 s for an item of the second column, the last row's 2 s.
    const float duration = static_cast<float>(CalculateDuration(tool->rarityType, item->rarityType));
    StartJob(Repair(duration), duration);
}

engine::Routine ToolsetPanel::Repair(float duration) {
    co_await engine::Seconds(duration);
    // The cells were locked while the job waited, so the item and toolset are those of the start.
    if (!item || !tool || !itemSlot || !itemSlot->HasItem()) co_return;
    const int share = CalculateRepairPercent(tool->rarityType, item->rarityType);
    // Worked out in float, as the durability itself is: 45 % must stay 45, not 44.99... truncated to 44.
    const int now = TruncateToInt(item->DurabilityPercent() * 100.0F);
    // With MaxDurability 200, a condition of 45 and a share of 25 the result is 200 * 70 / 100 =
    // 140; a share of 100 would give 290 and is held at 200.
    item->Durability =
        std::clamp(item->MaxDurability * static_cast<float>(share + now) / 100.0F, 0.0F, item->MaxDurability);
    // Durability was written straight to the item, past the cell, so the cell's event is raised by
    // hand to refresh the texts.
    itemSlot->InvokeOnItemDataChanged();
    UpdateItemAmount(toolSlot.Get());
    SoundManager::PlaySound("Craft");
    if (PlayerStats* stats = PlayerStats::Instance()) stats->AddCraftExp(share * 10);
}

void ToolsetPanel::DemountItem() {
    if (job_.Running() || !item || !tool || !itemSlot || !itemSlot->HasItem()) return;
    InventorySystemController* controller = LocalInventoryController();
    const int free = controller ? controller->CalculateFreeSlots() : 0;
    const int parts = CalculateDetailQuantity(tool->rarityType, item->rarityType);
    const std::shared_ptr<const SparePart> part = GetSparePartPrefabByType(*item);
    // Room is asked for before the yield, and even 0 parts need one cell, so a full bag shows its
    // popup rather than the failure message.
    if (!part || free < NeededCells(*item, *part, parts)) return ShowNoFreeSpace();
    if (parts <= 0) {
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowInfoMessage(L::Localize("DescWords.DemountFailed"),
                                       L::Localize("DescWords.DemountFailedDesc"));
        return;
    }
    const float duration = static_cast<float>(CalculateDuration(tool->rarityType, item->rarityType));
    StartJob(Demount(duration), duration);
}

engine::Routine ToolsetPanel::Demount(float duration) {
    co_await engine::Seconds(duration);
    if (!item || !tool || !itemSlot || !itemSlot->HasItem()) co_return;
    // A local owner keeps the item alive to the end, even after the member and the cell let go of
    // it.
    const std::shared_ptr<WearableItem> source = item;
    const int parts = CalculateDetailQuantity(tool->rarityType, source->rarityType);
    const std::shared_ptr<const SparePart> part = GetSparePartPrefabByType(*source);
    InventorySystemController* controller = LocalInventoryController();
    CharacterInventory* bag = LocalBag();
    // The room was counted at the press and the bag may have changed meanwhile: it is counted again, and a
    // bag that lost its room keeps the item whole.
    if (!part || !controller || !bag || controller->CalculateFreeSlots() < NeededCells(*source, *part, parts)) {
        ShowNoFreeSpace();
        co_return;
    }
    if (const auto* weapon = dynamic_cast<const Weapon*>(source.get())) {
        // Attachments and loaded rounds come back as copies, since the weapon itself is dropped
        // with its cell below.
        if (weapon->Sight) bag->AddItem(weapon->Sight->GetCopy());
        if (weapon->Launcher) bag->AddItem(weapon->Launcher->GetCopy());
        const int rounds = TruncateToInt(weapon->Ammo.x);
        // The qualified name calls ItemContainer's own AddItems, passing by any override in the
        // bag.
        if (rounds > 0 && weapon->ammoType) bag->ItemContainer::AddItems(weapon->ammoType->GetCopy(), rounds);
    }
    const std::string origin = OriginName(*source);
    // The template is shared and const, so the origin is written into a copy.
    auto made = std::dynamic_pointer_cast<SparePart>(part->GetCopy());
    if (made) {
        made->itemName = "SpareParts";
        made->SparePartItemName = origin;
        made->used.insert(made->used.begin(), origin);
        made->SparePartItemCategory = KindName(*source);
        made->SparePartItemType = KindName(*source);
        bag->AddItem(made, parts);
    }
    if (PlayerStats* stats = PlayerStats::Instance()) stats->AddCraftExp(parts * 20);
    // The item is given up only after the bag got its yield, and the toolset is counted down last,
    // when the item cell is already empty.
    item = nullptr;
    itemSlot->SetItem(nullptr);
    itemSlot->SetAmount(0);
    UpdateItemAmount(toolSlot.Get());
}

void ToolsetPanel::CancelJob() {
    if (job_.Running()) StopRoutine(job_);
    job_ = {};
}

void ToolsetPanel::Close() {
    if (job_.Running()) return;   // the wait panel's cancel ends a job first
    if (!GiveBack(true)) return;  // what found no room stays in view, with the popup
    // Both cells are empty by now, so when OnDisable gives back again it finds nothing held and
    // skips the save.
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        switchboard->CloseToolsPanel();
    else
        Owner().SetActive(false);
}

// --- Texts --------------------------------------------------------------------------------------------------

void ToolsetPanel::DescNameItem() { NameText(itemText.Get(), item.get()); }

void ToolsetPanel::DescNameTools() { NameText(toolText.Get(), tool.get()); }

std::string ToolsetPanel::DescRepair() const {
    if (!item || !tool) return {};
    const std::string percent = PercentText(*item);
    // Full condition is tested on the exact value, not the rounded one: 0.999 is printed as 100
    // but still offers the repair.
    if (item->DurabilityPercent() >= 1) {
        return "<color=#32CD32>" + L::Localize("DescWords.RepairNotRequired") + "</color>\n\n" +
               L::Localize("DescWords.Condition") + "-<color=#32CD32>" + percent + "%</color>\n\n";
    }
    // One name serves as key for the colour, the quality text and the coefficient, so it must
    // match all three.
    const std::string rarity = RarityName(*item);
    // The table's share is shown uncapped: at 90 % a share of 25 still reads +25, though the
    // repair stops at the maximum.
    const int share = CalculateRepairPercent(tool->rarityType, item->rarityType);
    return "<color=#32CD32>" + L::Localize("Button.Repair") + "</color>\n" + L::Localize("DescWords.Condition") +
           "-<color=yellow>" + percent + "%</color>\n" + L::Localize("DescWords.Complexity") +
           ":\n<color=" + ItemRarityColors::GetRarityColorHex(rarity) + ">" +
           L::Localize("DescWords.Quality" + rarity) + "(" + NumberText(GetRarityCoef(rarity)) + ")</color>\n" +
           L::Localize("DescWords.Repair") + "(-1 " + L::Localize("DescWords.Kit") + "):\n" + "<color=#32CD32>+" +
           std::to_string(share) + "</color>% " + L::Localize("DescWords.Durability");
}

std::string ToolsetPanel::DescDemount() const {
    if (!item || !tool) return {};
    const int parts = CalculateDetailQuantity(tool->rarityType, item->rarityType);
    const std::string modified = ItemRarityColors::GetRarityColorHex("Modified");
    std::string text =
        "<color=#DBC096>" + L::Localize("Button.Demount") + "</color>\n" + L::Localize("DescWords.WeGet") + "\n";
    const auto* weapon = dynamic_cast<const Weapon*>(item.get());
    // Detectors are weapons by class but take the short form at the end, without attachments and
    // ammo.
    if (weapon && weapon->Category != Category::Detector) {
        text += "<color=" + modified + ">[" + L::Localize("DescWords.CategorySparePart") + " " +
                L::Localize("Weapon." + weapon->artDescKey) + "]</color>\n(+" + std::to_string(parts) + ")\n";
        if (weapon->Sight) text += "[" + L::Localize("Stuff." + weapon->Sight->itemName) + "](+1)\n";
        if (weapon->Launcher) text += "[" + L::Localize("Stuff." + weapon->Launcher->itemName) + "](+1)\n";
        if (weapon->Ammo.x != 0 && weapon->ammoType)
            text += "<color=#008080>[" + L::Localize("Stuff." + weapon->ammoType->itemName) + "]</color>(+" +
                    NumberText(weapon->Ammo.x) + ")\n";
        return text;
    }
    text += "<color=" + modified + ">[" + L::Localize("DescWords.CategorySparePart") + " " +
            L::Localize(EnumName(item->Type) + "." + item->artDescKey) + "]</color>\n(" + std::to_string(parts) + ")\n";
    return text;
}

// --- Tables -------------------------------------------------------------------------------------------------

int ToolsetPanel::CalculateDuration(RarityType toolset, RarityType item) { return Lookup(kDuration, toolset, item); }

int ToolsetPanel::CalculateRepairPercent(RarityType toolset, RarityType item) {
    return Lookup(kRepairPercent, toolset, item);
}

int ToolsetPanel::CalculateDetailQuantity(RarityType toolset, RarityType item) {
    return Lookup(kDetailQuantity, toolset, item);
}

// DescRepair prints this figure; the amount that Repair adds comes from kRepairPercent alone.
float ToolsetPanel::GetRarityCoef(std::string_view rarity) {
    if (rarity == "Mythical") return 2.0F;
    if (rarity == "Legend") return 1.0F;
    if (rarity == "Rare" || rarity == "Unique") return 0.5F;
    if (rarity == "Special") return 0.2F;
    return 0.25F;  // Common, Modified and any other name
}

std::shared_ptr<const SparePart> ToolsetPanel::GetSparePartPrefabByType(const Item& source) const {
    // The order must follow the fields of SparePartTemplates: all have one type, so two swapped
    // names would still compile.
    return ChooseSparePart(source, {sparePartAutomatic, sparePartPistol, sparePartShotgun, sparePartBody,
                                    sparePartHelmet, sparePartLegs, sparePartGadget});
}

// Strips the condition marks from the name, so that parts of a weapon named Rusty_Axe and of one
// named Axe carry the same origin; a name without marks is returned unchanged.
std::string ToolsetPanel::OriginName(const Item& source) {
    std::string origin = source.itemName;
    if (dynamic_cast<const Weapon*>(&source) && origin.find("Rusty") != std::string::npos) RemoveAll(origin, "Rusty_");
    if (dynamic_cast<const WearableItem*>(&source) && source.itemName.find("Worn") != std::string::npos) {
        origin = source.itemName;
        RemoveAll(origin, "Worn_");
    }
    return origin;
}

int ToolsetPanel::NeededCells(const Item& source, const Item& part, int parts) {
    // Parts stack up to their limit, so they need that many cells, rounded up; one cell would lose the rest.
    const int limit = std::max(1, part.maximumStacks);
    // 16 parts with a limit of 10 need (16 + 9) / 10 = 2 cells; 0 parts still reserve one. The
    // limit is held at 1 or more so that the division cannot be by zero.
    int needed = std::max(1, (std::max(0, parts) + limit - 1) / limit);
    if (const auto* weapon = dynamic_cast<const Weapon*>(&source)) {
        // A sight, a launcher and the loaded rounds each count as one cell more: with a sight and
        // rounds, two cells for parts become four.
        if (weapon->Sight) ++needed;
        if (weapon->Launcher) ++needed;
        if (weapon->Ammo.x > 0) ++needed;
    }
    return needed;
}

}  // namespace greyfen
