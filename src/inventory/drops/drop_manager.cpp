/*
 * Finds or makes the world containers that hold dropped items and dead creatures' loot, and
 * removes them after a time. A player's drop goes from DropItem through TargetOf, which picks a
 * container nearby or a new pile, to Put, which spreads the units over as many piles as they need.
 * Loot goes through DropItemFromDead. In a room the containers are network objects made and
 * destroyed by the room service; offline they come from the pools that Init sets up. piles_ lists
 * the dropped piles still lying, and both the search and the timed removal rely on it.
 */
#include "inventory/drops/drop_manager.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/character_inventory.h"
#include "inventory/containers/dead_enemy_container.h"
#include "inventory/containers/player_container.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_containers_pool.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/usable_item_slot.h"
#include "model/items/artifact.h"
#include "model/items/detector.h"
#include "model/items/item.h"
#include "model/items/weapon.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "quests/side_quests/quests_controller.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace greyfen {
namespace {

// False too when there is no room service at all, so the calls to Find() made after this test can
// use its result directly.
bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

// The container's own reference is asked first, then a view on the same object; nullptr means that
// the container is local to this device.
engine::NetworkView* ViewOf(const PlayerContainer& container) {
    if (engine::NetworkView* view = container.networkView.Get()) return view;
    return container.Owner().GetComponent<engine::NetworkView>();
}

/// A dead (or living) unit's body: drops never go into it.
bool IsBody(const PlayerContainer& container) {
    return container.IsNPCContainer || container.Owner().GetComponent<NPCEquipment>() != nullptr;
}

}  // namespace

void DropManager::Describe(engine::Schema<DropManager>& schema) {
    schema.Required("playerContainerPrefab", &DropManager::playerContainerPrefab);
    schema.Optional("dropContainerPrefab", &DropManager::dropContainerPrefab);
    schema.Optional("searchRadius", &DropManager::searchRadius);
    schema.Optional("dropLayer", &DropManager::dropLayer);
    schema.Optional("pileLifetime", &DropManager::pileLifetime);
    schema.Optional("settings", &DropManager::settings);
}

// The list names what may be dropped, so a rarity added later is refused until it is entered here.
// DropItem does not make this test itself: the drop dialog asks before calling it.
bool DropManager::MayBeDropped(const Item& item) {
    using enum RarityConfig::RarityType;
    return item.rarityType == Common || item.rarityType == Rare || item.rarityType == Legend;
}

void DropManager::OnCreate() {
    // The manager of a scene that is being unloaded gives way to the new one.
    if (!instance_ || instance_->Owner().GetScene().Unloading()) instance_ = this;
}

void DropManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void DropManager::Inject(engine::Container& container) { Init(container); }

void DropManager::Init(engine::Container& container) {
    auto* assets = container.TryResolve<engine::AssetStore>();
    const auto load = [&](const std::string& path) -> std::shared_ptr<const engine::Template> {
        // An empty path gives no template instead of a failed load, which lets a pool be set up
        // without one.
        if (!assets || path.empty()) return nullptr;
        return engine::Template::Load(path, *assets);
    };
    // Each pool is made only while its reference is empty, so a repeated Init keeps the pools and
    // the containers already in them.
    if (!dropsPull) {
        auto& pool = Owner().AddComponent<DropContainersPool>();
        // Without a template of its own, the dead-drops pool only takes containers back.
        pool.Initialize(settings, load(dropContainerPrefab.empty() ? playerContainerPrefab : dropContainerPrefab),
                        container);
        dropsPull = pool;
    }
    // The piles of player drops are taken from this second pool, the containers of dead creatures
    // from the first.
    if (!playerDropsPull) {
        auto& pool = Owner().AddComponent<DropContainersPool>();
        pool.Initialize(settings, load(playerContainerPrefab), container);
        playerDropsPull = pool;
    }
}

// --- Where a drop goes -----------------------------------------------------------------------------------------

PlayerContainer* DropManager::GetClosestContainer(glm::vec2 searchPosition) const {
    // The nearest body and the nearest other container are kept apart, so that a pile, box or stash wins over
    // a nearer body whatever order the colliders come in.
    PlayerContainer* body = nullptr;
    PlayerContainer* other = nullptr;
    // Starting at the largest float lets the first container of either kind win its comparison.
    float bodyDistance = std::numeric_limits<float>::max();
    float otherDistance = std::numeric_limits<float>::max();
    const auto consider = [&](PlayerContainer& container) {
        const float distance = glm::distance(container.Owner().Position(), searchPosition);
        const bool isBody = IsBody(container);
        float& best = isBody ? bodyDistance : otherDistance;
        // At equal distance the first one considered stays, which favours the piles, since they
        // are gone through before the colliders.
        if (distance >= best) return;
        best = distance;
        (isBody ? body : other) = &container;
    };
    // The piles made here are taken where they lie now: physics learns of a pile's place only at its next step,
    // and two drops may come in one frame.
    for (const auto& pile : piles_)
        if (PlayerContainer* container = pile.Get();
            container && !container->Destroying() && container->Owner().ActiveInHierarchy() &&
            glm::distance(container->Owner().Position(), searchPosition) <= searchRadius)
            consider(*container);
    // The physics query finds the containers that are not piles of this manager: boxes, stashes,
    // bodies and dead creatures' containers whose colliders lie on dropLayer.
    if (auto world = engine::PhysicsSystem::WorldFor(Owner()))
        for (engine::Collider* collider :
             world->OverlapCircle(searchPosition, searchRadius, engine::MaskOfLayers({dropLayer}))) {
            if (!collider || collider->Destroying() || collider->Owner().Destroying()) continue;
            auto* container = collider->Owner().GetComponent<PlayerContainer>();
            // Live piles were already judged by their present position above; taking them here as
            // well could bring in one by an outdated place.
            if (container && !container->Destroying() && !IsLivePile(*container)) consider(*container);
        }
    // A box 2 units away wins over a body 0.5 away; the body is returned only when nothing else is
    // in reach.
    return other ? other : body;
}

// Only the single nearest container is examined. If it is refused, a new pile is made, even when a
// second container further off would have had room.
PlayerContainer* DropManager::TargetOf(glm::vec2 pos, const Item& item) {
    PlayerContainer* nearest = GetClosestContainer(pos);
    // A container that another player has open is passed over: their closing writes back what their window
    // shows.
    const StashUI* window = StashUI::Instance();
    // A container shown in this device's own window is not counted as open elsewhere, so a player
    // can drop into the one being looked at.
    const bool openElsewhere = nearest && nearest->isOpenedByPlayerNow &&
                               !(window && window->IsShowing() && window->DropContainer() == nearest);
    if (nearest && !IsBody(*nearest) && !nearest->IsHiddenStash && !openElsewhere && HasRoomFor(*nearest, item))
        return nearest;
    return CreateNewPlayerDropContainer(pos);
}

// Decides how items travel: a shared container is filled through its network calls, any other
// directly on this device.
bool DropManager::Shared(const PlayerContainer& container) { return InRoom() && ViewOf(container); }

// Counts single units, not cells. With a maximum stack of 10, an empty cell and a cell holding 7
// of the same item give 10 + 3 = 13. Usable cells are left out.
int DropManager::RoomFor(PlayerContainer& container, const Item& item) {
    int room = 0;
    for (ItemSlot* cell : container.ItemSlots()) {
        if (!cell || dynamic_cast<UsableItemSlot*>(cell)) continue;
        if (!cell->HasItem())
            room += std::max(item.maximumStacks, 1);
        else if (cell->CanAddStack(item, 1))
            room += item.maximumStacks - cell->Amount();
    }
    return room;
}

bool DropManager::HasRoomFor(PlayerContainer& container, const Item& item) { return RoomFor(container, item) > 0; }

bool DropManager::AddUnit(PlayerContainer& container, const std::shared_ptr<Item>& item) {
    // Each unit is its own copy, so the dropped item shares no state with the one still in the
    // bag.
    std::shared_ptr<Item> unit = item->GetCopy();
    if (!unit) return false;
    // A personal stash keeps its contents on this device only.
    if (!Shared(container) || container.isPersonalStash) return container.AddItem(std::move(unit));
    // Detectors and weapons have network calls of their own; everything else takes the general
    // one.
    if (auto detector = std::dynamic_pointer_cast<Detector>(unit))
        container.AddDetector(detector);
    else if (auto weapon = std::dynamic_pointer_cast<Weapon>(unit))
        container.AddWeapon(weapon);
    else
        container.AddItemRPC(unit);
    // These calls give no result that is looked at here: true means that the unit was sent, not
    // that a cell was seen to take it. Put therefore measures the room beforehand.
    return true;
}

// The container is passed by reference and ends up as the pile filled last, so a caller placing
// several items goes on from there. Of 12 units with room for 5, 5 go into the first container and
// 7 into a new pile. Each new pile is added to made when the caller wants the list.
bool DropManager::Put(PlayerContainer*& container, glm::vec2 pos, const std::shared_ptr<Item>& item, int amount,
                      std::vector<engine::Ref<PlayerContainer>>* made) {
    while (amount > 0) {
        const int here = container ? std::min(amount, RoomFor(*container, *item)) : 0;
        if (here <= 0) {
            // What does not fit goes into a new pile beside it.
            container = CreateNewPlayerDropContainer(pos);
            if (!container) return false;
            if (made) made->emplace_back(container);
            // Without this test an item that fits into no new pile would make the loop create
            // piles without end.
            if (!HasRoomFor(*container, *item)) {
                engine::Log::Error("{}: a new pile has no cell for {}", container->LogName(), item->ID());
                return false;
            }
            // Nothing has been placed in this pass; the next one measures the room of the new
            // pile.
            continue;
        }
        for (int unit = 0; unit < here; ++unit)
            if (!AddUnit(*container, item)) return false;
        // The room is measured again on the next pass, so the count here covers just the units
        // handed over.
        amount -= here;
    }
    return true;
}

// Keeps a stack together: some cell must be empty or able to take the whole amount, otherwise a
// new pile is made. Eight units are not split into 5 and 3, as Put would do.
bool DropManager::PutWhole(PlayerContainer*& container, glm::vec2 pos, const std::shared_ptr<Item>& item, int amount,
                           std::vector<engine::Ref<PlayerContainer>>& made) {
    const auto fits = [&](PlayerContainer& pile) {
        for (ItemSlot* cell : pile.GetInventoryAndUsableItemSlots())
            if (!cell->HasItem() || cell->CanAddStack(*item, amount)) return true;
        return false;
    };
    if (!container || !fits(*container)) {
        container = CreateNewPlayerDropContainer(pos);
        if (!container) return false;
        made.emplace_back(container);
        if (!fits(*container)) {
            engine::Log::Error("{}: a new pile has no cell for {}", container->LogName(), item->ID());
            return false;
        }
    }
    // One copy stands for the whole stack, where Put makes one for each unit.
    std::shared_ptr<Item> copy = item->GetCopy();
    if (!copy) return false;
    container->AddItems(std::move(copy), amount);
    return true;
}

bool DropManager::DropItem(glm::vec2 pos, const std::shared_ptr<Item>& item) { return DropItem(pos, item, 1); }

bool DropManager::DropItem(glm::vec2 pos, const std::shared_ptr<Item>& item, int amount) {
    // Refused before a target is looked for, so a drop of nothing leaves no empty pile behind.
    if (!item || amount <= 0) return false;
    PlayerContainer* target = TargetOf(pos, *item);
    return target && Put(target, pos, item, amount);
}

void DropManager::DropBackpack(glm::vec2 pos, InventorySystemController& inventorySystemController,
                               const std::shared_ptr<Item>& takenOff) {
    // Collects each pile the backpack needed, because pile moves on to a new one whenever the
    // current one is full.
    std::vector<engine::Ref<PlayerContainer>> made;
    // A backpack starts with a pile of its own and does not look for a container nearby.
    PlayerContainer* pile = CreateNewPlayerDropContainer(pos);
    if (!pile) return;
    made.emplace_back(pile);
    // Online every unit travels as its record; offline a stack goes whole into one cell, as it lay in the bag.
    const auto drop = [&](const std::shared_ptr<Item>& item, int amount) {
        // This dereferences pile, which a failed creation sets to null; the loop below tests it
        // before each call for that reason.
        return Shared(*pile) ? Put(pile, pos, item, amount, &made) : PutWhole(pile, pos, item, amount, made);
    };
    // The item taken off is handed in separately and goes first, as a single unit; no cell is
    // cleared for it.
    if (takenOff) drop(takenOff, 1);
    if (CharacterInventory* inventory = inventorySystemController.characterInventory.Get()) {
        for (ItemSlot* cell : inventory->GetOnlyInventorySlots(true)) {
            if (!cell || !cell->HasItem() || !MayBeDropped(*cell->GetItem())) continue;
            // Item and amount are copied out of the cell first: the removal below empties cells,
            // and this reference keeps the item alive until it is done.
            const std::shared_ptr<Item> item = cell->GetItem();
            const int amount = cell->Amount();
            // An item that found no place at all stays in the bag.
            if (!pile || !drop(item, amount)) continue;
            // Removed only after the drop succeeded, so an item is not taken from the bag without
            // lying in a pile.
            inventory->RemoveAllSlotItems(*item, amount);
        }
    }
    for (const auto& each : made)
        if (PlayerContainer* container = each.Get()) {
            // Runs once all piles are filled, so that the check meets their final contents.
            container->CheckBackpack(nullptr);
            container->SubscribeCheckBackpack();
        }
}

// --- Piles ------------------------------------------------------------------------------------------------------

PlayerContainer* DropManager::CreateNewPlayerDropContainer(glm::vec2 instancePos) {
    PlayerContainer* container = nullptr;
    if (InRoom()) {
        // The room service creates the pile as a network object; offline the pool hands out a
        // container for reuse.
        engine::SceneObject* made = engine::RoomService::Find()->Instantiate(kOnlinePile, instancePos);
        container = made ? made->GetComponent<PlayerContainer>() : nullptr;
    } else if (DropContainersPool* pool = playerDropsPull.Get(); pool && pool->Pool()) {
        container = &pool->Pool()->Get();
    }
    if (!container) {
        engine::Log::Error("{}: no pile could be made", LogName());
        return nullptr;
    }
    container->Owner().SetActive(true);
    container->Owner().SetPosition(instancePos);
    // An emptied pile of the pool comes back here instead of being destroyed; the room's piles go over the network.
    if (!InRoom()) {
        // The callback holds a Ref and not a bare pointer, since a pile can be emptied after this
        // manager is gone; the call then does nothing.
        engine::Ref<DropManager> self(*this);
        container->returnToPull = [self](PlayerContainer& emptied) {
            if (DropManager* manager = self.Get()) manager->ReturnToPull(emptied);
        };
    }
    // Listing the pile makes it available to a second drop in the same frame, and DisableContainer
    // removes only piles that are listed.
    piles_.emplace_back(container);
    StartRoutine(DisableContainer(container));
    return container;
}

// Compares addresses, so entries whose pile has been destroyed match nothing.
bool DropManager::IsLivePile(const PlayerContainer& container) const {
    return std::any_of(piles_.begin(), piles_.end(), [&](const auto& pile) { return pile.Get() == &container; });
}

// Takes back emptied piles, piles whose time is up and, offline, the containers of dead creatures.
// The last are not in piles_, so for them the first step only clears out dead entries.
void DropManager::ReturnToPull(PlayerContainer& container) {
    std::erase_if(piles_, [&](const auto& pile) { return !pile || pile.Get() == &container; });
    // Emptied before it goes to the pool, so that its next use does not begin with the old items.
    for (ItemSlot* cell : container.ItemSlots()) {
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
    if (DropContainersPool* pool = dropsPull.Get()) pool->ReturnObjectToPool(&container);
    container.Owner().SetActive(false);
}

// Ends a pile after pileLifetime seconds. The wait holds only a Ref, because the pile may be
// emptied, taken or destroyed in the meantime.
engine::Routine DropManager::DisableContainer(engine::Ref<PlayerContainer> container) {
    co_await engine::Seconds(pileLifetime);
    // A pile emptied and taken back meanwhile is no longer this removal's.
    PlayerContainer* pile = container.Get();
    if (!pile || pile->Destroying() || pile->Owner().Destroying() || !IsLivePile(*pile)) co_return;
    if (engine::NetworkView* view = ViewOf(*pile); view && InRoom()) {
        // The entry goes before the object does, so no search can pick a pile that is about to be
        // destroyed. Entries already dead are swept out along with it.
        std::erase_if(piles_, [&](const auto& live) { return !live || live.Get() == pile; });
        engine::RoomService::Find()->Destroy(*view);
        // A room's pile ends here: it came from the room service and does not belong in a pool.
        co_return;
    }
    ReturnToPull(*pile);
}

// --- Loot of dead creatures -------------------------------------------------------------------------------------

void DropManager::DropItemFromDead(glm::vec2 pos, const std::vector<std::shared_ptr<Item>>& items, int amount,
                                   NPC* owner) {
    (void)amount;
    // In a room the corpse is chosen by the creature's name and created over the network. The
    // items are not added to it here; they are read only for the quest report below.
    if (InRoom()) {
        if (!owner) return;
        struct Corpse {
            const char* creature;
            const char* corpse;
        };
        // Several creatures may share one corpse: both Snork and SnorkBoss leave a SnorkDrop. A
        // new creature needs an entry here to leave anything in a room.
        static constexpr Corpse kCorpses[] = {
            {"Snork", "SnorkDrop"}, {"SnorkBoss", "SnorkDrop"}, {"Zombie", "ZombieDrop"}, {"Flesh", "FleshDrop"}};
        const auto* match = std::find_if(std::begin(kCorpses), std::end(kCorpses),
                                         [&](const Corpse& entry) { return owner->EntityName == entry.creature; });
        // A creature without an entry leaves no corpse, and no quest is told of its items.
        if (match == std::end(kCorpses)) return;
        // Artifacts carried by this creature are reported to the quests as captured. This happens
        // before the corpse is made, so it does not depend on that succeeding.
        if (owner->EntityName == "SnorkBoss")
            if (QuestsController* quests = QuestsController::singleton())
                for (const auto& item : items)
                    if (const auto* artifact = dynamic_cast<const Artifact*>(item.get()))
                        quests->ReceiveAnomalyCaptured(*artifact);
        engine::SceneObject* made = engine::RoomService::Find()->Instantiate(match->corpse, pos);
        auto* corpse = made ? made->GetComponent<DeadEnemyContainer>() : nullptr;
        if (!corpse) {
            engine::Log::Error("{}: no corpse {} could be made", LogName(), match->corpse);
            return;
        }
        StartRoutine(AutomaticallyDestroyDeadContainer(engine::Ref<PlayerContainer>(*corpse)));
        return;
    }
    PlayerContainer* target = GetClosestContainer(pos);
    // Only a pile of dropped items takes the loot: whatever receives it goes with it a minute later, and a box or
    // a stash must stay.
    if (!target || !target->IsDropContainer || IsBody(*target) || target->IsHiddenStash)
        target = CreateNewDeadContainer(pos, owner ? &owner->Owner() : nullptr);
    if (!target) return;
    // Each entry is added on its own and null entries are skipped; an empty list still leaves a
    // container, which the timer below removes.
    for (const auto& item : items)
        if (item) target->AddItem(item);
    StartRoutine(AutomaticallyDestroyDeadContainer(engine::Ref<PlayerContainer>(*target)));
}

// Containers from here are not entered in piles_. GetClosestContainer therefore meets them only
// through their colliders, and DisableContainer does not look after them.
PlayerContainer* DropManager::TakeDeadDropsContainer(glm::vec2 instancePos) {
    DropContainersPool* pool = dropsPull.Get();
    if (!pool || !pool->Pool()) {
        engine::Log::Error("{}: no dead-drops container could be had", LogName());
        return nullptr;
    }
    PlayerContainer* container = &pool->Pool()->Get();
    container->Owner().SetActive(true);
    container->Owner().SetPosition(instancePos);
    return container;
}

PlayerContainer* DropManager::CreateNewDeadContainer(glm::vec2 instancePos, engine::SceneObject* owner) {
    PlayerContainer* container = TakeDeadDropsContainer(instancePos);
    if (!container) return nullptr;
    // Comes before the clearing, so that the cells emptied below are the ones the container has
    // after the restore.
    container->RestoreOwnSlots();
    for (ItemSlot* cell : container->ItemSlots()) {
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
    // The owner is null when the loot came without a creature; setting it each time also replaces
    // the owner of an earlier use.
    container->SetOwner(owner);
    return container;
}

// Unlike CreateNewDeadContainer, this neither clears the cells nor sets an owner, and it starts no
// removal timer; all three are left to the caller.
PlayerContainer* DropManager::CreateNewDeadEnemyContainer(glm::vec2 instancePos) {
    return TakeDeadDropsContainer(instancePos);
}

// Removes a loot container after kDeadContainerSeconds, whether or not anything is left in it.
// Offline this may also be a dropped pile that received the loot.
engine::Routine DropManager::AutomaticallyDestroyDeadContainer(engine::Ref<PlayerContainer> container) {
    co_await engine::Seconds(kDeadContainerSeconds);
    PlayerContainer* dead = container.Get();
    if (!dead || dead->Destroying() || dead->Owner().Destroying()) co_return;
    // The window closes first, while the container and its cells are still there for it to let go
    // of.
    dead->CloseWindowOnThis();
    if (engine::NetworkView* view = ViewOf(*dead); view && InRoom()) {
        engine::RoomService::Find()->Destroy(*view);
        co_return;
    }
    // Offline the container is emptied, handed to the pool and hidden instead of destroyed.
    ReturnToPull(*dead);
}

}  // namespace greyfen
