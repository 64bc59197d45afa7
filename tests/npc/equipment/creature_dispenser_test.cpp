/*
 * Checks what CreatureDispenser::GiveEquipment puts on an NPC and which drop chances it leaves
 * there. Each test fills some of the dispenser's lists, makes an NPC with a faction, level and
 * rarity, calls GiveEquipment and reads the pieces back from the NPC's fields. The faction selects
 * the lists, the level selects the tier where a list is tiered, and the rarity selects the
 * chances. One dispenser serves a whole test, so lists set earlier stay in force until they are
 * assigned again.
 */
#include "npc/equipment/equipment_fixture.h"

#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/weapon.h"
#include "npc/equipment/creature_dispenser.h"
#include "quests/fractions/fraction.h"
#include "support/made_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace greyfen {
namespace {

using Tier = RarityConfig::RarityType;

/// The scene's dispenser beside NPCs of a faction; items of the lists are made with the rarity they are named
/// by.
class CreatureDispenserTest : public testing_support::EquipmentTest {
protected:
    CreatureDispenserTest() {
        dispenser = &scene_->CreateObject("Dispenser").AddComponent<CreatureDispenser>();
        Frame();
    }

    template <class T>
    static std::shared_ptr<const T> Item(const std::string& id, Tier tier) {
        // Starts at full durability, so a piece that the dispenser breaks can be told from an
        // untouched one by its durability of 0.
        auto item = testing_support::MadeItem<T>(id);
        item->rarityType = tier;
        item->MaxDurability = 100;
        item->Durability = 100;
        return item;
    }

    // MakeNpc returns an inactive NPC; faction and rarity are written first and activation comes
    // last, so the NPC is never active with only half of its data.
    NPCEquipment& Npc(const std::string& faction, int level, Tier rarity = Tier::Common) {
        NPCEquipment& npc = MakeNpc(level);
        auto fraction = std::make_shared<Fraction>();
        fraction->fractionName = faction;
        npc.Humanoid->SetFraction(fraction);
        npc.Owner().GetComponent<NPCStats>()->Rarity = rarity;
        npc.Owner().SetActive(true);
        return npc;
    }

    // Turns a missing piece into "-", so an empty slot can be compared and printed like an id.
    static std::string IdOf(const std::shared_ptr<WearableItem>& item) { return item ? item->ID() : "-"; }

    CreatureDispenser* dispenser = nullptr;
};

// The older dispenser still exists when the second is made, so this shows that the newer one takes
// the place over rather than being ignored.
TEST_F(CreatureDispenserTest, TheSingletonIsTheNewestDispenser) {
    EXPECT_EQ(CreatureDispenser::singleton.Get(), dispenser);
    auto& newer = scene_->CreateObject("Newer").AddComponent<CreatureDispenser>();
    Frame();
    EXPECT_EQ(CreatureDispenser::singleton.Get(), &newer);
}

// At level 10 a rare weapon wins over a legend one, and legend is taken when nothing else is
// there. At level 250 a helmet goes from mythical to legend to common but never to rare, while
// pants with only a rare entry do take it. Unique, special and modified items are passed over even
// when they are the whole list.
TEST_F(CreatureDispenserTest, ATierIsChosenByLevelAndFallsBackAlongEachKindsRules) {
    const auto common = [](const std::string& id) { return Item<Weapon>(id, Tier::Common); };
    struct Case {
        const char* name;
        int level;
        CreatureDispenser::List<Weapon> weapons;
        CreatureDispenser::List<Helmet> heads;
        CreatureDispenser::List<Pants> legs;
        std::string weapon, head, pants;
    } cases[] = {
        {"level 10, no common weapon",
         10,
         {Item<Weapon>("w_rare", Tier::Rare), Item<Weapon>("w_legend", Tier::Legend)},
         {},
         {},
         "w_rare",
         "-",
         "-"},
        {"level 10, only legend", 10, {Item<Weapon>("w_legend", Tier::Legend)}, {}, {}, "w_legend", "-", "-"},
        {"level 250 with a myth",
         250,
         {},
         {Item<Helmet>("h_myth", Tier::Mythical), Item<Helmet>("h_leg", Tier::Legend)},
         {},
         "-",
         "h_myth",
         "-"},
        {"level 250 without myth",
         250,
         {},
         {Item<Helmet>("h_leg", Tier::Legend), Item<Helmet>("h_com", Tier::Common)},
         {},
         "-",
         "h_leg",
         "-"},
        {"level 250, only common",
         250,
         {common("w_com")},
         {Item<Helmet>("h_com", Tier::Common)},
         {Item<Pants>("p_com", Tier::Common), Item<Pants>("p_rare", Tier::Rare)},
         "w_com",
         "h_com",
         "p_com"},
        {"level 250 pants, only rare",
         250,
         {},
         {Item<Helmet>("h_rare", Tier::Rare)},
         {Item<Pants>("p_rare", Tier::Rare)},
         "-",
         "-",
         "p_rare"},
        {"unique items never by tier",
         1,
         {Item<Weapon>("w_unique", Tier::Unique)},
         {Item<Helmet>("h_special", Tier::Special)},
         {Item<Pants>("p_mod", Tier::Modified)},
         "-",
         "-",
         "-"},
    };
    for (const Case& c : cases) {
        // All three lists are assigned for each case, even when empty, because entries of the
        // previous case would otherwise still be handed out.
        dispenser->weaponMilitary = c.weapons;
        dispenser->headMilitary = c.heads;
        dispenser->legsMilitary = c.legs;
        NPCEquipment& npc = Npc("Military", c.level);
        dispenser->GiveEquipment(npc);
        EXPECT_EQ(IdOf(npc.Weapon), c.weapon) << c.name;
        EXPECT_EQ(IdOf(npc.Helmet), c.head) << c.name;
        EXPECT_EQ(IdOf(npc.Pants), c.pants) << c.name;
    }
}

// The mercenary's chest is unique, a rarity that the tiered lists refuse, and the NPC of an
// unlisted faction is served from the All list with a special helmet.
TEST_F(CreatureDispenserTest, UniformKindsAndTheAllListsTakeAnyItem) {
    dispenser->bodyMercenaries = {Item<Chest>("c_unique", Tier::Unique)};
    dispenser->headAll = {Item<Helmet>("h_special", Tier::Special)};
    NPCEquipment& mercenary = Npc("Mercenaries", 300);
    dispenser->GiveEquipment(mercenary);
    EXPECT_EQ(IdOf(mercenary.Chest), "c_unique");
    NPCEquipment& stranger = Npc("Nobody", 3);
    dispenser->GiveEquipment(stranger);
    EXPECT_EQ(IdOf(stranger.Helmet), "h_special");
    EXPECT_EQ(IdOf(stranger.Chest), "-");  // an empty list gives nothing, and the others go on
}

TEST_F(CreatureDispenserTest, TheNpcsRarityDecidesTheChancesAndAFailedKeepBreaksACopy) {
    struct Case {
        Tier rarity;
        int weapon, consumable, artifact, clothes;
    } cases[] = {{Tier::Common, 20, 45, 1, 30},
                 {Tier::Rare, 15, 40, 1, 20},
                 {Tier::Legend, 7, 30, 3, 5},
                 {Tier::Mythical, 3, 20, 1, 4},
                 {Tier::Unique, 11, 12, 13, 14}};  // none of the four: the chances stay
    const auto template_ = Item<Backpack>("pack_x", Tier::Common);
    dispenser->backpackMilitary = {template_};
    for (const Case& c : cases) {
        NPCEquipment& npc = Npc("Military", 10, c.rarity);
        // These four values equal the last row of the table, so a rarity without chances of its
        // own must leave exactly 11, 12, 13 and 14.
        npc.dropWeaponChance = 11;
        npc.dropConsumableChance = 12;
        npc.dropArtifactChance = 13;
        npc.dropClothesChance = 14;
        npc.dropBackpackchance = 0;  // the dispenser leaves it: the backpack always breaks
        dispenser->GiveEquipment(npc);
        EXPECT_EQ(npc.dropWeaponChance, c.weapon);
        EXPECT_EQ(npc.dropConsumableChance, c.consumable);
        EXPECT_EQ(npc.dropArtifactChance, c.artifact);
        EXPECT_EQ(npc.dropClothesChance, c.clothes);
        ASSERT_TRUE(npc.Backpack);
        EXPECT_TRUE(npc.Backpack->IsBroken);
        EXPECT_EQ(npc.Backpack->Durability, 0);
    }
    EXPECT_FALSE(template_->IsBroken);  // the source list never changes
    EXPECT_EQ(template_->Durability, 100);

    // A mythical NPC keeps its weapon three times in a hundred.
    dispenser->weaponMilitary = {Item<Weapon>("w", Tier::Common)};
    // With a chance of 3 in 100, about 30 of 1000 weapons stay whole; the bounds accept 11 to 59,
    // wide enough for the spread of random draws.
    int kept = 0;
    for (int run = 0; run < 1000; ++run) {
        NPCEquipment& npc = Npc("Military", 10, Tier::Mythical);
        dispenser->GiveEquipment(npc);
        // Read before Destroy, since the weapon is reached through the NPC.
        kept += npc.Weapon->IsBroken ? 0 : 1;
        npc.Owner().Destroy();
        if (run % 100 == 0) Frame();
    }
    EXPECT_GT(kept, 10);
    EXPECT_LT(kept, 60);
}

}  // namespace
}  // namespace greyfen
