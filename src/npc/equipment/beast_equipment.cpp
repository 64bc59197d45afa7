#include "npc/equipment/beast_equipment.h"

#include "core/helpers/dice.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/item_slot.h"
#include "model/items/ammo.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/pants.h"
#include "model/items/weapon.h"
#include "npc/npc_senders.h"
#include "player/appearance/npc_customize.h"

namespace greyfen {
namespace {

using engine::protocol::CallTarget;

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

std::shared_ptr<Item> CopyOfPiece(const std::shared_ptr<WearableItem>& piece) {
    return piece ? piece->GetCopy() : nullptr;
}

std::string IdOf(const std::shared_ptr<WearableItem>& piece) { return piece ? piece->ID() : std::string(); }

/// A fresh copy of the template an id names; none for an id that names none or is too long to be one.
std::shared_ptr<Item> CopyById(const std::string& id) {
    if (id.empty() || id.size() > BeastEquipment::kMaxIdBytes) return nullptr;
    return ItemDatabase::GetItemCopy(id);
}

}  // namespace

void BeastEquipment::OnCreate() {
    NPCEquipment::OnCreate();
    // A living creature offers no interaction; its death makes the body lootable.
    SetNotInterractable(true);
}

void BeastEquipment::Start() {
    if (!IsNotRandom) {
        DrawOutfit();
        GiveEquipment();
    }
    FindSlotsAndReferences();
    RestoreOwnSlots();
    if (bossUniqueMechanic && RandomItems.size() >= 3) {
        const std::size_t index = Dice::Fortune(10) ? 0 : Dice::Fortune(25) ? 1 : 2;
        const auto& unique = RandomItems[index];
        if (InRoom() && networkView) {
            // Buffered, so that a player who comes later finds the same unique drop on the body.
            if (Controls() && unique) networkView->Call("AddBossItemRPC", CallTarget::allBuffered, unique->ID());
        } else if (unique) {
            AddBossItem(*unique);
        }
    } else if (!bossUniqueMechanic) {
        for (const auto& entry : RandomItems)
            if (entry && Dice::Fortune(50)) AddItem(entry->GetCopy());
        AddCopies(PresetItems);
    }
    started_ = true;
    // The creature's own outfit and loot above stand for the NPC's, which would draw them a second time.
    PlayerContainer::Start();  // NOLINT(bugprone-parent-virtual-call)
}

void BeastEquipment::GiveEquipment() {
    auto chest = CopyOfPiece(Chest);
    auto helmet = CopyOfPiece(Helmet);
    auto pants = CopyOfPiece(Pants);
    auto weapon = CopyOfPiece(Weapon);
    if (Level() >= 5 && Backpack) NpcItems.push_back(Backpack->GetCopy());
    AppendAmmo(dynamic_cast<const ::greyfen::Weapon*>(weapon.get()));
    if (InRoom() && networkView) {
        if (Controls())
            networkView->Call("SyncEquipment", CallTarget::allBuffered, IdOf(Chest), IdOf(Helmet), IdOf(Pants),
                              IdOf(Weapon));
        return;
    }
    for (auto& piece : {chest, helmet, pants, weapon})
        if (piece) NpcItems.push_back(piece);
}

void BeastEquipment::AppendAmmo(const ::greyfen::Weapon* weapon) {
    for (const auto& ammo : AmmoTemplates()) {
        const int rounds = Dice::Rnd(1, kMaxRandomAmmo + 1);
        if (!FiresAmmo(weapon, *ammo)) continue;
        for (int i = 0; i < rounds; ++i) NpcItems.push_back(ammo->GetCopy());
    }
}

void BeastEquipment::SyncEquipment(const std::string& chestId, const std::string& headId, const std::string& legId,
                                   const std::string& weaponId, const engine::CallInfo& info) {
    // Sent by whoever drives the creature (the master for a room object), not by a master beside its owner.
    if (!::greyfen::FromController(Owner(), networkView.Get(), info, "SyncEquipment") || outfitSynced_) return;
    outfitSynced_ = true;
    const std::vector<std::shared_ptr<Item>> pieces = {CopyById(chestId), CopyById(headId), CopyById(legId),
                                                       CopyById(weaponId)};
    NpcItems.insert(NpcItems.end(), pieces.begin(), pieces.end());
    AppendAmmo(dynamic_cast<const ::greyfen::Weapon*>(pieces[3].get()));
    if (NPCCustomize* doll = beastCustomize.Get()) doll->UpdateNPCEquipment(NpcItems);
}

void BeastEquipment::AddBossItemRPC(const std::string& ID, const engine::CallInfo& info) {
    if (!FromOwnerOrMaster(info, "AddBossItemRPC")) return;
    const auto unique = ID.size() > kMaxIdBytes ? nullptr : ItemDatabase::GetItemReference(ID);
    if (!unique) {
        engine::Log::Warning("[BeastEquipment] AddBossItemRPC for {}, which names no item: ignored", ID.substr(0, 64));
        return;
    }
    AddBossItem(*unique);
}

void BeastEquipment::AddBossItem(const Item& unique) {
    // One unique drop for the body, however often the call comes.
    if (bossItemAdded_) return;
    bossItemAdded_ = true;
    RestoreOwnSlots();
    AddItem(unique.GetCopy());
    AddCopies(PresetItems);
}

void BeastEquipment::Use(Character* sender) {
    RestoreOwnSlots();
    if (!IsHiddenStash || isOpenedByPlayerNow || HoldUse(sender)) return;
    OpenBody(sender);
}

void BeastEquipment::UpdateSkin() { CopyCellsToNpcItems(); }

void BeastEquipment::UpdateNpcItems() {
    if (InRoom()) return;
    CopyCellsToNpcItems();
    if (NPCCustomize* doll = beastCustomize.Get()) doll->UpdateNPCEquipment(NpcItems);
}

void BeastEquipment::Describe(engine::Schema<BeastEquipment>& schema) {
    // Its own outfit call comes before the inherited one of the same name, which it replaces.
    schema.Remote("SyncEquipment", &BeastEquipment::SyncEquipment);
    schema.Remote("AddBossItemRPC", &BeastEquipment::AddBossItemRPC);
    schema.Inherit<NPCEquipment>();
    schema.Optional("bossUniqueMechanic", &BeastEquipment::bossUniqueMechanic);
    schema.Optional("beastCustomize", &BeastEquipment::beastCustomize);
}

}  // namespace greyfen
