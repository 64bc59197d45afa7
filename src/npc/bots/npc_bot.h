#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <memory>

namespace greyfen {

class Humanoid;
class NPCEquipment;
class NPCStats;
class Weapon;

/// Turns an armed bot's weapon into its fighting values (attack distance by weapon kind and time of day,
/// damage, shots per burst, accuracy by day and night, physical armour) and shows the weapon in its hands.
class NPCBot : public engine::Component {
public:
    static void Describe(engine::Schema<NPCBot>& schema);

    /// Authored addition to the attack distance.
    float rangeBoost = 0;
    float AttackDistance = 1;
    std::shared_ptr<Weapon> CurrentWeapon;
    float nightTimeAccuracyCoeficient = 0.8f;
    /// Base accuracy in percent.
    float Accuracy = 70;
    float CurrentAccuracy = 70;
    float AccuracyDaytimeCoefficient = 1;
    int ShotsInAttack = 1;
    engine::Ref<NPCStats> npcStats;
    engine::Ref<NPCEquipment> npcEquipment;
    engine::Ref<Humanoid> humanoid;
};

}  // namespace greyfen
