#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <memory>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

class Character;
class CharacterEquipment;
class CharacterInventory;
class QuickPanel;
class WearableItem;

/// The local character's inventory controller: the inventory, the equipment and the weapon quick panel, the
/// loading of the character's items whenever the local character is created, and their saving.
class InventorySystemController : public engine::Component {
public:
    InventorySystemController();

    engine::Ref<CharacterInventory> characterInventory;
    engine::Ref<CharacterEquipment> characterEquipment;
    engine::Ref<QuickPanel> weaponQuickPanel;
    /// The inventory window; whether it is shown is tested.
    engine::Ref<engine::SceneObject> charecterInventoryPanel;
    /// Set while an item is being used.
    bool IsUsing = false;
    /// True while the character's items are loaded from the record: no save is written meanwhile.
    bool IsLoading = false;

    /// Writes the carried and worn items into the character's record and saves its file.
    void SaveItems();

    /// Puts a wearable from the bag on: a weapon whose skill the player lacks stays; the item leaves the bag,
    /// takes the cell of its kind (whose previous item goes back into the bag and comes off) and, where the
    /// cell says so, its modifiers apply. Without a cell of its kind it goes back into the bag.
    void Equip(std::shared_ptr<WearableItem> item);

    /// The records of the weapons in the equipment, then in the bag and quick-use row.
    std::vector<SessionData::WeaponData> GetWeaponsData();
    /// The records of the detectors, in the same order.
    std::vector<SessionData::DetectorData> GetDetectorData();
    void SaveWeaponData();
    void SaveDetectorData();

    /// Empties the equipment and puts stored entry i into equipment cell i, with its stored values; a
    /// weapon's icon is rebuilt, with a pause of 100 ms after each weapon. An entry that its cell cannot take
    /// goes into a free cell of its kind, else it waits for the bag (LoadInventory). Then the current needs
    /// and health are taken from the record again.
    engine::Task<> LoadEquipment(std::shared_ptr<SessionData> record);
    /// Empties the inventory and puts stored entry i into inventory cell i with its count and stored values;
    /// a pause of 100 ms follows each weapon. Then the worn items that found no cell of their kind go into the
    /// bag; one that finds no room there either stays in the record, and the next save keeps it.
    engine::Task<> LoadInventory(std::shared_ptr<SessionData> record);

    static void Describe(engine::Schema<InventorySystemController>& schema);

protected:
    void Inject(engine::Container& container) override;

private:
    /// A stored worn item that its own cell could not take.
    struct Leftover {
        std::size_t index = 0;  ///< its place in the stored equipment list
        SessionData::EquipmentData entry;
        std::shared_ptr<WearableItem> item;
    };

    void OnCharacterCreated(Character* character);
    engine::Task<> LoadItems(std::shared_ptr<SessionData> record);
    /// Puts the leftovers into the bag; those it cannot take are kept for the save.
    void PlaceLeftoversInBag();

    /// The load under way, which a newer one replaces.
    engine::RoutineHandle loading_;
    /// Worn items of the last equipment load waiting for the bag.
    std::vector<Leftover> leftovers_;
    /// Worn items of the last load that found no cell at all: written back into the equipment list on saving.
    std::vector<Leftover> unplaced_;
};

}  // namespace greyfen
