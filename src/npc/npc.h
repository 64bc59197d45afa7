#pragma once

#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "player/targets/targets_observer.h"
#include "world/targets/i_enemy_target.h"
#include "world/units/entity.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class NavAgent;
class ParticleEmitter;
class SpriteRenderer;
class TwoBoneIk;
class UiText;
struct CallInfo;
}  // namespace engine

namespace greyfen {

namespace StatsSystem {
class Requirement;
}

class DropManager;
class InventorySystemController;
class Item;
class NPCAttack;
class NPCStats;
class SpawnZone;
class StashUI;
class UIGlobalController;

/// A non-player unit: an armed bot, a stalker or trader, a zombie, a mutant or a boss. It is moved by its
/// navigation agent, carries its stat block, enemy observer, attack and (humans and mutants) equipment, and is
/// driven by one of the creature state machines. Online the master client owns every NPC and decides; hits
/// reach every copy, and the buffered identity, death and targeting calls let a later joiner see the same.
///
/// The members are grouped by concern; their definitions live in npc.cpp (set-up, labels, hits, stun, push,
/// regeneration), npc_death.cpp (the death, experience and escape calls) and npc_visibility.cpp (switching on
/// and off by view).
class NPC : public Entity {
public:
    static void Describe(engine::Schema<NPC>& schema);

    // --- Authored and shared state, in the order of the unit's record ----------------------------------------
    /// The doll's arm solvers: flipped while the body faces left, and those flipped while it faces right. A
    /// mirrored doll bends an arm the other way round in the world, so the flip keeps the elbows down.
    std::vector<engine::Ref<engine::TwoBoneIk>> ikHandlesDefault;
    std::vector<engine::Ref<engine::TwoBoneIk>> ikHandlesReversed;
    /// The attack component (a bot's BotAttack, a snork's SnorkAttack).
    engine::Ref<NPCAttack> npcAttack;
    /// The enemy observer; its current target drives the state machine.
    engine::Ref<::greyfen::TargetsObserver<IEnemyTarget>> TargetsObserver;
    /// The navigation agent of the same object.
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<NPCStats> npcStats;
    engine::Ref<DropManager> dropManager;
    /// Played on a hit.
    engine::Ref<engine::ParticleEmitter> bloodSpillEffect;
    engine::Ref<StashUI> stashUI;
    engine::Ref<InventorySystemController> isc;
    engine::Ref<UIGlobalController> uiGlobalController;
    /// The portrait that the trade and dialogue windows show.
    engine::Ref<engine::SpriteRenderer> Portret;
    /// The sound played at death.
    std::string DeathSound;
    /// The zone the NPC belongs to; none for an NPC placed in a scene.
    engine::Ref<SpawnZone> spawnZoneConnectedToNPC;
    /// A stalker: never switched off at creation, never respawned or removed by its zone.
    bool IsStalker = false;
    /// Actor number of the last online hitter (-1: an NPC hit it).
    int LastHittedCharacter = -1;
    /// The state machine decides only while this is set.
    bool IsEnabled = false;
    /// The damage of the snork's stun attack.
    float Damage = 40;
    bool IsDead = false;
    /// A limping bot never runs.
    bool IsLimping = false;
    /// Never switched off, neither at creation nor by the live-NPC registry.
    bool DoNotDisable = false;
    bool IsStunned = false;
    /// The name shown over the NPC.
    engine::Ref<engine::UiText> CreatureNameLabel;
    /// A bot fleeing at low health.
    bool IsEscaping = false;
    /// Actor numbers of the players whose view has switched this NPC off.
    std::vector<int> disabledBy;
    /// The trophy that a hunt asks for beside the kills (a `Stuff` item of the template), or none.
    std::shared_ptr<const Item> TropheyItem;

    // --- Set-up -----------------------------------------------------------------------------------------------
    /// The injection point: the window, the unit registry (none for bots and zombies) and the drop service.
    void Init(StashUI* stash, SceneUnits* sceneunits, DropManager* drops);
    /// Called by the factories after they make an NPC offline and for an NPC placed in a scene; stores all six
    /// (none overwrites), and bots and zombies get no unit registry.
    void Initialize(DropManager* drops, StashUI* stash, InventorySystemController* inventory,
                    UIGlobalController* uiglobalcontroller, SceneUnits* sceneunits, SpawnZone* spawnZone);
    /// "InitOnline", on every client: identity, level, zone and labels.
    void InitOnline(const std::string& name, int lvl, int spawnZoneId, const engine::CallInfo& info);
    void InitOnlineBoss(const std::string& name, int lvl, int spawnZoneId, int health, int damage,
                        const engine::CallInfo& info);
    void UpdateLevelText(NPCStats* block);
    void UpdateCreatureNameLabel(const std::string& name);

    // --- Hits, stun, push -------------------------------------------------------------------------------------
    /// The local hit (offline play).
    virtual void NPCGetDamage(float damage, int weaponType, Entity* lastHittedEntity);
    /// "NPCGetDamageRPC", on every copy: the same hit from the player of that number (-1: an NPC).
    void NPCGetDamageRPC(float damage, int playerID, const engine::CallInfo& info);
    /// The stun roll on a hit.
    bool CheckIsStunned(float damage);
    /// "SyncStun": agent speed and the stunned flag.
    void SyncStun(float agentSpeed, bool isStunned, const engine::CallInfo& info);
    /// Moves the unit by the offset over one second.
    void PushBack(glm::vec2 offset);
    static constexpr float kPushSeconds = 1;

    // --- Escape, view and death -------------------------------------------------------------------------------
    void SetIsEscaping(bool isEscaping);
    void SyncIsIscaping(bool isEscaping, const engine::CallInfo& info);
    /// Called by the live-NPC registry as the NPC enters or leaves the view.
    void EnableNPC();
    void DisableNPC();
    void SetIsDisabledRPC(bool isEnabled, int playerId, const engine::CallInfo& info);
    void SyncBotDeath(const engine::CallInfo& info);
    void SyncSnorkDeath(const engine::CallInfo& info);
    void SyncNPCDeath(const engine::CallInfo& info);
    void SyncTargeted(const engine::CallInfo& info);
    void SyncAddExp(int actor, const engine::CallInfo& info);
    /// Raises OnDead with this NPC.
    void SendOnDead();
    /// The one-second regeneration: `RegenValue` health while alive.
    void Regen();
    /// Puts Regen on the one-second tick once more; every registration goes when the NPC does.
    void RegisterRegen();

    /// Faces the doll right or left by the sign of its x scale, and flips the arm solvers to match.
    virtual void FlipDollInRightSide(bool isRight);

    /// The stun routine: the NPC stands still for that many seconds (online announced by "SyncStun").
    void GetStunned(float amount);
    /// The head chance of a hit in percent: 7 for a sniper rifle in the hands of a player with the sniper
    /// perk, else 5.
    static int HeadChance(int weaponType);

    // --- Queries ----------------------------------------------------------------------------------------------
    /// The level of its stat block, truncated; 0 without one.
    int LevelNumber() const;
    /// Whether this client drives it: offline, or when its network view is this client's.
    bool IsMine() const;
    /// Whether a call that speaks for this NPC (identity, death, experience, equipment, attacks) may be
    /// obeyed: offline or this client's own, or sent by the NPC's owner or controller or the room's master,
    /// or a buffered call of the master who made it, replayed after that master left.
    bool FromOwnerOrMaster(const engine::CallInfo& info) const;

protected:
    /// The injection point of the three services.
    void Inject(engine::Container& container) override;
    /// Starts the regeneration, takes the stat block and the agent, lays an authored body dead, and
    /// switches the NPC off until the live-NPC registry sees it (stalkers and NPCs never disabled excepted).
    void OnCreate() override;
    /// Leaves the registry and stops every regeneration of this NPC.
    void OnDestroy() override;

private:
    /// The health need, or nullptr before the stat block is built.
    StatsSystem::Requirement* HealthNeed() const;
    void LoseHealth(float amount);
    void PlayBlood();
    /// A hit lets an NPC on patrol walk towards the point of its hitter.
    void WalkTowards(glm::vec2 point);
    engine::Routine Stun(float amount);
    engine::Routine PushBackRoutine(glm::vec2 direction);
    engine::RoutineHandle pushRoutine;
    /// How many times Regen is on the tick (a beast adds a second one).
    int regenRegistrations_ = 0;
};

}  // namespace greyfen
