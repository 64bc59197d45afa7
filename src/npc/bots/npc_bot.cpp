/*
 * Turns the weapon an NPC carries into its fighting values. TakeUpWeapon picks the weapon, puts
 * its rig into the hands and derives reach, damage, shots per attack, accuracy and armour from the
 * equipment, writing to NPCStats where there is one. It runs at the start and again on
 * OnOutfitSynced. Between those runs the day and night events switch CurrentAccuracy, which
 * ShootingAttack reads for each shot.
 */
#include "npc/bots/npc_bot.h"

#include "core/events/global_events.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "inventory/containers/player_container.h"
#include "model/items/equipable_modifier.h"
#include "model/items/item_enums.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "model/stats/formula_stat.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "npc/bodies/humanoid.h"
#include "npc/bots/bot_weapon_controller.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/weapon_views/weapon_prefab.h"
#include "world/time/game_time.h"

namespace greyfen {

void NPCBot::Describe(engine::Schema<NPCBot>& schema) {
    schema.Optional("rangeBoost", &NPCBot::rangeBoost);
    schema.Optional("weaponController", &NPCBot::weaponController);
    schema.Optional("animator", &NPCBot::animator);
}

void NPCBot::OnEnable() {
    GlobalEvents::OnDayTime.Add(this, &NPCBot::SetAccuracyDayCoeficient);
    GlobalEvents::OnNightTime.Add(this, &NPCBot::SetAccuracyNightCoeficient);
    CurrentAccuracy = Accuracy;
}

// Removes exactly what OnEnable added, so a disabled bot gets no more of these events.
void NPCBot::OnDisable() {
    GlobalEvents::OnDayTime.Remove(this, &NPCBot::SetAccuracyDayCoeficient);
    GlobalEvents::OnNightTime.Remove(this, &NPCBot::SetAccuracyNightCoeficient);
}

void NPCBot::SetAccuracyDayCoeficient() { CurrentAccuracy = Accuracy; }

// Starts from Accuracy, not from CurrentAccuracy, so a repeated event does not lower it twice.
void NPCBot::SetAccuracyNightCoeficient() { CurrentAccuracy = Accuracy * nightTimeAccuracyCoeficient; }

bool NPCBot::IsNight() { return GameTime::HourIsNight(); }

int NPCBot::ShotsOf(int weaponType, int current) {
    switch (static_cast<WeaponType>(weaponType)) {
        case WeaponType::Automatic:
            return 3;
        case WeaponType::Melee:
            return current;
        default:
            return 1;
    }
}

// The result is a value for the animator, not a literal number of hands: melee gives 3 for a main
// weapon and 4 for others, while ranged gives 2 for main, 1 for additive and 0 for a type that is
// neither.
int NPCBot::HandsCountOf(const Weapon& weapon) {
    const bool melee = weapon.WeaponType == WeaponType::Melee;
    if (dynamic_cast<const MainWeapon*>(&weapon)) return melee ? 3 : 2;
    if (dynamic_cast<const AdditiveWeapon*>(&weapon)) return melee ? 4 : 1;
    return melee ? 4 : 0;
}

NPCBot::Reach NPCBot::ReachOf(float weaponRange, float boost, float seeDistance, bool melee, bool night) {
    // The boost is added after the range is scaled. Range 10 without boost and a see distance of 5
    // give a ranged weapon 10 * 1.8 * 1.8 = 32.4 by day, with sight 32.4 / 1.5 + 5 = 26.6; at
    // night they give 25.2 and 17.6. Melee uses 1.4 at any hour, so range 2 gives 5.04, halved to
    // 2.52.
    const float reach = boost + weaponRange * 1.8f * (night || melee ? 1.4f : 1.8f);
    if (melee) return {reach * 0.5f, seeDistance + (night ? 3.0f : 1.0f)};
    return {reach, night ? reach * 0.5f + seeDistance : reach / 1.5f + seeDistance};
}

void NPCBot::Start() {
    npcStats = Owner().GetComponent<NPCStats>();
    npcEquipment = Owner().GetComponent<NPCEquipment>();
    humanoid = Owner().GetComponent<Humanoid>();
    if (weaponController) weaponPrefabs = weaponController->weaponPrefabs;
    const NPC* unit = Owner().GetComponent<NPC>();
    // A body that came dead (a joiner's copy of an earlier kill) stays loot and out of the targets.
    const bool dead = unit && unit->IsDead;
    if (!dead)
        if (auto* body = Owner().GetComponent<PlayerContainer>()) body->SetNotInterractable(true);
    TakeUpWeapon();
    // The master's outfit may come after the start: the bot then takes up the weapon it really carries.
    if (NPCEquipment* equipment = npcEquipment.Get()) equipment->OnOutfitSynced.Add(this, &NPCBot::TakeUpWeapon);
    if (auto* unitToTarget = Owner().GetComponent<NPC>(); unitToTarget && !dead) unitToTarget->isTargeted = true;
}

void NPCBot::TakeUpWeapon() {
    CurrentWeapon = nullptr;
    if (const NPCEquipment* equipment = npcEquipment.Get()) {
        CurrentWeapon = equipment->Weapon;
        // An authored bot without an outfit field fights with the first weapon it carries.
        for (const auto& item : equipment->NpcItems) {
            // The outfit's own weapon wins; the cast gives null for other items, so the search
            // runs on to the first weapon.
            if (CurrentWeapon) break;
            CurrentWeapon = std::dynamic_pointer_cast<Weapon>(item);
        }
    }
    SetWeaponPrefab(CurrentWeapon);
    if (CurrentWeapon && npcStats) {
        const Weapon& weapon = *CurrentWeapon;
        const bool melee = weapon.WeaponType == WeaponType::Melee;
        StatsSystem::FormulaStat* see = npcStats->SeeDistance();
        const Reach reach = ReachOf(weapon.RangeStat ? weapon.RangeStat->Value() : 0, rangeBoost,
                                    see ? see->Value() : 0, melee, IsNight());
        AttackDistance = reach.attackDistance;
        if (see) see->SetBaseValue(reach.seeDistance);
        npcStats->SetAttackDistance(AttackDistance, CurrentWeapon.get());
    }
    SetNPCDamage();
    SetFireType();
    if (CurrentWeapon) {
        Accuracy = CurrentWeapon->hitPercent;
        CurrentAccuracy = CurrentWeapon->hitPercent;
    }
    SetPhysArmor();
}

void NPCBot::SetWeaponPrefab(const std::shared_ptr<Weapon>& currentWeapon) {
    if (!currentWeapon) return;
    // Set before the rig is looked up, so the animator follows the weapon even when no rig exists
    // for it.
    if (engine::Animator* hands = animator.Get()) hands->SetInt("handsCountOnWeapon", HandsCountOf(*currentWeapon));
    BotWeaponController* controller = weaponController.Get();
    if (!controller) return;
    const auto rig = controller->FindRig(currentWeapon->itemName);
    if (!rig) return;  // no rig for this weapon: the hands stay as they are
    // The rig's weapon, not the carried one, decides the sight and launcher. The shared pointer is
    // a temporary that lives until this statement ends, long enough for the raw pointer passed
    // here.
    controller->SwapCurrentWeapon(rig, controller->RigWeapon(*rig).get());
}

void NPCBot::SetNPCDamage() {
    if (npcStats && CurrentWeapon) npcStats->SetDamage(CurrentWeapon->damage);
}

void NPCBot::SetFireType() {
    if (CurrentWeapon) ShotsInAttack = ShotsOf(static_cast<int>(CurrentWeapon->WeaponType), ShotsInAttack);
    if (npcStats) npcStats->SetShotsNumberInAttack(ShotsInAttack);
}

void NPCBot::SetPhysArmor() {
    if (!npcStats || !npcStats->physArmor || !npcEquipment) return;
    float armour = 0;
    for (const auto& item : npcEquipment->NpcItems)
        if (const auto* wearable = dynamic_cast<const WearableItem*>(item.get()))
            for (const EquipableModifier& mod : wearable->additiveMods)
                if (mod.statType == StatType::PhysArmor && mod.modifier) armour += mod.modifier->BaseValue;
    // The sum replaces the base value, so another outfit sync does not add it twice: modifiers of
    // 5 and 3 give 8, and no armour gives 0.
    npcStats->physArmor->SetBaseValue(armour);
}

}  // namespace greyfen
