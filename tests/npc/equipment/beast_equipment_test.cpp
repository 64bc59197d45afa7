/*
 * Checks what loot a creature holds, when a player may open it, and how looting changes its
 * drawing. Each test sets up the lists on a BeastEquipment, wakes it, and reads its cells back as
 * short strings. Boss drops are covered both as drawn at the start and as delivered by a later
 * call. The window tests go through the shared stash, whose closing writes the remaining items
 * back to the creature.
 */
#include "npc/equipment/equipment_fixture.h"

#include "engine/net/remote_call.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "npc/bodies/npc_missed_part.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

class BeastEquipmentTest : public testing_support::EquipmentTest {
protected:
    BeastEquipment& Boss() {
        auto& boss = MakeNpc<BeastEquipment>(30);
        boss.IsNotRandom = true;
        boss.bossUniqueMechanic = true;
        // The anvil is fourth on purpose: a boss picks among the first three, so an anvil in its
        // loot would mean the draw reached too far.
        boss.RandomItems = {Template<Item>("artifact"), Template<Item>("talisman"), Template<Item>("detector"),
                            Template<Item>("anvil")};
        // Two single bandages, which end up in one cell as a stack of 2.
        boss.PresetItems = {Template<Item>("bandage"), Template<Item>("bandage")};
        return boss;
    }

    // Lists the filled cells in their order as ID and amount, for example "bandage x2", so one
    // comparison covers content, stacking and position.
    static std::vector<std::string> Held(BeastEquipment& beast) {
        std::vector<std::string> out;
        for (ItemSlot* cell : beast.GetContainerSlot())
            if (cell->HasItem()) out.push_back(cell->GetItem()->ID() + " x" + std::to_string(cell->Amount()));
        return out;
    }
};

TEST_F(BeastEquipmentTest, ABossOfflineDropsOneOfItsFirstThreeRandomItemsWithItsPresets) {
    int picked[3] = {0, 0, 0};
    const std::vector<std::string> firstThree = {"artifact", "talisman", "detector"};
    for (int run = 0; run < 200; ++run) {
        BeastEquipment& boss = Boss();
        Wake(boss);
        const std::vector<std::string> held = Held(boss);
        ASSERT_EQ(held.size(), 2u);
        EXPECT_EQ(held[1], "bandage x2");
        // Cuts "artifact x1" at the space to get the ID. An ID that is not among the three gives
        // index 3, which the next check rejects.
        const auto index =
            std::find(firstThree.begin(), firstThree.end(), held[0].substr(0, held[0].find(' '))) - firstThree.begin();
        ASSERT_LT(index, 3) << held[0];
        ++picked[index];
        boss.Owner().Destroy();
    }
    // 10, 22.5 and 67.5 percent.
    EXPECT_LT(picked[0], 45);
    EXPECT_GT(picked[1], 20);
    EXPECT_GT(picked[2], 100);
}

TEST_F(BeastEquipmentTest, TheUniqueDropComesOnceAndOnlyForAnItemThatExists) {
    BeastEquipment& boss = Boss();
    boss.RandomItems.clear();  // nothing drawn at start
    Wake(boss);
    // The presets are set but not in the cells yet: without a drawn item they wait for the unique
    // drop.
    ASSERT_TRUE(boss.CheckIsEmpty());
    boss.AddBossItemRPC("no_such_item", engine::CallInfo{});
    EXPECT_TRUE(boss.CheckIsEmpty());
    boss.AddBossItemRPC("talisman", engine::CallInfo{});
    boss.AddBossItemRPC("talisman", engine::CallInfo{});
    // The unknown ID did not use up the single drop, the first talisman brought the presets with
    // it, and the second talisman was ignored.
    EXPECT_EQ(Held(boss), (std::vector<std::string>{"talisman x1", "bandage x2"}));
}

TEST_F(BeastEquipmentTest, ALivingCreatureCannotBeUsedAndItsLootIgnoresWhatItWears) {
    auto& beast = MakeNpc<BeastEquipment>(30);
    beast.IsNotRandom = true;
    beast.NpcItems = {Copy("helmet")};
    beast.PresetItems = {Template<Item>("anvil")};
    Wake(beast);
    EXPECT_TRUE(beast.NotInterractable());
    EXPECT_EQ(Held(beast), (std::vector<std::string>{"anvil x1"}));
    beast.Use(character);
    EXPECT_FALSE(stash->IsShowing());
    // As a hidden stash the same creature can be opened, although it was refused a moment ago.
    beast.IsHiddenStash = true;
    beast.Use(character);
    EXPECT_TRUE(stash->IsShowing());
}

TEST_F(BeastEquipmentTest, ClosingTheWindowOnACreatureTakesALootedHelmetFromItsDrawing) {
    struct Case {
        const char* taken;
        bool helmetShown;
    } cases[] = {{"anvil", true}, {"helmet", false}};
    for (const Case& c : cases) {
        auto& beast = MakeNpc<BeastEquipment>(30);
        beast.IsNotRandom = true;
        beast.PresetItems = {Template<Item>("helmet"), Template<Item>("anvil")};
        auto& drawn = beast.Owner().CreateChild("Helmet").AddComponent<engine::SpriteRenderer>();
        // An empty sprite is enough, since the test only asks whether the renderer still has one.
        drawn.SetSprite(std::make_shared<engine::Sprite>());
        auto& part = beast.Owner().AddComponent<NPCMissedPart>();
        // The drawn part is tied to the loot by item name, so it must equal the name of the helmet
        // among the presets.
        part.head = Template<Item>("helmet")->itemName;
        part.helmet = drawn;
        Wake(beast);
        beast.IsHiddenStash = true;
        beast.Use(character);
        ASSERT_TRUE(stash->IsShowing());
        for (ItemSlot* cell : stash->UsableSlots())
            if (cell->HasItem() && cell->GetItem()->ID() == c.taken) cell->SetItem(nullptr);
        // Closing hands the remaining items back to the creature. With the anvil taken the helmet
        // is still there and stays drawn; with the helmet taken its sprite is cleared. One item is
        // left either way.
        stash->CloseContainer();
        EXPECT_EQ(drawn.GetSprite() != nullptr, c.helmetShown) << c.taken;
        EXPECT_EQ(Held(beast).size(), 1u) << c.taken;
        beast.Owner().Destroy();
        Frame();
    }
}

}  // namespace
}  // namespace greyfen
