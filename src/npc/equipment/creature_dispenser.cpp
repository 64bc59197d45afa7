/*
 * Outfits an NPC with copies of authored items and decides which of them arrive broken.
 * GiveEquipment maps the faction name to a set of source lists, sorts a list into the four tier
 * lists of its kind and draws from them by level, or draws uniformly from the source. The tier
 * lists are members that the next outfitting overwrites, so a kind must be sorted immediately
 * before it is drawn. Drop chances come last but one, because the closing keep rolls read them
 * from the equipment.
 */
#include "npc/equipment/creature_dispenser.h"

#include "core/helpers/dice.h"
#include "engine/assets/data_asset.h"
#include "model/items/backpack.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/item.h"
#include "model/items/pants.h"
#include "model/items/weapon.h"
#include "npc/bodies/humanoid.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "quests/fractions/fraction.h"

#include <string>

namespace greyfen {
namespace {

using Tier = RarityConfig::RarityType;

template <class T>
using List = CreatureDispenser::List<T>;

/// The four tier lists of one kind.
template <class T>
struct Tiers {
    // These are references to the dispenser's own lists, so a Tiers passed by value still changes
    // the members. All four have the same type, and a brace list in the wrong order would compile
    // and swap tiers silently.
    List<T>& common;
    List<T>& rare;
    List<T>& legend;
    List<T>& myth;
};

// Sorts the source into the tiers, replacing whatever the previous NPC left there. The tiers are
// emptied before the source is read, so the source must not be one of them. Only pointers are
// stored; copying waits until Pick.
template <class T>
void Rebuild(const List<T>& source, Tiers<T> tiers) {
    tiers.common.clear();
    tiers.rare.clear();
    tiers.legend.clear();
    tiers.myth.clear();
    for (const auto& item : source) {
        // Null entries are dropped here, so a tier draw cannot land on one, while a uniform Pick
        // straight from a source list can.
        if (!item) continue;
        switch (item->rarityType) {
            case Tier::Common:
                tiers.common.push_back(item);
                break;
            case Tier::Rare:
                tiers.rare.push_back(item);
                break;
            case Tier::Legend:
                tiers.legend.push_back(item);
                break;
            case Tier::Mythical:
                tiers.myth.push_back(item);
                break;
            default:
                break;  // Unique, Special and Modified items are never picked by tier
        }
    }
}

// Draws one entry with equal chance and returns a fresh copy, so later changes to its durability
// do not reach the authored item. The result is null for an empty list, a null entry or a copy
// that is not a T.
template <class T>
std::shared_ptr<T> Pick(const List<T>& list) {
    if (list.empty()) return nullptr;
    // The list size is passed as the upper bound, so the index relies on Rnd never returning that
    // bound.
    const auto& item = list[static_cast<std::size_t>(Dice::Rnd(0, static_cast<int>(list.size())))];
    return item ? std::dynamic_pointer_cast<T>(item->GetCopy()) : nullptr;
}

/// How the lists of a kind continue past the four tier rules.
enum class Tail {
    weapon,    ///< common
    armour,    ///< from 50 legend, else common
    trousers,  ///< from 50 legend, else common, rare, legend, whichever has items first
};

// Highest level of each tier, inclusive. Mythical has no limit of its own, as it takes what lies
// above legend.
struct Limits {
    int common, rare, legend;
};

// Tries the tiers upwards from the one that fits level v, skipping empty ones, and turns to the
// tail rules only when that climb finds nothing. With limits 19, 49 and 199, level 30 tries rare,
// then legend, then myth; level 10 with an empty common list gets a rare item.
template <class T>
std::shared_ptr<T> ByTier(const Tiers<T>& tiers, int v, Limits limits, Tail tail) {
    if (v <= limits.common && !tiers.common.empty()) return Pick(tiers.common);
    if (v <= limits.rare && !tiers.rare.empty()) return Pick(tiers.rare);
    if (v <= limits.legend && !tiers.legend.empty()) return Pick(tiers.legend);
    // There is no level check here: even a level 5 NPC gets a mythical item when the three lower
    // lists are empty.
    if (!tiers.myth.empty()) return Pick(tiers.myth);
    if (tail == Tail::weapon) return Pick(tiers.common);
    // Matters above the legend limit when there are no mythical items: armour at level 200 then
    // falls back to legend instead of dropping to common.
    if (v >= 50 && !tiers.legend.empty()) return Pick(tiers.legend);
    if (tail == Tail::armour || !tiers.common.empty()) return Pick(tiers.common);
    // Reached by trousers with no common items, for example at level 60 when legend and myth are
    // empty too: the rare list, passed over earlier because 60 is above 49, is now accepted.
    if (!tiers.rare.empty()) return Pick(tiers.rare);
    return Pick(tiers.legend);
}

// Levels up to 19 aim at common, 20 to 49 at rare, 50 to 199 at legend and 200 upwards at myth.
constexpr Limits kArmourLimits{19, 49, 199};

// Equipment without an NPC counts as level 0, which falls in the common range under the default
// limits.
int LevelOf(const NPCEquipment& npc) {
    const NPC* unit = npc.Humanoid.Get();
    return unit ? unit->LevelNumber() : 0;
}

/// The list set of a faction and which kinds it picks uniformly instead of by tier.
struct Row {
    const char* faction;
    int set;  ///< index of the list set: 0 All, 1 Neutrals, ... 9 Zombie
    bool uniformChest, uniformBackpack;
};

// The faction name and the list names differ in places: "Organization" uses the Monolith lists,
// "Freedom" the Sin lists and "Mutants" the Zombie lists. The set number must match the position
// in the arrays of GiveEquipment.
constexpr Row kRows[] = {
    {"Military", 2, false, false},    {"Bandits", 3, false, false},   {"Mercenaries", 4, true, true},
    {"Organization", 5, false, true}, {"Neutrals", 1, false, false},  {"Duty", 6, false, true},
    {"Freedom", 7, false, true},      {"Scientists", 8, false, true}, {"Mutants", 9, false, true},
};

}  // namespace

void CreatureDispenser::OnCreate() { singleton = this; }

// Clears the reference only while it still points here, so destroying an older dispenser does not
// unhook a newer one that has replaced it.
void CreatureDispenser::OnDestroy() {
    if (singleton.Get() == this) singleton.Reset();
}

void CreatureDispenser::WeaponRarityList(const List<Weapon>& source) {
    Rebuild<Weapon>(source, {commonListWeapon, rareListWeapon, legendListWeapon, mythListWeapon});
}
void CreatureDispenser::HeadRarityList(const List<Helmet>& source) {
    Rebuild<Helmet>(source, {commonListHead, rareListHead, legendListHead, mythListHead});
}
void CreatureDispenser::BodyRarityList(const List<Chest>& source) {
    Rebuild<Chest>(source, {commonListBody, rareListBody, legendListBody, mythListBody});
}
void CreatureDispenser::LegsRarityList(const List<Pants>& source) {
    Rebuild<Pants>(source, {commonListLegs, rareListLegs, legendListLegs, mythListLegs});
}
void CreatureDispenser::BackpackRarityList(const List<Backpack>& source) {
    Rebuild<Backpack>(source, {commonListBackpack, rareListBackpack, legendListBackpack, mythListBackpack});
}

// Reads the tier lists as they stand, so WeaponRarityList must have run for the wanted faction
// first; otherwise the weapon comes from the last source sorted. Weapons alone use the adjustable
// limits.
std::shared_ptr<Weapon> CreatureDispenser::WeaponRarityDrop(const NPCEquipment& npc) {
    return ByTier<Weapon>({commonListWeapon, rareListWeapon, legendListWeapon, mythListWeapon}, LevelOf(npc),
                          {maxCommonLevel, maxRareLevel, maxLegendLevel}, Tail::weapon);
}
std::shared_ptr<Helmet> CreatureDispenser::HeadRarityDrop(const NPCEquipment& npc) {
    return ByTier<Helmet>({commonListHead, rareListHead, legendListHead, mythListHead}, LevelOf(npc), kArmourLimits,
                          Tail::armour);
}
std::shared_ptr<Chest> CreatureDispenser::BodyRarityDrop(const NPCEquipment& npc) {
    return ByTier<Chest>({commonListBody, rareListBody, legendListBody, mythListBody}, LevelOf(npc), kArmourLimits,
                         Tail::armour);
}
std::shared_ptr<Pants> CreatureDispenser::LegsRarityDrop(const NPCEquipment& npc) {
    return ByTier<Pants>({commonListLegs, rareListLegs, legendListLegs, mythListLegs}, LevelOf(npc), kArmourLimits,
                         Tail::trousers);
}
std::shared_ptr<Backpack> CreatureDispenser::BackpackRarityDrop(const NPCEquipment& npc) {
    return ByTier<Backpack>({commonListBackpack, rareListBackpack, legendListBackpack, mythListBackpack}, LevelOf(npc),
                            kArmourLimits, Tail::trousers);
}

// Overwrites all five outfit slots, with null where a draw finds nothing.
void CreatureDispenser::GiveEquipment(NPCEquipment& npc) {
    const NPC* unit = npc.Humanoid.Get();
    const auto fraction = unit ? unit->Fraction() : nullptr;
    const std::string name = fraction ? fraction->fractionName : std::string();
    const Row* row = nullptr;
    // The name must match exactly. An NPC without a faction has an empty name, matches no row and
    // takes the uniform branch below.
    for (const Row& candidate : kRows)
        if (name == candidate.faction) {
            row = &candidate;
            break;
        }
    const int set = row ? row->set : 0;
    // The five arrays share one order, and the set number indexes them all. A new set has to go in
    // the same position in each.
    const List<Weapon>* weapons[] = {&weaponAll,         &weaponNeutrals, &weaponMilitary, &weaponBandits,
                                     &weaponMercenaries, &weaponMonolith, &weaponDuty,     &weaponSin,
                                     &weaponScientist,   &weaponZombie};
    const List<Helmet>* heads[] = {&headAll,      &headNeutrals, &headMilitary, &headBandits,   &headMercenaries,
                                   &headMonolith, &headDuty,     &headSin,      &headScientist, &headZombie};
    const List<Chest>* bodies[] = {&bodyAll,      &bodyNeutrals, &bodyMilitary, &bodyBandits,   &bodyMercenaries,
                                   &bodyMonolith, &bodyDuty,     &bodySin,      &bodyScientist, &bodyZombie};
    const List<Pants>* legs[] = {&legsAll,      &legsNeutrals, &legsMilitary, &legsBandits,   &legsMercenaries,
                                 &legsMonolith, &legsDuty,     &legsSin,      &legsScientist, &legsZombie};
    const List<Backpack>* backpacks[] = {&backpackAll,         &backpackNeutrals, &backpackMilitary, &backpackBandits,
                                         &backpackMercenaries, &backpackMonolith, &backpackDuty,     &backpackSin,
                                         &backpackScientist,   &backpackZombie};
    // The kinds in the order weapon, helmet, chest, pants, backpack; a kind with nothing to give gives none and
    // the others go on.
    if (row) {
        WeaponRarityList(*weapons[set]);
        npc.Weapon = WeaponRarityDrop(npc);
        HeadRarityList(*heads[set]);
        npc.Helmet = HeadRarityDrop(npc);
        // A uniform kind skips the sorting, so level plays no part, and items of the tiers that
        // Rebuild leaves out can be drawn too.
        if (row->uniformChest) {
            npc.Chest = Pick(*bodies[set]);
        } else {
            BodyRarityList(*bodies[set]);
            npc.Chest = BodyRarityDrop(npc);
        }
        LegsRarityList(*legs[set]);
        npc.Pants = LegsRarityDrop(npc);
        if (row->uniformBackpack) {
            npc.Backpack = Pick(*backpacks[set]);
        } else {
            BackpackRarityList(*backpacks[set]);
            npc.Backpack = BackpackRarityDrop(npc);
        }
    } else {
        // Without a known faction all five kinds are drawn uniformly from the All lists, whatever
        // the NPC's level.
        npc.Weapon = Pick(weaponAll);
        npc.Helmet = Pick(headAll);
        npc.Chest = Pick(bodyAll);
        npc.Pants = Pick(legsAll);
        npc.Backpack = Pick(backpackAll);
    }

    // The humanoid overload writes to the humanoid's own equipment, so it is used only when that
    // is this very object. Otherwise the rarity is looked up through the NPC, first in its
    // npcStats reference and then among its owner's components.
    if (::greyfen::Humanoid* humanoid = npc.Npc.Get(); humanoid && humanoid->NPCEquipment.Get() == &npc)
        SetDropChances(*humanoid);
    else if (const NPCStats* stats =
                 unit ? (unit->npcStats ? unit->npcStats.Get() : unit->Owner().GetComponent<NPCStats>()) : nullptr)
        SetDropChances(npc, stats->Rarity);

    // A failed roll leaves the item in its slot but broken, with durability 0. With a weapon
    // chance of 15, about 85 weapons in 100 end up broken. Empty slots are skipped without a roll.
    auto keep = [](WearableItem* item, int chance) {
        if (!item || Dice::Fortune(chance)) return;
        item->Durability = 0;
        item->IsBroken = true;
    };
    keep(npc.Weapon.get(), npc.dropWeaponChance);
    keep(npc.Helmet.get(), npc.dropClothesChance);
    keep(npc.Chest.get(), npc.dropClothesChance);
    keep(npc.Pants.get(), npc.dropClothesChance);
    // The backpack's chance is not in the rarity table, so this roll uses the value the equipment
    // already had.
    keep(npc.Backpack.get(), npc.dropBackpackchance);
}

// Does nothing when the humanoid has no equipment, or has no stat block either by reference or on
// its owner.
void CreatureDispenser::SetDropChances(::greyfen::Humanoid& humanoid) {
    NPCEquipment* equipment = humanoid.NPCEquipment.Get();
    const NPCStats* stats = humanoid.npcStats.Get();
    if (!stats) stats = humanoid.Owner().GetComponent<NPCStats>();
    if (equipment && stats) SetDropChances(*equipment, stats->Rarity);
}

void CreatureDispenser::SetDropChances(NPCEquipment& equipment, RarityConfig::RarityType rarity) {
    struct Chances {
        int weapon, consumable, artifact, clothes;
    };
    // The values below follow the field order weapon, consumable, artifact, clothes: {7, 30, 3, 5}
    // gives weapons 7 and clothes 5.
    Chances chances{};
    switch (rarity) {
        case Tier::Common:
            chances = {20, 45, 1, 30};
            break;
        case Tier::Rare:
            chances = {15, 40, 1, 20};
            break;
        case Tier::Legend:
            chances = {7, 30, 3, 5};
            break;
        case Tier::Mythical:
            chances = {3, 20, 1, 4};
            break;
        default:
            // Returns before the writes, so the zeros in chances never replace the equipment's
            // current values.
            return;
    }
    equipment.dropWeaponChance = chances.weapon;
    equipment.dropConsumableChance = chances.consumable;
    equipment.dropArtifactChance = chances.artifact;
    equipment.dropClothesChance = chances.clothes;
}

// Registers the source lists and the weapon limits by name. The tier lists are left out, being
// working storage that is refilled from the sources.
void CreatureDispenser::Describe(engine::Schema<CreatureDispenser>& schema) {
    using D = CreatureDispenser;
    schema.Optional("weaponAll", &D::weaponAll);
    schema.Optional("headAll", &D::headAll);
    schema.Optional("bodyAll", &D::bodyAll);
    schema.Optional("legsAll", &D::legsAll);
    schema.Optional("backpackAll", &D::backpackAll);
    schema.Optional("weaponNeutrals", &D::weaponNeutrals);
    schema.Optional("headNeutrals", &D::headNeutrals);
    schema.Optional("bodyNeutrals", &D::bodyNeutrals);
    schema.Optional("legsNeutrals", &D::legsNeutrals);
    schema.Optional("backpackNeutrals", &D::backpackNeutrals);
    schema.Optional("weaponMilitary", &D::weaponMilitary);
    schema.Optional("headMilitary", &D::headMilitary);
    schema.Optional("bodyMilitary", &D::bodyMilitary);
    schema.Optional("legsMilitary", &D::legsMilitary);
    schema.Optional("backpackMilitary", &D::backpackMilitary);
    schema.Optional("weaponBandits", &D::weaponBandits);
    schema.Optional("headBandits", &D::headBandits);
    schema.Optional("bodyBandits", &D::bodyBandits);
    schema.Optional("legsBandits", &D::legsBandits);
    schema.Optional("backpackBandits", &D::backpackBandits);
    schema.Optional("weaponMercenaries", &D::weaponMercenaries);
    schema.Optional("headMercenaries", &D::headMercenaries);
    schema.Optional("bodyMercenaries", &D::bodyMercenaries);
    schema.Optional("legsMercenaries", &D::legsMercenaries);
    schema.Optional("backpackMercenaries", &D::backpackMercenaries);
    schema.Optional("weaponMonolith", &D::weaponMonolith);
    schema.Optional("headMonolith", &D::headMonolith);
    schema.Optional("bodyMonolith", &D::bodyMonolith);
    schema.Optional("legsMonolith", &D::legsMonolith);
    schema.Optional("backpackMonolith", &D::backpackMonolith);
    schema.Optional("weaponDuty", &D::weaponDuty);
    schema.Optional("headDuty", &D::headDuty);
    schema.Optional("bodyDuty", &D::bodyDuty);
    schema.Optional("legsDuty", &D::legsDuty);
    schema.Optional("backpackDuty", &D::backpackDuty);
    schema.Optional("weaponSin", &D::weaponSin);
    schema.Optional("headSin", &D::headSin);
    schema.Optional("bodySin", &D::bodySin);
    schema.Optional("legsSin", &D::legsSin);
    schema.Optional("backpackSin", &D::backpackSin);
    schema.Optional("weaponScientist", &D::weaponScientist);
    schema.Optional("headScientist", &D::headScientist);
    schema.Optional("bodyScientist", &D::bodyScientist);
    schema.Optional("legsScientist", &D::legsScientist);
    schema.Optional("backpackScientist", &D::backpackScientist);
    schema.Optional("weaponZombie", &D::weaponZombie);
    schema.Optional("headZombie", &D::headZombie);
    schema.Optional("bodyZombie", &D::bodyZombie);
    schema.Optional("legsZombie", &D::legsZombie);
    schema.Optional("backpackZombie", &D::backpackZombie);
    schema.Optional("artifactAll", &D::artifactAll);
    schema.Optional("consumableAll", &D::consumableAll);
    // These limits are tested in rising order and should be authored that way: with common at 60
    // and rare at 49, no level would aim at rare first.
    schema.Optional("maxCommonLevel", &D::maxCommonLevel);
    schema.Optional("maxRareLevel", &D::maxRareLevel);
    schema.Optional("maxLegendLevel", &D::maxLegendLevel);
}

}  // namespace greyfen
