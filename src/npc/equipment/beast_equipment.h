#pragma once

#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "npc/equipment/npc_equipment.h"

#include <string>

namespace greyfen {

/// The equipment and loot of mutants, zombies and bosses. A living creature cannot be used at all; its loot is
/// drawn from RandomItems at one chance in two per entry, plus every preset item, never from what it wears; the
/// outfit it draws only dresses its doll. A boss drops exactly one unique item, one of the first three
/// RandomItems entries, together with its preset items.
class BeastEquipment : public NPCEquipment {
public:
    static void Describe(engine::Schema<BeastEquipment>& schema);

    /// A boss with a unique drop.
    bool bossUniqueMechanic = false;
    /// The doll that shows the outfit.
    engine::Ref<NPCCustomize> beastCustomize;

    /// Opens the loot of a dead creature, unless another player has it open.
    void Use(Character* sender) override;
    /// "UpdateSkin": NpcItems becomes copies of the cells' items; the doll stays as it is.
    void UpdateSkin() override;
    /// Offline: NpcItems becomes copies of the cells' items, and the doll is re-dressed.
    void UpdateNpcItems();
    /// Copies the outfit into NpcItems (offline) or sends its ids to every client (online, on the owner).
    void GiveEquipment();
    /// "SyncEquipment", on every client: fresh copies of the owner's outfit pieces.
    void SyncEquipment(const std::string& chestId, const std::string& headId, const std::string& legId,
                       const std::string& weaponId, const engine::CallInfo& info);
    /// "AddBossItemRPC", on every client: the unique drop and the preset items.
    void AddBossItemRPC(const std::string& ID, const engine::CallInfo& info);

    /// The longest item id taken from another player.
    static constexpr std::size_t kMaxIdBytes = 256;

protected:
    void OnCreate() override;
    void Start() override;

private:
    /// Appends a drawn number of rounds of every ammunition that the weapon fires.
    void AppendAmmo(const ::greyfen::Weapon* weapon);
    void AddBossItem(const Item& unique);
    bool bossItemAdded_ = false;
};

}  // namespace greyfen
