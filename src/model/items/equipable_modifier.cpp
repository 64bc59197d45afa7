/*
 * Connects a modifier to the stat of the local player that it acts on. Stat and
 * OnCharacterStatsLoaded fetch the current stat block and pass it to Resolve, which maps statType
 * to a pointer into that block. Copying duplicates the modifier object, because stats add and
 * remove modifiers by identity and two owners must not share one.
 */
#include "model/items/equipable_modifier.h"

#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"

#include <stdexcept>
#include <string>

namespace greyfen {
namespace {

// Each call makes a new object, so default-made entries never share a modifier.
StatsSystem::StatModifierPtr DefaultModifier() {
    return std::make_shared<StatsSystem::StatModifier>(10.0f, StatsSystem::StatModType::Flat, 1);
}

// The null check comes first because the address of a member may only be taken on an existing
// object.
template <class T>
StatsSystem::ModifiableStat* Maximum(const std::unique_ptr<T>& stat) {
    return stat ? &stat->maxValue : nullptr;
}

StatsSystem::ModifiableStat* NeedMaximum(StatsSystem::Requirement* need) { return need ? &need->maxValue() : nullptr; }

}  // namespace

EquipableModifier::EquipableModifier() : modifier(DefaultModifier()) {}

// playerStats is not taken over: the copy starts with null and finds the stat block when asked.
EquipableModifier::EquipableModifier(const EquipableModifier& other)
    : statType(other.statType), modifier(StatsSystem::CopyOf(other.modifier)) {}

EquipableModifier& EquipableModifier::operator=(const EquipableModifier& other) {
    // Assigning to itself must keep the modifier object: a copy in its place would no longer be
    // the one a stat holds, and could not be removed from it.
    if (this == &other) return *this;
    statType = other.statType;
    modifier = StatsSystem::CopyOf(other.modifier);
    playerStats = nullptr;
    return *this;
}

EquipableModifier::~EquipableModifier() = default;

StatsSystem::ModifiableStat* EquipableModifier::Stat() { return OnCharacterStatsLoaded(); }

StatsSystem::ModifiableStat* EquipableModifier::OnCharacterStatsLoaded() {
    // The instance is fetched on each call, so a replaced stat block is picked up and no old
    // pointer is used.
    playerStats = PlayerStats::Instance();
    if (!playerStats) {
        // The range is checked even without a stat block, so that a bad value never passes unnoticed.
        if (static_cast<int>(statType) < 0 || static_cast<int>(statType) > 32)
            throw std::out_of_range("statType " + std::to_string(static_cast<int>(statType)));
        return nullptr;
    }
    return Resolve(statType, *playerStats);
}

// The result points into the stat block, which keeps ownership, so it must not be kept longer than
// the block. It can be null when the block lacks that stat. For needs, weight and skills it is the
// maximum that is returned, so a modifier there moves the limit and not the current amount.
StatsSystem::ModifiableStat* EquipableModifier::Resolve(StatType statType, PlayerStats& stats) {
    switch (statType) {
        case StatType::PhysArmor:
            return stats.physArmor.get();
        case StatType::RadArmor:
            return stats.radArmor.get();
        case StatType::ChemicalArmor:
            return stats.chemicalArmor.get();
        case StatType::PsiArmor:
            return stats.psiArmor.get();
        case StatType::Stealth:
            return stats.stealth.get();
        case StatType::Regeneration:
            return stats.Regeneration();
        case StatType::MoveSpeed:
            return stats.MoveSpeed();
        case StatType::SeeDistance:
            return stats.SeeDistance();
        case StatType::MaxHealth:
            return NeedMaximum(stats.Health());
        case StatType::MaxHunger:
            return NeedMaximum(stats.hunger.get());
        case StatType::Thirst:
            return NeedMaximum(stats.thirst.get());
        case StatType::Radiation:
            return stats.RadiationLevel();
        case StatType::Energy:
            return NeedMaximum(stats.stamina.get());
        // Despite the plain name of the enumerator, this is the maximum of the weight stat.
        case StatType::Weight:
            return Maximum(stats.weight);
        case StatType::GravArmor:
            return stats.gravArmor.get();
        case StatType::FireArmor:
            return stats.fireArmor.get();
        case StatType::FrostArmor:
            return stats.frostArmor.get();
        case StatType::ElectricArmor:
            return stats.electricArmor.get();
        case StatType::RoentgenPerTick:
            return stats.roentgenPerTick.get();
        case StatType::Vitality:
            return stats.vitality.get();
        case StatType::Intelligence:
            return stats.intelligence.get();
        case StatType::Agility:
            return stats.agility.get();
        case StatType::Strength:
            return stats.strength.get();
        case StatType::Luck:
            return stats.luck.get();
        case StatType::MaxAutomatic:
            return Maximum(stats.automatic);
        case StatType::MaxSniper:
            return Maximum(stats.sniperRifle);
        case StatType::MaxShotgun:
            return Maximum(stats.shotgun);
        case StatType::MaxPistol:
            return Maximum(stats.pistol);
        case StatType::MaxExplosive:
            return Maximum(stats.explosion);
        case StatType::MaxTrade:
            return Maximum(stats.trade);
        case StatType::MaxCraft:
            return Maximum(stats.craft);
        case StatType::MaxMedicine:
            return Maximum(stats.medicine);
        case StatType::MaxMelee:
            return Maximum(stats.melee);
    }
    // The switch has no default, so a number that matches no enumerator ends up here instead of
    // quietly resolving to null.
    throw std::out_of_range("statType " + std::to_string(static_cast<int>(statType)));
}

// playerStats stays out of the record because it is looked up while the game runs.
void EquipableModifier::Describe(engine::RecordSchema<EquipableModifier>& schema) {
    schema.Optional("statType", &EquipableModifier::statType);
    schema.Optional("modifier", &EquipableModifier::modifier);
}

}  // namespace greyfen
