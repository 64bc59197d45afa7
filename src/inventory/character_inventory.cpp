#include "inventory/character_inventory.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "model/items/item.h"
#include "model/stats/limited_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"

namespace greyfen {

CharacterInventory::CharacterInventory()
    : overweightSpeed(std::make_shared<StatsSystem::StatModifier>(-1.0f, StatsSystem::StatModType::PercentAdd)) {
    overweightSpeed->CurrentValue = -1.0f;
}

CharacterInventory::~CharacterInventory() = default;

void CharacterInventory::OnCreate() {
    if (!slots.empty()) return;
    MakeSlots(slotCount);
    usableSlots = MakeSlots(usableSlotCount);
}

std::vector<ItemSlot*> CharacterInventory::GetOnlyInventoryItemSlots() {
    std::vector<ItemSlot*> area;
    const std::size_t count = slots.size() - usableSlots.size();
    for (std::size_t i = 0; i < count; ++i) area.push_back(slots[i].get());
    return area;
}

std::vector<ItemSlot*> CharacterInventory::GetInventoryAndUsableItemSlots() {
    std::vector<ItemSlot*> all = Slots();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->slotId = static_cast<int>(i);
        all[i]->isCharacters = true;
    }
    return all;
}

void CharacterInventory::CheckWeightForOverweight(BaseItemSlot* baseItemSlot) {
    (void)baseItemSlot;
    float total = 0;
    for (const auto& slot : slots)
        if (slot->HasItem()) total += slot->GetItem()->Weight * static_cast<float>(slot->Amount());
    CurrentWeight = total;
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats || !stats->weight || !stats->MoveSpeed()) return;
    auto& speed = *stats->MoveSpeed();
    if (CurrentWeight > stats->weight->maxValue.Value()) {
        IsOverweight = true;
        CantMove = true;
        if (!speed.HasModifier(*overweightSpeed)) speed.AddModifier(overweightSpeed);
        if (!overweightLogged) {
            overweightLogged = true;
            GameLog::RegNewLog("<color=red>" + L::Localize("JEvents.Overload"));
        }
    } else {
        IsOverweight = false;
        CantMove = false;
        overweightLogged = false;
        speed.RemoveModifier(*overweightSpeed);
    }
}

void CharacterInventory::Describe(engine::Schema<CharacterInventory>& schema) {
    schema.Optional("slotCount", &CharacterInventory::slotCount);
    schema.Optional("usableSlotCount", &CharacterInventory::usableSlotCount);
}

}  // namespace greyfen
