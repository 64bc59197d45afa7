#pragma once

#include "model/items/tool.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

class Ammo;
class ItemSlot;
class LauncherModule;
class ModifierValueImage;
class Module;
class SightModule;

namespace StatsSystem {
class ModifiableStat;
}

/// A weapon: its ballistics, prices and weight without modules, the mounted modules and the ammunition it
/// takes. Accuracy, handling and range are stats of its own, built when the weapon object is created or
/// copied; the mounted sight and launcher put their modifiers on them (UpdateCurrentModules).
class Weapon : public Tool {
public:
    Weapon() = default;
    /// The stats and the event listeners start fresh on a copy.
    Weapon(const Weapon& other);
    ~Weapon() override;

    float BaseWeight = 0;
    int BaseBuyPrice = 0;
    int BaseSellPrice = 0;
    std::shared_ptr<const engine::Sprite> DefaultSprite;
    std::shared_ptr<const SightModule> Sight;
    std::shared_ptr<const engine::Sprite> CurrentSightWeaponSprite;
    std::shared_ptr<const LauncherModule> Launcher;
    std::shared_ptr<const engine::Sprite> CurrentLauncherWeaponSprite;
    std::shared_ptr<const Module> Silencer;
    /// The modules shown on the weapon's picture.
    std::vector<std::shared_ptr<const Module>> ActiveModules;
    /// The weapon family, which selects the skill.
    ::greyfen::WeaponType WeaponType = ::greyfen::WeaponType::Pistol;
    /// The family's skill level needed to equip the weapon.
    float RequiredSkill = 1;
    float delayBetweenShots = 0.2f;
    float damage = 10;
    /// The authored accuracy in percent; the base of Accuracy.
    float hitPercent = 75;
    std::shared_ptr<StatsSystem::ModifiableStat> Accuracy;
    float currentHitPercent = 0;
    /// The ammunition the weapon takes, matched by itemName.
    std::shared_ptr<const ::greyfen::Ammo> ammoType;
    /// x: rounds loaded; y: magazine size.
    glm::vec2 Ammo{0, 20};
    float WeaponRange = 6;
    std::shared_ptr<StatsSystem::ModifiableStat> RangeStat;
    std::string ShootSound;
    bool IsShooting = false;
    float missPercent = 0;
    float TimeToRecoverAccuracy = 1;
    int BaseHandling = 50;
    std::shared_ptr<StatsSystem::ModifiableStat> HandlingStat;
    int ShotForce = 5;
    /// Shots a minute.
    int FireRate = 60;
    float backwardWalkingCoefficient = 0.25f;
    bool IsSilent = false;
    float DamageDelay = 0;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }
    void Destroy() override;

    ::greyfen::HandType HandType() const override { return ::greyfen::HandType::HandsBefore; }
    /// Fires through the active tool's shooting, unless the weapon is locked by a swap or cannot shoot.
    void Use(ActiveTool& activeTool) override;
    /// Asks the local character's shooting to reload.
    virtual void Reload();

    void OnButtonUp() { IsShooting = false; }
    void OnButtonDown() {}
    void UseNew() {}
    void SetIsSwappingToTrue(int cooldown, bool isUsing);
    void SetIsSwappingToFalse();
    bool IsSwapping() const { return isSwapping; }
    bool CanShoot() const { return canShoot; }

    /// The slots of the character's inventory that hold this weapon's ammunition; empty without an active
    /// tool or with a detector in hand.
    std::vector<ItemSlot*> GetSlotsWithAmmoInInventory();
    /// Rounds loaded plus the ammunition in the inventory.
    float GetTotalAmount();

    void DurabilityControl(float value) override;
    /// Puts the mounted modules' modifiers on the weapon's stats again and recomputes weight and prices.
    void UpdateCurrentModules();
    /// The same without the modification sound (restoring weapons from records).
    void UpdateCurrentModulesSilently();
    void AddWeightFromModules();
    void AddSellPriceFromModules();
    void AddBuyPriceFromModules();

    void ChangeSkin(std::span<engine::SpriteRenderer* const> renderers, int index) override;

    void ComposeDescription() override;
    /// The tooltip's variant: both columns and the five fill bars of the weapon view.
    void ComposeDescription(BaseItemSlot& itemSlot, ModifierValueImage* modifierImage);
    /// Appends the category row of the tooltip variant.
    void HandleCategoryDescription();
    using WearableItem::ComposeDescription;

    static void Describe(engine::RecordSchema<Weapon>& schema);

protected:
    void Enable() override;
    /// Stops listening to the game's events.
    void Disable();

private:
    void ApplyModules(bool withSound);

    bool canShoot = true;
    bool isSwapping = false;
    bool listensToEvents = false;
    bool listensToSwaps = false;
};

/// A main weapon, worn in the main weapon slot.
class MainWeapon : public Weapon {
public:
    MainWeapon() = default;
    MainWeapon(const MainWeapon& other) = default;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }

    static void Describe(engine::RecordSchema<MainWeapon>& schema);

protected:
    void Awake() override { SetEquipmentType(::greyfen::EquipmentType::MainWeapon); }
};

/// An additional weapon, worn in the additional weapon slot.
class AdditiveWeapon : public Weapon {
public:
    AdditiveWeapon() = default;
    AdditiveWeapon(const AdditiveWeapon& other) = default;

    std::shared_ptr<Item> GetCopy() const override { return CopyOf(*this); }

    static void Describe(engine::RecordSchema<AdditiveWeapon>& schema);

protected:
    void Awake() override { SetEquipmentType(::greyfen::EquipmentType::AdditiveWeapon); }
};

}  // namespace greyfen
