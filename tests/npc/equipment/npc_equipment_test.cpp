/*
 * Follows NPCEquipment from its start to its removal as a looted body. A test authors the fields
 * of an inactive NPC first and then calls Wake, because the start step run there turns the outfit
 * into NpcItems and the loot passes fill the cells from it. Later tests hand in an outfit through
 * SyncEquipment after the start, or open the body with Use. Results are read from NpcItems, the
 * cells, or the stash window that the container fixture shares between NPCs.
 */
#include "npc/equipment/equipment_fixture.h"

#include "core/saves/item_data_getter.h"
#include "core/saves/session_data.h"
#include "engine/net/remote_call.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "npc/bots/npc_bot.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace greyfen {
namespace {

using testing::ElementsAre;

class NPCEquipmentTest : public testing_support::EquipmentTest {
protected:
    /// An NPC with an authored outfit of the database's vest, helmet, trousers, rifle and backpack.
    NPCEquipment& Outfitted(int level) {
        NPCEquipment& npc = MakeNpc(level);
        npc.IsNotRandom = true;
        npc.Owner().AddComponent<NPCBot>();  // an armed bot dresses in its authored outfit
        npc.Chest = Copy<greyfen::Chest>("vest");
        npc.Helmet = Copy<greyfen::Helmet>("helmet");
        npc.Pants = Copy<greyfen::Pants>("trousers");
        npc.Weapon = Copy<greyfen::Weapon>("ak");
        npc.Backpack = Copy<greyfen::Backpack>("pack");
        return npc;
    }

    static std::string Record(Item& item) { return RecordToJson(ItemDataGetter::GetItemData(item)); }
    // Weapons are written through GetWeaponsData instead of GetItemData; this is the form that the
    // tests pass as SyncEquipment's weapon argument.
    static std::string WeaponRecord(const Weapon& weapon) {
        return RecordToJson(ItemDataGetter::GetWeaponsData(weapon));
    }

    // Adds up amounts, not cells: a single cell with 20 rounds counts as 20, and an id found
    // nowhere gives 0.
    int CountInCells(NPCEquipment& npc, const std::string& id) {
        int count = 0;
        for (ItemSlot* cell : npc.GetContainerSlot())
            if (cell->HasItem() && cell->GetItem()->ID() == id) count += cell->Amount();
        return count;
    }
};

TEST_F(NPCEquipmentTest, OfflineOutfitCarriesABackpackFromLevelFiveAndRoundsInTheFirstFreeCell) {
    // The two levels on either side of the backpack's threshold: at 4 the authored pack is left
    // out, at 5 it is carried.
    for (const int level : {4, 5}) {
        NPCEquipment& npc = Outfitted(level);
        Wake(npc);
        const std::vector<std::string> worn = {"vest", "helmet", "trousers", "ak"};
        std::vector<std::string> expected;
        // The pack comes first in NpcItems and moves the other pieces back by one, which is why
        // the vest is looked up at index 1 from level 5 on and at index 0 below.
        if (level >= 5) expected.push_back("pack");
        expected.insert(expected.end(), worn.begin(), worn.end());
        expected.push_back("ammo_r56");
        EXPECT_EQ(Carried(npc), expected) << "level " << level;
        // The rounds went into the first cell before the loot passes put the wearables after them.
        ItemSlot& first = *npc.GetContainerSlot()[0];
        ASSERT_TRUE(first.HasItem());
        EXPECT_EQ(first.GetItem()->ID(), "ammo_r56");
        EXPECT_GE(first.Amount(), 1);
        EXPECT_LE(first.Amount(), 30);  // the ammunition's stack limit caps the drawn 1 to 50
        for (const auto& id : worn) EXPECT_EQ(CountInCells(npc, id), 1) << id;
        EXPECT_EQ(CountInCells(npc, "pack"), level >= 5 ? 1 : 0);
        // Each piece is a worn copy: the authored one keeps its durability.
        const auto* vest = dynamic_cast<const WearableItem*>(npc.NpcItems[level >= 5 ? 1 : 0].get());
        ASSERT_NE(vest, nullptr);
        // A different object from the authored chest, with its own drawn durability; the lower
        // bound of 1 means a worn piece never starts at 0.
        EXPECT_NE(vest, npc.Chest.get());
        EXPECT_GE(vest->Durability, 1);
        EXPECT_LE(vest->Durability, 100);
    }
}

TEST_F(NPCEquipmentTest, LootPassesTakePresetsAlwaysAndRandomItemsByTheirKindsChance) {
    struct Case {
        int consumable, artifact;
        int bandages, artifacts;
    } cases[] = {{100, 0, 1, 0}, {0, 100, 0, 1}, {0, 0, 0, 0}};
    // Chances of 100 and 0 take the luck out of the passes, so each row has one exact outcome.
    for (const Case& c : cases) {
        NPCEquipment& npc = MakeNpc(1);
        npc.IsNotRandom = true;
        npc.PresetItems = {Template<Item>("anvil")};
        npc.RandomItems = {Template<Item>("bandage"), Template<Item>("artifact"), Template<Item>("sight")};
        npc.dropConsumableChance = c.consumable;
        npc.dropArtifactChance = c.artifact;
        // The empty entry in the middle must be stepped over, or the trousers-less outfit would
        // stop the pass before its later entries.
        npc.NpcItems = {Copy("helmet"), nullptr, Copy("ammo_r56")};
        Wake(npc);
        EXPECT_EQ(CountInCells(npc, "anvil"), 1);
        EXPECT_EQ(CountInCells(npc, "bandage"), c.bandages);
        EXPECT_EQ(CountInCells(npc, "artifact"), c.artifacts);
        EXPECT_EQ(CountInCells(npc, "sight"), 0);     // no other kind comes from the random list
        EXPECT_EQ(CountInCells(npc, "helmet"), 1);    // worn pieces always
        EXPECT_EQ(CountInCells(npc, "ammo_r56"), 0);  // carried rounds never
    }
}

TEST_F(NPCEquipmentTest, ABossDropsOneOfItsFirstThreeItemsAndNothingElse) {
    // Counts how often each of the first three carried items was the drop.
    int picked[3] = {0, 0, 0};
    for (int run = 0; run < 200; ++run) {
        NPCEquipment& npc = MakeNpc(1);
        npc.IsNotRandom = true;
        npc.IsBoss = true;
        npc.PresetItems = {Template<Item>("anvil")};
        npc.RandomItems = {Template<Item>("bandage")};
        // The anvil preset and a bandage at 100 percent would both be certain in the ordinary loot
        // passes, so a single held item shows that a boss skips them.
        npc.dropConsumableChance = 100;
        npc.NpcItems = {Copy("helmet"), Copy("vest"), Copy("trousers"), Copy("ak")};
        Wake(npc);
        std::vector<std::string> held;
        for (ItemSlot* cell : npc.GetContainerSlot())
            if (cell->HasItem()) held.push_back(cell->GetItem()->ID());
        ASSERT_EQ(held.size(), 1u);
        const std::vector<std::string> firstThree = {"helmet", "vest", "trousers"};
        // An item outside the three, such as the rifle, gives index 3; the assertion below then
        // stops the test before picked is written past its end.
        const auto index = std::find(firstThree.begin(), firstThree.end(), held[0]) - firstThree.begin();
        ASSERT_LT(index, 3) << held[0];
        ++picked[index];
        npc.Owner().Destroy();
    }
    // 10, 45 and 45 percent.
    EXPECT_GT(picked[0], 5);
    // Over 200 runs the expected counts are 20, 90 and 90, so the limits leave ample room for
    // chance and still tell the rare first item from the other two.
    EXPECT_LT(picked[0], 45);
    EXPECT_GT(picked[1], 60);
    EXPECT_GT(picked[2], 60);
}

TEST_F(NPCEquipmentTest, ADecorativeNpcHasNoOutfitNoLootAndKeepsBeingTargeted) {
    // Level 9, a full outfit, an armed bot and a preset would each bring something, so empty items
    // and cells can only come from the decorative flag.
    NPCEquipment& shown = Outfitted(9);
    shown.isDecorativeNpc = true;
    shown.PresetItems = {Template<Item>("anvil")};
    NPCEquipment& plain = MakeNpc(9);  // no bot: an armed bot takes the flag back when it starts
    plain.IsNotRandom = true;
    Wake(shown);
    Wake(plain);
    EXPECT_TRUE(shown.NpcItems.empty());
    EXPECT_TRUE(shown.CheckIsEmpty());
    EXPECT_TRUE(shown.Humanoid->IsTargeted());
    EXPECT_FALSE(plain.Humanoid->IsTargeted());  // an observer does not pick a body that does not fight
}

TEST_F(NPCEquipmentTest, SyncedOutfitIsReadSafelyAndSetsTheOutfitFields) {
    auto vest = Copy("vest");
    auto ak = Copy<Weapon>("ak");
    // The carried list has four fixed places, with "-" where a record was empty or refused; the
    // empty fifth record adds no place. A malformed record or one of the wrong kind leaves its
    // place empty, and without a weapon the 20 rounds asked for are dropped too.
    struct Case {
        std::string chest, weapon;
        int randomAmmo;
        std::vector<std::string> carried;
        int rounds;
    } cases[] = {
        {Record(*vest), WeaponRecord(*ak), 1000, {"vest", "-", "-", "ak"}, 50},  // at most 50 rounds
        {Record(*vest), WeaponRecord(*ak), -3, {"vest", "-", "-", "ak"}, 1},     // at least one
        {"{not a record", "", 20, {"-", "-", "-", "-"}, 0},                      // no weapon: no rounds
        {WeaponRecord(*ak), "{\"Id\": \"vest\"}", 20, {"-", "-", "-", "-"}, 0},  // pieces of another kind
    };
    for (const Case& c : cases) {
        NPCEquipment& npc = MakeNpc(1);
        npc.IsNotRandom = true;
        Wake(npc);
        npc.SyncEquipment(c.chest, "", "", c.weapon, "", c.randomAmmo, engine::CallInfo{});
        std::vector<std::string> carried = Carried(npc);
        // A synced outfit carries one entry for each round, so 1000 asked for gives 50 entries and
        // -3 gives 1. They are counted before being erased, which leaves just the four places to
        // compare.
        const auto rounds = std::count(carried.begin(), carried.end(), "ammo_r56");
        carried.erase(std::remove(carried.begin(), carried.end(), "ammo_r56"), carried.end());
        EXPECT_EQ(carried, c.carried) << c.chest;
        EXPECT_EQ(rounds, c.rounds) << c.randomAmmo;
        EXPECT_EQ(npc.Chest != nullptr, c.carried[0] == "vest");
        EXPECT_EQ(npc.Weapon != nullptr, c.carried[3] == "ak");
    }
}

TEST_F(NPCEquipmentTest, AnOutfitSyncedAfterTheStartJoinsTheCellsOnce) {
    NPCEquipment& npc = MakeNpc(1);
    npc.IsNotRandom = true;
    Wake(npc);
    ASSERT_TRUE(npc.CheckIsEmpty());
    // The plus sign turns the lambda into a plain function pointer, which can capture nothing, so
    // the counter is static; it is reset because a static keeps its value if the test is repeated
    // in one process.
    static int synced;
    synced = 0;
    npc.OnOutfitSynced.Add(+[] { ++synced; });
    auto vest = Copy("vest");
    auto ak = Copy<Weapon>("ak");
    // The same outfit arrives twice: the second call must neither add a second vest or rifle to
    // the cells nor raise OnOutfitSynced again.
    for (int i = 0; i < 2; ++i) npc.SyncEquipment(Record(*vest), "", "", WeaponRecord(*ak), "", 5, engine::CallInfo{});
    EXPECT_EQ(CountInCells(npc, "vest"), 1);
    EXPECT_EQ(CountInCells(npc, "ak"), 1);
    EXPECT_EQ(synced, 1);
}

TEST_F(NPCEquipmentTest, OnlyABodyOpensAndItsRemovalClosesTheWindowFirst) {
    NPCEquipment& npc = Outfitted(1);
    Wake(npc);
    npc.Use(character);
    EXPECT_FALSE(stash->IsShowing());  // a living NPC is no container to loot

    npc.IsHiddenStash = true;
    npc.IsNPCContainer = true;
    npc.isOpenedByPlayerNow = true;  // someone else has it open
    npc.Use(character);
    EXPECT_FALSE(stash->IsShowing());
    // A refused Use must not mark the body as looted either.
    EXPECT_FALSE(npc.IsAlreadyLooted);

    npc.isOpenedByPlayerNow = false;
    npc.Use(character);
    ASSERT_TRUE(stash->IsShowing());
    EXPECT_EQ(stash->DropContainer(), &npc);
    EXPECT_TRUE(npc.IsAlreadyLooted);

    // The reference turns false once the body is gone, whereas npc itself may not be touched after
    // the time has run out.
    engine::Ref<NPCEquipment> body(npc);
    // The successful Use above began the countdown, so one second past kBodySeconds is enough for
    // the removal.
    Advance(NPCEquipment::kBodySeconds + 1);
    EXPECT_FALSE(body);
    EXPECT_FALSE(stash->IsShowing());

    // A body that goes another way (its zone, its owner) closes the window too.
    NPCEquipment& other = Outfitted(1);
    Wake(other);
    // Setting IsHiddenStash is enough for this body to open.
    other.IsHiddenStash = true;
    other.Use(character);
    ASSERT_TRUE(stash->IsShowing());
    other.Owner().Destroy();
    Frame();
    EXPECT_FALSE(stash->IsShowing());
}

}  // namespace
}  // namespace greyfen
