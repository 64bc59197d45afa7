#pragma once

#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"
#include "model/items/item_enums.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class NetworkView;
struct CallInfo;
}  // namespace engine

namespace greyfen {

class Ammo;
class Backpack;
class Chest;
class EntityInfoLabel;
class EquipmentSlot;
class Helmet;
class Humanoid;
class InventorySystemController;
class Item;
class NPC;
class NPCCustomize;
class Pants;
class Weapon;
class WearableItem;

/// The outfit and loot of a human NPC (armed bot, stalker, trader, zombie). It is a world container whose cells
/// are the NPC's loot: while the NPC lives, using it talks or trades; once the NPC is dead and its body is a
/// hidden stash, using it opens the loot in the container window.
///
/// The outfit is drawn at start, by faction and level (CreatureDispenser) or as authored. Online the master
/// client draws it and sends it to every client in one buffered call, so that all players, also those who join
/// later, see the same outfit. NpcItems dresses the doll, gives an armed bot its armour and is a trader's stock.
class NPCEquipment : public PlayerContainer {
public:
    static void Describe(engine::Schema<NPCEquipment>& schema);

    // --- Authored and shared state, in the order of the equipment's record ----------------------------------
    /// The pool of weapon templates drawn from when UseSpecialItemPool is set.
    std::vector<std::shared_ptr<const ::greyfen::Weapon>> specialWeaponPool;
    /// The outfit comes from the dispenser, the weapon from the pool.
    bool UseSpecialItemPool = false;
    /// The outfit: authored defaults (held as copies of their templates), replaced by the dispenser's draw.
    std::shared_ptr<::greyfen::Weapon> Weapon;
    std::shared_ptr<::greyfen::Helmet> Helmet;
    std::shared_ptr<::greyfen::Chest> Chest;
    std::shared_ptr<::greyfen::Pants> Pants;
    std::shared_ptr<::greyfen::Backpack> Backpack;
    /// Set when the body is opened for the first time on this client.
    bool IsAlreadyLooted = false;
    /// The outfit is not drawn by the dispenser.
    bool IsNotRandom = false;
    /// What the NPC wears and carries; gains the outfit at start. An entry may be empty (a record that named
    /// no item): the loot and the doll skip it.
    std::vector<std::shared_ptr<Item>> NpcItems;
    /// The first worn piece of that type among NpcItems, or nullptr.
    std::shared_ptr<WearableItem> WornPiece(ItemType type) const;
    /// Every equipment slot below the object, inactive ones included.
    std::vector<engine::Ref<EquipmentSlot>> EquipmentSlots;
    /// The NPC unit of this object.
    engine::Ref<NPC> Humanoid;
    /// The doll that shows the equipment.
    engine::Ref<NPCCustomize> nPCCustomize;
    /// The human body on the same object.
    engine::Ref<::greyfen::Humanoid> Npc;
    /// The name and level label among the children.
    engine::Ref<EntityInfoLabel> infoLabel;
    /// The loot is one of the first three NpcItems entries and nothing else.
    bool IsBoss = false;
    /// Always put into the loot (as fresh copies).
    std::vector<std::shared_ptr<const Item>> PresetItems;
    /// Put into the loot by chance (as fresh copies).
    std::vector<std::shared_ptr<const Item>> RandomItems;
    /// Percent chances: the weapon kept intact, each usable and each artifact of RandomItems, each piece of
    /// clothing kept intact, the backpack kept intact.
    int dropWeaponChance = 0;
    int dropConsumableChance = 0;
    int dropArtifactChance = 0;
    int dropClothesChance = 0;
    int dropBackpackchance = 0;
    /// An NPC for show: no outfit, no loot, nothing at start.
    bool isDecorativeNpc = false;

    /// Raised on every client when the synced outfit has replaced the outfit fields, so that an armed bot
    /// takes up the weapon and the armour that every client now shows.
    engine::Event<> OnOutfitSynced;

    /// The seconds a looted body stays before it is removed.
    static constexpr float kBodySeconds = 180;
    /// The rounds of one kind that an outfit carries at most.
    static constexpr int kMaxRandomAmmo = 50;

    // --- Operations ---------------------------------------------------------------------------------------------
    using PlayerContainer::Init;
    /// The injection point: keeps the inventory controller.
    void Init(InventorySystemController* isc);
    /// Alive: talk or trade; a body: opens the loot unless another player has it open.
    void Use(Character* sender) override;
    /// Hides the outline; online, the opener lets the body go for the others.
    void OnDeselected() override;
    /// A living bartender is spoken to through his own interaction (on his object or below it), not through his
    /// equipment.
    bool OfferedForInteraction() const override;
    /// Adds the same item count times (nothing for no item).
    void AddItems(std::shared_ptr<Item> item, int count) override;
    /// Offline: NpcItems becomes copies of the cells' items, and the doll is re-dressed.
    void UpdateNpcItems();
    /// "UpdateSkin": NpcItems becomes copies of the cells' items, and the doll is re-dressed.
    virtual void UpdateSkin();
    void UpdateSkin(const engine::CallInfo& info);
    /// NpcItems becomes the wearable items lying in the cells (the cell items themselves).
    void OnItemChanged();
    /// Whether an equipment slot holds an item of that type; the first such item.
    bool CheckHasItemType(ItemType itemType) const;
    std::shared_ptr<Item> GetEquipmentItemByType(ItemType itemType) const;
    /// Copies the outfit into NpcItems (offline) or sends it to every client (online, on the master).
    void GiveEquipment();
    /// "SyncEquipment", on every client: the master's outfit.
    void SyncEquipment(const std::string& chestJson, const std::string& headJson, const std::string& legJsosn,
                       const std::string& weaponJson, const std::string& backpackJson, int randomAmmo,
                       const engine::CallInfo& info);
    /// The removal of a looted body: kBodySeconds after its first opening, by whoever opened it, the body
    /// goes. Online every client keeps the time and closes its window then; the one who drives the body
    /// removes it for the room.
    engine::Routine DestroyDeadNPC(double seconds = kBodySeconds);

    /// Whether the start step has run (the loot is in the cells).
    bool Started() const { return started_; }

protected:
    void OnCreate() override;
    void Inject(engine::Container& container) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The start steps that every equipment shares: the dispenser's draw, the slots and the references.
    void DrawOutfit();
    void FindSlotsAndReferences();
    /// A call that changes the body for everyone: only the NPC's owner or the master client may make it.
    bool FromOwnerOrMaster(const engine::CallInfo& info, const char* call) const;
    /// The body opening of a dead NPC: the opened mark, the removal, the window.
    void OpenBody(Character* sender);
    /// A player opened the body: its removal time runs from the first opening on every client.
    void OnOpenedBy(int player) override;
    double RemovalSecondsLeft() const override;
    void ContinueRemoval(double secondsLeft) override;
    /// Starts the removal once.
    void StartRemoval();
    /// The level of the NPC's stat block, 0 without one.
    int Level() const;
    /// Adds fresh copies of the templates to the cells.
    void AddCopies(const std::vector<std::shared_ptr<const Item>>& templates);
    /// Rebuilds NpcItems from copies of the cells' items.
    void CopyCellsToNpcItems();
    /// Every ammunition template of the game, and whether the weapon fires it.
    static std::vector<std::shared_ptr<const Ammo>> AmmoTemplates();
    static bool FiresAmmo(const ::greyfen::Weapon* weapon, const Ammo& ammo);
    /// The synced outfit arrived after the loot was put into the cells: its wearable pieces are added now.
    bool lateOutfit_ = false;
    bool started_ = false;
    bool outfitSynced_ = false;
    engine::RoutineHandle removal_;
    bool removalStarted_ = false;
    /// The game time at which the removal takes the body away.
    double removalAt_ = 0;

private:
    /// The three loot passes of an ordinary NPC, or the boss pick.
    void FillLoot();
    bool listeningItems_ = false;
};

}  // namespace greyfen
