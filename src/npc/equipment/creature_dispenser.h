#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "model/items/rarity_config.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace greyfen {

class Backpack;
class Chest;
class Helmet;
class Humanoid;
class Item;
class NPCEquipment;
class Pants;
class UsableItem;
class Weapon;

/// The scene's one source of random equipment for NPCs: it picks a weapon, a helmet, a chest, pants and a
/// backpack from item lists authored per faction, mostly by the items' rarity tier against the NPC's level;
/// then it sets the equipment's drop chances from the NPC's rarity and marks as broken every picked item that
/// fails its keep roll. What it gives are always new copies; the source lists never change.
class CreatureDispenser : public engine::Component {
public:
    static void Describe(engine::Schema<CreatureDispenser>& schema);

    /// The newest dispenser created.
    static inline engine::Ref<CreatureDispenser> singleton;

    template <class T>
    using List = std::vector<std::shared_ptr<const T>>;

    // --- Source lists: per kind, the sets All, Neutrals, Military, Bandits, Mercenaries, Monolith, Duty, Sin,
    // Scientist and Zombie ---------------------------------------------------------------------------------------
    List<Weapon> weaponAll, weaponNeutrals, weaponMilitary, weaponBandits, weaponMercenaries, weaponMonolith,
        weaponDuty, weaponSin, weaponScientist, weaponZombie;
    List<Helmet> headAll, headNeutrals, headMilitary, headBandits, headMercenaries, headMonolith, headDuty, headSin,
        headScientist, headZombie;
    List<Chest> bodyAll, bodyNeutrals, bodyMilitary, bodyBandits, bodyMercenaries, bodyMonolith, bodyDuty, bodySin,
        bodyScientist, bodyZombie;
    List<Pants> legsAll, legsNeutrals, legsMilitary, legsBandits, legsMercenaries, legsMonolith, legsDuty, legsSin,
        legsScientist, legsZombie;
    List<Backpack> backpackAll, backpackNeutrals, backpackMilitary, backpackBandits, backpackMercenaries,
        backpackMonolith, backpackDuty, backpackSin, backpackScientist, backpackZombie;
    /// Authored beside the outfit lists; the outfitting does not read them.
    List<Item> artifactAll;
    List<Item> consumableAll;

    // --- Tier lists, rebuilt at every use (references to the source items) ---------------------------------------
    List<Weapon> commonListWeapon, rareListWeapon, legendListWeapon, mythListWeapon;
    List<Helmet> commonListHead, rareListHead, legendListHead, mythListHead;
    List<Chest> commonListBody, rareListBody, legendListBody, mythListBody;
    List<Pants> commonListLegs, rareListLegs, legendListLegs, mythListLegs;
    List<Backpack> commonListBackpack, rareListBackpack, legendListBackpack, mythListBackpack;

    /// The level limits of the weapon tiers; the other kinds use 19, 49 and 199.
    std::int32_t maxCommonLevel = 19;
    std::int32_t maxRareLevel = 49;
    std::int32_t maxLegendLevel = 199;

    /// Fills the outfit of the equipment by its NPC's faction and level, sets its chances and rolls the keeps.
    void GiveEquipment(NPCEquipment& npc);

    void WeaponRarityList(const List<Weapon>& source);
    void HeadRarityList(const List<Helmet>& source);
    void BodyRarityList(const List<Chest>& source);
    void LegsRarityList(const List<Pants>& source);
    void BackpackRarityList(const List<Backpack>& source);

    /// A copy picked from the kind's tier lists by the NPC's level; none when the rules end on an empty list.
    std::shared_ptr<Weapon> WeaponRarityDrop(const NPCEquipment& npc);
    std::shared_ptr<Helmet> HeadRarityDrop(const NPCEquipment& npc);
    std::shared_ptr<Chest> BodyRarityDrop(const NPCEquipment& npc);
    std::shared_ptr<Pants> LegsRarityDrop(const NPCEquipment& npc);
    std::shared_ptr<Backpack> BackpackRarityDrop(const NPCEquipment& npc);

    /// Writes the drop chances of the humanoid's equipment from its stat block's rarity.
    void SetDropChances(::greyfen::Humanoid& humanoid);
    /// The same for any equipment, by a rarity; any other rarity than the four tiers leaves them.
    static void SetDropChances(NPCEquipment& equipment, RarityConfig::RarityType rarity);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace greyfen
