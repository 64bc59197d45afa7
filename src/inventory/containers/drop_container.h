#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

class Character;
class DropManager;
class Item;
class Location;
class StashSpawnZone;

/// A loot box: a world container that a spawn zone places in a sector. It holds one kind of item taken from
/// the current location's list for its kind; it may turn out locked, and then has to be picked first, and a
/// picked lock may be a trap. The first opening gives experience; an opened box goes some minutes later.
///
/// Online the creating client draws the content's numbers once and sends them, kept for later joiners; every
/// client builds the content from them, exactly once. For a spare-part box the creator's kind of part travels
/// in place of the index, so every player finds the same parts in it.
class DropContainer : public PlayerContainer {
public:
    enum class StashType { Ammo = 0, Stalker = 1, Consumable = 2, Weapon = 3, Detail = 4 };

    static void Describe(engine::Schema<DropContainer>& schema);

    // --- Authored --------------------------------------------------------------------------------------------
    StashType stashType = StashType::Ammo;
    /// The explosion effect of a trap (the factory's replaces it).
    std::string explosionPrefab;
    int explosionDamage = 150;
    /// Picks left for this box; the lock-picking game lowers it.
    int lockpicks = 5;

    // --- State -----------------------------------------------------------------------------------------------
    /// The zone that spawned the box; known only on the client that created it.
    engine::Ref<StashSpawnZone> spawnZone;
    /// The candidate templates.
    std::vector<std::shared_ptr<const Item>> itemToDrop;
    bool isAlreadyOpened = false;
    bool isLocked = false;
    int randomItemAmount = 0;
    int randomItemIndex = 0;

    bool IsOutOfPicklocks() const { return outOfPicklocks_; }
    void SetIsOutOfPicklocks(bool value) { outOfPicklocks_ = value; }

    /// The seconds an opened box stays, and a box without picks.
    static constexpr double kOpenedSeconds = 180;
    static constexpr double kOutOfPicksSeconds = 300;
    /// The experience of a first opening.
    static constexpr int kOpeningExp = 40;

    // --- Operations ------------------------------------------------------------------------------------------
    /// Called once by the factory on the creating client: draws the content and fills the box (offline) or
    /// sends its numbers to every client (online).
    void Initialize(DropManager* dropManager, const std::string& explosion, StashSpawnZone* stashSpawnZone);
    /// Costs stamina; opens the box, or the lock-picking game when it is (or turns out) locked.
    void Use(Character* sender) override;
    /// Shows the box in the container window; the first opening gives experience and starts the removal.
    void Open();
    /// The lock was picked: 11 times in 100 the trap goes off, else the box opens.
    void CheckTrap();
    /// The trap: a sound for everybody, the effect, damage to the local character, and the box goes.
    void Explode();
    /// Re-arms the spawn zone (when known here) and removes the box.
    void Destroy();
    /// Hides the outline; online, the player who has the box open lets it go. Nobody else clears the mark.
    void OnDeselected() override;
    engine::Routine RemoveEmptyContainer() override;
    /// Removes the box that many seconds from now on this client (an earlier removal stands).
    void ScheduleRemoval(double seconds);
    /// Online: sends the open mark to every client (the lock-picking game holds the box while it runs).
    void SendOpenedOnline(bool isOpen);

    /// How many units a box of that kind holds for the local character's luck, drawn as the creating client
    /// draws them (the stack limit of the chosen item caps it afterwards).
    static int DrawAmount(StashType type, int luck);
    /// The integer part of the local character's luck; 0 (with a warning) without one.
    static int LocalLuck();

    // --- Remote-call handlers --------------------------------------------------------------------------------
    void SyncRandomNumber(int randomNumber, int randomCount, const engine::CallInfo& info);
    void InitializeItems(const engine::CallInfo& info);
    void SyncIsLocked(const engine::CallInfo& info);
    void SyncIsOpened(const engine::CallInfo& info);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// The call comes from the client that drives the box (or from here, offline).
    bool FromDriver(const engine::CallInfo& info) const;
    /// The call comes from the player who has the box open (or from here, offline).
    bool FromHolder(const engine::CallInfo& info, const char* call) const;
    /// The candidate list of the current location for this kind.
    void TakeCandidates();
    /// A spare-part box's list: that entry of the location's spare parts, as many times as the local luck
    /// gives; empty when the location has no such entry.
    void TakeDetailKind(std::size_t kind);
    /// Copies of every candidate, in order; wearables get a durability drawn between half and full.
    std::vector<std::shared_ptr<Item>> CopiesWithDurability() const;
    /// Adds that many units of the copy, one unit at a time as the container stacks them.
    void Fill(const Item& chosen, int amount);
    engine::Routine RemoveAfter(double seconds);
    /// Online the client that drives the box removes it for everyone; else only this copy goes.
    void RemoveHere();

    engine::Ref<DropManager> dropManager_;
    bool outOfPicklocks_ = false;
    /// A spare-part box's kind: its place in the location's list, -1 before one is taken.
    int detailKind_ = -1;
    /// The content was built: a repeated build call changes nothing.
    bool filled_ = false;
    bool removalScheduled_ = false;
    double removalAt_ = 0;
    engine::RoutineHandle removal_;
};

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::DropContainer::StashType> {
    static constexpr const char* typeName = "StashType";
    static constexpr std::pair<greyfen::DropContainer::StashType, const char*> values[] = {
        {greyfen::DropContainer::StashType::Ammo, "Ammo"},
        {greyfen::DropContainer::StashType::Stalker, "Stalker"},
        {greyfen::DropContainer::StashType::Consumable, "Consumable"},
        {greyfen::DropContainer::StashType::Weapon, "Weapon"},
        {greyfen::DropContainer::StashType::Detail, "Detail"}};
};
