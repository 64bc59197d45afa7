#include "inventory/character_inventory.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_equipment.h"
#include "inventory/usable_item_slot.h"
#include "model/items/item.h"
#include "model/items/spare_part.h"
#include "model/stats/limited_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"

#include <fmt/format.h>

#include <algorithm>

namespace greyfen {
namespace {

/// Every cell under the parent, in hierarchy order; shown ones only when asked.
std::vector<ItemSlot*> CellsUnder(const engine::Ref<engine::SceneObject>& parent, bool shownOnly) {
    engine::SceneObject* root = parent.Get();
    if (!root) return {};
    std::vector<ItemSlot*> cells = root->GetComponentsInChildren<ItemSlot>(true);
    if (shownOnly)
        // Shown within the window, so that a quick-use cell counts while the window itself is hidden.
        std::erase_if(cells, [root](ItemSlot* cell) {
            if (!cell->Enabled()) return true;
            for (const engine::SceneObject* object = &cell->Owner(); object && object != root;
                 object = object->Parent())
                if (!object->ActiveSelf()) return true;
            return false;
        });
    return cells;
}

void Number(const std::vector<ItemSlot*>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->slotId = static_cast<std::uint8_t>(i);
        cells[i]->isCharacters = true;
    }
}

float CarryLimit() {
    PlayerStats* stats = PlayerStats::Instance();
    return stats && stats->weight ? stats->weight->maxValue.Value() : 0;
}

}  // namespace

CharacterInventory::CharacterInventory()
    : overWeightSpeedModifier(
          std::make_shared<StatsSystem::StatModifier>(-1.0f, StatsSystem::StatModType::PercentAdd)) {
    // A share of -1 stops the character outright; the authored -100 would send it backwards.
    overWeightSpeedModifier->CurrentValue = -1.0f;
}

CharacterInventory::~CharacterInventory() = default;

void CharacterInventory::Inject(engine::Container& container) {
    if (auto* equipment = container.TryResolve<CharacterEquipment>()) Init(*equipment);
}

void CharacterInventory::Init(CharacterEquipment& equipment) { characterEquipment = &equipment; }

void CharacterInventory::OnCreate() {
    // The inventory of a scene that is being unloaded gives way to the new one.
    if (instance_ && instance_.Get() != this && !instance_->Owner().GetScene().Unloading()) {
        Destroy();
        return;
    }
    instance_ = this;
}

void CharacterInventory::OnEnable() {
    ItemContainer::OnEnable();
    // The weight follows the items from the first enabling on, also while the window that carries the
    // inventory is hidden; every enabling attaches the cells that are not attached yet.
    for (BaseItemSlot* slot : WeighedSlots()) {
        const bool attached = std::any_of(weighed_.begin(), weighed_.end(),
                                          [slot](const engine::Ref<BaseItemSlot>& ref) { return ref.Get() == slot; });
        if (attached) continue;
        slot->OnItemDataChanged.Add(this, &CharacterInventory::CheckWeightForOverweight);
        weighed_.emplace_back(slot);
    }
}

std::vector<BaseItemSlot*> CharacterInventory::WeighedSlots() {
    std::vector<BaseItemSlot*> slots;
    for (ItemSlot* slot : GetInventoryAndUsableItemSlots()) slots.push_back(slot);
    for (EquipmentSlot* slot : GetOnlyEquipmentSlots()) slots.push_back(slot);
    return slots;
}

std::vector<ItemSlot*> CharacterInventory::GetInventoryAndUsableItemSlots() {
    std::vector<ItemSlot*> cells = CellsUnder(itemsParent, false);
    const std::vector<ItemSlot*> usable = CellsUnder(usableItemsParent, true);
    cells.insert(cells.end(), usable.begin(), usable.end());
    Number(cells);
    return cells;
}

std::vector<ItemSlot*> CharacterInventory::GetOnlyInventoryItemSlots() {
    std::vector<ItemSlot*> cells = CellsUnder(itemsParent, false);
    Number(cells);
    return cells;
}

std::vector<ItemSlot*> CharacterInventory::GetInventoryAndUsableSlots(bool ignored) {
    std::vector<ItemSlot*> cells = GetOnlyInventorySlots(ignored);
    const std::vector<ItemSlot*> usable = CellsUnder(usableItemsParent, true);
    cells.insert(cells.end(), usable.begin(), usable.end());
    return cells;
}

std::vector<ItemSlot*> CharacterInventory::GetOnlyInventorySlots(bool ignored) {
    (void)ignored;
    std::vector<ItemSlot*> cells = CellsUnder(itemsParent, false);
    std::erase_if(cells, [](ItemSlot* cell) { return !cell->HasItem(); });
    return cells;
}

std::vector<EquipmentSlot*> CharacterInventory::GetOnlyEquipmentSlots() {
    CharacterEquipment* equipment = characterEquipment.Get();
    return equipment ? equipment->EquipmentSlots() : std::vector<EquipmentSlot*>{};
}

bool CharacterInventory::CheckFreeSlots() {
    for (ItemSlot* cell : CellsUnder(itemsParent, false))
        if (!cell->HasItem()) return true;
    return false;
}

bool CharacterInventory::AddItem(std::shared_ptr<Item> item) {
    if (!item || !CheckFreeSlots()) return false;
    return ItemContainer::AddItem(std::move(item));
}

bool CharacterInventory::AddItem(std::shared_ptr<Item> item, int count) {
    if (!item || count < 1 || !CheckFreeSlots()) return false;
    if (count == 1) return AddItem(std::move(item));
    // All or nothing: every unit is first placed on a plan of the cells as the one-item add would place it
    // (onto a stack with room, else into the first empty cell), and the cells change only once the whole
    // count has found room.
    struct Planned {
        ItemSlot* cell;
        int amount;
        bool filled;
        bool ours;  ///< holds the added item in the plan
    };
    std::vector<Planned> plan;
    for (ItemSlot* slot : ItemSlots())
        if (!dynamic_cast<UsableItemSlot*>(slot)) plan.push_back({slot, slot->Amount(), slot->HasItem(), false});
    const auto* part = dynamic_cast<const SparePart*>(item.get());
    const auto stacks = [&](const Planned& entry) {
        if (!entry.filled) return false;
        const Item& held = entry.ours ? *item : *entry.cell->GetItem();
        if (part && !part->used.empty() && part->used.front() == held.itemName) return false;
        const bool same = entry.ours || entry.cell->CanAddStack(*item, 1);
        return same && item->maximumStacks >= entry.amount + 1;
    };
    for (int unit = 0; unit < count; ++unit) {
        auto target = std::find_if(plan.begin(), plan.end(), stacks);
        if (target == plan.end())
            target = std::find_if(plan.begin(), plan.end(), [](const Planned& entry) { return !entry.filled; });
        if (target == plan.end()) return false;
        target->filled = target->ours = true;
        target->amount += 1;
    }
    // A unit that does not stack gets a copy of its own in every further cell: one object, one cell.
    bool first = true;
    for (Planned& entry : plan) {
        if (!entry.ours) continue;
        entry.cell->SetItem(first ? item : item->GetCopy());
        entry.cell->SetAmount(entry.amount);
        first = false;
    }
    OnContainerItemsChanged.Raise();
    return true;
}

float CharacterInventory::GetTotalItemsWeight() {
    float total = 0;
    for (ItemSlot* slot : GetInventoryAndUsableItemSlots())
        if (slot->HasItem()) total += slot->GetItem()->Weight * static_cast<float>(slot->Amount());
    for (EquipmentSlot* slot : GetOnlyEquipmentSlots())
        if (slot->HasItem()) total += slot->GetItem()->Weight * static_cast<float>(slot->Amount());
    return total;
}

void CharacterInventory::CheckWeightForOverweight(BaseItemSlot* baseItemSlot) {
    (void)baseItemSlot;
    CurrentWeight = GetTotalItemsWeight();
    PlayerStats* stats = PlayerStats::Instance();
    StatsSystem::ModifiableStat* speed = stats ? stats->MoveSpeed() : nullptr;
    if (stats && stats->weight && CurrentWeight > CarryLimit()) {
        IsOverweight = true;
        if (speed && !speed->HasModifier(*overWeightSpeedModifier)) speed->AddModifier(overWeightSpeedModifier);
        if (!overweightIsAlreadyLogged) {
            GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.Overload"));
            overweightIsAlreadyLogged = true;
            StartTask(CountOverweightCooldown());
        }
    } else {
        IsOverweight = false;
        if (speed) speed->RemoveModifier(*overWeightSpeedModifier);
    }
    CantMove = IsOverweight;
    UpdateWeightText();
}

engine::Task<> CharacterInventory::CountOverweightCooldown() {
    co_await engine::Milliseconds(1000);
    overweightIsAlreadyLogged = false;
}

void CharacterInventory::UpdateWeightText() {
    // Refreshes asked for while one waits would all write the same values when they resume: one suffices.
    if (!weightText || weightTextPending_) return;
    weightTextPending_ = true;
    StartTask(ShowWeightLater());
}

engine::Task<> CharacterInventory::ShowWeightLater() {
    co_await engine::Milliseconds(100);
    weightTextPending_ = false;
    if (auto* text = weightText.Get())
        text->SetText(
            fmt::format("{}: {:.1f}/{}", L::Localize("DescWords.Weight"), CurrentWeight, NumberText(CarryLimit())));
}

void CharacterInventory::Describe(engine::Schema<CharacterInventory>& schema) {
    schema.Inherit<ItemContainer>();
    schema.Optional("itemsParent", &CharacterInventory::itemsParent);
    schema.Optional("usableItemsParent", &CharacterInventory::usableItemsParent);
    schema.Optional("weightText", &CharacterInventory::weightText);
    schema.Optional("characterEquipment", &CharacterInventory::characterEquipment);
}

}  // namespace greyfen
