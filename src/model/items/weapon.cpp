/*
 * Runs a weapon in play: its links to the button and swap events, its ammo count, and the
 * handling, accuracy, range, weight and prices that follow from its modules. Enable makes the
 * three stats from base values and subscribes a copy to the buttons. ApplyModules rebuilds stats,
 * weight and prices from the base plus the modules, and has to run again after a module changes.
 * Use and Reload pass the work to the shooting part of an active tool. Disable ends the
 * subscriptions, and both Destroy and the destructor call it.
 */
#include "model/items/weapon.h"

#include "core/events/global_events.h"
#include "core/sound/sound_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "inventory/base_item_slot.h"
#include "inventory/character_inventory.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/ammo.h"
#include "model/items/detector.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/stats/modifiable_stat.h"
#include "player/character/character.h"
#include "player/combat/active_tool.h"
#include "player/combat/weapon_shoot.h"
#include "player/spawn/player_factory.h"

namespace greyfen {

// The list is written by hand, so a new field has to be added here or copies lose it. The three
// stats and the listener flags are left out: a copy gets its stats from its own Enable and
// subscribes for itself.
Weapon::Weapon(const Weapon& other)
    : Tool(other),
      BaseWeight(other.BaseWeight),
      BaseBuyPrice(other.BaseBuyPrice),
      BaseSellPrice(other.BaseSellPrice),
      DefaultSprite(other.DefaultSprite),
      Sight(other.Sight),
      CurrentSightWeaponSprite(other.CurrentSightWeaponSprite),
      Launcher(other.Launcher),
      CurrentLauncherWeaponSprite(other.CurrentLauncherWeaponSprite),
      Silencer(other.Silencer),
      ActiveModules(other.ActiveModules),
      WeaponType(other.WeaponType),
      RequiredSkill(other.RequiredSkill),
      delayBetweenShots(other.delayBetweenShots),
      damage(other.damage),
      hitPercent(other.hitPercent),
      currentHitPercent(other.currentHitPercent),
      ammoType(other.ammoType),
      Ammo(other.Ammo),
      WeaponRange(other.WeaponRange),
      ShootSound(other.ShootSound),
      IsShooting(other.IsShooting),
      missPercent(other.missPercent),
      TimeToRecoverAccuracy(other.TimeToRecoverAccuracy),
      BaseHandling(other.BaseHandling),
      ShotForce(other.ShotForce),
      FireRate(other.FireRate),
      backwardWalkingCoefficient(other.backwardWalkingCoefficient),
      IsSilent(other.IsSilent),
      DamageDelay(other.DamageDelay) {}  // the swap lock is the source's own state: a copy starts free

// The events were given this object's address, so the subscriptions must end before the object
// does.
Weapon::~Weapon() { Disable(); }

// Brings the weapon to its base state. The stats are replaced by new ones without modifiers, so
// the modules count again only after ApplyModules.
void Weapon::Enable() {
    currentHitPercent = hitPercent;
    // The two shares add up to 100: a hitPercent of 70 leaves a missPercent of 30.
    missPercent = 100 - hitPercent;
    // Templates are never in play: only copies hear the buttons.
    if (IsCopy() && !listensToEvents) {
        GlobalEvents::OnFireButtonUp.Add(this, &Weapon::OnButtonUp);
        GlobalEvents::OnToolInteractionButtonDown.Add(this, &Weapon::Reload);
        // Enable can run more than once, also from ApplyModules; the flag keeps a second run from
        // subscribing again.
        listensToEvents = true;
    }
    Accuracy = std::make_shared<StatsSystem::ModifiableStat>("Accuracy", hitPercent);
    HandlingStat = std::make_shared<StatsSystem::ModifiableStat>("Handling", static_cast<float>(BaseHandling));
    RangeStat = std::make_shared<StatsSystem::ModifiableStat>("Range", WeaponRange);
}

// Each group of subscriptions has its own flag, so repeated calls do no harm, as when Destroy is
// followed by the destructor.
void Weapon::Disable() {
    if (listensToEvents) {
        GlobalEvents::OnFireButtonUp.Remove(this, &Weapon::OnButtonUp);
        GlobalEvents::OnToolInteractionButtonDown.Remove(this, &Weapon::Reload);
        listensToEvents = false;
    }
    if (listensToSwaps) {
        GlobalEvents::OnCantShoot.Remove(this, &Weapon::SetIsSwappingToTrue);
        GlobalEvents::OnCanShoot.Remove(this, &Weapon::SetIsSwappingToFalse);
        listensToSwaps = false;
    }
}

void Weapon::Destroy() {
    Disable();
    Tool::Destroy();
}

void Weapon::Use(ActiveTool& activeTool) {
    // The swap events are joined on the first use rather than in Enable, and again on the first
    // use after a Disable. This happens even when the shot itself is then held back.
    if (!listensToSwaps) {
        GlobalEvents::OnCantShoot.Add(this, &Weapon::SetIsSwappingToTrue);
        GlobalEvents::OnCanShoot.Add(this, &Weapon::SetIsSwappingToFalse);
        listensToSwaps = true;
    }
    if (canShoot && !isSwapping)
        if (auto* shooting = activeTool.WeaponShoot.Get()) shooting->Use();
}

// Does nothing when there is no local character, active tool or shooting part.
void Weapon::Reload() {
    Character* character = PlayerFactory::LocalCharacter();
    if (!character || !character->ActiveTool) return;
    if (auto* shooting = character->ActiveTool->WeaponShoot.Get()) shooting->Reload();
}

// The cooldown is not counted here: the lock holds until SetIsSwappingToFalse is called.
void Weapon::SetIsSwappingToTrue(int cooldown, bool isUsing) {
    (void)cooldown;
    (void)isUsing;
    isSwapping = true;
}

void Weapon::SetIsSwappingToFalse() { isSwapping = false; }

// Lists the slots that hold ammo for this weapon. The pointers are the inventory's own, so use
// them at once and do not keep them.
std::vector<ItemSlot*> Weapon::GetSlotsWithAmmoInInventory() {
    std::vector<ItemSlot*> found;
    Character* character = PlayerFactory::LocalCharacter();
    ActiveTool* tool = character ? character->ActiveTool.Get() : nullptr;
    if (!tool) return found;
    // With a detector in the hands the list stays empty, whatever ammo the inventory holds.
    if (std::dynamic_pointer_cast<Detector>(tool->GetItem())) return found;
    CharacterInventory* inventory = tool->GetCharacterInventory();
    if (!inventory || !ammoType) return found;
    for (ItemSlot* slot : inventory->GetInventoryAndUsableItemSlots()) {
        const auto& held = slot->GetItem();
        // Compares category and name, not pointers, so separate copies of the same ammo match.
        if (held && held->Category == ::greyfen::Category::Ammo && held->itemName == ammoType->itemName)
            found.push_back(slot);
    }
    return found;
}

// Adds the matching slots to Ammo.x: 12 there and slots of 30 and 8 give 50. When no slots are
// listed, the result is Ammo.x alone.
float Weapon::GetTotalAmount() {
    float total = Ammo.x;
    for (ItemSlot* slot : GetSlotsWithAmmoInInventory()) total += static_cast<float>(slot->Amount());
    return total;
}

void Weapon::DurabilityControl(float value) { ApplyDurabilityChange(value); }

void Weapon::UpdateCurrentModules() { ApplyModules(true); }

void Weapon::UpdateCurrentModulesSilently() { ApplyModules(false); }

// Computes everything afresh from the base values, so it may run any number of times and serves
// for mounting and removing alike.
void Weapon::ApplyModules(bool withSound) {
    if (withSound) {
        Character* character = PlayerFactory::LocalCharacter();
        auto* controller = character ? character->InventorySystemController.Get() : nullptr;
        auto* window = controller ? controller->charecterInventoryPanel.Get() : nullptr;
        // The sound is tied to an inventory panel that is open on screen; modules applied while it
        // is closed stay silent.
        if (window && window->ActiveInHierarchy())
            SoundManager::PlaySound("GunModification_" + std::to_string(engine::Random::Shared().Range(0, 2)));
    }
    // A fresh copy has no stats yet, and the lines below use them without a check.
    if (!HandlingStat || !Accuracy || !RangeStat) Enable();
    // Clearing first drops the modifiers of a module that was taken off and keeps those of a
    // mounted one from piling up. It also clears modifiers that other code put on these stats.
    HandlingStat->RemoveAllModifiers();
    Accuracy->RemoveAllModifiers();
    RangeStat->RemoveAllModifiers();
    if (Sight) {
        if (Sight->WeaponHandling) HandlingStat->AddModifier(Sight->WeaponHandling);
        if (Sight->Accuracy) Accuracy->AddModifier(Sight->Accuracy);
        if (Sight->AdditionalDistance) RangeStat->AddModifier(Sight->AdditionalDistance);
    }
    // A launcher affects handling and accuracy but not range; a silencer touches none of the three
    // stats and counts only for weight and prices.
    if (Launcher) {
        if (Launcher->WeaponHandling) HandlingStat->AddModifier(Launcher->WeaponHandling);
        if (Launcher->Accuracy) Accuracy->AddModifier(Launcher->Accuracy);
    }
    AddWeightFromModules();
    AddSellPriceFromModules();
    AddBuyPriceFromModules();
}

// Starts from BaseWeight, not from the current Weight, which already includes modules. A base of
// 3.5 with a sight of 0.5 and a launcher of 1 gives 5 on every call, and 4 once the launcher is
// off.
void Weapon::AddWeightFromModules() {
    Weight = BaseWeight;
    if (Sight) Weight += Sight->Weight;
    if (Launcher) Weight += Launcher->Weight;
    if (Silencer) Weight += Silencer->Weight;
}

// Overwrites SellPrice, so BaseSellPrice must hold the price of the bare weapon; with a base of 0
// only the modules would count.
void Weapon::AddSellPriceFromModules() {
    SellPrice = BaseSellPrice;
    if (Sight) SellPrice += Sight->SellPrice;
    if (Launcher) SellPrice += Launcher->SellPrice;
    if (Silencer) SellPrice += Silencer->SellPrice;
}

// Follows the same rule with BaseBuyPrice, and sums the modules' buy prices, not their sell
// prices.
void Weapon::AddBuyPriceFromModules() {
    BuyPrice = BaseBuyPrice;
    if (Sight) BuyPrice += Sight->BuyPrice;
    if (Launcher) BuyPrice += Launcher->BuyPrice;
    if (Silencer) BuyPrice += Silencer->BuyPrice;
}

void Weapon::ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index) {
    WearableItem::ChangeSkin(renderers, index);
}

// The current hit and miss percentages and the three stats are not recorded, because Enable
// derives them from hitPercent, BaseHandling and WeaponRange.
void Weapon::Describe(engine::RecordSchema<Weapon>& schema) {
    schema.Inherit<Tool>();
    schema.Optional("BaseWeight", &Weapon::BaseWeight);
    schema.Optional("BaseBuyPrice", &Weapon::BaseBuyPrice);
    schema.Optional("BaseSellPrice", &Weapon::BaseSellPrice);
    schema.Optional("DefaultSprite", &Weapon::DefaultSprite);
    schema.Optional("Sight", &Weapon::Sight);
    schema.Optional("CurrentSightWeaponSprite", &Weapon::CurrentSightWeaponSprite);
    schema.Optional("Launcher", &Weapon::Launcher);
    schema.Optional("CurrentLauncherWeaponSprite", &Weapon::CurrentLauncherWeaponSprite);
    schema.Optional("Silencer", &Weapon::Silencer);
    schema.Optional("ActiveModules", &Weapon::ActiveModules);
    schema.Optional("WeaponType", &Weapon::WeaponType);
    schema.Optional("RequiredSkill", &Weapon::RequiredSkill);
    schema.Optional("delayBetweenShots", &Weapon::delayBetweenShots);
    schema.Optional("damage", &Weapon::damage);
    schema.Optional("hitPercent", &Weapon::hitPercent);
    schema.Optional("ammoType", &Weapon::ammoType);
    schema.Optional("Ammo", &Weapon::Ammo);
    schema.Optional("WeaponRange", &Weapon::WeaponRange);
    schema.Optional("ShootSound", &Weapon::ShootSound);
    schema.Optional("TimeToRecoverAccuracy", &Weapon::TimeToRecoverAccuracy);
    schema.Optional("BaseHandling", &Weapon::BaseHandling);
    schema.Optional("ShotForce", &Weapon::ShotForce);
    schema.Optional("FireRate", &Weapon::FireRate);
    schema.Optional("backwardWalkingCoefficient", &Weapon::backwardWalkingCoefficient);
    schema.Optional("IsSilent", &Weapon::IsSilent);
    schema.Optional("DamageDelay", &Weapon::DamageDelay);
}

// Adds no fields to those of a weapon, and neither does AdditiveWeapon below.
void MainWeapon::Describe(engine::RecordSchema<MainWeapon>& schema) { schema.Inherit<Weapon>(); }

void AdditiveWeapon::Describe(engine::RecordSchema<AdditiveWeapon>& schema) { schema.Inherit<Weapon>(); }

}  // namespace greyfen
