#pragma once

#include "engine/assets/record_schema.h"
#include "model/items/item_enums.h"

#include <memory>

namespace greyfen {

class PlayerStats;

namespace StatsSystem {
class ModifiableStat;
class StatModifier;
}  // namespace StatsSystem

/// One modifier of a worn item, a buff, an effect or a magazine: which stat of the local player it acts on,
/// and what it adds there. Authored as {"statType": "PhysArmor", "modifier": {"BaseValue": 10, "Type": "Flat",
/// "Order": 1}}.
class EquipableModifier {
public:
    /// PhysArmor with a new flat modifier of 10, order 1.
    EquipableModifier();
    /// A copy holds a new modifier object with the same BaseValue, CurrentValue, Type and Order, and no source.
    EquipableModifier(const EquipableModifier& other);
    EquipableModifier& operator=(const EquipableModifier& other);
    EquipableModifier(EquipableModifier&&) noexcept = default;
    EquipableModifier& operator=(EquipableModifier&&) noexcept = default;
    ~EquipableModifier();

    StatType statType = StatType::PhysArmor;
    /// Shared by identity: the same object is added to the stat and removed from it again.
    std::shared_ptr<StatsSystem::StatModifier> modifier;

    /// The stat of the local player's stat block that statType names, resolved again on every read; nullptr
    /// while there is no stat block. A statType outside the list throws std::out_of_range.
    StatsSystem::ModifiableStat* Stat();
    StatsSystem::ModifiableStat* OnCharacterStatsLoaded();

    /// The same resolution in a given stat block.
    static StatsSystem::ModifiableStat* Resolve(StatType statType, PlayerStats& stats);

    static void Describe(engine::RecordSchema<EquipableModifier>& schema);

private:
    PlayerStats* playerStats = nullptr;
};

}  // namespace greyfen
