#pragma once

#include "engine/scene/event.h"
#include "engine/scene/schema.h"
#include "model/stats/limited_stat.h"
#include "model/stats/modifiable_stat.h"
#include "player/stats/base_stats.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class UiText;
}

namespace greyfen {

class EntityEnemyObserve;
class Weapon;

/// The stat block of a non-player unit: its name, level, health, sight, regeneration and speed, its combat
/// figures, the health it regains each second, the level label over its head, and a full set of player-like
/// attributes, skills, armours and needs. The physical armour lessens every hit.
class NPCStats : public BaseStats {
public:
    /// Base of the move speed.
    float speed = 3;
    /// Base of the see distance; the attack distance + 2 once a bot takes up a weapon.
    float range = 20;
    /// The level to build the stats with; 0 rolls one from 1 to 14.
    int level = 1;
    /// Found on the same object when the block starts.
    engine::Ref<EntityEnemyObserve> entityEnemyObserve;

    std::unique_ptr<StatsSystem::Attribute> vitality, agility, strength, intelligence, luck, perception;
    std::unique_ptr<StatsSystem::LimitedStat> pistol, automatic, shotgun, sniperRifle, melee, explosion, medicine,
        craft, trade, weight;
    std::unique_ptr<StatsSystem::FormulaStat> stealth;
    std::unique_ptr<StatsSystem::ModifiableStat> physArmor, radArmor, chemicalArmor, psiArmor, electricArmor,
        frostArmor, vortexArmor;
    /// Never ticked for NPCs.
    std::unique_ptr<StatsSystem::Requirement> hunger, thirst, stamina;

    /// Distance within which the state machines attack.
    float AttackDistance = 5.5f;
    /// Damage of the NPC's own attacks.
    float Damage = 40;
    /// Shots per attack burst of an armed bot.
    int ShotsInAttack = 1;
    /// Maximum health of beasts and zombies (the factories overwrite it).
    float health = 30;
    /// The level label over the NPC.
    engine::Ref<engine::UiText> levelText;
    /// Health regained every second.
    float RegenValue = 0;

    /// The maximum health of an NPC that is neither a beast nor a zombie.
    static constexpr float kHumanHealth = 95;
    /// An armed bot's see distance at night, against its base.
    static constexpr float kNightSight = 0.8f;

    /// Builds the level, name, see distance, regeneration, move speed, health and level label.
    void Init(std::string name);
    /// The boss variant: health and damage fixed by the caller; the level is the caller's to set.
    void InitBoss(std::string name, int lvl, int health, int damage);
    /// Builds the attributes, skills, armours, needs and stealth.
    void InitializeStats();
    /// Whether `Init` (or `InitBoss`) has built the block.
    bool IsBuilt() const { return health_ != nullptr; }

    /// The armed bot's values from the weapon it takes up: the attack distance, and with it the range and,
    /// for a weapon that is not melee, the see distance.
    void SetAttackDistance(float value, const Weapon* weapon);
    void SetDamage(float damage) { Damage = damage; }
    void SetShotsNumberInAttack(int value) { ShotsInAttack = value; }
    /// Raised when the block replaces its health need (at its online start among others): whoever follows
    /// the old one binds to the new one.
    engine::Event<NPCStats&> OnHealthReplaced;
    /// Gives the block a health need of the caller's (the training dummy's own): the online start keeps it.
    void SetHealth(std::unique_ptr<StatsSystem::FormulaStat> maximum, std::unique_ptr<StatsSystem::Requirement> need);

    /// Handlers of the day and night events: only an armed bot's sight changes.
    void SetSeeDistanceAtNight();
    void SetSeeDistanceAtDay();

    std::string Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    StatsSystem::Requirement* Health() const override { return health_.get(); }
    StatsSystem::FormulaStat* SeeDistance() const override { return seeDistance_.get(); }
    StatsSystem::FormulaStat* Regeneration() const override { return regeneration_.get(); }
    StatsSystem::FormulaStat* MoveSpeed() const override { return moveSpeed_.get(); }

    /// Each call builds a new list; empty entries are those not yet built.
    std::vector<StatsSystem::Attribute*> Attributes() const;
    std::vector<StatsSystem::ModifiableStat*> ModifiableStats() const;
    std::vector<StatsSystem::LimitedStat*> LimitedStats() const;
    std::vector<StatsSystem::FormulaStat*> FormulaStats() const;
    std::vector<StatsSystem::Requirement*> Requirements() const;

    static void Describe(engine::Schema<NPCStats>& schema);

    NPCStats();
    ~NPCStats() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The body kind that decides the health's maximum.
    enum class Kind { beast, zombie, other };
    Kind KindOfBody() const;
    /// See distance, regeneration and move speed, following the current level.
    void BuildDerived();
    /// The health need with a maximum following the current level: the `health` field or a constant.
    void BuildHealth(bool fromField, float constant = kHumanHealth);
    /// A new level attribute of base `level`, which the stats built before do not follow.
    void ReplaceLevel();
    void ShowLevel(int shown);
    /// The online start: the derived stats rebuilt on the level that "InitOnline" set.
    void RebuildOnline();
    /// Replaces the health need and tells the listeners.
    void ReplaceHealth(std::unique_ptr<StatsSystem::FormulaStat> maximum,
                       std::unique_ptr<StatsSystem::Requirement> need);

    std::string name_;
    std::unique_ptr<StatsSystem::FormulaStat> seeDistance_, regeneration_, moveSpeed_, healthMax_;
    std::unique_ptr<StatsSystem::FormulaStat> hungerMax_, thirstMax_, staminaMax_, weightMax_;
    std::unique_ptr<StatsSystem::Requirement> health_;
    /// The health need came from outside the block.
    bool healthGiven_ = false;
};

}  // namespace greyfen
