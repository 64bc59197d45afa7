#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>
#include <string>
#include <vector>

namespace greyfen {

class AccuracyHandler;
class ActiveTool;
class Character;
class HumanAim;
class ItemSlot;
class PlayerAnimation;
class ToolInteractionButton;
class Weapon;

/// The firing loop and the reload of the weapon in the character's hands. Only the owning client shoots.
/// Idle, firing (a loop runs until the fire button is released, the magazine is empty, the weapon is worn
/// out, stamina runs out or the target is lost) or reloading (canShoot false for the reload's time). While
/// the character is stunned or dead a running loop stops and none starts, whatever canShoot says.
class WeaponShoot : public engine::Component {
public:
    /// False during a reload, a stun and death.
    bool canShoot = true;
    /// True from a cannot-shoot event until the next can-shoot event.
    bool isSwapping = false;
    /// True from the start of a firing loop until the fire button is released.
    bool IsShooting = false;
    /// The weapon being fired.
    std::shared_ptr<Weapon> weapon;

    engine::Ref<ActiveTool> activeTool;
    engine::Ref<PlayerAnimation> playerAnimation;
    engine::Ref<Character> owner;
    engine::Ref<HumanAim> humanAim;
    engine::Ref<AccuracyHandler> accuracyHandler;
    engine::Ref<ToolInteractionButton> toolInteractionButton;

    /// The reload's time, in milliseconds.
    static constexpr double kReloadMilliseconds = 2000;
    /// Stamina that one shot costs.
    static constexpr float kStaminaPerShot = 0.05f;

    /// Starts the firing loop when none runs, shooting is allowed and no swap is under way.
    virtual void Use();
    /// Reloads the weapon in hand from the inventory's ammunition.
    virtual void Reload();
    /// Listener of the fire button's release.
    void OnButtonUp() { IsShooting = false; }
    void SetIsSwappingToTrue(int cooldown, bool isUsing);
    void SetIsSwappingToFalse() { isSwapping = false; }
    /// Back to idle at once: a running loop ends without its stop steps.
    void ResetShooting();
    void SetCanShoot(bool value) { canShoot = value; }
    /// Whether a firing loop runs.
    bool IsFiring() const { return currentShootRoutine.Running(); }
    /// Whether a reload's wait runs; its end gives the gun back.
    bool IsReloading() const { return reloadRoutine.Running(); }

    /// The inventory and usable slots holding the held weapon's ammunition, in slot order; empty without a
    /// tool in the local character's hands or with a detector there.
    std::vector<ItemSlot*> GetSlotsWithAmmoInInventory() const;
    /// Those slots' amounts plus the rounds loaded.
    float GetTotalAmount() const;
    /// The damage of a hit at that distance: a shotgun's falls off with range, a melee weapon's with wear.
    float CalculateActualDamage(const Weapon& weapon, float distanceToTarget) const;

    /// Raised when a use reaches the shooting on the owning client.
    engine::Event<> OnUse;

    static void Describe(engine::Schema<WeaponShoot>& schema);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShootRoutine();
    engine::Task<> ReloadRoutine();
    void StopShooting();
    /// Stunned or dead: no loop may run.
    bool Incapacitated() const;
    bool Online() const;
    bool OwnerIsMine() const;
    void ListenToSwaps();
    void PlayAtOwner(const std::string& sound) const;
    void Say(const char* key) const;
    /// The owner's enemy observer's radius scale of the held weapon's range.
    float WeaponReach() const;

    engine::RoutineHandle currentShootRoutine;
    engine::RoutineHandle reloadRoutine;
    bool listensToSwaps = false;
};

}  // namespace greyfen
