#pragma once

#include "engine/scene/schema.h"
#include "model/stats/modifiable_stat.h"
#include "player/stats/base_stats.h"

#include <memory>
#include <string>

namespace greyfen {

class Weapon;

/// The stat block of a non-player unit: its name, level, health, sight, regeneration and speed, and its
/// physical armour, which lessens every hit. The creatures' own figures come with them.
class NPCStats : public BaseStats {
public:
    /// Base of the move speed.
    float speed = 3;
    /// Base of the see distance.
    float range = 20;
    /// The level to build the stats with; 0 rolls one from 1 to 14.
    int level = 1;
    /// Health regained each second.
    float RegenValue = 0;
    /// Distance within which the state machines attack.
    float AttackDistance = 5.5f;
    /// Damage of the NPC's own attacks.
    float Damage = 40;
    /// Shots per attack burst of an armed bot.
    int ShotsInAttack = 1;
    /// Maximum health of beasts and zombies (the factories overwrite it).
    float health = 30;

    std::unique_ptr<StatsSystem::ModifiableStat> physArmor;

    /// The maximum health of a plain NPC.
    static constexpr float kHumanHealth = 95;

    /// Builds the level, name, see distance, regeneration, move speed and health.
    void Init(std::string name);
    /// The armed bot's values from the weapon it takes up: the attack distance, and with it the range and,
    /// for a weapon that is not melee, the see distance.
    void SetAttackDistance(float value, const Weapon* weapon);
    void SetDamage(float damage) { Damage = damage; }
    void SetShotsNumberInAttack(int value) { ShotsInAttack = value; }
    /// Replaces the health need (the training dummy gives itself its own).
    void SetHealth(std::unique_ptr<StatsSystem::FormulaStat> maximum, std::unique_ptr<StatsSystem::Requirement> need);

    std::string Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    StatsSystem::Requirement* Health() const override { return health_.get(); }
    StatsSystem::FormulaStat* SeeDistance() const override { return seeDistance_.get(); }
    StatsSystem::FormulaStat* Regeneration() const override { return regeneration_.get(); }
    StatsSystem::FormulaStat* MoveSpeed() const override { return moveSpeed_.get(); }

    static void Describe(engine::Schema<NPCStats>& schema);

    NPCStats();
    ~NPCStats() override;

private:
    std::string name_;
    std::unique_ptr<StatsSystem::FormulaStat> seeDistance_, regeneration_, moveSpeed_, healthMax_;
    std::unique_ptr<StatsSystem::Requirement> health_;
};

}  // namespace greyfen
