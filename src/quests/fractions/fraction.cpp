/*
 * Answers how one faction stands towards another. The point look-up and the enemy list both fill
 * an empty relation list before reading it, and the enemy test goes through the look-up.
 */
#include "quests/fractions/fraction.h"

#include "core/saves/load_resources.h"

#include <algorithm>
#include <filesystem>

namespace greyfen {

void Fraction::OnLoaded() {
    if (fractionName.empty()) fractionName = std::filesystem::path(AssetPath()).stem().string();
}

// The list is mutable, so const queries can fill it; if the loader gives nothing, the next query
// asks again.
void Fraction::FillEmptyRelations() const {
    if (relations.empty()) relations = LoadResources::GetRelationsForFraction(*this);
}

int Fraction::GetRelationPointsForFraction(const Fraction& fraction) const {
    FillEmptyRelations();
    // The first entry with the name wins over later duplicates.
    for (const auto& relation : relations)
        if (relation.fractionName == fraction.fractionName) return relation.relationValue;
    return 0;
}

bool Fraction::IsEnemy(const Fraction& fraction) const { return GetRelationPointsForFraction(fraction) < 0; }

std::vector<FractionRelations> Fraction::GetEnemyFractionsListByPriority() const {
    FillEmptyRelations();
    std::vector<FractionRelations> enemies;
    std::copy_if(relations.begin(), relations.end(), std::back_inserter(enemies),
                 [](const FractionRelations& relation) { return relation.relationValue < 0; });
    // Ascending values put -50 before -10; equal values keep their list order.
    std::stable_sort(enemies.begin(), enemies.end(), [](const FractionRelations& a, const FractionRelations& b) {
        return a.relationValue < b.relationValue;
    });
    return enemies;
}

}  // namespace greyfen
