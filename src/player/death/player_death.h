#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "model/items/rarity_config.h"

#include <optional>

namespace engine {
class Animator;
class Container;
class NetworkView;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class Character;
class DropManager;
class InventorySystemController;
class OnlineEntityInfoLabel;
class PlayerDeathCounter;
class SceneTransaction;
class WearableItem;

namespace StatsSystem {
class Requirement;
}

/// The death of a player character and its ways back. Every copy of the character has one; the copy that its
/// owner drives decides the death and the revives and tells the others ("SyncDeath"). A death takes one
/// revive: whichever way back comes first, the others are refused until the next death.
class PlayerDeath : public engine::Component {
public:
    static void Describe(engine::Schema<PlayerDeath>& schema);

    engine::Ref<Character> character;
    engine::Ref<engine::Animator> animator;
    engine::Ref<PlayerDeathCounter> counter;
    engine::Ref<OnlineEntityInfoLabel> entityLabel;
    engine::Ref<DropManager> dropManager;
    engine::Ref<InventorySystemController> inventorySystemController;
    engine::Ref<SceneTransaction> sceneTransaction;

    /// The location key that the revives without a save point lead to, and its scene.
    static constexpr const char* kFirstLocation = "Sector_13";
    static constexpr const char* kFirstScene = "Sector13";
    /// How far the name label goes down over a dead body in a room.
    static constexpr int kLabelDrop = -3;
    /// The chat statuses of a dying and of a revived player (wounded, looting).
    static constexpr int kChatWounded = 5;
    static constexpr int kChatLooting = 0;

    void Init(DropManager* dropManager, InventorySystemController* isc, SceneTransaction* transaction);

    /// The health listener: starts the death when health reaches 0 while the player lives.
    void HandleDeath(StatsSystem::Requirement& requirement);
    /// The death sequence, all at once.
    void Die();
    /// The revive at the save point of the sector, else in the first location.
    void Revive();
    /// The save-point revive in a sector without one, after the warning.
    void ReviveNoSaveZone();
    /// "ReviveRPCByAnotherPlayer": another player's first-aid kit brings the owner's player back where it lies.
    void ReviveRPCByAnotherPlayer();
    /// "SyncDeath": shows or hides the countdown, sets whether enemies may target the character and places
    /// the name label `height` units from its resting height (0 while alive).
    void SyncDeath(bool isActive, bool isTargeted, int height);
    /// In a room, tells every copy that the player lives again ("SyncDeath" with false, true, 3).
    void SyncRevived();
    /// Drops the inventory at the place of death.
    void DropBackpackContainer();
    /// Closes whatever the player had open and hides the controls.
    void HandleDeathUIOnDeath();

    /// Whether this death still waits for its one revive; the revives take it with TakeRevive.
    bool AwaitsRevive() const { return awaitsRevive_; }
    /// Takes this death's revive: true once per death, and only while the player is dead.
    bool TakeRevive();

    /// Items of these rarities go into the pile at death; the others stay with the player.
    static bool DropsAtDeath(RarityConfig::RarityType rarity);

    /// Whether this client plays in a room now.
    static bool InRoom();
    /// This client's network view of the character; nullptr offline when there is none.
    engine::NetworkView* View() const;

protected:
    void Inject(engine::Container& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    void SyncDeathFromOwner(bool isActive, bool isTargeted, int height, const engine::CallInfo& info);
    void ReviveFromPeer(const engine::CallInfo& info);
    /// Marks of the dead state on this copy.
    void SetAliveMarks(bool alive);
    /// Radiation 0 and health, hunger and thirst at `fraction` of their maxima.
    static void RestoreNeeds(float fraction);
    /// The revive in place at the location's save point.
    void ReviveAtSavePoint();
    /// The way to the first location, in a room or not; `placeAtSaveZone` false puts the character at the
    /// world origin.
    void GoToFirstLocation(bool placeAtSaveZone, bool saveItemsAfter);
    void DropIntoPile(std::shared_ptr<WearableItem> backpack);
    bool IsOwnersCopy() const;
    DropManager* Drops() const;

    engine::Ref<engine::NetworkView> pv;
    engine::Ref<StatsSystem::Requirement> health_;
    std::optional<float> labelRestingY_;
    bool awaitsRevive_ = false;
    bool injected_ = false;
};

}  // namespace greyfen
