#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
struct Template;
}  // namespace engine

namespace greyfen {

class BotWeaponController;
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
    engine::Ref<BotWeaponController> weaponController;
    /// The rigs of the hands.
    std::vector<std::shared_ptr<const engine::Template>> weaponPrefabs;
    engine::Ref<engine::Animator> animator;

    /// The hands take the weapon's rig, and the animator learns how the weapon is held.
    void SetWeaponPrefab(const std::shared_ptr<Weapon>& currentWeapon);
    void SetNPCDamage();
    void SetFireType();
    void SetPhysArmor();
    void SetAccuracyDayCoeficient();
    void SetAccuracyNightCoeficient();
    /// Takes up the equipment's weapon: the hands, the attack distance, damage, shots, accuracy and armour.
    /// At start, and again when the equipment's outfit is replaced.
    void TakeUpWeapon();

    /// Shots per burst of a weapon kind; the melee kind keeps the current number.
    static int ShotsOf(int weaponType, int current);
    /// The animator's "handsCountOnWeapon" of a weapon.
    static int HandsCountOf(const Weapon& weapon);
    /// The attack distance and the new see distance, by weapon and time of day.
    struct Reach {
        float attackDistance;
        float seeDistance;
    };
    static Reach ReachOf(float weaponRange, float boost, float seeDistance, bool melee, bool night);
    /// Whether the game clock's hour is night (before 6 or after 18); without a clock it is day.
    static bool IsNight();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace greyfen
