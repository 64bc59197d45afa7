#pragma once

#include "engine/scene/component.h"
#include "model/items/rarity_config.h"
#include "model/stats/attribute.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"

#include <memory>
#include <string>

namespace greyfen {

/// The stat block that the player and the NPCs share: a name, a level, health, sight, regeneration and speed.
class BaseStats : public engine::Component {
public:
    ~BaseStats() override = default;

    /// Authored; used by NPC stat blocks.
    bool IsRandomLevel = false;
    /// Used by NPC stat blocks.
    RarityConfig::RarityType Rarity = RarityConfig::RarityType::Common;

    virtual std::string Name() const = 0;
    virtual void SetName(std::string name) = 0;
    /// The "Level" attribute; base 1 when created.
    virtual std::shared_ptr<StatsSystem::Attribute> Level() const { return level_; }
    virtual void SetLevel(std::shared_ptr<StatsSystem::Attribute> level) { level_ = std::move(level); }
    /// These are present once the block has been built.
    virtual StatsSystem::Requirement* Health() const = 0;
    virtual StatsSystem::FormulaStat* SeeDistance() const = 0;
    virtual StatsSystem::FormulaStat* Regeneration() const = 0;
    virtual StatsSystem::FormulaStat* MoveSpeed() const = 0;

protected:
    BaseStats() : level_(std::make_shared<StatsSystem::Attribute>("Level", 1)) {}

private:
    std::shared_ptr<StatsSystem::Attribute> level_;
};

}  // namespace greyfen
