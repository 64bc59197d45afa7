#pragma once

#include "engine/assets/data_asset.h"
#include "quests/fractions/fraction_relations.h"

#include <string>
#include <vector>

namespace greyfen {

/// A faction that units belong to, authored under "configs/fractions/" in a file named like the faction. Its
/// relations say whom it takes for an enemy; they need not be symmetric. Factions are matched by name only.
class Fraction final : public engine::DataAsset {
public:
    static void Describe(engine::RecordSchema<Fraction>& schema) {
        schema.Optional("fractionName", &Fraction::fractionName);
        schema.Optional("relations", &Fraction::relations);
        schema.Optional("FractionID", &Fraction::FractionID);
        schema.Optional("FactionHealthCoeficient", &Fraction::FactionHealthCoeficient);
    }

    /// A faction authored without a name takes that of its file.
    void OnLoaded() override;

    /// The relation value towards the other faction; 0 when none names it. An empty list is first filled
    /// from the relations loaded at start and kept.
    int GetRelationPointsForFraction(const Fraction& fraction) const;
    /// Whether this faction takes the other for an enemy: its relation towards it is below 0.
    bool IsEnemy(const Fraction& fraction) const;
    /// The hostile relations (value below 0), most hostile first, as a new list; fills an empty relation
    /// list first, as the look-up does. The faction's own list keeps its order.
    std::vector<FractionRelations> GetEnemyFractionsListByPriority() const;

    std::string fractionName;
    /// The one part of a faction that changes in play: the start-up load replaces it with the relation file's
    /// entry, and an empty list is filled on first use. It is kept for the run.
    mutable std::vector<FractionRelations> relations;
    /// Carried for the relation file's sake; nothing in the game reads them.
    std::string FractionID;
    float FactionHealthCoeficient = 1.0F;

private:
    void FillEmptyRelations() const;
};

/// A second faction record of the authored data; nothing in the game reads it.
class FractionType final : public engine::DataAsset {
public:
    static void Describe(engine::RecordSchema<FractionType>& schema) {
        schema.Optional("GUID", &FractionType::GUID);
        schema.Optional("FractionName", &FractionType::FractionName);
    }

    std::string GUID;
    std::string FractionName;
};

}  // namespace greyfen
