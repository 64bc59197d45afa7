#pragma once

#include "core/saves/load_resources.h"
#include "core/saves/save_folder_fixture.h"
#include "core/saves/session_data.h"
#include "inventory/item_slot.h"
#include "model/items/equipable_modifier.h"
#include "model/items/item.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"

#include <functional>
#include <memory>
#include <string>

namespace greyfen {

/// Descriptions composed without a text table, so that every label reads as its key.
class DescriptionTest : public SaveFolderTest {
protected:
    ~DescriptionTest() override { PlayerStats::ResetInstance(); }

    /// The local player's stat block, built from a record of the given numbers.
    PlayerStats& Player(const std::function<void(SessionData&)>& fill) {
        auto record = std::make_shared<SessionData>(Named("Reader"));
        fill(*record);
        LoadResources::SetCurrentSessionData(record);
        auto& stats = scene_->CreateObject("Player").AddComponent<PlayerStats>();
        stats.Init(nullptr);
        return stats;
    }

    static EquipableModifier Mod(StatType statType, float baseValue,
                                 StatsSystem::StatModType type = StatsSystem::StatModType::Flat) {
        EquipableModifier mod;
        mod.statType = statType;
        mod.modifier = std::make_shared<StatsSystem::StatModifier>(baseValue, type);
        return mod;
    }

    /// A slot of a loot box (so that placing the item reports nothing) holding the item.
    ItemSlot& Holding(std::shared_ptr<Item> item, int amount = 1) {
        slot_.ItemSlotType = ItemSlotType::dropContainer;
        slot_.SetItem(std::move(item));
        slot_.SetAmount(amount);
        return slot_;
    }

    struct Columns {
        std::string labels;
        std::string values;
    };
    static Columns Of(const Item& item) { return {item.itemDescription, item.itemDescriptionValues}; }

    ItemSlot slot_;
};

}  // namespace greyfen
