/*
 * Pairs the player's stats with the rows of the same name and adds up what the equipped items give
 * to each. Start gathers the rows and draws them once, and each later OnEnable draws them again;
 * nothing here redraws while the window stays open. A drawing runs from InitStatText through
 * Contribution, which reads the equipment cells afresh, to the row's own UpdateText.
 */
#include "ui/character_window/armor_stats.h"

#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_equipment.h"
#include "model/items/artifact.h"
#include "model/items/equipable_modifier.h"
#include "model/items/wearable_item.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"

namespace greyfen {

void ArmorStats::Describe(engine::Schema<ArmorStats>& schema) {
    schema.Optional("statTextList", &ArmorStats::statTextList);
    schema.Optional("equipment", &ArmorStats::equipment);
    schema.Optional("modifiableStats", &ArmorStats::modifiableStats);
    schema.Optional("textPrefab", &ArmorStats::textPrefab);
}

void ArmorStats::Inject(engine::Container& container) {
    if (!equipment) equipment = container.TryResolve<CharacterEquipment>();
}

void ArmorStats::Start() {
    // Rows already in the list are kept as they are; the objects below are searched only when it
    // is empty.
    if (statTextList.empty())
        for (ArmorStatText* row : Owner().GetComponentsInChildren<ArmorStatText>(true)) statTextList.emplace_back(row);
    if (const PlayerStats* stats = PlayerStats::Instance()) InitStatText(stats->ModifiableStats());
}

void ArmorStats::OnEnable() {
    if (!Started()) return;  // the start draws them first
    if (const PlayerStats* stats = PlayerStats::Instance()) InitStatText(stats->ModifiableStats());
}

WornContribution ArmorStats::Contribution(CharacterEquipment* equipment, const std::string& statName) {
    WornContribution sums;
    if (!equipment) return sums;
    for (EquipmentSlot* slot : equipment->equipmentSlots) {
        // A closed cell's item is kept, not worn: it gives nothing.
        if (!slot || !slot->HasItem() || !slot->IsOpen()) continue;
        const auto* wearable = dynamic_cast<const WearableItem*>(slot->GetItem().get());
        if (!wearable) continue;
        // Sorts the item's modifiers into one of the two sums: armour pieces giving 10 and 5 and
        // an artifact giving 3 end as worn 15 and art 3.
        const bool isArtifact = dynamic_cast<const Artifact*>(wearable) != nullptr;
        for (const EquipableModifier& modifier : wearable->additiveMods) {
            if (!modifier.modifier || EnumName(modifier.statType) != statName) continue;
            (isArtifact ? sums.art : sums.worn) += modifier.modifier->CurrentValue;
        }
    }
    return sums;
}

void ArmorStats::InitStatText(const std::vector<StatsSystem::ModifiableStat*>& group) {
    for (const StatsSystem::ModifiableStat* stat : group) {
        if (!stat) continue;
        for (const auto& row : statTextList) {
            // The enum name must equal the stat's name exactly. Two rows for one stat are both
            // filled, and a row that matches no stat keeps its text.
            if (!row || EnumName(row->Stat) != stat->name) continue;
            if (row->Text) row->Text->SetText({});
            if (row->ValueText) row->ValueText->SetText({});
            row->UpdateText(*stat, Contribution(equipment.Get(), stat->name));
        }
    }
}

}  // namespace greyfen
