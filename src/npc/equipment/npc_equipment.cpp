/*
 * Dresses an NPC, fills its container cells with loot, and runs the talk, trade or looting that
 * follows. Start draws an outfit or takes the authored one, hands it to GiveEquipment, and then
 * FillLoot puts the result into the cells. Outside a room GiveEquipment writes straight to
 * NpcItems; in a room the controlling client sends records, which SyncEquipment turns back into
 * items, before or after the loot pass. NpcItems links outfit, doll and loot, and is rebuilt from
 * the cells later on. Opening a body starts a single removal clock, which ends in DestroyDeadNPC.
 */
#include "npc/equipment/npc_equipment.h"

#include "core/helpers/dice.h"
#include "core/saves/get_item_from_json.h"
#include "core/saves/item_data_getter.h"
#include "core/saves/session_data.h"
#include "crafting/repair/repair_npc.h"
#include "engine/assets/data_asset.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "inventory/containers/stash_ui.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "inventory/item_slot.h"
#include "inventory/trade/barman.h"
#include "inventory/trade/trade_panel.h"
#include "model/items/ammo.h"
#include "model/items/artifact.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/pants.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "npc/bodies/humanoid.h"
#include "npc/bodies/zombie_npc.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/creature_dispenser.h"
#include "npc/npc.h"
#include "npc/npc_senders.h"
#include "player/appearance/npc_customize.h"
#include "player/stats/player_stats.h"
#include "quests/givers/quest_npc.h"
#include "ui/labels/entity_info_label.h"
#include "ui/quests/quest_dialogue.h"
#include "ui/quests/quest_talk.h"

#include <algorithm>
#include <exception>

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

// Null both without a room service and outside a room, so callers need one test to tell offline
// play from online play.
engine::RoomService* Rooms() {
    engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom() ? rooms : nullptr;
}

/// An authored item held as a copy of its own, so that nothing done to it reaches the shared template.
template <class T>
void ReadOwnCopy(const nlohmann::json& value, std::shared_ptr<T>& field, engine::FieldReader& reader) {
    std::shared_ptr<const T> shared;
    engine::FieldCodec<std::shared_ptr<const T>>::Read(value, shared, reader);
    // A copy that is not a T fails the cast and leaves the field null, the same result as an
    // absent item.
    field = shared ? std::dynamic_pointer_cast<T>(shared->GetCopy()) : nullptr;
}

void ReadOwnCopies(const nlohmann::json& value, std::vector<std::shared_ptr<Item>>& field,
                   engine::FieldReader& reader) {
    std::vector<std::shared_ptr<const Item>> shared;
    engine::FieldCodec<std::vector<std::shared_ptr<const Item>>>::Read(value, shared, reader);
    // The field is replaced, not extended. An empty entry stays in the list as null, so positions
    // match the authored order and readers of the list must test each entry.
    field.clear();
    for (const auto& entry : shared) field.push_back(entry ? entry->GetCopy() : nullptr);
}

template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& item) {
    // The cast restores the static type that GetCopy loses by returning a plain Item.
    return item ? std::dynamic_pointer_cast<T>(item->GetCopy()) : nullptr;
}

/// A record of an outfit piece, as the item it names; none for an empty, oversized or unreadable record, or
/// one that names an item of another kind.
template <class T>
std::shared_ptr<T> PieceFrom(const std::string& json, bool weaponRecord) {
    // The length is tested before any parsing, so an oversized record costs nothing more than this
    // comparison.
    if (json.empty() || json.size() > PlayerContainer::kMaxRecordBytes) return nullptr;
    std::shared_ptr<Item> item;
    try {
        // Weapons have a record form of their own: GiveEquipment writes them with GetWeaponsData,
        // so they must be read back with GetWeaponByJson. The other pieces go through GetItemData
        // and GetItemFromJson.
        item = weaponRecord ? GetItemFromJson::GetWeaponByJson(json) : ItemDataGetter::GetItemFromJson(json);
    } catch (const std::exception& error) {
        engine::Log::Warning("[NPCEquipment] an outfit record that cannot be read: {}", error.what());
        return nullptr;
    }
    return std::dynamic_pointer_cast<T>(item);
}

// A missing item becomes an empty string, which PieceFrom reads back as no item, so an empty
// outfit place survives the trip.
std::string ItemRecord(Item* item) { return item ? RecordToJson(ItemDataGetter::GetItemData(*item)) : std::string(); }

}  // namespace

// The result points at the database's own shared templates, hence the const; callers put a GetCopy
// of an entry into the game, not the entry itself.
std::vector<std::shared_ptr<const Ammo>> NPCEquipment::AmmoTemplates() {
    std::vector<std::shared_ptr<const Ammo>> out;
    for (const auto& item : ItemDatabase::Items())
        if (auto ammo = std::dynamic_pointer_cast<const Ammo>(item)) out.push_back(std::move(ammo));
    return out;
}

// Ammunition is matched by itemName and not by pointer, so a separate copy of the same ammunition
// still counts. A weapon without an ammoType fires none.
bool NPCEquipment::FiresAmmo(const ::greyfen::Weapon* weapon, const Ammo& ammo) {
    return weapon && weapon->ammoType && weapon->ammoType->itemName == ammo.itemName;
}

// --- Life cycle -------------------------------------------------------------------------------------------------

void NPCEquipment::OnCreate() {
    PlayerContainer::OnCreate();
    Npc = Owner().GetComponent<::greyfen::Humanoid>();
    // An authored reference wins; the component lookup only fills an empty one.
    if (!Humanoid) Humanoid = Owner().GetComponent<NPC>();
    // The worn pieces of the authored list are this NPC's own copies: each is worn from half to full.
    for (auto& entry : NpcItems)
        if (auto* wearable = dynamic_cast<WearableItem*>(entry.get()))
            wearable->Durability = wearable->MaxDurability - Dice::Rnd(0.0f, wearable->MaxDurability / 2);
}

void NPCEquipment::Inject(engine::Container& container) {
    PlayerContainer::Inject(container);
    Init(container.TryResolve<InventorySystemController>());
}

void NPCEquipment::Init(InventorySystemController* isc) {
    // A null controller is ignored, so a failed TryResolve does not wipe one that was set earlier.
    if (isc) _inventorySystemController = isc;
}

void NPCEquipment::OnEnable() {
    PlayerContainer::OnEnable();
    // The flag keeps a repeated enable from subscribing twice, which would rebuild NpcItems and
    // the doll twice per change. OnDisable clears it together with the subscription.
    if (!listeningItems_) OnStashContainerItemsChanged.Add(this, &NPCEquipment::UpdateNpcItems);
    listeningItems_ = true;
}

void NPCEquipment::OnDisable() {
    PlayerContainer::OnDisable();
    OnStashContainerItemsChanged.Remove(this, &NPCEquipment::UpdateNpcItems);
    listeningItems_ = false;
}

void NPCEquipment::OnDestroy() {
    // A body removed by its zone, its timer or its owner never leaves the window acting on it.
    CloseWindowOnThis();
    PlayerContainer::OnDestroy();
}

// The order matters: the outfit must be in NpcItems before FillLoot reads it, and started_ is set
// only after the loot pass, because SyncEquipment uses it to decide whether late pieces must still
// be added to the cells.
void NPCEquipment::Start() {
    if (isDecorativeNpc) {
        // No outfit and no loot, but a question about the cells is still answered.
        PlayerContainer::Start();
        return;
    }
    if (UseSpecialItemPool) {
        DrawOutfit();
        // The pool's weapon replaces whatever the dispenser has just drawn. The integer roll
        // leaves out its upper bound, so a pool of 3 gives index 0, 1 or 2. With an empty pool the
        // dispenser's weapon stays.
        if (!specialWeaponPool.empty()) {
            const auto& drawn =
                specialWeaponPool[static_cast<std::size_t>(Dice::Rnd(0, static_cast<int>(specialWeaponPool.size())))];
            // Pool entries are shared templates, so the NPC takes a copy. Drawing an empty entry
            // leaves it without a weapon.
            Weapon = drawn ? std::dynamic_pointer_cast<::greyfen::Weapon>(drawn->GetCopy()) : nullptr;
        }
        GiveEquipment();
    } else if (!IsNotRandom) {
        DrawOutfit();
        GiveEquipment();
    } else if (Owner().GetComponent<NPCBot>()) {
        // An authored outfit is handed out only to an object with an NPCBot; for the others the
        // loot comes from the authored lists alone.
        GiveEquipment();
    }
    FindSlotsAndReferences();
    FillLoot();
    if (IsHiddenStash && infoLabel)
        infoLabel->Owner().SetLocalPosition(infoLabel->Owner().LocalPosition() - glm::vec2{0, 2});
    // Observers pick only what fights: an armed bot sets the flag again when it starts.
    if (!Owner().GetComponent<ZombieNPC>())
        if (NPC* unit = Humanoid.Get()) unit->SetIsTargeted(false);
    // From here on an arriving outfit has missed FillLoot, and SyncEquipment adds its pieces to
    // the cells itself.
    started_ = true;
    // A copy that another client drives takes that client's cells, so that the body holds the same for all.
    PlayerContainer::Start();
}

void NPCEquipment::DrawOutfit() {
    if (CreatureDispenser* dispenser = CreatureDispenser::singleton.Get()) dispenser->GiveEquipment(*this);
}

void NPCEquipment::FindSlotsAndReferences() {
    // Clearing first lets the lookup run again without listing a slot twice.
    EquipmentSlots.clear();
    for (EquipmentSlot* slot : Owner().GetComponentsInChildren<EquipmentSlot>(true)) EquipmentSlots.emplace_back(slot);
    if (NPC* unit = Humanoid.Get()) {
        if (unit->stashUI) _stashUI = unit->stashUI.Get();
        // The unit's controller is only a fallback: one that was injected is kept, while the
        // unit's stashUI replaces the current one whenever it is set.
        if (unit->isc && !_inventorySystemController) _inventorySystemController = unit->isc.Get();
    }
    if (!infoLabel) infoLabel = Owner().GetComponentInChildren<EntityInfoLabel>(true);
}

int NPCEquipment::Level() const {
    const NPC* unit = Humanoid.Get();
    return unit ? unit->LevelNumber() : 0;
}

// --- Outfit -----------------------------------------------------------------------------------------------------

void NPCEquipment::GiveEquipment() {
    // Gives a piece a random durability from 1 up to its maximum. A maximum below 1 would turn the
    // range round, so such a piece keeps its value, and a null piece passes through unchanged.
    auto worn = [](auto copy) {
        if (copy && copy->MaxDurability >= 1) copy->Durability = Dice::Rnd(1.0f, copy->MaxDurability);
        return copy;
    };
    auto chest = worn(CopyOf(Chest));
    auto helmet = worn(CopyOf(Helmet));
    auto pants = worn(CopyOf(Pants));
    auto weapon = worn(CopyOf(Weapon));
    // The backpack depends on level: a level 4 NPC gets none, a level 5 NPC gets the one in its
    // Backpack field. Without a unit Level gives 0, so no backpack.
    const bool withBackpack = Level() >= 5;

    // This branch also serves an object without a network view inside a room, since it has nothing
    // to send the outfit through.
    if (!Rooms() || !networkView) {
        if (withBackpack && Backpack) NpcItems.push_back(CopyOf(Backpack));
        for (std::shared_ptr<Item> piece : {std::shared_ptr<Item>(chest), std::shared_ptr<Item>(helmet),
                                            std::shared_ptr<Item>(pants), std::shared_ptr<Item>(weapon)})
            if (piece) NpcItems.push_back(std::move(piece));
        RestoreOwnSlots();
        for (const auto& ammo : AmmoTemplates()) {
            // The roll gives 1 to 50 rounds and is made for every ammunition template, also for
            // those the weapon does not fire.
            const int rounds = Dice::Rnd(1, kMaxRandomAmmo + 1);
            if (!FiresAmmo(weapon.get(), *ammo)) continue;
            // The first free cell of the carried items: the worn cells take only their own kind.
            ItemSlot* free = GetFreeSlotFor(*ammo);
            if (!free) continue;
            // NpcItems and the cell receive separate copies, so a change to one does not show in
            // the other.
            NpcItems.push_back(ammo->GetCopy());
            free->SetItem(ammo->GetCopy());
            // A cell never holds more than a stack, or no other client could take its contents.
            free->SetAmount(std::min(rounds, std::max(ammo->maximumStacks, 1)));
        }
        return;
    }
    // Only the client in control sends; the others get their outfit when SyncEquipment runs.
    if (!Controls()) return;
    const int randomAmmo = Dice::Rnd(1, kMaxRandomAmmo + 1);
    const std::string weaponJson = Weapon ? RecordToJson(ItemDataGetter::GetWeaponsData(*Weapon)) : std::string();
    // The arguments must keep the order of SyncEquipment's parameters, as the call is bound by
    // name only. The number of rounds is rolled once here and sent along, so that the receivers do
    // not each roll their own.
    networkView->Call("SyncEquipment", CallTarget::allBuffered, ItemRecord(Chest.get()), ItemRecord(Helmet.get()),
                      ItemRecord(Pants.get()), weaponJson, withBackpack ? ItemRecord(Backpack.get()) : std::string(),
                      randomAmmo);
}

void NPCEquipment::SyncEquipment(const std::string& chestJson, const std::string& headJson, const std::string& legJsosn,
                                 const std::string& weaponJson, const std::string& backpackJson, int randomAmmo,
                                 const engine::CallInfo& info) {
    // The sender is checked before outfitSynced_ is set; otherwise a refused call would use up the
    // one outfit and the real one would be ignored.
    if (!FromOwnerOrMaster(info, "SyncEquipment")) return;
    // One outfit for the body: a repeat (a replay after a change of master) adds nothing.
    if (outfitSynced_) return;
    outfitSynced_ = true;
    auto chest = PieceFrom<::greyfen::Chest>(chestJson, false);
    auto helmet = PieceFrom<::greyfen::Helmet>(headJson, false);
    auto pants = PieceFrom<::greyfen::Pants>(legJsosn, false);
    auto weapon = PieceFrom<::greyfen::Weapon>(weaponJson, true);
    auto backpack = PieceFrom<::greyfen::Backpack>(backpackJson, false);
    // Missing pieces are inserted as null, so the four places keep their order. A boss with an
    // otherwise empty NpcItems therefore has chest, helmet and pants at index 0, 1 and 2.
    const std::vector<std::shared_ptr<Item>> pieces = {chest, helmet, pants, weapon};
    NpcItems.insert(NpcItems.end(), pieces.begin(), pieces.end());
    if (backpack) NpcItems.push_back(backpack);
    // Every client shows, arms and loots the same outfit, whatever its own dispenser drew.
    Chest = chest;
    Helmet = helmet;
    Pants = pants;
    Weapon = weapon;
    Backpack = backpack;
    // The count comes from the network and drives a loop, so it is forced into range: 0 becomes 1
    // and 500 becomes 50.
    const int rounds = std::clamp(randomAmmo, 1, kMaxRandomAmmo);
    if (weapon)
        for (const auto& ammo : AmmoTemplates())
            if (FiresAmmo(weapon.get(), *ammo))
                for (int i = 0; i < rounds; ++i) NpcItems.push_back(ammo->GetCopy());
    // The doll is dressed only after NpcItems holds the whole outfit, ammunition included.
    if (NPCCustomize* doll = nPCCustomize.Get()) doll->UpdateNPCEquipment(NpcItems);
    if (started_ && !lateOutfit_) {
        // The loot was put into the cells before the outfit came: its pieces join it now.
        lateOutfit_ = true;
        RestoreOwnSlots();
        for (const auto& piece :
             {std::shared_ptr<Item>(chest), std::shared_ptr<Item>(helmet), std::shared_ptr<Item>(pants),
              std::shared_ptr<Item>(weapon), std::shared_ptr<Item>(backpack)})
            if (piece) AddItem(piece);
    }
    // Raised last, when the fields, NpcItems and the cells already agree, so that a listener reads
    // the finished outfit.
    OnOutfitSynced.Raise();
}

bool NPCEquipment::FromOwnerOrMaster(const engine::CallInfo& info, const char* call) const {
    // The leading scope selects the free function; an unqualified name would find this member
    // instead.
    return ::greyfen::FromOwnerOrMaster(Owner(), networkView.Get(), info, call);
}

// --- Loot -------------------------------------------------------------------------------------------------------

void NPCEquipment::AddCopies(const std::vector<std::shared_ptr<const Item>>& templates) {
    for (const auto& entry : templates)
        if (entry) AddItem(entry->GetCopy());
}

void NPCEquipment::FillLoot() {
    RestoreOwnSlots();
    if (IsBoss) {
        // The second roll happens only if the first fails: index 0 comes up in 10 percent of
        // cases, index 1 in 45 (half of the remaining 90) and index 2 in 45.
        const std::size_t index = Dice::Fortune(10) ? 0 : Dice::Fortune(50) ? 1 : 2;
        // An index past the end or an empty entry leaves the boss without loot; there is no second
        // draw.
        if (index < NpcItems.size() && NpcItems[index]) AddItem(NpcItems[index]);
        return;
    }
    AddCopies(PresetItems);
    // Each entry has its own roll, so several or none may drop. An entry that is neither usable
    // nor an artifact is not added by this pass.
    for (const auto& entry : RandomItems) {
        if (!entry) continue;
        if (dynamic_cast<const UsableItem*>(entry.get())) {
            if (Dice::Fortune(dropConsumableChance)) AddItem(entry->GetCopy());
        } else if (dynamic_cast<const Artifact*>(entry.get())) {
            if (Dice::Fortune(dropArtifactChance)) AddItem(entry->GetCopy());
        }
    }
    // Unlike the template passes, this one puts the NpcItems objects themselves into the cells.
    // Wearable pieces go in without a roll, usable ones at a fixed 25 percent that does not depend
    // on dropConsumableChance, and other kinds are left out.
    for (const auto& entry : NpcItems) {
        if (!entry) continue;
        if (dynamic_cast<const UsableItem*>(entry.get())) {
            if (Dice::Fortune(25)) AddItem(entry);
        } else if (dynamic_cast<const WearableItem*>(entry.get())) {
            AddItem(entry);
        }
    }
}

void NPCEquipment::AddItems(std::shared_ptr<Item> item, int count) {
    if (!item) return;
    // Every round passes the same shared object, not a new copy. A count of zero or less adds
    // nothing.
    for (int i = 0; i < count; ++i) AddItem(item);
}

void NPCEquipment::CopyCellsToNpcItems() {
    // The old list is dropped whole, so an entry that never reached a cell is gone afterwards.
    NpcItems.clear();
    for (ItemSlot* cell : GetContainerSlot())
        if (cell->HasItem()) NpcItems.push_back(cell->GetItem()->GetCopy());
}

// Both tests are needed: an entry may carry the type without being a WearableItem, and then the
// search goes on. With several matches the earliest in the list wins.
std::shared_ptr<WearableItem> NPCEquipment::WornPiece(ItemType type) const {
    for (const std::shared_ptr<Item>& item : NpcItems)
        if (item && item->Type == type)
            if (auto piece = std::dynamic_pointer_cast<WearableItem>(item)) return piece;
    return nullptr;
}

void NPCEquipment::UpdateNpcItems() {
    // In a room a local cell change leaves NpcItems and the doll alone; there the remote
    // UpdateSkin call does the refresh, which has no such test.
    if (Rooms()) return;
    CopyCellsToNpcItems();
    if (NPCCustomize* doll = nPCCustomize.Get()) doll->UpdateNPCEquipment(NpcItems);
}

void NPCEquipment::UpdateSkin() {
    CopyCellsToNpcItems();
    if (NPCCustomize* doll = nPCCustomize.Get()) doll->UpdateNPCEquipment(NpcItems);
}

// Only adapts the remote call's signature, so an override of the virtual UpdateSkin also serves
// calls from the network.
void NPCEquipment::UpdateSkin(const engine::CallInfo&) { UpdateSkin(); }

void NPCEquipment::OnItemChanged() {
    // The list shares its objects with the cells, so wear on a piece shows in both places, in
    // contrast to CopyCellsToNpcItems.
    NpcItems.clear();
    for (ItemSlot* cell : GetContainerSlot())
        if (cell->HasItem() && dynamic_cast<const WearableItem*>(cell->GetItem().get()))
            NpcItems.push_back(cell->GetItem());
}

bool NPCEquipment::CheckHasItemType(ItemType itemType) const { return GetEquipmentItemByType(itemType) != nullptr; }

std::shared_ptr<Item> NPCEquipment::GetEquipmentItemByType(ItemType itemType) const {
    for (const auto& held : EquipmentSlots)
        if (const EquipmentSlot* slot = held.Get(); slot && slot->HasItem() && slot->GetItem()->Type == itemType)
            return slot->GetItem();
    return nullptr;
}

// --- Interaction ------------------------------------------------------------------------------------------------

void NPCEquipment::Use(Character* sender) {
    RestoreOwnSlots();
    // A living NPC talks when the main story's current step waits for a talk with its kind, and trades otherwise.
    if (!IsHiddenStash) {
        NPC* npc = Humanoid.Get();
        if (!npc) npc = Owner().GetComponent<NPC>();
        const std::optional<QuestTalk> talk = QuestTalk::Current();
        QuestDialogue* dialogue = QuestDialogue::Instance();
        // Every condition must hold for the quest talk. If one fails, for instance because the
        // story waits for someone else, the NPC offers trade.
        if (npc && !npc->IsDead && dialogue && talk && talk->IsWith(*npc)) {
            dialogue->InitDialogue(talk->dialogueKey, talk->dialogueId, npc);
            return;
        }
        if (TradePanel* window = TradePanel::Find()) window->ShowTradeWindow(Humanoid.Get());
        return;
    }
    // A copy that waits for the body's cells opens once they come: nothing is added to it, and its removal
    // does not begin, before.
    if (isOpenedByPlayerNow || HoldUse(sender)) return;
    // The bonus must come before OpenBody, which sets IsAlreadyLooted; that mark limits it to the
    // first opening here. The roll gives 15 to 30 rounds of the ammunition that the body's weapon
    // uses.
    if (PlayerStats* stats = PlayerStats::Instance();
        stats && stats->CheckPerk("Marauder") && !IsAlreadyLooted && Weapon && Weapon->ammoType)
        AddItems(Weapon->ammoType->GetCopy(), Dice::Rnd(15, 31));
    OpenBody(sender);
}

bool NPCEquipment::OfferedForInteraction() const {
    // The bartender, the quest givers and the repairers talk through their own interaction instead.
    return IsHiddenStash || (Owner().GetComponentInChildren<Barman>(true) == nullptr &&
                             Owner().GetComponentInChildren<QuestNPC>(true) == nullptr &&
                             Owner().GetComponentInChildren<RepairNPC>(true) == nullptr);
}

void NPCEquipment::OpenBody(Character* sender) {
    // A second opening shows the window again without another bonus or a new removal request.
    if (!IsAlreadyLooted) {
        StartRemoval();
        IsAlreadyLooted = true;
    }
    PlayerContainer::Use(sender);
}

void NPCEquipment::OnOpenedBy(int) {
    // Only a body is looted; a living NPC's equipment is not removed whatever anyone claims.
    if (IsHiddenStash) StartRemoval();
}

// Harmless to repeat: a later start always yields a later end, which ContinueRemoval turns down
// while the first one runs.
void NPCEquipment::StartRemoval() { ContinueRemoval(kBodySeconds); }

double NPCEquipment::RemovalSecondsLeft() const {
    // A negative value means that no removal has begun, which differs from 0, a removal that is
    // due now.
    if (!removalStarted_) return -1;
    return std::max(0.0, removalAt_ - engine::Engine::Current().GetTime().time);
}

void NPCEquipment::ContinueRemoval(double secondsLeft) {
    // The body's controller, who may remove it for the room anyway, tells a joiner's copy the time left. A
    // removal already under way here (the copy was opened before the answer came) keeps the earlier time.
    const double seconds = std::clamp(secondsLeft, 0.0, static_cast<double>(kBodySeconds));
    // The end is kept as a point in game time, so two requests can be compared. With the clock at
    // 100 and 50 seconds left it is 150.
    const double at = engine::Engine::Current().GetTime().time + seconds;
    if (removalStarted_) {
        // Only an earlier end replaces the running one: with 150 set, a request at 110 for the
        // full 180 seconds would give 290 and is ignored. The old routine is stopped before its
        // successor starts, so only one is left to end the body.
        if (at >= removalAt_) return;
        StopRoutine(removal_);
    }
    removalStarted_ = true;
    removalAt_ = at;
    removal_ = StartRoutine(DestroyDeadNPC(seconds));
}

void NPCEquipment::OnDeselected() {
    PlayerContainer::OnDeselected();
    try {
        // Deselection can also arrive while the object is being torn down, when there is nothing
        // left to release.
        if (Destroying() || Owner().Destroying()) return;
        ReleaseIfOpenedHere();
    } catch (const std::exception& error) {
        engine::Log::Warning("OnDeselected failed: {}", error.what());
    }
}

engine::Routine NPCEquipment::DestroyDeadNPC(double seconds) {
    co_await engine::Seconds(seconds);
    // The body may have been removed by something else during the wait, so its state is tested
    // again before it is touched.
    if (Destroying() || Owner().Destroying()) co_return;
    // The window closes first, while the container it shows still exists.
    CloseWindowOnThis();
    if (engine::RoomService* rooms = Rooms(); rooms && networkView) {
        // Only the body's driver or the master may remove it for the room; the others' time only closes their
        // window, a moment before the removal reaches them.
        if (networkView->IsMine() || rooms->IsMasterClient()) rooms->Destroy(*networkView);
        // In a room the local object is not destroyed directly, even by a client that may not
        // remove it; it goes with the networked removal.
        co_return;
    }
    // Reached only outside a room or without a network view, where no one else has to be told.
    Owner().Destroy();
}

// --- Schema -----------------------------------------------------------------------------------------------------

void NPCEquipment::Describe(engine::Schema<NPCEquipment>& schema) {
    schema.Inherit<PlayerContainer>();
    schema.Optional("specialWeaponPool", &NPCEquipment::specialWeaponPool);
    schema.Optional("UseSpecialItemPool", &NPCEquipment::UseSpecialItemPool);
    // The extra reader gives each outfit field a private copy, since durability and other state
    // change during play. The pools and PresetItems have none: they stay shared and are copied
    // when drawn.
    schema.Optional("Weapon", &NPCEquipment::Weapon, &ReadOwnCopy<::greyfen::Weapon>);
    schema.Optional("Helmet", &NPCEquipment::Helmet, &ReadOwnCopy<::greyfen::Helmet>);
    schema.Optional("Chest", &NPCEquipment::Chest, &ReadOwnCopy<::greyfen::Chest>);
    schema.Optional("Pants", &NPCEquipment::Pants, &ReadOwnCopy<::greyfen::Pants>);
    schema.Optional("Backpack", &NPCEquipment::Backpack, &ReadOwnCopy<::greyfen::Backpack>);
    schema.Optional("IsNotRandom", &NPCEquipment::IsNotRandom);
    schema.Optional("NpcItems", &NPCEquipment::NpcItems, &ReadOwnCopies);
    schema.Optional("Humanoid", &NPCEquipment::Humanoid);
    schema.Optional("nPCCustomize", &NPCEquipment::nPCCustomize);
    schema.Optional("IsBoss", &NPCEquipment::IsBoss);
    schema.Optional("PresetItems", &NPCEquipment::PresetItems);
    schema.Optional("RandomItems", &NPCEquipment::RandomItems);
    schema.Optional("dropWeaponChance", &NPCEquipment::dropWeaponChance);
    schema.Optional("dropConsumableChance", &NPCEquipment::dropConsumableChance);
    schema.Optional("dropArtifactChance", &NPCEquipment::dropArtifactChance);
    schema.Optional("dropClothesChance", &NPCEquipment::dropClothesChance);
    schema.Optional("dropBackpackchance", &NPCEquipment::dropBackpackchance);
    schema.Optional("isDecorativeNpc", &NPCEquipment::isDecorativeNpc);
    // This name must match the string that GiveEquipment passes to the network call.
    schema.Remote("SyncEquipment", &NPCEquipment::SyncEquipment);
    // UpdateSkin is overloaded, so the cast picks the version that takes the call info.
    schema.Remote("UpdateSkin",
                  static_cast<void (NPCEquipment::*)(const engine::CallInfo&)>(&NPCEquipment::UpdateSkin));
}

}  // namespace greyfen
