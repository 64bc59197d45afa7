#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "npc/attacks/npc_attack.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

namespace engine {
class NetworkView;
class SceneObject;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class BotWeaponController;
class NPCBot;
class Weapon;

/// What the armed bots' attacks share: the burst of shots 0.1 s apart, each hitting by an accuracy roll, and
/// the remote calls that show it on every client. Online the master decides each attack and each hit; every
/// client plays the shooting and the burst for itself, and only the master sends damage. An attack ends early,
/// marker cleared and shooting stopped, when the bot dies or its target goes during a wait.
class ShootingAttack : public NPCAttack {
public:
    static void Describe(engine::Schema<ShootingAttack>& schema);

    engine::Ref<NPCBot> bot;
    engine::Ref<BotWeaponController> WeaponController;
    engine::Ref<engine::NetworkView> view;

    /// "HandleAttackRPC", on every client: the master's attack on the unit of that view.
    void HandleAttackRPC(std::int64_t viewId, bool isSpecialAttack, const engine::CallInfo& info);
    /// The shooting animation: offline here, online by the master for everyone.
    void SetShoot(bool isShooting, int fireRate);
    /// "SyncShootAnim": the shooting animation's values.
    void SyncShootAnim(bool isShooting, int fireRate, const engine::CallInfo& info);
    /// "BotAttackRpc": the master's hit test of a shot that hit, at the target's position.
    void BotAttackRpc(glm::vec3 targetPostion, const engine::CallInfo& info);

    /// The weapon in the bot's hands, else the bot's weapon; none without either.
    const Weapon* HeldWeapon() const;

    /// The wait between two shots of a burst, and the pause before a slow weapon stops shooting.
    static constexpr float kShotSeconds = 0.1f;
    static constexpr float kSlowStopSeconds = 0.5f;

protected:
    void Start() override;

    /// The roll of the special attack.
    virtual bool RollSpecial() = 0;
    /// The special attack's handling; the burst is shared.
    virtual engine::Routine Special(engine::Ref<Entity> entity) = 0;
    /// Online: the master tells everyone; offline: the handling starts here. Clears the marker when no
    /// handling starts.
    void Decide(Entity* entity);
    engine::Routine Burst(engine::Ref<Entity> entity);
    /// Whether the attack must end: the bot died, or a target it had is gone.
    bool MustEnd(const engine::Ref<Entity>& entity, bool hadTarget) const;
    /// Ends an attack early: the marker cleared, the shooting stopped.
    void Abort();
    /// A sound of the attack: every client runs it online, so each plays its own.
    static void PlayHere(const std::string& name);

private:
    void StartHandling(Entity* entity, bool special);
};

/// The armed bot's attack: the burst, or by chance a grenade thrown at the target.
class BotAttack : public ShootingAttack {
public:
    static void Describe(engine::Schema<BotAttack>& schema);

    /// The grenade's template.
    std::string specialAttackPrefab;
    int specialAttackChance = 0;

    static constexpr float kPinSeconds = 0.5f;
    static constexpr float kThrowHeight = 2;
    static constexpr float kThrowSeconds = 0.75f;

protected:
    engine::Routine AttackRoutine(engine::Ref<Entity> entity) override;
    bool RollSpecial() override;
    engine::Routine Special(engine::Ref<Entity> entity) override;
};

/// The boss bot's attack: the burst, or by chance a lightning strike on the target.
class MasterBotAttack : public ShootingAttack {
public:
    static void Describe(engine::Schema<MasterBotAttack>& schema);

    /// The lightning's template.
    std::string lightning;
    int elementalAttackChance = 0;
    /// Where the bolt starts.
    engine::Ref<engine::SceneObject> lightningStartPoint;

    /// The lightning on the entity's position.
    void ElementalAttack(Entity* entity);
    engine::Routine RegularAttack(engine::Ref<Entity> entity);

protected:
    engine::Routine AttackRoutine(engine::Ref<Entity> entity) override;
    bool RollSpecial() override;
    engine::Routine Special(engine::Ref<Entity> entity) override;
};

}  // namespace greyfen
