#pragma once

#include "core/saves/session_data.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "inventory/containers/player_container.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace greyfen {

class Character;
class Item;
class Weapon;

/// Whether a stand of that kind takes the item: a main stand main weapons, an additive stand additive ones.
bool StandAccepts(bool isMain, const Item* item);

/// A rack that keeps the weapons that any character of the device puts on it, in the common file beside the
/// common stash. Stands are handled on each device alone: a stand takes no network view and sends nothing.
class CollectionStand : public PlayerContainer {
public:
    static void Describe(engine::Schema<CollectionStand>& schema);

    /// A main stand takes main weapons, an additive stand additive weapons.
    bool isMain = false;

    /// Fills the own cells from this stand's list of the common record: entry i into cell i, for every index
    /// below both counts; cells beyond the list keep what they hold. Without a record or a list, nothing.
    void LoadCollectionStandInventory(const SessionData* sessionData);
    /// Stores this stand's list in the common file (the other stand's and the common stash's lists stay as
    /// stored), then the character's carried and worn items in its own file.
    void SaveItems();
    /// One record a cell of the slot list, in order; an empty cell, or one that holds no weapon, is an absent
    /// entry that keeps its place.
    std::vector<std::optional<SessionData::StandWeaponData>> GetWeaponsData();
    /// Opens the stand in the stand window beside the bag.
    void Use(Character* sender) override;

protected:
    void OnCreate() override;
    void Start() override;
};

/// A rack of a shooting range, filled with fresh copies of an authored weapon list one second after every
/// start of its scene; it stores nothing, so a weapon taken from it is back at the next start.
class ShootingRangeStand : public PlayerContainer {
public:
    static void Describe(engine::Schema<ShootingRangeStand>& schema);

    bool isMain = false;
    /// Entry i fills cell i.
    std::vector<std::shared_ptr<const Weapon>> weaponList;
    /// The parent of the rack's stand items.
    engine::Ref<engine::SceneObject> weaponPoints;
    /// Whether the rarity lights of the stand items stay on.
    bool hasLight = false;

    /// The record is not used: the rack fills itself from its list.
    void LoadCollectionStandInventory(const SessionData* sessionData);
    void Use(Character* sender) override;
    /// Every cell gets a fresh copy of its list entry (none: empty); the lights go out when it has none.
    void FillFromList();

    /// The wait after the start before the rack is filled.
    static constexpr double kFillSeconds = 1;

protected:
    void OnCreate() override;
    void Start() override;

private:
    engine::Routine FillLater();
};

}  // namespace greyfen
