/*
 * Checks two ways in which the items of the dead reach a container. A corpse fills its own cells
 * from the item group it is given, while offline the drop manager puts a creature's items into a
 * separate container that lasts a limited time. Both tests build their world through DropsTest,
 * run a Frame after the set-up, and read the cells as text through Held.
 */
#include "inventory/drops/drops_fixture.h"

#include "inventory/containers/dead_enemy_container.h"
#include "inventory/containers/npc_items_group.h"
#include "model/items/item_database.h"
#include "npc/npc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

using DeadDropsTest = testing_support::DropsTest;

std::vector<std::string> Held(PlayerContainer& container) {
    std::vector<std::string> out;
    for (ItemSlot* cell : container.GetContainerSlot())
        out.push_back(cell->HasItem() ? cell->GetItem()->ID() + " x" + std::to_string(cell->Amount()) : "-");
    return out;
}

TEST_F(DeadDropsTest, ACorpseFillsItselfFromItsGroupWithFreshCopies) {
    auto group = std::make_shared<NPCItemsGroup>();
    const auto rifle = ItemDatabase::GetItemReference("rifle");
    group->ItemsToDrop = {rifle, ItemDatabase::GetItemReference("bandage"), ItemDatabase::GetItemReference("bandage")};
    auto& corpse = Container<DeadEnemyContainer>("Corpse", {0, 0}, 3);
    // The group is set after Container has already activated the corpse, so the test relies on the
    // filling taking place during the Frame below, not on activation.
    corpse.npcItemGroup = group;
    auto& bare = Container<DeadEnemyContainer>("Bare", {0, 0}, 3);
    Frame();
    // Three items take two cells: the two bandages share one stack, and the third cell stays
    // empty.
    EXPECT_EQ(Held(corpse), (std::vector<std::string>{"rifle x1", "bandage x2", "-"}));
    EXPECT_NE(corpse.GetContainerSlot()[0]->GetItem().get(), rifle.get());
    EXPECT_TRUE(bare.CheckIsEmpty());
}

TEST_F(DeadDropsTest, OfflineADeadCreaturesItemsGoIntoAContainerOfTheirOwnThatGoesAMinuteLater) {
    // A loot box beside the body must not be chosen: whatever takes the loot is removed with it.
    PlayerContainer& box = Container("Box", {0.5f, 0});
    box.AddItem(ItemDatabase::GetItemCopy("anvil"));
    auto& creature = scene_->CreateObject("Creature").AddComponent<NPC>();
    Frame();
    manager->DropItemFromDead({0, 0}, {ItemDatabase::GetItemCopy("rifle"), ItemDatabase::GetItemCopy("bandage")}, 7,
                              &creature);
    EXPECT_EQ(Held(box), (std::vector<std::string>{"anvil x1", "-", "-", "-"}));
    PlayerContainer* loot = manager->GetClosestContainer({0, 0});
    ASSERT_NE(loot, nullptr);
    ASSERT_NE(loot, &box);
    EXPECT_EQ(Held(*loot), (std::vector<std::string>{"rifle x1", "bandage x1", "-", "-"}));
    EXPECT_EQ(loot->OwnerObject(), &creature.Owner());
    EXPECT_TRUE(loot->Owner().ActiveSelf());

    // One second past the limit. The container is expected to be switched off and not destroyed,
    // since loot is still read here.
    Advance(DropManager::kDeadContainerSeconds + 1);
    EXPECT_FALSE(loot->Owner().ActiveSelf());
    EXPECT_TRUE(box.Owner().ActiveSelf());
}

}  // namespace
}  // namespace greyfen
