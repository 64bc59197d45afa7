#pragma once

#include "core/pools/pool_settings.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Container;
}  // namespace engine

namespace greyfen {

class DropContainersPool;
class InventorySystemController;
class Item;
class NPC;
class PlayerContainer;

/// Puts dropped items into the world: into the nearest container around the player when there is a suitable
/// one with room, else into a new pile at the player's feet (taken from a pool offline, made for the whole
/// room online). It also drops the character's bag at death, and removes piles a while after they were made.
///
/// Online every unit travels as its item record, so that what arrives on the other clients is the item as it
/// was (rounds, modules, durability, charge), not a fresh one of its kind.
class DropManager : public engine::Component {
public:
    /// The name under which piles are made for the whole room.
    static constexpr const char* kOnlinePile = "DropContainer";

    /// Template path of the piles of dropped items (offline).
    std::string playerContainerPrefab;
    /// Template path of the containers of dead creatures' loot.
    std::string dropContainerPrefab;
    /// How far around the player a container is looked for.
    float searchRadius = 5;
    /// The physics layer of the containers that drops may go into.
    int dropLayer = 0;
    /// Seconds a pile lies before it is removed with whatever it holds.
    float pileLifetime = 180;
    /// The dead-drops pool; every container that the manager takes back offline returns here.
    engine::Ref<DropContainersPool> dropsPull;
    /// The player-drops pool: offline piles come from it.
    engine::Ref<DropContainersPool> playerDropsPull;
    PoolSettings settings{10, 10};

    /// The drop manager of the scene, or nullptr.
    static DropManager* Instance() { return instance_.Get(); }

    /// The rarity test: Common, Rare and Legend items may be dropped, the rarer kinds stay with the player.
    static bool MayBeDropped(const Item& item);

    /// Sets up both pools, creating through the container.
    void Init(engine::Container& container);

    /// Drops one unit (a copy, which the manager keeps). False, dropping nothing, when it could not be put
    /// anywhere: the caller then keeps the item.
    bool DropItem(glm::vec2 pos, const std::shared_ptr<Item>& item);
    /// Drops that many units of one item, each a copy of its own; nothing for none.
    bool DropItem(glm::vec2 pos, const std::shared_ptr<Item>& item, int amount);
    /// The death drop: every item of the bag proper that may be dropped goes into a new pile (more piles when
    /// one is full) and leaves the bag; the quick-use row and what is worn stay.
    /// A worn item that the caller has taken off for the drop (the backpack) goes into the pile first.
    void DropBackpack(glm::vec2 pos, InventorySystemController& inventorySystemController,
                      const std::shared_ptr<Item>& takenOff = nullptr);

    /// The nearest pile, box or stash around the position; a body only when there is none of those.
    PlayerContainer* GetClosestContainer(glm::vec2 searchPosition) const;
    /// A new pile at the position, removed after the pile lifetime.
    PlayerContainer* CreateNewPlayerDropContainer(glm::vec2 instancePos);
    /// Empties the container and gives it back to the dead-drops pool.
    void ReturnToPull(PlayerContainer& container);
    /// The removal of a pile once its lifetime is over.
    engine::Routine DisableContainer(engine::Ref<PlayerContainer> container);

    // --- Loot of dead creatures (bodies loot through their own equipment; these make separate corpses) ------
    /// Seconds a corpse made here lies before it is removed with whatever it holds.
    static constexpr float kDeadContainerSeconds = 60;
    /// Online: a corpse by the creature's name, which fills itself from its own loot list; offline: the items
    /// into the nearest pile or a new dead-drops container. Either goes after kDeadContainerSeconds. The
    /// amount is not used.
    void DropItemFromDead(glm::vec2 pos, const std::vector<std::shared_ptr<Item>>& items, int amount, NPC* owner);
    /// An emptied container of the dead-drops pool at the position, removed together with the owner object.
    PlayerContainer* CreateNewDeadContainer(glm::vec2 instancePos, engine::SceneObject* owner);
    /// A container of the dead-drops pool at the position, as it comes.
    PlayerContainer* CreateNewDeadEnemyContainer(glm::vec2 instancePos);
    /// Waits kDeadContainerSeconds, then removes the container: over the network online, back into the pool
    /// offline.
    engine::Routine AutomaticallyDestroyDeadContainer(engine::Ref<PlayerContainer> container);

    static void Describe(engine::Schema<DropManager>& schema);

protected:
    void Inject(engine::Container& container) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// A container of the dead-drops pool, active at the position; none without one.
    PlayerContainer* TakeDeadDropsContainer(glm::vec2 instancePos);
    /// A container whose contents the room shares: this client is in a room and the container has a view.
    static bool Shared(const PlayerContainer& container);
    /// One unit (a copy of the item) into the container: locally, or for the whole room as its record by its
    /// kind. False when nothing could be sent or added.
    bool AddUnit(PlayerContainer& container, const std::shared_ptr<Item>& item);
    /// Units of the item that the container's cells can still take (quick-use cells not counted).
    static int RoomFor(PlayerContainer& container, const Item& item);
    static bool HasRoomFor(PlayerContainer& container, const Item& item);
    /// Units into the container one by one; what does not fit goes into new piles at the position, and the
    /// container becomes the last one filled (new piles are also listed in made). False when a unit found no
    /// place at all.
    bool Put(PlayerContainer*& container, glm::vec2 pos, const std::shared_ptr<Item>& item, int amount,
             std::vector<engine::Ref<PlayerContainer>>* made = nullptr);
    /// A whole stack into one cell of the container, else of a new pile (listed in made), as it lay in the bag.
    bool PutWhole(PlayerContainer*& container, glm::vec2 pos, const std::shared_ptr<Item>& item, int amount,
                  std::vector<engine::Ref<PlayerContainer>>& made);
    /// The container of a drop: the nearest suitable one with room, else a new pile; none when neither can be
    /// had.
    PlayerContainer* TargetOf(glm::vec2 pos, const Item& item);
    bool IsLivePile(const PlayerContainer& container) const;

    /// Piles made here that lie in the world now; the removal acts only on these.
    std::vector<engine::Ref<PlayerContainer>> piles_;

    static inline engine::Ref<DropManager> instance_;
};

}  // namespace greyfen
