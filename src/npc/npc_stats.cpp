#include "npc/npc_stats.h"

#include "core/helpers/dice.h"
#include "engine/render/color.h"
#include "model/items/weapon.h"

namespace greyfen {

NPCStats::NPCStats() = default;

// The needs go before the maxima they follow.
NPCStats::~NPCStats() { health_.reset(); }

void NPCStats::Describe(engine::Schema<NPCStats>& schema) {
    schema.Optional("speed", &NPCStats::speed);
    schema.Optional("range", &NPCStats::range);
    schema.Optional("level", &NPCStats::level);
    schema.Optional("RegenValue", &NPCStats::RegenValue);
    schema.Optional("AttackDistance", &NPCStats::AttackDistance);
    schema.Optional("Damage", &NPCStats::Damage);
    schema.Optional("ShotsInAttack", &NPCStats::ShotsInAttack);
    schema.Optional("health", &NPCStats::health);
}

void NPCStats::Init(std::string name) {
    if (level == 0) level = Dice::Rnd(1, 15);
    SetLevel(std::make_shared<StatsSystem::Attribute>("Level", level));
    StatsSystem::Attribute* levelStat = Level().get();
    name_ = std::move(name);
    seeDistance_ = std::make_unique<StatsSystem::FormulaStat>(
        "Vision", range, [levelStat, this] { return levelStat->Value() + range; }, std::initializer_list{levelStat});
    regeneration_ = std::make_unique<StatsSystem::FormulaStat>(
        "Regeneration", levelStat->Value(), [levelStat] { return levelStat->Value(); },
        std::initializer_list{levelStat});
    moveSpeed_ = std::make_unique<StatsSystem::FormulaStat>(
        "Speed", speed, [levelStat] { return 2 * levelStat->Value(); }, std::initializer_list{levelStat});
    auto maximum =
        std::make_unique<StatsSystem::FormulaStat>([] { return kHumanHealth; }, std::initializer_list{levelStat});
    auto need = std::make_unique<StatsSystem::Requirement>("Health", engine::Color{1, 0, 0, 1}, *maximum, nullptr);
    SetHealth(std::move(maximum), std::move(need));
    if (!physArmor) physArmor = std::make_unique<StatsSystem::ModifiableStat>("PhysArmor", 0.0f);
}

void NPCStats::SetAttackDistance(float value, const Weapon* weapon) {
    AttackDistance = value;
    range = value + 2;
    if (weapon && weapon->WeaponType == ::greyfen::WeaponType::Melee) return;
    StatsSystem::Attribute* levelStat = Level().get();
    if (!levelStat) return;
    seeDistance_ = std::make_unique<StatsSystem::FormulaStat>(
        "Vision", value + 2, [levelStat, this] { return levelStat->Value() + range; },
        std::initializer_list{levelStat});
}

void NPCStats::SetHealth(std::unique_ptr<StatsSystem::FormulaStat> maximum,
                         std::unique_ptr<StatsSystem::Requirement> need) {
    health_ = std::move(need);
    healthMax_ = std::move(maximum);
}

}  // namespace greyfen
