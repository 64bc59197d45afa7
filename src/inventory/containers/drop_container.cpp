#include "inventory/containers/drop_container.h"

#include "core/events/global_events.h"
#include "core/helpers/dice.h"
#include "core/sound/sound_manager.h"
#include "engine/assets/instantiate.h"
#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/boxes/stash_spawn_zone.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/drops/drop_manager.h"
#include "inventory/item_slot.h"
#include "inventory/lockpick/lockpick.h"
#include "model/items/item.h"
#include "model/items/wearable_item.h"
#include "model/stats/attribute.h"
#include "model/stats/requirement.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "ui/outline/sprite_outline.h"
#include "ui/switchboard/ui_global_controller.h"
#include "world/locations/current_location_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <utility>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

const Location* CurrentLocation() {
    CurrentLocationManager* manager = CurrentLocationManager::Instance();
    return manager ? manager->CurrentLocation.get() : nullptr;
}

int LocalNumber() {
    engine::RoomService* rooms = engine::RoomService::Find();
    const engine::NetPlayer* local = rooms && rooms->InRoom() ? rooms->LocalPlayer() : nullptr;
    return local ? local->number : 0;
}

/// The luck attribute of the local character, when it has one.
const StatsSystem::Attribute* LuckOfLocal() {
    Character* character = PlayerFactory::LocalCharacter();
    PlayerStats* stats = character ? character->Stats() : nullptr;
    return stats ? stats->luck.get() : nullptr;
}

}  // namespace

// --- Creation ---------------------------------------------------------------------------------------------------

void DropContainer::OnCreate() {
    PlayerContainer::OnCreate();
    TakeCandidates();
}

void DropContainer::TakeCandidates() {
    const Location* location = CurrentLocation();
    itemToDrop.clear();
    if (!location) return;
    switch (stashType) {
        case StashType::Ammo:
            itemToDrop = location->AmmoBox;
            break;
        case StashType::Stalker:
            itemToDrop = location->StalkerBox;
            break;
        case StashType::Consumable:
            itemToDrop = location->ConsumableBox;
            break;
        case StashType::Weapon:
            itemToDrop = location->WeaponBox;
            break;
        case StashType::Detail:
            // One kind of spare part, drawn here; online the creator's kind replaces it (InitializeItems).
            if (!location->DetailBox.empty())
                TakeDetailKind(static_cast<std::size_t>(Dice::Rnd(0, static_cast<int>(location->DetailBox.size()))));
            break;
    }
}

void DropContainer::TakeDetailKind(std::size_t kind) {
    itemToDrop.clear();
    detailKind_ = -1;
    const Location* location = CurrentLocation();
    if (!location || kind >= location->DetailBox.size() || !location->DetailBox[kind]) return;
    detailKind_ = static_cast<int>(kind);
    std::shared_ptr<const Item> copy = location->DetailBox[kind]->GetCopy();
    // As many entries as the local luck gives, every one the same kind.
    const StatsSystem::Attribute* luck = LuckOfLocal();
    const float entries = (luck ? luck->Value() : 0.0f) + 3;
    while (static_cast<float>(itemToDrop.size()) < entries) itemToDrop.push_back(copy);
}

int DropContainer::LocalLuck() {
    const StatsSystem::Attribute* luck = LuckOfLocal();
    if (!luck) {
        engine::Log::Warning("PlayerFactory.LocalCharacter is null, using default luck value");
        return 0;
    }
    return static_cast<int>(std::trunc(luck->Value()));
}

int DropContainer::DrawAmount(StashType type, int luck) {
    switch (type) {
        case StashType::Ammo:
            return Dice::Rnd(10, 20) + 2 * luck;
        case StashType::Detail:
            return luck + Dice::Rnd(3, 5);
        default:
            return Dice::Rnd(1, 6);
    }
}

std::vector<std::shared_ptr<Item>> DropContainer::CopiesWithDurability() const {
    std::vector<std::shared_ptr<Item>> copies;
    for (const auto& entry : itemToDrop) {
        if (!entry) continue;
        std::shared_ptr<Item> copy = entry->GetCopy();
        if (!copy) continue;
        if (auto* wearable = dynamic_cast<WearableItem*>(copy.get()))
            wearable->Durability = Dice::Rnd(wearable->MaxDurability / 2, wearable->MaxDurability);
        copies.push_back(std::move(copy));
    }
    return copies;
}

void DropContainer::Fill(const Item& chosen, int amount) {
    // The content is built once, whoever asks again.
    filled_ = true;
    RestoreOwnSlots();
    for (int unit = 0; unit < amount; ++unit)
        if (!AddItem(chosen.GetCopy())) break;  // a full box takes no more
}

void DropContainer::Initialize(DropManager* dropManager, const std::string& explosion, StashSpawnZone* stashSpawnZone) {
    if (!networkView) networkView = Owner().GetComponent<engine::NetworkView>();
    dropManager_ = dropManager;
    if (!explosion.empty()) explosionPrefab = explosion;
    spawnZone = stashSpawnZone;
    // The location may have become current after the box was made.
    if (itemToDrop.empty()) TakeCandidates();
    if (itemToDrop.empty()) {
        engine::Log::Error("itemToDrop is null or empty");
        return;
    }
    std::vector<std::shared_ptr<Item>> copies;
    for (const auto& entry : itemToDrop)
        if (entry)
            if (auto copy = entry->GetCopy()) copies.push_back(std::move(copy));
    if (copies.empty()) {
        engine::Log::Error("No valid items to copy");
        return;
    }
    const int luck = LocalLuck();
    int amount = DrawAmount(stashType, luck);
    const int index = Dice::Rnd(0, static_cast<int>(copies.size()));
    amount = std::min(amount, copies[static_cast<std::size_t>(index)]->maximumStacks);
    // Every entry of a spare-part box is the kind drawn here, and the kind is what the others need: its
    // place in the location's list goes in place of the index, which the luck of each client would not fit.
    const int sentIndex = stashType == StashType::Detail && detailKind_ >= 0 ? detailKind_ : index;

    engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->InRoom()) {
        const std::vector<std::shared_ptr<Item>> rolled = CopiesWithDurability();
        // The same candidate list gives the same order, so the index names the same entry.
        if (static_cast<std::size_t>(index) < rolled.size()) Fill(*rolled[static_cast<std::size_t>(index)], amount);
        return;
    }
    if (!networkView) return;  // nothing reaches the others, and the box stays empty
    networkView->Call("SyncRandomNumber", CallTarget::allBuffered, sentIndex, amount);
    networkView->Call("InitializeItems", CallTarget::allBuffered);
}

// --- Remote calls -----------------------------------------------------------------------------------------------

bool DropContainer::FromDriver(const engine::CallInfo& info) const {
    // This client runs its own calls at once; a peer's is judged by what the server marked it as, and so is
    // one of this client's own that the room keeps and replays when it comes back: it drove the box then, but
    // may have handed it over on leaving.
    const bool fromHere = info.sender == 0 || (info.sender == LocalNumber() && !info.replay);
    if (fromHere ? Controls() : engine::SentByController(info)) return true;
    engine::Log::Warning("[DropContainer] the content of {} from player {}, who does not drive it: ignored",
                         Owner().Name(), info.sender);
    return false;
}

void DropContainer::SyncRandomNumber(int randomNumber, int randomCount, const engine::CallInfo& info) {
    // The content is the creator's to decide; once built it stays.
    if (filled_ || !FromDriver(info)) return;
    randomItemIndex = randomNumber;
    randomItemAmount = randomCount;
}

void DropContainer::InitializeItems(const engine::CallInfo& info) {
    if (filled_ || !FromDriver(info)) return;
    int index = randomItemIndex;
    if (stashType == StashType::Detail && randomItemAmount > 0) {
        // The creator's kind, so that every player finds the same parts in the box.
        const Location* location = CurrentLocation();
        const std::size_t kinds = location ? location->DetailBox.size() : 0;
        if (index >= 0 && static_cast<std::size_t>(index) < kinds &&
            location->DetailBox[static_cast<std::size_t>(index)])
            TakeDetailKind(static_cast<std::size_t>(index));
        else if (kinds > 0)  // another location's list: this client's own kind stands
            engine::Log::Error("randomItemIndex ({}) is out of range. itemsCopy.Count = {}", index, kinds);
        index = 0;  // every entry is that kind
    }
    if (itemToDrop.empty() || randomItemAmount <= 0) return;
    const std::vector<std::shared_ptr<Item>> copies = CopiesWithDurability();
    if (copies.empty()) return;
    if (index < 0 || static_cast<std::size_t>(index) >= copies.size()) {
        engine::Log::Error("randomItemIndex ({}) is out of range. itemsCopy.Count = {}", index, copies.size());
        index = Dice::Rnd(0, static_cast<int>(copies.size()));
    }
    const Item& chosen = *copies[static_cast<std::size_t>(index)];
    // One stack of the chosen item at most, whatever count was sent.
    Fill(chosen, std::min(randomItemAmount, chosen.maximumStacks));
}

bool DropContainer::FromHolder(const engine::CallInfo& info, const char* call) const {
    // Only the player who holds the box (the one picking or opening it) finds it locked or opens it.
    if (info.sender == 0 || info.sender == OpenedBy()) return true;
    engine::Log::Warning("[DropContainer] {} from player {}, who does not hold {}: ignored", call, info.sender,
                         Owner().Name());
    return false;
}

void DropContainer::SyncIsLocked(const engine::CallInfo& info) {
    if (FromHolder(info, "SyncIsLocked")) isLocked = true;
}

void DropContainer::SyncIsOpened(const engine::CallInfo& info) {
    if (FromHolder(info, "SyncIsOpened")) isAlreadyOpened = true;
}

// --- Use and opening --------------------------------------------------------------------------------------------

void DropContainer::Use(Character* sender) {
    if (isOpenedByPlayerNow || outOfPicklocks_) return;
    // A copy still waiting for the box's cells keeps the press, and uses the box once they come.
    if (HoldUse(sender)) return;
    if (PlayerStats* stats = PlayerStats::Instance(); stats && stats->stamina)
        stats->stamina->ChangeCurrentValue(-0.5f);
    GlobalEvents::SendOnUse();
    const int roll = Dice::Rnd(0, 100);
    UIGlobalController* switchboard = UIGlobalController::Instance();
    if (isLocked && !isAlreadyOpened) {
        if (switchboard) switchboard->ActivateLockpick(this);
        return;
    }
    if (roll > 1 || isAlreadyOpened) {
        Open();
        return;
    }
    // The lock-picking game takes the box first, so that the news of the lock comes from its holder.
    if (switchboard) switchboard->ActivateLockpick(this);
    engine::RoomService* rooms = engine::RoomService::Find();
    if (rooms && rooms->InRoom() && networkView)
        networkView->Call("SyncIsLocked", CallTarget::all);
    else
        isLocked = true;
}

void DropContainer::Open() {
    Character* character = PlayerFactory::LocalCharacter();
    RestoreOwnSlots();
    // The window steps of every world container: the open mark online, the box beside the bag. They refuse
    // while this device already holds another player's mark (it came while this player was picking the lock):
    // then this player opened nothing, and neither gains the first opening's experience nor starts the removal.
    // The mark is taken here at once and the other's comes only later: two players pressing within the
    // network's delay both open the box, and both gain the experience.
    PlayerContainer::Use(character);
    const StashUI* window = Window();
    if (!window || !window->IsShowing() || window->DropContainer() != this) return;
    if (!isAlreadyOpened)
        if (PlayerStats* stats = PlayerStats::Instance()) stats->AddExp(kOpeningExp);
    ScheduleRemoval(kOpenedSeconds);
    engine::RoomService* rooms = engine::RoomService::Find();
    if (rooms && rooms->InRoom() && networkView)
        networkView->Call("SyncIsOpened", CallTarget::all);
    else
        isAlreadyOpened = true;
}

void DropContainer::CheckTrap() {
    if (Dice::Rnd(0, 100) <= 10)
        Explode();
    else
        Open();
}

void DropContainer::Explode() {
    SoundManager::PlaySound("Explosion");
    if (!explosionPrefab.empty()) {
        const glm::vec2 at = Owner().Position();
        engine::RoomService* rooms = engine::RoomService::Find();
        try {
            if (rooms && rooms->InRoom()) {
                const std::string name = std::filesystem::path(explosionPrefab).stem().string();
                rooms->Instantiate(name, at);
            } else if (Owner().GetScene().RootCount() > 0) {
                engine::Instantiate(explosionPrefab, Owner().GetScene().Root(0), at);
            }
        } catch (const std::exception& error) {
            engine::Log::Error("[DropContainer] the explosion {} could not be made: {}", explosionPrefab, error.what());
        }
    }
    if (Character* character = PlayerFactory::LocalCharacter())
        character->GetDamage(static_cast<float>(explosionDamage), DamageType::physical);
    Destroy();
}

void DropContainer::Destroy() {
    if (StashSpawnZone* zone = spawnZone.Get()) {
        zone->hasDrop = false;
        zone->StartRespawnDrop();
    }
    RemoveHere();
}

void DropContainer::RemoveHere() {
    if (Destroying() || Owner().Destroying()) return;
    CloseWindowOnThis();
    engine::RoomService* rooms = engine::RoomService::Find();
    // The copy that drives the box takes it from everyone: the others' copies would be left without a
    // driver to answer them.
    if (rooms && rooms->InRoom() && networkView && networkView->IsMine()) {
        rooms->Destroy(*networkView);
        return;
    }
    Owner().Destroy();
}

void DropContainer::ScheduleRemoval(double seconds) {
    const double at = engine::Engine::Current().GetTime().time + seconds;
    if (removalScheduled_ && removalAt_ <= at) return;
    if (removalScheduled_) StopRoutine(removal_);
    removalScheduled_ = true;
    removalAt_ = at;
    removal_ = StartRoutine(RemoveAfter(seconds));
}

engine::Routine DropContainer::RemoveAfter(double seconds) {
    co_await engine::Seconds(seconds);
    RemoveHere();
}

void DropContainer::OnDeselected() {
    PlayerContainer::OnDeselected();
    if (Destroying() || Owner().Destroying()) return;
    if (auto* outline = Owner().GetComponent<SpriteOutline>()) outline->SetEnabled(false);
    // Only this client's own opening is let go; another player's mark stays with them.
    ReleaseIfOpenedHere();
}

void DropContainer::SendOpenedOnline(bool isOpen) {
    if (Destroying() || Owner().Destroying() || !Online()) return;
    // The end of a game that this client never held changes nobody's mark.
    if (!isOpen && OpenedBy() != LocalNumber()) return;
    SendOpened(isOpen);
}

engine::Routine DropContainer::RemoveEmptyContainer() {
    co_await engine::Seconds(10);
    if (!CheckIsEmpty() || !IsDespawnable) co_return;
    Destroy();
    if (returnToPull) returnToPull(*this);
    if (StashUI* window = Window(); window && window->DropContainer() == this) window->CloseContainer();
}

void DropContainer::OnDestroy() {
    CloseWindowOnThis();
    // A box that goes while it is being picked takes the game with it.
    if (UIGlobalController* switchboard = UIGlobalController::Instance())
        if (Lockpick* pick = switchboard->lockpick.Get(); pick && pick->currentContainer.Get() == this)
            switchboard->DeactivateLockpick();
    PlayerContainer::OnDestroy();
}

// --- Schema -----------------------------------------------------------------------------------------------------

void DropContainer::Describe(engine::Schema<DropContainer>& schema) {
    schema.Inherit<PlayerContainer>();
    schema.Optional("stashType", &DropContainer::stashType);
    schema.Optional("explosionPrefab", &DropContainer::explosionPrefab);
    schema.Optional("explosionDamage", &DropContainer::explosionDamage);
    schema.Optional("lockpicks", &DropContainer::lockpicks);
    schema.Remote("SyncRandomNumber", &DropContainer::SyncRandomNumber);
    schema.Remote("InitializeItems", &DropContainer::InitializeItems);
    schema.Remote("SyncIsLocked", &DropContainer::SyncIsLocked);
    schema.Remote("SyncIsOpened", &DropContainer::SyncIsOpened);
}

}  // namespace greyfen
